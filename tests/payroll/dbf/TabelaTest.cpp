// Tables: types, code pages, deleted records, names without regard to case, conversions, editing.
#include "payroll/dbf/Tabela.h"
#include "common/Excecoes.h"
#include "common/Formatos.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tarvex;
using namespace tarvex::dbf;

namespace {

// Each test gets a fresh FUNCIONA.dbf in its own scratch folder, with one column of each type and
// no rows, and a connection `con` already pointed at that folder.
class TabelaTest : public ::testing::Test {
protected:
    void SetUp() override {
        AjustaFormatos();
        // Called in SetUp, ahead of every table the test opens. setenv with overwrite 0 keeps a
        // value already set in the environment.
        teste::SemSincronizacao();
        // Each column is given as name, type, width and decimals. The width-6 CODIGO_FUN and the
        // 12,2 SALARIO are the limits the refusal tests below run into.
        TTabela::Cria(pasta / "FUNCIONA.dbf", {{"CODIGO_FUN", 'N', 6, 0},
                                               {"NOME_FUN", 'C', 30, 0},
                                               {"SALARIO", 'N', 12, 2},
                                               {"ADMISSAO", 'D', 8, 0},
                                               {"ATIVO", 'L', 1, 0},
                                               {"DEPEND", 'I', 4, 0},
                                               {"VALOR_Y", 'Y', 8, 0},
                                               {"FATOR", 'B', 8, 0},
                                               {"MOMENTO", 'T', 8, 0}});
        con.SetPath(pasta.Caminho());
        con.Connect();
    }
    // Appends and posts one row, leaving the date, logical and other columns blank. The salary is
    // given with a point decimal through DePonto. The lowercase "codigo_fun" also checks that
    // column names ignore case.
    void Inclui(TTabela& t, int codigo, const std::string& nome, const char* salario) {
        t.Append();
        t.Campo("codigo_fun").SetAsInteger(codigo);
        t.Campo("NOME_FUN").SetAsString(nome);
        t.Campo("SALARIO").SetAsCurrency(Currency::DePonto(salario));
        t.Post();
    }
    teste::TPastaTemporaria pasta;
    TConexao con;
};

TEST_F(TabelaTest, GravaELeTodosOsTipos) {
    {
        // The block closes this table before the file is reopened and its bytes are read.
        TTabela t(con, "FUNCIONA.dbf");
        t.Open();
        EXPECT_TRUE(t.Eof());
        EXPECT_EQ(t.RecordCount(), 0);
        t.Append();
        t.Campo("CODIGO_FUN").SetAsInteger(12);
        // The accented name must survive the write to CP850 and the read back.
        t.Campo("NOME_FUN").SetAsString("João da Conceição Ávila");
        t.Campo("SALARIO").SetAsCurrency(Currency::DePonto("1234.56"));
        // 29 February 2024 is a leap day, so the date column must keep a day that exists only in
        // leap years.
        t.Campo("ADMISSAO").SetAsDateTime(TDateTime::Data(2024, 2, 29));
        t.Campo("ATIVO").SetAsBoolean(true);
        t.Campo("DEPEND").SetAsInteger(-3);
        t.Campo("VALOR_Y").SetAsCurrency(Currency::DePonto("-98765.4321"));
        t.Campo("FATOR").SetAsFloat(0.125);
        t.Campo("MOMENTO").SetAsDateTime(TDateTime::DataHora(2025, 12, 31, 23, 59, 58));
        t.Post();
    }
    TTabela t(con, "funciona"); // the name without extension and in another case finds the file
    t.Open();
    ASSERT_FALSE(t.Eof());
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.Campo("codigo_fun").AsInteger(), 12);
    EXPECT_EQ(t.Campo("Nome_Fun").AsString(), "João da Conceição Ávila");
    EXPECT_EQ(t.Campo("SALARIO").AsCurrency(), Currency::DePonto("1234.56"));
    // The numeric column's text form uses a comma and exactly its two declared decimals.
    EXPECT_EQ(t.Campo("SALARIO").AsString(), "1234,56");
    EXPECT_EQ(t.Campo("ADMISSAO").AsDateTime(), TDateTime::Data(2024, 2, 29));
    EXPECT_EQ(t.Campo("ADMISSAO").AsString(), "29/02/2024");
    EXPECT_TRUE(t.Campo("ATIVO").AsBoolean());
    EXPECT_EQ(t.Campo("DEPEND").AsInteger(), -3);
    EXPECT_EQ(t.Campo("VALOR_Y").AsCurrency(), Currency::DePonto("-98765.4321"));
    EXPECT_DOUBLE_EQ(t.Campo("FATOR").AsFloat(), 0.125);
    EXPECT_EQ(t.Campo("MOMENTO").AsDateTime(), TDateTime::DataHora(2025, 12, 31, 23, 59, 58));
    // Text is stored in CP850 (header mark 0x02).
    std::ifstream f(pasta / "FUNCIONA.dbf", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(static_cast<unsigned char>(bytes[29]), 0x02);
    EXPECT_NE(bytes.find("Jo\xC6o da Concei\x87\xC6o \xB5vila"), std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0x1A);
}

// Blank text reads as "", a blank date is null and reads as a default TDateTime, and a deleted
// record is skipped going forward, going backward, by RecordCount and by Locate.
TEST_F(TabelaTest, TextoEmBrancoEVazioEExcluidosNaoAparecem) {
    TTabela t(con, "FUNCIONA.dbf");
    t.Open();
    // Row 1 has an empty name and no admission date; the blank checks below read it.
    Inclui(t, 1, "", "0");
    Inclui(t, 2, "Maria", "10.5");
    Inclui(t, 3, "José", "20");
    // Locate leaves the cursor on code 2, so Delete marks that record.
    ASSERT_TRUE(t.Locate("CODIGO_FUN", 2));
    t.Delete();
    t.First();
    EXPECT_EQ(t.Campo("NOME_FUN").AsString(), "");
    EXPECT_TRUE(t.Campo("ADMISSAO").IsNull());
    EXPECT_EQ(t.Campo("ADMISSAO").AsDateTime(), TDateTime());
    std::vector<int64_t> vistos;
    for (t.First(); !t.Eof(); t.Next())
        vistos.push_back(t.Campo("CODIGO_FUN").AsInteger());
    EXPECT_EQ(vistos, (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(t.RecordCount(), 2);
    vistos.clear();
    for (t.Last(); !t.Bof(); t.Prior())
        vistos.push_back(t.Campo("CODIGO_FUN").AsInteger());
    EXPECT_EQ(vistos, (std::vector<int64_t>{3, 1}));
    EXPECT_FALSE(t.Locate("CODIGO_FUN", 2));
}

// Locate matches whole values and letter case, so "An" and "ana" find nothing. Several columns are
// joined by ';' with their values in the same order, and the column names ignore case.
TEST_F(TabelaTest, LocateExatoSensivelACaixaComVariasColunas) {
    TTabela t(con, "FUNCIONA.dbf");
    t.Open();
    Inclui(t, 1, "ANA", "1");
    Inclui(t, 2, "Ana", "2");
    Inclui(t, 3, "Ana Maria", "2");
    // Only row 2 matches: row 1 differs in case and row 3 is longer.
    EXPECT_TRUE(t.Locate("NOME_FUN", "Ana"));
    EXPECT_EQ(t.Campo("CODIGO_FUN").AsInteger(), 2);
    EXPECT_FALSE(t.Locate("NOME_FUN", "An"));
    EXPECT_FALSE(t.Locate("NOME_FUN", "ana"));
    EXPECT_TRUE(t.Locate("salario;NOME_FUN", {TValor(2), TValor("Ana Maria")}));
    EXPECT_EQ(t.Campo("CODIGO_FUN").AsInteger(), 3);
    // A text "2" matches the numeric salary 2. Code 2 comes first among the rows with that salary
    // and the name "Ana".
    EXPECT_TRUE(t.Locate("SALARIO;NOME_FUN", {TValor("2"), TValor("Ana")}));
    EXPECT_EQ(t.Campo("CODIGO_FUN").AsInteger(), 2);
    // Salary 1 belongs to "ANA", not "Ana", so no row has both values.
    EXPECT_FALSE(t.Locate("SALARIO;NOME_FUN", {TValor(1), TValor("Ana")}));
    EXPECT_THROW(t.Locate("NAO_EXISTE", 1), EDbfErro);
}

TEST_F(TabelaTest, ErrosClarosDeConversaoEDeEscrita) {
    TTabela t(con, "FUNCIONA.dbf");
    t.Open();
    Inclui(t, 1, "Texto", "1");
    try {
        // The failed conversion names the column in its message.
        t.Campo("NOME_FUN").AsInteger();
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("NOME_FUN"), std::string::npos);
    }
    // After Post the table is back in browse state, so writing a field throws.
    EXPECT_THROW(t.Campo("NOME_FUN").SetAsString("x"), EDbfErro); // not in Edit
    try {
        t.Campo("NAO_HA");
        FAIL();
    } catch (const EDbfErro& e) {
        EXPECT_STREQ(e.what(), "Campo NAO_HA não encontrado em FUNCIONA.dbf");
    }
    t.Edit();
    // 31 characters exceed the column width of 30.
    EXPECT_THROW(t.Campo("NOME_FUN").SetAsString(std::string(31, 'x')), EDbfErro);
    // Seven digits exceed CODIGO_FUN's width of 6.
    EXPECT_THROW(t.Campo("CODIGO_FUN").SetAsInteger(1234567), EDbfErro);
    EXPECT_THROW(t.Campo("NOME_FUN").SetAsString("€uro"), EDbfErro); // CP850 has no euro sign
    t.Campo("NOME_FUN").SetAsString("Outro");
    // Cancel drops the edit buffer, so both this table and a second open of the file still read
    // the posted "Texto".
    t.Cancel();
    EXPECT_EQ(t.Campo("NOME_FUN").AsString(), "Texto");
    TTabela t2(con, "FUNCIONA.dbf");
    t2.Open();
    EXPECT_EQ(t2.Campo("NOME_FUN").AsString(), "Texto");
}

// Two opens of one file, the second named in another case. A post through `a` must be visible to
// `b` once `b` moves its cursor, for both edits and appends.
TEST_F(TabelaTest, EditGravaNaHoraEOutraAberturaVe) {
    TTabela a(con, "FUNCIONA.dbf");
    a.Open();
    Inclui(a, 1, "Antes", "1");
    TTabela b(con, "FUNCIONA.DBF");
    b.Open();
    a.Edit();
    a.Campo("NOME_FUN").SetAsString("Depois");
    a.Post();
    b.First();
    EXPECT_EQ(b.Campo("NOME_FUN").AsString(), "Depois");
    Inclui(a, 2, "Novo", "2");
    b.Last();
    EXPECT_EQ(b.Campo("CODIGO_FUN").AsInteger(), 2);
    EXPECT_EQ(b.RecordCount(), 2);
}

TEST_F(TabelaTest, ArquivoInexistenteNomeiaOArquivo) {
    TTabela t(con, "NAOEXISTE.dbf");
    try {
        t.Open();
        FAIL();
    } catch (const EDbfErro& e) {
        EXPECT_NE(std::string(e.what()).find("NAOEXISTE.dbf"), std::string::npos);
    }
}

} // namespace

namespace {

// Company folders differing only in letter case: the exact path when it exists; a path that
// matches two folders only without regard to case is an error naming both.
TEST(ConexaoTest, PastasQueDiferemSoNaCaixa) {
    // Root scratch folder: "a" holds two folders that differ only in case, and "b" holds one
    // uppercase folder.
    teste::TPastaTemporaria raiz;
    std::filesystem::create_directories(raiz / "a" / "firma01");
    std::filesystem::create_directories(raiz / "a" / "FIRMA01");
    std::filesystem::create_directories(raiz / "b" / "FIRMA02");
    // An existing exact path is kept as given.
    TConexao exata(raiz.Caminho() / "a" / "firma01");
    EXPECT_EQ(exata.Path(), raiz.Caminho() / "a" / "firma01");
    // The lowercase path has no exact match and one match ignoring case, so it resolves to the
    // real FIRMA02.
    TConexao unica(raiz.Caminho() / "b" / "firma02");
    EXPECT_EQ(unica.Path(), raiz.Caminho() / "b" / "FIRMA02");
    try {
        // "Firma01" matches neither folder exactly but matches both ignoring case, so the
        // constructor must throw.
        TConexao ambigua(raiz.Caminho() / "a" / "Firma01");
        ADD_FAILURE() << "aceita: " << ambigua.Path();
    } catch (const EDbfErro& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("FIRMA01"), std::string::npos) << m;
        EXPECT_NE(m.find("firma01"), std::string::npos) << m;
    }
}

} // namespace

