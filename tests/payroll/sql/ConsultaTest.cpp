// SQL over the sample company: every SQL text of the table catalogue runs, and its rows agree with
// what a walk over the tables themselves computes.
#include "payroll/sql/Consulta.h"
#include "common/Documentos.h"
#include "common/Formatos.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/Executa.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>

using namespace tarvex;
using namespace tarvex::dbf;
using tarvex::sql::TConsulta;

namespace {

// Fixture shared by the SQL tests: one sample company is built for the whole suite in a temporary
// folder, and each test gets its own connection pointed at that company's FIRMA01 folder.
class ConsultaTest : public ::testing::Test {
protected:
    // Runs once per suite, so every test of the suite shares the same files, and rows one test
    // appends or edits stay visible to the tests that run after it.
    static void SetUpTestSuite() {
        AjustaFormatos();
        pasta = new teste::TPastaTemporaria();
        exemplo::TOpcoesExemplo o;
        // The literal 30 in the tests below (record counts, the loop over employee codes, the 30 *
        // 30 cross join) depends on this count.
        o.funcionarios = 30;
        exemplo::CriaEmpresaExemplo(pasta->Caminho(), o);
    }
    // Deletes the temporary folder object and resets the pointer, so a later suite's setup starts
    // from null.
    static void TearDownTestSuite() {
        delete pasta;
        pasta = nullptr;
    }
    // Each test instance gets a fresh TConexao, so only the folder is shared between tests.
    void SetUp() override { con.SetPath(pasta->Caminho() / "FIRMA01"); }

    // Rows of a table (physical order) whose column equals the value.
    std::vector<std::uint32_t> Onde(const std::string& tabela, const std::string& coluna, const TValor& v) {
        // Opened by name with no index files, so the walk follows physical record order.
        TTabela t(con, tabela);
        t.Open();
        std::vector<std::uint32_t> r;
        // Compares text forms, so a row matches only when the field's AsString equals the value's
        // AsString exactly; padding or decimals in either form make a difference.
        for (t.First(); !t.Eof(); t.Next())
            if (t.Campo(coluna).AsString() == v.AsString()) r.push_back(t.RecNo());
        return r;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static teste::TPastaTemporaria* pasta;
    TConexao con;
};
teste::TPastaTemporaria* ConsultaTest::pasta = nullptr;

// ORDER BY on the code column must give the same sequence and values as the table walked through
// its FOCODFUN tag.
TEST_F(ConsultaTest, OrdemPorColunaIgualAoIndice) {
    TConsulta q(con, "select * from Funciona ORDER BY CODIGO_FUN");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 30);
    // Starting at 0 and requiring each code to be the previous plus one proves the codes run 1, 2,
    // ..., 30 with no gap or repeat.
    int64_t anterior = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // The name is looked up in lower case here and in upper case below, so this also expects
        // Campo to match names regardless of case.
        EXPECT_EQ(q.Campo("codigo_fun").AsInteger(), anterior + 1);
        anterior = q.Campo("CODIGO_FUN").AsInteger();
        EXPECT_TRUE(ValidaCPF(q.Campo("CPF_FUN").AsString()));
        EXPECT_GT(q.Campo("DT_ADM_FUN").AsDateTime().Ano(), 2009); // a date column reads as a date
        EXPECT_GT(q.Campo("SAL_CONT").AsCurrency(), Currency::DeInteiro(10));
    }
    // Compare with the table opened through its index.
    TTabela t(con, "FUNCIONA.dbf", {"FOCODFUN.CDX", "FODATFUN.CDX", "FONOMFUN.CDX"}, "FOCODFUN");
    // The table is opened with all three CDX files and FOCODFUN as the active order, so its walk
    // is the index order that the query is compared against.
    t.Open();
    // Rewinds the query, which the previous loop left at Eof.
    q.First();
    // Both cursors advance together; the ASSERT inside catches a query shorter than the table, and
    // the check after the loop catches one that is longer.
    for (t.First(); !t.Eof(); t.Next(), q.Next()) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.Campo("NOME_FUN").AsString(), t.Campo("NOME_FUN").AsString());
        EXPECT_EQ(q.Campo("DT_ADM_FUN").AsDateTime(), t.Campo("DT_ADM_FUN").AsDateTime());
        EXPECT_EQ(q.Campo("SAL_CONT").AsCurrency(), t.Campo("SAL_CONT").AsCurrency());
    }
    EXPECT_TRUE(q.Eof());
}

