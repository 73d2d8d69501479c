#pragma once
// S-1260, sale of rural production by a rural producer (evtComProd): per kind of sale, its total,
// the buyers with their invoices and the lawsuits that suspend the contributions.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TIdeAdquirItem {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    Currency vrComerc;
    Currency vrRetPR; // kept, never written
    TARVEX_GRUPO_OPCIONAL(TColecao<TNfsItem>, nfs);
};

class TInfoProcJudS1260Item {
public:
    tpTpProc tpProc = tpTpProc::tpJudicial;
    std::string nrProcJud; // element nrProc
    int codSusp = 0;
    Currency vrCPSusp, vrRatSusp, vrSenarSusp; // 0: not written
};

class TTpComercItem {
public:
    tpIndComerc indComerc = tpIndComerc::icComProdPorProdRuralPFInclusiveSegEspEfetuadaDirVarejoConsFinal;
    Currency vrTotCom;
    TColecao<TIdeAdquirItem> IdeAdquir;
    TColecao<TInfoProcJudS1260Item> InfoProcJud;
};

class TIdeEstabel {
public:
    std::string nrInscEstabRural;
    TColecao<TTpComercItem> TpComerc;
};

class TInfoComProd {
public:
    TIdeEstabel IdeEstabel;
};

class TEvtComProd : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TInfoComProd InfoComProd;

    bool GerarXML() override;
};

} // namespace tarvex