namespace {

// A number with more decimals than its column is refused like an over-long text (not rounded),
// and a header count smaller than the file by more than one interrupted append is damage: the
// append is refused instead of overwriting a record, and the checker reports the table damaged.
class TabelaRecusasTest : public TabelaTest {};

TEST_F(TabelaRecusasTest, DecimaisDemaisSaoRecusados) {
    TTabela t(con, "FUNCIONA.dbf");
    t.Open();
    t.Append();
    // CODIGO_FUN has 0 decimals, so "1,5" and 1.5 are refused rather than rounded to 2.
    EXPECT_THROW(t.Campo("CODIGO_FUN").SetAsString("1,5"), EDbfErro);
    EXPECT_THROW(t.Campo("CODIGO_FUN").SetAsFloat(1.5), EDbfErro);
    // Three decimals do not fit SALARIO's two.
    EXPECT_THROW(t.Campo("SALARIO").SetAsCurrency(Currency::DePonto("10.125")), EDbfErro);
    // A zero fraction fits a 0-decimal column, so "2,0" is taken and reads back as 2.
    t.Campo("CODIGO_FUN").SetAsString("2,0");
    t.Campo("SALARIO").SetAsString("10,12");
    t.Post();
    t.First();
    EXPECT_EQ(t.Campo("CODIGO_FUN").AsInteger(), 2);
    EXPECT_EQ(t.Campo("SALARIO").AsCurrency(), Currency::DePonto("10.12"));
}

TEST_F(TabelaRecusasTest, ContagemDoCabecalhoMenorQueOArquivoEDano) {
    {
        TTabela t(con, "FUNCIONA.dbf");
        t.Open();
        // Six records, so the count forced below leaves two of them past the header's end.
        for (int i = 1; i <= 6; ++i)
            Inclui(t, i, "F" + std::to_string(i), "1.00");
    }
    // The header says 4 of the 6 records.
    {
        // Opening with in|out patches the file in place instead of truncating it.
        std::fstream f(pasta / "FUNCIONA.dbf", std::ios::in | std::ios::out | std::ios::binary);
        // In the dBase header the four bytes at offset 4 are the record count, little-endian, so
        // {4,0,0,0} reads as 4.
        f.seekp(4);
        char n[4] = {4, 0, 0, 0};
        f.write(n, 4);
    }
    // Snapshot of the damaged file, compared after the refused append.
    std::ifstream in(pasta / "FUNCIONA.dbf", std::ios::binary);
    std::string antes((std::istreambuf_iterator<char>(in)), {});
    TTabela t(con, "FUNCIONA.dbf");
    t.Open();
    // The checker reports the damage before any write is tried.
    EXPECT_EQ(Situacao(t.VerificaIndices()), TSituacaoIndices::TabelaDanificada);
    t.Append();
    t.Campo("CODIGO_FUN").SetAsInteger(7);
    try {
        // Posting record 5 would overwrite a stored record, so Post must fail with the Danificado
        // type.
        t.Post();
        ADD_FAILURE() << "a inclusão sobrescreveu um registro";
    } catch (const EDbfErro& e) {
        EXPECT_EQ(e.Tipo(), TTipoErroDbf::Danificado) << e.what();
    }
    // The failed Post leaves the table in browse state, not in insert.
    EXPECT_EQ(t.State(), TEstado::dsBrowse);
    // The bytes are compared after Close, so anything written up to and including Close would show
    // as a difference.
    t.Close();
    std::ifstream de(pasta / "FUNCIONA.dbf", std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(de)), {}) == antes);
}

} // namespace
