#pragma once
// The event containers of a run. TEventos (owned by the component) owns the four containers
// TIniciais, TTabelas, TNaoPeriodicos and TPeriodicos, each of which owns its collections; it
// also keeps the list of the files written by the last SaveToFiles (Gerados). Events are generated,
// saved and read in the order of the containers, of their collections and of the items.
// The collections and their order come from the event list (ListaEventos.h).
#include "esocial/CabecalhosEventos.h" // every header of events/, made by the build
#include "esocial/ListaEventos.h"
#include "esocial/TEventoCollection.h"

#include <string>
#include <vector>

namespace tarvex {

// The item and collection classes of every event of the list.
#define TARVEX_ITEM_EVENTO(Container, Codigo, Classe, Acessor)                                                         \
    class T##Codigo##CollectionItem : public TEventoCollectionItem<Classe, TTipoEvento::te##Codigo> {                  \
    public:                                                                                                            \
        using TEventoCollectionItem::TEventoCollectionItem;                                                            \
        Classe& Acessor() { return Evento(); }                                                                         \
    };                                                                                                                 \
    using T##Codigo##Collection = TEventoCollection<T##Codigo##CollectionItem>;
TARVEX_EVENTOS(TARVEX_ITEM_EVENTO)
#undef TARVEX_ITEM_EVENTO

// Every event type of the list, in container order.
#define TARVEX_TIPO_EVENTO(Container, Codigo, Classe, Acessor) TTipoEvento::te##Codigo,
inline constexpr TTipoEvento TiposEventos[] = {TARVEX_EVENTOS(TARVEX_TIPO_EVENTO)};
#undef TARVEX_TIPO_EVENTO

class TGeradosCollectionItem {
public:
    TTipoEvento TipoEvento = TTipoEvento::teS1000;
    std::string PathNome; // file path without extension
    std::string XML;      // the signed document
};

class TGeradosCollection {
public:
    TGeradosCollectionItem& Add() { return itens_.emplace_back(); }
    TGeradosCollectionItem& Items(int i) { return itens_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    void Clear() { itens_.clear(); }

private:
    std::vector<TGeradosCollectionItem> itens_;
};

// What the four containers share: their collections in declaration order.
class TContainerEventos {
public:
    explicit TContainerEventos(TeSocialComponenteBase& componente) : componente_(componente) {}
    virtual ~TContainerEventos() = default;
    TContainerEventos(const TContainerEventos&) = delete;
    TContainerEventos& operator=(const TContainerEventos&) = delete;

    int Count() const;
    void Clear();
    void GerarXMLs();
    // Saves every event in the event folder and lists it in Gerados.
    void SaveToFiles(TGeradosCollection& Gerados);

    const std::vector<TColecaoEventosBase*>& Colecoes() const { return colecoes_; }

private:
    friend TeSocialComponenteBase& ComponenteDoContainer(TContainerEventos& dono);
    friend void RegistraColecao(TContainerEventos& dono, TColecaoEventosBase* colecao);

    TeSocialComponenteBase& componente_;
    std::vector<TColecaoEventosBase*> colecoes_;
};

#define TARVEX_COLECAO_EVENTO(Container, Codigo, Classe, Acessor) T##Codigo##Collection Codigo{*this};

class TIniciais : public TContainerEventos {
public:
    explicit TIniciais(TeSocialComponenteBase& c) : TContainerEventos(c) {}
    TARVEX_EVENTOS_INICIAIS(TARVEX_COLECAO_EVENTO)
};

class TTabelas : public TContainerEventos {
public:
    explicit TTabelas(TeSocialComponenteBase& c) : TContainerEventos(c) {}
    TARVEX_EVENTOS_TABELAS(TARVEX_COLECAO_EVENTO)
};

class TNaoPeriodicos : public TContainerEventos {
public:
    explicit TNaoPeriodicos(TeSocialComponenteBase& c) : TContainerEventos(c) {}
    TARVEX_EVENTOS_NAOPERIODICOS(TARVEX_COLECAO_EVENTO)
};

class TPeriodicos : public TContainerEventos {
public:
    explicit TPeriodicos(TeSocialComponenteBase& c) : TContainerEventos(c) {}
    TARVEX_EVENTOS_PERIODICOS(TARVEX_COLECAO_EVENTO)
};

#undef TARVEX_COLECAO_EVENTO

class TEventos {
public:
    explicit TEventos(TeSocialComponenteBase& componente);
    TEventos(const TEventos&) = delete;
    TEventos& operator=(const TEventos&) = delete;

    TIniciais Iniciais;
    TTabelas Tabelas;
    TNaoPeriodicos NaoPeriodicos;
    TPeriodicos Periodicos;
    TEmpregador TipoEmpregador = TEmpregador::tePessoaJuridica;
    TGeradosCollection Gerados;

    int Count() const;
    void Clear();
    void GerarXMLs();
    void SaveToFiles();

    // The collection of an event type of the list; nullptr for a type the system does not write.
    TColecaoEventosBase* Colecao(TTipoEvento tipo);
    // Adds an event of the type to its collection; EeSocialException for a type not in the list.
    TeSocialEvento& Adicionar(TTipoEvento tipo);

private:
    TeSocialComponenteBase& componente_;
};

} // namespace tarvex
