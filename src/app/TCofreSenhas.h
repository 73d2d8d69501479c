#pragma once
// Where the certificate password of a company is kept. The system keyring (libsecret's Secret
// Service) when one answers; otherwise nothing, and the caller falls back to the scrambled copy in
// the settings file. Passwords go in and out scrambled (TSenhaProtegida); the clear text exists
// only for the moment of the library call.
#include "common/SenhaProtegida.h"

#include <memory>
#include <optional>
#include <string>

namespace tarvex::app {

class TCofreSenhas {
public:
    virtual ~TCofreSenhas() = default;
    // False when no keyring answers (no session bus, no Secret Service).
    virtual bool Disponivel() = 0;
    // The stored password of the key, or nothing. Throws nothing: an unreachable keyring is "nothing".
    virtual std::optional<TSenhaProtegida> Le(const std::string& chave) = 0;
    // True when stored.
    virtual bool Grava(const std::string& chave, const TSenhaProtegida& senha) = 0;
    virtual void Apaga(const std::string& chave) = 0;
};

// The libsecret keyring (collection "default", schema "br.com.tarvex.Certificado").
std::unique_ptr<TCofreSenhas> CriaCofreSistema();
// A keyring that is never available: the settings file's scrambled copy is used.
std::unique_ptr<TCofreSenhas> CriaCofreAusente();

// Overwrites a string's bytes before it is released.
void ApagaSegredo(std::string& s);

} // namespace tarvex::app
