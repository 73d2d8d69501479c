/*
 * Checks the catalogue of datasets against the table layouts, and checks the company opening: the
 * fixed opening order, where it stops on the first failure, and which dataset family moves to the
 * shared connection for each localisation flag. It also checks the submission history, which
 * registers generated events in a run table, stamps a batch protocol into ES_HIST and puts each
 * returned receipt on its row and on the record it names. The DataModule fixture points the
 * company connection at emp.empresa and the shared one at emp.firma0, and collects every OnErro
 * message. Historico builds on it with an opened company and the period 2024-05.
 */
#include "payroll/TDMeSocial.h"
#include "builders/RegistroBuilders.h"
#include "payroll/EstruturaTabelas.h"
#include "payroll/dbf/Tabela.h"
#include "support/EmpresaTeste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tarvex;
using namespace tarvex::payroll;
using tarvex::teste::EmpresaTeste;
namespace fs = std::filesystem;

namespace {

// The catalogue as data: every start dataset is opened once, in the fixed order, and the datasets
// the flags move are exactly the families.
TEST(Catalogo, OrdemDeAberturaCobreOsConjuntosDeInicio) {
    const auto& ordem = OrdemAbreTabelas();
    // The count pins the number of start datasets, so adding one to or dropping one from the
    // catalogue must change this number too.
    EXPECT_EQ(ordem.size(), 31u);
    // The set drops repeated names, so equal sizes mean no dataset appears twice in the opening
    // order.
    EXPECT_EQ(std::set<std::string>(ordem.begin(), ordem.end()).size(), ordem.size());
    std::set<std::string> inicio;
    for (const auto& i : CatalogoDMeSocial())
        if (i.inicio) inicio.insert(i.nome);
    // Comparing as sets checks that the opening order holds exactly the catalogue items marked
    // inicio, whatever their order.
    EXPECT_EQ(inicio, std::set<std::string>(ordem.begin(), ordem.end()));
    EXPECT_EQ(ordem.front(), "adst_EVENTOS");
    EXPECT_EQ(ordem.back(), "adsq_FUNCIONARIOS");
}

// Every table of the catalogue has a layout; its index files are the layout's and its active
// index is one of the layout's tags. The test company is made from the same layouts.
TEST(Catalogo, TabelasSaoAsDasEstruturas) {
    for (const auto& i : CatalogoDMeSocial()) {
        // Only table items are looked up by file name. Items of other TTipoConjunto kinds are
        // skipped.
        if (i.tipo != TTipoConjunto::Tabela) continue;
        SCOPED_TRACE(i.nome);
        const TEstruturaTabela* e = EstruturaTabela(i.arquivoOuSql);
        ASSERT_NE(e, nullptr);
        // The index files the item declares must equal those the layout derives, in the same
        // order.
        EXPECT_EQ(i.indices, e->ArquivosIndice());
        // An empty active index declares none, so there is no tag to look for.
        if (!i.indiceAtivo.empty()) {
            EXPECT_TRUE(std::any_of(e->indices.begin(), e->indices.end(),
                                    [&](const TIndiceEstrutura& x) { return x.tag.nome == i.indiceAtivo; }));
        }
    }
    // The test company's files are built from the same layouts. Opening each one must give the
    // layout's fields, in order, with equal names and widths, and one tag per layout index.
    EmpresaTeste emp;
    for (const auto& e : EstruturasTabelas()) {
        dbf::TTabela t;
        t.AbreArquivo(emp.empresa / e.arquivo, e.ArquivosIndice());
        ASSERT_EQ(t.Campos().size(), e.campos.size()) << e.arquivo;
        for (std::size_t k = 0; k < e.campos.size(); ++k) {
            EXPECT_EQ(t.Campos()[k].nome, e.campos[k].nome) << e.arquivo;
            EXPECT_EQ(t.Campos()[k].tamanho, e.campos[k].tamanho) << e.arquivo << " " << e.campos[k].nome;
        }
        EXPECT_EQ(t.Tags().size(), e.indices.size()) << e.arquivo;
    }
    // The lookup gives the same layout whatever the letter case, and with or without the .DBF
    // extension.
    EXPECT_EQ(EstruturaTabela("funciona.DBF"), EstruturaTabela("FUNCIONA"));
    EXPECT_EQ(EstruturaTabela("NAOEXISTE.dbf"), nullptr);
}

// A company opened the way AbreEmpresa does it, with every failure collected.
class DataModule : public ::testing::Test {
protected:
    EmpresaTeste emp;
    TDMeSocial dm;
    // One entry per message sent through OnErro while the fixture runs.
    std::vector<std::string> erros;

    // The handler is set before anything opens, so every error of the test lands in erros. The
    // history gets its record types before any test registers an event.
    void SetUp() override {
        dm.OnErro = [this](const std::string& m) { erros.push_back(m); };
        // The record types as the program knows them: the builders' registry.
        dm.historico.DefineTipos(builders::TiposRegistro());
    }

