/*
 * mkdtemp replaces the six X's of "<temp>/<prefixo>-XXXXXX" in place, so the template string
 * becomes the new folder's path. A failure throws system_error carrying errno.
 */
#include "support/PastaTemporaria.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace tarvex::teste {

TPastaTemporaria::TPastaTemporaria(const std::string& prefixo) {
    std::string modelo = (std::filesystem::temp_directory_path() / (prefixo + "-XXXXXX")).string();
    if (::mkdtemp(modelo.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + modelo);
    caminho_ = modelo;
}

TPastaTemporaria::~TPastaTemporaria() {
    // A moved-from object has an empty path and removes nothing.
    if (caminho_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
}

} // namespace tarvex::teste
