/*
 * Converts the content of a TValorCampo between its alternatives. Each accessor visits the variant
 * with one lambda per alternative, combined by Visitante, and turns every alternative into the
 * requested kind. Texts are read and written with the process formats. Values that do not fit the
 * target (fractions, overflow, non-finite numbers, unreadable texts) give false, 0, Currency() or
 * TDateTime(), and conversion exceptions are caught.
 */
#include "esocial/TValorCampo.h"

#include "common/Conversoes.h"
#include "common/Formatos.h"
#include "common/eFuncoeseSocial.h"

#include <cmath>
#include <limits>
#include <optional>

namespace tarvex {
namespace {

// Inherits the call operator of each lambda, so std::visit picks the lambda whose parameter
// matches the held alternative.
template <class... F> struct Visitante : F... { using F::operator()...; };
// Older compilers (clang 14) do not deduce aggregate template arguments by themselves.
template <class... F> Visitante(F...) -> Visitante<F...>;

// "1234,5": four decimals at most, trailing zeros dropped, the process decimal separator.
std::string TextoMoeda(Currency c) {
    // Trailing zeros are dropped only when a separator exists, and a separator left last goes too.
    // With ",", 1234.5 formats as "1234,5000" and ends as "1234,5"; 7 gives "7,0000", then "7".
    std::string s = c.Formata(4, Formatos().DecimalSeparator);
    auto p = s.find(Formatos().DecimalSeparator);
    if (p != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (s.size() == p + 1) s.pop_back();
    }
    return s;
}

std::string TextoDataHora(TDateTime d) {
    // A whole value is a date only, and a value without a date part is a time only: 0.5 gives
    // "12:00:00", while a whole day count gives "dd/mm/yyyy".
    const bool temHora = d.Valor() != std::floor(d.Valor());
    const bool temData = !d.SoData().Vazia();
    if (!temHora) return FormatDateTime("dd/mm/yyyy", d);
    if (!temData) return FormatDateTime("hh:nn:ss", d);
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}

// A number written with "," or "." as decimal separator, or nothing.
std::optional<Currency> MoedaDoTexto(const std::string& s) {
    // "," is tried first, so a text that both forms accept is read with "," as separator.
    if (auto c = Currency::TentaParse(s, ',')) return c;
    return Currency::TentaParse(s, '.');
}

double NumeroDoTexto(const std::string& s) {
    std::string t = Trim(s);
    // Each "." becomes the process separator, so StrToFloat accepts either form; unreadable and
    // non-finite results become 0.
    for (char& c : t)
        if (c == '.') c = Formatos().DecimalSeparator;
    try {
        double d = StrToFloat(t);
        return std::isfinite(d) ? d : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// The largest integer whose Currency raw value (times kEscala) still fits an int64; Moeda gives
// Currency() beyond it.
constexpr std::int64_t kMaiorInteiroMoeda = std::numeric_limits<std::int64_t>::max() / Currency::kEscala;

} // namespace

std::string TValorCampo::Texto() const {
    return std::visit(
        Visitante{[](const std::string& s) { return s; }, [](std::int64_t i) { return std::to_string(i); },
                  [](double d) { return FloatToStr(d); }, [](TDateTime d) { return TextoDataHora(d); },
                  [](Currency c) { return TextoMoeda(c); }, [](bool b) { return std::string(b ? "True" : "False"); }},
        v_);
}

bool TValorCampo::Inteiro(std::int64_t& r) const {
    r = 0;
    return std::visit(Visitante{[&](const std::string& s) {
                                    try {
                                        // r was set to 0 above, so a text that StrToInt64 rejects
                                        // leaves 0 and returns false.
                                        r = StrToInt64(s);
                                        return true;
                                    } catch (const std::exception&) {
                                        return false;
                                    }
                                },
                                [&](std::int64_t i) {
                                    r = i;
                                    return true;
                                },
                                [&](double d) {
                                    // 9.0e18 stays below the int64 maximum (about 9.22e18), so the
                                    // cast is defined. 2.5 and NaN return false.
                                    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return false;
                                    r = static_cast<std::int64_t>(d);
                                    return true;
                                },
                                [&](TDateTime d) {
                                    if (d.Valor() != std::floor(d.Valor()) || std::fabs(d.Valor()) > 9.0e18)
                                        return false;
                                    r = static_cast<std::int64_t>(d.Valor());
                                    return true;
                                },
                                [&](Currency c) {
                                    // Only a raw value that is a multiple of kEscala is whole;
                                    // otherwise the division would drop the fraction.
                                    if (c.Bruto() % Currency::kEscala != 0) return false;
                                    r = c.Bruto() / Currency::kEscala;
                                    return true;
                                },
                                [&](bool b) {
                                    r = b ? 1 : 0;
                                    return true;
                                }},
                      v_);
}

double TValorCampo::Numero() const {
    return std::visit(Visitante{[](const std::string& s) { return NumeroDoTexto(s); },
                                [](std::int64_t i) { return static_cast<double>(i); }, [](double d) { return d; },
                                [](TDateTime d) { return d.Valor(); }, [](Currency c) { return c.ParaDouble(); },
                                [](bool b) { return b ? 1.0 : 0.0; }},
                      v_);
}

Currency TValorCampo::Moeda() const {
    // Out-of-range values give Currency(): integers beyond kMaiorInteiroMoeda, doubles and dates
    // whose magnitude reaches 9.0e14, and texts that neither form of MoedaDoTexto reads.
    return std::visit(
        Visitante{
            [](const std::string& s) { return MoedaDoTexto(s).value_or(Currency()); },
            [](std::int64_t i) {
                return (i > kMaiorInteiroMoeda || i < -kMaiorInteiroMoeda) ? Currency() : Currency::DeInteiro(i);
            },
            [](double d) { return (std::isfinite(d) && std::fabs(d) < 9.0e14) ? Currency::DeDouble(d) : Currency(); },
            [](TDateTime d) { return std::fabs(d.Valor()) < 9.0e14 ? Currency::DeDouble(d.Valor()) : Currency(); },
            [](Currency c) { return c; }, [](bool b) { return Currency::DeInteiro(b ? 1 : 0); }},
        v_);
}

TDateTime TValorCampo::Data() const {
    // A text tries the process date format first and DataIso only when that fails; a text neither
    // reads gives TDateTime(). An integer is taken as a day count, and a Boolean gives no date.
    return std::visit(Visitante{[](const std::string& s) {
                                    TDateTime d;
                                    const std::string t = Trim(s);
                                    if (TryStrToDate(t, d)) return d;
                                    try {
                                        return DataIso(t);
                                    } catch (const std::exception&) {
                                        return TDateTime();
                                    }
                                },
                                [](std::int64_t i) { return TDateTime(static_cast<double>(i)); },
                                [](double d) { return std::isfinite(d) ? TDateTime(d) : TDateTime(); },
                                [](TDateTime d) { return d; }, [](Currency c) { return TDateTime(c.ParaDouble()); },
                                [](bool) { return TDateTime(); }},
                      v_);
}

} // namespace tarvex
