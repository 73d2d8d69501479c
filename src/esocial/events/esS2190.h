#pragma once
// S-2190, preliminary admission (evtAdmPrelim): the worker's CPF, birth and admission dates.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"

namespace tarvex {

class TInfoRegPrelim {
public:
    std::string cpfTrab;
    TDateTime dtNascto;
    TDateTime dtAdm;
};

class TEvtAdmPrelim : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TInfoRegPrelim InfoRegPrelim;

    bool GerarXML() override;
};

} // namespace tarvex
