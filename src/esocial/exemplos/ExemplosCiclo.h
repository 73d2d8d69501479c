#pragma once
// Realistic example contents of the worker lifecycle events, for trying a certificate and the
// schemas without payroll data. Some events have several examples (a leave, its end and a
// maternity leave; a notice and its cancellation; two exclusions). Each is written as an original
// or as a rectification (indRetif 2 with the receipt of the original) where the event has one.
#include "esocial/exemplos/ExemplosTrabalhadores.h"

#include <vector>

namespace tarvex {

// The lifecycle events that have examples, in the order of the containers.
inline constexpr TTipoEvento TiposCiclo[] = {TTipoEvento::teS2210, TTipoEvento::teS2220, TTipoEvento::teS2230,
                                             TTipoEvento::teS2240, TTipoEvento::teS2241, TTipoEvento::teS2250,
                                             TTipoEvento::teS2260, TTipoEvento::teS2298, TTipoEvento::teS2299,
                                             TTipoEvento::teS2399, TTipoEvento::teS2400, TTipoEvento::teS3000};

// Whether the lifecycle event has a rectification (S-3000 has none).
bool TemRetificacaoCiclo(TTipoEvento tipo);

// S-2210: a fall from a ladder in the stock room, with the medical certificate.
void ExemplosS2210(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2220: a periodic health certificate with an audiometry.
void ExemplosS2220(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2230: a leave for illness with its medical certificate, the end of that leave, a maternity
// leave of 120 days.
void ExemplosS2230(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2240: a forklift operator exposed to noise, with hearing protection.
void ExemplosS2240(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2241: unhealthy work from the start and its change of environment, and special retirement.
void ExemplosS2241(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2250: a notice of dismissal worked with two hours less a day, and the cancellation of a notice.
void ExemplosS2250(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2260: a call of an intermittent worker for a weekend event at another address.
void ExemplosS2260(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2298: a reinstatement ordered by a court.
void ExemplosS2298(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2299: a dismissal without cause with severance pay items in two establishments, the payment
// of a collective agreement for an earlier period and an FGTS-backed loan.
void ExemplosS2299(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2399: the end of a director's term with the last pay items.
void ExemplosS2399(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-2400: a survivor's pension quota of a public-servant scheme.
void ExemplosS2400(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);
// S-3000: the exclusion of an S-1200 and of an S-2230 (no rectification: the argument is ignored).
void ExemplosS3000(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);

// Adds to the containers the examples of one lifecycle event type; returns the events added.
std::vector<TeSocialEvento*> AdicionaExemplosCiclo(TEventos& eventos, TTipoEvento tipo, tpIndRetificacao retificacao,
                                                   const TDadosExemplo& d);

// Adds the examples of every lifecycle event type as original or rectification (the types that
// have one); returns how many events.
int AdicionaExemplosCiclo(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d);

} // namespace tarvex
