/*
 * Tests the main window model TFormPrincipal. FormCreate reads the positional command line
 * (company folder, user, shortcut number, selection), the version and the installation code.
 * FormShow opens the company's tables, locks the ES_1000 record, fills the header and status bar,
 * and sets which tabs, boxes and buttons the shortcut allows. FormActivate shows the reminder for
 * a pending protocol, and FormClose releases the lock and removes display copies. Every message
 * goes to TPortaUIGravador, so tests compare recorded texts. Inicio builds a form over a fresh
 * data module with a temporary program folder. AbreEmpresa adds a company on disk and a helper
 * that appends ES_HIST rows.
 */
#include "app/TFormPrincipal.h"
#include "common/TIniFile.h"
#include "common/Versao.h"
#include "payroll/dbf/Tabela.h"
#include "support/EmpresaTeste.h"
#include "support/TPortaUIGravador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

using namespace tarvex;
using namespace tarvex::app;
using tarvex::teste::EmpresaTeste;
namespace fs = std::filesystem;

namespace {

// A form model over a fresh data module, with its program folder in a temp folder.
class Inicio : public ::testing::Test {
protected:
    // Program folder for each test; Tarvex.ini and the xmlcons.xml/xmlret.xml copies live here.
    fs::path programa;
    TPortaUIGravador porta;
    payroll::TDMeSocial dm;
    // A keyring that is absent, so passwords follow the file path.
    std::unique_ptr<TCofreSenhas> cofre = CriaCofreAusente();
    std::unique_ptr<TFormPrincipal> form;

