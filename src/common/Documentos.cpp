/*
 * Computes and checks the mod-11 check digits of CPF, CNPJ and PIS numbers. Each Valida* function
 * keeps only the digits through SoNumeros and rejects a wrong length or a number made of one
 * repeated digit. It then recomputes the check digits from the leading digits and compares them,
 * as text, with the trailing ones. The Digito* helpers feed DigitoMod11 with a weight table. CPF
 * and CNPJ run it twice, the second pass over the base digits plus the first check digit.
 */
#include "common/Documentos.h"

namespace tarvex {
namespace {

bool TodosDigitos(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool Repetido(const std::string& s) {
    // Only called after a size check of 11 or 14, so s[0] always exists.
    return s.find_first_not_of(s[0]) == std::string::npos;
}

char DigitoMod11(const std::string& s, const int* pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        soma += (s[i] - '0') * pesos[i];
    int r = soma % 11;
    // Remainders 0 and 1 both give digit 0; otherwise the digit is 11 - r. For 111444777 the CPF
    // weights sum to 162, leaving 8 and giving '3'.
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

} // namespace

std::string SoNumeros(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r.push_back(c);
    return r;
}

std::string DigitosCPF(const std::string& nove) {
    if (nove.size() != 9 || !TodosDigitos(nove)) return "";
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    char d1 = DigitoMod11(nove, p1);
    // The second digit covers the first one too: 1114447773 sums to 204, leaving 6 and giving '5'.
    char d2 = DigitoMod11(nove + d1, p2);
    return std::string{d1, d2};
}

std::string DigitosCNPJ(const std::string& doze) {
    if (doze.size() != 12 || !TodosDigitos(doze)) return "";
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    char d1 = DigitoMod11(doze, p1);
    char d2 = DigitoMod11(doze + d1, p2);
    return std::string{d1, d2};
}

std::string DigitoPIS(const std::string& dez) {
    if (dez.size() != 10 || !TodosDigitos(dez)) return "";
    static const int p[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return std::string(1, DigitoMod11(dez, p));
}

bool ValidaCPF(const std::string& cpf) {
    std::string d = SoNumeros(cpf);
    if (d.size() != 11 || Repetido(d)) return false;
    return DigitosCPF(d.substr(0, 9)) == d.substr(9);
}

bool ValidaCNPJ(const std::string& cnpj) {
    std::string d = SoNumeros(cnpj);
    if (d.size() != 14 || Repetido(d)) return false;
    return DigitosCNPJ(d.substr(0, 12)) == d.substr(12);
}

bool ValidaPIS(const std::string& pis) {
    std::string d = SoNumeros(pis);
    if (d.size() != 11 || Repetido(d)) return false;
    return DigitoPIS(d.substr(0, 10)) == d.substr(10);
}

} // namespace tarvex
