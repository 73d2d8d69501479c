#pragma once
// The XML-signature and schema-validation back end on libxml2: enveloped XML-DSig signatures
// (Canonical XML 1.0, RSA PKCS#1 v1.5) and XML Schema validation with compiled schemas cached per
// process. Documents are parsed without network access and a document carrying a DTD is refused,
// so no external entity or DTD is ever loaded.
#include <optional>
#include <string>

#include <openssl/evp.h>

namespace tarvex {

enum class TSSLDgst;

// Where and why libxml2 refused a document, for an operator: the line (0 when unknown), what is
// wrong in Portuguese, and the library's own code and English text as detail.
struct TErroDocumentoXml {
    int linha = 0;
    std::string texto;
    int codigo = 0;
    std::string original;
    // "linha 3: <texto> (libxml2 76: <original>)"; the parts that are unknown are left out.
    std::string Descricao() const;
};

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
    // The same; when the document is refused, `detalhe` (when given) says where and why.
    static bool Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro,
                        TErroDocumentoXml* detalhe);
    // Nothing when `xml` is a well-formed document with a root element and without a DTD (and, when
    // `elemento` is given, with an element of that local name), else where and why it is not.
    static std::optional<TErroDocumentoXml> VerificaDocumento(const std::string& xml, const std::string& elemento = {});
    // Drops every compiled schema (for tests and a schema folder that was replaced).
    static void EsqueceEsquemas();
    // Initialises libxml2 once per process (also done by the two operations).
    static void Inicializa();
};

} // namespace tarvex
