#pragma once
// The UI port of tarvex-cli: messages on the terminal (carriage returns shown as line breaks),
// confirmations read from standard input ("s"/"sim" is Yes; no terminal or end of input is No),
// wait-dialog lines as progress lines on standard error.
#include "app/TPortaUI.h"

#include <iosfwd>
#include <vector>

namespace tarvex::app {

class TPortaUITerminal : public TPortaUI {
public:
    TPortaUITerminal(std::istream& entrada, std::ostream& saida, std::ostream& progresso);
    TPortaUITerminal();

    void Mensagem(const std::string& texto) override;
    void Informacao(const std::string& texto, const std::string& titulo) override;
    bool Confirma(const std::string& pergunta) override;
    void AguardeAdiciona(const std::string& linha) override;
    void AguardeSubstituiUltima(const std::string& linha) override;
    std::vector<std::string> AguardeLinhas() const override { return linhas_; }
    void AguardeLimpa() override { linhas_.clear(); }
    void Dorme(int milissegundos) override;
    void Imprime(const std::vector<std::string>& linhas, const std::string& impressora) override;

    // Turns the form's carriage returns into line breaks for the terminal.
    static std::string ParaTerminal(const std::string& texto);

private:
    std::istream& entrada_;
    std::ostream& saida_;
    std::ostream& progresso_;
    std::vector<std::string> linhas_;
};

} // namespace tarvex::app
