#pragma once
// S-1040, functions and positions of trust (funções, evtTabFuncao).
#include "esocial/TEventoCollection.h"
#include "esocial/events/TEventoTabela.h"

namespace tarvex {

class TIdeFuncao {
public:
    std::string codFuncao;
    std::string iniValid;
    std::string fimValid;
};

class TDadosFuncao {
public:
    std::string dscFuncao;
    std::string codCBO;
};

class TInfoFuncao {
public:
    TIdeFuncao IdeFuncao;
    TDadosFuncao DadosFuncao;
    TIdePeriodo& NovaValidade() { return novaValidade_.Obter(); }
    bool NovaValidadeInst() const { return novaValidade_.Existe(); }

private:
    TGrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabFuncao : public TEventoTabela {
public:
    using TEventoTabela::TEventoTabela;
    TInfoFuncao InfoFuncao;

protected:
    TTipoEvento Tipo() const override { return TTipoEvento::teS1040; }
    std::string GrupoInformacao() const override { return "infoFuncao"; }
    void GerarIdentificacao() override;
    void GerarDados() override;
    const TIdePeriodo* NovaValidadeExistente() override {
        return InfoFuncao.NovaValidadeInst() ? &InfoFuncao.NovaValidade() : nullptr;
    }
};

class TS1040CollectionItem : public TEventoCollectionItem<TEvtTabFuncao, TTipoEvento::teS1040> {
public:
    using TEventoCollectionItem::TEventoCollectionItem;
    TEvtTabFuncao& EvtTabFuncao() { return Evento(); }
};
using TS1040Collection = TEventoCollection<TS1040CollectionItem>;

} // namespace tarvex