    void SetUp() override {
        programa = fs::temp_directory_path() / ("tarvex-programa-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(programa);
        // Only the program folder is given; the second TConfigInicio member stays empty.
        form = std::make_unique<TFormPrincipal>(porta, dm, *cofre, TConfigInicio{programa, {}});
    }
    void TearDown() override {
        // The form is destroyed before its folder is removed, so nothing it holds open is deleted
        // under it.
        form.reset();
        fs::remove_all(programa);
    }
};

// One command line: the raw parameters, then the expected company folder, system folder, user,
// selection and shortcut.
struct CasoLinha {
    std::vector<std::string> parametros;
    std::string empresa, sistema, usuario, selecao1;
    int atalho;
};

// gtest uses this to name a failing parameter in its output.
void PrintTo(const CasoLinha& c, std::ostream* os) {
    *os << c.parametros.size() << " parametros -> " << c.empresa;
}

class LinhaDeComando : public Inicio, public ::testing::WithParamInterface<CasoLinha> {};

// A valid line must succeed without any message. The user also fills status bar cell 2.
TEST_P(LinhaDeComando, ParametrosPosicionais) {
    const auto& c = GetParam();
    ASSERT_TRUE(form->FormCreate(c.parametros));
    EXPECT_EQ(form->mDiretorio_Empresa, c.empresa);
    EXPECT_EQ(form->mPathSistema, c.sistema);
    EXPECT_EQ(form->mUsuario, c.usuario);
    EXPECT_EQ(form->StatusBar[2], c.usuario);
    EXPECT_EQ(form->mSelecao1, c.selecao1);
    EXPECT_EQ(form->iAtalho, c.atalho);
    EXPECT_TRUE(porta.eventos.empty());
}

// An empty list or all-empty strings fall back to "\QUIRA\FIRMA9". The folder is upper-cased, and
// the system folder is the text before "FIRMA". The fourth parameter is the selection, and any
// beyond it are ignored. Example: "c:\folha\firma01\" becomes "C:\FOLHA\FIRMA01\" with system
// folder "C:\FOLHA\" and shortcut 8.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhaDeComando,
    ::testing::Values(CasoLinha{{}, "\\QUIRA\\FIRMA9", "\\QUIRA\\", "", "", 0},
                      CasoLinha{{"", "", ""}, "\\QUIRA\\FIRMA9", "\\QUIRA\\", "", "", 0},
                      CasoLinha{{"\\quira\\firma02", "ana", "0"}, "\\QUIRA\\FIRMA02", "\\QUIRA\\", "ana", "", 0},
                      CasoLinha{{"c:\\folha\\firma01\\", "José", "8", "123", "a", "b", "c"},
                                "C:\\FOLHA\\FIRMA01\\",
                                "C:\\FOLHA\\",
                                "José",
                                "123",
                                8},
                      // Only a-z are upper-cased.
                      CasoLinha{{"\\dados\\firmação"}, "\\DADOS\\FIRMAçãO", "\\DADOS\\", "", "", 0},
                      // Without "FIRMA" the system folder is empty.
                      CasoLinha{{"\\dados\\empresa1"}, "\\DADOS\\EMPRESA1", "", "", "", 0}));

// A non-numeric shortcut stops FormCreate with one message that starts with the fixed header and
// quotes the bad text. The selection "55" is never stored, and the folder keeps its original case,
// so both steps come after the shortcut is parsed.
TEST_F(Inicio, AtalhoNaoNumericoParaNoPasso6) {
    EXPECT_FALSE(form->FormCreate({"\\quira\\firma9", "ana", "1x", "55"}));
    ASSERT_EQ(porta.Textos("mensagem").size(), 1u);
    const std::string m = porta.Textos("mensagem")[0];
    EXPECT_EQ(m.rfind("Situação Atípica encontrado no Sistema\r\r\r", 0), 0u) << m;
    EXPECT_NE(m.find("1x"), std::string::npos);
    // The later steps did not run.
    EXPECT_EQ(form->mSelecao1, "");
    EXPECT_EQ(form->mDiretorio_Empresa, "\\quira\\firma9");
}

// Without an INSTALACAO/CODIGO key the installation code is "00001". " ab12c " is trimmed and
// upper-cased to "AB12C", shown as "AB-12C". "1;DRO" is rejected and falls back to "00001". Each
// FormCreate call reads the ini again.
TEST_F(Inicio, VersaoECodigoDaInstalacao) {
    ASSERT_TRUE(form->FormCreate({}));
    // The whole version, the same text "--versao" prints.
    EXPECT_EQ(form->sVersaoSistema, TARVEX_VERSAO);
    EXPECT_NE(form->sVersaoSistema.back(), '.');
    EXPECT_EQ(dm.sNomeCopia, "00001");
    EXPECT_EQ((fs::path(form->sXmlEnvio)), programa / "xmlcons.xml");
    EXPECT_EQ((fs::path(form->sXmlRetorno)), programa / "xmlret.xml");

    TIniFile ini((programa / "Tarvex.ini").string());
    ini.WriteString("INSTALACAO", "CODIGO", " ab12c ");
    ini.UpdateFile();
    ASSERT_TRUE(form->FormCreate({}));
    EXPECT_EQ(dm.sNomeCopia, "AB12C");
    EXPECT_EQ(NomeCopiaFormatado(dm.sNomeCopia), "AB-12C");

    ini.WriteString("INSTALACAO", "CODIGO", "1;DRO");
    ini.UpdateFile();
    ASSERT_TRUE(form->FormCreate({}));
    EXPECT_EQ(dm.sNomeCopia, "00001");
}

// Page 4 turns the send button into a protocol query. Any other page, here 7, restores the send
// caption.
TEST_F(Inicio, BotaoDeEnvioViraConsultaNaPagina4) {
    form->PageControl1Change(4);
    EXPECT_EQ(form->janela.btnGerarCaption, "Consultar Protocolo");
    form->PageControl1Change(7);
    EXPECT_EQ(form->janela.btnGerarCaption, "Gerar Arquivos e Enviar");
}

// DiretorioFirma0 keeps the text up to "FIRMA", then appends "FIRMA0", dropping the digits and any
// trailing separator. Without "FIRMA" the prefix is empty, giving "\FIRMA0". PathSistema gives the
// same prefix, or "".
TEST(Pastas, SistemaEFirma0) {
    EXPECT_EQ(DiretorioFirma0("\\QUIRA\\FIRMA9"), "\\QUIRA\\FIRMA0");
    EXPECT_EQ(DiretorioFirma0("C:\\QUIRA\\FIRMA01\\"), "C:\\QUIRA\\FIRMA0");
    EXPECT_EQ(DiretorioFirma0("/SRV/FOLHA/FIRMA12"), "/SRV/FOLHA/FIRMA0");
    EXPECT_EQ(DiretorioFirma0("\\DADOS\\EMPRESA"), "\\FIRMA0");
    EXPECT_EQ(PathSistema("\\QUIRA\\FIRMA9"), "\\QUIRA\\");
    EXPECT_EQ(PathSistema("\\DADOS\\EMPRESA"), "");
}

// A company on disk opened through FormCreate and FormShow.
class AbreEmpresa : public Inicio {
protected:
    // Company on disk: emp.empresa is its folder, and emp.sistema is the folder above it.
    EmpresaTeste emp;
    // The folder as the suite would pass it: any case works.
    std::string Pasta() const { return emp.empresa.string(); }
    // Puts the company folder first, then any extra parameters. FormCreate must succeed, and the
    // result is FormShow's.
    bool Mostra(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> p{Pasta()};
        p.insert(p.end(), extra.begin(), extra.end());
        EXPECT_TRUE(form->FormCreate(p));
        return form->FormShow();
    }
    // Appends an S-1000 history row for record "1" with TIPO_REG 56. In these tests, a row with an
    // empty COD_RET is the one treated as still pending.
    void Historico(int cod, const std::string& protocolo, const std::string& codRet) {
        emp.Inclui(emp.empresa, "ES_HIST.dbf",
                   {{"COD_REG", cod},
                    {"EVENTO", "S-1000"},
                    {"TIPO", "Empresa"},
                    {"TIPO_REG", 56},
                    {"REGISTRO", "1"},
                    {"PROTOCOLO", protocolo},
                    {"COD_RET", codRet}});
    }
};

// What the window shows after the company is opened with a shortcut: any shortcut above 0 hides
// every tab but "Consulta Protocolo", then shows what the shortcut needs.
struct CasoAtalho {
    const char* atalho;
    // The tabs that must be visible; every tab not listed must be hidden.
    std::vector<TAbaEventos> visiveis;
    std::optional<TAbaEventos> ativa; // none = not checked
    // Expected radio group index; 417 is the expected label of the individual event.
    int grupo;
    const char* individual;
    // Expected visibility of the "Gerar Arquivos e Enviar" button.
    bool gerarVisivel;
};
void PrintTo(const CasoAtalho& c, std::ostream* os) {
    *os << "atalho " << c.atalho;
}
class AtalhoAoAbrir : public AbreEmpresa, public ::testing::WithParamInterface<CasoAtalho> {};

TEST_P(AtalhoAoAbrir, MostraAsAbasEOEventoDoAtalho) {
    const auto& c = GetParam();
    ASSERT_TRUE(Mostra({"ana", c.atalho}));
    const auto& j = form->janela;
    // Checks all kNumAbasEventos tabs, so a tab shown but not listed fails as well.
    for (int i = 0; i < kNumAbasEventos; ++i) {
        const auto aba = static_cast<TAbaEventos>(i);
        const bool esperada = std::find(c.visiveis.begin(), c.visiveis.end(), aba) != c.visiveis.end();
        EXPECT_EQ(j.AbaVisivel(aba), esperada) << TituloAba(aba);
    }
    if (c.ativa) {
        EXPECT_EQ(j.abaAtiva, *c.ativa);
    }
    EXPECT_EQ(j.rdgGrupo, c.grupo);
    EXPECT_EQ(j.eventoIndividual, c.individual);
    EXPECT_EQ(j.btnGerarVisivel, c.gerarVisivel);
}

using A = TAbaEventos;
// All seven event tabs, which is what shortcut 0 must show.
const std::vector<A> kTodas{A::Tabelas,           A::NaoPeriodicos,  A::Periodicos,      A::Individual,
                            A::ConsultaProtocolo, A::ExclusaoEvento, A::EnvioLoteTabelas};
// Shortcut 0 shows every tab. Shortcut 19 also hides the send button. Shortcuts 7 and 46 both land
// on Individual, each with its own event label and group. The last argument names each test
// "atalho" plus the shortcut.
INSTANTIATE_TEST_SUITE_P(
    Casos, AtalhoAoAbrir,
    ::testing::Values(
        CasoAtalho{"0", kTodas, A::Tabelas, 0, "", true},
        CasoAtalho{"1", {A::EnvioLoteTabelas, A::Tabelas, A::ConsultaProtocolo}, A::Tabelas, 0, "", true},
        CasoAtalho{"3", {A::Periodicos, A::ConsultaProtocolo}, A::Periodicos, 2, "", true},
        CasoAtalho{"7", {A::Individual, A::ConsultaProtocolo}, A::Individual, 0, "Evento(Rubrica) -  S-1010", true},
        CasoAtalho{"19", {A::EnvioLoteTabelas, A::ConsultaProtocolo}, A::EnvioLoteTabelas, 0, "", false},
        CasoAtalho{"46", {A::Individual, A::ConsultaProtocolo}, A::Individual, 2, "Remuneração - S-1200", true}),
    [](const ::testing::TestParamInfo<CasoAtalho>& i) { return std::string("atalho") + i.param.atalho; });

// A plain open posts no message and keeps ES_1000 locked. The header comes from the company data.
// Period "2024-05" shows as " Mês: 05/2024". Status bar cell 4 joins the formatted installation
// code "00-001" with the version. Without a production flag the environment is the test one.
// FormClose must close the S-1000 table.
TEST_F(AbreEmpresa, CabecalhoTravaEAmbienteDeTestes) {
    ASSERT_TRUE(Mostra({"ana"})) << (porta.eventos.empty() ? "" : porta.eventos[0].texto);
    EXPECT_TRUE(porta.eventos.empty());
    EXPECT_TRUE(dm.ES1000Travado());
    EXPECT_EQ(form->nomeEmpresa, "COMERCIAL EXEMPLO LTDA");
    EXPECT_EQ(form->nrInscEmpregador, "11222333000181");
    EXPECT_EQ(form->natJuridEmpresa, "2062");
    EXPECT_EQ(form->classTribEmpresa, "99");
    EXPECT_EQ(form->mesFolha, "2024-05");
    EXPECT_EQ(dm.sPerApur, "2024-05");
    EXPECT_EQ(form->label_mes, " Mês: 05/2024");
    EXPECT_EQ(form->labelEmpresa, " Empresa: COMERCIAL EXEMPLO LTDA");
    EXPECT_EQ(form->iniValidTabelas, "2016-01");
    EXPECT_EQ(form->contatoFone, "3133334444");
    EXPECT_EQ(form->cpfExclusao, "52998224725");
    // 01/07/2018 + 60 days = 30/08/2018: the next month starts 01/09/2018.
    EXPECT_EQ(form->dDataInicioPeriodicos, TDateTime::Data(2018, 9, 1));
    EXPECT_EQ(form->StatusBar[1], "COMERCIAL EXEMPLO LTDA");
    EXPECT_EQ(form->StatusBar[4], "00-001 v." + form->sVersaoSistema);
    EXPECT_EQ(form->StatusBar[6], "Ambiente de Testes/Homologação");
    EXPECT_TRUE(form->AmbienteHomologacao());
    EXPECT_EQ(form->dadosEmpresa.edt_IDTRANSMISSOR, "11222333000181");
    EXPECT_EQ(form->dadosEmpresa.edt_UF, "MG");
    // Full window.
    EXPECT_TRUE(form->janela.Habilitado("cbS1010"));
    EXPECT_TRUE(form->janela.AbaVisivel(TAbaEventos::ExclusaoEvento));
    EXPECT_FALSE(form->janela.btnProcessaRetornoVisivel);
    EXPECT_FALSE(form->bConsultaProtocoloPendente);
    form->FormClose();
    EXPECT_FALSE(dm.adst_S1000().Active());
}

// A second form with its own data module must be refused without writing ES_1000: its modification
// time is unchanged. The first form keeps its lock. Once the first form closes, a third opens with
// no message.
TEST_F(AbreEmpresa, SegundoOperadorRecusado) {
    ASSERT_TRUE(Mostra());
    // The record locks belong to the open file, so a second data module behaves as another process.
    TPortaUIGravador porta2;
    payroll::TDMeSocial dm2;
    TFormPrincipal outro(porta2, dm2, *cofre, TConfigInicio{programa, {}});
    ASSERT_TRUE(outro.FormCreate({Pasta(), "bia"}));
    const auto antes = fs::last_write_time(emp.empresa / "ES_1000.dbf");
    EXPECT_FALSE(outro.FormShow());
    EXPECT_EQ(
        porta2.Textos("mensagem"),
        (std::vector<std::string>{"Outro Usuário Esta no Modulo eSocial, ou esta editando o ES_1000 da empresa."}));
    EXPECT_TRUE(outro.bFechar);
    EXPECT_EQ(fs::last_write_time(emp.empresa / "ES_1000.dbf"), antes);
    EXPECT_TRUE(dm.ES1000Travado());
    // Released by the first form's close.
    form->FormClose();
    TPortaUIGravador porta3;
    payroll::TDMeSocial dm3;
    TFormPrincipal terceiro(porta3, dm3, *cofre, TConfigInicio{programa, {}});
    ASSERT_TRUE(terceiro.FormCreate({Pasta(), "caio"}));
    EXPECT_TRUE(terceiro.FormShow());
    EXPECT_TRUE(porta3.eventos.empty());
}

// ESOCIAL "P" in the company data switches to production.
TEST_F(AbreEmpresa, ProducaoPelaFlagDaEmpresa) {
    emp.Dados({{"ESOCIAL", "P"}});
    ASSERT_TRUE(Mostra());
    EXPECT_FALSE(form->AmbienteHomologacao());
    EXPECT_EQ(form->StatusBar[6], "Ambiente Produção/Real");
}

// Shortcut 81 forces production and takes no lock. With selection "1" it picks the row whose
// COD_RET is empty, not the later one with "201". It disables the operation and hides the send
// button. The first FormActivate then turns on the automatic query.
TEST_F(AbreEmpresa, Atalho81ForcaProducaoELocalizaOHistorico) {
    Historico(1, "1.2.201406.0000000000000000011", "");
    Historico(2, "1.2.201406.0000000000000000022", "201");
    ASSERT_TRUE(Mostra({"ana", "81", "1"}));
    EXPECT_FALSE(form->AmbienteHomologacao());
    EXPECT_EQ(form->StatusBar[6], "Ambiente Produção/Real");
    EXPECT_FALSE(dm.ES1000Travado()); // no hold for 11 and 81
    EXPECT_EQ(form->protocoloAtual, "1.2.201406.0000000000000000011");
    EXPECT_FALSE(form->janela.rdgOperacaoHabilitado);
    EXPECT_FALSE(form->janela.btnGerarVisivel);
    form->FormActivate();
    EXPECT_TRUE(form->bConsultaAutomatica);
}

// Unlike 81, shortcut 11 with an unknown record only reports it, and the environment stays the
// test one.
TEST_F(AbreEmpresa, Atalho11RegistroInexistente) {
    ASSERT_TRUE(Mostra({"ana", "11", "77"}));
    EXPECT_EQ(porta.Textos("mensagem"), (std::vector<std::string>{"Registro não encontrado :77"}));
    EXPECT_TRUE(form->AmbienteHomologacao());
}

TEST_F(AbreEmpresa, Atalho12MostraSoAConsulta) {
    Historico(1, "PROT-1", "201");
    ASSERT_TRUE(Mostra({"ana", "12"}));
    const auto& j = form->janela;
    EXPECT_TRUE(j.AbaVisivel(TAbaEventos::ConsultaProtocolo));
    EXPECT_EQ(j.abaAtiva, TAbaEventos::ConsultaProtocolo);
    for (auto a : {TAbaEventos::Tabelas, TAbaEventos::NaoPeriodicos, TAbaEventos::Periodicos, TAbaEventos::Individual,
                   TAbaEventos::ExclusaoEvento, TAbaEventos::EnvioLoteTabelas})
        EXPECT_FALSE(j.AbaVisivel(a));
    // With shortcut 12 the extra-data panel, the operation choice, the event boxes and the
    // history-deletion box are all off.
    EXPECT_FALSE(j.painelDadosAdicionaisVisivel);
    EXPECT_FALSE(j.rdgOperacaoHabilitado);
    EXPECT_FALSE(j.Habilitado("cbS1010"));
    EXPECT_FALSE(j.chb_Exclui_HistoricosHabilitado);
}

// The Individual tab locates the shortcut's record by the registry's key rule, shows it, and presets
// the operation from its last receipt (a receipt whose event was an exclusion counts as none); a
// selection that names no record leaves "Não Encontrado" and "Gerar Arquivos e Enviar" disabled.
struct CasoIndividual {
    const char* nome;
    const char* atalho;
    // Expected back unchanged in ind.codigo. "00002" still finds function 2, so the lookup is
    // numeric.
    const char* selecao;
    bool encontrado;
    const char* descricao;
    bool recebido;
    const char* recibo;
};
void PrintTo(const CasoIndividual& c, std::ostream* os) {
    *os << c.nome;
}
class Individual : public AbreEmpresa, public ::testing::WithParamInterface<CasoIndividual> {};

TEST_P(Individual, LocalizaMostraEPreparaAOperacao) {
    const auto& c = GetParam();
    // Functions 2 and 3 differ in CDES_REG. Process 5 has CDES_REG 1.
    emp.Inclui(emp.empresa, "FUNCAO.dbf", {{"COD_FUNC", 2}, {"DESC_FUNC", "Caixa"}, {"CDES_REG", 1}});
    emp.Inclui(emp.empresa, "FUNCAO.dbf", {{"COD_FUNC", 3}, {"DESC_FUNC", "Vendedor"}, {"CDES_REG", 0}});
    emp.Inclui(emp.empresa, "ES_PROCJ.dbf", {{"COD_REG", 5}, {"CDES_REG", 1}});
    // Adds an S-1030 history row with TIPO_REG 48 for REGISTRO, operation opcao and receipt
    // NR_RECIBO.
    auto hist = [&](int cod, const char* registro, int tipoReg, int opcao, const char* recibo) {
        emp.Inclui(emp.empresa, "ES_HIST.dbf",
                   {{"COD_REG", cod},
                    {"EVENTO", "S-1030"},
                    {"TIPO_REG", tipoReg},
                    {"REGISTRO", registro},
                    {"OPCAO", opcao},
                    {"PROTOCOLO", "P" + std::to_string(cod)},
                    {"NR_RECIBO", recibo}});
    };
    hist(1, "2", 48, 1, "R1");
    hist(2, "3", 48, 1, "R2");
    hist(3, "3", 48, 3, "R3"); // function 3 was excluded after its inclusion
    ASSERT_TRUE(Mostra({"ana", c.atalho, c.selecao}));
    const auto& j = form->janela;
    const auto& ind = j.individual;
    EXPECT_EQ(ind.encontrado, c.encontrado);
    EXPECT_EQ(ind.descricao, c.descricao);
    EXPECT_EQ(ind.codigo, c.selecao);
    EXPECT_EQ(ind.recebido, c.recebido);
    // The operation is preset to 1 only when a receipt exists; otherwise it is 0.
    EXPECT_EQ(ind.operacao, c.recebido ? 1 : 0);
    EXPECT_EQ(j.alteracaoExclusaoHabilitadas, c.recebido);
    EXPECT_EQ(j.btnGerarHabilitado, c.encontrado);
    EXPECT_EQ(ind.edRetificador, c.recibo);
    EXPECT_EQ(form->reciboAtual, c.recibo);
    EXPECT_TRUE(j.AbaVisivel(TAbaEventos::Individual));
    EXPECT_EQ(j.abaAtiva, TAbaEventos::Individual);
    EXPECT_TRUE(dm.ES1000Travado());
}

// Function 2 gets receipt R1 and enables alteration and exclusion. Function 3's last receipt comes
// from an exclusion, so it has none. An unknown or non-numeric selection leaves the send button
// disabled. Shortcut 10 finds process 5 with description "1" and receipt R1. Shortcut 25 shows the
// company name and number without a receipt.
INSTANTIATE_TEST_SUITE_P(
    Casos, Individual,
    ::testing::Values(CasoIndividual{"funcao_recebida", "4", "00002", true, "Caixa", true, "R1"},
                      CasoIndividual{"funcao_excluida", "4", "3", true, "Vendedor", false, ""},
                      CasoIndividual{"funcao_inexistente", "4", "7", false, "Não Encontrado", false, ""},
                      CasoIndividual{"selecao_nao_numerica", "4", "abc", false, "Não Encontrado", false, ""},
                      CasoIndividual{"processo_pelo_cdes_reg", "10", "5", true, "1", true, "R1"},
                      CasoIndividual{"empregador", "25", "1", true, "COMERCIAL EXEMPLO LTDA - 11222333000181", false,
                                     ""}),
    [](const ::testing::TestParamInfo<CasoIndividual>& i) { return std::string(i.param.nome); });

// Expected enabled state of the lot and table boxes, and separately of the S-1000 box.
struct CasoEstabelecimento {
    const char* cgc;
    const char* atalho;
    bool loteHabilitado;
    bool s1000Habilitado;
};
void PrintTo(const CasoEstabelecimento& c, std::ostream* os) {
    *os << c.cgc << " atalho " << c.atalho;
}
class Estabelecimento : public AbreEmpresa, public ::testing::WithParamInterface<CasoEstabelecimento> {};

// The CGC ending 0262 disables the table lot boxes. The S-1000 box then stays enabled with
// shortcut 0 but not with shortcut 1. The employer's own number and an 11-digit CPF enable
// everything.
TEST_P(Estabelecimento, SoAMatrizEnviaTabelasDoEmpregador) {
    const auto c = GetParam();
    emp.Dados({{"CGC", c.cgc}});
    ASSERT_TRUE(Mostra({"ana", c.atalho}));
    for (const char* n : {"c_Lote_1000", "c_Lote_1030", "c_Lote_1050", "cbS1030", "cbS1050", "cbS1070"})
        EXPECT_EQ(form->janela.Habilitado(n), c.loteHabilitado) << n;
    EXPECT_EQ(form->janela.Habilitado("cbS1000"), c.s1000Habilitado);
}

INSTANTIATE_TEST_SUITE_P(Casos, Estabelecimento,
                         ::testing::Values(CasoEstabelecimento{"11222333000262", "0", false, true},
                                           CasoEstabelecimento{"11222333000262", "1", false, false},
                                           CasoEstabelecimento{"11222333000181", "1", true, true},
                                           CasoEstabelecimento{"52998224725", "1", true, true}));

// The pending protocol is the row with an empty COD_RET. The first FormActivate shows it with the
// record and company number, disables sending, and points the document table at "ES_HIST_" plus
// the installation code. A second activation adds no message.
TEST_F(AbreEmpresa, LembreteDeProtocoloPendente) {
    Historico(1, "1.2.201406.0000000000000000011", "201");
    Historico(2, "1.2.201406.0000000000000000022", "");
    ASSERT_TRUE(Mostra({"ana", "8"}));
    EXPECT_TRUE(form->bConsultaProtocoloPendente);
    form->FormActivate();
    EXPECT_EQ(porta.Textos("mensagem"),
              (std::vector<std::string>{"Favor Consulta Retorno \r\rProtocolo:1.2.201406.0000000000000000022\r"
                                        "Registro:S-1000\rEmpresa :1"}));
    EXPECT_FALSE(form->janela.btnGerarHabilitado);
    EXPECT_EQ(dm.sNomeTabelaDocumento, "ES_HIST_00001");
    EXPECT_FALSE(form->bConsultaAutomatica);
    // Only the first activation does it.
    form->FormActivate();
    EXPECT_EQ(porta.Textos("mensagem").size(), 1u);
}

// Shortcuts below 4 copy the last history protocol, "PROT-2", into the field. Shortcut 2 selects
// group 1 on the NaoPeriodicos tab.
TEST_F(AbreEmpresa, UltimoProtocoloNoCampoParaAtalhosMenoresQue4) {
    Historico(1, "PROT-1", "201");
    Historico(2, "PROT-2", "201");
    ASSERT_TRUE(Mostra({"ana", "2"}));
    EXPECT_EQ(form->protocoloAtual, "PROT-2");
    EXPECT_EQ(form->janela.rdgGrupo, 1);
    EXPECT_EQ(form->janela.abaAtiva, TAbaEventos::NaoPeriodicos);
}

// A missing ES_HINFC table stops the open with one headed message that names it. The form asks to
// close, the S-1000 table stays closed, and ES_1000 is not written.
TEST_F(AbreEmpresa, TabelaDeInicioAusenteFechaSemGravar) {
    fs::remove(emp.empresa / "ES_HINFC.dbf");
    const auto antes = fs::last_write_time(emp.empresa / "ES_1000.dbf");
    EXPECT_FALSE(Mostra());
    ASSERT_EQ(porta.Textos("mensagem").size(), 1u);
    const std::string m = porta.Textos("mensagem")[0];
    EXPECT_EQ(m.rfind("Situação Atípica encontrado no Sistema\r\r\r", 0), 0u);
    EXPECT_NE(m.find("ES_HINFC"), std::string::npos) << m;
    EXPECT_TRUE(form->bFechar);
    EXPECT_FALSE(dm.adst_S1000().Active());
    EXPECT_EQ(fs::last_write_time(emp.empresa / "ES_1000.dbf"), antes);
}

TEST_F(AbreEmpresa, ES1000SemRegistro) {
    {
        dbf::TTabela t;
        t.AbreArquivo(emp.empresa / "ES_1000.dbf");
        t.First();
        t.Delete();
    }
    EXPECT_FALSE(Mostra());
    ASSERT_EQ(porta.Textos("mensagem").size(), 1u);
    EXPECT_NE(porta.Textos("mensagem")[0].find("ES_1000"), std::string::npos) << porta.Textos("mensagem")[0];
    EXPECT_TRUE(form->bFechar);
}

TEST_F(AbreEmpresa, PastaInexistente) {
    // An absent company folder passes FormCreate, and the error appears only in FormShow, naming
    // the folder.
    ASSERT_TRUE(form->FormCreate({(emp.sistema / "FIRMA77").string()}));
    EXPECT_FALSE(form->FormShow());
    ASSERT_EQ(porta.Textos("mensagem").size(), 1u);
    EXPECT_NE(porta.Textos("mensagem")[0].find("FIRMA77"), std::string::npos) << porta.Textos("mensagem")[0];
}

// FormClose deletes both XML display copies from the program folder and posts no message.
TEST_F(AbreEmpresa, FormCloseApagaAsCopiasDeExibicao) {
    ASSERT_TRUE(Mostra());
    std::ofstream(programa / "xmlcons.xml") << "<a/>";
    std::ofstream(programa / "xmlret.xml") << "<b/>";
    form->FormClose();
    EXPECT_FALSE(fs::exists(programa / "xmlcons.xml"));
    EXPECT_FALSE(fs::exists(programa / "xmlret.xml"));
    EXPECT_TRUE(porta.eventos.empty());
}

} // namespace