    // The paths are set before Connect. adst_DADOS and adst_S1000 are open before AbreTabelas
    // runs. Tests that expect AbreTabelas to fail call this alone and check its result themselves.
    void Conecta() {
        dm.adsceSocial_EMPRESA.SetPath(emp.empresa);
        dm.adsceSocial_TABELAS.SetPath(emp.firma0);
        dm.adsceSocial_EMPRESA.Connect();
        dm.adsceSocial_TABELAS.Connect();
        dm.adst_DADOS().Open();
        dm.adst_S1000().Open();
    }
    void Abre() {
        Conecta();
        // On failure the first collected message is printed, so the reason for a failed open shows
        // up.
        ASSERT_TRUE(dm.AbreTabelas()) << (erros.empty() ? "" : erros.front());
    }
    // A dataset counts as shared when its connection is the one pointed at emp.firma0.
    bool NaCompartilhada(const std::string& nome) { return dm.ConexaoDe(nome) == &dm.adsceSocial_TABELAS; }
};

struct CasoFlag {
    const char* flag;
    const char* valor;
    // Whether the flag's family must end up on the shared connection.
    bool move;
};

// gtest uses this to show a case in failure output, for example ARQ_EVE=S.
void PrintTo(const CasoFlag& c, std::ostream* os) {
    *os << c.flag << "=" << c.valor;
}

class Localizacao : public DataModule, public ::testing::WithParamInterface<CasoFlag> {};

TEST_P(Localizacao, FlagMoveSoSuaFamilia) {
    const auto caso = GetParam();
    // Only this one flag is written to the company data before opening.
    emp.Dados({{caso.flag, caso.valor}});
    Abre();
    // The family stays Nenhuma when no entry of FlagsLocalizacao carries this flag name.
    TFamilia familia = TFamilia::Nenhuma;
    for (const auto& [f, nome] : FlagsLocalizacao())
        if (std::string(nome) == caso.flag) familia = f;
    for (const auto& item : CatalogoDMeSocial()) {
        // A case that moves nothing expects every dataset on the company connection, including the
        // flag's own family. A moving case expects exactly that family's items on the shared one.
        const bool esperado = caso.move ? item.familia == familia : false;
        EXPECT_EQ(NaCompartilhada(item.nome), esperado) << item.nome;
        // The tables actually read from the folder of their connection.
        if (item.tipo == TTipoConjunto::Tabela && dm.Conjunto(item.nome).Active()) {
            // fs::equivalent compares the folders on disk, so differences in how the paths are
            // spelled don't matter. Inactive datasets are skipped.
            EXPECT_TRUE(
                fs::equivalent(dm.Tabela(item.nome).Arquivo().parent_path(), esperado ? emp.firma0 : emp.empresa))
                << item.nome;
        }
    }
    // This runs for every case, so adst_FOTABESC stays on the company connection whichever flag is
    // set.
    EXPECT_FALSE(NaCompartilhada("adst_FOTABESC"));
}

// Each of the five flags moves its family with "S". "N", an empty value, a lowercase "s" and "X"
// move nothing, so only an exact uppercase S counts.
INSTANTIATE_TEST_SUITE_P(Flags, Localizacao,
                         ::testing::Values(CasoFlag{"ARQ_ENT", "S", true}, CasoFlag{"ARQ_EVE", "S", true},
                                           CasoFlag{"ARQ_FUN", "S", true}, CasoFlag{"ARQ_HOR", "S", true},
                                           CasoFlag{"ARQ_SID", "S", true}, CasoFlag{"ARQ_EVE", "N", false},
                                           CasoFlag{"ARQ_EVE", "", false}, CasoFlag{"ARQ_EVE", "s", false},
                                           CasoFlag{"ARQ_HOR", "X", false}));

TEST_F(DataModule, FlagsReaplicadasVoltamParaAEmpresa) {
    emp.Dados({{"ARQ_EVE", "S"}});
    Abre();
    EXPECT_TRUE(NaCompartilhada("adst_EVENTOS"));
    // The connections are closed before the flag is rewritten, so the second Abre starts over from
    // closed connections.
    dm.FechaConexoes();
    emp.Dados({{"ARQ_EVE", "N"}});
    Abre();
    // With the flag back at N, the reopening puts the events table on the company connection
    // again.
    EXPECT_FALSE(NaCompartilhada("adst_EVENTOS"));
    EXPECT_TRUE(dm.Conjunto("adsq_Eventos").Active());
}

TEST_F(DataModule, AbreTabelasAbreTodosOsConjuntosDeInicio) {
    Abre();
    for (const auto& nome : OrdemAbreTabelas())
        EXPECT_TRUE(dm.Conjunto(nome).Active()) << nome;
    // AbreTabelas leaves each of these datasets on its catalogue index rather than on natural
    // order.
    EXPECT_EQ(dm.adst_ES_HIST().ActiveIndex(), "ESCODHIS");
    EXPECT_EQ(dm.Tabela("adst_FUNCIONARIOS").ActiveIndex(), "FOCODFUN");
    EXPECT_TRUE(erros.empty());
}

// Removing one start table makes the opening stop there with a single error that names the missing
// file.
TEST_F(DataModule, TabelaDeInicioAusenteParaNaPrimeiraFalha) {
    fs::remove(emp.empresa / "ES_HINFC.dbf");
    // Conecta rather than Abre, because Abre asserts that AbreTabelas succeeds.
    Conecta();
    EXPECT_FALSE(dm.AbreTabelas());
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].find("ES_HINFC"), std::string::npos) << erros[0];
    // Everything before it in the order is open, nothing after it.
    EXPECT_TRUE(dm.Conjunto("adst_ES_PROCJ").Active());
    EXPECT_FALSE(dm.Conjunto("adst_ES_HINFB").Active());
    EXPECT_FALSE(dm.Conjunto("adsq_FUNCIONARIOS").Active());
}

