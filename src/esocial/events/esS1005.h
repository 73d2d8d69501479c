/*
 * Declares the in-memory model of an S-1005 establishment record. TEvtTabEstab owns one
 * TInfoEstab: IdeEstab holds the key and validity strings, and DadosEstab holds the tree that
 * GerarDados walks. Members declared with TARVEX_GRUPO_OPCIONAL are read by the generator only
 * after their Inst() check, so leaving them uninstanced keeps them out of the output. The
 * overrides give the TEventoTabela base the event type, the group name and the optional
 * NovaValidade group.
 */
#pragma once
// S-1005, establishments, works and rural units (evtTabEstab).
#include "common/Currency.h"
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeEstab {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    // The validity bounds are kept as text and passed unchanged to GerarValidade.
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
    // Written as text through TextoDe with a length of exactly one.
    tpAliqRat AliqRat = tpAliqRat::arat1;
    Currency Fap;          // 4 decimals
    Currency AliqRatAjust; // 4 decimals
    // Read only when ProcAdmJudRatInst() is true; the same holds for ProcAdmJudFap below.
    TARVEX_GRUPO_OPCIONAL(TProcAdmJud, ProcAdmJudRat);
    TARVEX_GRUPO_OPCIONAL(TProcAdmJud, ProcAdmJudFap);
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
    // The default caDispensado means contEntEd is not written unless this is changed.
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
    // Written as an integer after its text form is parsed.
    tpRegPt regPt = tpRegPt::rpNaoUtiliza;
    TInfoApr infoApr;
    TARVEX_GRUPO_OPCIONAL(TInfoPCD, infoPCD);
};

class TDadosEstab {
public:
    std::string cnaePrep;
    TAliqGilRat aliqGilrat;
    TARVEX_GRUPO_OPCIONAL(TInfoObra, infoObra);
    TARVEX_GRUPO_OPCIONAL(TInfoCaepf, infoCaepf);
    TInfoTrab infoTrab;
};

class TInfoEstab {
public:
    TIdeEstab IdeEstab;
    TDadosEstab DadosEstab;
    // This is the group that NovaValidadeExistente exposes to the base through NovaValidadeSe.
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, NovaValidade);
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
    const TIdePeriodo* NovaValidadeExistente() override { return infoEstab.NovaValidadeSe(); }

private:
    void GerarProcAdmJud(const std::string& grupo, const TProcAdmJud& p);
};

} // namespace tarvex
