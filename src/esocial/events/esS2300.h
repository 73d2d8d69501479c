#pragma once
// S-2300, start of a worker without employment link (evtTSVInicio): directors, trainees, union
// officers, assigned workers and the like.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposSemVinculo.h"

namespace tarvex {

class TTermino {
public:
    TDateTime dtTerm;
};

class TinfoTSVInicio {
public:
    tpSimNao cadIni = tpSimNao::tpNao;
    int codCateg = 0;
    TDateTime dtInicio;
    tpNatAtividade natAtividade = tpNatAtividade::navNaoInformar;
    TinfoComplementares infoComplementares;
    TAfastamento afastamento;
    TTermino termino;
};

class TEvtTSVInicio : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TTrabalhador Trabalhador;
    TinfoTSVInicio infoTSVInicio;

    bool GerarXML() override;
};

} // namespace tarvex
