#pragma once
// S-1207, social-security benefits of a special regime (evtBenPrRP): one demonstrative per
// benefit paid in the period, with its pay items.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TIdeBenefS1207 {
public:
    std::string cpfBenef;
};

class TItensS1207Item {
public:
    std::string codRubr;
    std::string ideTabRubr;
    Currency vrRubr;
};

class TDMDevS1207Item {
public:
    int tpBenef = 0;
    std::string nrBenefic;
    std::string ideDmDev;
    TColecao<TItensS1207Item> itens;
};

class TEvtBenPrRP : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeBenefS1207 ideBenef;
    TColecao<TDMDevS1207Item> dmDev;

    bool GerarXML() override;
};

} // namespace tarvex
