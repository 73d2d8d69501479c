#pragma once
// The protocol query: polls the eSocial service for the result of a batch, shows the batch and
// per-event lines ("  Consulta Status   "), records every processed event in the history and its
// source record, stores the S-5001 bases and contributions (ES_HINFB, ES_HINFC) once per history
// row, and files the batch's XML into a folder per protocol. Two pollers: the long form after a
// send or a manual query (50 attempts, 2 s apart, 4 s from the 21st), the short form of the
// batch-of-tables flow (20 attempts, 2 s apart). Waits go through the clock; "Fechar" of the wait
// dialog (TPortaUI::bSairConsulta) stops a poll.
//
// A batch still in processing (101), a server error (301) or a transport failure during a query is
// not final: the poll goes on within its attempt limit and the history stays without result, so
// the start-up reminder and `consultar-protocolo --pendentes` pick it up later.
// Not thread-safe.
#include "app/TContextoEmpresa.h"
#include "app/TControlesEventos.h"
#include "app/TServicosExecucao.h"
#include "common/Currency.h"
#include "payroll/THistoricoEnvios.h"

#include <functional>
#include <optional>
#include <string>

namespace tarvex {
class TEvtBasesTrab;
}

namespace tarvex::app {

class TConsultaProtocolo {
public:
    static constexpr int kTentativasLonga = 50;
    static constexpr int kTentativasCurta = 20;

    TConsultaProtocolo(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s);

    // Polls protocoloAtual, long form. "Protocolo não informado" when blank.
    void ConsultaProtocolo();
    // Short form for the batch-of-tables flow; nothing with "Validar sem Enviar".
    void Consulta_Protocolo_Lote(bool somenteValidar = false);
    // One query: display and recording. Raises what the query raises.
    void MostraRetorno();
    // The totals of an S-5001, shown and stored for the history row of its event (none: only
    // shown).
    void MostraS5001(const TEvtBasesTrab& s5001, const std::optional<payroll::TLinhaHistorico>& linha);
    // Files the XML of the company's DocseSocial folder (and of the component's folder for the
    // employer and today) into DocseSocial/Logsxml/<last 15 characters of the protocol>/.
    void ArquivaLogsXml(const std::string& protocolo);
    // A query of a batch's result by its protocol ("Consulta Protocolo" beside the protocol edit).
    void Consulta(const std::string& protocolo);
    // The query of the protocol of the history row the history tab stands on.
    void ConsultaLinhaHistorico();

    // Formats with the program's separators (decimal ",", thousands "."): 0 to 5 decimals, any
    // other count 8.
    static std::string FormataNumero(int decimais, Currency valor);

    // The protocol being queried, the last result code (batch, then the last processed event; 0 =
    // nothing yet), its message and receipt.
    std::string sProtocoloConsulta;
    int sCodRetorno_ConsultaProtocolo = 0;
    std::string sMsg_ConsultaProtocolo;
    std::string sNro_ReciboConsulta;
    // True when the last poll ended with a final result.
    bool bResultadoFinal = false;

    // The window's XML views (set by the window; may be empty).
    std::function<void()> MostraXmls;

private:
    // The common start of both pollers; false when there is no protocol to query.
    bool Inicia(bool avisaSemProtocolo);
    bool Tentativas(int limite, bool longa);

    TContextoEmpresa& ctx_;
    TControlesEventos& c_;
    TServicosExecucao s_;
    // The protocol whose estimated time was already shown in a message box.
    std::string protocoloTempoAvisado_;
};

// True for a result code that ends a poll: neither 0 (nothing yet) nor 101 (in processing).
bool CodigoFinal(int codigo);

// Deletes the XML files directly in company folder/DocseSocial and in its employer sub-folder
// (creating DocseSocial/Logsxml when missing); sub-folders are not touched.
void LimpaXmlsDocs(const TContextoEmpresa& ctx);

} // namespace tarvex::app
