#pragma once
// S-2299, the termination of an employee (evtDeslig), with the severance pay items per pay
// statement, establishment and earlier period.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposDesligamento.h"
#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

class TInfoPerApurS2299 {
public:
    TColecao<TIdeEstabLotItem> ideEstabLot;
};

// A period of an earlier agreement: its establishments never carry infoSaudeColet.
class TIdePeriodoS2299Item {
public:
    std::string perRef; // YYYY-MM
    TColecao<TIdeEstabLotItem> ideEstabLot;
};

class TIdeADCItem {
public:
    TDateTime dtAcConv;
    tpTpAcConv tpAcConv = tpTpAcConv::tacAcordoColTrab;
    std::string compAcConv; // YYYY-MM, optional
    TDateTime dtEfAcConv;
    std::string dsc;
    TColecao<TIdePeriodoS2299Item> idePeriodo;
};

class TInfoPerAntS2299 {
public:
    TColecao<TIdeADCItem> ideADC;
};

class TInfoTrabIntermDesligItem {
public:
    std::string codConv;
};

class TDMDevCollectionItem {
public:
    std::string ideDmDev;
    TARVEX_GRUPO_OPCIONAL(TInfoPerApurS2299, infoPerApur);
    TARVEX_GRUPO_OPCIONAL(TInfoPerAntS2299, infoPerAnt);
    TColecao<TInfoTrabIntermDesligItem> infoTrabInterm;
};

class TProcCS {
public:
    std::string nrProcJud;
};

class TVerbasRescS2299 : public TVerbasResc {
public:
    TColecao<TDMDevCollectionItem> dmDev;
    TProcCS ProcCS; // layout 2.4.02
};

// A loan with the FGTS as guarantee. From layout 2.4.02 only real loans are written (idConsig
// "S", or an institution or contract given); layout 2.4.01 has one group that says whether there
// is one.
class TConsigFGTSItem {
public:
    tpSimNao idConsig = tpSimNao::tpNao;
    std::string insConsig;
    std::string nrContr; // up to 15 digits
    bool Emprestimo() const;
};

class TTransfTit {
public:
    std::string cpfSubstituto;
    TDateTime dtNascto;
};

class TInfoDeslig {
public:
    std::string mtvDeslig; // two digits
    TDateTime dtDeslig;
    tpSimNao indPagtoAPI = tpSimNao::tpNao;
    TDateTime dtProjFimAPI;
    Currency percAliment;
    Currency vrAlim;
    tpPensaoAlim pensAlim = tpPensaoAlim::paNaoExistePensaoAlimenticia;
    std::string nrCertObito;
    std::string nrProcTrab;
    tpCumprParcialAviso indCumprParc = tpCumprParcialAviso::cpaCumprimentoTotal;
    std::string Observacao;                // layout 2.4.01
    TColecao<TObservacaoItem> observacoes; // layout 2.4.02
    TSucessaoVinc SucessaoVinc;            // CnpjEmpSucessora is written
    TARVEX_GRUPO_OPCIONAL(TVerbasRescS2299, VerbasResc);
    TQuarentena Quarentena;
    TColecao<TConsigFGTSItem> consigFGTS;
    TTransfTit transfTit;
    int QtdDiasInterm = 0; // layout 2.4.02; 0: not written
};

class TEvtDeslig : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TInfoDeslig InfoDeslig;

    // A failure is raised with the worker's registration number in front of its message.
    bool GerarXML() override;

private:
    void GerarInfoDeslig();
    void GerarVerbasResc(const TVerbasRescS2299& v);
    void GerarConsigFGTS();
};

} // namespace tarvex
