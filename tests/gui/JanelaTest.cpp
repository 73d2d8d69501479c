// The real window on the offscreen platform, driven as an operator would: widgets found by name,
// clicks and keys through Qt Test, messages answered by the window's UI port in unattended mode.
#include "app/TPedidoGeracao.h"
#include "app/TSessao.h"
#include "gui/TPortaUIQt.h"
#include "gui/TfrmeSocial.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/AmbienteTeste.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tarvex;
namespace fs = std::filesystem;

namespace {

// One application for the whole program, destroyed before the static objects of Qt go.
QApplication* aplicacao = nullptr;

} // namespace

// Declared outside the anonymous namespace so that JanelaSimuladorTest.cpp can link to it.
QApplication& Aplicacao();

namespace {

// GoogleTest runs the TearDown of a global environment after all the tests, so the application is
// deleted before Qt's static objects are destroyed.
class AmbienteQt : public ::testing::Environment {
public:
    void TearDown() override {
        delete aplicacao;
        aplicacao = nullptr;
    }
};
// Registering the environment at static start-up puts it in place before any test runs; GoogleTest
// owns the environment object.
const auto* const ambienteQt = ::testing::AddGlobalTestEnvironment(new AmbienteQt);

} // namespace

QApplication& Aplicacao() {
    // QApplication needs argc and argv to stay valid for as long as it lives, so they are statics.
    static int argc = 1;
    static char nome[] = "tarvex_gui_tests";
    static char* argv[] = {nome, nullptr};
    if (!aplicacao) {
        // The platform must be chosen before the first QApplication is built. Offscreen needs no
        // display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        aplicacao = new QApplication(argc, argv);
    }
    return *aplicacao;
}

namespace {

std::string Texto(const QString& s) {
    return s.toStdString();
}

// A click on a check box's indicator (a box stretched by its layout takes no click at its centre).
void Clica(QCheckBox* c) {
    // The point sits six pixels from the left edge, halfway down, where the check box's indicator
    // is.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
}

// One ES_HIST row of an earlier run, written as the run writes it (no result yet when codRet is
// empty).
void LinhaHistorico(const fs::path& empresa, int codReg, const std::string& evento, const std::string& periodo,
                    const std::string& codRet, const std::string& recibo) {
    // Each call opens its own connection and table, appends one row and posts it. Only the code,
    // event, period, return code and receipt change between rows.
    dbf::TConexao c(empresa);
    c.Connect();
    dbf::TTabela t(c, "ES_HIST.dbf", {"ESCODHIS.CDX", "ESREGHIS.CDX"}, "ESCODHIS");
    t.Open();
    t.Append();
    t.Campo("COD_REG").SetAsInteger(codReg);
    t.Campo("EVENTO").SetAsString(evento);
    t.Campo("TIPO").SetAsString("Rubricas");
    t.Campo("TIPO_REG").SetAsInteger(49);
    t.Campo("REGISTRO").SetAsString(std::to_string(codReg));
    t.Campo("OPCAO").SetAsInteger(1);
    t.Campo("DATA").SetAsDateTime(TDateTime::Data(2024, 6, 14));
    t.Campo("HORA").SetAsString("10:15:00");
    // The protocol ends in the row's code. For example, codReg 5 gives
    // "1.2.202406.000000000000000000" followed by "5".
    t.Campo("PROTOCOLO").SetAsString("1.2.202406.000000000000000000" + std::to_string(codReg));
    t.Campo("PERAPUR").SetAsString(periodo);
    t.Campo("COD_RET").SetAsString(codRet);
    t.Campo("NR_RECIBO").SetAsString(recibo);
    // A row with no receipt is described as refused. This includes a waiting row whose codRet is
    // empty.
    t.Campo("DESCRICAO").SetAsString(recibo.empty() ? "Recusado." : "Sucesso.");
    t.Campo("ST_WEB").SetAsString("N");
    t.Post();
}

// The sample's history starts empty; the history views are shown over four receipted table events
// of an earlier run.
void HistoricoAnterior(const fs::path& empresa) {
    // This writes rows with codes 1 to 4, all S-1010 for 2024-05 with return 201, and receipts
    // ending in 1 to 4. These are the first four rows that the history tests count on.
    for (int i = 1; i <= 4; ++i)
        LinhaHistorico(empresa, i, "S-1010", "2024-05", "201", "1.1.000000000000000000" + std::to_string(i));
}

// A sample company in a temp folder, opened in the real window with the given shortcut.
class Janela : public ::testing::Test {
protected:
    fs::path raiz, programa;
    std::unique_ptr<gui::TPortaUIQt> porta;
    std::unique_ptr<app::TSessao> sessao;
    std::unique_ptr<gui::TfrmeSocial> janela;

