#pragma once
// TeSocialEvento: the base of every eSocial event object. It owns the event's generator and gives
// each event its identifier, the document head and tail with the event's namespace, the shared
// identification groups (ideEvento in its four forms, ideEmpregador), the signing step, the
// schema validation and the saving to disk. Groups that several events share are free functions in
// esocial/grupos/; the writing kit is esocial/EscritaXML.h. The event object belongs to its
// collection item; the component it was created with (configuration, signing service) must
// outlive it. One thread at a time.
#include "esocial/TGerador.h"
#include "esocial/esCommon.h"

#include <functional>
#include <string>

namespace tarvex {

class TeSocialComponenteBase;

// Scheme and host of the eSocial namespaces.
inline constexpr const char* NAME_SPACE_ESOCIAL_RAIZ = "http://www.esocial.gov.br";

// The namespace of an event element in a layout version.
std::string NameSpaceEvento(const std::string& elemento, TVersaoeSocial versao);

class TeSocialEvento : public TeSocial {
public:
    explicit TeSocialEvento(TeSocialComponenteBase& AeSocialComponente);
    virtual ~TeSocialEvento() = default;
    TeSocialEvento(const TeSocialEvento&) = delete;
    TeSocialEvento& operator=(const TeSocialEvento&) = delete;

    TGerador Gerador;
    std::string Alertas; // appended to a validation failure message
    std::string ErroValidacao;
    std::string ErroValidacaoCompleto;
    TVersaoeSocial VersaoDF = TVersaoeSocial::ve02_04_01;
    TeSocialSchema schema = TeSocialSchema::schErro;

    // Builds, signs and validates the event; true when the generator produced text. Every failure
    // is raised as std::runtime_error with the message of the original failure.
    virtual bool GerarXML() = 0;

    // The 36-character identifier (the current Id when it already has 36 characters).
    std::string GerarChaveEsocial(TDateTime emissao, const std::string& CNPJF, int sequencial) const;

    // Signs the document (element NomeEvento under eSocial); returns it without XML declaration
    // lines. Saves it as NomeEvento + ".xml" in PathSalvar when file saving is on.
    std::string Assinar(const std::string& XMLEvento, const std::string& NomeEvento);

    // Validates the signed document against <schema>-v<version>.xsd of PathSchemas; raises
    // EeSocialException when it does not conform.
    void Validar(TeSocialSchema Schema);

    // Writes XML to the path with its extension replaced by ".xml".
    void SaveToFile(const std::string& CaminhoArquivo) const;

    const std::string& XML() const { return xml_; }
    // Stores the text; an unsigned text is recognised, signed, its Id read back and validated.
    void SetXML(const std::string& Value);

protected:
    TeSocialComponenteBase& eSocialComponente() const { return componente_; }
    TEmpregador TipoEmpregador() const;

    // The generation sequence shared by every event: version, Id, head, the ideEvento form given
    // by GeraIdeEvento, ideEmpregador, the body, tail, signing, validation.
    bool GerarDocumento(TTipoEvento Tipo, const TIdeEmpregador& ideEmpregador,
                        const std::function<void()>& GeraIdeEvento, const std::function<void()>& GeraCorpo);

    void GerarIdeEvento(const TIdeEvento& ide);   // basic form
    void GerarIdeEvento2(const TIdeEvento2& ide); // with rectification
    void GerarIdeEvento3(const TIdeEvento3& ide); // periodic
    void GerarIdeEvento4(const TIdeEvento4& ide); // periodic without rectification
    void GerarRetificacao(const std::string& indRetif, const std::string& nrRecibo);
    void GerarApuracao(const std::string& indApuracao, const std::string& perApur);
    void GerarAmbienteProcesso(const std::string& tpAmb, const std::string& procEmi, const std::string& verProc);
    void GerarIdeEmpregador(const TIdeEmpregador& ide);

private:
    void GravaArquivo(const std::string& caminho, const std::string& texto) const;

    TeSocialComponenteBase& componente_;
    std::string xmlAssinado_;
    std::string xmlOriginal_;
    std::string xml_;
};

} // namespace tarvex
