#pragma once
// Builders of the employer and table events: each turns the current row of its payroll or staging
// table into one event of the run's container, registers it for the run (vt_esENVIO) and reports
// every missing required value to the validation list. A builder sends nothing and never raises
// for bad data; a column that must be read as a number or a date and is not one raises
// EConvertError, leaving the event already added and partly filled.
//
// Each builder has two entry points: one that reads the data module's dataset of that event where
// the workflow positioned it, and one that is given the source row (any table or query with the
// columns), for the Individual tab and for tests. All return true when an event was added.
#include "builders/TContextoBuilder.h"
#include "esocial/eSocialEventos.h"

namespace tarvex::dbf {
class TConjuntoDados;
}

namespace tarvex::builders {

// S-1000 from ES_1000 (adst_S1000) and the company record DADOS (adst_DADOS). Empties
// Iniciais.S1000 first: a run carries one S-1000.
bool GeraS1000(TContextoBuilder& ctx, TEventos& eventos);
bool GeraS1000(TContextoBuilder& ctx, TEventos& eventos, dbf::TConjuntoDados& es1000, dbf::TConjuntoDados& dados);

// S-1005 from ES_1005 (adst_S1005).
bool GeraS1005(TContextoBuilder& ctx, TEventos& eventos);
bool GeraS1005(TContextoBuilder& ctx, TEventos& eventos, dbf::TConjuntoDados& es1005);

// S-1010 from the EVENTOS query (adsq_Eventos) and DADOS (the branch of the company's CNPJ).
bool GeraS1010(TContextoBuilder& ctx, TEventos& eventos);
bool GeraS1010(TContextoBuilder& ctx, TEventos& eventos, dbf::TConjuntoDados& rubrica, dbf::TConjuntoDados& dados);

// S-1020 from ES_1020 (adst_S1020).
bool GeraS1020(TContextoBuilder& ctx, TEventos& eventos);
bool GeraS1020(TContextoBuilder& ctx, TEventos& eventos, dbf::TConjuntoDados& es1020);

// S-1030 from FUNCAO (adst_FUNCAO).
bool GeraS1030(TContextoBuilder& ctx, TEventos& eventos);
bool GeraS1030(TContextoBuilder& ctx, TEventos& eventos, dbf::TConjuntoDados& funcao);

// S-1050 from the FOTABESC query (adsq_FOTABESC).
bool GeraS1050(TContextoBuilder& ctx, TEventos& eventos);
bool GeraS1050(TContextoBuilder& ctx, TEventos& eventos, dbf::TConjuntoDados& escala);

// S-1070 from ES_PROCJ (adst_ES_PROCJ); COD_REG is the sequence of its identifier.
bool GeraS1070(TContextoBuilder& ctx, TEventos& eventos);
bool GeraS1070(TContextoBuilder& ctx, TEventos& eventos, dbf::TConjuntoDados& processo);

// The most events one batch may carry (the service refuses larger batches).
inline constexpr int kMaxEventosLote = 50;

} // namespace tarvex::builders
