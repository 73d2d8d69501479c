/*
 * Supplies the captions of the Eventos tabs and splits a text into memo lines for the window
 * model. Both are plain functions over their arguments, with no shared state.
 */
#include "app/TControlesEventos.h"

namespace tarvex::app {

const char* TituloAba(TAbaEventos aba) {
    // The captions are indexed by the enum's value, so their order must follow TAbaEventos, and
    // the value must be one of its seven tabs.
    static const char* const titulos[kNumAbasEventos] = {
        "   Tabelas   ",
        "   Não Periódicos   ",
        "   Periódicos   ",
        "   Individual   ",
        "   Consulta Protocolo   ",
        "   Exclusão de Evento   ",
        "   Envio Lote/Tabelas   ",
    };
    return titulos[static_cast<int>(aba)];
}

TLinhas LinhasDe(const std::string& texto) {
    TLinhas l;
    std::size_t p = 0;
    // Using <= rather than < makes a trailing line feed yield a final empty line and an empty text
    // yield one empty line: "a\n" gives {"a", ""}, and "" gives {""}.
    while (p <= texto.size()) {
        auto f = texto.find('\n', p);
        if (f == std::string::npos) f = texto.size();
        std::string linha = texto.substr(p, f - p);
        // Only a carriage return directly before the line feed, or at the very end of the text, is
        // dropped; one inside a line stays.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        l.push_back(std::move(linha));
        p = f + 1;
    }
    return l;
}

} // namespace tarvex::app
