#pragma once
// The settings controls of the "Dados da Empresa" page and the settings file behind them
// ("Tarvex.ini": two sections per company, "CERTIFICADO_" and "DADOS_" + the company folder).
// The certificate password lives in the keyring when one answers; otherwise, as the Windows
// program did, in the file, scrambled by cripto_e. In memory it stays scrambled (TSenhaProtegida).
#include "app/TCofreSenhas.h"
#include "common/SenhaProtegida.h"

#include <array>
#include <string>

namespace tarvex::app {

class TFormDadosEmpresa {
public:
    static constexpr const char* kArquivoIni = "Tarvex.ini";
    static const std::array<const char*, 2> kItensVersaoWebService; // "Versão 2.4.01", "Versão 2.4.02"
    static const std::array<const char*, 7> kItensSSLType;          // LT_all ... LT_SSHv2

    // Controls.
    std::string edtCertificadoDiretorio; // PFX path, empty when a token certificate is used
    TSenhaProtegida eCertificadoSenha;   // PFX password or token PIN
    std::string eCertificadoNoSerie;     // serial number of a token certificate
    std::string edt_UF;
    std::string edt_IDTRANSMISSOR;
    int cVersaoWebService = 0; // item index
    int cbSSLType = 0;         // item index, -1 = none selected
    // Optional PEM bundle of authorities trusted for the service's server certificate, added to the
    // system's roots (key "AC_SERVIDOR" of the DADOS_ section; written only when set).
    std::string edt_AC_SERVIDOR;

    // Reads the two sections of the company. Missing file or keys give the defaults; a SSLTYPE
    // that is not blank and not an integer raises EConvertError.
    void LeConfiguracoes(const std::string& arquivoIni, const std::string& diretorioEmpresa, TCofreSenhas& cofre);
    // Writes all seven keys of the company. The password goes to the keyring when it takes it (the
    // file's SENHA is then left empty), else scrambled into SENHA.
    void GravaConfiguracoes(const std::string& arquivoIni, const std::string& diretorioEmpresa,
                            TCofreSenhas& cofre) const;

    static std::string SecaoCertificado(const std::string& diretorioEmpresa) {
        return "CERTIFICADO_" + diretorioEmpresa;
    }
    static std::string SecaoDados(const std::string& diretorioEmpresa) { return "DADOS_" + diretorioEmpresa; }
    bool Versao020402() const { return cVersaoWebService == 1; }
};

// The scrambled password is a string of bytes; in the settings file each byte is written as its
// Windows-1252 character (the five bytes that page leaves undefined as U+0081..U+009D), which is
// also how the Windows program's file reads back.
std::string BytesParaTextoIni(const std::string& bytes);
std::string TextoIniParaBytes(const std::string& texto);

} // namespace tarvex::app
