#pragma once
// A certificate with its private key and chain, as the signer and the TLS client use it. The key
// either comes from a PKCS#12 file (A1) or lives on a PKCS#11 token (A3) and is then reached
// through libp11; either way it is an EVP_PKEY that signs with EVP_DigestSign.
#include "common/SenhaProtegida.h"
#include "transmission/DadosCertificado.h"
#include "transmission/OpenSSLPtr.h"

#include <memory>
#include <mutex>
#include <string>

namespace tarvex {

struct TCertificadoChave {
    ossl::X509Ptr Certificado;
    ossl::EVP_PKEYPtr Chave;   // null when the token has not been opened with a PIN
    ossl::PilhaX509Ptr Cadeia; // further certificates of the PKCS#12 file; may be null
    TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
};

// Imports PKCS#12 bytes with the password. Throws EDFeException with a clear message for a wrong
// password or damaged content (the password never appears in it).
TCertificadoChave ImportaPFX(const std::string& dados, const TSenhaClara& senha);

// Signs `dados` with PKCS#1 v1.5 and the digest `md`; throws EDFeException.
std::string AssinaRSA(EVP_PKEY* chave, const EVP_MD* md, const std::string& dados);

} // namespace tarvex
