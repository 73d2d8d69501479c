#pragma once
// The storage tests' helpers: the scratch folder and the process runner of tests/support, and the
// switch that leaves table writes unsynced.
#include "support/Executa.h"
#include "support/PastaTemporaria.h"

#include <cstdlib>

namespace tarvex::teste {

// Tables of these tests are not synced to the disk (only the process may fail here; the power-cut
// tests use their own file system). Call before the first table of the process is opened.
inline void SemSincronizacao() {
    ::setenv("TARVEX_DBF_SEM_SYNC", "1", 0);
}

} // namespace tarvex::teste
