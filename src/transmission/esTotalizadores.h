#pragma once
// The totalizer documents returned inside a batch result: S-5001 (contributions per worker,
// evtBasesTrab), S-5002 (income tax per worker, evtIrrfBenef), S-5011 (contributions per employer,
// evtCS) and S-5012 (income tax per employer, evtIrrf). Each reader reads its document once,
// when its Xml is assigned; IEventoeSocial is what a returned `tot` item holds. Element names are
// matched without regard to case or prefix. Money is Currency (four decimals, exact).
#include "common/Currency.h"
#include "esocial/TLeitor.h"
#include "esocial/esCommon.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvex {

class TNo;

class IEventoeSocial {
public:
    virtual ~IEventoeSocial() = default;
    virtual const std::string& Xml() const = 0;
    // A text different from the current one is stored and read at once.
    virtual void SetXml(const std::string& v) = 0;
    virtual TTipoEvento TipoEvento() const = 0;
};

// What the four readers share: the reader, the document and the Id of the root element.
class TTotalizadorBase : public IEventoeSocial {
public:
    TLeitor Leitor;
    std::string Id;
    std::string XML;

    const std::string& Xml() const override { return XML; }
    void SetXml(const std::string& v) override;
    // Reads Leitor.Arquivo; true when the root element was found and read.
    bool LerXML();

protected:
    virtual const char* Raiz() const = 0;
    virtual void Le(const TNo& raiz) = 0;
};

class TIdeEventoTotalizador {
public:
    std::string nrRecArqBase;
    tpIndApuracao IndApuracao = tpIndApuracao::iapuMensal;
    std::string perApur;
};

// --- S-5001 ---
class TEvtBasesTrab : public TTotalizadorBase {
public:
    struct TProcJudTrab {
        std::string nrProcJud;
        int codSusp = 0;
    };
    struct TInfoCpCalc {
        std::string tpCR;
        Currency vrCpSeg, vrDescSeg;
    };
    struct TInfoBaseCS {
        int ind13 = 0, tpValor = 0;
        Currency valor;
    };
    struct TCalcTerc {
        int tpCR = 0;
        Currency vrCsSegTerc, vrDescTerc;
    };
    struct TInfoCategIncid {
        std::string matricula;
        int codCateg = 0;
        tpIndSimples indSimples = tpIndSimples::idsNenhum;
        std::vector<TInfoBaseCS> infoBaseCS;
        std::vector<TCalcTerc> calcTerc;
    };
    struct TIdeEstabLot {
        tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
        std::string nrInsc, codLotacao;
        std::vector<TInfoCategIncid> infoCategIncid;
    };

    TIdeEventoTotalizador IdeEvento;
    TInscricao IdeEmpregador;
    std::string cpfTrab;
    std::vector<TProcJudTrab> procJudTrab;
    std::vector<TInfoCpCalc> infoCpCalc;
    std::vector<TIdeEstabLot> infoCp; // the ideEstabLot groups of infoCp

    TTipoEvento TipoEvento() const override { return TTipoEvento::teS5001; }

protected:
    const char* Raiz() const override { return "evtBasesTrab"; }
    void Le(const TNo& raiz) override;
};

// --- S-5002 ---
class TEvtIrrfBenef : public TTotalizadorBase {
public:
    struct TBasesIrrf {
        int tpValor = 0;
        Currency valor;
    };
    struct TIrrf {
        std::string tpCR;
        Currency vrIrrfDesc;
    };
    struct TIdePgtoExt {
        std::string codPais;
        tpIndNIF indNIF{};
        std::string nifBenef;
        std::string dscLograd, nrLograd, complem, bairro, nmCid, codPostal;
        bool existe = false;
    };
    struct TInfoIrrf {
        int codCateg = 0;
        std::string indResBr;
        std::vector<TBasesIrrf> basesIrrf;
        std::vector<TIrrf> irrf;
        TIdePgtoExt idePgtoExt;
    };

    TIdeEventoTotalizador IdeEvento; // indApuracao is not part of this document
    TInscricao IdeEmpregador;
    std::string cpfTrab;
    Currency vrDedDep;
    std::vector<TInfoIrrf> infoIrrf;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teS5002; }

protected:
    const char* Raiz() const override { return "evtIrrfBenef"; }
    void Le(const TNo& raiz) override;
};

