/*
 * Implements the day-count date type and its text conversions. Dates go to and from an absolute
 * day number counted from 0001-01-01, and kBase shifts that number to the 1899-12-30 origin. The
 * time of day is stored as a fraction of 86,400,000 ms. Decodifica splits a value back into fields
 * and is the source for the getters and FormatDateTime. TryStrToDate parses day/month/year with
 * the process separator and fills in a missing or two-digit year from the local clock. StrToDate
 * and DataIso throw EConvertError where TryStrToDate returns false.
 */
#include "common/TDateTime.h"

#include "common/Excecoes.h"
#include "common/Formatos.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace tarvex {
namespace {

constexpr double kMsPorDia = 86400000.0;

constexpr bool Bissexto(int a) {
    return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
}

constexpr int DiasNoMes(int a, int m) {
    constexpr int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && Bissexto(a)) ? 29 : d[m - 1];
}

// Days from 0001-01-01 (day 1) to the date, proleptic Gregorian.
constexpr std::int64_t DiasAbsolutos(int a, int m, int d) {
    // Counts the days of all whole years before a, then the months before m, then the day itself.
    // 0001-01-01 gives 0 + 0 + 1 = 1.
    std::int64_t y = a - 1;
    std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400;
    for (int i = 1; i < m; ++i)
        n += DiasNoMes(a, i);
    return n + d;
}

// A constant expression, so dates made while other files' globals are set up already see it.
constexpr std::int64_t kBase = DiasAbsolutos(1899, 12, 30);

void DeDiasAbsolutos(std::int64_t n, int& a, int& m, int& d) {
    // n = 1 is 0001-01-01
    std::int64_t t = n - 1;
    // Peels off 400-year cycles (146097 days), then centuries (36524 days), then 4-year groups
    // (1461 days), then years.
    std::int64_t y400 = t / 146097;
    t %= 146097;
    std::int64_t y100 = t / 36524;
    // The last day of a 400-year cycle (t = 146096) would give 4 centuries; it belongs to the
    // fourth, so it is clamped to 3.
    if (y100 == 4) y100 = 3;
    t -= y100 * 36524;
    std::int64_t y4 = t / 1461;
    t %= 1461;
    std::int64_t y1 = t / 365;
    // Likewise, 31 December of a leap year (t = 1460) gives 4 and is clamped to the third year.
    if (y1 == 4) y1 = 3;
    t -= y1 * 365;
    a = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    m = 1;
    // t is now the zero-based day of the year; whole months are subtracted until it fits.
    while (t >= DiasNoMes(a, m)) {
        t -= DiasNoMes(a, m);
        ++m;
    }
    d = static_cast<int>(t) + 1;
}

void Dois(std::string& r, int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    r += b;
}

} // namespace

bool TDateTime::DataValida(int ano, int mes, int dia) {
    return ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= DiasNoMes(ano, mes);
}

TDateTime TDateTime::Data(int ano, int mes, int dia) {
    if (!DataValida(ano, mes, dia))
        throw EConvertError("Data inválida: " + std::to_string(ano) + "-" + std::to_string(mes) + "-" +
                            std::to_string(dia));
    // The result is relative to 1899-12-30, so 1899-12-31 is 1 and 1900-01-01 is 2.
    return TDateTime(static_cast<double>(DiasAbsolutos(ano, mes, dia) - kBase));
}

TDateTime TDateTime::DataHora(int ano, int mes, int dia, int hora, int minuto, int segundo, int ms) {
    if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 || ms < 0 || ms > 999)
        throw EConvertError("Hora inválida");
    double dias = Data(ano, mes, dia).Valor();
    // Milliseconds since midnight over the day's length: 12:00 gives 0.5.
    double frac = ((hora * 60.0 + minuto) * 60.0 + segundo) * 1000.0 + ms;
    frac /= kMsPorDia;
    // Before the base date the fraction is still added as a positive time of day.
    return TDateTime(dias >= 0 ? dias + frac : dias - frac);
}

