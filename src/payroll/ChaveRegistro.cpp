/*
 * Turns a record code into the history's key: digits only, leading zeros dropped, then padded to
 * the width.
 */
#include "payroll/ChaveRegistro.h"

#include "common/eFuncoeseSocial.h"

namespace tarvex::payroll {

std::optional<std::string> ChaveRegistro(const std::string& codigo, int largura) {
    const std::string t = Trim(codigo);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // "00012" keeps "12". An all-zero "000" keeps its last "0", because the min with size-1 caps
    // npos.
    std::string digitos = t.substr(std::min(t.find_first_not_of('0'), t.size() - 1));
    if (largura <= 0) return digitos;
    if (digitos.size() > static_cast<std::size_t>(largura)) return std::nullopt;
    return std::string(static_cast<std::size_t>(largura) - digitos.size(), '0') + digitos;
}

} // namespace tarvex::payroll
