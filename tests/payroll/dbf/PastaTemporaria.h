#pragma once
// The storage tests' helpers: the scratch folder and the process runner of tests/support, the
// switch that leaves table writes unsynced, the real files' folder and a file's bytes.
#include "support/Executa.h"
#include "support/PastaTemporaria.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvex::teste {

// The real DBF/CDX files of other xBase programs in the shared folder (read them from there; copy
// them to a temporary folder before any write).
inline std::filesystem::path PastaDbfReais() {
    return std::filesystem::path(TARVEX_SHARED_DIR) / "fixtures" / "dbf-reais";
}

// A file's bytes (empty when it cannot be read).
inline std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tables of these tests are not synced to the disk (only the process may fail here; the power-cut
// tests use their own file system). Call before the first table of the process is opened.
inline void SemSincronizacao() {
    ::setenv("TARVEX_DBF_SEM_SYNC", "1", 0);
}

} // namespace tarvex::teste
