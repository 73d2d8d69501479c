// tarvex-cli: every operation of Tarvex without a window.
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "common/Formatos.h"
#include "common/Versao.h"

#include <clocale>
#include <iostream>

namespace {

// Every command: the same help flag, the formatter, no group headings of the parser's own.
void Prepara(CLI::App& app, const std::shared_ptr<tarvex::cli::TFormatadorAjuda>& formatador) {
    for (auto* sub : app.get_subcommands({})) {
        sub->group("Comandos");
        sub->set_help_flag("-h,--help", "Mostra esta ajuda e sai");
        sub->set_help_all_flag();
        sub->formatter(formatador);
        Prepara(*sub, formatador);
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace tarvex::cli;
    tarvex::AjustaFormatos();
    CLI::App app{"Tarvex: cliente eSocial para escritórios de folha de pagamento.\n"
                 "Gera, assina, valida e transmite os eventos do eSocial a partir das tabelas da folha.",
                 "tarvex-cli"};
    auto formatador = std::make_shared<TFormatadorAjuda>();
    app.formatter(formatador);
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    app.set_help_all_flag("--ajuda-completa", "Mostra a ajuda de todos os comandos e sai");
    bool versao = false;
    app.add_flag("--versao,--version", versao, "Mostra a versão do programa e sai");
    app.require_subcommand(0, 1);
    app.footer("Use 'tarvex-cli COMANDO --help' para a ajuda de um comando, com exemplos.\n" + TextoCodigosSaida() +
               "\nA senha do certificado (ou o PIN do token) vem do chaveiro do sistema, da variável TARVEX_SENHA ou "
               "é pedida no terminal; nunca da linha de comando.");

    RegistraComandosGerais(app);
    RegistraComandosExemplos(app);
    RegistraComandosCertificado(app);
    RegistraComandosDbf(app);
    RegistraComandosEmpresa(app);
    RegistraComandosWeb(app);
    RegistraComandosEnvio(app);
    RegistraComandosGerar(app);
    Prepara(app, formatador);

    try {
        app.parse(argc, argv);
        if (versao) {
            std::cout << "tarvex-cli " << TARVEX_VERSAO << "\n";
            return kSaidaSucesso;
        }
        if (app.get_subcommands().empty()) {
            // Nothing asked: the help, as for a usage error.
            std::cerr << app.help();
            return kSaidaUso;
        }
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::RuntimeError& e) {
        return e.get_exit_code();
    } catch (const CLI::ParseError& e) {
        const CLI::App* comando = ComandoEmUso(app);
        std::cerr << NomeComando(comando) << ": " << TraduzErroArgumentos(e) << "\n"
                  << "Use '" << NomeComando(comando) << " --help' para ver como usar.\n";
        return kSaidaUso;
    } catch (const std::exception& e) {
        std::cerr << "Erro: " << e.what() << "\n";
        return kSaidaFalha;
    }
    return kSaidaSucesso;
}
