#pragma once
// S-1210, payments of income to a beneficiary in the period (evtPgtos): one infoPgto per payment
// date and kind, with the detail of each demonstrative paid (detPgtoFl), of a social-security
// benefit (detPgtoBenPr), of holidays (detPgtoFer) and of earlier periods (detPgtoAnt), and the
// address abroad of a non-resident.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TDeps {
public:
    Currency vrDedDep;
};

class TdetPgtoFlItem {
public:
    std::string perRef; // "YYYY-MM", or "YYYY" for an annual period; empty: not written
    std::string ideDmDev;
    tpSimNao indPagtoTt = tpSimNao::tpSim;
    Currency vrLiq;
    std::string nrRecArq;
    TARVEX_GRUPO_OPCIONAL(TRubricaComPensaoCollection, retPagtoTot); // element retPgtoTot
    // matricula of its items is written from 2.4.02
    TARVEX_GRUPO_OPCIONAL(TRubricaCollection, infoPgtoParc);
};

class TDetPgtoBenPr {
public:
    std::string perRef;
    std::string ideDmDev;
    tpSimNao indPgtoTt = tpSimNao::tpSim;
    Currency vrLiq;
    TARVEX_GRUPO_OPCIONAL(TRubricaCollection, retPgtoTot);
    TARVEX_GRUPO_OPCIONAL(TRubricaCollection, infoPgtoParc);
};

class TDetPgtoFerItem {
public:
    int codCateg = 0;
    std::string matricula; // 2.4.02 only, where it is required
    TDateTime dtIniGoz;
    int qtDias = 0;
    Currency vrLiq;
    TRubricaComPensaoCollection detRubrFer;
};

class TInfoPgtoAntItem {
public:
    tpCodIncIRRF tpBcIRRF = tpCodIncIRRF::ciiBasedeCalculoIRRFRemMensal;
    Currency vrBcIRRF;
};

class TDetPgtoAntItem {
public:
    int codCateg = 0;
    TColecao<TInfoPgtoAntItem> infoPgtoAnt;
};

// Payment to a resident abroad.
class TPgtoExt {
public:
    TIdePais idePais;
    TEndExt endExt;
};

class TInfoPgtoItem {
public:
    TDateTime DtPgto;
    tpTpPgto TpPgto = tpTpPgto::tpPgtoRemun1200;
    tpSimNao IndResBr = tpSimNao::tpSim;
    // written only for the payment kinds of remuneration and termination (1, 2, 3, 5)
    TARVEX_GRUPO_OPCIONAL(TColecao<TdetPgtoFlItem>, detPgtoFl);
    TARVEX_GRUPO_OPCIONAL(TDetPgtoBenPr, detPgtoBenPr);
    TARVEX_GRUPO_OPCIONAL(TColecao<TDetPgtoFerItem>, detPgtoFer);
    TARVEX_GRUPO_OPCIONAL(TColecao<TDetPgtoAntItem>, detPgtoAnt);
    TARVEX_GRUPO_OPCIONAL(TPgtoExt, IdePgtoExt); // written only when IndResBr is tpNao
};

class TIdeBenef {
public:
    std::string CpfBenef;
    TARVEX_GRUPO_OPCIONAL(TDeps, deps);
    TColecao<TInfoPgtoItem> InfoPgto;
};

class TEvtPgtos : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeBenef IdeBenef;

    bool GerarXML() override;
};

} // namespace tarvex
