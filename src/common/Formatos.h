#pragma once
// The process-wide formats every date, number and text conversion of the program uses. They are
// fixed values, never taken from the C locale: the object is constant, so any thread may read it
// at any time.
#include <string>

namespace tarvex {

struct TFormatos {
    std::string ShortDateFormat = "dd/mm/yyyy";
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    // A two-digit year falls in the hundred years that start this many years before the current
    // year (50: in 2026, "30" is 2030 and "80" is 1980).
    int TwoDigitYearCenturyWindow = 50;
};

// The one formats object of the process (read-only).
const TFormatos& Formatos();

// The start-up step that fixes the formats: short date "dd/mm/yyyy", decimal ",", thousands ".",
// two-digit-year window 50. The object already holds them from its construction, so this only makes
// sure it exists before the first thread starts.
void AjustaFormatos();

// Expands a two-digit year with the window: the result lies in the hundred years that start
// `janela` years before `anoAtual`. Years of three or more digits are returned unchanged.
int CompletaAno(int ano, int anoAtual, int janela);

} // namespace tarvex
