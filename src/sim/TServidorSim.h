#pragma once
// The simulator's HTTPS server (cpp-httplib on OpenSSL): requires a client certificate chained
// to the configured CAs; serves both SOAP services at their real paths, the status page (GET /)
// and the fault-mode control path (/controle/..., loopback peers only); applies the fault modes.
//
// Thread rules: requests run on the server's thread pool; fault modes are guarded by a mutex.
#include "sim/TSimulador.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace tarvex::sim {

// One fault mode and how many more requests it affects (-1: until cleared).
struct TFalhaSim {
    std::string nome;
    int restantes = -1;
};

// Names accepted by --falha and the control path.
const std::vector<std::string>& NomesFalhas();
// "nome" or "nome:N"; false with a message for an unknown name or a bad count.
bool LeFalha(const std::string& texto, TFalhaSim& f, std::string& erro);

struct TConfigServidor {
    std::string endereco = "127.0.0.1";
    int porta = 0;
    std::string certificado, chave; // server certificate (PEM, chain allowed) and key
    std::string acClientes;         // CAs of client certificates
    int atrasoLentoMs = 15000;      // fault "lento"
    int esperaMudoMs = 120000;      // fault "mudo": how long a request is held unanswered
    size_t limiteCorpo = 8 * 1024 * 1024;
};

class TServidorSim {
public:
    TServidorSim(TSimulador& sim, const TConfigServidor& c);
    ~TServidorSim();
    TServidorSim(const TServidorSim&) = delete;
    TServidorSim& operator=(const TServidorSim&) = delete;

    int Porta() const { return porta_; }
    std::string Url() const;
    void AdicionaFalha(const TFalhaSim& f);
    void LimpaFalhas();
    std::vector<TFalhaSim> Falhas();

    void Escuta(); // blocks until Para()
    bool Rodando() const;
    void Para();

private:
    std::string ProximaFalha(); // consumes one request of the first active fault; "" when none
    std::string Painel();

    TSimulador& sim_;
    TConfigServidor config_;
    std::unique_ptr<httplib::SSLServer> servidor_;
    int porta_ = 0;
    std::mutex trava_;
    std::condition_variable parado_;
    bool parando_ = false;
    std::vector<TFalhaSim> falhas_;
};

} // namespace tarvex::sim