TDateTime TDateTime::Agora() {
    using namespace std::chrono;
    auto agora = system_clock::now();
    std::time_t t = system_clock::to_time_t(agora);
    // to_time_t drops the sub-second part, so the milliseconds come separately from the epoch
    // count.
    int ms = static_cast<int>(duration_cast<milliseconds>(agora.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DataHora(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

TDateTime TDateTime::Hoje() {
    return Agora().SoData();
}

TDataHora TDateTime::Decodifica() const {
    TDataHora r;
    double inteiro = std::trunc(valor_);
    double frac = std::fabs(valor_ - inteiro);
    // The fraction is read as positive whatever the sign, matching DataHora. For -1.5 the day is
    // -1 (1899-12-29) and the time is 12:00.
    auto ms = static_cast<std::int64_t>(std::llround(frac * kMsPorDia));
    std::int64_t dias = static_cast<std::int64_t>(inteiro);
    // Rounding a fraction just under 1 can reach a full day; the carry moves one day further from
    // the base, in the sign's direction.
    if (ms >= static_cast<std::int64_t>(kMsPorDia)) {
        ms -= static_cast<std::int64_t>(kMsPorDia);
        dias += valor_ >= 0 ? 1 : -1;
    }
    DeDiasAbsolutos(dias + kBase, r.ano, r.mes, r.dia);
    r.milissegundo = static_cast<int>(ms % 1000);
    ms /= 1000;
    r.segundo = static_cast<int>(ms % 60);
    ms /= 60;
    r.minuto = static_cast<int>(ms % 60);
    r.hora = static_cast<int>(ms / 60);
    return r;
}

TDateTime TDateTime::SoData() const {
    return TDateTime(std::trunc(valor_));
}

int TDateTime::DiaDaSemana() const {
    // 1899-12-30 was a Saturday (7).
    auto d = static_cast<std::int64_t>(std::trunc(valor_));
    // The inner % can be negative for earlier dates, so 7 is added and % taken again. Day 0 gives
    // 6, so 7 (Saturday); day 1 gives 0, so 1 (Sunday); day -7 gives 6, so 7.
    int r = static_cast<int>(((d + 6) % 7 + 7) % 7);
    return r + 1;
}

TDateTime TDateTime::MaisDias(int dias) const {
    // Adds whole days to the full value, so for non-negative values the time of day is kept.
    return TDateTime(valor_ + dias);
}

std::string FormatDateTime(const std::string& f, TDateTime dt) {
    const TDataHora x = dt.Decodifica();
    const TFormatos& fmt = Formatos();
    std::string r;
    bool depoisDeHora = false;
    std::size_t i = 0;
    // Counts the run of one letter starting at i, in any case, so "MM" and "mm" are the same
    // token.
    auto conta = [&](char c) {
        std::size_t n = 0;
        while (i + n < f.size() && std::tolower(static_cast<unsigned char>(f[i + n])) == c)
            ++n;
        return n;
    };
    while (i < f.size()) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(f[i])));
        // Quoted text is copied without its quotes. An unterminated quote copies the rest of the
        // format.
        if (f[i] == '\'' || f[i] == '"') {
            char q = f[i++];
            while (i < f.size() && f[i] != q)
                r += f[i++];
            if (i < f.size()) ++i;
            continue;
        }
        std::size_t n;
        switch (c) {
        case 'y':
            n = conta('y');
            // One or two y give a two-digit year, three or more give four: 2026 prints as "26" or
            // "2026".
            if (n <= 2)
                Dois(r, x.ano % 100);
            else {
                char b[8];
                std::snprintf(b, sizeof b, "%04d", x.ano);
                r += b;
            }
            i += n;
            break;
        case 'm':
            n = conta('m');
            // depoisDeHora survives only through ':' and literal characters, because those cases
            // and 'h' continue past the reset at the loop's end. So "hh:mm" prints minutes, while
            // in "hh/mm" the '/' resets it and "mm" prints the month.
            if (depoisDeHora) {
                if (n >= 2)
                    Dois(r, x.minuto);
                else
                    r += std::to_string(x.minuto);
                depoisDeHora = false;
            } else if (n >= 2)
                Dois(r, x.mes);
            else
                r += std::to_string(x.mes);
            i += n;
            break;
        case 'd':
            n = conta('d');
            if (n >= 2)
                Dois(r, x.dia);
            else
                r += std::to_string(x.dia);
            i += n;
            break;
        case 'h':
            n = conta('h');
            if (n >= 2)
                Dois(r, x.hora);
            else
                r += std::to_string(x.hora);
            depoisDeHora = true;
            i += n;
            continue;
        case 'n':
            n = conta('n');
            if (n >= 2)
                Dois(r, x.minuto);
            else
                r += std::to_string(x.minuto);
            i += n;
            break;
        case 's':
            n = conta('s');
            if (n >= 2)
                Dois(r, x.segundo);
            else
                r += std::to_string(x.segundo);
            i += n;
            break;
        case 'z': {
            n = conta('z');
            char b[8];
            // One or two z print the milliseconds unpadded; three or more pad them to three
            // digits.
            std::snprintf(b, sizeof b, n >= 3 ? "%03d" : "%d", x.milissegundo);
            r += b;
            i += n;
            break;
        }
        case '/':
            r += fmt.DateSeparator;
            ++i;
            break;
        case ':':
            r += fmt.TimeSeparator;
            ++i;
            continue;
        default:
            r += f[i++];
            continue;
        }
        // Reached only by tokens that break, so any of them ends the "minutes after hour" reading.
        depoisDeHora = false;
    }
    return r;
}

std::string DateToStr(TDateTime dt) {
    if (dt.Vazia()) return "";
    return FormatDateTime(Formatos().ShortDateFormat, dt);
}

bool TryStrToDate(const std::string& texto, TDateTime& dt) {
    const TFormatos& fmt = Formatos();
    int partes[3] = {0, 0, 0};
    int digitos[3] = {0, 0, 0};
    int k = 0;
    std::size_t i = 0;
    // Only spaces are trimmed; tabs or any other character fail the parse.
    while (i < texto.size() && texto[i] == ' ')
        ++i;
    std::size_t fim = texto.size();
    while (fim > i && texto[fim - 1] == ' ')
        --fim;
    if (i == fim) return false;
    for (; i < fim; ++i) {
        char c = texto[i];
        if (c >= '0' && c <= '9') {
            // More than four digits in one part fails, so each part fits an int.
            if (digitos[k] >= 4) return false;
            partes[k] = partes[k] * 10 + (c - '0');
            ++digitos[k];
        } else if (c == fmt.DateSeparator) {
            if (digitos[k] == 0 || k == 2) return false;
            ++k;
        } else {
            return false;
        }
    }
    if (digitos[k] == 0) return false;
    // Fields are always in day, month, year order, whatever ShortDateFormat says.
    int dia = partes[0], mes = partes[1], ano;
    if (k == 2) {
        ano = partes[2];
        // Years of one or two digits use the window. "5/3/30" read in 2026 gives 2030-03-05, and
        // "0" gives 2000. Three digits are taken as written.
        if (digitos[2] <= 2) {
            std::time_t t = std::time(nullptr);
            std::tm tm{};
            localtime_r(&t, &tm);
            ano = CompletaAno(ano, tm.tm_year + 1900, fmt.TwoDigitYearCenturyWindow);
        }
    } else if (k == 1) {
        // "dd/mm" alone takes the current local year.
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        ano = tm.tm_year + 1900;
    } else {
        return false;
    }
    if (!TDateTime::DataValida(ano, mes, dia)) return false;
    dt = TDateTime::Data(ano, mes, dia);
    return true;
}

TDateTime StrToDate(const std::string& texto) {
    TDateTime dt;
    if (!TryStrToDate(texto, dt)) throw EConvertError("'" + texto + "' não é uma data válida");
    return dt;
}

TDateTime DataIso(const std::string& t) {
    int a, m, d;
    char sobra;
    // The fixed length, the dashes at positions 4 and 7 and sscanf stopping at 3 fields (no
    // character for %c) hold the text to the YYYY-MM-DD shape.
    if (t.size() != 10 || std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &a, &m, &d, &sobra) != 3 || t[4] != '-' ||
        t[7] != '-' || !TDateTime::DataValida(a, m, d))
        throw EConvertError("'" + t + "' não é uma data válida");
    return TDateTime::Data(a, m, d);
}

} // namespace tarvex
