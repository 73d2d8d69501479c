/*
 * Converts a TValor, whose variant holds nothing, text, a 64-bit integer, a double, a Currency, a
 * TDateTime or a bool, to each of six requested types. Every As* method runs std::visit with one
 * lambda per alternative, joined into a single overload set by Visitante, while the anonymous
 * helpers hold the text parsing and rounding they share. An empty value converts to the zero or
 * empty value of each type. Text follows the process formats from Formatos(), and an impossible
 * conversion throws EConvertError.
 */
#include "payroll/dbf/Valor.h"

#include "common/Conversoes.h"
#include "common/Excecoes.h"
#include "common/Formatos.h"
#include "common/eFuncoeseSocial.h"

#include <cmath>
#include <limits>

namespace tarvex::dbf {
namespace {

// Inherits every lambda's call operator so std::visit finds one overload per alternative; the
// deduction guide below lets Visitante{...} be written without template arguments.
template <class... F> struct Visitante : F... { using F::operator()...; };
template <class... F> Visitante(F...) -> Visitante<F...>;

// Currency as the shortest decimal text: "1234,5" for 1234.50 (the float field's text form).
std::string CurrencyCurta(Currency c) {
    // Four decimals are written, then trailing zeros and a bare separator are cut: 1234.50 gives
    // "1234,5000" and then "1234,5"; 100.00 gives "100,0000", then "100," and then "100", because
    // the loop stops at the separator.
    std::string s = c.Formata(4, Formatos().DecimalSeparator);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == Formatos().DecimalSeparator) s.pop_back();
    return s;
}

std::string DataHoraTexto(TDateTime d) {
    if (d.Vazia()) return "";
    // A whole-number value has no time of day and prints as a date alone; any fraction prints the
    // time to the second.
    if (d.Valor() == std::floor(d.Valor())) return DateToStr(d);
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

std::int64_t Arredonda(double d) {
    // 9.2e18 sits just under the int64 limit of about 9.22e18, so llround never overflows, and NaN
    // and infinities fail as well. llround rounds halves away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        throw EConvertError("'" + FloatToStr(d) + "' não é um valor inteiro válido");
    return static_cast<std::int64_t>(std::llround(d));
}

// Texts of numbers are accepted with the process decimal separator or with ".".
Currency CurrencyDeTexto(const std::string& s) {
    std::string t = Trim(s);
    if (t.empty()) return Currency();
    // The process separator is tried first; only text it cannot parse is read with "." as the
    // separator. Blank text gives a zero amount.
    if (auto c = Currency::TentaParse(t, Formatos().DecimalSeparator)) return *c;
    return Currency::DePonto(t);
}

double FloatDeTexto(const std::string& s) {
    std::string t = Trim(s);
    if (t.empty()) return 0.0;
    // Dots become the process separator only when the text has no separator of its own: with ","
    // as the separator, "12.5" becomes "12,5", while "1.234,5" goes to StrToFloat as written.
    if (Formatos().DecimalSeparator != '.' && t.find('.') != std::string::npos &&
        t.find(Formatos().DecimalSeparator) == std::string::npos) {
        for (char& c : t)
            if (c == '.') c = Formatos().DecimalSeparator;
    }
    return StrToFloat(t);
}

TDateTime DataDeTexto(const std::string& s) {
    std::string t = Trim(s);
    if (t.empty()) return TDateTime();
    // Eight digits are read as yyyymmdd, so "20240131" is 31 January 2024. A dash at index 4 marks
    // an ISO date whose first ten characters are used, so any time after them is dropped. Anything
    // else goes to StrToDate with the process date format.
    if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos)
        return TDateTime::Data(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)));
    if (t.size() >= 10 && t[4] == '-') return DataIso(t.substr(0, 10));
    return StrToDate(t);
}

} // namespace