// A statement and the named parameters bound to it before Open, in the order given.
struct CasoSql {
    const char* sql;
    std::vector<std::pair<const char*, TValor>> params;
};

// Every statement of the catalogue runs on the sample company.
TEST_F(ConsultaTest, TodosOsTextosDoCatalogoExecutam) {
    // Some parameters deliberately match nothing (the CPF "x", the protocol "nenhum"), so an empty
    // result must still open without error.
    const std::vector<CasoSql> casos{
        {"select * from Funciona ORDER BY CODIGO_FUN", {}},
        {"select * from SECAO order by CODIGO_SEC", {}},
        {"select * from eventos ORDER BY CODIGO_EVE", {}},
        {"select * from FUNCAO ORDER BY COD_FUNC", {}},
        {"select * from FOHORAR", {}},
        {"select * from FOHORESC", {}},
        {"select * from FOTABESC", {}},
        {"select * from SINDICAT ORDER BY CODIGO_SID", {}},
        {"select FOHORESC.COD_ESC, FOHORESC.DIA_ESC, FOTABESC.* FROM FOHORESC , FOTABESC WHERE (FOTABESC.COD_ESC = "
         "FOHORESC.COD_ESC) AND (FOHORESC.COD_HOR = :XCODHORARIO)",
         {{"XCODHORARIO", 2}}},
        {"select * from FODEPEND WHERE CODIGO_FUN = :xCodigoFun", {{"xCodigoFun", 1}}},
        {"select * from FOREC_MOV WHERE CODFUN_REC=:xCodigoFun", {{"xCodigoFun", 3}}},
        {"select * from ES_HIST WHERE COD_REG=:xCodigoREg", {{"xCodigoREg", 5}}},
        {"select * from ES_1250N where NO_S1250P = :xNoReg ORDER BY NO_REG", {{"xNoReg", 1}}},
        {"select * from ES_1250P where (NO_S1250 = :xNoReg AND ADQ_IND = :xAdqInd) ORDER BY NO_REG",
         {{"xNoReg", 1}, {"xAdqInd", "1"}}},
        {"select ADQ_IND as IndAquis,SUM(PRO_VRBRUT) AS VrTotAquis from ES_1250P where NO_S1250 = :xNoReg GROUP BY "
         "ADQ_IND Order By ADQ_IND",
         {{"xNoReg", 1}}},
        {"select * from ES_1260N where NO_S1260A = :xNoReg ORDER BY NO_REG", {{"xNoReg", 1}}},
        {"select * from ES_1260A where (NO_S1260 = :xNoReg AND COM_IND = :xComInd) ORDER BY NO_REG",
         {{"xNoReg", 1}, {"xComInd", "1"}}},
        {"select COM_IND as IndCom,SUM(ADQ_VRCOM) AS VrTotCom from ES_1260A where NO_S1260 = :xNoReg GROUP BY COM_IND "
         "ORDER BY COM_IND",
         {{"xNoReg", 1}}},
        {"select * from ES1200 WHERE perapur = :xPeriodo and INDAPUR= :xIndApur and CODTRAB = :xCodTrab ORDER BY "
         "PERAPUR,CODCATEG,IDEDMDEV,CPF",
         {{"xPeriodo", "2024-05"}, {"xIndApur", "1"}, {"xCodTrab", 7}}},
        {"select * from ES1200RE WHERE NO_REG = :xNoReg ORDER BY NO_REG,IDEDMDEV", {{"xNoReg", 7}}},
        {"select * from ES1200OE WHERE NO_REG = :xNoReg ORDER BY NO_REG", {{"xNoReg", 2}}},
        {"select * from ES1200SA WHERE NO_REG = :xNoReg ORDER BY NO_REG,COD_PLANO", {{"xNoReg", 1}}},
        {"select PERAPUR,INDAPUR,CPF from ES1200 WHERE perapur = :xPeriodo and INDAPUR= :xIndApur group by "
         "PERAPUR,INDAPUR,CPF ORDER BY PERAPUR,indapur,CPF",
         {{"xPeriodo", "2024-05"}, {"xIndApur", "1"}}},
        {"select * from ES1210 WHERE PERAPUR =:xPerApur AND CPF = :xCPF", {{"xPerApur", "2024-05"}, {"xCPF", "x"}}},
        {"select PERAPUR,INDAPUR,CPF from ES1210 WHERE perapur = :xPeriodo and INDAPUR= :xIndApur group by "
         "PERAPUR,INDAPUR,CPF ORDER BY PERAPUR,indapur,CPF",
         {{"xPeriodo", "2024-05"}, {"xIndApur", "1"}}},
        {"select * from ES1210rp WHERE no_reg =:xNoReg", {{"xNoReg", 1}}},
        {"select * from ES1210PA WHERE no_reg =:xNoReg and CODIGO_EVE = :xCodEve", {{"xNoReg", 3}, {"xCodEve", 53}}},
        {"select * from ES1210F WHERE no_reg =:xNoReg", {{"xNoReg", 4}}},
        {"select * from ES1210IA WHERE no_reg =:xNoReg", {{"xNoReg", 4}}},
        {"select * from ES1210RF WHERE no_reg =:xNoReg", {{"xNoReg", 4}}},
        {"select * from ES_HIST   WHERE PROTOCOLO=:xCodPROTOCOLO", {{"xCodPROTOCOLO", "nenhum"}}},
        // Shapes of the other statements: constant text columns, <>, IN with a sub-select.
        {"select COD_REG, 'EMPRESA' AS SITE, NR_RECIBO from ES_HIST where ST_WEB <> 'S' and TIPO_REG in (select "
         "TIPO_REG from ES_HIST where EVENTO = 'S-2200') ORDER BY COD_REG",
         {}},
    };
    // This only checks that each statement prepares, binds and opens; rows are checked by the
    // other tests.
    for (const auto& c : casos) {
        TConsulta q(con, c.sql);
        for (const auto& [n, v] : c.params)
            q.ParamByName(n).SetValor(v);
        EXPECT_NO_THROW(q.Open()) << c.sql;
    }
}

