#pragma once
// Data classes shared by every event: the identification groups written in the head of each
// event (ideEvento in its forms, ideEmpregador, validity periods), and the two small templates of
// the event model: an optional group that comes to exist on its first read, and an owned
// collection of group objects. Every object here is owned by the event (or group) that holds it.
#include "esocial/esConversaoeSocial.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvex {

// Identifier part of every event: Id (empty until generated) and the sequence of the identifier
// (0: a random one is drawn).
class TeSocial {
public:
    std::string Id;
    int Sequencial = 0;
};

// ideEvento, basic form.
class TIdeEvento {
public:
    TpTpAmb TpAmb = TpTpAmb::taProducao;
    TpProcEmi ProcEmi = TpProcEmi::peAplicEmpregador;
    std::string VerProc;
};

// ideEvento with rectification.
class TIdeEvento2 : public TIdeEvento {
public:
    tpIndRetificacao indRetif = tpIndRetificacao::ireOriginal;
    std::string NrRecibo;
};

// ideEvento of the periodic events.
class TIdeEvento3 : public TIdeEvento2 {
public:
    tpIndApuracao IndApuracao = tpIndApuracao::iapuMensal;
    std::string perApur; // YYYY-MM
};

// ideEvento of the periodic events without rectification.
class TIdeEvento4 {
public:
    TpTpAmb TpAmb = TpTpAmb::taProducao;
    TpProcEmi ProcEmi = TpProcEmi::peAplicEmpregador;
    std::string VerProc;
    tpIndApuracao IndApuracao = tpIndApuracao::iapuMensal;
    std::string perApur;
};

// Identification of the returned totalizers.
class TIdeEvento5 {
public:
    std::string nrRecArqBase;
    tpIndApuracao IndApuracao = tpIndApuracao::iapuMensal;
    std::string perApur;
};

class TInscricao {
public:
    tpTpInsc TpInsc = tpTpInsc::tiCNPJ;
    std::string NrInsc;
};

class TIdeEmpregador : public TInscricao {
public:
    bool OrgaoPublico = false;
};

class TIdeTransmissor : public TIdeEmpregador {};

// A validity period: YYYY-MM texts, FimValid may be empty.
class TIdePeriodo {
public:
    std::string IniValid;
    std::string FimValid;
};

// An optional group: no object until the first read of Obter(); Existe() is the "Inst" test.
template <class T> class TGrupoOpcional {
public:
    T& Obter() {
        if (!obj_) obj_ = std::make_unique<T>();
        return *obj_;
    }
    bool Existe() const { return obj_ != nullptr; }
    // The group when it exists, without creating it.
    const T* Se() const { return obj_.get(); }

private:
    std::unique_ptr<T> obj_;
};

// An owned list of group objects. References returned by Add and Items stay valid until Clear.
template <class T> class TColecao {
public:
    T& Add() { return *itens_.emplace_back(std::make_unique<T>()); }
    T& Items(int i) { return *itens_.at(static_cast<std::size_t>(i)); }
    const T& Items(int i) const { return *itens_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    void Clear() { itens_.clear(); }

private:
    std::vector<std::unique_ptr<T>> itens_;
};

} // namespace tarvex
