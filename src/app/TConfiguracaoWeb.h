#pragma once
// The installation's web database (the remote copy of the submission history): host, port,
// database, user, optional CA file of the server, and the password. Kept in the section "WEB" of
// "Tarvex.ini"; the password as the certificate password is: in the keyring when one answers
// (the file's SENHA then empty), else scrambled by cripto_e in SENHA. In memory the password stays
// scrambled (TSenhaProtegida) and is revealed only into the connection parameters.
#include "app/TCofreSenhas.h"
#include "common/SenhaProtegida.h"
#include "payroll/web/ConexaoMysql.h"

#include <string>

namespace tarvex::app {

class TConfiguracaoWeb {
public:
    static constexpr const char* kSecao = "WEB";
    static constexpr const char* kChaveCofre = "WEB_BANCO"; // keyring entry of the password

    std::string servidor;
    unsigned porta = 3306;
    std::string banco;
    std::string usuario;
    std::string caTls; // CA of the server: TLS required and checked; empty: TLS when offered
    TSenhaProtegida senha;

    // An installation without a web database has no host, database or user: nothing is exported.
    bool Configurada() const { return !servidor.empty() && !banco.empty() && !usuario.empty(); }

    // Missing keys give the defaults; a PORTA that is not a port number raises EConvertError.
    void Le(const std::string& arquivoIni, TCofreSenhas& cofre);
    // Writes the section with `senha`.
    void Grava(const std::string& arquivoIni, TCofreSenhas& cofre) const;
    // The connection parameters (the password still scrambled).
    payroll::TParametrosMysql Parametros() const;
};

} // namespace tarvex::app
