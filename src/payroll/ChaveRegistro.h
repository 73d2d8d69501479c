#pragma once
// The one rule for a record's key as the history keeps it (ES_HIST.REGISTRO): registering a
// generated event, looking up a record's last receipt and marking the source record after a receipt
// all write or compare the key through it, so "12", "012" and "00012" name the same record.
//
// The payroll suite keeps most codes as numbers, and employee, worker and leave codes as texts of
// five or six digits; a key of width 0 is the number's plain text ("12"), a key of width N its
// digits zero-padded to N ("00012"). Either works for numeric and text key columns alike.
#include <optional>
#include <string>

namespace tarvex::payroll {

// The key of a record code for a key width: blanks trimmed; nothing for an empty text, a text that
// is not made of digits, or one with more significant digits than the width holds.
std::optional<std::string> ChaveRegistro(const std::string& codigo, int largura);

} // namespace tarvex::payroll
