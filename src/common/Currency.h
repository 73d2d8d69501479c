#pragma once
// Money as the payroll suite keeps it: a 64-bit integer of ten-thousandths (four decimals).
// Never passes through binary floating point: texts are parsed and formatted digit by digit.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

class Currency {
public:
    static constexpr std::int64_t kEscala = 10000;

    constexpr Currency() = default;
    static constexpr Currency DeBruto(std::int64_t decimilesimos) {
        Currency c;
        c.v_ = decimilesimos;
        return c;
    }
    static constexpr Currency DeInteiro(std::int64_t inteiro) { return DeBruto(inteiro * kEscala); }
    // Exact parse of a decimal text with the given separators. Blanks around are allowed, a sign
    // ("-" or "+") may lead, thousand separators are accepted between digits when `milhar` is not
    // 0. More than four decimals round half to even (as the suite's conversion does). Throws
    // EConvertError naming the text when it is not a number or does not fit.
    static Currency Parse(std::string_view texto, char decimal, char milhar = 0);
    // With the process formats (decimal ",", thousands ".").
    static Currency DeTexto(std::string_view texto);
    // The DBF/XML form: "." as decimal separator, no thousands.
    static Currency DePonto(std::string_view texto);
    static std::optional<Currency> TentaParse(std::string_view texto, char decimal, char milhar = 0);
    // Only for values already held as binary doubles (F columns): rounds to four decimals.
    static Currency DeDouble(double v);

    constexpr std::int64_t Bruto() const { return v_; }
    double ParaDouble() const { return static_cast<double>(v_) / kEscala; }
    // Rounds half away from zero to `casas` decimals (0 to 4).
    Currency Arredonda(int casas) const;
    // Truncates toward zero to `casas` decimals.
    Currency Trunca(int casas) const;
    Currency Abs() const { return DeBruto(v_ < 0 ? -v_ : v_); }
    bool Zero() const { return v_ == 0; }

    // Exactly `casas` decimals (rounded half away from zero), `decimal` as separator, `milhar`
    // grouping the integer part when not 0.
    std::string Formata(int casas, char decimal, char milhar = 0) const;
    // With the process formats, e.g. "1.234,56" (milhar true) or "1234,56".
    std::string ParaTexto(int casas = 2, bool milhar = false) const;
    // "1234.56": the XML and DBF form.
    std::string ParaPonto(int casas) const { return Formata(casas, '.'); }

    Currency operator-() const { return DeBruto(-v_); }
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Multiplication by a Currency rounds the exact product to four decimals, half to even.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, std::int64_t n);
    // Division rounds the exact quotient to four decimals, half to even; throws on zero divisor.
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator/(Currency a, std::int64_t n);

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    std::int64_t v_ = 0;
};

} // namespace tarvex
