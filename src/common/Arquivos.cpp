/*
 * Resolves names in folders whose entries may differ only in case, and creates private settings
 * folders. AchaNomeSemCaixa prefers the exact entry, then compares upper-cased names over the
 * folder, throwing ENomeAmbiguo with the first two matches in sorted order. CriaPastaPrivada
 * collects the missing folders up to the first existing one or the root, then creates them
 * outermost first with mode 0700.
 */
#include "common/Arquivos.h"

#include "common/eFuncoeseSocial.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace tarvex {

ENomeAmbiguo::ENomeAmbiguo(const std::filesystem::path& pasta, std::string primeiro, std::string segundo)
    : std::runtime_error("Nomes que diferem só em maiúsculas/minúsculas em " + pasta.string() + ": " + primeiro +
                         " e " + segundo + "; use o nome exato"),
      primeiro_(std::move(primeiro)), segundo_(std::move(segundo)) {}

std::optional<std::string> AchaNomeSemCaixa(const std::filesystem::path& pasta, const std::string& nome) {
    std::error_code ec;
    if (std::filesystem::exists(pasta / nome, ec)) return nome;
    const std::string alvo = Maiusculas(nome);
    std::vector<std::string> achados;
    // An error opening or advancing the iterator ends the scan quietly, so an unreadable folder
    // gives nullopt.
    for (std::filesystem::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (Maiusculas(n) == alvo) achados.push_back(n);
    }
    if (achados.empty()) return std::nullopt;
    if (achados.size() > 1) {
        // Sorted, so that the message does not depend on the order the folder lists its entries.
        std::sort(achados.begin(), achados.end());
        throw ENomeAmbiguo(pasta, achados[0], achados[1]);
    }
    return achados.front();
}

void CriaPastaPrivada(const std::filesystem::path& pasta) {
    std::vector<std::filesystem::path> novas;
    std::error_code ec;
    for (std::filesystem::path p = pasta; !p.empty() && !std::filesystem::exists(p, ec) && p.has_relative_path();
         p = p.parent_path())
        novas.push_back(p);
    // It stops at the first failed mkdir; deeper folders are then not attempted.
    for (auto it = novas.rbegin(); it != novas.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0) return;
}

} // namespace tarvex
