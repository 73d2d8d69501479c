// What other xBase writers leave in their files, read and written as they expect: the Visual FoxPro
// autoincrement (checked with Perl XBase and python3-dbfread, and through a power cut at every write
// point), a descriptor terminator of 0x0A, a tag kept in a case-insensitive order, the numeric tags
// of another collation, and the bytes Windows-1252 leaves undefined.
#include "common/Formatos.h"
#include "payroll/dbf/CodecBytes.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "support/DbfReais.h"
#include "support/Executa.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"
#include "support/SistemaFalho.h"
#include "support/TagsAlteradas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace tarvex;
using namespace tarvex::dbf;
namespace fs = std::filesystem;

namespace {

void CopiaPasta(const fs::path& de, const fs::path& para) {
    for (const auto& e : fs::directory_iterator(de))
        fs::copy_file(e.path(), para / e.path().filename(), fs::copy_options::overwrite_existing);
}

// The next value and step of the autoincrement column ORDERID (the first column of orders.dbf).
std::pair<std::uint32_t, int> ContadorOrders(const fs::path& dbf) {
    const std::string b = teste::Bytes(dbf);
    return {LeU32(reinterpret_cast<const unsigned char*>(b.data() + 32 + 19)), static_cast<unsigned char>(b[32 + 23])};
}

class OutrosEscritores : public ::testing::Test {
protected:
    void SetUp() override {
        AjustaFormatos();
        teste::SemSincronizacao();
    }
    teste::TPastaTemporaria pasta;
};

// Two appends without ORDERID get the stored next value and the one after it; an explicit value is
// kept and moves the counter past it. Perl XBase and dbfread read the rows; the header counter moved.
TEST_F(OutrosEscritores, AutoIncrementoDoVfpNaInclusao) {
    if (!fs::exists(teste::PastaDbfReais())) GTEST_SKIP() << "sem " << teste::PastaDbfReais();
    CopiaPasta(teste::PastaDbfReais() / "VFPX_Samples", pasta.Caminho());
    const fs::path dbf = pasta / "orders.dbf";
    const auto [proximo, passo] = ContadorOrders(dbf);
    ASSERT_EQ(passo, 1);
    {
        TTabela t;
        t.AbreArquivo(dbf);
        for (const char* cliente : {"TARVX", "TARVY"}) {
            t.Append();
            t.Campo("CUSTOMERID").SetAsString(cliente);
            t.Post();
        }
        t.Append();
        t.Campo("ORDERID").SetAsInteger(proximo + 100);
        t.Campo("CUSTOMERID").SetAsString("TARVZ");
        t.Post();
        t.Append();
        t.Campo("CUSTOMERID").SetAsString("TARVW");
        t.Post();
        for (const auto& p : t.VerificaIndices())
            ADD_FAILURE() << p.arquivo << " " << p.tag << ": " << p.descricao;
    }
    const std::string esperado = std::to_string(proximo) + " TARVX\n" + std::to_string(proximo + 1) + " TARVY\n" +
                                 std::to_string(proximo + 100) + " TARVZ\n" + std::to_string(proximo + 101) +
                                 " TARVW\n";
    EXPECT_EQ(ContadorOrders(dbf).first, proximo + 102);
    const auto perl = teste::ExecutaSaida(
        "perl -MXBase -e '$t=XBase->new($ARGV[0]) or die XBase->errstr; for $i ($t->last_record-3 .. "
        "$t->last_record) { @r=$t->get_record($i,\"ORDERID\",\"CUSTOMERID\"); print \"$r[1] $r[2]\\n\" }' '" +
        dbf.string() + "'");
    EXPECT_EQ(perl.texto, esperado);
    const auto py = teste::ExecutaSaida("/usr/bin/python3 -c \"import sys; from dbfread import DBF; "
                                        "r=list(DBF(sys.argv[1]))[-4:]; "
                                        "print(''.join('%d %s\\n' % (x['ORDERID'], x['CUSTOMERID']) for x in r), "
                                        "end='')\" '" +
                                        dbf.string() + "'");
    EXPECT_EQ(py.texto, esperado);
}

// A power cut at every write point of an append without ORDERID: the row is there with the value
// the counter gave, and the counter is past it; or the row is not there and the counter is where it
// was or one step on (a gap, never a value given twice). Every other failure leaves every file
// byte-identical.
TEST_F(OutrosEscritores, AutoIncrementoNaQuedaDeEnergiaNuncaRepeteValor) {
    if (!fs::exists(teste::PastaDbfReais())) GTEST_SKIP() << "sem " << teste::PastaDbfReais();
    teste::TPastaTemporaria modelo;
    CopiaPasta(teste::PastaDbfReais() / "VFPX_Samples", modelo.Caminho());
    const std::uint32_t proximo = ContadorOrders(modelo / "orders.dbf").first;
    auto inclui = [](const fs::path& p, TSistemaArquivos& sa) {
        TConexao con(p);
        con.SetSistemaArquivos(sa);
        con.SetSincronizacao(true);
        TTabela t(con, "orders.dbf");
        t.Open();
        t.Append();
        t.Campo("CUSTOMERID").SetAsString("QUEDA");
        t.Post();
    };
    int pontos;
    {
        teste::TPastaTemporaria p;
        CopiaPasta(modelo.Caminho(), p.Caminho());
        teste::TSistemaFalho contador;
        inclui(p.Caminho(), contador);
        pontos = contador.Pontos();
    }
    ASSERT_GT(pontos, 3);
    for (auto falha : {teste::TSistemaFalho::TFalha::Queda, teste::TSistemaFalho::TFalha::EscritaCurta,
                       teste::TSistemaFalho::TFalha::SemEspaco}) {
        for (int n = 1; n <= pontos; ++n) {
            SCOPED_TRACE("falha " + std::to_string(static_cast<int>(falha)) + " no ponto " + std::to_string(n));
            teste::TPastaTemporaria p;
            CopiaPasta(modelo.Caminho(), p.Caminho());
            std::map<std::string, std::string> antes;
            for (const auto& e : fs::directory_iterator(p.Caminho()))
                antes[e.path().filename().string()] = teste::Bytes(e.path());
            teste::TSistemaFalho sa(falha, n);
            EXPECT_THROW(inclui(p.Caminho(), sa), EDbfErro);
            if (falha != teste::TSistemaFalho::TFalha::Queda) {
                for (const auto& [nome, bytes] : antes)
                    EXPECT_TRUE(teste::Bytes(p / nome) == bytes) << nome << " mudou";
                continue;
            }
            TTabela t;
            t.AbreArquivo(p / "orders.dbf");
            const std::uint32_t contador = ContadorOrders(p / "orders.dbf").first;
            std::int64_t dado = -1;
            for (t.First(); !t.Eof(); t.Next())
                if (t.Campo("CUSTOMERID").AsString() == "QUEDA") dado = t.Campo("ORDERID").AsInteger();
            if (dado >= 0) {
                EXPECT_EQ(dado, proximo);
                EXPECT_GT(contador, proximo);
            } else {
                EXPECT_TRUE(contador == proximo || contador == proximo + 1) << contador;
            }
            EXPECT_NE(Situacao(t.VerificaIndices()), TSituacaoIndices::TabelaDanificada);
        }
    }
}

// Descriptors ended by 0x0A: the table opens when the columns make up the record, as every other
// reader opens it (python3-dbfread reads the same rows); a header where they do not stays refused.
TEST_F(OutrosEscritores, TerminadorDeDescritores0A) {
    const fs::path dbf = pasta / "TERMINA.dbf";
    TTabela::Cria(dbf, {{"NOME", 'C', 8, 0}, {"VALOR", 'N', 6, 2}});
    {
        TTabela t;
        t.AbreArquivo(dbf);
        for (int i = 1; i <= 3; ++i) {
            t.Append();
            t.Campo("NOME").SetAsString("N" + std::to_string(i));
            t.Campo("VALOR").SetAsCurrency(Currency::DePonto(std::to_string(i) + ".25"));
            t.Post();
        }
    }
    std::string b = teste::Bytes(dbf);
    ASSERT_EQ(b[32 + 2 * 32], '\x0D');
    b[32 + 2 * 32] = '\x0A';
    std::ofstream(dbf, std::ios::binary | std::ios::trunc) << b;
    {
        TTabela t;
        t.AbreArquivo(dbf);
        std::string nossas;
        for (t.First(); !t.Eof(); t.Next())
            nossas += t.Campo("NOME").AsString() + " " + t.Campo("VALOR").AsString() + "\n";
        EXPECT_EQ(nossas, "N1 1,25\nN2 2,25\nN3 3,25\n");
        const auto py = teste::ExecutaSaida("/usr/bin/python3 -c \"import sys; from dbfread import DBF; "
                                            "print(''.join('%s %.2f\\n' % (r['NOME'], r['VALOR']) for r in "
                                            "DBF(sys.argv[1])), end='')\" '" +
                                            dbf.string() + "'");
        EXPECT_EQ(py.texto, "N1 1.25\nN2 2.25\nN3 3.25\n");
    }
    // The record length no longer matches the columns: refused, naming the problem.
    b[10] = static_cast<char>(b[10] + 1);
    std::ofstream(dbf, std::ios::binary | std::ios::trunc) << b;
    TTabela t;
    try {
        t.AbreArquivo(dbf);
        ADD_FAILURE() << "aberta";
    } catch (const EDbfErro& e) {
        EXPECT_EQ(e.Tipo(), TTipoErroDbf::Danificado) << e.what();
    }
}

// A tag whose keys are in the order of their upper-case forms: the checker says so and calls it
// sound; walks follow that order; an append and a rebuild (which would re-sort it) are refused
// without changing a byte.
TEST_F(OutrosEscritores, TagEmOrdemSemDistincaoDeMaiusculas) {
    const fs::path dbf = pasta / "PESSOAS.dbf", cdx = pasta / "PESSOAS.CDX";
    TTabela::Cria(dbf, {{"NOME", 'C', 8, 0}});
    {
        TTabela t;
        t.AbreArquivo(dbf);
        t.CriaTag("PESSOAS.CDX", {"NOME", "NOME", "", false, false});
        for (const char* n : {"bia", "Ana", "ANA", "Bia", "ana", "Caio"}) {
            t.Append();
            t.Campo("NOME").SetAsString(n);
            t.Post();
        }
    }
    teste::OrdenaSemMaiusculas(cdx, "NOME");
    const std::string antesDbf = teste::Bytes(dbf), antesCdx = teste::Bytes(cdx);
    TTabela t;
    t.AbreArquivo(dbf, {}, "NOME");
    std::string ordem;
    for (t.First(); !t.Eof(); t.Next())
        ordem += t.Campo("NOME").AsString() + " ";
    EXPECT_EQ(ordem, "Ana ANA ana bia Bia Caio ");
    const auto problemas = t.VerificaIndices();
    ASSERT_EQ(problemas.size(), 1u);
    EXPECT_EQ(problemas[0].tipo, TTipoProblema::TagSomenteLeitura);
    EXPECT_EQ(problemas[0].descricao.rfind("ordem sem distinção de maiúsculas", 0), 0u) << problemas[0].descricao;
    EXPECT_EQ(Situacao(problemas), TSituacaoIndices::Integros);
    t.Append();
    t.Campo("NOME").SetAsString("Abel");
    try {
        t.Post();
        ADD_FAILURE() << "inclusão aceita";
    } catch (const EDbfErro& e) {
        EXPECT_EQ(e.Tipo(), TTipoErroDbf::NaoSuportado) << e.what();
    }
    try {
        t.Reindex();
        ADD_FAILURE() << "reconstrução aceita";
    } catch (const EDbfErro& e) {
        EXPECT_NE(std::string(e.what()).find("ordem sem distinção de maiúsculas"), std::string::npos) << e.what();
    }
    t.Close();
    EXPECT_EQ(teste::Bytes(dbf), antesDbf);
    EXPECT_EQ(teste::Bytes(cdx), antesCdx);
}

// The tags of another collation: a numeric one keeps machine-order keys and is walked and checked
// (read, not written); a text one holds weight strings and is named as not checked.
TEST_F(OutrosEscritores, TagsDeOutraCollation) {
    const fs::path dbf = pasta / "MEDIDAS.dbf", cdx = pasta / "MEDIDAS.CDX";
    TTabela::Cria(dbf, {{"NOME", 'C', 8, 0}, {"VALOR", 'N', 8, 2}});
    {
        TTabela t;
        t.AbreArquivo(dbf);
        t.CriaTag("MEDIDAS.CDX", {"VALOR", "VALOR", "", false, false});
        t.CriaTag("MEDIDAS.CDX", {"NOME", "NOME", "", false, false});
        for (const char* v : {"3.50", "-1.25", "10.00", "0.75", "-20.00"}) {
            t.Append();
            t.Campo("NOME").SetAsString(std::string("N") + v);
            t.Campo("VALOR").SetAsCurrency(Currency::DePonto(v));
            t.Post();
        }
    }
    teste::MudaAssinatura(cdx, "VALOR", 2, "PINYIN");
    teste::MudaAssinatura(cdx, "NOME", 2, "PINYIN");
    const std::string antes = teste::Bytes(cdx);
    TTabela t;
    t.AbreArquivo(dbf, {}, "VALOR");
    std::string ordem;
    for (t.First(); !t.Eof(); t.Next())
        ordem += t.Campo("VALOR").AsString() + " ";
    EXPECT_EQ(ordem, "-20 -1,25 0,75 3,5 10 ");
    EXPECT_TRUE(t.Seek(0.75));
    EXPECT_THROW(t.SetActiveIndex("NOME"), EDbfErro);
    std::map<std::string, TTipoProblema> tipos;
    for (const auto& p : t.VerificaIndices())
        tipos[p.tag] = p.tipo;
    EXPECT_EQ(tipos, (std::map<std::string, TTipoProblema>{{"NOME", TTipoProblema::TagNaoMantida},
                                                           {"VALOR", TTipoProblema::TagSomenteLeitura}}));
    EXPECT_THROW(t.Append(), EDbfErro);
    t.Close();
    EXPECT_EQ(teste::Bytes(cdx), antes);
}

// Windows-1252 bytes with no character (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the C1 controls of
// the same number and are written back as the same bytes: memo text as dbfread reads it with that
// rule, and a text column round trip.
TEST_F(OutrosEscritores, BytesSemCaractereNoWindows1252) {
    const fs::path dbf = pasta / "TEXTOS.dbf";
    TTabela::Cria(dbf, {{"TEXTO", 'C', 8, 0}}, TCodePage::cp1252);
    {
        TTabela t;
        t.AbreArquivo(dbf);
        t.Append();
        t.Campo("TEXTO").SetAsString("a\u0081\u008D\u008F\u0090\u009Dé");
        t.Post();
    }
    const std::string b = teste::Bytes(dbf);
    EXPECT_NE(b.find("a\x81\x8D\x8F\x90\x9D\xE9"), std::string::npos);
    TTabela t;
    t.AbreArquivo(dbf);
    EXPECT_EQ(t.Campo("TEXTO").AsString(), "a\u0081\u008D\u008F\u0090\u009Dé");

    if (!fs::exists(teste::PastaDbfReais())) GTEST_SKIP() << "sem " << teste::PastaDbfReais();
    const fs::path foxuser = teste::PastaDbfReais() / "fdbozzo_foxbin2prg" / "foxuser_fdbozzo.dbf";
    TTabela f;
    f.AbreArquivo(foxuser);
    std::ostringstream nossas;
    int comC1 = 0;
    for (f.First(); !f.Eof(); f.Next()) {
        const std::string d = f.Campo("DATA").AsString();
        comC1 += d.find("\u0081") != std::string::npos || d.find("\u008D") != std::string::npos ||
                 d.find("\u008F") != std::string::npos || d.find("\u0090") != std::string::npos ||
                 d.find("\u009D") != std::string::npos;
        nossas << d << "\x1E";
    }
    EXPECT_GT(comC1, 0);
    const auto py = teste::ExecutaSaida(
        "/usr/bin/python3 -c \"import sys, codecs; from dbfread import DBF; "
        "codecs.register_error('c1', lambda e: (''.join(chr(b) for b in e.object[e.start:e.end]), e.end)); "
        "sys.stdout.buffer.write(''.join((r['DATA'] or '').rstrip(' \\x00') + '\\x1e' for r in "
        "DBF(sys.argv[1], encoding='cp1252', char_decode_errors='c1')).encode())\" '" +
        foxuser.string() + "'");
    EXPECT_TRUE(nossas.str() == py.texto);
}

} // namespace
