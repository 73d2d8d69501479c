#pragma once
// A value passed into the engine: a Locate value, a query parameter, a column written by
// TCampo::SetValor. Text is UTF-8.
#include "common/Currency.h"
#include "common/TDateTime.h"

#include <cstdint>
#include <string>
#include <variant>

namespace tarvex::dbf {

class TValor {
public:
    using Variante = std::variant<std::monostate, std::string, std::int64_t, double, Currency, TDateTime, bool>;

    TValor() = default;
    TValor(const char* texto) : v_(std::string(texto)) {}
    TValor(std::string texto) : v_(std::move(texto)) {}
    TValor(std::string_view texto) : v_(std::string(texto)) {}
    TValor(int n) : v_(static_cast<std::int64_t>(n)) {}
    TValor(long n) : v_(static_cast<std::int64_t>(n)) {}
    TValor(long long n) : v_(static_cast<std::int64_t>(n)) {}
    TValor(double d) : v_(d) {}
    TValor(Currency c) : v_(c) {}
    TValor(TDateTime d) : v_(d) {}
    TValor(bool b) : v_(b) {}

    bool Nulo() const { return std::holds_alternative<std::monostate>(v_); }
    const Variante& Dado() const { return v_; }

    // Conversions with the process formats; throw EConvertError with the text when impossible.
    std::string AsString() const;
    std::int64_t AsInteger() const;
    Currency AsCurrency() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

private:
    Variante v_;
};

} // namespace tarvex::dbf
