#pragma once
// The eSocial component: owns the configuration and the event containers (from its base), the
// signing/certificate/HTTP object SSL (digest SHA-256) and the two web-service operations
// (WebServices). It is the signing service of its events: signing and schema checks go through
// SSL. One thread at a time; it outlives every event in its containers.
#include "esocial/TeSocialComponenteBase.h"
#include "transmission/DFeSSL.h"
#include "transmission/eSocialWebServices.h"

#include <functional>
#include <memory>

namespace tarvex {

class TeSocialComponente : public TeSocialComponenteBase {
public:
    explicit TeSocialComponente(const std::string& pastaPrograma = TConfiguracoeseSocial::PastaPrograma());

    TDFeSSL SSL;
    // Declared after SSL: the operations use it.
    TWebServices WebServices{*this};

    TAssinadorXML& Assinador() override { return assinador_; }

    // " " + the eSocial namespace root + the send service path (the leading blank is part of it).
    static std::string GetNameSpaceURI();

    TStatuseSocial Status() const { return status_; }
    void SetStatus(TStatuseSocial s);

    // Hooks.
    std::function<void()> OnStatusChange;
    std::function<void(const std::string& AXML, TeSocialEventos ATipo)> OnTransmissaoEventos;
    std::function<void(const std::string& Msg, bool& Tratado)> OnGerarLog;
    // Shows an operator message (the send failures); without it the message is only kept.
    std::function<void(const std::string& Msg)> OnMensagem;

    // Sends the events of the containers as one batch of the group (1, 2 or 3). Never raises; see
    // TWebServices::Envia. WebServices().EnvioLote.RetEnvioLote holds the receipt afterwards.
    bool Enviar(int grupo);
    // Queries a batch result; raises on failure. WebServices().ConsultaLote.RetConsultaLote holds it.
    bool Consultar(const std::string& AProtocolo);
    // Generates and signs every event, and saves them when Geral.Salvar is on.
    void AssinarEventos();

    // Address and version of an operation from the service-address table.
    void LerServicoDeParams(TLayOut LayOutServico, double& Versao, std::string& URL);

    // Logs and raises EDFeException with Msg (plus CR LF and the failure's text when given),
    // unless a log handler takes it.
    [[noreturn]] void GerarException(const std::string& Msg, const std::string& falha = "");
    void GerarLog(const std::string& Msg);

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
    TStatuseSocial status_ = TStatuseSocial::stIdle;
};

} // namespace tarvex
