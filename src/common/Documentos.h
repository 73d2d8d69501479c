#pragma once
// Check digits of the Brazilian taxpayer numbers: CPF (persons, 11 digits), CNPJ (companies,
// 14 digits: 8 root, 4 establishment, 2 check digits) and PIS/NIS (workers' social number, 11
// digits, the last a check digit).
#include <string>

namespace tarvex {

// Punctuation is ignored ("123.456.789-09" is accepted); numbers of one repeated digit are not.
bool ValidaCPF(const std::string& cpf);
bool ValidaCNPJ(const std::string& cnpj);
bool ValidaPIS(const std::string& pis);
// The two check digits for the first 9 (CPF) or 12 (CNPJ) digits; "" when the input is not that
// many digits.
std::string DigitosCPF(const std::string& nove);
std::string DigitosCNPJ(const std::string& doze);
// The check digit for the first 10 digits of a PIS; "" when the input is not 10 digits.
std::string DigitoPIS(const std::string& dez);
// The digits of a text, everything else dropped.
std::string SoNumeros(const std::string& s);

} // namespace tarvex
