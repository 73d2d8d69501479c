#pragma once
// Text <-> number conversions with the suite's rules (never the C locale).
#include <cstdint>
#include <string>

namespace tarvex {

// Decimal integer, optional sign, blanks around allowed. Throws EConvertError
// "'x' não é um valor inteiro válido" otherwise (also on overflow).
std::int64_t StrToInt64(const std::string& s);
int StrToInt(const std::string& s);
int StrToIntDef(const std::string& s, int padrao);
bool TryStrToInt(const std::string& s, int& v);
// Floating point with the process decimal separator; throws EConvertError.
double StrToFloat(const std::string& s);
// Shortest text that reads back as the same double, with the process decimal separator.
std::string FloatToStr(double v);

} // namespace tarvex
