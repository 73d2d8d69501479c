/*
 * Implements Currency's exact arithmetic on a 64-bit count of ten-thousandths. Products and scaled
 * quotients are held in 128 bits, and Cabe checks that results fit back into 64 bits. Parsing
 * scans digits by hand, keeping five decimals plus a flag for nonzero digits beyond them, then
 * rounds to four half to even. Arredonda and Formata round half away from zero, and Trunca
 * truncates toward zero. DeTexto and DePonto differ only in the separators they pass to Parse.
 */
#include "common/Currency.h"

#include "common/Excecoes.h"
#include "common/Formatos.h"

#include <cmath>
#include <limits>

namespace tarvex {
namespace {

using i128 = __int128;

[[noreturn]] void Invalido(std::string_view t) {
    throw EConvertError("'" + std::string(t) + "' não é um número válido");
}

// Rounds n / d (d > 0) to an integer, half to even.
i128 DivideParEven(i128 n, i128 d) {
    // Integer division truncates toward zero, so q is off by at most one. Twice the remainder
    // against the divisor decides: beyond half moves q away from zero, and exactly half moves only
    // an odd q. For example 25/10 stays 2, while 35/10 becomes 4.
    i128 q = n / d, r = n % d;
    if (r == 0) return q;
    i128 dobro = (r < 0 ? -r : r) * 2;
    i128 ad = d < 0 ? -d : d;
    int sinal = (n < 0) != (d < 0) ? -1 : 1;
    if (dobro > ad || (dobro == ad && (q % 2 != 0))) q += sinal;
    return q;
}

std::int64_t Cabe(i128 v) {
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw EConvertError("Estouro de valor monetário");
    return static_cast<std::int64_t>(v);
}

// Indexed by 4 - casas to get the rounding step, e.g. 2 decimals gives 100.
const std::int64_t kPot[] = {1, 10, 100, 1000, 10000};

bool Digito(char c) {
    return c >= '0' && c <= '9';
}

// Three digits must follow, then either the end or another separator. With "." for thousands,
// "1.234,5" passes, but "1.2345" fails because a fourth digit follows.
bool GrupoDeTres(std::string_view resto, char decimal, char milhar) {
    if (resto.size() < 3 || !Digito(resto[0]) || !Digito(resto[1]) || !Digito(resto[2])) return false;
    return resto.size() == 3 || resto[3] == decimal || resto[3] == milhar;
}

} // namespace

std::optional<Currency> Currency::TentaParse(std::string_view t, char decimal, char milhar) {
    std::size_t i = 0, fim = t.size();
    while (i < fim && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    while (fim > i && (t[fim - 1] == ' ' || t[fim - 1] == '\t'))
        --fim;
    if (i == fim) return std::nullopt;
    bool negativo = false;
    // Only one sign is taken; a second "-" fails in the loop.
    if (t[i] == '-' || t[i] == '+') {
        negativo = t[i] == '-';
        ++i;
    }
    i128 inteiro = 0;
    int digitosInteiros = 0, digitosDecimais = 0;
    i128 frac = 0; // the first five decimals
    bool restoNaoZero = false;
    bool viuDecimal = false;
    char anterior = 0;
    for (; i < fim; ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            if (!viuDecimal) {
                inteiro = inteiro * 10 + (c - '0');
                // The integer part is rejected as soon as it exceeds the int64 maximum, before
                // scaling.
                if (inteiro > static_cast<i128>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
                ++digitosInteiros;
            } else {
                if (digitosDecimais < 5)
                    frac = frac * 10 + (c - '0');
                else if (c != '0')
                    restoNaoZero = true;
                ++digitosDecimais;
            }
        } else if (c == decimal && !viuDecimal) {
            viuDecimal = true;
        } else if (milhar != 0 && c == milhar && !viuDecimal && anterior >= '0' && anterior <= '9' &&
                   GrupoDeTres(t.substr(i + 1, fim - i - 1), decimal, milhar)) {
            // a grouping separator: exactly three digits follow before the next separator
        } else {
            return std::nullopt;
        }
        // A thousands separator needs a digit right before it, so "1..234" and ".234" fail.
        anterior = c;
    }
    // A text with no digits, such as "-" or ",", fails, while ",5" and "5," are accepted.
    if (digitosInteiros == 0 && digitosDecimais == 0) return std::nullopt;
    int d = digitosDecimais < 5 ? digitosDecimais : 5;
    // Pads to five decimals, so "1,2" gives frac 20000.
    for (int k = d; k < 5; ++k)
        frac *= 10;
    // frac now holds five decimals; round to four, half to even, with the digits beyond as tie-breaker
    i128 quatro = frac / 10;
    int quinto = static_cast<int>(frac % 10);
    i128 total = inteiro * kEscala + quatro;
    // For example "0,00005" stays 0, and "0,00015" becomes 2 because the raw 1 is odd. "0,000051"
    // becomes 1 because a nonzero digit lies beyond.
    if (quinto > 5 || (quinto == 5 && (restoNaoZero || total % 2 != 0))) total += 1;
    // The sign is applied after rounding, so rounding is symmetric around zero.
    if (negativo) total = -total;
    if (total > std::numeric_limits<std::int64_t>::max() || total < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return DeBruto(static_cast<std::int64_t>(total));
}

Currency Currency::Parse(std::string_view t, char decimal, char milhar) {
    auto r = TentaParse(t, decimal, milhar);
    if (!r) Invalido(t);
    return *r;
}

Currency Currency::DeTexto(std::string_view t) {
    const TFormatos& f = Formatos();
    return Parse(t, f.DecimalSeparator, f.ThousandSeparator);
}

Currency Currency::DePonto(std::string_view t) {
    return Parse(t, '.');
}

Currency Currency::DeDouble(double v) {
    // The 9.2e18 bound lies just under the int64 maximum, so the cast below stays defined.
    double e = std::nearbyint(v * kEscala);
    if (!std::isfinite(e) || std::fabs(e) > 9.2e18) throw EConvertError("Estouro de valor monetário");
    return DeBruto(static_cast<std::int64_t>(e));
}

Currency Currency::Arredonda(int casas) const {
    // Four or more decimals return the value unchanged; a negative count is treated as 0.
    if (casas >= 4) return *this;
    if (casas < 0) casas = 0;
    std::int64_t passo = kPot[4 - casas];
    i128 v = v_;
    i128 q = v / passo, r = v % passo;
    // At 2 decimals, 1.2345 (raw 12345) becomes 1.23, and 1.2350 becomes 1.24. -1.2350 becomes
    // -1.24.
    if ((r < 0 ? -r : r) * 2 >= passo) q += (v < 0 ? -1 : 1);
    // Rounding up near the int64 limits can overflow, hence Cabe.
    return DeBruto(Cabe(q * passo));
}

Currency Currency::Trunca(int casas) const {
    if (casas >= 4) return *this;
    if (casas < 0) casas = 0;
    std::int64_t passo = kPot[4 - casas];
    return DeBruto(v_ / passo * passo);
}

std::string Currency::Formata(int casas, char decimal, char milhar) const {
    if (casas < 0) casas = 0;
    if (casas > 4) casas = 4;
    // The value is rounded before splitting, so a carry reaches the integer part: 0.9999 at 2
    // decimals prints "1.00".
    i128 v = Arredonda(casas).v_;
    bool negativo = v < 0;
    if (negativo) v = -v;
    auto inteiro = static_cast<unsigned long long>(v / kEscala);
    // Drops the decimals not shown, e.g. 2 decimals of raw 12345 keep 2345 / 100 = 23.
    auto frac = static_cast<unsigned long long>(v % kEscala) / static_cast<unsigned long long>(kPot[4 - casas]);
    std::string s = std::to_string(inteiro);
    if (milhar != 0) {
        std::string g;
        int n = 0;
        for (auto it = s.rbegin(); it != s.rend(); ++it) {
            // Inserts a separator before every third digit from the right: 1234567 gives
            // "1.234.567".
            if (n > 0 && n % 3 == 0) g.insert(g.begin(), milhar);
            g.insert(g.begin(), *it);
            ++n;
        }
        s = g;
    }
    std::string r = negativo ? "-" + s : s;
    if (casas > 0) {
        std::string f = std::to_string(frac);
        r += decimal;
        // Left-pads the decimals, so frac 5 at 2 decimals gives "05".
        r += std::string(casas - f.size(), '0') + f;
    }
    return r;
}

std::string Currency::ParaTexto(int casas, bool milhar) const {
    const TFormatos& f = Formatos();
    return Formata(casas, f.DecimalSeparator, milhar ? f.ThousandSeparator : 0);
}

Currency& Currency::operator+=(Currency o) {
    v_ = Cabe(static_cast<i128>(v_) + o.v_);
    return *this;
}

Currency& Currency::operator-=(Currency o) {
    v_ = Cabe(static_cast<i128>(v_) - o.v_);
    return *this;
}

Currency operator*(Currency a, Currency b) {
    // The raw product carries the scale twice, so it is divided once by kEscala, half to even. For
    // example 1.5 × 1.5: 15000 × 15000 / 10000 = 22500, that is 2.25.
    return Currency::DeBruto(Cabe(DivideParEven(static_cast<i128>(a.v_) * b.v_, Currency::kEscala)));
}

Currency operator*(Currency a, std::int64_t n) {
    return Currency::DeBruto(Cabe(static_cast<i128>(a.v_) * n));
}

Currency operator/(Currency a, Currency b) {
    if (b.v_ == 0) throw EConvertError("Divisão por zero");
    // The numerator is scaled so the quotient stays in ten-thousandths: 1 / 3 gives 100000000 /
    // 30000, rounded to 3333, that is 0.3333.
    return Currency::DeBruto(Cabe(DivideParEven(static_cast<i128>(a.v_) * Currency::kEscala, b.v_)));
}

Currency operator/(Currency a, std::int64_t n) {
    if (n == 0) throw EConvertError("Divisão por zero");
    // A plain integer divisor applies to the raw value directly, with the same half-to-even
    // rounding.
    return Currency::DeBruto(Cabe(DivideParEven(static_cast<i128>(a.v_), n)));
}

} // namespace tarvex
