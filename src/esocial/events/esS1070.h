#pragma once
// S-1070, administrative and judicial proceedings (evtTabProcesso).
#include "esocial/TEventoCollection.h"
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
    tpindAutoria indAutoria = tpindAutoria::iaProprioContribuinte;
    tpIndMatProc indMatProc = tpIndMatProc::impTributaria;
    std::string observacao;
    TDadosProcJud& DadosProcJud() { return dadosProcJud_.Obter(); }
    bool DadosProcJudInst() const { return dadosProcJud_.Existe(); }
    TColecao<TInfoSusp>& infoSusp() { return infoSusp_.Obter(); }
    bool infoSuspInst() const { return infoSusp_.Existe(); }

private:
    TGrupoOpcional<TDadosProcJud> dadosProcJud_;
    TGrupoOpcional<TColecao<TInfoSusp>> infoSusp_;
};

class TInfoProcesso {
public:
    TIdeProcesso ideProcesso;
    TDadosProc dadosProc;
    TIdePeriodo& novaValidade() { return novaValidade_.Obter(); }
    bool novaValidadeInst() const { return novaValidade_.Existe(); }

private:
    TGrupoOpcional<TIdePeriodo> novaValidade_;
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
    const TIdePeriodo* NovaValidadeExistente() override {
        return InfoProcesso.novaValidadeInst() ? &InfoProcesso.novaValidade() : nullptr;
    }
};

class TS1070CollectionItem : public TEventoCollectionItem<TEvtTabProcesso, TTipoEvento::teS1070> {
public:
    using TEventoCollectionItem::TEventoCollectionItem;
    TEvtTabProcesso& EvtTabProcesso() { return Evento(); }
};
using TS1070Collection = TEventoCollection<TS1070CollectionItem>;

} // namespace tarvex
