#pragma once
// A password of a command (the certificate's, the token's PIN, the web database's): from the
// environment variable named (TARVEX_SENHA unless told), else asked on the terminal without echo;
// without either the command fails saying how to give it. Never taken from the command line.
// Handed back scrambled; the typed bytes are wiped.
#include "common/SenhaProtegida.h"

#include <string>

namespace tarvex::cli {

TSenhaProtegida LeSenha(const std::string& pergunta, const char* variavel = "TARVEX_SENHA");

} // namespace tarvex::cli
