/*
 * Decides whether a column's value equals a searched value, and picks the comparison from the type
 * the column holds. A null search value matches a null or empty column. Text and unset columns
 * compare as strings, and any other column type is compared after both sides are converted to that
 * type.
 */
#include "payroll/dbf/Comparacao.h"

#include <exception>

namespace tarvex::dbf {

bool ValoresIguais(const TValor& coluna, const TValor& procurado) {
    const auto& c = coluna.Dado();
    if (procurado.Nulo()) return coluna.Nulo() || coluna.AsString().empty();
    if (std::holds_alternative<std::string>(c) || std::holds_alternative<std::monostate>(c))
        return coluna.AsString() == procurado.AsString();
    try {
        if (std::holds_alternative<TDateTime>(c)) return coluna.AsDateTime() == procurado.AsDateTime();
        if (std::holds_alternative<bool>(c)) return coluna.AsBoolean() == procurado.AsBoolean();
        // Floating comparison is chosen when either side holds a double; any other column type
        // falls through to currency.
        if (std::holds_alternative<double>(c) || std::holds_alternative<double>(procurado.Dado()))
            return coluna.AsFloat() == procurado.AsFloat();
        return coluna.AsCurrency() == procurado.AsCurrency();
    } catch (const std::exception&) {
        return false; // a value that does not convert to the column's type
    }
}

} // namespace tarvex::dbf
