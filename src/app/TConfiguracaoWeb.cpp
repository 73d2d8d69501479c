/*
 * Reads and writes the WEB section of the settings file and copies it into MySQL connection
 * parameters. For the password, Le prefers the keyring entry over the file's SENHA, and Grava
 * prefers the keyring, blanking SENHA, falling back to the cripto_e text in the file.
 */
#include "app/TConfiguracaoWeb.h"

#include "app/TFormDadosEmpresa.h"
#include "common/Conversoes.h"
#include "common/Excecoes.h"
#include "common/TIniFile.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::app {

void TConfiguracaoWeb::Le(const std::string& arquivoIni, TCofreSenhas& cofre) {
    TIniFile ini(arquivoIni);
    servidor = Trim(ini.ReadString(kSecao, "SERVIDOR", ""));
    const std::string p = Trim(ini.ReadString(kSecao, "PORTA", ""));
    // Blank PORTA gives 3306; "0" or "70000" throws after servidor has already been overwritten,
    // leaving the other fields as they were.
    porta = 3306;
    if (!p.empty()) {
        const int n = StrToInt(p);
        if (n < 1 || n > 65535) throw EConvertError("'" + p + "' is not a valid port number");
        porta = static_cast<unsigned>(n);
    }
    banco = Trim(ini.ReadString(kSecao, "BANCO", ""));
    usuario = Trim(ini.ReadString(kSecao, "USUARIO", ""));
    caTls = Trim(ini.ReadString(kSecao, "CA_TLS", ""));
    // A keyring entry wins even when SENHA also holds a value.
    if (auto guardada = cofre.Le(kChaveCofre)) {
        senha = std::move(*guardada);
    } else {
        // The file text is turned back into the scrambled bytes cripto_d takes; that intermediate
        // is wiped right after.
        std::string embaralhada = TextoIniParaBytes(ini.ReadString(kSecao, "SENHA", ""));
        senha.Define(TSenhaClara(cripto_d(embaralhada)));
        ApagaSegredo(embaralhada);
    }
}

void TConfiguracaoWeb::Grava(const std::string& arquivoIni, TCofreSenhas& cofre) const {
    TIniFile ini(arquivoIni);
    ini.WriteString(kSecao, "SERVIDOR", servidor);
    ini.WriteString(kSecao, "PORTA", std::to_string(porta));
    ini.WriteString(kSecao, "BANCO", banco);
    ini.WriteString(kSecao, "USUARIO", usuario);
    ini.WriteString(kSecao, "CA_TLS", caTls);
    // An empty password is never stored in the keyring; a stored one blanks SENHA so no second
    // copy stays in the file.
    if (!senha.Vazia() && cofre.Grava(kChaveCofre, senha)) {
        ini.WriteString(kSecao, "SENHA", "");
    } else {
        // An empty password also deletes the keyring entry, so the next Le does not bring the old
        // one back; a failed keyring write ends here too, with the scrambled text in SENHA.
        if (senha.Vazia()) cofre.Apaga(kChaveCofre);
        std::string embaralhada = cripto_e(senha.Revela().Texto());
        ini.WriteString(kSecao, "SENHA", BytesParaTextoIni(embaralhada));
        ApagaSegredo(embaralhada);
    }
    // Nothing reaches the disk before this call.
    ini.UpdateFile();
}

payroll::TParametrosMysql TConfiguracaoWeb::Parametros() const {
    payroll::TParametrosMysql p;
    p.servidor = servidor;
    p.porta = porta;
    p.banco = banco;
    p.usuario = usuario;
    p.caTls = caTls;
    p.senha = senha;
    return p;
}

} // namespace tarvex::app
