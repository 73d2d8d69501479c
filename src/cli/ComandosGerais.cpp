// General subcommands: version.
#include "cli/Comandos.h"
#include "common/Versao.h"

#include <iostream>

namespace tarvex::cli {

void Falha(const std::string& mensagem) {
    std::cerr << mensagem << "\n";
    throw CLI::RuntimeError(1);
}

void RegistraComandosGerais(CLI::App& app) {
    auto* versao = app.add_subcommand("versao", "Mostra a versão do programa");
    versao->callback([] { std::cout << "tarvex-cli " << TARVEX_VERSAO << "\n"; });
}

} // namespace tarvex::cli
