#pragma once
// S-1250, acquisition of rural production (evtAqProd): per kind of acquisition, the producers the
// establishment bought from, their invoices and the lawsuits that suspend the contributions.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TInfoProcJudS1250Item {
public:
    std::string nrProcJud;
    int codSusp = 0;
    Currency vrCPNRet, vrRatNRet, vrSenarNRet;
};

class TIdeProdutorItem {
public:
    tpTpInsc tpInscProd = tpTpInsc::tiCPF;
    std::string nrInscProd;
    Currency vlrBruto, vrCPDescPR, vrRatDescPR, vrSenarDesc;
    TColecao<TNfsItem> Nfs;
    TColecao<TInfoProcJudS1250Item> InfoProcJud;
};

class TTpAquisItem {
public:
    tpIdAquis indAquis = tpIdAquis::iaAquiProducaoProdutorRuralPessoaFisSegEspGeral;
    Currency vlrTotAquis;
    TColecao<TIdeProdutorItem> IdeProdutor;
};

class TIdeEstabAdquir {
public:
    tpTpInsc tpInscAdq = tpTpInsc::tiCNPJ;
    std::string nrInscAdq; // required: the acquiring establishment
    TColecao<TTpAquisItem> TpAquis;
};

class TInfoAquisProd {
public:
    TIdeEstabAdquir IdeEstabAdquir;
};

class TEvtAqProd : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TInfoAquisProd InfoAquisProd;

    bool GerarXML() override;
};

} // namespace tarvex
