#pragma once
// The one door through which the operator workflow talks to whoever runs it: the Qt window, the
// terminal of tarvex-cli or a test recorder. Modal messages, Yes/No confirmations, the lines of the
// wait dialog with its "Fechar" flag, the pump of pending events during long loops, sleeping and
// printing. Not thread-safe: used only from the thread that drives the form model.
#include <exception>
#include <string>
#include <vector>

namespace tarvex::app {

// "Situação Atípica encontrado no Sistema" + three carriage returns + the message: the one text of
// every caught failure.
std::string MensagemPadrao(const std::string& mensagem);

class TPortaUI {
public:
    virtual ~TPortaUI() = default;

    // Modal message box (ShowMessage).
    virtual void Mensagem(const std::string& texto) = 0;
    // Information box with a caption.
    virtual void Informacao(const std::string& texto, const std::string& titulo = "") = 0;
    // Yes/No confirmation; true when Yes.
    virtual bool Confirma(const std::string& pergunta) = 0;

    // Wait dialog: show or hide it, add a progress line or replace the last one.
    virtual void AguardeMostra() {}
    virtual void AguardeEsconde() {}
    virtual void AguardeAdiciona(const std::string& linha) = 0;
    virtual void AguardeSubstituiUltima(const std::string& linha) = 0;
    // Empties its memo.
    virtual void AguardeLimpa() {}
    // The lines of the wait dialog (the validation page copies them).
    virtual std::vector<std::string> AguardeLinhas() const { return {}; }
    // Enables or disables its "Fechar" button.
    virtual void AguardeHabilitaFechar(bool habilitado) { (void)habilitado; }

    // Lets the window handle pending events (so "Fechar" can be pressed during long loops).
    virtual void ProcessaMensagens() {}
    // Sleeps without freezing the window.
    virtual void Dorme(int milissegundos) = 0;
    // Prints lines of text on the selected printer (or wherever the front end sends them).
    virtual void Imprime(const std::vector<std::string>& linhas, const std::string& impressora) {
        (void)linhas;
        (void)impressora;
    }

    // The standard failure message for a caught exception.
    void MensagemErro(const std::exception& e) { Mensagem(MensagemPadrao(e.what())); }
    void MensagemErro(const std::string& texto) { Mensagem(MensagemPadrao(texto)); }

    // Set by the wait dialog's "Fechar" button; every polling loop tests it.
    bool bSairConsulta = false;
};

} // namespace tarvex::app