TEST_F(DataModule, IndiceDanificadoNomeiaOArquivo) {
    {
        // Cut the index file in the middle of its header.
        auto p = emp.empresa / "FOCODFUN.CDX";
        // 100 bytes is shorter than the index header. Opening must fail with exactly one message
        // that names this index file.
        fs::resize_file(p, 100);
    }
    Conecta();
    EXPECT_FALSE(dm.AbreTabelas());
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_NE(erros[0].find("FOCODFUN"), std::string::npos) << erros[0];
}

// ---------------------------------------------------------------------------------------------
// Submission history

struct CasoOpcao {
    // Passed to RegistraEventoGerado as the operation. The instantiation uses 0, 1 and 2.
    int operacao;
    bool retificacao;
    // The OPCAO the run-table row must get.
    int opcao;
};
void PrintTo(const CasoOpcao& c, std::ostream* os) {
    *os << "operacao " << c.operacao << (c.retificacao ? " retificada" : "") << " -> " << c.opcao;
}
class Opcao : public ::testing::TestWithParam<CasoOpcao> {};

TEST_P(Opcao, OperacaoERetificacao) {
    TDMeSocial dm;
    // The history needs the record types before it can register an event.
    dm.historico.DefineTipos(builders::TiposRegistro());
    dm.sPerApur = "2024-05";
    const auto c = GetParam();
    // The arguments are operation, rectification, record type 51, type text, event and record key.
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(c.operacao, c.retificacao, 51, "Funcionário", "S-2200", "00012"));
    // One registered event gives exactly one run-table row.
    ASSERT_EQ(dm.historico.vt_esENVIO.RecordCount(), 1);
    const auto& r = dm.historico.vt_esENVIO.Linhas()[0];
    EXPECT_EQ(r.OPCAO, c.opcao);
    EXPECT_EQ(r.PERAPUR, "2024-05");
    EXPECT_EQ(r.TIPO_REG, 51);
    EXPECT_EQ(r.REGISTRO, "00012");
    // PROTOCOLO stays empty until VT_Atualiza_Protocolo stamps the batch.
    EXPECT_TRUE(r.PROTOCOLO.empty());
    // The counter of events to send goes up by one with each registration.
    EXPECT_EQ(dm.historico.iNoEventos_Enviar, 1);
}

// Without rectification, operations 0, 1 and 2 give OPCAO 1, 2 and 3. With rectification, 0 and 1
// both give 4 while 2 still gives 3.
INSTANTIATE_TEST_SUITE_P(Tabela, Opcao,
                         ::testing::Values(CasoOpcao{0, false, 1}, CasoOpcao{1, false, 2}, CasoOpcao{2, false, 3},
                                           CasoOpcao{0, true, 4}, CasoOpcao{1, true, 4}, CasoOpcao{2, true, 3}));

TEST(TabelaEnvio, TextosCortadosNasLarguras) {
    TTabelaEnvio vt;
    TRegistroEnvio r;
    r.EVENTO = "S-1200-MUITO-LONGO";
    r.DESCRICAO = std::string(700, 'x');
    std::string acentos;
    for (int i = 0; i < 40; ++i)
        acentos += "é";
    r.TIPO = "Remuneração " + acentos;
    // Append returns the stored row, already cut to the column widths. EVENTO keeps 10 characters,
    // for example "S-1200-MUITO-LONGO" becomes "S-1200-MUI", and DESCRICAO keeps 600.
    const auto& g = vt.Append(r);
    EXPECT_EQ(g.EVENTO, "S-1200-MUI");
    // For TIPO, "Remuneração " is 12 characters, so the kept text holds 18 "é" after it: 30
    // characters, but 36 bytes of those é in UTF-8.
    EXPECT_EQ(g.DESCRICAO.size(), 600u);
    // Widths count characters, not bytes.
    EXPECT_EQ(g.TIPO, "Remuneração " + acentos.substr(0, 18 * 2));
}

