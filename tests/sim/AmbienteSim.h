#pragma once
// Set-up of the simulator tests: esocial-sim started as a separate process on a free port with
// the test PKI and the official schemas, a plain libcurl client with a client certificate,
// signed table events made by the program's own event code, and batch envelopes written here by
// hand. Every answer can be checked against the official return schemas with libxml2.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tarvex::teste {

// One esocial-sim process; stopped (SIGTERM, or SIGKILL with Mata()) on destruction.
class TProcessoSim {
public:
    // `dados`: database folder (kept between processes to test restarts).
    TProcessoSim(const std::string& dados, const std::vector<std::string>& extras = {});
    ~TProcessoSim();
    const std::string& Url() const { return url_; }
    void Mata(); // kill -9
    void Para(); // SIGTERM and wait

private:
    pid_t pid_ = -1;
    std::string url_;
};

struct TResposta {
    long status = 0;
    int erroCurl = 0; // CURLcode
    std::string corpo;
};

// POST to the simulator. `certificado`: base name of the client certificate in the test PKI
// ("empresa", "cpf", ...), "" for none.
TResposta Posta(const std::string& url, const std::string& corpo, const std::string& acao,
                const std::string& tipo = "text/xml; charset=utf-8", const std::string& certificado = "empresa",
                long tempoLimiteMs = 20000);
TResposta Obtem(const std::string& url, const std::string& certificado = "empresa");

std::string EnvelopeEnvio(const std::string& lote);
std::string EnvelopeConsulta(const std::string& protocolo);
// envioLoteEventos around signed event documents (their XML declarations removed).
std::string Lote(const std::vector<std::string>& eventos, const std::string& nrEmpregador = "11222333",
                 const std::string& nrTransmissor = "11222333000181", int grupo = 1);

// A signed example table event. `tipo` "S-1000", "S-1010"...; `modo` 0 inclusion, 1 alteration,
// 2 exclusion. `ajuste` may change the event object before it is written.
std::string EventoTabela(const std::string& tipo, int modo, const std::string& cnpj = "11222333000181");
// A signed S-1000 inclusion with the name and tax class given.
std::string EventoS1000(const std::string& nmRazao, const std::string& classTrib,
                        const std::string& cnpj = "11222333000181");
// A hand-made S-3000 citing the receipt, signed with the test employer's certificate.
std::string EventoS3000(const std::string& nrRecEvt, const std::string& tpEvento = "S-1010");
// A hand-made event of the layout v02_04_02 signed with the test employer's certificate:
// `evento` is the event element's name (evtRemun, ...), `corpo` the whole content of the event
// element (its Id is made here).
std::string EventoManual(const std::string& evento, const std::string& corpo);
// A hand-written event of tests/data/sim (file name), with a new Id, the texts of `trocas`
// replaced (every occurrence, in order), the blanks between tags removed, signed with the test
// employer's certificate.
std::string EventoDeArquivo(const std::string& arquivo,
                            const std::vector<std::pair<std::string, std::string>>& trocas = {});
// The Id attribute of an event document.
std::string IdDe(const std::string& evento);

// The document inside the SOAP answer's Result element, as text; "" when missing.
std::string Resultado(const std::string& envelope, const std::string& operacao);
// Validates a document against a file of the official package (relative to schemas/).
bool ValidaOficial(const std::string& xml, const std::string& esquema, std::string& erro);
// Validates a batch result, every retornoEvento inside it and every totalizer (tot) against the
// schema of its event.
bool ValidaRetornoProcessamento(const std::string& xml, std::string& erro);

// First text of an element with the local name (the n-th occurrence, from 0).
std::string Valor(const std::string& xml, const std::string& nome, int n = 0);
int Contagem(const std::string& xml, const std::string& nome);

} // namespace tarvex::teste
