#pragma once
// What one run of "Gerar Arquivos e Enviar" is asked to do, as a value: the events whose boxes are
// ticked, the operation, the rectification and its receipt, "Validar sem Enviar", the employer's
// removal (S-1000), the one record of the Individual tab, and the payroll month of the run. The
// window builds it from its widgets, the command line from its options, the tests by hand; the run
// (TGeracaoEnvio::Gera) reads nothing else of the operator's choices.
//
// Beside it, what the window and the command line need of the builders' registry: the event boxes
// with whether their event can be built, the one-table-family rule of the boxes, the events the
// command line may ask for, and the event list of the exclusion tab.
#include "app/TPortaUI.h"
#include "builders/TContextoBuilder.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvex::app {

// The record of an Individual shortcut: the shortcut number and its selection (the record's code).
struct TRegistroIndividual {
    int atalho = 0;
    std::string selecao;
};

struct TPedidoGeracao {
    // Event codes of the ticked boxes ("S-1000"), in any order.
    std::vector<std::string> eventos;
    // "Operação": 0 "Inclusão", 1 "Alteração", 2 "Exclusão".
    int operacao = 0;
    // "Retificação" of the receipt `recibo`.
    bool retificacao = false;
    std::string recibo;
    // "Validar sem Enviar".
    bool somenteValidar = false;
    // "Excluir S1000".
    bool excluirS1000 = false;
    // The Individual tab's record (builds that one event and nothing of the boxes' families).
    std::optional<TRegistroIndividual> individual;
    // Payroll month of this run, "AAAA-MM", or a year "AAAA" for the annual period (13th salary) of
    // the period events and exclusions; empty = the company's.
    std::string periodo;
    // The periodic tab's closing indicators and period without movement (S-1299).
    builders::TFechamento fechamento;
    // "S-3000 - Exclusão de Eventos" ticked on the exclusion tab: the run builds that one S-3000
    // from the tab's values and nothing else.
    std::optional<builders::TExclusao> exclusao;

    // One send of the batch-of-tables flow: every walk starts at its first row (never where an
    // earlier run left it), the records of `excluidos` (record type, key as the history keeps it)
    // are left out because this pass already sent them, and a batch takes up to `limiteLote`
    // events (0 = the registry's cap of the event).
    bool lote = false;
    std::set<std::pair<int, std::string>> excluidos;
    int limiteLote = 0;
};

// The table boxes keep one family ticked: of the ticked codes, the first table event in the
// registry's order stays and the other table events are dropped; the others stay as given.
// `grupo` is the kept table event's batch group (-1 when none is ticked).
struct TSelecaoEventos {
    std::vector<std::string> eventos;
    int grupo = -1;
};
TSelecaoEventos ChecaSelecionados(const std::vector<std::string>& marcados);

// An event box of the window: its control name, its event and whether the event can be built (a
// box whose event has no builder stays disabled).
struct TCaixaEvento {
    std::string caixa;
    std::string codigo;
    bool temBuilder = false;
    bool familiaTabelas = false; // one of the table boxes of which one family stays ticked
};
std::vector<TCaixaEvento> CaixasEventos();
// The events a run can build ("S-1000", ...), in the registry's order.
std::vector<std::string> EventosGerados();
// The Individual shortcuts whose event can be built: the shortcut, the tab's caption, the event.
struct TAtalhoGerado {
    int atalho = 0;
    std::string texto;
    std::string codigo;
};
std::vector<TAtalhoGerado> AtalhosGerados();
// "Retificação" needs the receipt it cites: false, after the message "Para retificação é
// necessario o No do Recibo", when `recibo` is blank.
bool ConfereRetificacao(TPortaUI& porta, const std::string& recibo);
// The Yes/No question of an event's box (the period reopening and closing), asked through the port
// for the run's period; true when the box stays ticked (Yes, or the box asks nothing).
bool ConfirmaMarcacao(TPortaUI& porta, const std::string& codigo, const std::string& periodo);
// The items of "Cod. Evento" on the exclusion tab, in order ("S1000", ...).
const std::vector<std::string>& EventosExclusao();

} // namespace tarvex::app
