// tarvex-cli: every operation of Tarvex without a window.
#include "cli/Comandos.h"
#include "common/Formatos.h"
#include "common/Versao.h"

#include <clocale>
#include <iostream>

namespace {

// Renames CLI11's built-in help labels on the main formatter. Every subcommand later shares this
// same formatter, so the labels apply to their help too.
void TraduzAjuda(CLI::App& app) {
    auto f = app.get_formatter();
    f->label("Usage", "Uso");
    f->label("OPTIONS", "OPÇÕES");
    f->label("SUBCOMMAND", "COMANDO");
    f->label("SUBCOMMANDS", "COMANDOS");
    f->label("REQUIRED", "OBRIGATÓRIO");
    f->label("POSITIONALS", "ARGUMENTOS");
    f->label("TEXT", "TEXTO");
    f->label("INT", "NÚMERO");
    f->label("UINT", "NÚMERO");
    f->label("FLOAT", "NÚMERO");
    f->label("Excludes", "Exclui");
    f->label("Needs", "Requer");
}

} // namespace

int main(int argc, char** argv) {
    tarvex::AjustaFormatos();
    CLI::App app{"Tarvex: cliente eSocial para escritórios de folha de pagamento.\n"
                 "Gera, assina, valida e transmite os eventos do eSocial a partir das tabelas da folha.",
                 "tarvex-cli"};
    app.option_defaults()->group("OPÇÕES");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    app.set_help_all_flag("--ajuda-completa", "Mostra a ajuda de todos os comandos e sai");
    TraduzAjuda(app);
    app.footer("Use 'tarvex-cli COMANDO --help' para a ajuda de um comando.");
    bool versao = false;
    app.add_flag("--versao", versao, "Mostra a versão do programa e sai");
    // Zero or one subcommand is allowed. fallthrough lets options the subcommand does not know,
    // such as --versao, be matched by the main app.
    app.require_subcommand(0, 1);
    app.fallthrough();

    tarvex::cli::RegistraComandosGerais(app);
    tarvex::cli::RegistraComandosExemplos(app);
    tarvex::cli::RegistraComandosCertificado(app);
    tarvex::cli::RegistraComandosDbf(app);
    tarvex::cli::RegistraComandosEmpresa(app);
    tarvex::cli::RegistraComandosWeb(app);
    tarvex::cli::RegistraComandosEnvio(app);
    tarvex::cli::RegistraComandosGerar(app);
    // This runs after every Registra call, so each subcommand gets the group, the help flag and
    // the shared formatter. A subcommand added after this loop would keep CLI11's defaults.
    for (auto* sub : app.get_subcommands({})) {
        sub->group("COMANDOS");
        sub->option_defaults()->group("OPÇÕES");
        sub->set_help_flag("-h,--help", "Mostra esta ajuda e sai");
        sub->formatter(app.get_formatter());
    }

    try {
        app.parse(argc, argv);
        if (versao) {
            std::cout << "tarvex-cli " << TARVEX_VERSAO << "\n";
            return 0;
        }
        // With no subcommand and no --versao, the help is printed and the exit status is 0.
        if (app.get_subcommands().empty()) {
            std::cout << app.help();
            return 0;
        }
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "Erro: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
