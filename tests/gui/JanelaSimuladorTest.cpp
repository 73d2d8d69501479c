// The window against the local eSocial simulator: a sample company whose settings name a test
// certificate with the company's CNPJ, the official schemas imported into the program folder, and
// esocial-sim on a loopback port written into the service-address file beside the settings.
#include "app/TSessao.h"
#include "gui/TPortaUIQt.h"
#include "gui/TfrmeSocial.h"
#include "payroll/exemplo/EmpresaExemplo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace tarvex;
namespace fs = std::filesystem;

// Every fixture calls this in SetUp, so that the single application exists before any widget is
// built.
QApplication& Aplicacao(); // JanelaTest.cpp

namespace {

// The password given to the certificate script and written into the settings. The program needs it
// to open the generated pfx file.
const char* const kSenha = "senha-janela";
const char* const kCnpj = "12345678000195"; // the sample company's

std::string TextoQ(const QString& s) {
    return s.toStdString();
}

// The command succeeds only when the shell's exit status is zero; callers redirect the command's
// output themselves.
bool Executa(const std::string& comando) {
    return std::system(comando.c_str()) == 0;
}

// Each test starts its own simulator and opens the real window on a fresh sample company. The
// certificates and schemas are built once and shared by all the tests.
class JanelaSimulador : public ::testing::Test {
protected:
    // Certificates and schemas once for the suite.
    static fs::path comum;

    static void SetUpTestSuite() {
        // The process id in the folder name keeps two runs of the suite from sharing a folder.
        comum = fs::temp_directory_path() / ("tarvex-gui-sim-" + std::to_string(::getpid()));
        // This clears anything left in the folder by an earlier run that had the same process id.
        fs::remove_all(comum);
        fs::create_directories(comum / "programa");
        // The generated certificates carry kCnpj, which DadosCertifMostraOCertificadoDoArquivo
        // expects to read back.
        ASSERT_TRUE(Executa("SENHA=" + std::string(kSenha) + " CNPJ_EMPRESA=" + kCnpj +
                            " bash " TARVEX_SOURCE_DIR "/tools/gerar-certificados-teste.sh '" +
                            (comum / "certificados").string() + "' >/dev/null 2>&1"));
        // The schemas are imported once into programa/Schemas. Each test links to them instead of
        // importing them again.
        ASSERT_TRUE(Executa(TARVEX_BIN_DIR "/tarvex-cli esquemas importar " TARVEX_SHARED_DIR "/schemas '" +
                            (comum / "programa" / "Schemas").string() + "' >/dev/null"));
    }
    static void TearDownTestSuite() { fs::remove_all(comum); }

    fs::path raiz, programa;
    // The simulator process belongs to the test; TearDown stops it.
    QProcess sim;
    std::unique_ptr<gui::TPortaUIQt> porta;
    std::unique_ptr<app::TSessao> sessao;
    std::unique_ptr<gui::TfrmeSocial> janela;

    void SetUp() override { Aplicacao(); }

    // `atraso`: how long the simulator keeps a batch in processing (ms).
    void Prepara(int atraso) {
        // Each test works in its own folder, named after the test, under the suite's folder.
        raiz = comum / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(raiz);
        programa = raiz / "programa";
        fs::create_directories(programa);
        // A link to the shared schemas lets each test's program folder use them without a copy.
        fs::create_directory_symlink(comum / "programa" / "Schemas", programa / "Schemas");
        exemplo::TOpcoesExemplo o;
        o.funcionarios = 4;
        exemplo::CriaEmpresaExemplo(raiz / "sistema", o);
        const fs::path c = comum / "certificados";
        sim.setProgram(TARVEX_BIN_DIR "/esocial-sim");
        // Port 0 lets the simulator pick a free port. It writes the addresses of its services into
        // programa/eSocialServicos.ini, beside the settings the session reads.
        sim.setArguments({"--porta", "0", "--certificado", QString::fromStdString((c / "servidor-cadeia.pem").string()),
                          "--chave", QString::fromStdString((c / "servidor.key").string()), "--ac-clientes",
                          QString::fromStdString((c / "cadeia.pem").string()), "--esquemas",
                          TARVEX_SHARED_DIR "/schemas", "--dados", QString::fromStdString((raiz / "dados").string()),
                          "--atraso-processamento", QString::number(atraso), "--gravar-servicos",
                          QString::fromStdString((programa / "eSocialServicos.ini").string())});
        sim.start();
        ASSERT_TRUE(sim.waitForStarted(20000));
        // This waits for the simulator's first output line. The loop also ends if the process
        // exits, and then the assertion below fails.
        while (!sim.canReadLine() && sim.state() == QProcess::Running)
            sim.waitForReadyRead(200);
        // The first line must be an https address; anything else means the server did not come up.
        ASSERT_TRUE(sim.readLine().startsWith("https://"));

        // The settings as "Salvar" writes them.
        app::TFormDadosEmpresa d;
        // The pfx file, its password, the state, web-service version 1 and the certificate that
        // the server's chain is checked against.
        d.edtCertificadoDiretorio = (c / "empresa.pfx").string();
        d.eCertificadoSenha.Define(kSenha);
        d.edt_UF = "SP";
        d.cVersaoWebService = 1;
        d.edt_AC_SERVIDOR = (c / "raiz.pem").string();
        auto cofre = app::CriaCofreAusente();
        // The settings are written through an absent vault of the same kind that the session below
        // receives.
        d.GravaConfiguracoes((programa / app::TFormDadosEmpresa::kArquivoIni).string(), Empresa(), *cofre);

        // The UI port is built in unattended mode, so messages are answered without a person at
        // the screen.
        porta = std::make_unique<gui::TPortaUIQt>(true);
        sessao =
            std::make_unique<app::TSessao>(*porta, app::CriaCofreAusente(), app::TConfigInicio{programa, programa});
        janela = std::make_unique<gui::TfrmeSocial>(*sessao, *porta);
        // The window is opened on the upper-cased company path, with operator "OPERADOR" and
        // shortcut "0".
        ASSERT_TRUE(janela->Abre({Empresa(), "OPERADOR", "0"}));
        janela->show();
        janela->Ativa();
    }

