#pragma once
// The collections of events held by the containers (TIniciais, TTabelas, ...). A collection owns
// its items; an item holds the event type and owns one event object, created with the component
// when the item is added and destroyed with it. A container sees its collections through
// TColecaoEventosBase, in the order in which they were declared (and so registered).
#include "esocial/esGerador.h"

#include <memory>
#include <vector>

namespace tarvex {

class TContainerEventos;

class TColecaoEventosBase {
public:
    virtual ~TColecaoEventosBase() = default;
    virtual TTipoEvento TipoEvento() const = 0;
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    virtual TeSocialEvento& Evento(int i) = 0;
    // Adds an item and gives its event.
    virtual TeSocialEvento& AdicionarEvento() = 0;
};

// Item of a collection of events of class TEvento and type Tipo.
template <class TEvento, TTipoEvento Tipo> class TEventoCollectionItem {
public:
    static constexpr TTipoEvento TipoDoItem = Tipo;
    using TClasseEvento = TEvento;

    explicit TEventoCollectionItem(TeSocialComponenteBase& componente)
        : evento_(std::make_unique<TEvento>(componente)) {}

    TTipoEvento TipoEvento = Tipo;
    TEvento& Evento() { return *evento_; }
    const TEvento& Evento() const { return *evento_; }

private:
    std::unique_ptr<TEvento> evento_;
};

TeSocialComponenteBase& ComponenteDoContainer(TContainerEventos& dono);
void RegistraColecao(TContainerEventos& dono, TColecaoEventosBase* colecao);

// A collection of items of type TItem (a TEventoCollectionItem).
template <class TItem> class TEventoCollection : public TColecaoEventosBase {
public:
    explicit TEventoCollection(TContainerEventos& dono) : componente_(ComponenteDoContainer(dono)) {
        RegistraColecao(dono, this);
    }
    TEventoCollection(const TEventoCollection&) = delete;
    TEventoCollection& operator=(const TEventoCollection&) = delete;

    TItem& Add() { return *itens_.emplace_back(std::make_unique<TItem>(componente_)); }
    TItem& Items(int i) { return *itens_.at(static_cast<std::size_t>(i)); }
    TItem& GetItem(int i) { return Items(i); }

    TTipoEvento TipoEvento() const override { return TItem::TipoDoItem; }
    int Count() const override { return static_cast<int>(itens_.size()); }
    void Clear() override { itens_.clear(); }
    TeSocialEvento& Evento(int i) override { return Items(i).Evento(); }
    TeSocialEvento& AdicionarEvento() override { return Add().Evento(); }

private:
    TeSocialComponenteBase& componente_;
    std::vector<std::unique_ptr<TItem>> itens_;
};

} // namespace tarvex