class Historico : public DataModule {
protected:
    void SetUp() override {
        DataModule::SetUp();
        // Every history test starts with the company opened and the period 2024-05 set.
        Abre();
        dm.sPerApur = "2024-05";
    }
    // Registers events and records their batch.
    void Envia(const std::vector<std::tuple<int, std::string, std::string, std::string>>& eventos,
               const std::string& protocolo, int operacao = 0) {
        // The run table is cleared first, so the protocol is stamped only on the events registered
        // in this call.
        dm.historico.vt_esENVIO.Clear();
        for (const auto& [tipoReg, tipo, evento, registro] : eventos)
            ASSERT_TRUE(dm.historico.RegistraEventoGerado(operacao, false, tipoReg, tipo, evento, registro));
        ASSERT_TRUE(dm.historico.VT_Atualiza_Protocolo("201", "14/06/2024", "10:22:11", protocolo, "1.1.0",
                                                       "Lote Recebido com Sucesso"));
    }
    // Reads ES_HIST.dbf straight from disk, one column-to-text map per row, in file order.
    std::vector<std::map<std::string, std::string>> Hist() { return emp.Registros(emp.empresa, "ES_HIST.dbf"); }
    // Writes a row into the file behind the data module. The dataset is closed first and reopened
    // after, so it sees the new row.
    void Inclui(const std::string& tabela, const std::map<std::string, dbf::TValor>& v) {
        // Written behind the open data module: reopen so that the table sees it.
        dm.Tabela(tabela).Close();
        // The catalogue item gives the file behind the dataset name. The name must exist in the
        // catalogue, because the result is dereferenced unchecked.
        const auto& item = *std::find_if(CatalogoDMeSocial().begin(), CatalogoDMeSocial().end(),
                                         [&](const TItemCatalogo& i) { return i.nome == tabela; });
        emp.Inclui(emp.empresa, item.arquivoOuSql, v);
        dm.Tabela(tabela).Open();
    }
};

TEST_F(Historico, HistoricoVazioComecaEmUmEContinua) {
    // Two batches, two events then one: COD_REG starts at 1 in an empty history and goes on to 3
    // across batches.
    Envia({{56, "Empresa", "S-1000", "1"}, {49, "Rubricas", "S-1010", "101"}}, "1.2.201406.0000000000000000001");
    Envia({{48, "Funções ", "S-1030", "7"}}, "1.2.201406.0000000000000000002");
    auto h = Hist();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0]["COD_REG"], "1");
    EXPECT_EQ(h[1]["COD_REG"], "2");
    EXPECT_EQ(h[2]["COD_REG"], "3");
    EXPECT_EQ(h[0]["EVENTO"], "S-1000");
    EXPECT_EQ(h[1]["TIPO_REG"], "49");
    EXPECT_EQ(h[1]["REGISTRO"], "101");
    // Operation 0 is written as OPCAO 1, as the Opcao cases show for the run table.
    EXPECT_EQ(h[0]["OPCAO"], "1");
    EXPECT_EQ(h[0]["DATA"], "14/06/2024");
    EXPECT_EQ(h[0]["HORA"], "10:22:11");
    EXPECT_EQ(h[0]["VERS_LOTE"], "1.1.0");
    EXPECT_EQ(h[0]["PERAPUR"], "2024-05");
    EXPECT_EQ(h[2]["PROTOCOLO"], "1.2.201406.0000000000000000002");
    // COD_RET and NR_RECIBO stay empty until a result is recorded with Grava_Consulta_Protocolo.
    EXPECT_EQ(h[0]["COD_RET"], "");
    EXPECT_EQ(h[0]["NR_RECIBO"], "");
    // Writing the history leaves ES_HIST back on its ESCODHIS index.
    EXPECT_EQ(dm.adst_ES_HIST().ActiveIndex(), "ESCODHIS");
    // The run table carries the batch values.
    EXPECT_EQ(dm.historico.vt_esENVIO.Linhas()[0].COD_RETORNO, "201");
    EXPECT_EQ(dm.historico.vt_esENVIO.Linhas()[0].DESCRICAO, "Lote Recebido com Sucesso");
}

TEST_F(Historico, LoteSemProtocoloNaoDeixaLinha) {
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 56, "Empresa", "S-1000", "1"));
    // An empty protocol still returns true, but writes no history row.
    EXPECT_TRUE(dm.historico.VT_Atualiza_Protocolo("301", "", "", "", "", "Erro"));
    EXPECT_TRUE(Hist().empty());
}

TEST_F(Historico, DataInvalidaNaoGravaNada) {
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 56, "Empresa", "S-1000", "1"));
    // 31/02/2024 is not a date. The call returns false, reports one error and writes nothing.
    EXPECT_FALSE(dm.historico.VT_Atualiza_Protocolo("201", "31/02/2024", "", "1.2.3", "", ""));
    EXPECT_EQ(erros.size(), 1u);
    EXPECT_TRUE(Hist().empty());
}

