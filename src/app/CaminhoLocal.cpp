/*
 * Maps a suite folder text to a local path: the leading form picks a base, then the remaining
 * folder names are resolved one by one against the disk without regard to case until one is
 * missing. Environment reads go through TLeAmbiente so tests can supply their own.
 */
#include "app/CaminhoLocal.h"

#include "common/Arquivos.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace tarvex::app {

namespace fs = std::filesystem;

namespace {

// Both separators split and empty pieces are dropped, so "\\server\share\" yields just "server"
// and "share".
std::vector<std::string> Partes(const std::string& s) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : s) {
        if (c == '\\' || c == '/') {
            if (!atual.empty()) r.push_back(atual);
            atual.clear();
        } else {
            atual.push_back(c);
        }
    }
    if (!atual.empty()) r.push_back(atual);
    return r;
}

} // namespace

TLeAmbiente AmbienteDoProcesso() {
    return [](const std::string& nome) -> std::optional<std::string> {
        const char* v = std::getenv(nome.c_str());
        // An unset and an empty variable are treated alike.
        if (!v || !*v) return std::nullopt;
        return std::string(v);
    };
}

fs::path CaminhoLocal(const std::string& caminhoSuite, const TLeAmbiente& ambiente) {
    std::string resto = caminhoSuite;
    fs::path base;
    auto raiz = [&]() -> fs::path {
        auto r = ambiente ? ambiente("TARVEX_RAIZ") : std::nullopt;
        return r ? fs::path(*r) : fs::path("/");
    };
    if (!resto.empty() && resto[0] == '/') {
        base = "/";
    } else if (resto.size() >= 2 && resto[1] == ':' &&
               ((resto[0] >= 'A' && resto[0] <= 'Z') || (resto[0] >= 'a' && resto[0] <= 'z'))) {
        // A lower-case drive is upper-cased, so "c:\QUIRA" reads TARVEX_UNIDADE_C.
        const char unidade = static_cast<char>(resto[0] >= 'a' ? resto[0] - 'a' + 'A' : resto[0]);
        auto u = ambiente ? ambiente(std::string("TARVEX_UNIDADE_") + unidade) : std::nullopt;
        base = u ? fs::path(*u) : raiz();
        resto = resto.substr(2);
    } else if (!resto.empty() && resto[0] == '\\') {
        base = raiz();
    } else {
        base = fs::current_path();
    }

    fs::path r = base;
    bool existe = true;
    for (const auto& parte : Partes(resto)) {
        if (parte == ".") continue;
        if (parte == "..") {
            // At "/" a ".." leaves "/" as it is, so surplus ".." cannot climb above the root.
            r = r.parent_path();
            continue;
        }
        // After the first name not found, later names are appended as written without lookups,
        // since nothing can exist below a missing folder.
        if (existe) {
            if (auto achado = AchaNomeSemCaixa(r, parte)) {
                r /= *achado;
                continue;
            }
            existe = false;
        }
        r /= parte;
    }
    return r;
}

} // namespace tarvex::app
