#pragma once
// A new, empty folder under the system's temporary folder (mkdtemp: a unique name, made with no
// race), removed with all its contents on destruction. Move-only.
#include <filesystem>
#include <string>

namespace tarvex::teste {

class TPastaTemporaria {
public:
    explicit TPastaTemporaria(const std::string& prefixo = "tarvex");
    ~TPastaTemporaria();
    TPastaTemporaria(TPastaTemporaria&& o) noexcept : caminho_(std::move(o.caminho_)) { o.caminho_.clear(); }
    TPastaTemporaria& operator=(TPastaTemporaria&&) = delete;
    TPastaTemporaria(const TPastaTemporaria&) = delete;
    TPastaTemporaria& operator=(const TPastaTemporaria&) = delete;

    const std::filesystem::path& Caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::string& nome) const { return caminho_ / nome; }

private:
    std::filesystem::path caminho_;
};

} // namespace tarvex::teste