// Grouped sums must equal totals worked out by hand from the sample rows.
TEST_F(ConsultaTest, SomasAgrupadasConferemComAsTabelas) {
    TConsulta q(con, "select ADQ_IND as IndAquis,SUM(PRO_VRBRUT) AS VrTotAquis from ES_1250P where NO_S1250 = "
                     ":xNoReg GROUP BY ADQ_IND Order By ADQ_IND");
    // Bound as an integer against the numeric NO_S1250 column.
    q.ParamByName("xNoReg").SetAsInteger(1);
    q.Open();
    // By hand: 1 -> 1500.50 + 99.99 + 250.25; 2 -> 320.00 + 0.01; 3 -> 12000.00.
    std::vector<std::pair<std::string, Currency>> esperado{
        {"1", Currency::DePonto("1850.74")}, {"2", Currency::DePonto("320.01")}, {"3", Currency::DePonto("12000")}};
    // Three distinct ADQ_IND values for register 1, read in ascending order because of ORDER BY.
    ASSERT_EQ(q.RecordCount(), 3);
    // Worked sum for group "1": 1500.50 + 99.99 = 1600.49, and + 250.25 = 1850.74.
    for (const auto& [ind, total] : esperado) {
        EXPECT_EQ(q.Campo("IndAquis").AsString(), ind);
        // The alias is written VrTotAquis in the SQL but read as VRTOTAQUIS, so Campo must also
        // match aliases regardless of case.
        EXPECT_EQ(q.Campo("VRTOTAQUIS").AsCurrency(), total);
        q.Next();
    }
    TConsulta c(con, "select COM_IND as IndCom,SUM(ADQ_VRCOM) AS VrTotCom from ES_1260A where NO_S1260 = :xNoReg "
                     "GROUP BY COM_IND ORDER BY COM_IND");
    c.ParamByName("xNoReg").SetAsString("1"); // as text: the column's numeric type decides
    c.Open();
    // Four COM_IND groups; the first must be "2" with 849.25 and the last, reached with Last, must
    // be "9" with 300.00.
    ASSERT_EQ(c.RecordCount(), 4);
    EXPECT_EQ(c.Campo("IndCom").AsString(), "2");
    EXPECT_EQ(c.Campo("VrTotCom").AsCurrency(), Currency::DePonto("849.25"));
    c.Last();
    EXPECT_EQ(c.Campo("IndCom").AsString(), "9");
    EXPECT_EQ(c.Campo("VrTotCom").AsCurrency(), Currency::DePonto("300.00"));
}

