#pragma once
// S-1080, port labour operators (evtTabOperPort).
#include "common/Currency.h"
#include "esocial/TEventoCollection.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeOperPortuario {
public:
    std::string cnpjOpPortuario;
    std::string iniValid;
    std::string fimValid;
};

class TDadosOperPortuario {
public:
    tpAliqRat aliqRat = tpAliqRat::arat1;
    Currency fap;          // 4 decimals
    Currency aliqRatAjust; // 4 decimals
};

class TInfoOperPortuario {
public:
    TIdeOperPortuario ideOperPortuario;
    TDadosOperPortuario dadosOperPortuario;
    TIdePeriodo& novaValidade() { return novaValidade_.Obter(); }
    bool novaValidadeInst() const { return novaValidade_.Existe(); }

private:
    TGrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabOperPort : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoOperPortuario InfoOperPortuario;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1080; }
    std::string GrupoInformacao() const override { return "infoOperPortuario"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override {
        return InfoOperPortuario.novaValidadeInst() ? &InfoOperPortuario.novaValidade() : nullptr;
    }
};

class TS1080CollectionItem : public TEventoCollectionItem<TEvtTabOperPort, TTipoEvento::teS1080> {
public:
    using TEventoCollectionItem::TEventoCollectionItem;
    TEvtTabOperPort& EvtTabOperPortuario() { return Evento(); }
};
using TS1080Collection = TEventoCollection<TS1080CollectionItem>;

} // namespace tarvex
