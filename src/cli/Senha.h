#pragma once
// The certificate password (or the token's PIN) of a command: from the environment variable
// TARVEX_SENHA, else asked on the terminal without echo; empty without a terminal. Never taken
// from the command line. The caller wipes it (app::ApagaSegredo) once handed on.
#include <string>

namespace tarvex::cli {

std::string LeSenha(const std::string& pergunta);

} // namespace tarvex::cli
