#pragma once
// A date and time as the payroll suite stores it: days since 1899-12-30 as a double, the fraction
// being the time of day. 0 means "no date". Negative values (before 1899-12-30) follow the usual
// convention: the integer part counts days back, the fraction is still the time of day.
#include <cstdint>
#include <string>

namespace tarvex {

struct TDataHora {
    int ano = 0, mes = 0, dia = 0;
    int hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
};

class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double dias) : valor_(dias) {}

    // Throws EConvertError for an impossible date or time.
    static TDateTime Data(int ano, int mes, int dia);
    static TDateTime DataHora(int ano, int mes, int dia, int hora, int minuto, int segundo, int ms = 0);
    static bool DataValida(int ano, int mes, int dia);
    static TDateTime Agora(); // local time
    static TDateTime Hoje();  // local date, no time

    constexpr double Valor() const { return valor_; }
    constexpr bool Vazia() const { return valor_ == 0.0; }
    TDataHora Decodifica() const;
    int Ano() const { return Decodifica().ano; }
    int Mes() const { return Decodifica().mes; }
    int Dia() const { return Decodifica().dia; }
    // The date part (time removed) and the time part.
    TDateTime SoData() const;
    // Day of the week, 1 = Sunday ... 7 = Saturday.
    int DiaDaSemana() const;
    TDateTime MaisDias(int dias) const;

    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.valor_ == b.valor_; }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) { return a.valor_ <=> b.valor_; }

private:
    double valor_ = 0.0;
};

// Formats with the picture letters of the payroll suite: d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss, z, zzz, "/" (date
// separator of the formats), ":" (time separator), and quoted literals ('...' or "..."). "mm" right after an "h"/"hh"
// means minutes.
std::string FormatDateTime(const std::string& formato, TDateTime dt);
// The short date of the process formats ("dd/mm/yyyy"); an empty date gives "".
std::string DateToStr(TDateTime dt);
// "dd/mm/yyyy" (separator of the formats), also "d/m/yy" with the two-digit-year window.
// Throws EConvertError naming the text when it is not a date.
TDateTime StrToDate(const std::string& texto);
bool TryStrToDate(const std::string& texto, TDateTime& dt);
// "YYYY-MM-DD", the XML date form; throws EConvertError.
TDateTime DataIso(const std::string& texto);

} // namespace tarvex
