#pragma once
// Realistic example contents of the periodic events (S-1200 to S-1300), for trying a certificate
// and the schemas without payroll data: one function per example fills an event as an original or
// as a rectification (indRetif 2 with the receipt of the original). S-1295, S-1298 and S-1299 have
// no rectification: the argument is ignored. The period is November 2026; the annual examples are
// of the thirteenth salary of 2026.
#include "esocial/exemplos/ExemplosTrabalhadores.h"

namespace tarvex {

// S-1200 of an employee: pay items in two establishments, health plan, harmful agents and the
// remuneration of another employer (several links).
void ExemploS1200(TEvtRemun& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-1200 of the thirteenth salary (annual period "2026").
void ExemploS1200Anual(TEvtRemun& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-1200 of a worker without contract (a self-employed worker of category 701), with differences
// of an earlier period owed by a collective agreement.
void ExemploS1200SemVinculo(TEvtRemun& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
void ExemploS1202(TEvtRemunRPPS& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
void ExemploS1207(TEvtBenPrRP& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-1210: salary with alimony and an advance, holidays, an earlier period and a payment abroad.
void ExemploS1210(TEvtPgtos& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
void ExemploS1250(TEvtAqProd& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
void ExemploS1260(TEvtComProd& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
void ExemploS1270(TEvtContratAvNP& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
void ExemploS1280(TEvtInfoComplPer& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
void ExemploS1295(TEvtTotConting& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
void ExemploS1298(TEvtReabreEvPer& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-1299 of a period with movement only in the events of the indicator `movimento` (0 to 5: evtRemun,
// evtPgtos, evtAqProd, evtComProd, evtContratAvNP, evtInfoComplPer), or without movement (-1,
// with compSemMovto).
void ExemploS1299(TEvtFechaEvPer& e, tpIndRetificacao retificacao, const TDadosExemplo& d, int movimento = 0);
void ExemploS1300(TEvtContrSindPatr& e, tpIndRetificacao retificacao, const TDadosExemplo& d);

// The periodic events, in the order of the containers.
#define TARVEX_TIPO_PERIODICO(Container, Codigo, Classe, Acessor) TTipoEvento::te##Codigo,
inline constexpr TTipoEvento TiposPeriodico[] = {TARVEX_EVENTOS_PERIODICOS(TARVEX_TIPO_PERIODICO)};
#undef TARVEX_TIPO_PERIODICO

// Whether the periodic event has a rectification (S-1295, S-1298 and S-1299 have none).
bool TemRetificacaoPeriodico(TTipoEvento tipo);

// Adds to the containers one periodic event of the type, filled with its main example.
TeSocialEvento& AdicionaExemploPeriodico(TEventos& eventos, TTipoEvento tipo, tpIndRetificacao retificacao,
                                         const TDadosExemplo& d);

// Adds every periodic example as original or rectification (the kinds that have one): the main
// example of each type, the annual and the no-contract S-1200 and the S-1299 of each movement
// indicator and without movement. Returns how many.
int AdicionaExemplosPeriodicos(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);

} // namespace tarvex
