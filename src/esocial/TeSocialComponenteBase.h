#pragma once
// The part of the eSocial component that the event model depends on: it owns the configuration
// and the event containers, and names the signing service that events use. The component of the
// transmission layer (TeSocialComponente) derives from it and supplies the signing service built
// on its TDFeSSL. Events hold a reference to it, so it outlives every event it contains.
#include "esocial/TAssinadorXML.h"
#include "esocial/TConfiguracoeseSocial.h"
#include "esocial/eSocialEventos.h"

namespace tarvex {

class TeSocialComponenteBase {
public:
    explicit TeSocialComponenteBase(const std::string& pastaPrograma = TConfiguracoeseSocial::PastaPrograma())
        : Configuracoes(pastaPrograma), Eventos(*this) {}
    virtual ~TeSocialComponenteBase() = default;
    TeSocialComponenteBase(const TeSocialComponenteBase&) = delete;
    TeSocialComponenteBase& operator=(const TeSocialComponenteBase&) = delete;

    TConfiguracoeseSocial Configuracoes;
    TEventos Eventos;

    virtual TAssinadorXML& Assinador() = 0;

    // Name of the document model ("eSocial").
    static std::string GetNomeModeloDFe() { return "eSocial"; }
};

} // namespace tarvex