    // The process id and the test's name in the folder keep parallel runs and separate tests
    // apart.
    static fs::path Raiz() {
        return fs::temp_directory_path() / ("tarvex-gui-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void SetUp() override {
        Aplicacao();
        raiz = Raiz();
        fs::remove_all(raiz);
        programa = raiz / "programa";
        fs::create_directories(programa);
        // The web services of both environments on a closed loopback port: no test leaves the machine.
        std::ofstream servicos(programa / "eSocialServicos.ini", std::ios::binary);
        // Each environment's section gets the same two addresses, with CRLF line endings.
        for (const char* secao : {"eSocial_P", "eSocial_H"})
            servicos << "[" << secao << "]\r\nEnviarLoteEventos=https://127.0.0.1:9/envio\r\n"
                     << "ConsultarLoteEventos=https://127.0.0.1:9/consulta\r\n\r\n";
        // The file is closed, which flushes it, before any session reads it.
        servicos.close();
        exemplo::TOpcoesExemplo o;
        o.funcionarios = 6;
        exemplo::CriaEmpresaExemplo(raiz / "sistema", o);
        // The earlier history is written before any window opens, so every test starts with it.
        HistoricoAnterior(raiz / "sistema" / "FIRMA01");
    }
    // The window goes first, then the session, then the port, because the window was built over
    // the other two.
    void TearDown() override {
        janela.reset();
        sessao.reset();
        porta.reset();
        fs::remove_all(raiz);
    }

    std::string Empresa() const { return (raiz / "sistema" / "FIRMA01").string(); }

    // Builds a new port, session and window each time. Before calling this again, a test resets
    // janela and sessao so the company's hold is released. Returns false when the window refuses
    // to open.
    bool Abre(const std::string& atalho, const std::string& selecao1 = "") {
        porta = std::make_unique<gui::TPortaUIQt>(true);
        sessao =
            std::make_unique<app::TSessao>(*porta, app::CriaCofreAusente(), app::TConfigInicio{programa, programa});
        janela = std::make_unique<gui::TfrmeSocial>(*sessao, *porta);
        std::vector<std::string> p{Empresa(), "OPERADOR", atalho};
        // The selection is passed only when one is given, so shortcuts without one receive three
        // parameters.
        if (!selecao1.empty()) p.push_back(selecao1);
        if (!janela->Abre(p)) return false;
        janela->show();
        // Shortcut 81's first activation queries production at once: its waits are the component's
        // own, so the tests of that shortcut stop at what start-up shows.
        if (atalho != "81") janela->Ativa();
        // The window is shown before this returns; for every shortcut but 81 it has also been
        // activated.
        return true;
    }

    // A missing control is recorded as a failure and null is returned. The caption loops below
    // check for null before they use the result.
    template <class W> W* Controle(const char* nome) {
        W* w = janela->findChild<W*>(nome);
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    // Returns the captions of the visible tabs only, in their order, with their spaces kept.
    std::vector<std::string> AbasVisiveis() {
        std::vector<std::string> r;
        for (int i = 0; i < janela->PagCont_Eventos->count(); ++i)
            if (janela->PagCont_Eventos->isTabVisible(i)) r.push_back(Texto(janela->PagCont_Eventos->tabText(i)));
        return r;
    }
};

TEST_F(Janela, AbreEmpresaExemploCabecalhoStatusEPaginas) {
    ASSERT_TRUE(Abre("0"));
    const app::TFormPrincipal& f = sessao->form;
    EXPECT_EQ(Texto(janela->labelEmpresa->text()), f.labelEmpresa);
    EXPECT_NE(Texto(janela->labelEmpresa->text()).find(" Empresa: "), std::string::npos);
    EXPECT_EQ(Texto(janela->label_mes->text()), f.label_mes);
    // The status bar has seven panels: panel 1 holds the company name, panel 2 the operator and
    // panel 6 the environment.
    ASSERT_EQ(janela->StatusBar.size(), 7u);
    EXPECT_EQ(Texto(janela->StatusBar[1]->text()), f.nomeEmpresa);
    EXPECT_EQ(Texto(janela->StatusBar[2]->text()), "OPERADOR");
    EXPECT_EQ(Texto(janela->StatusBar[6]->text()), "Ambiente de Testes/Homologação");

    const std::vector<std::string> paginas = {
        "  Eventos   ",         "  Dados de Retorno Envio", "  XML de Envio   ", "  XML Retorno  ",
        "  Consulta Status   ", "Dados da Empresa",         "Validações",        "Conferência"};
    ASSERT_EQ(janela->PageControl1->count(), static_cast<int>(paginas.size()));
    for (int i = 0; i < janela->PageControl1->count(); ++i)
        EXPECT_EQ(Texto(janela->PageControl1->tabText(i)), paginas[static_cast<std::size_t>(i)]);
    EXPECT_EQ(AbasVisiveis(), (std::vector<std::string>{"   Tabelas   ", "   Não Periódicos   ", "   Periódicos   ",
                                                        "   Individual   ", "   Consulta Protocolo   ",
                                                        "   Exclusão de Evento   ", "   Envio Lote/Tabelas   "}));
    // Every tab of the full window works.
    EXPECT_TRUE(janela->PagCont_Eventos->isTabEnabled(3));
    EXPECT_TRUE(janela->PagCont_Eventos->isTabEnabled(4));
    EXPECT_TRUE(janela->PagCont_Eventos->isTabEnabled(5));
    EXPECT_TRUE(janela->PagCont_Eventos->isTabEnabled(6));

    // Captions and kinds of the controls the operator uses.
    const std::vector<std::pair<const char*, const char*>> caixas = {
        {"cbS1000", "Informações do Empregador (S-1000)"},
        {"chkS1000Excluir", "Excluir S1000"},
        {"cbS1010", "Tabela de Rubricas (S-1010)"},
        {"cbS1070", "Tabela de Processos (S-1070)"},
        {"cbS2300", "S-2300 - Trabalhador Sem Vínculo - Início (Autônomos/Dirigentes etc)"},
        {"cbS1295", "S-1295 - Solicitação de Totalização para Pagamento em Contingência"},
        {"cbS1298", "S-1298 - Reabertura dos Eventos Periódicos"},
        {"cbS1299", "S-1299 - Fechamento dos Eventos Periódicos"},
        {"check_Somente_Validar", "Validar sem Enviar"},
        {"chb_Retificacao", "Retificação"},
        {"cbS3000", "S-3000 - Exclusão de Eventos"},
        {"c_Lote_1000", "S-1000 Informações do Empregador"}};
    // Controle has already reported a missing box, so only the captions of the boxes found are
    // compared.
    for (const auto& [nome, titulo] : caixas)
        if (auto* c = Controle<QCheckBox>(nome)) {
            EXPECT_EQ(Texto(c->text()), titulo) << nome;
        }
    // Shortcut 0 enables S-1010 but not S-1005. S-1299 and S-1070 are enabled, and S-1200 is
    // hidden.
    EXPECT_TRUE(Controle<QCheckBox>("cbS1010")->isEnabled()) << "shortcut 0 enables S-1010";
    EXPECT_FALSE(Controle<QCheckBox>("cbS1005")->isEnabled());
    // A box whose event has no builder yet cannot be ticked.
    EXPECT_FALSE(Controle<QCheckBox>("cbS2300")->isEnabled());
    EXPECT_TRUE(Controle<QCheckBox>("cbS1299")->isEnabled());
    EXPECT_TRUE(Controle<QCheckBox>("cbS1070")->isEnabled());
    EXPECT_TRUE(Controle<QCheckBox>("cbS1200")->isHidden());
    for (const auto& [nome, titulo] :
         std::vector<std::pair<const char*, const char*>>{{"btnGerar", "Gerar Arquivos e Enviar"},
                                                          {"BtnConsultaProtocolo", "Consulta Protocolo"},
                                                          {"Btn2_Consultaprotocolo", "Consulta Protocolo"},
                                                          {"Button1", "Salvar"},
                                                          {"BitBtn2", "Dados Certif."},
                                                          {"BitBtn3", "Dados Certif."},
                                                          {"Button2", "Imprimir"},
                                                          {"Bnt_Lote_Tabelas", "Envia Lote"}})
        if (auto* b = Controle<QPushButton>(nome)) {
            EXPECT_EQ(Texto(b->text()), titulo) << nome;
        }
    EXPECT_EQ(Texto(janela->rdgOperacao->title()), "  Operação:  ");
    EXPECT_TRUE(janela->rdgGrupo->isHidden());
    EXPECT_FALSE(janela->rdgGrupo->isEnabled());
    EXPECT_EQ(Texto(janela->Panel_DadosAdicionais->title()), "Dados Adicionais");
    // Combo entries are checked by position: item 5 of the SSL types and item 1 of the web-service
    // versions.
    EXPECT_EQ(Texto(Controle<QComboBox>("cbSSLType")->itemText(5)), "LT_TLSv1_2");
    EXPECT_EQ(Texto(Controle<QComboBox>("cVersaoWebService")->itemText(1)), "Versão 2.4.02");
    EXPECT_EQ(Texto(Controle<QLineEdit>("edt_IDEMPREGADO")->text()), f.nrInscEmpregador);
    EXPECT_EQ(Texto(Controle<QLineEdit>("edProtocolo")->text()), f.protocoloAtual);
    // Fits a 1366x768 screen.
    EXPECT_LE(janela->frameGeometry().width(), 1366);
    EXPECT_LE(janela->frameGeometry().height(), 768);
    EXPECT_LE(janela->minimumSizeHint().width(), 1366);
    // The minimum size hint must stay within 1366 pixels of width and 740 of height.
    EXPECT_LE(janela->minimumSizeHint().height(), 740);
}

// One row of the shortcut table. It holds the shortcut, an optional selection, the visible tabs
// and the active tab. It also says whether Gerar and the extra-data panel are visible and whether
// the operation group is enabled, and gives the environment text.
struct CasoAtalho {
    const char* atalho;
    const char* selecao1;
    std::vector<std::string> abas;
    std::string abaAtiva;
    bool gerarVisivel, painelVisivel, operacaoHabilitada;
    std::string ambiente;
};

// Gives each parameter case a readable name, its shortcut, in GoogleTest's output.
void PrintTo(const CasoAtalho& c, std::ostream* os) {
    *os << "atalho " << c.atalho;
}

// Each case opens its own temporary company through Janela's SetUp.
class Atalhos : public Janela, public ::testing::WithParamInterface<CasoAtalho> {};

TEST_P(Atalhos, MostramAsAbasDaTabela) {
    const auto& c = GetParam();
    ASSERT_TRUE(Abre(c.atalho, c.selecao1));
    EXPECT_EQ(AbasVisiveis(), c.abas);
    EXPECT_EQ(Texto(janela->PagCont_Eventos->tabText(janela->PagCont_Eventos->currentIndex())), c.abaAtiva);
    // isVisibleTo checks visibility as seen from the window, whether or not the window itself is
    // on screen.
    EXPECT_EQ(janela->btnGerar->isVisibleTo(janela.get()), c.gerarVisivel);
    EXPECT_EQ(janela->Panel_DadosAdicionais->isVisibleTo(janela.get()), c.painelVisivel);
    EXPECT_EQ(janela->rdgOperacao->isEnabled(), c.operacaoHabilitada);
    EXPECT_EQ(Texto(janela->StatusBar[6]->text()), c.ambiente);
}

// Tab captions shared by several cases below, spaces included.
const char* const kTab = "   Tabelas   ";
const char* const kCons = "   Consulta Protocolo   ";
const char* const kLote = "   Envio Lote/Tabelas   ";
// Shortcut 0 shows all seven tabs and shortcut 1 shows tables, consultation and batch. Shortcut 12
// shows only the consultation, without Gerar, the panel or the operation group. Shortcut 81 with
// selection "3" does the same, except that the panel is visible and the environment is production.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Atalhos,
    ::testing::Values(CasoAtalho{"0",
                                 "",
                                 {kTab, "   Não Periódicos   ", "   Periódicos   ", "   Individual   ", kCons,
                                  "   Exclusão de Evento   ", kLote},
                                 kTab,
                                 true,
                                 true,
                                 true,
                                 "Ambiente de Testes/Homologação"},
                      CasoAtalho{
                          "1", "", {kTab, kCons, kLote}, kTab, true, true, true, "Ambiente de Testes/Homologação"},
                      CasoAtalho{"12", "", {kCons}, kCons, false, false, false, "Ambiente de Testes/Homologação"},
                      CasoAtalho{"81", "3", {kCons}, kCons, false, true, false, "Ambiente Produção/Real"}));

// Shortcut 4 opens the Individual tab on the selected function: shown with its description, only
// "Inclusão" while it has no receipt, "Gerar Arquivos e Enviar" enabled; a code that names no
// function shows "Não Encontrado" and keeps the button disabled.
TEST_F(Janela, IndividualMostraORegistroDoAtalho) {
    // Shortcut 4 with selection "00003" opens on the function tab followed by the consultation
    // tab.
    ASSERT_TRUE(Abre("4", "00003"));
    EXPECT_EQ(AbasVisiveis(), (std::vector<std::string>{"Função - S-1030", kCons}));
    EXPECT_EQ(janela->PagCont_Eventos->currentIndex(), static_cast<int>(app::TAbaEventos::Individual));
    EXPECT_TRUE(janela->PagCont_Eventos->isTabEnabled(static_cast<int>(app::TAbaEventos::Individual)));
    EXPECT_EQ(Texto(Controle<QLabel>("lb_Evento_Individual")->text()), "Função - S-1030:");
    EXPECT_EQ(Texto(Controle<QLineEdit>("edt_Evento_Individual_Codigo")->text()), "00003");
    EXPECT_NE(Texto(janela->edt_Evento_Individual_Descricao->text()), "Não Encontrado");
    EXPECT_TRUE(janela->btnGerar->isEnabled());
    // With no receipt yet, only the first operation, "Inclusão", is selected; the other two
    // operations are disabled.
    EXPECT_TRUE(janela->radiosOperacao[0]->isChecked());
    EXPECT_FALSE(janela->radiosOperacao[1]->isEnabled());
    EXPECT_FALSE(janela->radiosOperacao[2]->isEnabled());
    // The request built from the model must carry shortcut 4 and the selection just as typed.
    const app::TPedidoGeracao p = janela->modelo.Pedido(sessao->form);
    ASSERT_TRUE(p.individual);
    EXPECT_EQ(p.individual->atalho, 4);
    EXPECT_EQ(p.individual->selecao, "00003");

    // The first window and session are destroyed before reopening, which releases the company's
    // hold.
    janela.reset();
    sessao.reset();
    // The code "99" names no function.
    ASSERT_TRUE(Abre("4", "99"));
    EXPECT_EQ(Texto(janela->edt_Evento_Individual_Descricao->text()), "Não Encontrado");
    EXPECT_FALSE(janela->btnGerar->isEnabled());
}

// Ticking the closing or the reopening asks for the payroll month; No unticks the box, Yes keeps
// it; unticking asks nothing. The request carries the closing options as the boxes hold them.
TEST_F(Janela, FechamentoEReaberturaPerguntamAntesDeMarcar) {
    ASSERT_TRUE(Abre("0"));
    janela->PagCont_Eventos->setCurrentIndex(static_cast<int>(app::TAbaEventos::Periodicos));
    // The question must end with the form's payroll month, so that month cannot be empty.
    const std::string mes = sessao->form.mesFolha;
    ASSERT_FALSE(mes.empty());
    struct Caso {
        const char* caixa;
        const char* fimPergunta;
    };
    for (const Caso& c : {Caso{"cbS1299", "Confirma o Fechamento da Folha do mês: "},
                          Caso{"cbS1298", "Confirma a Reabertura da Folha do mês: "}}) {
        SCOPED_TRACE(c.caixa);
        auto* caixa = Controle<QCheckBox>(c.caixa);
        ASSERT_TRUE(caixa->isEnabled());
        // No is answered first and then Yes. After No the box stays unticked, so the next click
        // ticks it again. After Yes it stays ticked, and the click that follows unticks it without
        // a question.
        for (bool resposta : {false, true}) {
            porta->mensagens.clear();
            porta->respostas = {resposta};
            Clica(caixa);
            ASSERT_EQ(porta->mensagens.size(), 1u);
            EXPECT_TRUE(porta->mensagens[0].ends_with(c.fimPergunta + mes)) << porta->mensagens[0];
            EXPECT_EQ(caixa->isChecked(), resposta);
        }
        porta->mensagens.clear();
        Clica(caixa);
        EXPECT_FALSE(caixa->isChecked());
        EXPECT_TRUE(porta->mensagens.empty());
    }

    // S-1299 is ticked once more with Yes queued, followed by the renumbering, production and
    // no-movement boxes and a no-movement month.
    porta->respostas = {true};
    Clica(Controle<QCheckBox>("cbS1299"));
    Clica(Controle<QCheckBox>("cb_Renum"));
    Clica(Controle<QCheckBox>("cb_ComProd"));
    Clica(Controle<QCheckBox>("cb_Sem_Movim"));
    Controle<QLineEdit>("edt_Mes_sem_Movimento")->setText("2024-03");
    // The widgets are read into the model before Pedido is built, so the request reflects the
    // clicks just made.
    janela->LeModelo();
    const app::TPedidoGeracao p = janela->modelo.Pedido(sessao->form);
    // Only S-1299 is requested. Its options are pgtos, comProd and semMovimento set, with the
    // typed month; remun and aqProd are clear. No exclusion is requested.
    EXPECT_EQ(p.eventos, std::vector<std::string>{"S-1299"});
    EXPECT_FALSE(p.fechamento.remun);
    EXPECT_TRUE(p.fechamento.pgtos);
    EXPECT_TRUE(p.fechamento.comProd);
    EXPECT_FALSE(p.fechamento.aqProd);
    EXPECT_TRUE(p.fechamento.semMovimento);
    EXPECT_EQ(p.fechamento.mesSemMovimento, "2024-03");
    EXPECT_FALSE(p.exclusao);
}

// The exclusion tab: with "S-3000 - Exclusão de Eventos" ticked the request is that S-3000, of the
// chosen event type, the typed receipt and the worker's CPF and NIS.
TEST_F(Janela, AbaExclusaoPedeOS3000) {
    ASSERT_TRUE(Abre("0"));
    janela->PagCont_Eventos->setCurrentIndex(static_cast<int>(app::TAbaEventos::ExclusaoEvento));
    auto* evento = Controle<QComboBox>("cbEvento");
    // The event type is picked by the text of its entry in the combo.
    evento->setCurrentIndex(evento->findText("S2200"));
    Controle<QLineEdit>("edRetificador")->setText("1.2.0000000000000000007");
    Controle<QLineEdit>("edCPF")->setText("529.982.247-25");
    Controle<QLineEdit>("edNIS")->setText("12345678901");
    auto* s3000 = Controle<QCheckBox>("cbS3000");
    ASSERT_TRUE(s3000->isEnabled());
    Clica(s3000);
    janela->LeModelo();
    const app::TPedidoGeracao p = janela->modelo.Pedido(sessao->form);
    ASSERT_TRUE(p.exclusao);
    EXPECT_EQ(p.exclusao->evento, "S2200");
    EXPECT_EQ(p.exclusao->recibo, "1.2.0000000000000000007");
    EXPECT_EQ(p.exclusao->cpf, "529.982.247-25");
    EXPECT_EQ(p.exclusao->nis, "12345678901");
    EXPECT_EQ(p.exclusao->tipoReg, 0) << "typed, not prepared for a record";
    // The values stay in the tab after the model is shown again.
    janela->AplicaModelo();
    EXPECT_EQ(Texto(Controle<QLineEdit>("edRetificador")->text()), "1.2.0000000000000000007");
    EXPECT_EQ(Texto(Controle<QLineEdit>("edNIS")->text()), "12345678901");
    EXPECT_EQ(Texto(evento->currentText()), "S2200");
}

TEST_F(Janela, Atalho12PosicionaOHistoricoNaUltimaLinha) {
    ASSERT_TRUE(Abre("12"));
    QTableView* g = janela->DBGrid3;
    QAbstractItemModel* m = g->model();
    ASSERT_GT(m->rowCount(), 0);
    // Shortcut 12 leaves the history's last row as the current row.
    EXPECT_EQ(g->currentIndex().row(), m->rowCount() - 1);
    // Choosing a row makes it the current history row.
    g->setCurrentIndex(m->index(1, 0));
    // The row's code stored under UserRole is the same number that column 0 shows.
    EXPECT_EQ(sessao->form.codRegHistorico, m->index(1, 0).data(Qt::UserRole).toLongLong());
    EXPECT_EQ(sessao->form.codRegHistorico, std::stoll(Texto(m->index(1, 0).data().toString())));
}

// The history tab: a summary line above the grid, refused rows and rows waiting for their result
// in colour, a filter by event, period and state, sorting by a column's title.
TEST_F(Janela, HistoricoComResumoCoresFiltroEOrdem) {
    ASSERT_TRUE(Abre("0"));
    // Rows another run wrote after the window opened: one refused, one still waiting.
    LinhaHistorico(Empresa(), 5, "S-1020", "2024-06", "401", "");
    LinhaHistorico(Empresa(), 6, "S-1010", "2024-06", "", "");
    janela->PagCont_Eventos->setCurrentIndex(static_cast<int>(app::TAbaEventos::ConsultaProtocolo));
    QAbstractItemModel* m = janela->DBGrid3->model();
    ASSERT_EQ(m->rowCount(), 6);
    EXPECT_EQ(Texto(Controle<QLabel>("lbResumoHistorico")->text()),
              "Enviados: 6   Aceitos: 4   Recusados: 1   Pendentes: 1");
    // Reads the background colour of column 3. Rows 4 and 5 are the two rows just added, in the
    // order they were written.
    auto fundo = [&](int linha) { return m->index(linha, 3).data(Qt::BackgroundRole).value<QBrush>().color(); };
    EXPECT_EQ(fundo(4), gui::TModeloHistorico::CorRecusado());
    EXPECT_EQ(fundo(5), gui::TModeloHistorico::CorPendente());
    EXPECT_FALSE(m->index(0, 3).data(Qt::BackgroundRole).isValid());
    // The columns the grid always had.
    EXPECT_EQ(Texto(m->headerData(0, Qt::Horizontal).toString()), "COD_REG");
    EXPECT_EQ(m->columnCount(), 18);

    auto* evento = Controle<QComboBox>("cbFiltroEvento");
    auto* periodo = Controle<QComboBox>("cbFiltroPeriodo");
    auto* situacao = Controle<QComboBox>("cbFiltroSituacao");
    ASSERT_EQ(evento->count(), 3); // Todos, S-1010, S-1020
    // S-1010 leaves five rows: the four earlier ones and the waiting row. Adding the period
    // 2024-06 leaves only code 6.
    evento->setCurrentText("S-1010");
    EXPECT_EQ(m->rowCount(), 5);
    periodo->setCurrentText("2024-06");
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, 0).data(Qt::UserRole).toLongLong(), 6);
    EXPECT_EQ(Texto(Controle<QLabel>("lbResumoHistorico")->text()),
              "Enviados: 1   Aceitos: 0   Recusados: 0   Pendentes: 1");
    evento->setCurrentIndex(0);
    periodo->setCurrentIndex(0);
    // The "Recusado" state alone keeps only code 5.
    situacao->setCurrentText("Recusado");
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, 0).data(Qt::UserRole).toLongLong(), 5);
    situacao->setCurrentIndex(0);
    ASSERT_EQ(m->rowCount(), 6);

    // A click on COD_REG's title sorts from the highest down; the current row stays the same row.
    janela->DBGrid3->setCurrentIndex(m->index(1, 0));
    // The click lands five pixels inside the header of column 0, COD_REG.
    QTest::mouseClick(janela->DBGrid3->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(janela->DBGrid3->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    if (m->index(0, 0).data(Qt::UserRole).toLongLong() == 1) // the first click sorted ascending
        QTest::mouseClick(janela->DBGrid3->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(janela->DBGrid3->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    // Sorted from highest to lowest, code 6 comes first and code 1 last. The row that was current,
    // code 2, stays current, and the form follows it.
    EXPECT_EQ(m->index(0, 0).data(Qt::UserRole).toLongLong(), 6);
    EXPECT_EQ(m->index(5, 0).data(Qt::UserRole).toLongLong(), 1);
    EXPECT_EQ(janela->DBGrid3->currentIndex().data(Qt::UserRole).toLongLong(), 2);
    EXPECT_EQ(sessao->form.codRegHistorico, 2);
}

TEST_F(Janela, Atalho81TrazOProtocoloDaLinhaDoHistorico) {
    ASSERT_TRUE(Abre("81", "3"));
    // Shortcut 81 with selection "3" fills the protocol field from the form, and that protocol is
    // not empty.
    EXPECT_EQ(Texto(Controle<QLineEdit>("edProtocolo")->text()), sessao->form.protocoloAtual);
    EXPECT_FALSE(sessao->form.protocoloAtual.empty());
}

TEST_F(Janela, PaginaConsultaStatusRenomeiaOBotao) {
    ASSERT_TRUE(Abre("0"));
    // The status page renames Gerar to "Consultar Protocolo", and any other page restores the
    // name.
    janela->PageControl1->setCurrentIndex(app::pgConsultaStatus);
    EXPECT_EQ(Texto(janela->btnGerar->text()), "Consultar Protocolo");
    janela->PageControl1->setCurrentIndex(app::pgValidacoes);
    EXPECT_EQ(Texto(janela->btnGerar->text()), "Gerar Arquivos e Enviar");
    janela->PageControl1->setCurrentIndex(app::pgConferencia);
    // The conference grid shows the earlier history, so it has rows.
    EXPECT_GT(janela->DBGrid_Historico->model()->rowCount(), 0);
}

TEST_F(Janela, FecharDoAguardeInterrompeAEspera) {
    ASSERT_TRUE(Abre("0"));
    porta->AguardeLimpa();
    porta->AguardeMostra();
    porta->AguardeHabilitaFechar(false);
    porta->AguardeAdiciona("Consultando protocolo:1");
    porta->AguardeAdiciona("Consultando Tentativa:  0");
    // SubstituiUltima rewrites the last line instead of adding one, so the dialog keeps two lines.
    porta->AguardeSubstituiUltima("Consultando Tentativa:  1");
    EXPECT_EQ(Texto(porta->Aguarde().Memo1->toPlainText()), "Consultando protocolo:1\nConsultando Tentativa:  1");
    EXPECT_EQ(porta->AguardeLinhas(),
              (std::vector<std::string>{"Consultando protocolo:1", "Consultando Tentativa:  1"}));
    EXPECT_FALSE(porta->Aguarde().btnFechar->isEnabled());
    EXPECT_TRUE(porta->Aguarde().isVisible());
    porta->AguardeHabilitaFechar(true);
    bool clicou = false;
    // The timer fires while Dorme is waiting, so the dialog keeps answering during the wait and
    // "Fechar" can be pressed.
    QTimer::singleShot(100, [&] {
        // During the wait the dialog answers and "Fechar" works.
        clicou = porta->Aguarde().btnFechar->isEnabled();
        QTest::mouseClick(porta->Aguarde().btnFechar, Qt::LeftButton);
    });
    porta->Dorme(600000); // a poll's wait: ends as soon as "Fechar" is pressed
    EXPECT_TRUE(clicou);
    // Pressing "Fechar" ends the wait early, sets bSairConsulta and hides the dialog.
    EXPECT_TRUE(porta->bSairConsulta);
    EXPECT_FALSE(porta->Aguarde().isVisible());
}

TEST_F(Janela, EscFechaAJanelaELiberaAEmpresa) {
    ASSERT_TRUE(Abre("0"));
    // Esc hides the window.
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    // The hold is released: the company opens again.
    janela.reset();
    sessao.reset();
    EXPECT_TRUE(Abre("0"));
}

TEST_F(Janela, SegundaJanelaNaMesmaEmpresaRecebeATravaESai) {
    ASSERT_TRUE(Abre("0"));
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    // The second copy runs offscreen with no dialogs and reads the same settings folder.
    amb.insert("QT_QPA_PLATFORM", "offscreen");
    amb.insert("TARVEX_SEM_DIALOGOS", "1");
    amb.insert("TARVEX_PASTA_INI", QString::fromStdString(programa.string()));
    p.setProcessEnvironment(amb);
    p.start(TARVEX_BIN_DIR "/tarvex", {QString::fromStdString(Empresa()), "OUTRO", "0"});
    // Gives the second process up to 60 seconds to find the company held and exit.
    ASSERT_TRUE(p.waitForFinished(60000));
    // The second process must exit with code 1 and print the window's hold message on standard
    // error.
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_NE(QString::fromUtf8(p.readAllStandardError()).toStdString().find(app::TFormPrincipal::kMensagemTrava),
              std::string::npos);
}

TEST_F(Janela, XmlsMostradosEmArvoreTextoENavegador) {
    ASSERT_TRUE(Abre("0"));
    // The sent XML is given as two lines, the declaration and one eSocial element holding a single
    // event.
    sessao->form.xmlEnviado = {"<?xml version=\"1.0\"?>", "<eSocial><evt Id=\"A1\"><nr>5</nr></evt></eSocial>"};
    sessao->form.xmlRecebido.clear();
    janela->AplicaModelo();
    janela->MostraXmls();
    ASSERT_EQ(janela->TreeView_Envio->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = janela->TreeView_Envio->topLevelItem(0);
    EXPECT_EQ(Texto(raiz->text(0)), "eSocial");
    ASSERT_EQ(raiz->childCount(), 1);
    // The event's first child is its attribute, shown in brackets. The second is the field "nr",
    // shown as name = value.
    EXPECT_EQ(Texto(raiz->child(0)->child(0)->text(0)), "[Id = \"A1\"]");
    EXPECT_EQ(Texto(raiz->child(0)->child(1)->text(0)), "nr = 5");
    EXPECT_TRUE(raiz->child(0)->isExpanded());
    EXPECT_EQ(janela->TreeView_Envio->currentItem(), raiz);
    EXPECT_NE(janela->findChild<QWidget*>("WebBrowserEnvio"), nullptr);
    EXPECT_EQ(janela->TreeView_Retorno->topLevelItemCount(), 0) << "only the sent views are refreshed";
    // The scratch copy of the sent XML, deleted when the window closes.
    EXPECT_TRUE(fs::exists(sessao->form.sXmlEnvio));
    janela->close();
    EXPECT_FALSE(fs::exists(sessao->form.sXmlEnvio));
}

TEST_F(Janela, ImprimeListaLongaEmPdfComQuebraDePagina) {
    ASSERT_TRUE(Abre("0"));
    // 150 lines are more than one page holds, so the PDF must break across pages.
    const int n = 150;
    for (int i = 0; i < n; ++i)
        sessao->form.validacoes.Linhas.push_back("Linha de validação " + std::to_string(i));
    janela->AplicaModelo();
    janela->PageControl1->setCurrentIndex(app::pgValidacoes);
    auto* impressoras = Controle<QComboBox>("ComboBox1");
    // Choosing the PDF entry sends the print to the file named in arquivoPdf.
    impressoras->setCurrentIndex(impressoras->findText(gui::TfrmeSocial::kImpressoraPdf));
    const fs::path pdf = raiz / "validacoes.pdf";
    janela->arquivoPdf = pdf.string();
    QTest::mouseClick(Controle<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_TRUE(porta->mensagens.empty());
    ASSERT_TRUE(fs::exists(pdf));

    // pdftotext: every page's lines, pages separated by form feeds.
    const fs::path txt = raiz / "validacoes.txt";
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
    std::ifstream in(txt);
    std::stringstream ss;
    ss << in.rdbuf();
    // A form feed starts a new page. A line with "Linha de validação " adds its number to the
    // current page. Lines before a page's first numbered line are that page's header.
    std::vector<std::vector<int>> paginas(1);
    std::vector<std::string> cabecalhos(1); // each page's header lines, joined
    std::string linha;
    // The extra "\n" makes the loop also handle a last line that has no newline.
    for (char ch : ss.str() + "\n") {
        if (ch == '\f') {
            paginas.emplace_back();
            cabecalhos.emplace_back();
            continue;
        }
        if (ch != '\n') {
            linha += ch;
            continue;
        }
        const auto p = linha.find("Linha de validação ");
        if (p != std::string::npos)
            paginas.back().push_back(std::stoi(linha.substr(p + 20)));
        else if (paginas.back().empty())
            cabecalhos.back() += linha + "\n";
        linha.clear();
    }
    // Trailing pages with no numbered line, such as one after a final form feed, are dropped.
    while (!paginas.empty() && paginas.back().empty())
        paginas.pop_back();
    ASSERT_GE(paginas.size(), 2u) << "a list longer than a page";
    const std::size_t porPagina = paginas[0].size();
    // The page count is a rounded-up division. For example, with 60 lines per page, (150 + 59) /
    // 60 = 3 pages.
    EXPECT_EQ(paginas.size(), (n + porPagina - 1) / porPagina) << "full pages, no empty page";
    int esperado = 0;
    // The numbers must run from 0 to 149 across all pages, each once and in order.
    for (const auto& pg : paginas)
        for (int v : pg)
            EXPECT_EQ(v, esperado++) << "every line once, in order";
    EXPECT_EQ(esperado, n);
    // Every page opens with the company, its CNPJ, the date and "página N de M".
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        const std::string& c = cabecalhos[i];
        EXPECT_NE(c.find(sessao->form.nomeEmpresa), std::string::npos) << c;
        EXPECT_NE(c.find("CNPJ: "), std::string::npos) << c;
        // Today's date in dd/mm/yyyy form must appear in every page's header.
        EXPECT_NE(c.find(FormatDateTime("dd/mm/yyyy", TDateTime::Hoje())), std::string::npos) << c;
        EXPECT_NE(c.find("página " + std::to_string(i + 1) + " de " + std::to_string(paginas.size())),
                  std::string::npos)
            << c;
    }
}

TEST_F(Janela, SalvarGravaERelêAsConfiguracoes) {
    ASSERT_TRUE(Abre("0"));
    janela->PageControl1->setCurrentIndex(app::pgDadosEmpresa);
    auto* uf = Controle<QLineEdit>("edt_UF");
    uf->setText("SP");
    Controle<QLineEdit>("edt_IDTRANSMISSOR")->setText("11222333000181");
    Controle<QComboBox>("cVersaoWebService")->setCurrentIndex(1);
    Controle<QComboBox>("cbSSLType")->setCurrentIndex(5);
    QTest::mouseClick(Controle<QPushButton>("Button1"), Qt::LeftButton);
    // Saving shows exactly one message, the success text.
    EXPECT_EQ(porta->mensagens, std::vector<std::string>{" Dados gravados com sucesso! "});
    // Read back by a fresh settings object, as the next start-up will.
    app::TFormDadosEmpresa lido;
    auto cofre = app::CriaCofreAusente();
    // The company folder is passed to LeConfiguracoes, together with the vault, as the session's
    // form holds it.
    lido.LeConfiguracoes((programa / app::TFormDadosEmpresa::kArquivoIni).string(), sessao->form.mDiretorio_Empresa,
                         *cofre);
    EXPECT_EQ(lido.edt_UF, "SP");
    EXPECT_EQ(lido.edt_IDTRANSMISSOR, "11222333000181");
    EXPECT_EQ(lido.cVersaoWebService, 1);
    EXPECT_EQ(lido.cbSSLType, 5);
    // The saved state also reaches the component's web-service settings.
    EXPECT_EQ(sessao->componente.Configuracoes.WebServices.UF(), "SP");
}

TEST_F(Janela, CertificadoDoTokenEscolhidoNaListaDeSelecao) {
    // The certificate list comes from a SoftHSM token whose module the component is given below.
    const std::string modulo = teste::TokenSoftHSM();
    ASSERT_TRUE(Abre("0"));
    sessao->componente.SSL.SetModuloPKCS11(modulo);
    janela->PageControl1->setCurrentIndex(app::pgDadosEmpresa);
    // A file path is typed first, so the test can check that choosing a certificate from the token
    // clears it.
    Controle<QLineEdit>("edtCertificadoDiretorio")->setText("/algum/arquivo.pfx");
    int linhas = -1;
    bool semCnpj = false;
    std::string cnpj, titulo;
    QTimer escolhe;
    QObject::connect(&escolhe, &QTimer::timeout, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        // The timer keeps polling every 50 ms until the selection dialog, by its object name, is
        // the active modal widget.
        if (!dlg || dlg->objectName() != "frSelecionarCertificado") return;
        escolhe.stop();
        auto* grade = dlg->findChild<QTableWidget*>("StringGrid1");
        linhas = grade->rowCount();
        titulo = Texto(grade->horizontalHeaderItem(0)->text());
        for (int i = 0; i < linhas; ++i) {
            // Column 2 holds the certificate's CNPJ. The row with the expected CNPJ becomes the
            // current row before OK is clicked.
            const std::string c = Texto(grade->item(i, 2)->text());
            if (c.empty()) semCnpj = true;
            if (c == "11222333000181") {
                grade->setCurrentCell(i, 0);
                cnpj = c;
            }
        }
        QTest::mouseClick(dlg->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    escolhe.start(50);
    // The click opens the selection dialog, and the timer answers it.
    QTest::mouseClick(Controle<QPushButton>("SpeedButton1"), Qt::LeftButton);
    escolhe.stop();
    // Only certificates that carry a CNPJ are listed.
    EXPECT_GE(linhas, 1);
    EXPECT_FALSE(semCnpj);
    EXPECT_EQ(titulo, "Num.Série");
    EXPECT_EQ(cnpj, "11222333000181");
    EXPECT_EQ(Texto(Controle<QLineEdit>("edt_IDTRANSMISSOR")->text()), cnpj);
    EXPECT_FALSE(Controle<QLineEdit>("eCertificadoNoSerie")->text().isEmpty());
    // Taking the certificate from the token empties the file path, fills the serial number and
    // sets the transmitter to the certificate's CNPJ.
    EXPECT_TRUE(Controle<QLineEdit>("edtCertificadoDiretorio")->text().isEmpty());
    EXPECT_EQ(sessao->componente.SSL.NumeroSerie(), sessao->form.dadosEmpresa.eCertificadoNoSerie);
}

} // namespace
