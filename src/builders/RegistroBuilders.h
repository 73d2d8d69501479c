#pragma once
// The registry of buildable events: one line per event (and per record type, where one event
// registers two kinds of record) with everything the rest of the system needs to know of it: the
// record type and its TIPO text, the payroll dataset and key column the event is built from, the
// rule that tells a record not yet sent, the batch group and cap, its place in the batch-of-tables
// tab, the window's box, the Individual tab's shortcuts with their look-up, the record a receipt
// marks, and the builder. The selection walk, the Individual dispatch, the one-family rule of the
// table boxes, the command line's list of events, the window's boxes and the history's marking all
// read it. Events whose builder is still to come have their line with no builder: their box is
// disabled and nothing builds them.
//
// Adding a builder: its file (in its family's folder), its test, and its line here
// (docs/adicionar-builder.md). The registry is constant data, safe to read from any thread.
#include "builders/TContextoBuilder.h"
#include "builders/TLinhaFonte.h"
#include "esocial/esConversaoeSocial.h"
#include "payroll/THistoricoEnvios.h"

#include <string>
#include <vector>

namespace tarvex::builders {

// Builds one event from its source row (registration, event object, validation lines).
using TFuncaoBuilder = void (*)(TContextoBuilder& ctx, const TLinhaFonte& linha);

// How the walk tells a record not sent yet.
enum class TNaoEnviado {
    Todos,    // every row is built
    CdesReg,  // CDES_REG = 0 on the source row
    SemRecibo // the history holds no receipt of the record for its type
};

// How the selection walk goes over an event's rows when its box is ticked.
struct TPercurso {
    // The dataset walked; nullptr = the event's source dataset.
    const char* conjunto = nullptr;
    // Walks from the current row without going back to the first, so that the next run goes on
    // where this one stopped.
    bool continua = false;
    // The rows taken into account; nullptr = every row.
    bool (*elegivel)(const TLinhaFonte& linha) = nullptr;
    // A column of the walked row whose value locates the source row (same column name there);
    // nullptr when the walked row is the source row.
    const char* localizaPor = nullptr;
    // Rows taken into account per batch, counted whether built or not (0 = the batch cap alone).
    int contadosPorLote = 0;
    // Every event writes its progress line (false: only the first one of the walk).
    bool andamentoSempre = false;
    // The line written after the walk: the prefix of "first code a last code" (nullptr: "Evento
    // NNNN sem registros informados" when nothing was built).
    const char* faixa = nullptr;
    // Later boxes are not looked at after this one.
    bool encerra = false;
};

// Company header values a located record gives to the window (shortcuts 6 and 25); empty = kept.
struct TCabecalhoEmpresa {
    std::string nrInscEmpregador, nomeEmpresa, classTrib, natJurid;
};

// A shortcut of the payroll suite that opens the Individual tab on one record of the event.
struct TAtalhoIndividual {
    int atalho = 0;
    const char* texto = ""; // the tab's caption, "Função - S-1030"
    int grupo = -1;         // rdgGrupo set by the shortcut (-1: the event's group)
    // The record located by the selection: the event's source dataset and key column. The
    // description shown beside its code; nullptr = no look-up yet (the record is "Não Encontrado").
    std::string (*descricao)(const TLinhaFonte& linha) = nullptr;
    // The event code of the exclusion tab ("S2200") to prepare when the record has a receipt.
    const char* exclusao = nullptr;
    // The record's receipt is the COD_REG of its CDES_REG (no search of the history).
    bool reciboPorCdesReg = false;
    // Values the located row gives to the company header (S-1000: name, tax class, legal nature;
    // S-1005: the employer number).
    void (*aoLocalizar)(const TLinhaFonte& linha, TCabecalhoEmpresa& cabecalho) = nullptr;
};

struct TRegistroBuilder {
    TTipoEvento tipo = TTipoEvento::teS1000;
    const char* codigo = "";    // "S-1030"
    int tipoReg = 0;            // TIPO_REG; -1 = not registered
    const char* tipoTexto = ""; // TIPO of the history
    const char* conjunto = "";  // dataset the event is built from ("" = none)
    const char* chave = "";     // its key column ("" = no key)
    int largura = 0;            // key width (ChaveRegistro): 0 numeric text, 5 or 6 zero-padded
    TNaoEnviado naoEnviado = TNaoEnviado::Todos;
    int grupo = 0;               // batch group index: 0 tables, 1 non-periodic, 2 periodic
    int ordemLote = 0;           // place in the batch-of-tables tab (0 = not there)
    const char* caixa = nullptr; // the window's box ("cbS1030"); nullptr = none
    bool familiaTabelas = false; // one table family ticked at a time (ChecaSelecionados)
    int limite = kMaxEventosLote;
    bool unico = false;                // one per batch: a new one replaces the earlier (S-1000)
    bool exclusaoS3000 = false;        // "Exclusão" is sent as an S-3000 of the last receipt
    bool porPeriodo = false;           // its receipts are per period of assessment (PERAPUR)
    const char* confirmacao = nullptr; // asked before the run builds it (period closing)
    TPercurso percurso{};
    std::vector<TAtalhoIndividual> atalhos{};
    // The record a receipt marks (dataset, key column, column set); empty dataset = nothing.
    payroll::TTipoRegistro marcacao{};
    TFuncaoBuilder gera = nullptr;

    bool TemBuilder() const { return gera != nullptr; }
};

// Every line, in the order the selection walk looks at the boxes.
const std::vector<TRegistroBuilder>& RegistroBuilders();
// The line of an event type (the first when the event has several record types) or of a record
// type; nullptr when there is none.
const TRegistroBuilder* RegistroDe(TTipoEvento tipo, int tipoReg = 0);
const TRegistroBuilder* RegistroDoCodigo(const std::string& codigo); // "S-1030" or "S1030"
// The line and shortcut of an Individual shortcut number; nullptr when it opens no record.
struct TRegistroAtalho {
    const TRegistroBuilder* registro = nullptr;
    const TAtalhoIndividual* atalho = nullptr;
};
TRegistroAtalho RegistroDoAtalho(int atalho);
// The codes of the events that have a builder, in registry order ("S-1000", ...).
std::vector<std::string> EventosComBuilder();
// What each record type means to the history (key width, record marked after a receipt).
std::vector<payroll::TTipoRegistro> TiposRegistro();

// The hand-over of the operation "Exclusão" of an event that is excluded by an S-3000 of its last
// receipt: the S-3000 builder's entry. Empty until that builder exists; the frame then refuses
// the exclusion with a validation line.
using TFuncaoExclusao = void (*)(TContextoBuilder& ctx, const TRegistroBuilder& excluido, const TLinhaFonte& linha);
TFuncaoExclusao GeraS3000();

// Builds the event of a registry line from its source row: the line's builder, or, for the
// operation "Exclusão" of an event excluded through S-3000, the hand-over to GeraS3000.
void Constroi(TContextoBuilder& ctx, const TRegistroBuilder& r, const TLinhaFonte& linha);

} // namespace tarvex::builders
