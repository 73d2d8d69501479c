#pragma once
// Conversion of an enumeration to the code text of the eSocial layout and back, driven by one data
// table per enumeration (value + code text). Two forms of table:
//  - plain: row i holds value i, so value -> text is a direct index; text -> value returns the
//    first row whose text matches;
//  - paired: the rows are scanned; value -> text gives the text of the row holding the value (empty
//    when none does); text -> value gives the last matching row.
// Text comparison ignores ASCII case. An unknown text gives the value of the first row and a false
// flag; nothing here throws. Each enumeration provides `TabelaConversao(E)` (found by argument
// dependent lookup) returning its table; the tables are static data that live for the whole run.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tarvex {

template <typename E> struct TParConversao {
    E valor;
    std::string_view texto;
};

template <typename E> struct TTabelaConversao {
    std::string_view nome; // the enumeration's name, for messages and tests
    std::span<const TParConversao<E>> pares;
    bool pareada = false;
};

// ASCII case-insensitive equality (the code texts are ASCII).
constexpr bool MesmoTexto(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// True when row i of the table holds value i (the condition of a plain table).
template <typename E> constexpr bool TabelaSequencial(std::span<const TParConversao<E>> pares) {
    for (std::size_t i = 0; i < pares.size(); ++i)
        if (static_cast<std::size_t>(pares[i].valor) != i) return false;
    return true;
}

// The code text of a value.
template <typename E> std::string TextoDe(E valor) {
    const TTabelaConversao<E>& t = TabelaConversao(valor);
    if (!t.pareada) {
        const auto i = static_cast<std::size_t>(valor);
        return i < t.pares.size() ? std::string(t.pares[i].texto) : std::string();
    }
    for (const auto& p : t.pares)
        if (p.valor == valor) return std::string(p.texto);
    return {};
}

// The value of a code text; `ok` tells whether the text was found.
template <typename E> E ValorDe(std::string_view texto, bool& ok) {
    const TTabelaConversao<E>& t = TabelaConversao(E{});
    ok = false;
    if (t.pares.empty()) return E{};
    E resultado = t.pares.front().valor;
    for (const auto& p : t.pares) {
        if (MesmoTexto(p.texto, texto)) {
            resultado = p.valor;
            ok = true;
            if (!t.pareada) break; // plain: first match; paired: last match wins
        }
    }
    return resultado;
}

// Same, for callers that do not need the flag.
template <typename E> E ValorDe(std::string_view texto) {
    bool ok = false;
    return ValorDe<E>(texto, ok);
}

} // namespace tarvex
