#pragma once
// S-2399, the end of a worker without employment link (evtTSVTermino): the end date, the reason
// and the pay items of the last statements.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/events/esS2306.h"
#include "esocial/grupos/GruposDesligamento.h"

namespace tarvex {

class TDMDevS2399Item {
public:
    std::string ideDmDev;
    TColecao<TIdeEstabLotItem> ideEstabLot; // up to 99
};

class TVerbasRescS2399 : public TVerbasResc {
public:
    TColecao<TDMDevS2399Item> dmDev;
};

class TInfoTSVTermino {
public:
    TDateTime dtTerm;
    std::string mtvDesligTSV; // two digits, optional
    TVerbasRescS2399 verbasResc;
    TQuarentena quarentena;
};

class TEvtTSVTermino : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TideTrabSemVinc IdeTrabSemVInc;
    TInfoTSVTermino InfoTSVTermino;

    bool GerarXML() override;
};

} // namespace tarvex
