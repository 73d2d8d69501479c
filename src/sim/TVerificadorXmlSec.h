#pragma once
// Checks the XML digital signature of an event with libxmlsec1 (OpenSSL back end), an
// implementation independent of the program's own signing code: the signature must be valid, its
// reference must point at the event element, and the signer's certificate (carried in KeyInfo)
// must chain to one of the configured certification authorities.
//
// Thread rules: one instance is shared; each thread gets its own xmlsec keys manager.
#include <libxml/tree.h>

#include <string>
#include <vector>

namespace tarvex::sim {

class TVerificadorXmlSec {
public:
    // `acPem`: PEM file with one or more CA certificates (trusted).
    explicit TVerificadorXmlSec(const std::string& acPem);

    struct TResultado {
        bool ok = false;
        std::string erro;
    };
    // `doc` holds one event document (root eSocial); `evento` is its event element (with Id).
    TResultado Verifica(xmlDoc* doc, xmlNode* evento) const;

private:
    std::vector<std::string> certificados_; // PEM blocks
    unsigned long geracao_;
};

// Signs a document made by the simulator (a totalizer): an enveloped RSA-SHA256 signature over
// the whole document (reference URI ""), appended to the root, with the certificate in X509Data.
// `chavePem`/`certificadoPem`: the files of the key and its certificate (the first one of the
// file). False with the reason in `erro`.
bool AssinaXmlSec(xmlDoc* doc, const std::string& chavePem, const std::string& certificadoPem, std::string& erro);

// Once per process, before threads start; false with the reason when xmlsec cannot start.
bool IniciaXmlSec(std::string& erro);
void EncerraXmlSec();

} // namespace tarvex::sim