std::string TValor::AsString() const {
    return std::visit(Visitante{[](std::monostate) { return std::string(); }, [](const std::string& s) { return s; },
                                [](std::int64_t n) { return std::to_string(n); },
                                [](double d) { return FloatToStr(d); }, [](Currency c) { return CurrencyCurta(c); },
                                [](TDateTime d) { return DataHoraTexto(d); },
                                [](bool b) { return std::string(b ? "True" : "False"); }},
                      v_);
}

std::int64_t TValor::AsInteger() const {
    return std::visit(Visitante{[](std::monostate) -> std::int64_t { return 0; },
                                [](const std::string& s) -> std::int64_t {
                                    std::string t = Trim(s);
                                    return t.empty() ? 0 : StrToInt64(t);
                                },
                                [](std::int64_t n) { return n; }, [](double d) { return Arredonda(d); },
                                [](Currency c) { return c.Arredonda(0).Bruto() / Currency::kEscala; },
                                [](TDateTime d) { return Arredonda(std::trunc(d.Valor())); },
                                [](bool b) -> std::int64_t { return b ? 1 : 0; }},
                      v_);
}

Currency TValor::AsCurrency() const {
    return std::visit(
        Visitante{[](std::monostate) { return Currency(); }, [](const std::string& s) { return CurrencyDeTexto(s); },
                  [](std::int64_t n) {
                      // Refuses an integer whose value times Currency::kEscala would overflow the
                      // int64 raw amount, before DeInteiro scales it.
                      if (n > std::numeric_limits<std::int64_t>::max() / Currency::kEscala ||
                          n < std::numeric_limits<std::int64_t>::min() / Currency::kEscala)
                          throw EConvertError("'" + std::to_string(n) + "' não cabe em um valor monetário");
                      return Currency::DeInteiro(n);
                  },
                  [](double d) { return Currency::DeDouble(d); }, [](Currency c) { return c; },
                  [](TDateTime d) { return Currency::DeDouble(d.Valor()); },
                  [](bool b) { return Currency::DeInteiro(b ? 1 : 0); }},
        v_);
}

double TValor::AsFloat() const {
    return std::visit(Visitante{[](std::monostate) { return 0.0; },
                                [](const std::string& s) { return FloatDeTexto(s); },
                                [](std::int64_t n) { return static_cast<double>(n); }, [](double d) { return d; },
                                [](Currency c) { return c.ParaDouble(); }, [](TDateTime d) { return d.Valor(); },
                                [](bool b) { return b ? 1.0 : 0.0; }},
                      v_);
}

TDateTime TValor::AsDateTime() const {
    return std::visit(Visitante{[](std::monostate) { return TDateTime(); },
                                [](const std::string& s) { return DataDeTexto(s); },
                                [](std::int64_t n) { return TDateTime(static_cast<double>(n)); },
                                [](double d) { return TDateTime(d); },
                                [](Currency c) { return TDateTime(c.ParaDouble()); }, [](TDateTime d) { return d; },
                                [](bool) -> TDateTime { throw EConvertError("um valor lógico não é uma data"); }},
                      v_);
}

bool TValor::AsBoolean() const {
    return std::visit(Visitante{[](std::monostate) { return false; },
                                [](const std::string& s) {
                                    std::string t = Maiusculas(Trim(s));
                                    // The text is trimmed and upper-cased, so "t", " True " and
                                    // ".f." are accepted; blank text is false, and any other text,
                                    // such as "1", throws.
                                    if (t == "T" || t == "Y" || t == "S" || t == "TRUE" || t == ".T.") return true;
                                    if (t.empty() || t == "F" || t == "N" || t == "FALSE" || t == ".F.") return false;
                                    throw EConvertError("'" + s + "' não é um valor lógico válido");
                                },
                                [](std::int64_t n) { return n != 0; }, [](double d) { return d != 0.0; },
                                [](Currency c) { return !c.Zero(); }, [](TDateTime d) { return !d.Vazia(); },
                                [](bool b) { return b; }},
                      v_);
}

} // namespace tarvex::dbf
