// Real DBF/CDX files written by Visual FoxPro, CodeBase and Harbour (the shared fixture folder,
// never copied into the repository): every table lists the rows python3-dbfread lists, every tag
// the engine understands walks in the stored order Perl XBase::Index reads, the checker names the
// tags it cannot maintain and finds no damage. Copies get appends and edits: supported tags stay
// consistent (checker and Perl XBase); a table with an unsupported tag refuses the write and stays
// byte-identical.
#include "common/Formatos.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "support/DbfReais.h"
#include "support/Executa.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

using namespace tarvex;
using namespace tarvex::dbf;
namespace fs = std::filesystem;

namespace {

struct TCaso {
    const char* tabela;                // relative to the fixture folder
    std::set<std::string> naoMantidas; // tags read but not maintained
    bool dbfread;                      // python3-dbfread can read it
    const char* campoInclusao;         // column set on the appended row ("" = none)
    const char* valorInclusao;
};

const TCaso kCasos[] = {
    {"VFPX_Samples/orders.dbf", {}, true, "SHIPNAME", "TARVEX TESTE"},
    {"VFPX_Samples/orderdetails.dbf", {}, true, "QUANTITY", "7"},
    // (the candidate column itself cannot take one value on two rows: see Candidatas)
    {"VFPX_Samples/customers.dbf", {}, true, "COMPANYNAM", "TARVEX TESTE"},
    {"fdbozzo_foxbin2prg/fb2p_dbf.dbf", {"DEPTO", "I_NOMBRE", "NOMBRE", "NOTDELETED"}, true, "NOMBRE", "X"},
    {"fdbozzo_foxbin2prg/fb2p_free.dbf", {"CARACTER", "LOGICO"}, false, "CARACTER", "X"},
    {"fdbozzo_foxbin2prg/foxuser_fdbozzo.dbf", {"READONLY"}, true, "TYPE", "X"},
    {"infused_dbf/contacts.dbf", {}, true, "FIRST_NAME", "Tarvex"},
    {"MPSystemsServices_CodeBase-for-DBF/DATA1.DBF", {}, true, "F_NAME", "Zé"},
    {"MPSystemsServices_CodeBase-for-DBF/PEOPLE.DBF", {}, true, "L_NAME", "Souza"},
    {"MPSystemsServices_CodeBase-for-DBF/INFO.DBF", {}, true, "NAME", "TARVEX"},
    {"harbour_core/cotacao.dbf", {}, true, "CDINDX", "ZZ"},
};

void PrintTo(const TCaso& c, std::ostream* o) {
    *o << c.tabela;
}

// One line per live row, columns normalised the same way on both sides: text trimmed, numbers
// with four decimals, dates as YYYY-MM-DD, logicals T/F, NULL and blanks empty. Memo, binary and
// datetime columns are left out.
std::string LinhasNossas(TTabela& t) {
    std::ostringstream o;
    const auto& campos = t.Campos();
    for (t.First(); !t.Eof(); t.Next()) {
        for (std::size_t i = 0; i < campos.size(); ++i) {
            char tipo = campos[i].tipo;
            if (std::string("MWGQT").find(tipo) != std::string::npos) continue;
            TValor v = t.LeValor(static_cast<int>(i));
            std::string s;
            if (v.Nulo()) {
                s = "";
            } else if (tipo == 'C' || tipo == 'V') {
                s = v.AsString();
            } else if (tipo == 'D') {
                TDataHora d = v.AsDateTime().Decodifica();
                char b[16];
                std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.ano, d.mes, d.dia);
                s = b;
            } else if (tipo == 'L') {
                s = v.AsBoolean() ? "T" : "F";
            } else {
                char b[64];
                std::snprintf(b, sizeof b, "%.4f", v.AsFloat());
                s = b;
            }
            o << (i ? "|" : "") << s;
        }
        o << "\n";
    }
    return o.str();
}

std::string LinhasDbfread(const fs::path& arquivo) {
    std::string script = R"PY(
import sys, dbfread, datetime
t = dbfread.DBF(sys.argv[1], ignore_missing_memofile=True, char_decode_errors='replace')
saida = []
for r in t:
    cols = []
    for i, f in enumerate(t.fields):
        if f.type in 'MWGQT0' or f.name.upper() == '_NULLFLAGS':
            continue
        v = r[f.name]
        if v is None: s = ''
        elif f.type in 'CV': s = v.rstrip()
        elif f.type == 'D': s = v.isoformat()
        elif f.type == 'L': s = 'T' if v else 'F'
        else: s = '%.4f' % float(v)
        cols.append(s)
    saida.append('|'.join(cols))
sys.stdout.write(''.join(l + '\n' for l in saida))
)PY";
    fs::path py = fs::temp_directory_path() / ("tarvex-dbfread-" + std::to_string(::getpid()) + ".py");
    std::ofstream(py) << script;
    std::string r = teste::ExecutaSaida("/usr/bin/python3 " + py.string() + " '" + arquivo.string() + "'").texto;
    fs::remove(py);
    return r;
}

