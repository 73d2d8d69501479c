#pragma once
// S-1030, positions (cargos, evtTabCargo).
#include "esocial/TEventoCollection.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeCargo {
public:
    std::string CodCargo;
    std::string iniValid;
    std::string fimValid;
};

class TLeiCargo {
public:
    std::string nrLei;
    TDateTime dtLei;
    tpSitCargo sitCargo = tpSitCargo::scCriacao;
};

class TCargoPublico {
public:
    tpAcumCargo acumCargo = tpAcumCargo::acNaoAcumulavel;
    tpContagemEsp contagemEsp = tpContagemEsp::ceNao;
    tpSimNao dedicExcl = tpSimNao::tpNao;
    TLeiCargo leiCargo;
};

class TDadosCargo {
public:
    std::string nmCargo;
    std::string codCBO;
    TCargoPublico& cargoPublico() { return cargoPublico_.Obter(); }
    bool cargoPublicoInst() const { return cargoPublico_.Existe(); }

private:
    TGrupoOpcional<TCargoPublico> cargoPublico_;
};

class TInfoCargo {
public:
    TIdeCargo IdeCargo;
    TDadosCargo DadosCargo;
    TIdePeriodo& NovaValidade() { return novaValidade_.Obter(); }
    bool NovaValidadeInst() const { return novaValidade_.Existe(); }

private:
    TGrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabCargo : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoCargo InfoCargo;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1030; }
    std::string GrupoInformacao() const override { return "infoCargo"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override {
        return InfoCargo.NovaValidadeInst() ? &InfoCargo.NovaValidade() : nullptr;
    }
};

class TS1030CollectionItem : public TEventoCollectionItem<TEvtTabCargo, TTipoEvento::teS1030> {
public:
    using TEventoCollectionItem::TEventoCollectionItem;
    TEvtTabCargo& EvtTabCargo() { return Evento(); }
};
using TS1030Collection = TEventoCollection<TS1030CollectionItem>;

} // namespace tarvex
