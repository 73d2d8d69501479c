/*
 * Declares the S-2306 event data: a no-link worker identification that adds codCateg to
 * TideTrabalhador2, the changed contract data, and the event that holds both with its header and
 * employer. S-2399 reuses the identification type.
 */
#pragma once
// S-2306, change of contract of a worker without employment link (evtTSVAltContr).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposSemVinculo.h"

namespace tarvex {

class TideTrabSemVinc : public TideTrabalhador2 {
public:
    int codCateg = 0;
};

class TinfoTSVAlteracao {
public:
    TDateTime dtAlteracao;
    tpNatAtividade natAtividade = tpNatAtividade::navNaoInformar;
    TinfoComplementares infoComplementares;
};

class TEvtTSVAltContr : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TideTrabSemVinc IdeTrabSemVinc;
    TinfoTSVAlteracao infoTSVAlteracao;

    bool GerarXML() override;
};

} // namespace tarvex