// Record numbers of a tag in stored order, read by Perl XBase::Index.
std::vector<std::uint32_t> OrdemPerl(const fs::path& cdx, const std::string& tag) {
    std::string script = "use XBase; use XBase::Index; my ($a, $t) = @ARGV; "
                         "my $i = XBase::Index->new($a, tag => $t, type => 'char') or die XBase::Index->errstr; "
                         "$i->prepare_select; while (my @d = $i->fetch) { print \"$d[1]\\n\"; }";
    std::string saida =
        teste::ExecutaSaida("perl -e '" + script + "' '" + cdx.string() + "' '" + tag + "' 2>/dev/null").texto;
    std::vector<std::uint32_t> r;
    std::istringstream in(saida);
    for (std::uint32_t n; in >> n;)
        r.push_back(n);
    return r;
}

fs::path IndiceEstrutural(const fs::path& dbf) {
    for (const auto& e : fs::directory_iterator(dbf.parent_path())) {
        std::string a = e.path().stem().string(), b = dbf.stem().string();
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (a == b && ext == ".cdx") return e.path();
    }
    return {};
}

std::set<std::uint32_t> Vivos(TTabela& t) {
    std::set<std::uint32_t> r;
    t.SetActiveIndex("");
    for (t.First(); !t.Eof(); t.Next())
        r.insert(t.RecNo());
    return r;
}

// Every understood tag walks in the order Perl XBase reads (descending tags in reverse), without
// the entries of deleted rows.
void ConfereOrdem(TTabela& t, const fs::path& cdx, const std::set<std::string>& naoMantidas) {
    std::set<std::uint32_t> vivos = Vivos(t);
    for (const auto& tag : t.Tags()) {
        if (naoMantidas.count(tag)) {
            EXPECT_THROW(t.SetActiveIndex(tag), EDbfErro) << tag;
            continue;
        }
        t.SetActiveIndex(tag);
        std::vector<std::uint32_t> nossa;
        for (t.First(); !t.Eof(); t.Next())
            nossa.push_back(t.RecNo());
        std::vector<std::uint32_t> perl;
        for (auto r : OrdemPerl(cdx, tag))
            if (vivos.count(r)) perl.push_back(r);
        std::vector<std::uint32_t> inversa(perl.rbegin(), perl.rend());
        EXPECT_TRUE(nossa == perl || nossa == inversa) << "tag " << tag << ": " << nossa.size() << " x " << perl.size();
    }
    t.SetActiveIndex("");
}

class ArquivosReais : public ::testing::TestWithParam<TCaso> {
protected:
    void SetUp() override {
        AjustaFormatos();
        teste::SemSincronizacao();
        if (!fs::exists(teste::PastaDbfReais())) GTEST_SKIP() << "sem " << teste::PastaDbfReais();
        original = teste::PastaDbfReais() / GetParam().tabela;
    }
    fs::path original;
};

TEST_P(ArquivosReais, LeComoDbfreadEPercorreAsTagsNaOrdemGravada) {
    const TCaso& c = GetParam();
    TTabela t;
    t.AbreArquivo(original);
    if (c.dbfread) {
        EXPECT_EQ(LinhasNossas(t), LinhasDbfread(original));
    } else {
        EXPECT_GT(t.RecordCount(), 0);
    }
    auto problemas = t.VerificaIndices();
    std::set<std::string> naoMantidas;
    for (const auto& p : problemas) {
        if (p.tipo == TTipoProblema::TagNaoMantida)
            naoMantidas.insert(p.tag);
        else
            ADD_FAILURE() << p.arquivo << " " << p.tag << ": " << p.descricao;
    }
    EXPECT_EQ(naoMantidas, c.naoMantidas);
    EXPECT_EQ(Situacao(problemas), TSituacaoIndices::Integros);
    ConfereOrdem(t, IndiceEstrutural(original), c.naoMantidas);
}

