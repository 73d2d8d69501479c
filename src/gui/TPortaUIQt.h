#pragma once
// The UI port of the window: modal message boxes, Yes/No confirmations, the wait dialog
// (TfrmAguradeeSocial) with its progress lines and "Fechar", the event pump and waits that keep the
// window painting. With `semDialogos` (unattended runs and tests) messages are written to standard
// error and kept in `mensagens`, and confirmations take the scripted answers.
// Used only from the GUI thread.
#include "app/TPortaUI.h"

#include <QDialog>

#include <deque>
#include <string>
#include <vector>

class QEventLoop;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tarvex::gui {

class TPortaUIQt;

// "Aguarde...": the progress lines of a long operation and the button that interrupts a poll.
class TfrmAguradeeSocial : public QDialog {
public:
    explicit TfrmAguradeeSocial(TPortaUIQt& porta, QWidget* pai = nullptr);
    QPlainTextEdit* Memo1;
    QLabel* Label1;
    QPushButton* btnFechar;

protected:
    void reject() override; // Esc and the close box act as "Fechar" when it is enabled

private:
    TPortaUIQt& porta_;
};

class TPortaUIQt : public app::TPortaUI {
public:
    explicit TPortaUIQt(bool semDialogos = false);
    ~TPortaUIQt() override;

    // The window the boxes belong to.
    void DefinePai(QWidget* pai);

    void Mensagem(const std::string& texto) override;
    void Informacao(const std::string& texto, const std::string& titulo = "") override;
    bool Confirma(const std::string& pergunta) override;

    void AguardeMostra() override;
    void AguardeEsconde() override;
    void AguardeAdiciona(const std::string& linha) override;
    void AguardeSubstituiUltima(const std::string& linha) override;
    void AguardeLimpa() override;
    std::vector<std::string> AguardeLinhas() const override;
    void AguardeHabilitaFechar(bool habilitado) override;
    void ProcessaMensagens() override;
    void Dorme(int milissegundos) override;

    // "Fechar": sets bSairConsulta, hides the dialog and ends a wait in progress.
    void Fechar();

    TfrmAguradeeSocial& Aguarde() { return *aguarde_; }
    // Unattended mode.
    bool semDialogos;
    std::vector<std::string> mensagens;
    std::deque<bool> respostas;

    // Carriage returns of the form's texts as line breaks.
    static std::string ParaTela(const std::string& texto);

private:
    QWidget* pai_ = nullptr;
    TfrmAguradeeSocial* aguarde_ = nullptr;
    QEventLoop* espera_ = nullptr;
};

} // namespace tarvex::gui
