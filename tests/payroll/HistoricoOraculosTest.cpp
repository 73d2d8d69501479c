// History writes checked by readers that are not ours: the engine's index checker run as a
// separate program, and Perl's XBase reading the tables through their CDX tags.
#include "builders/RegistroBuilders.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/EmpresaTeste.h"
#include "support/Executa.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace tarvex;
using namespace tarvex::payroll;
using tarvex::teste::EmpresaTeste;
namespace fs = std::filesystem;

namespace {

using Resultado = teste::TSaida;
using teste::Executa;

// Quotes a path for the shell so spaces stay inside one argument.
std::string Aspas(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Keys of a tag in index order, as Perl XBase reads them: one line per record, the listed columns
// separated by "|".
Resultado PerlPorIndice(const fs::path& dbf, const fs::path& cdx, const std::string& tag, const std::string& tipo,
                        const std::string& colunas) {
    // The Perl script is written next to the table. Its arguments are the table, the CDX file, the
    // tag, the key type ("number" or "char") and the column names. prepare_select_with_index walks
    // the records in tag order, and each value loses its trailing blanks before the values are
    // joined by "|".
    const fs::path script = dbf.parent_path() / "lista_por_indice.pl";
    std::ofstream(script) << "use strict; use XBase;\n"
                             "my ($d, $i, $t, $y, @c) = @ARGV;\n"
                             "my $tb = XBase->new($d) or die XBase->errstr;\n"
                             "my $cur = $tb->prepare_select_with_index([$i, $t, $y], @c) or die $tb->errstr;\n"
                             "while (my @r = $cur->fetch) { s/\\s+$// for @r; print join('|', @r), \"\\n\" }\n";
    std::string cmd = "perl " + Aspas(script) + " " + Aspas(dbf) + " " + Aspas(cdx) + " " + tag + " " + tipo;
    // Each pass takes the text up to the next comma, or to the end, as one column:
    // "COD_REG,EVENTO" adds two arguments. Empty text adds none.
    for (std::size_t i = 0, j; i < colunas.size(); i = j + 1) {
        j = colunas.find(',', i);
        if (j == std::string::npos) j = colunas.size();
        cmd += " " + colunas.substr(i, j - i);
    }
    return Executa(cmd);
}

// Each test gets a fresh company. SetUp appends employee 00012 before 00007, so file order differs
// from key order. It also adds one worker without employment link, keyed 01234.
class HistoricoOraculos : public ::testing::Test {
protected:
    EmpresaTeste emp{"oraculos"};
    TDMeSocial dm;
    std::vector<std::string> erros;
    void SetUp() override {
        // Errors are collected rather than raised, and each test checks that the list is empty.
        dm.OnErro = [this](const std::string& m) { erros.push_back(m); };
        dm.historico.DefineTipos(builders::TiposRegistro());
        emp.Inclui(emp.empresa, "FUNCIONA.dbf", {{"CODIGO_FUN", "00012"}, {"NOME_FUN", "ANA"}, {"CDES_REG", 0}});
        emp.Inclui(emp.empresa, "FUNCIONA.dbf", {{"CODIGO_FUN", "00007"}, {"NOME_FUN", "BIA"}, {"CDES_REG", 0}});
        emp.Inclui(emp.empresa, "FOAUTONO.dbf", {{"CODIGO_AUT", "00001"}, {"CODAUT_AUT", "01234"}, {"CDES_REG", 0}});
        // The company connection points at FIRMA01 and the tables connection at FIRMA0. DADOS and
        // S1000 are opened before AbreTabelas.
        dm.adsceSocial_EMPRESA.SetPath(emp.empresa);
        dm.adsceSocial_TABELAS.SetPath(emp.firma0);
        dm.adsceSocial_EMPRESA.Connect();
        dm.adsceSocial_TABELAS.Connect();
        dm.adst_DADOS().Open();
        dm.adst_S1000().Open();
        ASSERT_TRUE(dm.AbreTabelas());
        dm.sPerApur = "2024-05";
    }
    // One batch: the send list is cleared, each event is registered, and the batch is then stamped
    // with its protocol.
    void Envia(const std::vector<std::tuple<int, std::string, std::string, std::string>>& eventos,
               const std::string& protocolo) {
        dm.historico.vt_esENVIO.Clear();
        for (const auto& [tipoReg, tipo, evento, registro] : eventos)
            ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, tipoReg, tipo, evento, registro));
        ASSERT_TRUE(dm.historico.VT_Atualiza_Protocolo("201", "14/06/2024", "10:22:11", protocolo, "1.1.0", "ok"));
    }
};