// Equalities on numeric columns without a tag are pre-filtered by the scan; the rows must be the
// ones SQLite picks from a native table holding the same values under the same declared types
// (parameters as integers, reals and texts, NULL, several columns at once).
TEST(ConsultaPreFiltro, MesmasLinhasQueUmaTabelaNativa) {
    // Builds both sides from scratch: a DBF written through TTabela and a native in-memory SQLite
    // table holding the same values.
    AjustaFormatos();
    teste::SemSincronizacao();
    teste::TPastaTemporaria pasta;
    // The native table declares NUMERIC(length,decimals) for each column, so both sides give the
    // stored values the same NUMERIC affinity.
    TTabela::Cria(pasta / "VALORES.dbf",
                  {{"ID", 'N', 6, 0}, {"CODIGO", 'N', 8, 0}, {"VALOR", 'N', 14, 2}, {"TAXA", 'F', 12, 4}});
    // The unique_ptr closes the native database when the test ends, including after an early
    // ASSERT return.
    sqlite3* bruto = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &bruto), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(bruto, &sqlite3_close);
    ASSERT_EQ(sqlite3_exec(db.get(),
                           "CREATE TABLE VALORES(ID NUMERIC(6,0), CODIGO NUMERIC(8,0), VALOR NUMERIC(14,2), "
                           "TAXA NUMERIC(12,4))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        // Declared inside the block so its lifetime ends before the connection below reads the
        // file.
        TTabela t;
        t.AbreArquivo(pasta / "VALORES.dbf");
        // Pairs such as "3"/"3.00" and "12.5"/"12.50" are numerically equal but written
        // differently; i % 8 picks the entry, so row 1 gets "3.00" and row 8 gets "3".
        const char* valores[] = {"3", "3.00", "12.5", "12.50", "-0.01", "0", "1000000", "7.25"};
        // 40 rows, so each of the eight values occurs five times; CODIGO cycles 1, 2, 0 and TAXA
        // is 0.5 on every fourth row and 3.0 on the rest.
        for (int i = 1; i <= 40; ++i) {
            std::string v = valores[i % 8];
            t.Append();
            t.Campo("ID").SetAsInteger(i);
            t.Campo("CODIGO").SetAsInteger(i % 3);
            t.Campo("VALOR").SetAsCurrency(Currency::DePonto(v));
            t.Campo("TAXA").SetAsFloat(i % 4 == 0 ? 0.5 : 3.0);
            t.Post();
            // The same text goes unquoted into the native INSERT, so SQLite parses it as a number
            // rather than storing the literal text.
            std::string ins = "INSERT INTO VALORES VALUES(" + std::to_string(i) + "," + std::to_string(i % 3) + "," +
                              v + "," + (i % 4 == 0 ? "0.5" : "3.0") + ")";
            ASSERT_EQ(sqlite3_exec(db.get(), ins.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
    }
    TConexao con(pasta.Caminho());
    struct Caso {
        std::string onde;
        std::vector<TValor> params;
    };
    // Covers an integer, equal and almost-equal reals, a Currency, numeric and non-numeric texts,
    // a literal NULL (never equal, so no rows on either side), and AND/OR over two columns.
    const std::vector<Caso> casos{
        {"VALOR = :a", {TValor(3)}},
        {"VALOR = :a", {TValor(3.0)}},
        {"VALOR = :a", {TValor(12.5)}},
        {"VALOR = :a", {TValor(12.500001)}},
        {"VALOR = :a", {TValor(Currency::DePonto("-0.01"))}},
        {"VALOR = :a", {TValor("3")}},
        {"VALOR = :a", {TValor("12.5")}},
        {"VALOR = :a", {TValor("abc")}},
        {"VALOR = NULL", {}},
        {"VALOR = 1000000", {}},
        {"TAXA = :a", {TValor(3)}},
        {"TAXA = :a", {TValor(0.5)}},
        {"CODIGO = :a AND VALOR = :b", {TValor(1), TValor(3)}},
        {"CODIGO = :a AND TAXA = :b", {TValor("2"), TValor(0.5)}},
        {"CODIGO = :a OR VALOR = :b", {TValor(0), TValor(7.25)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.onde);
        // The identical text goes to both engines, and ORDER BY ID lets the two ID lists be
        // compared as plain vectors.
        const std::string texto = "select ID from VALORES where " + c.onde + " order by ID";
        TConsulta q(con, texto);
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.get(), texto.c_str(), -1, &s, nullptr), SQLITE_OK);
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(s, &sqlite3_finalize);
        // Parameter k is named by letter (k=0 gives :a, k=1 gives :b) and bound natively at index
        // k+1; in every case text :a appears before :b, and SQLite numbers named parameters in
        // order of first appearance.
        for (std::size_t k = 0; k < c.params.size(); ++k) {
            const std::string nome(1, static_cast<char>('a' + k));
            q.ParamByName(nome).SetValor(c.params[k]);
            const auto& d = c.params[k].Dado();
            int i = static_cast<int>(k) + 1;
            // Mirrors the TValor variant onto the native bind: integers as int64, reals and
            // Currency as double, anything else as text; SQLITE_TRANSIENT makes SQLite copy the
            // text, so it does not depend on how long the AsString result lives.
            if (std::holds_alternative<std::int64_t>(d))
                sqlite3_bind_int64(s, i, std::get<std::int64_t>(d));
            else if (std::holds_alternative<double>(d))
                sqlite3_bind_double(s, i, std::get<double>(d));
            else if (std::holds_alternative<Currency>(d))
                sqlite3_bind_double(s, i, std::get<Currency>(d).ParaDouble());
            else
                sqlite3_bind_text(s, i, c.params[k].AsString().c_str(), -1, SQLITE_TRANSIENT);
        }
        q.Open();
        std::vector<std::int64_t> nossas, nativas;
        for (q.First(); !q.Eof(); q.Next())
            nossas.push_back(q.Campo("ID").AsInteger());
        while (sqlite3_step(s) == SQLITE_ROW)
            nativas.push_back(sqlite3_column_int64(s, 0));
        EXPECT_EQ(nossas, nativas);
    }
}

// Join and parameter results are checked against walks of the underlying tables.
TEST_F(ConsultaTest, JuncaoEParametrosConferemComAsTabelas) {
    TConsulta q(con, "select FOHORESC.COD_ESC, FOHORESC.DIA_ESC, FOTABESC.* FROM FOHORESC , FOTABESC WHERE "
                     "(FOTABESC.COD_ESC = FOHORESC.COD_ESC) AND (FOHORESC.COD_HOR = :XCODHORARIO)");
    // The name is in lower case while the SQL says :XCODHORARIO, so parameter lookup is expected
    // to ignore case.
    q.ParamByName("xcodhorario").SetAsInteger(3);
    q.Open();
    // The count equals the FOHORESC rows with COD_HOR 3, so each of those rows must join exactly
    // one FOTABESC row.
    EXPECT_EQ(q.RecordCount(), static_cast<int>(Onde("FOHORESC", "COD_HOR", 3).size()));
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.Campo("COD_ESC").AsInteger(), 3);
        EXPECT_EQ(q.Campo("ENT_01").AsString(), "22:00");
    }
    // Dependants of each employee, against a walk of the table.
    std::size_t comDependentes = 0;
    for (int f = 1; f <= 30; ++f) {
        char codigo[8];
        // Code f=7 becomes "00007"; the 8-byte buffer holds the five digits plus the terminator.
        std::snprintf(codigo, sizeof codigo, "%05d", f); // employee codes are five-character texts
        TConsulta d(con, "select * from FODEPEND WHERE CODIGO_FUN = :xCodigoFun");
        d.ParamByName("xCodigoFun").SetAsString(codigo);
        d.Open();
        EXPECT_EQ(d.RecordCount(), static_cast<int>(Onde("FODEPEND", "CODIGO_FUN", TValor(codigo)).size())) << f;
        // The bool adds 1 for each employee that has at least one dependant.
        comDependentes += d.RecordCount() > 0;
    }
    // Requires at least one dependant overall, so the per-employee comparisons are not all zero
    // against zero.
    EXPECT_GT(comDependentes, 0u);
    // CPF of an employee in ES1210 (text parameter against a text column).
    TTabela t(con, "ES1210");
    t.Open();
    // Takes the CPF from the record after the one Open lands on; that row is expected to be NO_REG
    // 2 and the only match for its period and CPF.
    t.Next();
    std::string cpf = t.Campo("CPF").AsString();
    TConsulta p(con, "select * from ES1210 WHERE PERAPUR =:xPerApur AND CPF = :xCPF");
    p.ParamByName("xPerApur").SetAsString("2024-05");
    p.ParamByName("xCPF").SetAsString(cpf);
    p.Open();
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.Campo("NO_REG").AsInteger(), 2);
    // GROUP BY of three columns: one row per CPF.
    TConsulta g(con, "select PERAPUR,INDAPUR,CPF from ES1200 WHERE perapur = :xPeriodo and INDAPUR= :xIndApur "
                     "group by PERAPUR,INDAPUR,CPF ORDER BY PERAPUR,indapur,CPF");
    g.ParamByName("xPeriodo").SetAsString("2024-05");
    g.ParamByName("xIndApur").SetAsString("1");
    g.Open();
    // Distinct CPFs for the period and indicator, collected by a walk, give the expected number of
    // groups.
    std::set<std::string> cpfs;
    TTabela s1200(con, "ES1200");
    s1200.Open();
    for (s1200.First(); !s1200.Eof(); s1200.Next())
        if (s1200.Campo("PERAPUR").AsString() == "2024-05" && s1200.Campo("INDAPUR").AsString() == "1")
            cpfs.insert(s1200.Campo("CPF").AsString());
    EXPECT_EQ(g.RecordCount(), static_cast<int>(cpfs.size()));
    // The empty start means the first CPF must be non-empty, and strict increase shows both the
    // ordering and that no group repeats.
    std::string ant;
    for (; !g.Eof(); g.Next()) {
        EXPECT_LT(ant, g.Campo("CPF").AsString());
        ant = g.Campo("CPF").AsString();
    }
}