TEST_F(Historico, ReciboDoTrabalhadorSemVinculoPeloFinalDoId) {
    Inclui("adst_FOAUTONOMO", {{"CODIGO_AUT", "00001"}, {"CODAUT_AUT", "01234"}, {"CDES_REG", 0}});
    Inclui("adst_FUNCIONARIOS", {{"CODIGO_FUN", "01234"}, {"NOME_FUN", "ANA"}, {"CDES_REG", 0}});
    // Row 0 is the S-2200 of type 51 and row 1 is the S-1200 of type 65, both for key 01234.
    Envia({{51, "Funcionário", "S-2200", "01234"}, {65, "Remuneração 05/2024", "S-1200", "01234"}}, "P1");
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100081234", "P1", "201",
                                          "1.1.0000000000000000099", "Sucesso");
    auto h = Hist();
    EXPECT_EQ(h[0]["NR_RECIBO"], ""); // the employee row is never taken for an "8" tail
    // The receipt goes to the type-65 row. The worker without contract is marked with CDES_REG 2,
    // while the employee with the same code keeps 0.
    EXPECT_EQ(h[1]["NR_RECIBO"], "1.1.0000000000000000099");
    EXPECT_EQ(h[1]["COD_RET"], "201");
    EXPECT_EQ(h[1]["DESCRICAO"], "Sucesso");
    EXPECT_EQ(emp.Le(emp.empresa, "FOAUTONO.dbf", "CODAUT_AUT", "01234", "CDES_REG").AsInteger(), 2);
    EXPECT_EQ(emp.Le(emp.empresa, "FUNCIONA.dbf", "CODIGO_FUN", "01234", "CDES_REG").AsInteger(), 0);
    EXPECT_EQ(dm.adst_ES_HIST().ActiveIndex(), "ESCODHIS");
}

TEST_F(Historico, FinalSemOitoNaoPegaTrabalhadorSemVinculo) {
    Inclui("adst_FUNCIONARIOS", {{"CODIGO_FUN", "00012"}, {"NOME_FUN", "ANA"}, {"CDES_REG", 0}});
    // Here the Id's tail points at the employee, so the type-51 row (row 1) takes the receipt and
    // the employee gets CDES_REG 2.
    Envia({{65, "Remuneração 05/2024", "S-1200", "00012"}, {51, "Funcionário", "S-2200", "00012"}}, "P2");
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100000012", "P2", "201", "1.1.7", "ok");
    auto h = Hist();
    EXPECT_EQ(h[0]["NR_RECIBO"], "");
    EXPECT_EQ(h[1]["NR_RECIBO"], "1.1.7");
    EXPECT_EQ(emp.Le(emp.empresa, "FUNCIONA.dbf", "CODIGO_FUN", "00012", "CDES_REG").AsInteger(), 2);
}

TEST_F(Historico, SemCorrespondenciaTodasAsLinhasSemReciboRecebem) {
    Inclui("adst_EVENTOS", {{"CODIGO_EVE", 101}, {"CDES_REG", 0}});
    Inclui("adst_EVENTOS", {{"CODIGO_EVE", 102}, {"CDES_REG", 0}});
    // The Id recorded below matches neither code, so every row still without a receipt takes the
    // same one.
    Envia({{49, "Rubricas", "S-1010", "101"}, {49, "Rubricas", "S-1010", "102"}}, "P3");
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100000999", "P3", "201", "1.1.55", "ok");
    auto h = Hist();
    EXPECT_EQ(h[0]["NR_RECIBO"], "1.1.55");
    EXPECT_EQ(h[1]["NR_RECIBO"], "1.1.55");
    // Both pay items are written, and the test pins 1 for code 101 and 2 for code 102.
    EXPECT_EQ(emp.Le(emp.empresa, "EVENTOS.dbf", "CODIGO_EVE", 101, "CDES_REG").AsInteger(), 1);
    EXPECT_EQ(emp.Le(emp.empresa, "EVENTOS.dbf", "CODIGO_EVE", 102, "CDES_REG").AsInteger(), 2);
}

TEST_F(Historico, RegistroPreliminarGuardaOReciboNoFuncionario) {
    Inclui("adst_FUNCIONARIOS", {{"CODIGO_FUN", "00007"}, {"NOME_FUN", "BIA"}, {"CDES_REG", 3}});
    Inclui("adst_FUNCIONARIOS", {{"CODIGO_FUN", "00008"}, {"NOME_FUN", "CAIO"}, {"CDES_REG", 0}});
    // S-2190 is registered with type 78 and S-2200 with type 51, each followed by its own result.
    Envia({{78, "Funcionário", "S-2190", "00007"}, {51, "Funcionário", "S-2200", "00008"}}, "P4");
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100000007", "P4", "201", "1.1.2190", "ok");
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221100000008", "P4", "201", "1.1.2200", "ok");
    // The type-78 receipt is stored in REG_PRELIM, and CDES_REG keeps its 3.
    EXPECT_EQ(emp.Le(emp.empresa, "FUNCIONA.dbf", "CODIGO_FUN", "00007", "REG_PRELIM").AsString(), "1.1.2190");
    EXPECT_EQ(emp.Le(emp.empresa, "FUNCIONA.dbf", "CODIGO_FUN", "00007", "CDES_REG").AsInteger(), 3);
    // The type-51 receipt sets CDES_REG to 2 and leaves REG_PRELIM empty.
    EXPECT_EQ(emp.Le(emp.empresa, "FUNCIONA.dbf", "CODIGO_FUN", "00008", "CDES_REG").AsInteger(), 2);
    EXPECT_EQ(emp.Le(emp.empresa, "FUNCIONA.dbf", "CODIGO_FUN", "00008", "REG_PRELIM").AsString(), "");
}

