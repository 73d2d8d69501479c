#pragma once
// The operator's controls of the main window as a plain model, named after the window's controls:
// the pages and tabs (what is shown and enabled), the operation and group radio groups, the event
// boxes, the edits and the memos the workflow writes into. The generation run and the protocol
// query read and write it; the window binds its widgets to it and the command line ticks its boxes.
// No behaviour lives here.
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
    // Enabled state of check boxes and edits by control name (cbS1010, edt_Rub_ini, c_Lote_1000...).
    std::map<std::string, bool> habilitado{{"cbS1010", false}, {"edt_Rub_ini", false}, {"edt_Rub_fim", false}};
    bool Habilitado(const std::string& controle) const {
        auto it = habilitado.find(controle);
        return it == habilitado.end() ? true : it->second;
    }
    bool AbaVisivel(TAbaEventos a) const { return abaVisivel[static_cast<int>(a)]; }
    bool AbaHabilitada(TAbaEventos a) const { return abaHabilitada[static_cast<int>(a)]; }
};

// The texts the window shows of the XML sent and received.
struct TMemosTransmissao {
    TLinhas Memo_Envio;
    TLinhas Memo_Retorno;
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

    // "  Operação:  ": 0 "Inclusão", 1 "Alteração", 2 "Exclusão".
    int rdgOperacao = 0;
    // "  Grupo  " (hidden, set by code): 0 tables, 1 non-periodic, 2 periodic.
    int rdgGrupo = 0;
    bool chb_Retificacao = false;       // "Retificação"
    bool check_Somente_Validar = false; // "Validar sem Enviar"

    // Event boxes of "   Tabelas   ".
    bool cbS1000 = false, chkS1000Excluir = false, cbS1005 = false, cbS1010 = false, cbS1020 = false;
    bool cbS1030 = false, cbS1050 = false, cbS1070 = false, cCadastroInicial = false;
    // "   Não Periódicos   ", the batch-of-tables boxes and the exclusion tab.
    bool cbS2200 = false, cbS2230 = false, cbS2300 = false, cbS3000 = false;
    bool c_Lote_2200 = false, c_Lote_2300 = false, c_Lote_2230 = false;
    // "   Periódicos   " and the period closing options.
    bool cbS1200 = false, cbS1210 = false, cbS1295 = false, cbS1298 = false, cbS1299 = false;
    std::string edtMotivoS1295;
    // "Movimento com Renumeração?" and "Movimento com Pagamentos?" start ticked.
    bool cb_Renum = true, cb_Pgto = true, cb_AqProd = false, cb_ComProd = false, cb_ContratAvNP = false;
    bool cb_Sem_Movim = false, cb_Deso_Simples = false;
    std::string edt_Mes_sem_Movimento;

    // "Dados Adicionais".
    std::string edProtocolo; // "Protocolo :"
    std::string edRecibo;    // "Recibo :"

    // "Validações": the validation list (its lines and sMsgErro).
    builders::TListaValidacoes memo_Validacoes;
    // "  Dados de Retorno Envio".
    TLinhas mmoRet;
    // "  Consulta Status   ": per-event lines (upper) and batch lines (lower).
    TLinhas mConsultaRetorno;
    TLinhas mmoStatus;

    // Modes of the run set by the batch-of-tables flow and the Individual tab.
    bool bGerandoLote = false;
    bool bEvento_Individual = false;
};

// The box of an event code ("S-1000" -> cbS1000, "S-2230" -> cbS2230...); nullptr for an event
// without a box the operator can tick.
bool* CaixaEvento(TControlesEventos& c, const std::string& codigo);

} // namespace tarvex::app
