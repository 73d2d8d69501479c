#pragma once
// S-1298, reopening of the periodic events of a closed period (evtReabreEvPer): the period alone.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"

namespace tarvex {

class TEvtReabreEvPer : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento4 IdeEvento;
    TIdeEmpregador IdeEmpregador;

    bool GerarXML() override;
};

} // namespace tarvex