TEST_F(Historico, AtualizaTabelaPorTipo) {
    EXPECT_TRUE(dm.historico.AtualizaTabela(52, "00001", 9, "R")); // nothing to mark, success
    EXPECT_FALSE(dm.historico.AtualizaTabela(999, "1", 9, "R"));   // not a record type
    EXPECT_FALSE(dm.historico.AtualizaTabela(49, "404", 9, "R"));  // no such pay item
    EXPECT_FALSE(dm.historico.AtualizaTabela(49, "abc", 9, "R"));  // a key that cannot be a code
    // None of these false results is reported through OnErro.
    EXPECT_TRUE(erros.empty());
}

TEST_F(Historico, EscalaNaoMudaDePastaComArqHor) {
    // The connections close before the flag and the two FOTABESC rows are written behind them, and
    // Abre reopens with ARQ_HOR on.
    dm.FechaConexoes();
    emp.Dados({{"ARQ_HOR", "S"}});
    emp.Inclui(emp.empresa, "FOTABESC.dbf", {{"COD_ESC", 5}, {"CDES_REG", 0}});
    emp.Inclui(emp.firma0, "FOTABESC.dbf", {{"COD_ESC", 5}, {"CDES_REG", 0}});
    Abre();
    // Type 50 with key "5" marks the company's copy with 42. The firma0 copy, which holds the same
    // code, stays at 0.
    EXPECT_TRUE(dm.historico.AtualizaTabela(50, "5", 42, "R"));
    EXPECT_EQ(emp.Le(emp.empresa, "FOTABESC.dbf", "COD_ESC", 5, "CDES_REG").AsInteger(), 42);
    EXPECT_EQ(emp.Le(emp.firma0, "FOTABESC.dbf", "COD_ESC", 5, "CDES_REG").AsInteger(), 0);
}

TEST_F(Historico, ReciboDoS1000MantemATrava) {
    // The S-1000 row is locked before its receipt is recorded.
    ASSERT_TRUE(dm.TravaES1000());
    EXPECT_TRUE(dm.historico.AtualizaTabela(56, "1", 17, "R"));
    // The update keeps the lock in place.
    EXPECT_TRUE(dm.ES1000Travado());
    dm.adst_S1000().Cancel();
    // Cancel does not take the value back: the file on disk already holds 17.
    EXPECT_EQ(emp.Le(emp.empresa, "ES_1000.dbf", "NO_REG", 1, "CDES_REG").AsInteger(), 17);
}

TEST_F(Historico, BuscaUltimoReciboDoRegistro) {
    // COD_REG 1: sent, no receipt yet; 2: inclusion with receipt; 3: other record; 4: alteration
    // with receipt; 5: a later alteration still without receipt.
    Envia({{49, "Rubricas", "S-1010", "101"}}, "A");
    // Only batches B, C and D get receipts, R2, R3 and R4. Batch E, an alteration, stays without
    // one.
    Envia({{49, "Rubricas", "S-1010", "101"}}, "B");
    dm.historico.Grava_Consulta_Protocolo("", "B", "201", "R2", "ok");
    Envia({{49, "Rubricas", "S-1010", "202"}}, "C");
    dm.historico.Grava_Consulta_Protocolo("", "C", "201", "R3", "ok");
    // Operation 1, an alteration, for the same pay item.
    Envia({{49, "Rubricas", "S-1010", "101"}}, "D", 1);
    dm.historico.Grava_Consulta_Protocolo("", "D", "201", "R4", "ok");
    Envia({{49, "Rubricas", "S-1010", "101"}}, "E", 1);

    // Gives the last row of type 49 and key 101 that has a receipt. That is COD_REG 4, so row 5,
    // which has none, is passed over.
    const auto ultimo = dm.historico.BuscaUltimoCD_Es_Hist(49, "101");
    ASSERT_TRUE(ultimo);
    EXPECT_EQ(ultimo->nrRecibo, "R4");
    EXPECT_EQ(ultimo->codReg, 4);
    EXPECT_EQ(dm.adst_ES_HIST().ActiveIndex(), "ESCODHIS");
    // For 202 the COD_REG is 3. For a key never sent the result is 0.
    EXPECT_EQ(dm.historico.BuscaUltimoCod_Es_Hist(49, "101"), 4);
    EXPECT_EQ(dm.historico.BuscaUltimoCod_Es_Hist(49, "202"), 3);
    EXPECT_FALSE(dm.historico.BuscaUltimoCD_Es_Hist(49, "303"));
    EXPECT_EQ(dm.historico.BuscaUltimoCod_Es_Hist(49, "303"), 0);
    // Codes that begin another record's, or another type with the same code.
    EXPECT_FALSE(dm.historico.BuscaUltimoCD_Es_Hist(49, "10"));
    EXPECT_FALSE(dm.historico.BuscaUltimoCD_Es_Hist(49, "1"));
    EXPECT_FALSE(dm.historico.BuscaUltimoCD_Es_Hist(4, "101"));
    EXPECT_EQ(dm.adst_ES_HIST().ActiveIndex(), "ESCODHIS");
}

