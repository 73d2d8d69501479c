#pragma once
// S-2400, a beneficiary of a public-servant pension scheme and the benefit (evtCdBenPrRP).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposTrabalhador.h"

namespace tarvex {

class TIdeBenefS2400 {
public:
    std::string cpfBenef;
    std::string nmBenefic;
    TNascimento dadosNasc;
    TEndereco endereco;
    bool enderecoExterior = false;
};

class TInfoPenMorte {
public:
    std::string idQuota; // the group is written when it is filled
    std::string cpfInst;
};

// The start or change of a benefit: written when dtIniBenef is a date.
class TDadosBeneficio {
public:
    int tpBenef = 0;
    std::string nrBenefic;
    TDateTime dtIniBenef;
    Currency vrBenef;
    TInfoPenMorte infoPenMorte;
};

// The end of a benefit: written when dtFimBenef is a date.
class TFimBeneficio {
public:
    int tpBenef = 0;
    std::string nrBenefic;
    TDateTime dtFimBenef;
    int mtvFim = 0;
};

class TInfoBeneficio {
public:
    ::tarvex::tpPlanRP tpPlanRP = ::tarvex::tpPlanRP::prpPlanoPrevidenciarioOuUnico;
    TDadosBeneficio iniBeneficio;
    TDadosBeneficio altBeneficio;
    TFimBeneficio fimBeneficio;
};

class TEvtCdBenPrRP : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeBenefS2400 IdeBenef;
    TInfoBeneficio InfoBeneficio;

    bool GerarXML() override;

private:
    void GerarDadosBeneficio(const TDadosBeneficio& b, const std::string& grupo);
};

} // namespace tarvex
