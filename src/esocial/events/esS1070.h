/*
 * Declares the data model for an S-1070 proceedings record. TEvtTabProcesso owns a TInfoProcesso,
 * with the key in ideProcesso and the details in dadosProc. The court data and the suspension list
 * are optional groups, written only when instanced.
 */
#pragma once
// S-1070, administrative and judicial proceedings (evtTabProcesso).
#include "esocial/EscritaXML.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeProcesso {
public:
    tpTpProc tpProc = tpTpProc::tpAdministrativo;
    std::string nrProc;
    std::string iniValid;
    std::string fimValid;
};

class TDadosProcJud {
public:
    std::string UfVara;
    // Written as a seven-digit integer field.
    int codMunic = 0;
    std::string idVara;
};

class TInfoSusp {
public:
    std::string codSusp;
    tpIndSusp indSusp = tpIndSusp::siLiminarMandadoSeguranca;
    TDateTime dtDecisao;
    tpSimNao indDeposito = tpSimNao::tpNao;
};

class TDadosProc {
public:
    // Ignored unless ideProcesso.tpProc is tpJudicial.
    tpindAutoria indAutoria = tpindAutoria::iaProprioContribuinte;
    tpIndMatProc indMatProc = tpIndMatProc::impTributaria;
    // Not written when VersaoDF is ve02_04_01.
    std::string observacao;
    TARVEX_GRUPO_OPCIONAL(TDadosProcJud, DadosProcJud);
    TARVEX_GRUPO_OPCIONAL(TColecao<TInfoSusp>, infoSusp);
};

class TInfoProcesso {
public:
    TIdeProcesso ideProcesso;
    TDadosProc dadosProc;
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, novaValidade);
};

class TEvtTabProcesso : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoProcesso InfoProcesso;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1070; }
    std::string GrupoInformacao() const override { return "infoProcesso"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override { return InfoProcesso.novaValidadeSe(); }
};

} // namespace tarvex