TEST_F(Historico, SemReciboOuExclusaoContaComoNaoEnviado) {
    Envia({{48, "Funções ", "S-1030", "7"}}, "A");
    EXPECT_FALSE(dm.historico.BuscaUltimoCD_Es_Hist(48, "7"));
    EXPECT_EQ(dm.historico.BuscaUltimoCod_Es_Hist(48, "7"), 0);
    Envia({{48, "Funções ", "S-1030", "8"}}, "B");
    dm.historico.Grava_Consulta_Protocolo("", "B", "201", "R1", "ok");
    // Operation 2, stored as OPCAO 3, an exclusion, which gets receipt R2.
    Envia({{48, "Funções ", "S-1030", "8"}}, "C", 2);
    dm.historico.Grava_Consulta_Protocolo("", "C", "201", "R2", "ok");
    // The receipted row is found, yet the code lookup gives 0: after an exclusion the record
    // counts as not sent.
    EXPECT_TRUE(dm.historico.BuscaUltimoCD_Es_Hist(48, "8"));
    EXPECT_EQ(dm.historico.BuscaUltimoCod_Es_Hist(48, "8"), 0);
    EXPECT_EQ(dm.adst_ES_HIST().ActiveIndex(), "ESCODHIS");
}

TEST_F(Historico, BuscaPorPeriodoPassaPorOutrosPeriodos) {
    dm.sPerApur = "2024-04";
    Envia({{52, "Remuneração 04/2024", "S-1200", "00012"}}, "A");
    dm.historico.Grava_Consulta_Protocolo("", "A", "201", "R-ABR", "ok");
    dm.sPerApur = "2024-05";
    Envia({{52, "Remuneração 05/2024", "S-1200", "00012"}}, "B");
    dm.historico.Grava_Consulta_Protocolo("", "B", "201", "R-MAI", "ok");
    dm.sPerApur = "2024-04";
    // An alteration of April recorded after May's row, so the search for April has to pass over a
    // row of another period.
    Envia({{52, "Remuneração 04/2024", "S-1200", "00012"}}, "C", 1);
    dm.historico.Grava_Consulta_Protocolo("", "C", "201", "R-ABR-RET", "ok");

    const auto abril = dm.historico.BuscaUltimoCD_Es_Hist_Mes(52, "00012", "2024-04");
    ASSERT_TRUE(abril);
    EXPECT_EQ(abril->nrRecibo, "R-ABR-RET");
    // The key rule: "12" is the same employee as "00012".
    const auto maio = dm.historico.BuscaUltimoCD_Es_Hist_Mes(52, "12", "2024-05");
    ASSERT_TRUE(maio);
    EXPECT_EQ(maio->nrRecibo, "R-MAI");
    // No row of June exists for this key, so nothing is found.
    EXPECT_FALSE(dm.historico.BuscaUltimoCD_Es_Hist_Mes(52, "00012", "2024-06"));
    EXPECT_EQ(dm.adst_ES_HIST().ActiveIndex(), "ESCODHIS");
}