TEST_F(HistoricoOraculos, IndicesCorretosAposGravarOHistorico) {
    // Appends spread over several record types, results and marks of source records.
    Envia({{51, "Funcionário", "S-2200", "00012"}, {65, "Remuneração 05/2024", "S-1200", "01234"}}, "P1");
    Envia({{78, "Funcionário", "S-2190", "00007"}, {51, "Funcionário", "S-2200", "00012"}}, "P2");
    // Four receipts, two for each protocol. They are recorded in the same order as the events,
    // with receipts 1.1.1 to 1.1.4.
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100000012", "P1", "201", "1.1.1", "ok");
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100081234", "P1", "201", "1.1.2", "ok");
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100000007", "P2", "201", "1.1.3", "ok");
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100000012", "P2", "201", "1.1.4", "ok");
    ASSERT_TRUE(erros.empty()) << erros.front();
    // The connections close before the separate programs read the files.
    dm.FechaConexoes();

    const std::string cli = std::string(TARVEX_BIN_DIR) + "/tarvex-cli";
    const std::vector<std::pair<std::string, std::vector<std::string>>> tabelas = {
        {"ES_HIST.dbf", {"ESCODHIS.CDX", "ESREGHIS.CDX"}},
        {"FUNCIONA.dbf", {"FOCODFUN.CDX", "FODATFUN.CDX", "FONOMFUN.CDX"}},
        {"FOAUTONO.dbf", {"FOCODAUT.CDX", "FONOMAUT.CDX"}},
    };
    for (const auto& [tabela, indices] : tabelas) {
        std::string cmd = cli + " dbf verificar " + Aspas(emp.empresa / tabela);
        for (const auto& i : indices)
            cmd += " --indice " + Aspas(emp.empresa / i); // paths from the current folder
        auto r = Executa(cmd);
        EXPECT_EQ(r.codigo, 0) << tabela << "\n" << r.texto;
        // The checker must report one tag for each index file passed, for example "3 tags" for
        // FUNCIONA.
        EXPECT_NE(r.texto.find(std::to_string(indices.size()) + " tags"), std::string::npos) << r.texto;
    }

    auto cod = PerlPorIndice(emp.empresa / "ES_HIST.dbf", emp.empresa / "ESCODHIS.CDX", "ESCODHIS", "number",
                             "COD_REG,EVENTO,NR_RECIBO");
    ASSERT_EQ(cod.codigo, 0) << cod.texto;
    // In ESCODHIS order, COD_REG runs 1 to 4 in the order the events were registered, each with
    // its receipt.
    EXPECT_EQ(cod.texto, "1|S-2200|1.1.1\n2|S-1200|1.1.2\n3|S-2190|1.1.3\n4|S-2200|1.1.4\n");

    auto reg = PerlPorIndice(emp.empresa / "ES_HIST.dbf", emp.empresa / "ESREGHIS.CDX", "ESREGHIS", "char",
                             "TIPO_REG,REGISTRO,COD_REG");
    ASSERT_EQ(reg.codigo, 0) << reg.texto;
    // The key STR(TIPO_REG,3)+REGISTRO+STR(COD_REG,8) sorts by type, then by record key, then by
    // code. The two 51/00012 rows, codes 1 and 4, come first, then 65, then 78.
    EXPECT_EQ(reg.texto, "51|00012|1\n51|00012|4\n65|01234|2\n78|00007|3\n");

    auto fun = PerlPorIndice(emp.empresa / "FUNCIONA.dbf", emp.empresa / "FOCODFUN.CDX", "FOCODFUN", "char",
                             "CODIGO_FUN,CDES_REG,REG_PRELIM");
    ASSERT_EQ(fun.codigo, 0) << fun.texto;
    // FOCODFUN puts 00007 before 00012 even though 00012 was appended first. 00012 carries its
    // latest history code, 4. 00007 keeps CDES_REG 0 and holds receipt 1.1.3 in REG_PRELIM.
    EXPECT_EQ(fun.texto, "00007|0|1.1.3\n00012|4|\n");
}

