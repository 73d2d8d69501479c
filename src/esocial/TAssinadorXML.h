#pragma once
// What the event model needs from the signing service: an enveloped XML signature of a document,
// a schema check, and whether the configured back ends compute SHA-256. The eSocial component
// implements it with its TDFeSSL (transmission layer); tests may implement it otherwise. The
// implementation is owned by the component and outlives every event.
#include <string>

namespace tarvex {

class TAssinadorXML {
public:
    virtual ~TAssinadorXML() = default;

    // The crypto back end can make SHA-256 signatures (OpenSSL or the certificate store back end).
    virtual bool CriptoSHA256() const = 0;
    // The XML signature back end can write SHA-256 signatures (xmlsec or libxml2).
    virtual bool AssinaturaXMLSHA256() const = 0;

    // Namespace of the document being produced (informative for the signing service).
    virtual void SetNameSpaceURI(const std::string& ns) = 0;

    // The signed document: signature appended to the root docElement; infElement is the element
    // whose identifying attribute IdAttr gives the reference. Throws on failure.
    virtual std::string Assinar(const std::string& xml, const std::string& docElement, const std::string& infElement,
                                const std::string& IdAttr) = 0;

    // Validates xml against the schema file; false with the validator's text in MsgErro.
    virtual bool Validar(const std::string& xml, const std::string& ArqSchema, std::string& MsgErro) = 0;
};

} // namespace tarvex
