#pragma once
// The XML-signature and schema-validation back end on libxml2: enveloped XML-DSig signatures
// (Canonical XML 1.0, RSA PKCS#1 v1.5) and XML Schema validation with compiled schemas cached per
// process. Documents are parsed without network access and a document carrying a DTD is refused,
// so no external entity or DTD is ever loaded.
#include <string>

#include <openssl/evp.h>

namespace tarvex {

enum class TSSLDgst;

class TDFeSSLXmlSignLibXml2 {
public:
    // Signs `xml` (steps of the signer: declaration, parse, removal of an earlier signature,
    // reference, canonical form, digest, signature element as last child of the root, signature
    // value, certificate, serialisation without line breaks). `chave` signs, `derBase64` is the
    // certificate written into KeyInfo. Throws EDFeException.
    static std::string Assinar(const std::string& xml, const std::string& docElement, const std::string& infElement,
                               const std::string& IdSignature, const std::string& IdAttr, TSSLDgst dgst,
                               EVP_PKEY* chave, const std::string& derBase64);
    // Validates `xml` against the schema file; false with the reason in `msgErro`. Never throws for
    // a bad document or schema.
    static bool Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro);
    // Drops every compiled schema (for tests and a schema folder that was replaced).
    static void EsqueceEsquemas();
    // Initialises libxml2 once per process (also done by the two operations).
    static void Inicializa();
};

} // namespace tarvex