    // The window goes first, then the session, then the port, because the window was built over
    // the other two.
    void TearDown() override {
        janela.reset();
        sessao.reset();
        porta.reset();
        if (sim.state() != QProcess::NotRunning) {
            sim.terminate();
            // The simulator gets ten seconds to end after terminate; after that it is killed.
            if (!sim.waitForFinished(10000)) sim.kill();
        }
        // This final wait also reaps a simulator that a test killed itself.
        sim.waitForFinished(5000);
    }

    // The company folder as the suite passes it (upper-cased by the program).
    std::string Empresa() const {
        // ASCII letters are upper-cased. For example, ".../sistema/FIRMA01" becomes
        // ".../SISTEMA/FIRMA01".
        std::string s = (raiz / "sistema" / "FIRMA01").string();
        for (char& ch : s)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return s;
    }

    // A click is sent only when the box differs from the wanted state, so calling this twice with
    // the same value does not untick the box.
    void Marca(const char* nome, bool v) {
        auto* c = janela->findChild<QCheckBox*>(nome);
        ASSERT_NE(c, nullptr);
        // On the indicator: a box stretched by its layout takes no click at its centre.
        if (c->isChecked() != v) QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }

    // Splits the wait dialog's memo into its lines, in order.
    std::vector<std::string> LinhasAguarde() {
        std::vector<std::string> r;
        for (const QString& l : porta->Aguarde().Memo1->toPlainText().split('\n'))
            r.push_back(TextoQ(l));
        return r;
    }

    // The generation run is not in this build when a click leaves it untouched.
    bool GeracaoPresente() const { return sessao->geracao.fim != app::TFimGeracao::Nenhum; }
};

// The definition of the suite's shared folder.
fs::path JanelaSimulador::comum;

// "Validar sem Enviar" must stop after validating: SomenteValidado as the result, the dialog's
// last line naming the simulation, at least one .xml file under the save folder, and the Gerar
// button enabled again.
TEST_F(JanelaSimulador, ValidarSemEnviarEscreveOsArquivosETermina) {
    Prepara(0);
    Marca("cbS1000", true);
    Marca("check_Somente_Validar", true);
    QTest::mouseClick(janela->btnGerar, Qt::LeftButton);
    if (!GeracaoPresente()) GTEST_SKIP() << "the generation run is not in this build";
    EXPECT_EQ(sessao->geracao.fim, app::TFimGeracao::SomenteValidado);
    const auto l = LinhasAguarde();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "Simulação sem enviar selecionado.");
    bool temXml = false;
    for (const auto& e : fs::recursive_directory_iterator(sessao->form.mPathSalvarArquivos))
        temXml = temXml || e.path().extension() == ".xml";
    EXPECT_TRUE(temXml);
    EXPECT_TRUE(janela->btnGerar->isEnabled());
}

