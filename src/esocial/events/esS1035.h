#pragma once
// S-1035, public service careers (carreiras públicas, evtTabCarreira).
#include "esocial/TEventoCollection.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeCarreira {
public:
    std::string codCarreira;
    std::string iniValid;
    std::string fimValid;
};

class TDadosCarreira {
public:
    std::string dscCarreira;
    std::string leiCarr;
    TDateTime dtLeiCarr;
    tpSitCargo sitCarr = tpSitCargo::scCriacao;
};

class TInfoCarreira {
public:
    TIdeCarreira ideCarreira;
    TDadosCarreira dadosCarreira;
    TIdePeriodo& NovaValidade() { return novaValidade_.Obter(); }
    bool NovaValidadeInst() const { return novaValidade_.Existe(); }

private:
    TGrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabCarreira : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoCarreira InfoCarreira;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1035; }
    std::string GrupoInformacao() const override { return "infoCarreira"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override {
        return InfoCarreira.NovaValidadeInst() ? &InfoCarreira.NovaValidade() : nullptr;
    }
};

class TS1035CollectionItem : public TEventoCollectionItem<TEvtTabCarreira, TTipoEvento::teS1035> {
public:
    using TEventoCollectionItem::TEventoCollectionItem;
    TEvtTabCarreira& EvtTabCarreira() { return Evento(); }
};
using TS1035Collection = TEventoCollection<TS1035CollectionItem>;

} // namespace tarvex
