#pragma once
// S-2200, admission of an employee (evtAdmissao): the worker's personal data and the employment
// link with its contract. The event owns every group.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

class TEvtAdmissao : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TTrabalhador Trabalhador;
    TVinculo Vinculo;

    bool GerarXML() override;
};

} // namespace tarvex
