#pragma once
// S-1202, remuneration of a public servant under a special social-security regime (evtRmnRPPS):
// the demonstratives of the period per establishment, and the differences of earlier periods
// granted by law.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TIdeTrabalhadorS1202 : public TideTrabalhador2 {
public:
    int qtdDepFP = 0; // 0: not written
    TARVEX_GRUPO_OPCIONAL(TColecao<TProcJudTrabItem>, procJudTrab);
};

class TRemunPerS1202Item {
public:
    std::string matricula;
    int codCateg = 0;
    TRubricaCollection itensRemun;
    TARVEX_GRUPO_OPCIONAL(TInfoSaudeColet, infoSaudeColet); // written in remunPerApur only
};

class TIdeEstabS1202Item {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    TColecao<TRemunPerS1202Item> remunPerApur;
    TColecao<TRemunPerS1202Item> remunPerAnt;
};

class TInfoPerApurS1202 {
public:
    TColecao<TIdeEstabS1202Item> ideEstab;
};

class TIdePeriodoS1202Item {
public:
    std::string perRef;
    TColecao<TIdeEstabS1202Item> ideEstab;
};

class TIdeADCS1202Item {
public:
    TDateTime DtLei;
    std::string nrLei;
    TDateTime DtEf; // no date: not written
    TColecao<TIdePeriodoS1202Item> idePeriodo;
};

class TInfoPerAntS1202 {
public:
    TColecao<TIdeADCS1202Item> ideADC;
};

class TDMDevS1202Item {
public:
    std::string ideDmDev;
    TARVEX_GRUPO_OPCIONAL(TInfoPerApurS1202, infoPerApur);
    TARVEX_GRUPO_OPCIONAL(TInfoPerAntS1202, infoPerAnt);
};

class TEvtRemunRPPS : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeTrabalhadorS1202 ideTrabalhador;
    TColecao<TDMDevS1202Item> dmDev;

    bool GerarXML() override;
};

} // namespace tarvex