TEST_P(ArquivosReais, CopiaRecebeInclusaoEAlteracaoOuRecusaSemMudarUmByte) {
    const TCaso& c = GetParam();
    teste::TPastaTemporaria pasta;
    fs::path dbf = pasta / original.filename().string();
    for (const auto& e : fs::directory_iterator(original.parent_path())) {
        if (e.path().stem() == original.stem() || e.path().extension() == ".DBC" || e.path().extension() == ".DCT")
            fs::copy_file(e.path(), pasta / e.path().filename().string());
    }
    fs::path cdx = IndiceEstrutural(dbf);
    TTabela t;
    t.AbreArquivo(dbf);
    if (!c.naoMantidas.empty()) {
        std::string antesDbf = teste::Bytes(dbf), antesCdx = teste::Bytes(cdx);
        try {
            t.Append();
            ADD_FAILURE() << "a inclusão foi aceita";
        } catch (const EDbfErro& e) {
            EXPECT_EQ(e.Tipo(), TTipoErroDbf::NaoSuportado);
            EXPECT_NE(std::string(e.what()).find("tag "), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.State(), TEstado::dsBrowse);
        t.First();
        EXPECT_THROW(t.Edit(), EDbfErro);
        t.Close();
        EXPECT_EQ(teste::Bytes(dbf), antesDbf);
        EXPECT_EQ(teste::Bytes(cdx), antesCdx);
        return;
    }
    int antes = t.RecordCount();
    t.Append();
    t.Campo(c.campoInclusao).SetAsString(c.valorInclusao);
    t.Post();
    EXPECT_EQ(t.RecordCount(), antes + 1);
    t.First();
    t.Edit();
    t.Campo(c.campoInclusao).SetAsString(c.valorInclusao);
    t.Post();
    auto problemas = t.VerificaIndices();
    for (const auto& p : problemas)
        ADD_FAILURE() << p.arquivo << " " << p.tag << ": " << p.descricao;
    ConfereOrdem(t, cdx, {});
}

std::string Nome(const ::testing::TestParamInfo<TCaso>& i) {
    std::string n = fs::path(i.param.tabela).stem().string();
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Tabelas, ArquivosReais, ::testing::ValuesIn(kCasos), Nome);

// Candidate tags of real VFP files refuse a value another row has, on append and on edit, without
// changing a byte; a new value is accepted and the tags stay sound.
struct TCasoCandidata {
    const char* tabela;
    const char* coluna; // the candidate tag's column
    TValor novo;        // a value no row has
};

class Candidatas : public ::testing::TestWithParam<TCasoCandidata> {};

TEST_P(Candidatas, ValorRepetidoERecusadoSemMudarUmByte) {
    AjustaFormatos();
    teste::SemSincronizacao();
    if (!fs::exists(teste::PastaDbfReais())) GTEST_SKIP() << "sem " << teste::PastaDbfReais();
    const auto& c = GetParam();
    const fs::path original = teste::PastaDbfReais() / c.tabela;
    teste::TPastaTemporaria pasta;
    for (const auto& e : fs::directory_iterator(original.parent_path()))
        if (e.path().stem() == original.stem()) fs::copy_file(e.path(), pasta / e.path().filename().string());
    const fs::path dbf = pasta / original.filename().string(), cdx = IndiceEstrutural(dbf);
    TTabela t;
    t.AbreArquivo(dbf);
    t.First();
    const TValor primeiro = t.Campo(c.coluna).Valor();
    const std::string antesDbf = teste::Bytes(dbf), antesCdx = teste::Bytes(cdx);
    const int antes = t.RecordCount();

    t.Append();
    t.Campo(c.coluna).SetValor(primeiro);
    try {
        t.Post();
        ADD_FAILURE() << "inclusão com valor repetido aceita";
    } catch (const EDbfErro& e) {
        EXPECT_NE(std::string(e.what()).find("candidata"), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.State(), TEstado::dsBrowse);

    t.First();
    t.Next();
    t.Edit();
    t.Campo(c.coluna).SetValor(primeiro);
    try {
        t.Post();
        ADD_FAILURE() << "alteração para um valor repetido aceita";
    } catch (const EDbfErro& e) {
        EXPECT_NE(std::string(e.what()).find("candidata"), std::string::npos) << e.what();
    }
    EXPECT_EQ(t.State(), TEstado::dsBrowse);
    t.Close();
    EXPECT_EQ(teste::Bytes(dbf), antesDbf);
    EXPECT_EQ(teste::Bytes(cdx), antesCdx);

    // Its own value again, and then a new one, are accepted.
    t.AbreArquivo(dbf);
    t.First();
    t.Edit();
    t.Campo(c.coluna).SetValor(primeiro);
    t.Post();
    t.Edit();
    t.Campo(c.coluna).SetValor(c.novo);
    t.Post();
    EXPECT_EQ(t.RecordCount(), antes);
    for (const auto& p : t.VerificaIndices())
        ADD_FAILURE() << p.arquivo << " " << p.tag << ": " << p.descricao;
}

INSTANTIATE_TEST_SUITE_P(Tabelas, Candidatas,
                         ::testing::Values(TCasoCandidata{"VFPX_Samples/orders.dbf", "ORDERID", TValor(987654)},
                                           TCasoCandidata{"VFPX_Samples/customers.dbf", "CUSTOMERID", TValor("ZZZZZ")},
                                           TCasoCandidata{"infused_dbf/contacts.dbf", "CONTACT_ID", TValor(987654)}),
                         [](const auto& i) { return fs::path(i.param.tabela).stem().string(); });

} // namespace
