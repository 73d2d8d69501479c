/*
 * Implements the terminal port. Messages and printed lines go to one stream, confirmations read a
 * line from another, and wait-dialog lines are kept in memory for AguardeLinhas and echoed to a
 * third. Every text passes through ParaTerminal first.
 */
#include "app/TPortaUITerminal.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace tarvex::app {

TPortaUITerminal::TPortaUITerminal(std::istream& entrada, std::ostream& saida, std::ostream& progresso)
    : entrada_(entrada), saida_(saida), progresso_(progresso) {}

TPortaUITerminal::TPortaUITerminal() : TPortaUITerminal(std::cin, std::cout, std::cerr) {}

// A lone '\r' and a '\r\n' pair each become one '\n', so MensagemPadrao's three carriage returns
// give three line breaks; a bare '\n' is kept.
std::string TPortaUITerminal::ParaTerminal(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r') {
            r.push_back('\n');
            if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            r.push_back(texto[i]);
        }
    }
    return r;
}

void TPortaUITerminal::Mensagem(const std::string& texto) {
    saida_ << ParaTerminal(texto) << std::endl;
}

void TPortaUITerminal::Informacao(const std::string& texto, const std::string& titulo) {
    if (!titulo.empty()) saida_ << titulo << ": ";
    saida_ << ParaTerminal(texto) << std::endl;
}

bool TPortaUITerminal::Confirma(const std::string& pergunta) {
    saida_ << ParaTerminal(pergunta) << " [s/N] " << std::flush;
    std::string r;
    // End of input or a failed read counts as No, and the newline ends the unanswered prompt's
    // line.
    if (!std::getline(entrada_, r)) {
        saida_ << std::endl;
        return false;
    }
    // Only these exact spellings are Yes; surrounding spaces or "y" give No.
    return r == "s" || r == "S" || r == "sim" || r == "Sim" || r == "SIM";
}

void TPortaUITerminal::AguardeAdiciona(const std::string& linha) {
    linhas_.push_back(linha);
    progresso_ << ParaTerminal(linha) << std::endl;
}

void TPortaUITerminal::AguardeSubstituiUltima(const std::string& linha) {
    // With no line yet, the replacement becomes the first line; on the terminal the new text is
    // still printed as a new line below the old one.
    if (linhas_.empty())
        linhas_.push_back(linha);
    else
        linhas_.back() = linha;
    progresso_ << ParaTerminal(linha) << std::endl;
}

void TPortaUITerminal::Dorme(int milissegundos) {
    if (milissegundos > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
}

void TPortaUITerminal::Imprime(const std::vector<std::string>& linhas, const std::string& impressora) {
    if (!impressora.empty()) saida_ << "== " << impressora << " ==" << std::endl;
    for (const auto& l : linhas)
        saida_ << ParaTerminal(l) << std::endl;
}

} // namespace tarvex::app
