#pragma once
// TSistemaArquivos: every read, write, sync, truncation and rename of the storage engine goes
// through this small interface. SistemaPosix() is the real one (pread/pwrite/fdatasync); tests
// substitute one that fails the Nth write or sync, returns a short write or ENOSPC, or cuts the
// power (drops everything not yet synced). Locks (fcntl) and the read-only mapping of index files
// use the descriptor directly: they see the same bytes.
//
// TAmbienteDbf is what each open file carries: the file system and the sync policy of the
// connection that opened it. Both live at least as long as the tables of that connection.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace tarvex::dbf {

class TSistemaArquivos {
public:
    virtual ~TSistemaArquivos() = default;
    // Each returns as the POSIX call does: -1 with errno set on failure.
    virtual int Abre(const std::filesystem::path& caminho, int flags, int modo) = 0;
    virtual void Fecha(int fd) = 0;
    virtual long Le(int fd, void* buf, std::size_t n, std::uint64_t offset) = 0;
    virtual long Grava(int fd, const void* buf, std::size_t n, std::uint64_t offset) = 0;
    virtual int Sincroniza(int fd) = 0;
    virtual int Trunca(int fd, std::uint64_t tamanho) = 0;
    virtual std::int64_t Tamanho(int fd) = 0;
    virtual int Renomeia(const std::filesystem::path& de, const std::filesystem::path& para) = 0;
};

// The process's POSIX file system (stateless, thread-safe).
TSistemaArquivos& SistemaPosix();

struct TAmbienteDbf {
    TSistemaArquivos* sa = &SistemaPosix();
    // Whether syncs reach the disk. Off only for bulk work and tests where the process, not the
    // machine, may fail: the write order, which is what survives a killed process, stays the same.
    // The default is on, unless the environment variable TARVEX_DBF_SEM_SYNC=1 was set at start-up.
    bool sincroniza = SincronizacaoPadrao();

    static bool SincronizacaoPadrao();
};

} // namespace tarvex::dbf
