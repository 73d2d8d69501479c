/*
 * Both entry points go through Roda. It runs the command under the shell with popen, reads
 * standard output to the end in 4 KB blocks, then takes the exit status from pclose. Executa
 * appends "2>&1" so that error output is captured too.
 */
#include "support/Executa.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace tarvex::teste {

namespace {

TSaida Roda(const std::string& comando) {
    TSaida s;
    FILE* p = ::popen(comando.c_str(), "r");
    if (p == nullptr) return s;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        s.texto.append(buf.data(), n);
    const int st = ::pclose(p);
    // A command ended by a signal, or a failed pclose, gives -1 instead of a status.
    s.codigo = st != -1 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

} // namespace

TSaida Executa(const std::string& comando) {
    return Roda(comando + " 2>&1");
}

TSaida ExecutaSaida(const std::string& comando) {
    return Roda(comando);
}

} // namespace tarvex::teste
