#pragma once
// The PKCS#11 tokens of one module (smart cards, A3 tokens), reached through libp11. One object per
// module path for the whole process: the tokens' sessions and logins live as long as the process,
// so the PIN is handed to a token once per certificate serial number and run. Thread-safe.
#include "transmission/CertificadoChave.h"

#include <memory>
#include <set>
#include <string>

namespace tarvex {

class TModuloPKCS11 {
public:
    // The module already opened for this path, or a newly loaded one (its slots enumerated once).
    // Throws EDFeException when the module cannot be loaded.
    static TModuloPKCS11& Abre(const std::string& modulo);

    // The data of every certificate on every token of the module (Tipo tpcA3).
    TListaCertificados Certificados();

    // The certificate whose serial text equals `serie` (already normalised), with its private key
    // when the token is logged in: the PIN, when not empty, is given to the token the first time
    // this serial is asked for. False when no token holds such a certificate.
    bool Localiza(const std::string& serie, const TSenhaProtegida& pin, TCertificadoChave& saida);

    TModuloPKCS11(const TModuloPKCS11&) = delete;
    TModuloPKCS11& operator=(const TModuloPKCS11&) = delete;
    ~TModuloPKCS11();

private:
    TModuloPKCS11() = default;
    struct Estado;
    std::unique_ptr<Estado> estado_;
    std::mutex trava_;
    std::set<std::string> seriesAtendidas_;
};

// Path of the module used when none is configured: the p11-kit proxy, which forwards to every
// module registered on the system.
const char* ModuloPKCS11Padrao();

} // namespace tarvex
