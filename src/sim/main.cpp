// esocial-sim: a local stand-in for the eSocial web services (send and query of event batches),
// for tests, demonstrations and training. See src/sim/README.md.
#include "common/Arquivos.h"
#include "common/Versao.h"
#include "sim/ConstantesSim.h"
#include "sim/TServidorSim.h"
#include "sim/TSimulador.h"
#include "sim/TVerificadorXmlSec.h"
#include "sim/XmlSim.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {

// The file's folder is made when missing (a user who never opened Tarvex has no ~/.config/tarvex
// yet), private as Tarvex makes its settings folder.
void GravaServicos(const std::string& arquivo, const std::string& url) {
    // The parent folder is made before the file is opened, since the stream cannot create folders.
    tarvex::CriaPastaPrivada(std::filesystem::path(arquivo).parent_path());
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("Não foi possível gravar " + arquivo);
    for (const char* secao : {"eSocial_P", "eSocial_H"})
        f << "[" << secao << "]\r\n"
          << "EnviarLoteEventos=" << url << tarvex::sim::CAMINHO_ENVIO << "\r\n"
          << "ConsultarLoteEventos=" << url << tarvex::sim::CAMINHO_CONSULTA << "\r\n\r\n";
    // Flushing surfaces a write failure here, before the address is printed.
    if (!f.flush()) throw std::runtime_error("Não foi possível gravar " + arquivo);
}

} // namespace

