#pragma once
// S-2241, unhealthy or dangerous work and special retirement (evtInsApo): the start, change and
// end of each condition, by environment and hazard.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposTrabalhador.h"

namespace tarvex {

class TFatRiscoInsApoItem {
public:
    std::string codFatRis;
};

class TInfoAmbInsApoItem {
public:
    std::string codAmb;
    TColecao<TFatRiscoInsApoItem> fatRisco; // not written at the end of a condition
};

// The start, change or end of a condition: written when its date is a date.
class TCondicaoInsApo {
public:
    TDateTime data;
    TColecao<TInfoAmbInsApoItem> infoAmb;
};

// insalPeric or aposentEsp.
class TCondicoesInsApo {
public:
    TCondicaoInsApo ini, alt, fim;
};

class TEvtInsApo : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TARVEX_GRUPO_OPCIONAL(TCondicoesInsApo, InsalPeric);
    TARVEX_GRUPO_OPCIONAL(TCondicoesInsApo, AposentEsp);

    bool GerarXML() override;

private:
    void GerarCondicoes(const TCondicoesInsApo& c, const std::string& grupo, const std::string& sufixo);
};

} // namespace tarvex
