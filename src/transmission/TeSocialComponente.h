#pragma once
// The eSocial component: owns the configuration and the event containers (from its base), the
// signing/certificate/HTTP object SSL (digest SHA-256) and, later, the web-service operations.
// It is the signing service of its events: signing and schema checks go through SSL.
// One thread at a time; it outlives every event in its containers.
#include "esocial/TeSocialComponenteBase.h"
#include "transmission/DFeSSL.h"

namespace tarvex {

class TeSocialComponente : public TeSocialComponenteBase {
public:
    explicit TeSocialComponente(const std::string& pastaPrograma = TConfiguracoeseSocial::PastaPrograma());

    TDFeSSL SSL;

    TAssinadorXML& Assinador() override { return assinador_; }

private:
    class TAssinadorSSL : public TAssinadorXML {
    public:
        explicit TAssinadorSSL(TDFeSSL& ssl) : ssl_(ssl) {}
        bool CriptoSHA256() const override;
        bool AssinaturaXMLSHA256() const override;
        void SetNameSpaceURI(const std::string& ns) override { ssl_.NameSpaceURI = ns; }
        std::string Assinar(const std::string& xml, const std::string& docElement, const std::string& infElement,
                            const std::string& IdAttr) override;
        bool Validar(const std::string& xml, const std::string& ArqSchema, std::string& MsgErro) override;

    private:
        TDFeSSL& ssl_;
    };

    TAssinadorSSL assinador_{SSL};
};

} // namespace tarvex
