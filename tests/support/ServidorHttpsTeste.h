#pragma once
// A loopback HTTPS server for the tests (cpp-httplib on OpenSSL). It requires a client certificate
// issued under the test chain and records what it received. Routes (POST):
//   /ok     200 with "<ok/>"
//   /erro   500 with a SOAP fault
//   /lento  answers only after two and a half seconds
//   /fila   holds each request 150 ms and counts how many run at once
//   /ws/... answers what DefineResposta set for that path (status, type, body, Location, delay)
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace tarvex::teste {

class TServidorHttps {
public:
    // `certificado` and `chave`: PEM files of the server; client certificates must chain to the
    // test root.
    TServidorHttps(const std::string& certificado, const std::string& chave);
    ~TServidorHttps();

    int Porta() const { return porta_; }
    std::string Endereco(const std::string& host, const std::string& caminho) const;

    struct TPedido {
        std::map<std::string, std::string> cabecalhos;
        std::string corpo;
        std::string clienteSubject;
    };
    TPedido UltimoPedido();
    int MaximoSimultaneo() const { return maximo_; }

    struct TResposta {
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
        std::string corpo;
        std::string local; // Location header, when not empty
        int atrasoMs = 0;
    };
    void DefineResposta(const std::string& caminho, const TResposta& r);
    // Requests received on /ws/... so far.
    int PedidosWs() const { return pedidosWs_; }

private:
    std::unique_ptr<httplib::SSLServer> servidor_;
    std::thread linha_;
    int porta_ = 0;
    std::mutex trava_;
    TPedido ultimo_;
    std::map<std::string, TResposta> respostas_;
    std::atomic<int> pedidosWs_{0};
    std::atomic<int> ativos_{0};
    std::atomic<int> maximo_{0};
};

} // namespace tarvex::teste