// The same on the sample company of the generator (its history starts empty): appends keep both
// tags sound and COD_REG continuous, and the receipt marks the employee by its five-character key.
TEST(HistoricoExemplo, AcrescimosNaEmpresaExemplo) {
    const fs::path sistema = fs::temp_directory_path() / ("tarvex-hist-exemplo-" + std::to_string(::getpid()));
    fs::remove_all(sistema);
    // Uses the generator's default options.
    exemplo::CriaEmpresaExemplo(sistema);
    const fs::path empresa = sistema / "FIRMA01";
    int antes = 0;
    {
        TDMeSocial dm;
        dm.historico.DefineTipos(builders::TiposRegistro());
        std::vector<std::string> erros;
        dm.OnErro = [&](const std::string& m) { erros.push_back(m); };
        dm.adsceSocial_EMPRESA.SetPath(empresa);
        dm.adsceSocial_TABELAS.SetPath(sistema / "FIRMA0");
        dm.adsceSocial_EMPRESA.Connect();
        dm.adsceSocial_TABELAS.Connect();
        dm.adst_DADOS().Open();
        dm.adst_S1000().Open();
        ASSERT_TRUE(dm.AbreTabelas()) << erros.front();
        // The history count before the appends; the expected codes start right after it.
        antes = dm.adst_ES_HIST().RecordCount();
        dm.sPerApur = "2024-05";
        ASSERT_TRUE(dm.historico.RegistraEventoGerado(1, false, 51, "Funcionário", "S-2200", "00003"));
        ASSERT_TRUE(dm.historico.RegistraEventoGerado(1, true, 49, "Rubricas", "S-1010", "1"));
        ASSERT_TRUE(dm.historico.VT_Atualiza_Protocolo("201", "14/06/2024", "10:22:11", "1.2.99", "1.1.0", "ok"));
        dm.historico.Grava_Consulta_Protocolo("ID1123456780000002024061410221100000003", "1.2.99", "201", "1.1.77",
                                              "ok");
        ASSERT_TRUE(erros.empty()) << erros.front();
        // The last code for type 51 and key 00003 is the first append, antes + 1.
        EXPECT_EQ(dm.historico.BuscaUltimoCod_Es_Hist(51, "00003"), antes + 1);
    }
    {
        // The engine objects of the block above are gone, so the file is read again from disk.
        dbf::TTabela fun;
        fun.AbreArquivo(empresa / "FUNCIONA.dbf");
        ASSERT_TRUE(fun.Locate("CODIGO_FUN", {dbf::TValor("00003")}));
        // The receipt marks the employee with the history code of its event.
        EXPECT_EQ(fun.Campo("CDES_REG").AsInteger(), antes + 1);
    }
    const std::string cli = std::string(TARVEX_BIN_DIR) + "/tarvex-cli";
    for (const char* t : {"ES_HIST.dbf", "FUNCIONA.dbf"}) {
        auto r = Executa(cli + " dbf verificar " + Aspas(empresa / t));
        EXPECT_EQ(r.codigo, 0) << t << "\n" << r.texto;
    }
    auto cod = PerlPorIndice(empresa / "ES_HIST.dbf", empresa / "ESCODHIS.CDX", "ESCODHIS", "number", "COD_REG");
    ASSERT_EQ(cod.codigo, 0) << cod.texto;
    std::string esperado;
    // Tag order must give the codes 1 to antes + 2 with no gap.
    for (int i = 1; i <= antes + 2; ++i)
        esperado += std::to_string(i) + "\n";
    EXPECT_EQ(cod.texto, esperado);
    fs::remove_all(sistema);
}

} // namespace
