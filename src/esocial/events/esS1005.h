#pragma once
// S-1005, establishments, works and rural units (evtTabEstab).
#include "common/Currency.h"
#include "esocial/TEventoCollection.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeEstab {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    std::string iniValid;
    std::string fimValid;
};

class TProcAdmJud {
public:
    tpTpProc tpProc = tpTpProc::tpAdministrativo;
    std::string nrProc;
    std::string codSusp;
};

class TAliqGilRat {
public:
    tpAliqRat AliqRat = tpAliqRat::arat1;
    Currency Fap;          // 4 decimals
    Currency AliqRatAjust; // 4 decimals
    TProcAdmJud& ProcAdmJudRat() { return procRat_.Obter(); }
    bool ProcAdmJudRatInst() const { return procRat_.Existe(); }
    TProcAdmJud& ProcAdmJudFap() { return procFap_.Obter(); }
    bool ProcAdmJudFapInst() const { return procFap_.Existe(); }

private:
    TGrupoOpcional<TProcAdmJud> procRat_;
    TGrupoOpcional<TProcAdmJud> procFap_;
};

class TInfoObra {
public:
    tpIndSubstPatronalObra indSubstPatrObra = tpIndSubstPatronalObra::ispPatronalSubstituida;
};

class TInfoCaepf {
public:
    ::tarvex::tpCaepf tpCaepf = ::tarvex::tpCaepf::tcContrIndividual;
};

class TInfoEntEduc {
public:
    std::string nrInsc;
};

class TInfoApr {
public:
    tpContApr contApr = tpContApr::caDispensado;
    std::string nrProcJud;
    tpSimNao contEntEd = tpSimNao::tpNao;
    TColecao<TInfoEntEduc> infoEntEduc;
};

class TInfoPCD {
public:
    tpContPCD contPCD = tpContPCD::cpcdDispensado;
    std::string nrProcJud;
};

class TInfoTrab {
public:
    tpRegPt regPt = tpRegPt::rpNaoUtiliza;
    TInfoApr infoApr;
    TInfoPCD& infoPCD() { return infoPCD_.Obter(); }
    bool infoPCDInst() const { return infoPCD_.Existe(); }

private:
    TGrupoOpcional<TInfoPCD> infoPCD_;
};

class TDadosEstab {
public:
    std::string cnaePrep;
    TAliqGilRat aliqGilrat;
    TInfoObra& infoObra() { return infoObra_.Obter(); }
    bool infoObraInst() const { return infoObra_.Existe(); }
    TInfoCaepf& infoCaepf() { return infoCaepf_.Obter(); }
    bool infoCaepfInst() const { return infoCaepf_.Existe(); }
    TInfoTrab infoTrab;

private:
    TGrupoOpcional<TInfoObra> infoObra_;
    TGrupoOpcional<TInfoCaepf> infoCaepf_;
};

class TInfoEstab {
public:
    TIdeEstab IdeEstab;
    TDadosEstab DadosEstab;
    TIdePeriodo& NovaValidade() { return novaValidade_.Obter(); }
    bool NovaValidadeInst() const { return novaValidade_.Existe(); }

private:
    TGrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabEstab : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoEstab infoEstab;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1005; }
    std::string GrupoInformacao() const override { return "infoEstab"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override {
        return infoEstab.NovaValidadeInst() ? &infoEstab.NovaValidade() : nullptr;
    }

private:
    void GerarProcAdmJud(const std::string& grupo, const TProcAdmJud& p);
};

class TS1005CollectionItem : public TEventoCollectionItem<TEvtTabEstab, TTipoEvento::teS1005> {
public:
    using TEventoCollectionItem::TEventoCollectionItem;
    TEvtTabEstab& EvtTabEstab() { return Evento(); }
};
using TS1005Collection = TEventoCollection<TS1005CollectionItem>;

} // namespace tarvex
