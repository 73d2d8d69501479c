/*
 * Declares the event catalogue as X-macros. Each list takes a macro X and expands it once per
 * event with four arguments, so a user defines X, expands a list wherever it needs one
 * declaration, case or call per event, and then undefines X. Container name and code are pasted
 * into identifiers such as ev.Container.Codigo and te##Codigo, so each code must be a valid
 * identifier fragment with a matching te<code> enumerator and container member. The four group
 * lists are kept separate so a user can expand just one group, as the worker examples do with the
 * non-periodic list, while TARVEX_EVENTOS joins them all.
 */
#pragma once
// The events of the system, one line each: X(container, code, class, accessor of the item).
// From these lines come the collection item and collection classes (TS1000CollectionItem,
// TS1000Collection), the collections of each container in this order (Eventos.Iniciais.S1000),
// the dispatch by event type (TEventos::Colecao, TEventos::Adicionar), the generation and saving
// order and the examples. The type is te<code>; its root element, namespace and schema come from
// the enumeration tables of TTipoEvento (ElementoEvento, SchemaEvento).
//
// Adding an event: its header and source in events/ (found by the build) and one line here.

#define TARVEX_EVENTOS_INICIAIS(X)                                                                                     \
    X(Iniciais, S1000, TevtInfoEmpregador, evtInfoEmpregador)                                                          \
    X(Iniciais, S1005, TEvtTabEstab, EvtTabEstab)

// Nine table events in the Tabelas container. The accessor name need not follow the class name, as
// S1050 shows with TEvtTabHorTur and EvtTabHorContratual.
#define TARVEX_EVENTOS_TABELAS(X)                                                                                      \
    X(Tabelas, S1010, TEvtTabRubrica, EvtTabRubrica)                                                                   \
    X(Tabelas, S1020, TevtTabLotacao, EvtTabLotacao)                                                                   \
    X(Tabelas, S1030, TEvtTabCargo, EvtTabCargo)                                                                       \
    X(Tabelas, S1035, TEvtTabCarreira, EvtTabCarreira)                                                                 \
    X(Tabelas, S1040, TEvtTabFuncao, EvtTabFuncao)                                                                     \
    X(Tabelas, S1050, TEvtTabHorTur, EvtTabHorContratual)                                                              \
    X(Tabelas, S1060, TEvtTabAmbiente, EvtTabAmbiente)                                                                 \
    X(Tabelas, S1070, TEvtTabProcesso, EvtTabProcesso)                                                                 \
    X(Tabelas, S1080, TEvtTabOperPort, EvtTabOperPortuario)

// Eighteen events of the NaoPeriodicos container. Each gets a case in the switch of
// AdicionaExemploTrabalhador, but only those with an ExemploTrabalhador overload produce an
// example; the rest throw.
#define TARVEX_EVENTOS_NAOPERIODICOS(X)                                                                                \
    X(NaoPeriodicos, S2190, TEvtAdmPrelim, EvtAdmPrelim)                                                               \
    X(NaoPeriodicos, S2200, TEvtAdmissao, EvtAdmissao)                                                                 \
    X(NaoPeriodicos, S2205, TEvtAltCadastral, EvtAltCadastral)                                                         \
    X(NaoPeriodicos, S2206, TEvtAltContratual, EvtAltContratual)                                                       \
    X(NaoPeriodicos, S2210, TEvtCAT, EvtCAT)                                                                           \
    X(NaoPeriodicos, S2220, TevtMonit, evtMonit)                                                                       \
    X(NaoPeriodicos, S2230, TEvtAfastTemp, EvtAfastTemp)                                                               \
    X(NaoPeriodicos, S2240, TEvtExpRisco, EvtExpRisco)                                                                 \
    X(NaoPeriodicos, S2241, TEvtInsApo, EvtInsApo)                                                                     \
    X(NaoPeriodicos, S2250, TEvtAvPrevio, EvtAvPrevio)                                                                 \
    X(NaoPeriodicos, S2260, TEvtConvInterm, EvtConvInterm)                                                             \
    X(NaoPeriodicos, S2298, TEvtReintegr, EvtReintegr)                                                                 \
    X(NaoPeriodicos, S2299, TEvtDeslig, EvtDeslig)                                                                     \
    X(NaoPeriodicos, S2300, TEvtTSVInicio, EvtTSVInicio)                                                               \
    X(NaoPeriodicos, S2306, TEvtTSVAltContr, EvtTSVAltContr)                                                           \
    X(NaoPeriodicos, S2399, TEvtTSVTermino, EvtTSVTermino)                                                             \
    X(NaoPeriodicos, S2400, TEvtCdBenPrRP, evtCdBenPrRP)                                                               \
    X(NaoPeriodicos, S3000, TEvtExclusao, EvtExclusao)

// Twelve periodic events, in ascending code order like the other lists. Every line but the last
// ends with a backslash; a missing one ends the macro early and leaves the following lines outside
// it.
#define TARVEX_EVENTOS_PERIODICOS(X)                                                                                   \
    X(Periodicos, S1200, TEvtRemun, EvtRemun)                                                                          \
    X(Periodicos, S1202, TEvtRemunRPPS, EvtRemunRPPS)                                                                  \
    X(Periodicos, S1207, TEvtBenPrRP, EvtBenPrRP)                                                                      \
    X(Periodicos, S1210, TEvtPgtos, EvtPgtos)                                                                          \
    X(Periodicos, S1250, TEvtAqProd, EvtAqProd)                                                                        \
    X(Periodicos, S1260, TEvtComProd, EvtComProd)                                                                      \
    X(Periodicos, S1270, TEvtContratAvNP, EvtContratAvNP)                                                              \
    X(Periodicos, S1280, TEvtInfoComplPer, EvtInfoComplPer)                                                            \
    X(Periodicos, S1295, TEvtTotConting, EvtTotConting)                                                                \
    X(Periodicos, S1298, TEvtReabreEvPer, EvtReabreEvPer)                                                              \
    X(Periodicos, S1299, TEvtFechaEvPer, EvtFechaEvPer)                                                                \
    X(Periodicos, S1300, TEvtContrSindPatr, EvtContrSindPatr)

// Joins the four groups in a fixed order, Iniciais, Tabelas, NaoPeriodicos, Periodicos, for 41
// events in all. Whatever is expanded from this list follows that order, so moving a line also
// moves the event's place in it.
#define TARVEX_EVENTOS(X)                                                                                              \
    TARVEX_EVENTOS_INICIAIS(X)                                                                                         \
    TARVEX_EVENTOS_TABELAS(X) TARVEX_EVENTOS_NAOPERIODICOS(X) TARVEX_EVENTOS_PERIODICOS(X)
