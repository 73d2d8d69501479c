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
    porta = 3306;
    if (!p.empty()) {
        const int n = StrToInt(p);
        if (n < 1 || n > 65535) throw EConvertError("'" + p + "' is not a valid port number");
        porta = static_cast<unsigned>(n);
    }
    banco = Trim(ini.ReadString(kSecao, "BANCO", ""));
    usuario = Trim(ini.ReadString(kSecao, "USUARIO", ""));
    caTls = Trim(ini.ReadString(kSecao, "CA_TLS", ""));
    if (auto guardada = cofre.Le(kChaveCofre)) {
        senha.Define(*guardada);
        ApagaSegredo(*guardada);
    } else {
        std::string embaralhada = TextoIniParaBytes(ini.ReadString(kSecao, "SENHA", ""));
        std::string clara = cripto_d(embaralhada);
        senha.Define(clara);
        ApagaSegredo(clara);
        ApagaSegredo(embaralhada);
    }
}

void TConfiguracaoWeb::Grava(const std::string& arquivoIni, TCofreSenhas& cofre, const std::string& senhaClara) const {
    TIniFile ini(arquivoIni);
    ini.WriteString(kSecao, "SERVIDOR", servidor);
    ini.WriteString(kSecao, "PORTA", std::to_string(porta));
    ini.WriteString(kSecao, "BANCO", banco);
    ini.WriteString(kSecao, "USUARIO", usuario);
    ini.WriteString(kSecao, "CA_TLS", caTls);
    if (!senhaClara.empty() && cofre.Grava(kChaveCofre, senhaClara)) {
        ini.WriteString(kSecao, "SENHA", "");
    } else {
        if (senhaClara.empty()) cofre.Apaga(kChaveCofre);
        std::string embaralhada = cripto_e(senhaClara);
        ini.WriteString(kSecao, "SENHA", BytesParaTextoIni(embaralhada));
        ApagaSegredo(embaralhada);
    }
    ini.UpdateFile();
}

payroll::TParametrosMysql TConfiguracaoWeb::Parametros() const {
    payroll::TParametrosMysql p;
    p.servidor = servidor;
    p.porta = porta;
    p.banco = banco;
    p.usuario = usuario;
    p.caTls = caTls;
    if (!senha.Vazia()) p.senha = senha.Revela().Texto();
    return p;
}

} // namespace tarvex::app
