#pragma once
// S-1200, remuneration of a worker in the period (evtRemun): one demonstrative (dmDev) per pay
// slip, each with the period's pay items per establishment and work location, and the differences
// of earlier periods owed by collective agreements. With layout 2.4.01 the CBO code goes in
// infoComplem and the call-ups of intermittent work directly under dmDev; with 2.4.02 they go in
// infoComplCont and in each remuneration list, and the days of intermittent work in infoInterm.
// Class names that the termination events also use carry the suffix S1200.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

// The successor's data in infoComplem of a worker without an S-2200 of the employer.
class TSucessaoVincS1200 {
public:
    std::string cnpjEmpregAnt;
    std::string matricAnt;
    TDateTime dtAdm;
    std::string observacao;
};

// Data of a worker not registered by S-2200 or S-2300 of the employer.
class TInfoComplem {
public:
    std::string nmTrab;
    TDateTime dtNascto;
    std::string codCBO;                                           // 2.4.01 only
    tpNatAtividade natAtividade = tpNatAtividade::navNaoInformar; // 2.4.01 only
    int qtdDiasTrab = 0;                                          // 2.4.01 only; 0: not written
    TARVEX_GRUPO_OPCIONAL(TSucessaoVincS1200, sucessaoVinc);
};

class TinfoInterm {
public:
    int qtdDiasInterm = 0;
};

class TeS1200IdeTrabalhador : public TideTrabalhador2 {
public:
    TARVEX_GRUPO_OPCIONAL(TInfoMV, infoMV);
    TARVEX_GRUPO_OPCIONAL(TInfoComplem, infoComplem);
    TARVEX_GRUPO_OPCIONAL(TColecao<TProcJudTrabItem>, procJudTrab);
    TARVEX_GRUPO_OPCIONAL(TinfoInterm, infoInterm); // 2.4.02 only
};

// A call-up of intermittent work.
class TInfoTrabIntermItem {
public:
    std::string codConv;
};
using TInfoTrabIntermCollection = TColecao<TInfoTrabIntermItem>;

// A remuneration list item (remunPerApur, remunPerAnt).
class TRemunPerCollectionItem {
public:
    std::string matricula;
    TRubricaCollection itensRemun;
    TARVEX_GRUPO_OPCIONAL(TInfoSaudeColet, infoSaudeColet); // written in remunPerApur only
};

class TRemunPer1200CollectionItem : public TRemunPerCollectionItem {
public:
    tpIndSimples indSimples = tpIndSimples::idsNenhum; // idsNenhum: not written
    TARVEX_GRUPO_OPCIONAL(TInfoAgNocivo, infoAgNocivo);
    TInfoTrabIntermCollection infoTrabInterm; // 2.4.02 only
};

class TIdeEstabLotS1200Item {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    std::string codLotacao;
    int qtdDiasAv = 0; // period of the current month only; 0: not written
    TColecao<TRemunPer1200CollectionItem> remunPerApur;
    TColecao<TRemunPer1200CollectionItem> remunPerAnt;
};

class TInfoPerApurS1200 {
public:
    TColecao<TIdeEstabLotS1200Item> ideEstabLot;
};

class TIdePeriodoS1200Item {
public:
    std::string perRef; // "YYYY-MM", or "YYYY" for an annual period
    TColecao<TIdeEstabLotS1200Item> ideEstabLot;
};

class TIdeADCS1200Item {
public:
    TDateTime dtAcConv;
    tpTpAcConv tpAcConv = tpTpAcConv::tacAcordoColTrab;
    std::string compAcConv;
    TDateTime dtEfAcConv;
    std::string dsc;
    tpSimNao remunSuc = tpSimNao::tpNao;
    TColecao<TIdePeriodoS1200Item> idePeriodo;
};

class TInfoPerAntS1200 {
public:
    TColecao<TIdeADCS1200Item> ideADC;
};

class TInfoComplCont {
public:
    std::string codCBO;
    tpNatAtividade natAtividade = tpNatAtividade::navNaoInformar;
    int qtdDiasTrab = 0;
};

class TDMDevS1200Item {
public:
    std::string ideDmDev;
    int codCateg = 0;
    TARVEX_GRUPO_OPCIONAL(TInfoPerApurS1200, infoPerApur);
    TARVEX_GRUPO_OPCIONAL(TInfoPerAntS1200, infoPerAnt);
    TInfoTrabIntermCollection infoTrabInterm;             // 2.4.01 only
    TARVEX_GRUPO_OPCIONAL(TInfoComplCont, infoComplCont); // 2.4.02 only
};

class TEvtRemun : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TeS1200IdeTrabalhador ideTrabalhador;
    TColecao<TDMDevS1200Item> dmDev;

    bool GerarXML() override;
};

} // namespace tarvex
