#pragma once
// S-2220, the monitoring of a worker's health (evtMonit): one occupational health certificate
// (aso) with its exams and the doctor in charge.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposTrabalhador.h"

namespace tarvex {

class TRespMonit {
public:
    std::string nisResp;
    std::string nrConsClasse;
    std::string ufConsClasse; // empty: not written
};

class TExameItem {
public:
    TDateTime dtExm;
    int procRealizado = 0; // procedure code, 0: not written
    std::string obsProc;
    tpInterprExm interprExm = tpInterprExm::ieEE;
    tpOrdExame ordExame = tpOrdExame::orReferencial;
    TDateTime dtIniMonit;
    TDateTime dtFimMonit;
    bool comResultado = false; // indResult is written
    tpIndResult indResult = tpIndResult::irNormal;
    TRespMonit respMonit;
};

class TCrm {
public:
    std::string nrCRM;
    tpuf ufCRM = tpuf::ufSP;
};

class TMedico {
public:
    std::string nmMed;
    TCrm crm;
};

class TIdeServSaude {
public:
    std::string codCNES;
    std::string frmCtt;
    std::string email;
    TMedico medico;
};

class TAso {
public:
    TDateTime dtAso;
    tpTpAso tpAso = tpTpAso::taAdmissional;
    tpResAso resAso = tpResAso::raApto;
    TColecao<TExameItem> exame;
    TIdeServSaude ideServSaude;
};

class TevtMonit : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TAso Aso;

    bool GerarXML() override;
};

} // namespace tarvex