// Reads the options into the simulator and server settings, parses the failure modes, blocks the
// stop signals, then runs the accept loop on one thread and a signal watcher on another until the
// server stops.
int main(int argc, char** argv) {
    using namespace tarvex::sim;
    CLI::App app{"esocial-sim: simulador local dos serviços do eSocial (envio e consulta de lotes), para\n"
                 "testes, demonstrações e treinamento sem acesso aos serviços do governo.",
                 "esocial-sim"};
    // The help in Portuguese: the parser's own words replaced, every value named.
    auto formato = app.get_formatter();
    formato->label("Usage", "Uso");
    formato->label("OPTIONS", "OPÇÕES");
    app.option_defaults()->group("Opções");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    // Answered while parsing, before the required options are checked.
    app.add_flag_callback(
        "--versao,--version",
        [] {
            std::printf("esocial-sim %s\n", TARVEX_VERSAO);
            // CLI11_PARSE turns CLI::Success into a normal exit with code 0.
            throw CLI::Success();
        },
        "Mostra a versão do programa e sai");
    TConfigSim cs;
    TConfigServidor cv;
    std::vector<std::string> falhas;
    std::string servicos, host = "localhost";
    // Range(0, 65535) keeps 0, which asks for a free port; the real port is read back through
    // servidor.Porta().
    app.add_option("--porta", cv.porta, "Porta TCP (0: uma porta livre)")
        ->option_text("PORTA (obrigatório)")
        ->required()
        ->check(CLI::Range(0, 65535));
    app.add_option("--certificado", cv.certificado, "Certificado do servidor (PEM, com a cadeia)")
        ->option_text("ARQUIVO (obrigatório)")
        ->required();
    app.add_option("--chave", cv.chave, "Chave privada do servidor (PEM)")
        ->option_text("ARQUIVO (obrigatório)")
        ->required();
    app.add_option("--ac-clientes", cv.acClientes,
                   "Autoridades certificadoras aceitas para os clientes e para\n"
                   "quem assina os eventos (PEM)")
        ->option_text("ARQUIVO (obrigatório)")
        ->required();
    app.add_option("--esquemas", cs.esquemas, "Pasta do pacote oficial de esquemas")
        ->option_text("PASTA (obrigatório)")
        ->required();
    app.add_option("--dados", cs.dados, "Pasta do banco de dados do simulador")
        ->option_text("PASTA (obrigatório)")
        ->required();
    app.add_option("--endereco", cv.endereco, "Endereço de escuta (padrão 127.0.0.1)")->option_text("ENDERECO");
    app.add_option("--nome-host", host, "Nome do servidor nos endereços anunciados (padrão localhost)")
        ->option_text("NOME");
    app.add_option("--atraso-processamento", cs.atrasoMs, "Atraso do processamento de cada lote, em ms (padrão 3000)")
        ->option_text("MS")
        ->check(CLI::Range(0, 86400000));
    app.add_option("--atraso-lento", cv.atrasoLentoMs, "Atraso da falha 'lento', em ms (padrão 15000)")
        ->option_text("MS")
        ->check(CLI::Range(0, 86400000));
    app.add_option("--falha", falhas,
                   "Modo de falha desde o início (repetível): lento, mudo, reset,\n"
                   "http500, http503, erro301, xml-malformado, xml-truncado ou\n"
                   "outro-protocolo; N é quantas requisições ele afeta")
        ->option_text("NOME[:N]");
    app.add_option("--gravar-servicos", servicos, "Grava o arquivo de endereços dos serviços (eSocial_P/eSocial_H)")
        ->option_text("ARQUIVO");
    app.add_option("--linhas", cs.linhas, "Linhas de processamento (padrão: uma por núcleo, no mínimo 2)")
        ->option_text("N");
    app.footer("Pronto, o simulador escreve uma linha com o seu endereço (https://localhost:PORTA) e atende\n"
               "até receber SIGINT ou SIGTERM. O estado fica na pasta de dados e sobrevive a reinícios.\n\n"
               "Exemplo:\n"
               "  esocial-sim --porta 8443 --certificado servidor-cadeia.pem --chave servidor.key \\\n"
               "      --ac-clientes cadeia.pem --esquemas esquemas-esocial --dados /tmp/esocial-sim \\\n"
               "      --gravar-servicos ~/.config/tarvex/eSocialServicos.ini");
    // On a parse error, or after --help or --versao, this macro returns from main with the
    // parser's exit code.
    CLI11_PARSE(app, argc, argv);
    // The simulator signs and verifies with the same files as the TLS server: the server's
    // certificate and key, and the client CA file.
    cs.acClientes = cv.acClientes;
    cs.chaveAssinatura = cv.chave;
    cs.certificadoAssinatura = cv.certificado;

    std::vector<TFalhaSim> iniciais;
    // Each value is "NOME[:N]"; the first one LeFalha rejects ends the program with code 2 before
    // any thread or socket exists.
    for (const std::string& t : falhas) {
        TFalhaSim f;
        std::string erro;
        if (!LeFalha(t, f, erro)) {
            std::cerr << erro << "\n";
            return 2;
        }
        iniciais.push_back(f);
    }

    // Signals are taken by one thread; every other thread starts with them blocked.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    // Blocked before any thread is created, so every thread inherits the mask and only sigwait
    // receives the stop signals.
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    // Writing to a socket the peer has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        std::string erro;
        if (!IniciaXmlSec(erro)) throw std::runtime_error(erro);
        TSimulador sim(cs);
        TServidorSim servidor(sim, cv);
        for (const TFalhaSim& f : iniciais)
            servidor.AdicionaFalha(f);
        const bool loopback = cv.endereco == "127.0.0.1" || cv.endereco == "::1";
        const std::string url = "https://" + (loopback ? host : cv.endereco) + ":" + std::to_string(servidor.Porta());
        if (!servicos.empty()) GravaServicos(servicos, url);
        // Set when Escuta returns, so the wait below also ends if the loop fails before it ever
        // runs.
        std::atomic<bool> terminou{false};
        std::thread escuta([&] {
            servidor.Escuta();
            terminou = true;
        });
        // A stop requested before the accept loop runs would be lost.
        while (!servidor.Rodando() && !terminou)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::thread vigia([&] {
            int s = 0;
            // Returns when SIGINT or SIGTERM arrives; Para then ends the accept loop and Escuta
            // returns.
            sigwait(&sinais, &s);
            servidor.Para();
        });
        // Printed only once the accept loop runs, and flushed so a process reading the pipe sees
        // the address at once.
        std::printf("%s\n", url.c_str());
        std::fflush(stdout);
        escuta.join();
        // If Escuta ended without a signal, the watcher is still in sigwait; sending it SIGTERM
        // wakes it so the join cannot hang.
        pthread_kill(vigia.native_handle(), SIGTERM);
        vigia.join();
    } catch (const std::exception& e) {
        // Any failure while starting or running ends with code 1; EncerraXmlSec runs only on the
        // normal path.
        std::cerr << "esocial-sim: " << e.what() << "\n";
        return 1;
    }
    EncerraXmlSec();
    return 0;
}
