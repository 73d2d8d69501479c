#pragma once
// A scratch folder for one test, removed at the end.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tarvex::teste {

class TPastaTemporaria {
public:
    TPastaTemporaria() {
        static std::atomic<int> n{0};
        caminho_ = std::filesystem::temp_directory_path() /
                   ("tarvex-dbf-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(caminho_);
        std::filesystem::create_directories(caminho_);
    }
    ~TPastaTemporaria() {
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    const std::filesystem::path& Caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::string& nome) const { return caminho_ / nome; }

private:
    std::filesystem::path caminho_;
};

// Tables of these tests are not synced to the disk (only the process may fail here; the power-cut
// tests use their own file system). Call before the first table of the process is opened.
inline void SemSincronizacao() {
    ::setenv("TARVEX_DBF_SEM_SYNC", "1", 0);
}

// Runs a shell command and returns its standard output.
inline std::string Executa(const std::string& comando, int* status = nullptr) {
    std::string saida;
    FILE* p = ::popen(comando.c_str(), "r");
    if (!p) return saida;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        saida.append(buf, n);
    int st = ::pclose(p);
    if (status) *status = st;
    return saida;
}

} // namespace tarvex::teste
