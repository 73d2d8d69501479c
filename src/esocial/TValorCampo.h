#pragma once
// The value of one XML field as it reaches the generator or leaves the reader: a text, an integer,
// a binary floating-point number, a date-time (days since 1899-12-30, 0 = no date), a Currency
// (exact fixed point, never turned into a double on its way to text) or a Boolean. Converts
// implicitly from each of these, so writers pass their values as they hold them.
#include "common/Currency.h"
#include "common/TDateTime.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace tarvex {

class TValorCampo {
public:
    using TConteudo = std::variant<std::string, std::int64_t, double, TDateTime, Currency, bool>;

    TValorCampo() : v_(std::string()) {}
    TValorCampo(std::string s) : v_(std::move(s)) {}
    TValorCampo(const char* s) : v_(std::string(s ? s : "")) {}
    TValorCampo(std::string_view s) : v_(std::string(s)) {}
    template <std::integral I> TValorCampo(I i) {
        if constexpr (std::is_same_v<I, bool>)
            v_ = i;
        else if constexpr (std::is_same_v<I, char>)
            v_ = std::string(1, i); // a character is a one-letter text, not its code
        else
            v_ = static_cast<std::int64_t>(i);
    }
    TValorCampo(double d) : v_(d) {}
    TValorCampo(float d) : v_(static_cast<double>(d)) {}
    TValorCampo(TDateTime d) : v_(d) {}
    TValorCampo(Currency c) : v_(c) {}

    const TConteudo& Conteudo() const { return v_; }
    bool EhTexto() const { return std::holds_alternative<std::string>(v_); }

    // The value in text form with the process formats: a number with the decimal separator ","
    // ("1234,5"), a date as "dd/mm/yyyy" (with " hh:nn:ss" when it has a time), a Boolean as
    // "True"/"False".
    std::string Texto() const;
    // The integer value; false when the value is not a whole number (a text that is no integer, a
    // number with a fraction).
    bool Inteiro(std::int64_t& i) const;
    // Numeric value as a double (0 for a text that is no number).
    double Numero() const;
    // Numeric value as Currency: exact for integers, Currency and texts of up to four decimals.
    Currency Moeda() const;
    // The date-time (a text is read as "dd/mm/yyyy" or "YYYY-MM-DD"; 0 when it is neither).
    TDateTime Data() const;

private:
    TConteudo v_;
};

} // namespace tarvex
