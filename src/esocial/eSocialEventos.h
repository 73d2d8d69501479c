#pragma once
// The event containers of a run. TEventos (owned by the component) owns the four containers
// TIniciais, TTabelas, TNaoPeriodicos and TPeriodicos, each of which owns its collections; it
// also keeps the list of the files written by the last SaveToFiles (Gerados). Events are generated,
// saved and read in the order of the containers, of their collections and of the items.
// Adding an event kind to a container is one member line in its class.
#include "esocial/TEventoCollection.h"
#include "esocial/events/esS1000.h"
#include "esocial/events/esS1005.h"
#include "esocial/events/esS1010.h"
#include "esocial/events/esS1020.h"
#include "esocial/events/esS1030.h"
#include "esocial/events/esS1035.h"
#include "esocial/events/esS1040.h"
#include "esocial/events/esS1050.h"
#include "esocial/events/esS1060.h"
#include "esocial/events/esS1070.h"
#include "esocial/events/esS1080.h"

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
    TS1005Collection S1005{*this};
};

class TTabelas : public TContainerEventos {
public:
    explicit TTabelas(TeSocialComponenteBase& c) : TContainerEventos(c) {}
    TS1010Collection S1010{*this};
    TS1020Collection S1020{*this};
    TS1030Collection S1030{*this};
    TS1035Collection S1035{*this};
    TS1040Collection S1040{*this};
    TS1050Collection S1050{*this};
    TS1060Collection S1060{*this};
    TS1070Collection S1070{*this};
    TS1080Collection S1080{*this};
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