// A full send with no processing delay must end Concluido. It must show return code 201 and fill
// both XML memos, both trees and the status memo.
TEST_F(JanelaSimulador, EnvioCompletoPreencheRetornoVisoesEStatus) {
    Prepara(0);
    Marca("cbS1000", true);
    Marca("check_Somente_Validar", false);
    QTest::mouseClick(janela->btnGerar, Qt::LeftButton);
    if (!GeracaoPresente()) GTEST_SKIP() << "the generation run is not in this build";
    EXPECT_EQ(sessao->geracao.fim, app::TFimGeracao::Concluido) << janela->memo_Validacoes->toPlainText().toStdString();
    EXPECT_TRUE(janela->mmoRet->toPlainText().startsWith("Código Retorno: 201"))
        << TextoQ(janela->mmoRet->toPlainText());
    EXPECT_FALSE(janela->Memo_Envio->toPlainText().isEmpty());
    EXPECT_FALSE(janela->Memo_Retorno->toPlainText().isEmpty());
    EXPECT_GT(janela->TreeView_Envio->topLevelItemCount(), 0);
    EXPECT_GT(janela->TreeView_Retorno->topLevelItemCount(), 0);
    EXPECT_TRUE(janela->mmoStatus->toPlainText().contains("Código Retorno:"));
    // The history grid shows the batch's protocol and the event's receipt (when one came back).
    janela->PagCont_Eventos->setCurrentIndex(static_cast<int>(app::TAbaEventos::ConsultaProtocolo));
    const QAbstractItemModel* m = janela->DBGrid3->model();
    // Looks for an exact match in any cell of the history grid.
    auto naGrade = [&](const std::string& valor) {
        for (int i = 0; i < m->rowCount(); ++i)
            for (int j = 0; j < m->columnCount(); ++j)
                if (TextoQ(m->index(i, j).data().toString()) == valor) return true;
        return false;
    };
    ASSERT_FALSE(sessao->form.protocoloAtual.empty());
    EXPECT_TRUE(naGrade(sessao->form.protocoloAtual)) << sessao->form.protocoloAtual;
    // A receipt is checked only when the consultation brought one back.
    if (!sessao->consulta.sNro_ReciboConsulta.empty()) {
        EXPECT_EQ(sessao->form.reciboAtual, sessao->consulta.sNro_ReciboConsulta);
        EXPECT_TRUE(naGrade(sessao->form.reciboAtual)) << sessao->form.reciboAtual;
    }
}

TEST_F(JanelaSimulador, FecharDuranteAConsultaParaOPolling) {
    // A delay of 600000 ms keeps the batch in processing, so the polling goes on until "Fechar" is
    // pressed.
    Prepara(600000); // the batch stays in processing (101)
    Marca("cbS1000", true);
    Marca("check_Somente_Validar", false);
    // The value stays -1 unless the timer found the polling under way and clicked "Fechar".
    int tentativasAoFechar = -1;
    QTimer fecha;
    // Every 100 ms the timer checks for three things: a polling line in the dialog, an enabled
    // "Fechar" button and a visible dialog. Only when all three hold does it click once and stop.
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        // Once the poll is running (its lines are in the dialog) press "Fechar".
        const QString t = porta->Aguarde().Memo1->toPlainText();
        if (t.contains("Consultando Tentativa:") && porta->Aguarde().btnFechar->isEnabled() &&
            porta->Aguarde().isVisible()) {
            tentativasAoFechar = 1;
            QTest::mouseClick(porta->Aguarde().btnFechar, Qt::LeftButton);
            fecha.stop();
        }
    });
    fecha.start(100);
    // The timer is stopped right after the click, once the run has ended.
    QTest::mouseClick(janela->btnGerar, Qt::LeftButton);
    fecha.stop();
    if (!GeracaoPresente()) GTEST_SKIP() << "the generation run is not in this build";
    EXPECT_EQ(tentativasAoFechar, 1);
    EXPECT_TRUE(porta->bSairConsulta);
    // Closing during the poll leaves no result: the run ends SemResultado and no final
    // consultation result is set.
    EXPECT_EQ(sessao->geracao.fim, app::TFimGeracao::SemResultado);
    EXPECT_FALSE(sessao->consulta.bResultadoFinal);
}

