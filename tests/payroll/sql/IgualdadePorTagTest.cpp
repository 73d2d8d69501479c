// `WHERE col = value` and Locate through a tag of each kind that does not hold every row in byte
// order (UNIQUE, FOR, a case-insensitive order, another collation, a BINARY tag, an index a killed
// writer left without the last row's keys): the rows are the ones SQLite picks from a native table
// holding the same rows, and Locate finds what a walk of the records finds.
#include "common/Formatos.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/sql/Consulta.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"
#include "support/TagsAlteradas.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

using namespace tarvex;
using namespace tarvex::dbf;
namespace fs = std::filesystem;

namespace {

const std::vector<std::pair<const char*, int>> kPessoas{
    {"Fred", 30}, {"FRED", 31}, {"Ana", 22}, {"fred", 45}, {"Bia", 33}, {"ana", 19},  {"Fred", 52}, {"Zeca", 40},
    {"ANA", 61},  {"Fred", 28}, {"bia", 35}, {"Fred", 70}, {"Zé", 50},  {"ZECA", 41}, {"Fred", 33}, {"Ana", 38},
};

// What each kind does to the tag NOME (key NOME) of PESSOAS.CDX after the rows are in.
struct TCasoTag {
    const char* nome;
    TDefTag tag;
    std::function<void(const fs::path& pasta)> altera;
    bool somenteLeitura = false; // the table opened from a read-only share
};

const TCasoTag kTagsInadequadas[] = {
    {"Integra", {"NOME", "NOME", "", false, false}, nullptr},
    {"Unica", {"NOME", "NOME", "", true, false}, nullptr},
    {"ComFor", {"NOME", "NOME", "IDADE > 35", false, false}, nullptr},
    {"SemMaiusculas",
     {"NOME", "NOME", "", false, false},
     [](const fs::path& p) { teste::OrdenaSemMaiusculas(p / "PESSOAS.CDX", "NOME"); }},
    {"OutraCollation",
     {"NOME", "NOME", "", false, false},
     [](const fs::path& p) { teste::MudaAssinatura(p / "PESSOAS.CDX", "NOME", 2, "GENERAL"); }},
    {"Binaria",
     {"NOME", "NOME", "", false, false},
     [](const fs::path& p) { teste::MudaAssinatura(p / "PESSOAS.CDX", "NOME", 5); }},
    {"UltimaLinhaSemChave",
     {"NOME", "NOME", "", false, false},
     [](const fs::path& p) { teste::AcrescentaSemChaves(p / "PESSOAS.dbf", "Fred       99"); },
     true},
    {"UltimaLinhaSemChaveCompletada",
     {"NOME", "NOME", "", false, false},
     [](const fs::path& p) { teste::AcrescentaSemChaves(p / "PESSOAS.dbf", "Fred       99"); }},
};

class IgualdadePorTag : public ::testing::TestWithParam<TCasoTag> {};

TEST_P(IgualdadePorTag, MesmasLinhasQueATabelaNativaEOLocateAchaOQueAVarreduraAcha) {
    AjustaFormatos();
    teste::SemSincronizacao();
    const TCasoTag& caso = GetParam();
    teste::TPastaTemporaria pasta;
    TTabela::Cria(pasta / "PESSOAS.dbf", {{"NOME", 'C', 10, 0}, {"IDADE", 'N', 3, 0}}, TCodePage::cp1252);
    sqlite3* bruto = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &bruto), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(bruto, &sqlite3_close);
    sqlite3_exec(db.get(), "CREATE TABLE PESSOAS(NOME CHAR(10), IDADE NUMERIC(3,0))", nullptr, nullptr, nullptr);
    {
        TTabela t;
        t.AbreArquivo(pasta / "PESSOAS.dbf");
        t.CriaTag("PESSOAS.CDX", caso.tag);
        for (const auto& [nome, idade] : kPessoas) {
            t.Append();
            t.Campo("NOME").SetAsString(nome);
            t.Campo("IDADE").SetAsInteger(idade);
            t.Post();
            const std::string ins =
                "INSERT INTO PESSOAS VALUES('" + std::string(nome) + "'," + std::to_string(idade) + ")";
            sqlite3_exec(db.get(), ins.c_str(), nullptr, nullptr, nullptr);
        }
    }
    if (caso.altera) {
        caso.altera(pasta.Caminho());
        if (std::string(caso.nome).rfind("UltimaLinha", 0) == 0)
            sqlite3_exec(db.get(), "INSERT INTO PESSOAS VALUES('Fred', 99)", nullptr, nullptr, nullptr);
    }
    teste::TSistemaSomenteLeitura somenteLeitura;
    TConexao con(pasta.Caminho());
    if (caso.somenteLeitura) con.SetSistemaArquivos(somenteLeitura);
    con.RegistraIndices("PESSOAS", {"PESSOAS.CDX"});

