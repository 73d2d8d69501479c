#pragma once
// Runs a shell command of a test (an independent checker, the program's own executables) and hands
// back what it printed and how it ended.
#include <string>

namespace tarvex::teste {

struct TSaida {
    int codigo = -1;   // exit status; -1 when the command could not run or was killed
    std::string texto; // what it printed (see below)
};

// Standard output and error output together.
TSaida Executa(const std::string& comando);
// Standard output only; the error output goes to the test program's own.
TSaida ExecutaSaida(const std::string& comando);

} // namespace tarvex::teste
