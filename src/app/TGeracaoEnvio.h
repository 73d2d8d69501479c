#pragma once
// The generation run ("Gerar Arquivos e Enviar"), as a request handed to Gera: the requested events
// become events through the builders of the registry, missing required data becomes lines of the
// validation list instead of a send, and when nothing is missing the events are written, signed,
// validated and sent as one batch; the receipt is shown ("  Dados de Retorno Envio") and recorded
// in the history with each event's Id, and the batch result is then polled (TConsultaProtocolo).
// Progress goes to the wait dialog through the UI port.
// Not thread-safe.
#include "app/TConsultaProtocolo.h"
#include "app/TContextoEmpresa.h"
#include "app/TControlesEventos.h"
#include "app/TPedidoGeracao.h"
#include "app/TServicosExecucao.h"
#include "builders/TContextoBuilder.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace tarvex::builders {
struct TRegistroBuilder;
}

namespace tarvex::app {

// How a run ended, for the command line's exit status.
enum class TFimGeracao {
    Nenhum,          // not run yet
    Validacoes,      // the validation list stopped it
    SemEventos,      // nothing to send
    SomenteValidado, // "Validar sem Enviar": files written, nothing sent
    SemProtocolo,    // sent, no protocol came back
    SemResultado,    // sent, the poll ended without a final result
    Concluido,       // sent and a final result recorded
    Falha            // an exception ended the run
};

class TGeracaoEnvio {
public:
    TGeracaoEnvio(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s, TConsultaProtocolo& consulta);

    // The whole run for a request. Exceptions of builders and component calls end it after the
    // closing lines and reach the caller.
    TFimGeracao Gera(const TPedidoGeracao& pedido);
    // One send of the batch-of-tables flow (TLoteTabelas): the request's events built and sent as
    // one batch, without the company check, the query and the closing lines, which the flow does
    // once; the validation list is left to the flow to show. The run table keeps the rows sent.
    TFimGeracao EnviaLote(const TPedidoGeracao& pedido);
    // The company check of every run: Valida_Campos_Iniciais, the transmitter against the
    // certificate, the person in charge.
    void ValidaEmpresa();
    // Company-level required values into the validation list.
    void Valida_Campos_Iniciais();
    void AdicionaValidacao(const std::string& campo, const std::string& valor, const std::string& descricao);
    bool ExisteValidacao(const std::string& texto) const;
    void MostraAndamento(const std::string& texto);
    void MostraValidacoes();
    void Limpamemos();

    // A batch was handed to the web service in this run.
    bool eEnvioueSocial = false;
    // The next builder may write its progress line.
    bool eMostraMsgAguarde = false;
    // Events built in this run.
    int iNoEventos_Enviar = 0;
    TFimGeracao fim = TFimGeracao::Nenhum;

    // The window's XML views (set by the window; may be empty).
    std::function<void()> MostraXmls;

private:
    void EnviaEventos();
    void GeraEventosSelecionados();
    // The one record of the Individual tab; the walk of one event's rows for its box.
    void GeraIndividual(builders::TContextoBuilder& b);
    // False when the walk ends the selection (later boxes are not looked at).
    bool Percorre(builders::TContextoBuilder& b, const builders::TRegistroBuilder& r);
    // One builder call (the registry's, with its "Exclusão" hand-over): the progress flag goes in,
    // what the builder changed comes back.
    void Constroi(builders::TContextoBuilder& b, const builders::TRegistroBuilder& r, const builders::TLinhaFonte& l);
    builders::TContextoBuilder ContextoBuilder();
    // Steps 8 to 10 of the run: the closing lines, the views, the send button, the validations.
    void Fecha();
    std::string CNPJCertificado();
    // Two events of the run whose identifiers would be the same (same sequence in one second) are
    // refused with a validation line: the service would take the second for the first.
    void RecusaIdentificadoresRepetidos();

    TContextoEmpresa& ctx_;
    TControlesEventos& c_;
    TServicosExecucao s_;
    TConsultaProtocolo& consulta_;
    // The request of the run in progress and the batch group it sends.
    TPedidoGeracao pedido_;
    int grupo_ = 0;
    // The events of the run with their rows of the run table.
    std::vector<builders::TEventoGerado> gerados_;

    // Before the events are generated: waits while one of their sequences was already used in an
    // identifier of the current second (or of a later one already issued). After: notes the new
    // identifiers.
    void AguardaSegundoLivre();
    void AnotaIdentificadores();

    // The identifiers issued by the earlier runs still in or after the current second: per
    // second ("yyyymmddhhnnss", as written in the Id), the sequences used in it.
    std::map<std::string, std::set<int>> idsEmitidos_;
};

} // namespace tarvex::app
