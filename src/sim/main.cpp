// esocial-sim: a local stand-in for the eSocial web services (send and query of event batches),
// for tests, demonstrations and training. See src/sim/README.md.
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

void GravaServicos(const std::string& arquivo, const std::string& url) {
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("Não foi possível gravar " + arquivo);
    for (const char* secao : {"eSocial_P", "eSocial_H"})
        f << "[" << secao << "]\r\n"
          << "EnviarLoteEventos=" << url << tarvex::sim::CAMINHO_ENVIO << "\r\n"
          << "ConsultarLoteEventos=" << url << tarvex::sim::CAMINHO_CONSULTA << "\r\n\r\n";
    if (!f.flush()) throw std::runtime_error("Não foi possível gravar " + arquivo);
}

} // namespace

int main(int argc, char** argv) {
    using namespace tarvex::sim;
    CLI::App app{"esocial-sim: simulador local dos serviços do eSocial (envio e consulta de lotes)"};
    TConfigSim cs;
    TConfigServidor cv;
    std::vector<std::string> falhas;
    std::string servicos, host = "localhost";
    app.add_option("--porta", cv.porta, "Porta TCP (0: uma porta livre)")->required()->check(CLI::Range(0, 65535));
    app.add_option("--certificado", cv.certificado, "Certificado do servidor (PEM, com a cadeia)")->required();
    app.add_option("--chave", cv.chave, "Chave privada do servidor (PEM)")->required();
    app.add_option("--ac-clientes", cv.acClientes, "Autoridades certificadoras aceitas (PEM)")->required();
    app.add_option("--esquemas", cs.esquemas, "Pasta do pacote oficial de esquemas")->required();
    app.add_option("--dados", cs.dados, "Pasta do banco de dados do simulador")->required();
    app.add_option("--endereco", cv.endereco, "Endereço de escuta (padrão 127.0.0.1)");
    app.add_option("--nome-host", host, "Nome do servidor nos endereços anunciados (padrão localhost)");
    app.add_option("--atraso-processamento", cs.atrasoMs, "Atraso do processamento de cada lote, em ms (padrão 3000)")
        ->check(CLI::Range(0, 86400000));
    app.add_option("--atraso-lento", cv.atrasoLentoMs, "Atraso da falha 'lento', em ms (padrão 15000)")
        ->check(CLI::Range(0, 86400000));
    app.add_option("--falha", falhas, "Modo de falha NOME[:N] (repetível)");
    app.add_option("--gravar-servicos", servicos, "Grava o arquivo de endereços dos serviços (eSocial_P/eSocial_H)");
    app.add_option("--linhas", cs.linhas, "Linhas de processamento (padrão: uma por núcleo, no mínimo 2)");
    CLI11_PARSE(app, argc, argv);
    cs.acClientes = cv.acClientes;
    cs.chaveAssinatura = cv.chave;
    cs.certificadoAssinatura = cv.certificado;

    std::vector<TFalhaSim> iniciais;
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
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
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
            sigwait(&sinais, &s);
            servidor.Para();
        });
        std::printf("%s\n", url.c_str());
        std::fflush(stdout);
        escuta.join();
        pthread_kill(vigia.native_handle(), SIGTERM);
        vigia.join();
    } catch (const std::exception& e) {
        std::cerr << "esocial-sim: " << e.what() << "\n";
        return 1;
    }
    EncerraXmlSec();
    return 0;
}