// A table named twice in one statement (a self-join, a subquery over the same table) walks two
// positions at once: each must keep its own.
TEST_F(ConsultaTest, MesmaTabelaDuasVezesNaConsulta) {
    // Expected counts with codes 1..30: the cross join gives 900 rows, the equi-join 30, the join
    // to code+1 gives pairs (1,2) through (29,30), so 29, and the subquery yields 21..50, of which
    // 21..30 exist, so 10.
    struct Caso {
        const char* sql;
        int linhas;
    };
    const Caso casos[] = {
        {"select a.CODIGO_FUN AS A, b.CODIGO_FUN AS B from FUNCIONA a, FUNCIONA b", 30 * 30},
        {"select a.CODIGO_FUN AS A, b.CODIGO_FUN AS B from FUNCIONA a JOIN FUNCIONA b ON b.CODIGO_FUN = "
         "a.CODIGO_FUN",
         30},
        {"select a.CODIGO_FUN AS A, b.CODIGO_FUN AS B from FUNCIONA a JOIN FUNCIONA b ON CAST(b.CODIGO_FUN AS "
         "INTEGER) = CAST(a.CODIGO_FUN AS INTEGER) + 1",
         29},
        {"select CODIGO_FUN AS A, CODIGO_FUN AS B from FUNCIONA WHERE CAST(CODIGO_FUN AS INTEGER) IN (select "
         "CAST(CODIGO_FUN AS INTEGER) + 20 from FUNCIONA)",
         10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        TConsulta q(con, c.sql);
        q.Open();
        EXPECT_EQ(q.RecordCount(), c.linhas);
        // Collecting distinct pairs and comparing their number to the row count fails if any pair
        // comes out twice.
        std::set<std::pair<long long, long long>> pares;
        for (q.First(); !q.Eof(); q.Next())
            pares.insert({q.Campo("A").AsInteger(), q.Campo("B").AsInteger()});
        EXPECT_EQ(static_cast<int>(pares.size()), c.linhas) << "pares repetidos";
    }
}

// An edit posted through the table must be seen by a later query whose WHERE uses the indexed
// column.
TEST_F(ConsultaTest, IgualdadeEmColunaIndexadaUsaATagEAcompanhaAlteracoes) {
    // ES_HIST opened with its index files: the connection knows them, and queries use ESCODHIS.
    TTabela h(con, "ES_HIST.dbf", {"ESCODHIS.CDX", "ESREGHIS.CDX"}, "ESCODHIS");
    h.Open();
    // The sample's history starts empty: the row changed below is this test's own.
    h.Append();
    h.Campo("COD_REG").SetAsInteger(5);
    h.Campo("EVENTO").SetAsString("S-2200");
    h.Campo("TIPO").SetAsString("Funcionário");
    h.Campo("DATA").SetAsDateTime(TDateTime::Data(2024, 6, 14));
    h.Post();
    // Locate finds the row just appended, and Edit/Post then changes it, so the query sees a
    // posted change rather than only a new row.
    ASSERT_TRUE(h.Locate("COD_REG", 5));
    h.Edit();
    h.Campo("NR_RECIBO").SetAsString("1.9.123");
    h.Post();
    TConsulta q(con, "select * from ES_HIST WHERE COD_REG=:xCodigoREg");
    // Passed as text against the numeric COD_REG column.
    q.ParamByName("xCodigoREg").SetAsString("5");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Campo("NR_RECIBO").AsString(), "1.9.123");
    EXPECT_EQ(q.Campo("TIPO").AsString(), "Funcionário");
    // Dates are compared through their text forms on both sides.
    EXPECT_EQ(q.Campo("DATA").AsString(), h.Campo("DATA").AsString());
}

