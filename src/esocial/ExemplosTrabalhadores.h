#pragma once
// Realistic example contents of the worker registration events, for trying a certificate and the
// schemas without payroll data: one function per event fills an event as an original or as a
// rectification (indRetif 2 with the receipt of the original).
#include "esocial/ExemplosTabelas.h"

namespace tarvex {

// The receipt number that the rectification examples refer to.
inline constexpr const char* RECIBO_EXEMPLO = "1.2.0000000000012345678";

// S-2200: a worker under the labour code with dependants, a disability, data of a foreign worker,
// a part-time schedule and a fixed-term contract.
void ExemploS2200(TEvtAdmissao& e, tpIndRetificacao retificacao, const TDadosExemplo& d);

// The worker registration events that have an example, in the order of the containers.
inline constexpr TTipoEvento TiposTrabalhador[] = {TTipoEvento::teS2200};

// Adds to the containers one worker event of the type, filled with its example.
TeSocialEvento& AdicionaExemploTrabalhador(TEventos& eventos, TTipoEvento tipo, tpIndRetificacao retificacao,
                                           const TDadosExemplo& d);

// Adds one event of every worker kind as original or rectification; returns how many.
int AdicionaExemplosTrabalhadores(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);

} // namespace tarvex
