#pragma once
// Tables opened by the storage tests are not synced to the disk: only the process may fail there
// (the power-cut tests use their own file system).
#include <cstdlib>

namespace tarvex::teste {

// Call before the first table of the process is opened.
inline void SemSincronizacao() {
    ::setenv("TARVEX_DBF_SEM_SYNC", "1", 0);
}

} // namespace tarvex::teste
