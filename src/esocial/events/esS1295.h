#pragma once
// S-1295, request of the contingency totals of the period (evtTotConting).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TEvtTotConting : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento4 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeRespInf IdeRespInf; // left out when empty

    bool GerarXML() override;
};

} // namespace tarvex
