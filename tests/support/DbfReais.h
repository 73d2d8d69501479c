#pragma once
// The storage tests' view of files: the real DBF/CDX files of other xBase programs in the shared
// folder (read them from there; copy them to a temporary folder before any write), and a file's
// bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvex::teste {

inline std::filesystem::path PastaDbfReais() {
    return std::filesystem::path(TARVEX_SHARED_DIR) / "fixtures" / "dbf-reais";
}

// A file's bytes (empty when it cannot be read).
inline std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace tarvex::teste
