#include "transmission/TeSocialComponente.h"

#include "common/Documentos.h"

namespace tarvex {

TeSocialComponente::TeSocialComponente(const std::string& pastaPrograma) : TeSocialComponenteBase(pastaPrograma) {
    SSL.SSLDgst = TSSLDgst::dgstSHA256;
    // Folders per employer fall back on the certificate's CNPJ; reading it may load the certificate.
    Configuracoes.Arquivos.CNPJCertificado = [this] { return SSL.CertCNPJ(); };
}

bool TeSocialComponente::TAssinadorSSL::CriptoSHA256() const {
    const TSSLCryptLib c = ssl_.SSLCryptLib();
    return c == TSSLCryptLib::cryOpenSSL || c == TSSLCryptLib::cryWinCrypt;
}

bool TeSocialComponente::TAssinadorSSL::AssinaturaXMLSHA256() const {
    const TSSLXmlSignLib x = ssl_.SSLXmlSignLib();
    return x == TSSLXmlSignLib::xsXmlSec || x == TSSLXmlSignLib::xsLibXml2;
}

std::string TeSocialComponente::TAssinadorSSL::Assinar(const std::string& xml, const std::string& docElement,
                                                       const std::string& infElement, const std::string& IdAttr) {
    return ssl_.Assinar(xml, docElement, infElement, "", "", "", IdAttr);
}

bool TeSocialComponente::TAssinadorSSL::Validar(const std::string& xml, const std::string& ArqSchema,
                                                std::string& MsgErro) {
    return ssl_.Validar(xml, ArqSchema, MsgErro);
}

} // namespace tarvex
