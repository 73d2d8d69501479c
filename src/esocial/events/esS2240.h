#pragma once
// S-2240, a worker's exposure to occupational hazards (evtExpRisco): the start, change and end of
// the conditions in each environment, with the hazards, protective equipment and the people
// responsible for the records.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposTrabalhador.h"

namespace tarvex {

class TEpcItem {
public:
    std::string dscEpc;
    std::string eficEpc; // "S" / "N", empty: not written
};

class TEpiItem {
public:
    std::string caEPI;
    tpSimNao eficEpi = tpSimNao::tpSim;
    tpSimNao medProtecao = tpSimNao::tpSim, condFuncto = tpSimNao::tpSim, przValid = tpSimNao::tpSim,
             periodicTroca = tpSimNao::tpSim, higienizacao = tpSimNao::tpSim;
};

class TEpcEpi {
public:
    tpUtilizEPC utilizEPC = tpUtilizEPC::uEPCNaoAplica;
    tpUtilizEPI utilizEPI = tpUtilizEPI::uEPINaoAplica;
    TColecao<TEpcItem> epc;
    TColecao<TEpiItem> epi;
};

class TFatRiscoItem {
public:
    std::string codFatRis;
    std::string intConc;
    std::string tecMedicao;
    TEpcEpi epcEpi;
};

class TInfoAmbExpItem {
public:
    std::string codAmb;
    std::string dscAtivDes;
    TColecao<TFatRiscoItem> fatRisco;
};

// A start or change of the conditions: written when its date is a date.
class TCondicaoExpRisco {
public:
    TDateTime data;
    TColecao<TInfoAmbExpItem> infoAmb;
};

class TFimAmbItem {
public:
    std::string codAmb;
};

class TFimExpRisco {
public:
    TDateTime dtFimCondicao;
    TColecao<TFimAmbItem> infoAmb;
};

class TRespRegItem {
public:
    TDateTime dtIni;
    TDateTime dtFim;
    std::string nisResp;
    std::string nrOc;
    std::string ufOC; // empty: not written
};

class TInfoExpRisco {
public:
    TCondicaoExpRisco iniExpRisco;
    TCondicaoExpRisco altExpRisco;
    TFimExpRisco fimExpRisco;
    TColecao<TRespRegItem> respReg;
};

class TEvtExpRisco : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TInfoExpRisco infoExpRisco;

    bool GerarXML() override;

private:
    void GerarCondicao(const TCondicaoExpRisco& c, const std::string& grupo, const std::string& campoData);
};

} // namespace tarvex
