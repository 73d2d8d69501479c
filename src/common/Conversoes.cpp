/*
 * Converts between text and numbers without the C locale. Integers go through std::from_chars on
 * the trimmed text and are range-checked before narrowing to int. Floats first map the process
 * decimal separator to the point that from_chars expects.
 */
#include "common/Conversoes.h"

#include "common/Excecoes.h"
#include "common/Formatos.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tarvex {
namespace {

// Only spaces are trimmed, not tabs.
std::string_view AparaEspacos(const std::string& s) {
    std::size_t i = 0, f = s.size();
    while (i < f && s[i] == ' ')
        ++i;
    while (f > i && s[f - 1] == ' ')
        --f;
    return std::string_view(s).substr(i, f - i);
}

bool Inteiro(const std::string& s, std::int64_t& v) {
    std::string_view t = AparaEspacos(s);
    // from_chars accepts a leading minus but not a plus, hence the strip. A lone "+" or a blank
    // text fails, and so does "+-5".
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be consumed, so "12a" fails; overflow gives result_out_of_range and also
    // fails.
    return ec == std::errc() && p == t.data() + t.size();
}

} // namespace

std::int64_t StrToInt64(const std::string& s) {
    std::int64_t v;
    if (!Inteiro(s, v)) throw EConvertError("'" + s + "' não é um valor inteiro válido");
    return v;
}

int StrToInt(const std::string& s) {
    std::int64_t v = StrToInt64(s);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw EConvertError("'" + s + "' não é um valor inteiro válido");
    return static_cast<int>(v);
}

bool TryStrToInt(const std::string& s, int& v) {
    std::int64_t x;
    if (!Inteiro(s, x) || x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return false;
    v = static_cast<int>(x);
    return true;
}

int StrToIntDef(const std::string& s, int padrao) {
    int v;
    return TryStrToInt(s, v) ? v : padrao;
}

double StrToFloat(const std::string& s) {
    std::string t(AparaEspacos(s));
    const char dec = Formatos().DecimalSeparator;
    // With "," as separator, "1,5" becomes "1.5", while a literal point becomes 'x' so that "1.5"
    // is rejected instead of read as 1.5.
    for (char& c : t) {
        if (c == dec)
            c = '.';
        else if (c == '.')
            c = 'x'; // a point is not the decimal separator here
    }
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // isfinite rejects the "inf" and "nan" texts that from_chars would accept.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v))
        throw EConvertError("'" + s + "' não é um valor de ponto flutuante válido");
    return v;
}

std::string FloatToStr(double v) {
    char b[64];
    auto [p, ec] = std::to_chars(b, b + sizeof b, v);
    // A failed to_chars leaves an empty text. With "," as separator, 0.5 gives "0,5".
    std::string r(b, ec == std::errc() ? p : b);
    for (char& c : r)
        if (c == '.') c = Formatos().DecimalSeparator;
    return r;
}

} // namespace tarvex
