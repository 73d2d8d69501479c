/*
 * Resolves folder, table and index names against a connection's folder without regard to case, one
 * path component at a time, and keeps a list of index file names for each table. SetPath resolves
 * the folder once. Caminho then builds file paths under it, and Resolve also checks that the file
 * exists and reports why it is missing. Failures become EDbfErro, marked ES for refused access and
 * NaoEncontrado for a missing file.
 */
#include "payroll/dbf/Conexao.h"

#include "common/Arquivos.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace tarvex::dbf {
namespace fs = std::filesystem;
namespace {

// Backslashes become slashes so Windows-style names split into components, and trailing blanks are
// dropped: "DADOS\FUNC.DBF  " gives "DADOS/FUNC.DBF".
std::string Normaliza(std::string nome) {
    std::replace(nome.begin(), nome.end(), '\\', '/');
    while (!nome.empty() && nome.back() == ' ')
        nome.pop_back();
    return nome;
}

// Finds one path component in a folder with the suite's rule (AchaNomeSemCaixa); two entries that
// differ only in case are an error naming both.
fs::path Componente(const fs::path& pasta, const std::string& nome) {
    try {
        auto achado = AchaNomeSemCaixa(pasta, nome);
        // An empty path means no entry matched; callers then fall back to the name as given.
        return achado ? pasta / *achado : fs::path();
    } catch (const ENomeAmbiguo& e) {
        throw EDbfErro(e.what());
    }
}

// A folder path resolved component by component with the same rule.
fs::path ResolvePasta(const fs::path& pasta) {
    std::error_code ec;
    // An existing folder, or an empty path, is kept exactly as given; only a missing one is
    // searched without regard to case.
    if (pasta.empty() || fs::is_directory(pasta, ec)) return pasta;
    fs::path atual = pasta.is_absolute() ? pasta.root_path() : fs::path(".");
    bool primeiro = true;
    for (const auto& parte : pasta.is_absolute() ? pasta.relative_path() : pasta) {
        if (parte.empty()) continue;
        fs::path achado = Componente(atual, parte.string());
        // A component that matches nothing abandons the search and returns the original path, so
        // Connect later reports it as not found.
        if (achado.empty()) return pasta;
        // For a relative path the first match drops the "./" prefix that came from starting at
        // ".", so "dados/x" becomes "DADOS/X" rather than "./DADOS/X".
        atual = primeiro && !pasta.is_absolute() ? fs::path(achado.filename()) : achado;
        primeiro = false;
    }
    return atual;
}

std::string SemAcesso(const std::error_code& ec) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return "sem permissão de acesso";
    return "sem acesso (" + ec.message() + ")";
}

} // namespace

void TConexao::SetPath(const fs::path& pasta) {
    // Changing the folder leaves the connection unconnected until Connect checks the new folder.
    pasta_ = ResolvePasta(fs::path(Normaliza(pasta.string())));
    conectada_ = false;
}

void TConexao::Connect() {
    std::error_code ec;
    if (!fs::is_directory(pasta_, ec)) {
        // "Not found" only when it is not there: a file in its place or a refused access say so.
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw EDbfErro("Pasta " + pasta_.string() + ": " + SemAcesso(ec), TTipoErroDbf::ES);
        // is_directory was false without an access error, so an existing path here is a file
        // occupying the folder's name.
        if (fs::exists(pasta_, ec)) throw EDbfErro(pasta_.string() + " é um arquivo, não uma pasta");
        throw EDbfErro("Pasta " + pasta_.string() + " não encontrada");
    }
    conectada_ = true;
}

fs::path TConexao::Caminho(const std::string& nomeOriginal, const std::string& extensaoPadrao) const {
    std::string nome = Normaliza(nomeOriginal);
    fs::path rel(nome);
    // The default extension is added only when the name has none: "FUNC" becomes "FUNC.dbf" while
    // "FUNC.DBX" stays.
    if (!rel.has_extension() && !extensaoPadrao.empty()) rel += extensaoPadrao;
    fs::path base = rel.is_absolute() ? rel.root_path() : pasta_;
    fs::path atual = base;
    fs::path resto = rel.is_absolute() ? rel.relative_path() : rel;
    for (auto it = resto.begin(); it != resto.end(); ++it) {
        fs::path achado = Componente(atual, it->string());
        // Unmatched components are appended as given, so a missing file still yields the path
        // where it would be created.
        atual = achado.empty() ? atual / *it : achado;
    }
    return atual;
}

fs::path TConexao::Resolve(const std::string& nome, const std::string& extensaoPadrao) const {
    fs::path p = Caminho(nome, extensaoPadrao);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw EDbfErro("Arquivo " + nome + " em " + pasta_.string() + ": " + SemAcesso(ec), TTipoErroDbf::ES);
        // Also trying the name without the default extension catches a folder named "FUNC" when
        // "FUNC" was asked for and "FUNC.dbf" was looked up.
        if (fs::is_directory(p, ec) || fs::is_directory(Caminho(nome, ""), ec))
            throw EDbfErro(nome + " em " + pasta_.string() + " é uma pasta, não um arquivo",
                           TTipoErroDbf::NaoEncontrado);
        throw EDbfErro("Arquivo " + nome + " não encontrado em " + pasta_.string(), TTipoErroDbf::NaoEncontrado);
    }
    return p;
}

void TConexao::RegistraIndices(const std::string& tabela, const std::vector<std::string>& arquivos) {
    // Tables are keyed by their upper-case base name, so "dados/Func.dbf" and "FUNC" share one
    // list.
    std::string t = Maiusculas(fs::path(Normaliza(tabela)).stem().string());
    auto& lista = indices_[t];
    for (const auto& a : arquivos) {
        std::string m = Maiusculas(a);
        // Duplicates are detected without regard to case; the spelling registered first is the one
        // kept.
        if (std::find_if(lista.begin(), lista.end(), [&](const std::string& x) { return Maiusculas(x) == m; }) ==
            lista.end())
            lista.push_back(a);
    }
}

std::vector<std::string> TConexao::IndicesDe(const std::string& tabela) const {
    std::string t = Maiusculas(fs::path(Normaliza(tabela)).stem().string());
    auto it = indices_.find(t);
    // An unknown table yields an empty list.
    return it == indices_.end() ? std::vector<std::string>{} : it->second;
}

} // namespace tarvex::dbf
