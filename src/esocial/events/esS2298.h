/*
 * Reinstatement data that TEvtReintegr::GerarXML writes into infoReintegr.
 */
#pragma once
// S-2298, a worker's reinstatement (evtReintegr).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposTrabalhador.h"

namespace tarvex {

class TInfoReintegr {
public:
    // Defaults to a court decision, so nrProcJud is the reference written unless the type is
    // changed.
    tpTpReint tpReint = tpTpReint::trReintegracaoDecisaoJudicial;
    std::string nrProcJud;                                        // court decision (tpReint 1) only
    tpNrLeiAnistia nrLeiAnistia = tpNrLeiAnistia::nrLEI6683_1979; // amnesty (tpReint 2) only
    TDateTime dtEfetRetorno;
    TDateTime dtEfeito;
    // Written as a required field for every type, and defaults to no.
    tpSimNao indPagtoJuizo = tpSimNao::tpNao;
};

class TEvtReintegr : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TInfoReintegr InfoReintegr;

    bool GerarXML() override;
};

} // namespace tarvex
