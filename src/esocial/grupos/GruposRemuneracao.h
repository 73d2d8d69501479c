#pragma once
// Groups of remuneration, payments and the periodic events shared by several events (S-1200,
// S-1202, S-1210, S-1250, S-1260, S-1295, S-1299, S-2210, S-2230, S-2260, S-2299, S-2399, S-3000):
// data classes and their group writers. Every group object is owned by its parent.
#include "common/Currency.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposTrabalhador.h"

#include <string>

namespace tarvex {

// One pay item of a list (itensRemun, detVerbas, infoPgtoParc, retPgtoTot). matricula is written
// only by the lists that carry it (infoPgtoParc of a payment's detPgtoFl from 2.4.02).
class TRubricaItem {
public:
    std::string matricula;
    std::string codRubr;
    std::string ideTabRubr;
    Currency qtdRubr, fatorRubr, vrUnit; // 0: not written
    Currency vrRubr;
};
using TRubricaCollection = TColecao<TRubricaItem>;

class TDetPlanoItem {
public:
    tpTpDep tpDep = tpTpDep::tdConjuge;
    std::string cpfDep;
    std::string nmDep;
    TDateTime dtNascto;
    Currency vlrPgDep;
};

class TDetOperItem {
public:
    std::string cnpjOper;
    std::string regANS;
    Currency vrPgTit;
    TColecao<TDetPlanoItem> detPlano;
};

class TInfoSaudeColet {
public:
    TColecao<TDetOperItem> detOper;
};

class TInfoAgNocivo {
public:
    tpGrauExp grauExp = tpGrauExp::ge1;
};

class TInfoSimples {
public:
    tpIndSimples indSimples = tpIndSimples::idsNenhum;
};

class TIdeEstabLotItem {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    std::string codLotacao;
    TRubricaCollection detVerbas;
    TARVEX_GRUPO_OPCIONAL(TInfoSaudeColet, infoSaudeColet);
    TARVEX_GRUPO_OPCIONAL(TInfoAgNocivo, infoAgNocivo);
    TARVEX_GRUPO_OPCIONAL(TInfoSimples, infoSimples);
};

class TRemunOutrEmprItem {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    int codCateg = 0;
    Currency vlrRemunOE;
};

class TInfoMV {
public:
    tpIndMV indMV = tpIndMV::imvDescontadaempregador;
    TColecao<TRemunOutrEmprItem> remunOutrEmpr;
};

class TProcJudTrabItem {
public:
    tpTpTributo tpTrib = tpTpTributo::tptIRRF;
    std::string nrProcJud;
    int codSusp = 0;
};

class TQuarentena {
public:
    TDateTime dtFimQuar;
};

class TPenAlimItem {
public:
    std::string cpfBenef;
    TDateTime dtNasctoBenef;
    std::string nmBenefic;
    Currency vlrPensao;
};

// A pay item of a payment with the alimony it carries (retPgtoTot of detPgtoFl, detRubrFer).
class TRubricaComPensaoItem : public TRubricaItem {
public:
    TARVEX_GRUPO_OPCIONAL(TColecao<TPenAlimItem>, penAlim);
};
using TRubricaComPensaoCollection = TColecao<TRubricaComPensaoItem>;

class TIdePais {
public:
    std::string codPais;
    tpIndNIF indNIF = tpIndNIF::infBeneficiaNIF;
    std::string nifBenef;
};

class TEndExt {
public:
    std::string dscLograd, nrLograd, complem, bairro, nmCid, codPostal;
};

class TNfsItem {
public:
    std::string serie;
    std::string nrDocto;
    TDateTime dtEmisNF;
    Currency vlrBruto, vrCPDescPR, vrRatDescPR, vrSenarDesc;
};

class TIdeRespInf {
public:
    std::string nmResp, cpfResp, telefone, email;
};

class TIdeFolhaPagto {
public:
    tpIndApuracao indApuracao = tpIndApuracao::iapuMensal;
    std::string perApur; // "YYYY-MM", or "YYYY" for an annual period
};

class TEmitente {
public:
    std::string nmEmit;
    tpIdeOC ideOC = tpIdeOC::idCRM;
    std::string nrOc;
    std::string ufOC; // empty: not written
};

// A pay-item list under the name the event gives (itensRemun, detVerbas, infoPgtoParc, retPgtoTot),
// with the list's maximum; comMatricula writes each item's matricula (optional) first.
void GerarItensRemun(TGerador& g, const TRubricaCollection& lista, const std::string& nome, int maximo = 200,
                     bool comMatricula = false);
// Pay items with alimony (retPgtoTot of detPgtoFl, detRubrFer): at most 99, each with its penAlim.
void GerarRubricasComPensao(TGerador& g, const TRubricaComPensaoCollection& lista, const std::string& nome);
// The ideEstabLot list; comSaudeColet false for the groups that never carry infoSaudeColet.
void GerarIdeEstabLot(TGerador& g, const TColecao<TIdeEstabLotItem>& lista, bool comSaudeColet = true);
// infoSaudeColet, left out when it has no detOper.
void GerarInfoSaudeColet(TGerador& g, const TInfoSaudeColet& s);
void GerarInfoAgNocivo(TGerador& g, const TInfoAgNocivo& a);
void GerarInfoSimples(TGerador& g, const TInfoSimples& s);
// infoMV, left out when no remunOutrEmpr has a value above 0.
void GerarInfoMV(TGerador& g, const TInfoMV& mv);
// The procJudTrab list with its tax kind; codSusp 0 is left out from 2.4.02.
void GerarProcJudTrab(TGerador& g, const TColecao<TProcJudTrabItem>& lista, TVersaoeSocial versao);
void GerarQuarentena(TGerador& g, const TQuarentena& q);
void GerarPenAlim(TGerador& g, const TColecao<TPenAlimItem>& lista, const std::string& nome);
void GerarIdePais(TGerador& g, const TIdePais& p);
void GerarEndExt(TGerador& g, const TEndExt& e);
// The nfs list with the event's maximum (9999 in S-1250, 999 in S-1260).
void GerarNfs(TGerador& g, const TColecao<TNfsItem>& lista, int maximo = 9999);
// ideRespInf, left out when no field is filled (the group is optional).
void GerarIdeRespInf(TGerador& g, const TIdeRespInf& r);
// idePgtoExt of a payment to a non-resident: idePais then endExt.
void GerarIdePgtoExt(TGerador& g, const TIdePais& p, const TEndExt& e);
void GerarIdeFolhaPagto(TGerador& g, const TIdeFolhaPagto& f);
void GerarEmitente(TGerador& g, const TEmitente& e);
// localTrabInterm: an address with complem in place of complemento.
void GerarLocalTrabInterm(TGerador& g, const TBrasil& b);

} // namespace tarvex
