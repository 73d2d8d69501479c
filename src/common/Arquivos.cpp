#include "common/Arquivos.h"

#include "common/eFuncoeseSocial.h"

#include <system_error>

namespace tarvex {

std::optional<std::string> AchaNomeSemCaixa(const std::filesystem::path& pasta, const std::string& nome) {
    std::error_code ec;
    if (std::filesystem::exists(pasta / nome, ec)) return nome;
    const std::string alvo = Maiusculas(nome);
    std::optional<std::string> achado;
    for (std::filesystem::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (Maiusculas(n) == alvo && (!achado || n < *achado)) achado = n;
    }
    return achado;
}

} // namespace tarvex