    for (const char* valor : {"Fred", "FRED", "fred", "Ana", "ana", "Zeca", "Zé", "Nada", ""}) {
        SCOPED_TRACE(std::string("NOME = '") + valor + "'");
        for (const char* sql : {"SELECT COUNT(*) AS N FROM PESSOAS WHERE NOME = :v",
                                "SELECT IDADE AS N FROM PESSOAS WHERE NOME = :v ORDER BY IDADE",
                                "SELECT IDADE AS N FROM PESSOAS WHERE NOME = :v COLLATE NOCASE ORDER BY IDADE"}) {
            SCOPED_TRACE(sql);
            sql::TConsulta q(con, sql);
            q.ParamByName("v").SetAsString(valor);
            q.Open();
            std::vector<std::int64_t> nossas, nativas;
            for (q.First(); !q.Eof(); q.Next())
                nossas.push_back(q.Campo("N").AsInteger());
            sqlite3_stmt* s = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr), SQLITE_OK);
            sqlite3_bind_text(s, 1, valor, -1, SQLITE_STATIC);
            while (sqlite3_step(s) == SQLITE_ROW)
                nativas.push_back(sqlite3_column_int64(s, 0));
            sqlite3_finalize(s);
            EXPECT_EQ(nossas, nativas);
        }
        // Locate: the first record a walk of the records finds, or none.
        TTabela t(con, "PESSOAS.dbf", {"PESSOAS.CDX"});
        t.Open();
        std::uint32_t andando = 0;
        for (t.First(); !t.Eof() && !andando; t.Next())
            if (t.Campo("NOME").AsString() == valor) andando = t.RecNo();
        const bool achou = t.Locate("NOME", TValor(valor));
        EXPECT_EQ(achou, andando != 0);
        EXPECT_EQ(achou ? t.RecNo() : 0u, andando);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, IgualdadePorTag, ::testing::ValuesIn(kTagsInadequadas),
                         [](const ::testing::TestParamInfo<TCasoTag>& i) { return std::string(i.param.nome); });

// An index missing the last row's keys, on a read-only share (nothing can be completed): a read
// through the tag says the index is stale instead of leaving the row out; opened for writing, the
// keys are added and the tag lists every row.
TEST(IndiceDesatualizado, LeituraPelaTagRecusadaOuCompletada) {
    AjustaFormatos();
    teste::SemSincronizacao();
    teste::TPastaTemporaria pasta;
    TTabela::Cria(pasta / "PESSOAS.dbf", {{"NOME", 'C', 10, 0}, {"IDADE", 'N', 3, 0}});
    {
        TTabela t;
        t.AbreArquivo(pasta / "PESSOAS.dbf");
        t.CriaTag("PESSOAS.CDX", {"NOME", "NOME", "", false, false});
        for (const auto& [nome, idade] : kPessoas) {
            t.Append();
            t.Campo("NOME").SetAsString(nome);
            t.Campo("IDADE").SetAsInteger(idade);
            t.Post();
        }
    }
    teste::AcrescentaSemChaves(pasta / "PESSOAS.dbf", "Aaron      12");
    const int total = static_cast<int>(kPessoas.size()) + 1;
    {
        teste::TSistemaSomenteLeitura sa;
        TConexao con(pasta.Caminho());
        con.SetSistemaArquivos(sa);
        TTabela t(con, "PESSOAS.dbf", {"PESSOAS.CDX"});
        t.Open();
        EXPECT_EQ(t.RecordCount(), total);
        t.SetActiveIndex("NOME");
        try {
            t.First();
            ADD_FAILURE() << "leitura pela tag aceita";
        } catch (const EDbfErro& e) {
            EXPECT_NE(std::string(e.what()).find("índice desatualizado: o registro " + std::to_string(total)),
                      std::string::npos)
                << e.what();
        }
        EXPECT_THROW(t.Seek("Fred"), EDbfErro);
    }
    TTabela t;
    t.AbreArquivo(pasta / "PESSOAS.dbf", {}, "NOME");
    int n = 0;
    for (t.First(); !t.Eof(); t.Next())
        ++n;
    EXPECT_EQ(n, total);
    t.First();
    EXPECT_EQ(t.Campo("NOME").AsString(), "ANA"); // "Aaron" comes after "ANA" in byte order
    EXPECT_TRUE(t.VerificaIndices().empty());
}

} // namespace
