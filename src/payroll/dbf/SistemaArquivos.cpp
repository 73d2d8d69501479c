/*
 * Supplies the POSIX implementation of the file-system interface as one function-local static
 * shared by all callers, and the default sync policy read from the environment. Each override
 * forwards straight to the matching system call and returns its result unchanged, so errno stays
 * set for the caller.
 */
#include "payroll/dbf/SistemaArquivos.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvex::dbf {
namespace {

class TSistemaPosix final : public TSistemaArquivos {
public:
    int Abre(const std::filesystem::path& caminho, int flags, int modo) override {
        // O_CLOEXEC is added to every open, so a child process started with exec does not inherit
        // the table and index descriptors or the fcntl locks held on them.
        return ::open(caminho.c_str(), flags | O_CLOEXEC, modo);
    }
    void Fecha(int fd) override { ::close(fd); }
    long Le(int fd, void* buf, std::size_t n, std::uint64_t offset) override {
        // pread and pwrite take the offset explicitly and leave the descriptor's file position
        // alone, so callers never need to seek first.
        return ::pread(fd, buf, n, static_cast<off_t>(offset));
    }
    long Grava(int fd, const void* buf, std::size_t n, std::uint64_t offset) override {
        return ::pwrite(fd, buf, n, static_cast<off_t>(offset));
    }
    // fdatasync flushes the data and the metadata needed to read it back, such as the size, but
    // not timestamps.
    int Sincroniza(int fd) override { return ::fdatasync(fd); }
    int Trunca(int fd, std::uint64_t tamanho) override { return ::ftruncate(fd, static_cast<off_t>(tamanho)); }
    std::int64_t Tamanho(int fd) override {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return -1;
        return static_cast<std::int64_t>(st.st_size);
    }
    int Renomeia(const std::filesystem::path& de, const std::filesystem::path& para) override {
        return ::rename(de.c_str(), para.c_str());
    }
};

} // namespace

TSistemaArquivos& SistemaPosix() {
    static TSistemaPosix s;
    return s;
}

bool TAmbienteDbf::SincronizacaoPadrao() {
    // The lambda runs once, on the first call; later changes to the environment are not seen. Only
    // the exact value "1" turns syncing off: "0", "yes" or an empty value leave it on.
    static const bool padrao = [] {
        const char* e = std::getenv("TARVEX_DBF_SEM_SYNC");
        return !(e && std::strcmp(e, "1") == 0);
    }();
    return padrao;
}

} // namespace tarvex::dbf
