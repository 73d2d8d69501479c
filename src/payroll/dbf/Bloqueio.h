#pragma once
// Byte-range locks between processes on the conventional offsets of the payroll suite's engine
// (Visual FoxPro scheme): record n = 1 byte at 0x7FFFFFFE - n, append/header lock = 1 byte at
// 0x7FFFFFFE, file lock from 0x77FFFFFF for 0x07FFFFFF bytes; the .cdx file: 1 byte at 0x7FFFFFFE,
// shared to read and exclusive to write. Open-file-description locks (F_OFD_SETLK): they belong to
// the open file, so closing another descriptor of the same file does not drop them, and two opens
// in one process exclude each other as two processes would.
#include <cstdint>

namespace tarvex::dbf {

constexpr std::int64_t kOffsetBloqueio = 0x7FFFFFFE;
constexpr std::int64_t kOffsetArquivo = 0x77FFFFFF;
constexpr std::int64_t kTamanhoArquivo = 0x07FFFFFF;

inline std::int64_t OffsetRegistro(std::uint32_t recno) {
    return kOffsetBloqueio - static_cast<std::int64_t>(recno);
}

// Takes a lock on [offset, offset + tamanho). `espera` blocks until granted; otherwise returns
// false at once when another open file holds a conflicting lock. Throws EDbfErro on other errors.
bool Trava(int fd, std::int64_t offset, std::int64_t tamanho, bool exclusiva, bool espera);
void Destrava(int fd, std::int64_t offset, std::int64_t tamanho);

// Holds one lock for a scope.
class TTrava {
public:
    TTrava() = default;
    TTrava(int fd, std::int64_t offset, std::int64_t tamanho, bool exclusiva)
        : fd_(fd), offset_(offset), tamanho_(tamanho) {
        Trava(fd, offset, tamanho, exclusiva, true);
    }
    ~TTrava() { Libera(); }
    TTrava(TTrava&& o) noexcept : fd_(o.fd_), offset_(o.offset_), tamanho_(o.tamanho_) { o.fd_ = -1; }
    TTrava& operator=(TTrava&&) = delete;
    TTrava(const TTrava&) = delete;
    void Libera() {
        if (fd_ >= 0) Destrava(fd_, offset_, tamanho_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    std::int64_t offset_ = 0, tamanho_ = 0;
};

} // namespace tarvex::dbf
