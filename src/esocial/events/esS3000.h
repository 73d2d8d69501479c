#pragma once
// S-3000, the exclusion of an event sent before (evtExclusao), by its type and receipt, with the
// worker and the period that identify it.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TInfoExclusao {
public:
    TTipoEvento tpEvento = TTipoEvento::teS1000;
    std::string nrRecEvt;
    TideTrabalhador2 IdeTrabalhador;
    TIdeFolhaPagto IdeFolhaPagto; // perApur "YYYY-MM", or "YYYY" for an annual period
};

class TEvtExclusao : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TInfoExclusao InfoExclusao;

    // The payroll events (S-1200, S-1202, S-1210) are identified by worker and period; any other
    // by its period when it has one, otherwise by its worker (when one is given).
    bool GerarXML() override;
};

} // namespace tarvex
