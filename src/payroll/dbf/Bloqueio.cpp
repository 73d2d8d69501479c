/*
 * Sets and clears open-file-description byte-range locks through fcntl, retrying any call a signal
 * interrupts. Trava returns false only for a busy range when not waiting and throws EDbfErro on
 * any other error, while Destrava ignores errors other than EINTR.
 */
#include "payroll/dbf/Bloqueio.h"

#include "payroll/dbf/ExcecoesDbf.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>

namespace tarvex::dbf {

bool Trava(int fd, std::int64_t offset, std::int64_t tamanho, bool exclusiva, bool espera) {
    struct flock fl {};
    fl.l_type = exclusiva ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = tamanho;
    // OFD locks require l_pid to be zero, and fcntl rejects other values with EINVAL.
    fl.l_pid = 0;
    while (fcntl(fd, espera ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0) {
        if (errno == EINTR) continue;
        if (!espera && (errno == EAGAIN || errno == EACCES)) return false;
        throw EDbfErro(std::string("Falha ao bloquear o arquivo: ") + std::strerror(errno));
    }
    return true;
}

void Destrava(int fd, std::int64_t offset, std::int64_t tamanho) {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = tamanho;
    fl.l_pid = 0;
    while (fcntl(fd, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
    }
}

} // namespace tarvex::dbf
