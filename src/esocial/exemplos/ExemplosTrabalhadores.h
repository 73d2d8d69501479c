#pragma once
// Realistic example contents of the worker registration events, for trying a certificate and the
// schemas without payroll data: one function per event fills an event as an original or as a
// rectification (indRetif 2 with the receipt of the original).
#include "esocial/exemplos/ExemplosTabelas.h"

namespace tarvex {

// The receipt number that the rectification examples refer to.
inline constexpr const char* RECIBO_EXEMPLO = "1.2.0000000000012345678";
// The employee of the worker examples and the employer's second establishment.
inline constexpr const char* CPF_EMPREGADO = "12345678909";
inline constexpr const char* CNPJ_FILIAL = "11222333000262";

// The event header of a worker example: original, or rectification of RECIBO_EXEMPLO.
template <class TEvento> void CabecalhoTrabalhador(TEvento& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    e.IdeEvento.indRetif = retificacao;
    if (retificacao == tpIndRetificacao::ireRetificacao) e.IdeEvento.NrRecibo = RECIBO_EXEMPLO;
    e.IdeEvento.TpAmb = d.TpAmb;
    e.IdeEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.IdeEvento.VerProc = d.VerProc;
    e.IdeEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.IdeEmpregador.NrInsc = d.CNPJ;
}

// S-2200: a worker under the labour code with dependants, a disability, data of a foreign worker,
// a part-time schedule and a fixed-term contract.
void ExemploS2200(TEvtAdmissao& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2190 has no rectification: the argument is ignored.
void ExemploS2190(TEvtAdmPrelim& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2205: the worker of S-2200 moves and marries; with layout 2.4.02 the arrival date is left out.
void ExemploS2205(TEvtAltCadastral& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2206: a raise and an indefinite term for the worker of S-2200.
void ExemploS2206(TEvtAltContratual& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2300: a director without employment link who has FGTS.
void ExemploS2300(TEvtTSVInicio& e, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2306: a trainee's new grant and supervisor.
void ExemploS2306(TEvtTSVAltContr& e, tpIndRetificacao retificacao, const TDadosExemplo& d);

// The worker registration events that have an example, in the order of the containers.
inline constexpr TTipoEvento TiposTrabalhador[] = {TTipoEvento::teS2190, TTipoEvento::teS2200, TTipoEvento::teS2205,
                                                   TTipoEvento::teS2206, TTipoEvento::teS2300, TTipoEvento::teS2306};

// Whether the event type has a rectification (S-2190 has none).
bool TemRetificacao(TTipoEvento tipo);

// Adds to the containers one worker event of the type, filled with its example.
TeSocialEvento& AdicionaExemploTrabalhador(TEventos& eventos, TTipoEvento tipo, tpIndRetificacao retificacao,
                                           const TDadosExemplo& d);

// Adds one event of every worker kind as original or rectification (the kinds that have one);
// returns how many.
int AdicionaExemplosTrabalhadores(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);

} // namespace tarvex