// --- S-5011 ---
class TEvtCS : public TTotalizadorBase {
public:
    struct TBasesCp {
        Currency vrBcCp00, vrBcCp15, vrBcCp20, vrBcCp25, vrSuspBcCp00, vrSuspBcCp15, vrSuspBcCp20, vrSuspBcCp25,
            vrDescSest, vrCalcSest, vrDescSenat, vrCalcSenat, vrSalFam, vrSalMat;
    };
    struct TBasesRemun {
        int indIncid = 0, codCateg = 0;
        TBasesCp basesCp;
    };
    struct TBasesAvNPort {
        Currency vrBcCp00, vrBcCp15, vrBcCp20, vrBcCp25, vrBcCp13, vrBcFgts, vrDescCP;
    };
    struct TDadosOpPort {
        std::string cnpjOpPortuario;
        tpAliqRat aliqRat{};
        Currency fap, aliqRatAjust;
    };
    struct TInfoEmprParcial {
        int tpInscContrat = 0, tpInscProp = 0;
        std::string nrInscContrat, nrInscProp;
    };
    struct TIdeLotacao {
        std::string codLotacao;
        int fpas = 0;
        std::string codTercs, codTercsSusp;
        std::vector<std::string> infoTercSusp; // codTerc
        TInfoEmprParcial infoEmprParcial;
        TDadosOpPort dadosOpPort;
        std::vector<TBasesRemun> basesRemun;
        TBasesAvNPort basesAvNPort;
        std::vector<std::string> infoSubstPatrOpPort; // cnpjOpPortuario
    };
    struct TBasesAquis {
        int indAquis = 0;
        Currency vlrAquis, vrCPDescPR, vrCPNRet, vrRatNRet, vrSenarNRet, vrCPCalcPR, vrRatDescPR, vrRatCalcPR,
            vrSenarDesc, vrSenarCalc;
    };
    struct TBasesComerc {
        int indComerc = 0;
        Currency vrBcComPR, vrCPSusp, vrRatSusp, vrSenarSusp;
    };
    struct TInfoCREstab {
        int tpCR = 0;
        Currency vrCR, vrSuspCR;
    };
    struct TInfoEstab {
        std::string cnaePrep;
        tpAliqRat aliqRat{};
        Currency fap, aliqRatAjust; // four decimals
        int indSubstPatrObra = 0;   // infoComplObra
    };
    struct TIdeEstab {
        tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
        std::string nrInsc;
        TInfoEstab infoEstab;
        std::vector<TIdeLotacao> ideLotacao;
        std::vector<TBasesAquis> basesAquis;
        std::vector<TBasesComerc> basesComerc;
        std::vector<TInfoCREstab> infoCREstab;
    };
    struct TInfoCRContrib {
        std::string tpCR;
        Currency vrCR, vrCRSusp;
    };
    struct TInfoCPSeg {
        Currency vrDescCP, vrCpSeg;
    };
    struct TInfoContrib {
        std::string classTrib;
        int indCoop = 0, indConstr = 0, indSubstPatr = 0; // infoPJ
        Currency percRedContrib;
        Currency fatorMes, fator13; // infoPJ/infoAtConc
    };

    TIdeEventoTotalizador IdeEvento;
    TInscricao IdeEmpregador;
    std::string nrRecArqBase; // infoCS
    int indExistInfo = 0;
    TInfoCPSeg infoCPSeg;
    TInfoContrib infoContrib;
    std::vector<TIdeEstab> ideEstab;
    std::vector<TInfoCRContrib> infoCRContrib;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teS5011; }

protected:
    const char* Raiz() const override { return "evtCS"; }
    void Le(const TNo& raiz) override;
};

// --- S-5012 ---
class TEvtIrrf : public TTotalizadorBase {
public:
    struct TInfoCRContrib {
        std::string tpCR;
        Currency vrCR;
    };
    TIdeEventoTotalizador IdeEvento; // perApur only
    TInscricao IdeEmpregador;
    std::string nrRecArqBase; // infoIRRF
    int indExistInfo = 0;
    std::vector<TInfoCRContrib> infoCRContrib;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teS5012; }

protected:
    const char* Raiz() const override { return "evtIrrf"; }
    void Le(const TNo& raiz) override;
};

// The reader of a `tot` type ("S5001", "S5002", "S5011", "S5012"); null for any other type.
std::unique_ptr<TTotalizadorBase> CriaTotalizador(const std::string& tipo);

} // namespace tarvex
