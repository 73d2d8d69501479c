/*
 * Implements the UI port on Qt widgets: message and Yes/No boxes parented to the window given to
 * DefinePai, and the "Aguarde..." dialog whose memo collects progress lines. Each call that
 * changes the dialog pumps events, so the window keeps painting while a workflow runs on the GUI
 * thread. Fechar is the shared stop path: the dialog's button and its reject() call it, and it
 * sets bSairConsulta, hides the dialog and quits the loop Dorme is waiting in. In unattended mode
 * text goes to standard error and confirmations pop answers from respostas.
 */
#include "gui/TPortaUIQt.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <iostream>

namespace tarvex::gui {

namespace {
// Converts with the explicit byte length and reads the bytes as UTF-8, so text is not cut at the
// first null.
QString ParaQString(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
} // namespace

TfrmAguradeeSocial::TfrmAguradeeSocial(TPortaUIQt& porta, QWidget* pai) : QDialog(pai), porta_(porta) {
    setObjectName("frmAguradeeSocial");
    setWindowTitle("Aguarde...");
    // Asks for a title bar without the usual window buttons; Esc still reaches reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(16);
    setFont(f);
    auto* l = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(f);
    l->addWidget(Memo1, 1);
    Label1 = new QLabel("Aguarde em processamento", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setVisible(false);
    l->addWidget(Label1);
    btnFechar = new QPushButton("Fechar", this);
    btnFechar->setObjectName("btnFechar");
    btnFechar->setDefault(true);
    l->addWidget(btnFechar, 0, Qt::AlignHCenter);
    // The button goes through the port rather than QDialog::reject, so a wait running in Dorme is
    // ended as well.
    connect(btnFechar, &QPushButton::clicked, this, [this] { porta_.Fechar(); });
    resize(640, 420);
}

// While btnFechar is disabled, Esc and the close box do nothing, so the dialog cannot be dismissed
// in the middle of an operation.
void TfrmAguradeeSocial::reject() {
    if (btnFechar->isEnabled()) porta_.Fechar();
}

TPortaUIQt::TPortaUIQt(bool semDialogos_) : semDialogos(semDialogos_) {
    // Created without a parent; DefinePai later moves it under the window.
    aguarde_ = new TfrmAguradeeSocial(*this);
}

TPortaUIQt::~TPortaUIQt() {
    if (!pai_) delete aguarde_; // otherwise the window owns it
}

void TPortaUIQt::DefinePai(QWidget* pai) {
    pai_ = pai;
    // Passing the current flags keeps it a separate dialog window, because a setParent without
    // flags resets them and would embed it as a child widget.
    aguarde_->setParent(pai, aguarde_->windowFlags());
}

// Maps each CR and each CRLF to a single LF and leaves a lone LF as it is: "a\r\nb\rc" becomes
// "a\nb\nc".
std::string TPortaUIQt::ParaTela(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r') {
            r += '\n';
            if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            r += texto[i];
        }
    }
    return r;
}

void TPortaUIQt::Mensagem(const std::string& texto) {
    // Every message is recorded in mensagens, whether a box is shown or not.
    mensagens.push_back(texto);
    if (semDialogos) {
        std::cerr << ParaTela(texto) << std::endl;
        return;
    }
    QMessageBox::information(pai_, QApplication::applicationDisplayName(), ParaQString(ParaTela(texto)));
}

void TPortaUIQt::Informacao(const std::string& texto, const std::string& titulo) {
    mensagens.push_back(texto);
    if (semDialogos) {
        std::cerr << ParaTela(texto) << std::endl;
        return;
    }
    QMessageBox::information(pai_, titulo.empty() ? QString("Informação") : ParaQString(titulo),
                             ParaQString(ParaTela(texto)));
}

bool TPortaUIQt::Confirma(const std::string& pergunta) {
    mensagens.push_back(pergunta);
    if (semDialogos) {
        std::cerr << ParaTela(pergunta) << std::endl;
        // With no scripted answer left, an unattended confirmation answers No.
        if (respostas.empty()) return false;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    // No is the default button, so Enter declines.
    return QMessageBox::question(pai_, "Confirmação", ParaQString(ParaTela(pergunta)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TPortaUIQt::AguardeMostra() {
    // Modal for the window's input, but shown without a nested loop: the workflow goes on and pumps.
    aguarde_->setWindowModality(Qt::ApplicationModal);
    aguarde_->show();
    aguarde_->raise();
    QCoreApplication::processEvents();
}

void TPortaUIQt::AguardeEsconde() {
    aguarde_->hide();
    QCoreApplication::processEvents();
}

void TPortaUIQt::AguardeAdiciona(const std::string& linha) {
    aguarde_->Memo1->appendPlainText(ParaQString(linha));
    // Keeps the newest line in view by scrolling to the bottom.
    aguarde_->Memo1->verticalScrollBar()->setValue(aguarde_->Memo1->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
}

void TPortaUIQt::AguardeSubstituiUltima(const std::string& linha) {
    QPlainTextEdit* m = aguarde_->Memo1;
    QTextCursor c = m->textCursor();
    c.movePosition(QTextCursor::End);
    // Replaces the text of the last block in place. An empty memo gets the line appended instead,
    // so a first call acts like AguardeAdiciona.
    if (m->document()->blockCount() > 0 && !m->document()->isEmpty()) {
        c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.insertText(ParaQString(linha));
    } else {
        m->appendPlainText(ParaQString(linha));
    }
    QCoreApplication::processEvents();
}

void TPortaUIQt::AguardeLimpa() {
    aguarde_->Memo1->clear();
}

std::vector<std::string> TPortaUIQt::AguardeLinhas() const {
    std::vector<std::string> r;
    // An empty memo returns no lines rather than the single empty string that split would give.
    if (aguarde_->Memo1->document()->isEmpty()) return r;
    for (const QString& l : aguarde_->Memo1->toPlainText().split('\n'))
        r.push_back(l.toStdString());
    return r;
}

void TPortaUIQt::AguardeHabilitaFechar(bool habilitado) {
    aguarde_->btnFechar->setEnabled(habilitado);
    // Raised so that the newly enabled button is not left behind the main window.
    if (habilitado && aguarde_->isVisible()) aguarde_->raise();
}

void TPortaUIQt::ProcessaMensagens() {
    // Pumps for at most 50 ms, so a caller looping on it regains control.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void TPortaUIQt::Dorme(int milissegundos) {
    // A zero or negative wait, or a stop already requested, only pumps once and returns at once.
    if (milissegundos <= 0 || bSairConsulta) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop laco;
    QTimer relogio;
    relogio.setSingleShot(true);
    QObject::connect(&relogio, &QTimer::timeout, &laco, &QEventLoop::quit);
    relogio.start(milissegundos);
    // The previous loop is saved and restored, so a Dorme nested inside another, through pumped
    // events, leaves Fechar able to reach the outer wait once the inner one returns.
    QEventLoop* anterior = espera_;
    espera_ = &laco;
    laco.exec();
    espera_ = anterior;
}

void TPortaUIQt::Fechar() {
    bSairConsulta = true;
    aguarde_->hide();
    // Only the innermost wait is quit; outer waits run on until their own timers fire.
    if (espera_) espera_->quit();
}

} // namespace tarvex::gui
