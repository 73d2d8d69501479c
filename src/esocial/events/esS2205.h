#pragma once
// S-2205, change of the worker's personal data (evtAltCadastral).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

class TEvtAltCadastral : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TDateTime dtAlteracao;
    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TTrabalhador Trabalhador; // written as dadosTrabalhador, without its CPF
    TVinculo Vinculo;         // held, not written
    TideTrabalhador IdeTrabalhador;

    bool GerarXML() override;
};

} // namespace tarvex
