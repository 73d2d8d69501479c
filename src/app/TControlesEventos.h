#pragma once
// What the run shows the operator, as a plain model named after the window's controls that show
// it: the pages and tabs (what is shown and enabled, the Individual tab's record), the protocol and
// receipt, and the memos the run and the protocol query write into. What the operator chooses (the
// event boxes, the operation, the rectification) is the window's, handed to the run as a request
// (TPedidoGeracao). No behaviour lives here.
#include "builders/TContextoBuilder.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tarvex::app {

// The lines of a memo.
using TLinhas = std::vector<std::string>;
// A text as memo lines: split at line feeds, a carriage return before one dropped.
TLinhas LinhasDe(const std::string& texto);

// Tabs of the inner page control of the "  Eventos   " page, in order.
enum class TAbaEventos {
    Tabelas,
    NaoPeriodicos,
    Periodicos,
    Individual,
    ConsultaProtocolo,
    ExclusaoEvento,
    EnvioLoteTabelas
};
constexpr int kNumAbasEventos = 7;
// Captions of the tabs ("   Tabelas   ", ...).
const char* TituloAba(TAbaEventos aba);

// What the Individual tab shows of the record a shortcut opened (eSocialEvento).
struct TEstadoIndividual {
    std::string legenda;                      // lb_Evento_Individual: the event text + ":"
    std::string codigo;                       // edt_Evento_Individual_Codigo
    std::string descricao = "Não Encontrado"; // edt_Evento_Individual_Descricao
    bool encontrado = false;                  // the record exists: "Gerar Arquivos e Enviar" may run
    bool recebido = false;                    // it has a receipt that is not an exclusion
    int operacao = 0;                         // rdgOperacao preset: 0 "Inclusão", 1 "Alteração"
    bool retificacao = false;                 // "Retificação" preset
    long long codReg = 0;                     // history row of the last receipt (0 = none)
    std::string edRetificador;                // "Nr. Recibo Retificador" of the exclusion tab
    // The record the exclusion tab was prepared for (PreparaExclusao): its S-3000 is registered
    // as that record's event (0 = none prepared).
    int tipoRegExclusao = 0;
    std::string chaveExclusao;
};

// What the window shows, as the form model left it.
struct TEstadoJanela {
    int PageControl1 = 0; // page index
    std::array<bool, kNumAbasEventos> abaVisivel{true, true, true, true, true, true, true};
    std::array<bool, kNumAbasEventos> abaHabilitada{true, true, true, true, true, true, true};
    TAbaEventos abaAtiva = TAbaEventos::Tabelas;
    int rdgGrupo = 0;
    bool rdgOperacaoHabilitado = true;
    bool btnGerarVisivel = true;
    bool btnGerarHabilitado = true;
    std::string btnGerarCaption = "Gerar Arquivos e Enviar";
    bool painelDadosAdicionaisVisivel = true;
    bool chb_Exclui_HistoricosHabilitado = true;
    bool painelReciboExclusaoVisivel = true;
    bool btnProcessaRetornoVisivel = true;
    bool gradesIndividualVisiveis = true;
    bool btnLerVisivel = true;
    int cbEventoIndice = -1;      // exclusion tab: no selection
    std::string eventoIndividual; // text of the Individual tab chosen by the shortcut
    TEstadoIndividual individual;
    // rdgOperacao items "Alteração" and "Exclusão" (a record without receipt is only included).
    bool alteracaoExclusaoHabilitadas = true;
    // Enabled state of check boxes and edits by control name (cbS1010, edt_Rub_ini, c_Lote_1000...).
    std::map<std::string, bool> habilitado{{"cbS1010", false}, {"edt_Rub_ini", false}, {"edt_Rub_fim", false}};
    bool Habilitado(const std::string& controle) const {
        auto it = habilitado.find(controle);
        return it == habilitado.end() ? true : it->second;
    }
    bool AbaVisivel(TAbaEventos a) const { return abaVisivel[static_cast<int>(a)]; }
    bool AbaHabilitada(TAbaEventos a) const { return abaHabilitada[static_cast<int>(a)]; }
};

// The XML sent and received, as lines (the "XML de Envio" and "XML Retorno" pages).
struct TMemosTransmissao {
    TLinhas xmlEnviado;
    TLinhas xmlRecebido;
};

// Main pages (PageControl1), by index.
enum TPagina : int {
    pgEventos = 0,
    pgRetornoEnvio = 1,
    pgXmlEnvio = 2,
    pgXmlRetorno = 3,
    pgConsultaStatus = 4,
    pgDadosEmpresa = 5,
    pgValidacoes = 6,
    pgConferencia = 7
};

struct TControlesEventos : TMemosTransmissao {
    TEstadoJanela janela;

    // The batch protocol and the receipt in hand (shown in "Protocolo :" and "Recibo :").
    std::string protocoloAtual;
    std::string reciboAtual;

    // The validation list, its lines and sMsgErro (the "Validações" page).
    builders::TListaValidacoes validacoes;
    // The receipt of the last send ("  Dados de Retorno Envio").
    TLinhas retornoEnvio;
    // The last query's per-event and batch lines ("  Consulta Status   ", upper and lower).
    TLinhas retornoEventos;
    TLinhas statusConsulta;

    // The history row the history tab stands on (COD_REG; 0 = none).
    long long codRegHistorico = 0;

    // Set by the batch-of-tables flow.
    bool bGerandoLote = false;
};

} // namespace tarvex::app
