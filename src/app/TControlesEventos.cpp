#include "app/TControlesEventos.h"

namespace tarvex::app {

const char* TituloAba(TAbaEventos aba) {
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
    while (p <= texto.size()) {
        auto f = texto.find('\n', p);
        if (f == std::string::npos) f = texto.size();
        std::string linha = texto.substr(p, f - p);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        l.push_back(std::move(linha));
        p = f + 1;
    }
    return l;
}

bool* CaixaEvento(TControlesEventos& c, const std::string& codigo) {
    static const std::map<std::string, bool TControlesEventos::*> caixas = {
        {"S-1000", &TControlesEventos::cbS1000}, {"S-1005", &TControlesEventos::cbS1005},
        {"S-1010", &TControlesEventos::cbS1010}, {"S-1020", &TControlesEventos::cbS1020},
        {"S-1030", &TControlesEventos::cbS1030}, {"S-1050", &TControlesEventos::cbS1050},
        {"S-1070", &TControlesEventos::cbS1070}, {"S-1200", &TControlesEventos::cbS1200},
        {"S-1210", &TControlesEventos::cbS1210}, {"S-1295", &TControlesEventos::cbS1295},
        {"S-1298", &TControlesEventos::cbS1298}, {"S-1299", &TControlesEventos::cbS1299},
        {"S-2200", &TControlesEventos::cbS2200}, {"S-2230", &TControlesEventos::cbS2230},
        {"S-2300", &TControlesEventos::cbS2300}, {"S-3000", &TControlesEventos::cbS3000},
    };
    auto i = caixas.find(codigo);
    return i == caixas.end() ? nullptr : &(c.*(i->second));
}

} // namespace tarvex::app