// The event Id goes with its run row into ES_HIST (NR_ID), and each result is recorded on the row of
// its Id: two results whose Id tails collide (an employee 123 and a worker without contract 20123,
// sent in one second apart) each land on their own row and mark their own record.
TEST_F(Historico, ResultadoPeloIdDoEventoMesmoComFinaisIguais) {
    Inclui("adst_FOAUTONOMO", {{"CODIGO_AUT", "00001"}, {"CODAUT_AUT", "20123"}, {"CDES_REG", 0}});
    Inclui("adst_FOAUTONOMO", {{"CODIGO_AUT", "00002"}, {"CODAUT_AUT", "00123"}, {"CDES_REG", 0}});
    const std::string idFuncionario = "ID1112223330000002024061410221100123";
    const std::string idAutonomo = "ID1112223330000002024061410221200123";
    // The run table starts empty, so the indexes given to DefineIdEvento are 0 and 1 for the two
    // events below.
    dm.historico.LimpaExecucao();
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 52, "Remuneração 05/2024", "S-1200", "123"));
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 65, "Remuneração 05/2024", "S-1200", "20123"));
    // Each Id is tied to its run-table row and goes with it into ES_HIST's NR_ID column.
    dm.historico.DefineIdEvento(0, idFuncionario);
    dm.historico.DefineIdEvento(1, idAutonomo);
    ASSERT_TRUE(dm.historico.VT_Atualiza_Protocolo("201", "14/06/2024", "10:22:12", "P9", "1.1.0", "ok"));
    auto h = Hist();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0]["NR_ID"], idFuncionario);
    EXPECT_EQ(h[1]["NR_ID"], idAutonomo);
    // Key "123" of type 52 is stored as 00123.
    EXPECT_EQ(h[0]["REGISTRO"], "00123");

    // The worker's result first: the tail rule would have given it to the employee's row.
    const auto a = dm.historico.Grava_Consulta_Protocolo(idAutonomo, "P9", "201", "1.1.AUT", "ok");
    const auto f = dm.historico.Grava_Consulta_Protocolo(idFuncionario, "P9", "201", "1.1.FUN", "ok");
    ASSERT_TRUE(a && f);
    // Each result reports the COD_REG of the row that carries its Id, whatever the order of the
    // calls.
    EXPECT_EQ(a->codReg, 2);
    EXPECT_EQ(f->codReg, 1);
    h = Hist();
    EXPECT_EQ(h[0]["NR_RECIBO"], "1.1.FUN");
    EXPECT_EQ(h[1]["NR_RECIBO"], "1.1.AUT");
    // Only the worker 20123 is marked with 2. Worker 00123, whose code shares the tail, keeps 0.
    EXPECT_EQ(emp.Le(emp.empresa, "FOAUTONO.dbf", "CODAUT_AUT", "20123", "CDES_REG").AsInteger(), 2);
    EXPECT_EQ(emp.Le(emp.empresa, "FOAUTONO.dbf", "CODAUT_AUT", "00123", "CDES_REG").AsInteger(), 0);

    // An Id no row carries takes nothing: the rows with an Id are never given another's result.
    EXPECT_FALSE(dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221300123", "P9", "301", "", "x"));
    // Row 1 keeps the 201 it was given before.
    EXPECT_EQ(Hist()[0]["COD_RET"], "201");
}

// Events without a record key (the period events) are told apart by their Ids alone.
TEST_F(Historico, EventosSemChavePeloId) {
    dm.historico.LimpaExecucao();
    // Record type 0 with an empty key, so only the Id can tell the rows apart.
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 0, "Contigência S-1295", "S-1295", ""));
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 0, "Fechamento S-1299", "S-1299", ""));
    dm.historico.DefineIdEvento(0, "ID1112223330000002024061410221154321");
    dm.historico.DefineIdEvento(1, "ID1112223330000002024061410221198765");
    ASSERT_TRUE(dm.historico.VT_Atualiza_Protocolo("201", "14/06/2024", "10:22:11", "P8", "1.1.0", "ok"));
    dm.historico.Grava_Consulta_Protocolo("ID1112223330000002024061410221198765", "P8", "201", "1.1.1299", "ok");
    auto h = Hist();
    // Only the row whose Id was answered gets the receipt.
    EXPECT_EQ(h[0]["NR_RECIBO"], "");
    EXPECT_EQ(h[1]["NR_RECIBO"], "1.1.1299");
}

// "12", "012" and "00012" are one employee in the run table, the history and its look-ups.
TEST_F(Historico, UmaChavePorRegistro) {
    Envia({{51, "Funcionário", "S-2200", "12"}}, "A");
    dm.historico.Grava_Consulta_Protocolo("", "A", "201", "R12", "ok");
    // A type-51 key is stored padded to five digits.
    EXPECT_EQ(Hist()[0]["REGISTRO"], "00012");
    for (const char* codigo : {"12", "012", "00012", " 000012 "}) {
        SCOPED_TRACE(codigo);
        // Leading zeros and surrounding spaces are dropped before the key is compared, so all four
        // forms find COD_REG 1.
        EXPECT_EQ(dm.historico.BuscaUltimoCod_Es_Hist(51, codigo), 1);
    }
    // "120" is another employee, not a longer form of 12.
    EXPECT_EQ(dm.historico.BuscaUltimoCod_Es_Hist(51, "120"), 0);
    EXPECT_EQ(dm.historico.Chave(49, "0101"), "101");  // table codes keep their number's text
    EXPECT_EQ(dm.historico.Chave(64, "77"), "000077"); // leave codes: six digits
}

TEST_F(Historico, MensagemLongaCortadaNaColuna) {
    Envia({{56, "Empresa", "S-1000", "1"}}, "P");
    dm.historico.Grava_Consulta_Protocolo("", "P", "402", "", std::string(500, 'm'));
    auto h = Hist();
    // A 500-character message is cut to the column's 254, and COD_RET is written even though no
    // receipt came.
    EXPECT_EQ(h[0]["DESCRICAO"], std::string(254, 'm'));
    EXPECT_EQ(h[0]["COD_RET"], "402");
}

} // namespace