// Each kind of failure surfaces as EDbfErro: unknown table (the message must name it), an unbound
// parameter, a syntax error, and editing a query result.
TEST_F(ConsultaTest, ErrosClaros) {
    TConsulta a(con, "select * from NAOEXISTE");
    try {
        a.Open();
        FAIL();
    } catch (const EDbfErro& e) {
        EXPECT_NE(std::string(e.what()).find("NAOEXISTE"), std::string::npos);
    }
    TConsulta b(con, "select * from FUNCIONA where CODIGO_FUN = :xFalta");
    EXPECT_THROW(b.Open(), EDbfErro);
    TConsulta c(con, "selec * from FUNCIONA");
    EXPECT_THROW(c.Open(), EDbfErro);
    TConsulta d(con, "select * from FUNCIONA");
    d.Open();
    EXPECT_THROW(d.Edit(), EDbfErro);
}

} // namespace

namespace {

// Queries only read: anything that could create or change a file is refused with a clear message,
// and no file appears in (or next to) the company folder.
class ConsultaSomenteLeitura : public ConsultaTest, public ::testing::WithParamInterface<const char*> {};

// The inherited SetUpTestSuite builds a sample company for this parameterized suite too; the check
// is that the folder listing is unchanged after a refused statement.
TEST_P(ConsultaSomenteLeitura, ComandoRecusadoSemCriarArquivo) {
    std::set<std::string> antes;
    for (const auto& e : std::filesystem::directory_iterator(pasta->Caminho() / "FIRMA01"))
        antes.insert(e.path().filename().string());
    std::string sql = std::string(GetParam());
    // Every ALVO placeholder becomes a file path inside FIRMA01, so any file the statement managed
    // to create would show up in the listing.
    std::string alvo = (pasta->Caminho() / "FIRMA01" / "NOVO.db").string();
    for (std::size_t p; (p = sql.find("ALVO")) != std::string::npos;)
        sql.replace(p, 4, alvo);
    TConsulta q(con, sql);
    // ADD_FAILURE rather than FAIL lets the test go on to compare the folder listing even when the
    // statement is accepted.
    try {
        q.Open();
        ADD_FAILURE() << "aceito: " << sql;
    } catch (const EDbfErro& e) {
        EXPECT_NE(std::string(e.what()).find("somente uma consulta SELECT"), std::string::npos) << e.what();
    }
    std::set<std::string> depois;
    for (const auto& e : std::filesystem::directory_iterator(pasta->Caminho() / "FIRMA01"))
        depois.insert(e.path().filename().string());
    EXPECT_EQ(depois, antes);
}

// Two plain SELECTs joined by a semicolon are refused as well, so the rule is one statement, not
// just no writes.
INSTANTIATE_TEST_SUITE_P(Comandos, ConsultaSomenteLeitura,
                         ::testing::Values("ATTACH DATABASE 'ALVO' AS x", "VACUUM INTO 'ALVO'",
                                           "PRAGMA writable_schema = 1", "CREATE TABLE t(a)",
                                           "select 1; CREATE TABLE t(a)", "DROP TABLE FUNCIONA",
                                           "select * from FUNCIONA; select * from SECAO",
                                           "CREATE VIRTUAL TABLE x USING dbf"));

} // namespace
