#pragma once
// The eSocial services as the simulator plays them: receiving a batch (SOAP envelope, action,
// batch schema, size, certificate of the transmitter; receipt with protocol), processing it after
// a delay on worker threads (each event's own schema, its signature, its employer and
// environment, and the business rules kept per employer), and answering the query of a protocol
// (101 while the batch waits, then one result per event).
//
// Thread rules: every public member may be called from any thread at once. Batches are
// validated in parallel; the business rules run in the order the batches were received.
#include "sim/TBancoSim.h"
#include "sim/TEsquemasSim.h"
#include "sim/TVerificadorXmlSec.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvex::sim {

struct TConfigSim {
    std::string esquemas;   // official schema package folder
    std::string acClientes; // PEM with the CAs of client and signer certificates
    std::string dados;      // folder of the database
    int atrasoMs = 3000;    // processing delay of every batch
    std::string versaoAplicativo = "esocial-sim 1.0";
    int linhas = 0; // processing threads (0: one per core, at least 2)
    // Key and certificate (PEM files) that sign the totalizers; without them none is produced.
    std::string chaveAssinatura, certificadoAssinatura;
};

struct TRespostaSim {
    int status = 200;
    std::string corpo;
    std::string tipo = "text/xml; charset=utf-8";
};

// What the TLS layer knows of the client: the CNPJ (14 digits) or CPF (11) of its certificate.
struct TClienteSim {
    std::string documento;
};

class TSimulador {
public:
    explicit TSimulador(const TConfigSim& c);
    ~TSimulador();
    TSimulador(const TSimulador&) = delete;
    TSimulador& operator=(const TSimulador&) = delete;

    TRespostaSim Enviar(const std::string& corpo, const std::string& tipoConteudo, const std::string& acao,
                        const TClienteSim& cliente);
    TRespostaSim Consultar(const std::string& corpo, const std::string& tipoConteudo, const std::string& acao,
                           const TClienteSim& cliente);
    // Answer of a service with code 301 (server error), for the fault mode of the same name.
    TRespostaSim ErroServidor(bool envio);

    static TRespostaSim FalhaSoap(int status, const std::string& codigo, const std::string& texto);

    TBancoSim& Banco() { return banco_; }

private:
    struct TOcorrencia {
        int codigo = 0;
        std::string descricao;
        int tipo = 1;
        std::string localizacao;
    };
    struct TResultadoEvento;
    struct TTarefa {
        std::string protocolo;
        int64_t prontoEm = 0;
        uint64_t ordem = 0;
    };

    TRespostaSim RespostaEnvio(const std::string& documento);
    TRespostaSim RespostaConsulta(const std::string& documento);
    std::string ReciboLote(int cd, const std::string& desc, const std::vector<TOcorrencia>& oc,
                           const std::string& ideEmpregador, const std::string& ideTransmissor,
                           const std::string& dadosRecepcao);
    std::string RetornoConsulta(int cd, const std::string& desc, const std::vector<TOcorrencia>& oc,
                                const std::string& antes, const std::string& depois, int64_t tempo = -1);
    static std::string Ocorrencias(const std::vector<TOcorrencia>& oc);
    std::string DadosRecepcao(const TLoteSim& l) const;
    std::string RetornoEvento(const TLoteSim& l, const TResultadoEvento& r, const std::string& dhProc) const;
    void Enfileira(const std::string& protocolo, int64_t prontoEm);
    void Linha();
    void Processa(const TTarefa& t);
    void AvaliaEvento(xmlNode* evento, const TLoteSim& lote, TResultadoEvento& r);
    void AplicaRegras(const TLoteSim& lote, TResultadoEvento& r);
    // The <tot> elements of an accepted event (empty when it has none).
    std::string Totalizadores(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc);
    std::string TotalizadorS5001(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc);
    std::string TotalizadorS5002(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc);
    std::string TotalizadorS5011(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc);
    std::string TotalizadorS5012(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc);
    // The Id of a new totalizer and the signed document (empty when signing fails).
    std::string IdTotalizador(const TLoteSim& lote, const std::string& dhProc);
    std::string AssinaTotalizador(const std::string& xml, const char* tipo) const;

    TConfigSim config_;
    TEsquemasSim esquemas_;
    TVerificadorXmlSec verificador_;
    TBancoSim banco_;

    std::mutex filaTrava_;
    std::condition_variable filaSinal_;
    std::deque<TTarefa> fila_;
    uint64_t proximaOrdem_ = 0;
    std::mutex regrasTrava_;
    std::condition_variable regrasSinal_;
    uint64_t vezDasRegras_ = 0;
    bool parar_ = false;
    std::vector<std::thread> linhas_;
};

} // namespace tarvex::sim
