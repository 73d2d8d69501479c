#pragma once
// The "   Envio Lote/Tabelas   " tab without widgets: the whole initial load of a company in one
// action ("Envia Lote": the employer and its tables, then the workers and their leaves, then the
// month's remuneration and payments) and the query of every history row still waiting for its
// result ("Consulta Protocolo Lote").
//
// The families and their order come from the builders' registry (its `ordemLote`): a family whose
// builder has not landed is listed without a builder and skipped. Each ticked family is sent again
// and again, a batch at a time (up to the event's cap), until nothing unsent is left; every send is
// followed by the short query of its protocol. A record sent in this pass is never sent again in it,
// whether the service refused it or its result is still pending, so the walks never depend on where
// an earlier run left a table. "Fechar" of the wait dialog ends the chain; batches already sent keep
// their protocols for "Consulta Protocolo Lote".
// Not thread-safe.
#include "app/TConsultaProtocolo.h"
#include "app/TContextoEmpresa.h"
#include "app/TControlesEventos.h"
#include "app/TGeracaoEnvio.h"
#include "app/TServicosExecucao.h"

#include <string>
#include <vector>

namespace tarvex::app {

// A family of the tab, in the tab's order.
struct TFamiliaLote {
    int ordem = 0;      // 1 S-1000 ... 11 S-1210
    std::string codigo; // "S-1030"
    std::string caixa;  // "c_Lote_1030"
    int grupo = 0;      // batch group: 0 tables, 1 non-periodic, 2 periodic
    bool temBuilder = false;
};
std::vector<TFamiliaLote> FamiliasLote();

// The protocols of the history still without result (COD_RET and NR_RECIBO blank), once each, in
// history order.
std::vector<std::string> ProtocolosPendentes(payroll::TDMeSocial& dm);

// What the operator chose on the tab.
struct TPedidoLote {
    // Codes of the ticked families ("S-1000"); the others are skipped.
    std::vector<std::string> familias;
    // "Validar sem Enviar": every ticked family built and validated, nothing sent.
    bool somenteValidar = false;
    // Payroll month of the remuneration families, "AAAA-MM"; empty = the company's.
    std::string periodo;
};

// What one family did in a run of the chain.
struct TResultadoFamilia {
    std::string codigo;
    int lotes = 0;   // batches handed to the service
    int eventos = 0; // events in them (or validated, with "Validar sem Enviar")
    int recibos = 0; // batches whose result was recorded
    bool semBuilder = false;
};

// How a run of the chain ended.
enum class TFimLote {
    Concluido,       // every ticked family went through
    SomenteValidado, // "Validar sem Enviar"
    Validacoes,      // a validation line stopped it
    SemProtocolo,    // a send came back without a protocol (the reason went to the operator)
    Interrompido,    // "Fechar"
    Falha            // an exception
};

struct TResumoLote {
    TFimLote fim = TFimLote::Concluido;
    std::vector<TResultadoFamilia> familias;
    int Lotes() const;
    int Eventos() const;
};

class TLoteTabelas {
public:
    TLoteTabelas(TContextoEmpresa& ctx, TControlesEventos& c, TServicosExecucao s, TGeracaoEnvio& geracao,
                 TConsultaProtocolo& consulta);

    // "Envia Lote": the company check, then the chain (Gera_Lote_Envio), then the closing lines.
    // Exceptions end the chain after the closing lines and reach the caller.
    TResumoLote Bnt_Lote_TabelasClick(const TPedidoLote& pedido);
    // "Consulta Protocolo Lote": queries every protocol of the history still without result, once
    // each. Nothing with "Validar sem Enviar". The protocols that came to a final result.
    int btn_Consulta_Protocolo_loteClick(bool somenteValidar = false);

private:
    void Gera_Lote_Envio(const TPedidoLote& pedido, TResumoLote& resumo);
    // One family until nothing unsent is left; false when the chain must end.
    bool EnviaFamilia(const TFamiliaLote& f, const TPedidoLote& pedido, TResultadoFamilia& r, TResumoLote& resumo);
    void Fecha(const TPedidoLote& pedido, const TResumoLote& resumo);

    TContextoEmpresa& ctx_;
    TControlesEventos& c_;
    TServicosExecucao s_;
    TGeracaoEnvio& geracao_;
    TConsultaProtocolo& consulta_;
};

} // namespace tarvex::app
