#pragma once
// S-1299, closing of the periodic events of a period (evtFechaEvPer): which periodic events the
// period has, or the first month without movement when it has none.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TInfoFech {
public:
    tpSimNao evtRemun = tpSimNao::tpNao;
    tpSimNao evtPgtos = tpSimNao::tpNao;
    tpSimNao evtAqProd = tpSimNao::tpNao;
    tpSimNao evtComProd = tpSimNao::tpNao;
    tpSimNao evtContratAvNP = tpSimNao::tpNao;
    tpSimNao evtInfoComplPer = tpSimNao::tpNao;
    std::string compSemMovto; // "YYYY-MM"; written only when every indicator is tpNao
};

class TEvtFechaEvPer : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento4 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeRespInf IdeRespInf; // left out when empty
    TInfoFech InfoFech;

    bool GerarXML() override;
};

} // namespace tarvex
