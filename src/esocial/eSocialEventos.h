#pragma once
// The event containers of a run. TEventos (owned by the component) owns the four containers
// TIniciais, TTabelas, TNaoPeriodicos and TPeriodicos, each of which owns its collections; it
// also keeps the list of the files written by the last SaveToFiles (Gerados). Events are generated,
// saved and read in the order of the containers, of their collections and of the items.
// Adding an event kind to a container is one member line in its class.
#include "esocial/TEventoCollection.h"
#include "esocial/events/esS1000.h"

#include <string>
#include <vector>

namespace tarvex {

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

class TIniciais : public TContainerEventos {
public:
    explicit TIniciais(TeSocialComponenteBase& c) : TContainerEventos(c) {}
    TS1000Collection S1000{*this};
};

class TTabelas : public TContainerEventos {
public:
    explicit TTabelas(TeSocialComponenteBase& c) : TContainerEventos(c) {}
};

// Worker events: their collections arrive with their events.
class TNaoPeriodicos : public TContainerEventos {
public:
    explicit TNaoPeriodicos(TeSocialComponenteBase& c) : TContainerEventos(c) {}
};

// Periodic events: their collections arrive with their events.
class TPeriodicos : public TContainerEventos {
public:
    explicit TPeriodicos(TeSocialComponenteBase& c) : TContainerEventos(c) {}
};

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

private:
    TeSocialComponenteBase& componente_;
};

} // namespace tarvex
