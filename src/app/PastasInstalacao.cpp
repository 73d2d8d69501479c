/*
 * Chooses where the program keeps settings, schemas and XML copies from how it is laid out:
 * installed (a bin folder beside a share folder), a writable folder of its own, or else the user's
 * XDG folders. TARVEX_PASTA_INI and TARVEX_PASTA_ESQUEMAS take precedence where they are read.
 * Schemas are searched over an ordered candidate list for the marker file, falling back to the
 * folder schemas would be imported into.
 */
#include "app/PastasInstalacao.h"

#include <algorithm>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace tarvex::app {

namespace fs = std::filesystem;

namespace {

std::string Variavel(const TLeAmbiente& ambiente, const char* nome) {
    const auto v = ambiente(nome);
    return v ? *v : std::string();
}

// HOME first, then the user's passwd entry, then the temporary folder.
fs::path PastaPessoal(const TLeAmbiente& ambiente) {
    if (std::string home = Variavel(ambiente, "HOME"); !home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

// An XDG base folder: the variable when it holds an absolute path (the XDG base directory rules
// ignore relative ones), else the default under the home folder.
fs::path BaseXdg(const TLeAmbiente& ambiente, const char* variavel, const char* padrao) {
    const fs::path p = Variavel(ambiente, variavel);
    if (p.is_absolute()) return p;
    return PastaPessoal(ambiente) / padrao;
}

// A program in a folder of its own that this user can write keeps its files there.
bool PastaPropria(const fs::path& pastaPrograma) {
    return !ProgramaInstalado(pastaPrograma) && PastaGravavel(pastaPrograma);
}

fs::path EsquemasDoUsuario(const TLeAmbiente& ambiente) {
    return BaseXdg(ambiente, "XDG_DATA_HOME", ".local/share") / "tarvex" / "Schemas";
}

// The folder without a trailing separator ("/usr/bin/" is "/usr/bin").
fs::path SemBarraFinal(const fs::path& pasta) {
    // "/usr/bin/" normalizes with an empty filename, so the parent "/usr/bin" is returned.
    const fs::path p = pasta.lexically_normal();
    return p.has_filename() ? p : p.parent_path();
}

fs::path EsquemasDaInstalacao(const fs::path& pastaPrograma) {
    // For example "/opt/x/bin" gives "/opt/x/share/tarvex/Schemas".
    return SemBarraFinal(pastaPrograma).parent_path() / "share" / "tarvex" / "Schemas";
}

} // namespace

bool ProgramaInstalado(const fs::path& pastaPrograma) {
    const fs::path pasta = SemBarraFinal(pastaPrograma);
    std::error_code ec;
    // Installed only when the last folder is "bin" and a sibling "share" folder exists; an error
    // checking that counts as not installed.
    return pasta.filename() == "bin" && fs::is_directory(pasta.parent_path() / "share", ec);
}

bool PastaGravavel(const fs::path& pasta) {
    // Climbs to the nearest existing ancestor, so a folder not yet created counts as writable when
    // that ancestor grants write and search; the root has no relative path, which ends the climb.
    fs::path p = fs::absolute(pasta).lexically_normal();
    std::error_code ec;
    while (!fs::exists(p, ec) && p.has_relative_path())
        p = p.parent_path();
    return fs::is_directory(p, ec) && ::access(p.c_str(), W_OK | X_OK) == 0;
}

fs::path PastaIniPadrao(const fs::path& pastaPrograma, const TLeAmbiente& ambiente) {
    if (std::string ini = Variavel(ambiente, "TARVEX_PASTA_INI"); !ini.empty()) return ini;
    if (PastaPropria(pastaPrograma)) return SemBarraFinal(pastaPrograma);
    return BaseXdg(ambiente, "XDG_CONFIG_HOME", ".config") / "tarvex";
}

std::vector<fs::path> PastasEsquemasCandidatas(const fs::path& pastaPrograma, const TLeAmbiente& ambiente) {
    if (std::string fixa = Variavel(ambiente, "TARVEX_PASTA_ESQUEMAS"); !fixa.empty()) return {fs::path(fixa)};
    std::vector<fs::path> r;
    // Entries are normalized and a repeat is dropped, keeping the first position.
    auto junta = [&r](const fs::path& p) {
        const fs::path n = p.lexically_normal();
        if (std::find(r.begin(), r.end(), n) == r.end()) r.push_back(n);
    };
    const bool instalado = ProgramaInstalado(pastaPrograma);
    // Order sets precedence: a non-installed program's own Schemas folder, then the user's data
    // folder, then the installation's share folder, then XDG_DATA_DIRS.
    if (!instalado) junta(SemBarraFinal(pastaPrograma) / "Schemas");
    junta(EsquemasDoUsuario(ambiente));
    if (instalado) junta(EsquemasDaInstalacao(pastaPrograma));
    std::string pastas = Variavel(ambiente, "XDG_DATA_DIRS");
    if (pastas.empty()) pastas = "/usr/local/share/:/usr/share/";
    std::size_t inicio = 0;
    // The "<=" lets the piece after the last colon be read; empty and relative pieces are skipped,
    // so "/a::rel:/b" adds only "/a/tarvex/Schemas" and "/b/tarvex/Schemas".
    while (inicio <= pastas.size()) {
        const std::size_t fim = std::min(pastas.find(':', inicio), pastas.size());
        const fs::path p = pastas.substr(inicio, fim - inicio);
        if (p.is_absolute()) junta(p / "tarvex" / "Schemas");
        inicio = fim + 1;
    }
    return r;
}

fs::path PastaEsquemasPadrao(const fs::path& pastaPrograma, const TLeAmbiente& ambiente) {
    std::error_code ec;
    for (const fs::path& p : PastasEsquemasCandidatas(pastaPrograma, ambiente))
        if (fs::is_regular_file(p / kEsquemaMarcador, ec)) return p;
    return PastaEsquemasImportacao(pastaPrograma, ambiente);
}

fs::path PastaEsquemasImportacao(const fs::path& pastaPrograma, const TLeAmbiente& ambiente) {
    if (std::string fixa = Variavel(ambiente, "TARVEX_PASTA_ESQUEMAS"); !fixa.empty()) return fixa;
    // A program in its own folder imports there; an installed one imports into its share folder
    // when that can be written or created, else into the user's data folder.
    if (PastaPropria(pastaPrograma)) return SemBarraFinal(pastaPrograma) / "Schemas";
    if (ProgramaInstalado(pastaPrograma) && PastaGravavel(EsquemasDaInstalacao(pastaPrograma)))
        return EsquemasDaInstalacao(pastaPrograma).lexically_normal();
    return EsquemasDoUsuario(ambiente);
}

fs::path PastaCopiasXmlPadrao(const fs::path& pastaPrograma, const TLeAmbiente& ambiente) {
    if (PastaPropria(pastaPrograma)) return SemBarraFinal(pastaPrograma);
    return BaseXdg(ambiente, "XDG_CACHE_HOME", ".cache") / "tarvex";
}

} // namespace tarvex::app