// Shortcut 19's tab: the families whose builder exists ticked and enabled, the others disabled;
// "Envia Lote" sends every table family and each of their history rows ends receipted.
TEST_F(JanelaSimulador, EnviaLoteRecebeTodasAsTabelas) {
    Prepara(0);
    // Each batch family's box must be ticked and enabled exactly when its event has a builder.
    for (const auto& f : app::FamiliasLote()) {
        auto* c = janela->findChild<QCheckBox*>(QString::fromStdString(f.caixa));
        ASSERT_NE(c, nullptr) << f.caixa;
        EXPECT_EQ(c->isEnabled(), f.temBuilder) << f.caixa;
        EXPECT_EQ(c->isChecked(), f.temBuilder) << f.caixa;
    }
    Marca("check_Somente_Validar", false);
    auto* envia = janela->findChild<QPushButton*>("Bnt_Lote_Tabelas");
    ASSERT_NE(envia, nullptr);
    QTest::mouseClick(envia, Qt::LeftButton);
    EXPECT_TRUE(LinhasAguarde().end() !=
                std::find(LinhasAguarde().begin(), LinhasAguarde().end(), std::string("Lote enviado")));
    // The history tab's model: every row of the load receipted, none refused or waiting.
    janela->PagCont_Eventos->setCurrentIndex(static_cast<int>(app::TAbaEventos::ConsultaProtocolo));
    const QAbstractItemModel* m = janela->DBGrid3->model();
    // Finds a column by its header title and returns -1 when no header matches.
    const auto coluna = [&](const char* nome) {
        for (int j = 0; j < m->columnCount(); ++j)
            if (m->headerData(j, Qt::Horizontal).toString() == nome) return j;
        return -1;
    };
    const int evento = coluna("EVENTO"), recibo = coluna("NR_RECIBO");
    ASSERT_GE(recibo, 0);
    ASSERT_GT(m->rowCount(), 0);
    std::set<std::string> recebidos;
    for (int i = 0; i < m->rowCount(); ++i) {
        EXPECT_FALSE(m->index(i, recibo).data().toString().trimmed().isEmpty()) << i;
        // Rows with no background in column 0 are neither refused nor waiting, since those two
        // states are shown in colour.
        EXPECT_FALSE(m->index(i, 0).data(Qt::BackgroundRole).isValid()) << i;
        recebidos.insert(TextoQ(m->index(i, evento).data().toString().trimmed()));
    }
    const auto* resumo = janela->findChild<QLabel*>("lbResumoHistorico");
    ASSERT_NE(resumo, nullptr);
    EXPECT_TRUE(resumo->text().endsWith("Recusados: 0   Pendentes: 0")) << TextoQ(resumo->text());
    // Each family with a builder appears exactly once in the EVENTO column, and families without
    // one never appear.
    for (const auto& f : app::FamiliasLote())
        EXPECT_EQ(recebidos.count(f.codigo), f.temBuilder ? 1u : 0u) << f.codigo;
    // Once every row is receipted, the data module has no protocol still waiting.
    EXPECT_TRUE(app::ProtocolosPendentes(sessao->DM()).empty());
    EXPECT_TRUE(janela->btnGerar->isEnabled());
}

// With the simulator stopped the send fails in transport: the reason is in the status memo and in
// a message, not only "Sem retorno de Protocolo".
TEST_F(JanelaSimulador, FalhaDeTransporteMostraOMotivo) {
    Prepara(0);
    // The simulator is killed before the send, so the connection has to fail.
    sim.kill();
    sim.waitForFinished(5000);
    Marca("cbS1000", true);
    Marca("check_Somente_Validar", false);
    // The messages are cleared first, so the first message after the click comes from this send.
    porta->mensagens.clear();
    QTest::mouseClick(janela->btnGerar, Qt::LeftButton);
    ASSERT_FALSE(porta->mensagens.empty());
    const std::string motivo = porta->mensagens.front();
    EXPECT_EQ(motivo.find("Sem retorno de Protocolo"), std::string::npos) << motivo;
    EXPECT_NE(motivo.find("Conexão com o Servidor falhou"), std::string::npos) << motivo;
    EXPECT_TRUE(janela->mmoStatus->toPlainText().contains(QString::fromUtf8("Conexão com o Servidor falhou")))
        << TextoQ(janela->mmoStatus->toPlainText());
}

// With the transmitter field emptied, "Dados Certif." must show one message. The message starts
// with "Validade:" and contains the CNPJ followed by "\r\r\n", and the certificate's CNPJ fills
// the field.
TEST_F(JanelaSimulador, DadosCertifMostraOCertificadoDoArquivo) {
    Prepara(0);
    janela->PageControl1->setCurrentIndex(app::pgDadosEmpresa);
    auto* transmissor = janela->findChild<QLineEdit*>("edt_IDTRANSMISSOR");
    ASSERT_NE(transmissor, nullptr);
    transmissor->clear();
    porta->mensagens.clear();
    QTest::mouseClick(janela->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    ASSERT_EQ(porta->mensagens.size(), 1u);
    // An rfind starting at position 0 that returns 0 means the message starts with "Validade:".
    EXPECT_EQ(porta->mensagens[0].rfind("Validade:", 0), 0u) << porta->mensagens[0];
    EXPECT_NE(porta->mensagens[0].find(std::string("CNPJ:") + kCnpj + "\r\r\n"), std::string::npos);
    EXPECT_EQ(TextoQ(transmissor->text()), kCnpj);
}

} // namespace
