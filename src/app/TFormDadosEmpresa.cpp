/*
 * Loads and saves one company's certificate and connection settings in the settings file. The
 * certificate password goes to the keyring when it accepts it, and otherwise goes scrambled into
 * the file's SENHA key. LeConfiguracoes and GravaConfiguracoes both address the two sections built
 * from the company folder text, so both must be given the same text to find each other's values.
 * BytesParaTextoIni and TextoIniParaBytes carry the scrambled bytes through the text file and
 * back.
 */
#include "app/TFormDadosEmpresa.h"

#include "common/CodePage.h"
#include "common/Conversoes.h"
#include "common/TIniFile.h"
#include "common/Utf8.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::app {

// cVersaoWebService and cbSSLType hold indexes into these lists.
const std::array<const char*, 2> TFormDadosEmpresa::kItensVersaoWebService = {"Versão 2.4.01", "Versão 2.4.02"};
const std::array<const char*, 7> TFormDadosEmpresa::kItensSSLType = {"LT_all",     "LT_SSLv2",   "LT_SSLv3", "LT_TLSv1",
                                                                     "LT_TLSv1_1", "LT_TLSv1_2", "LT_SSHv2"};

std::string BytesParaTextoIni(const std::string& bytes) {
    std::string r;
    for (char c : bytes) {
        auto b = static_cast<std::uint8_t>(c);
        // A byte the code page leaves undefined comes back as U+FFFD and is written as the code
        // point of the byte's own value. Byte 0x81 becomes U+0081, so every byte has a character
        // that reads back.
        char32_t cp = CodePointDoByte(b, TCodePage::cp1252);
        utf8::Acrescenta(r, cp == 0xFFFD ? static_cast<char32_t>(b) : cp);
    }
    return r;
}

std::string TextoIniParaBytes(const std::string& texto) {
    std::string r;
    std::size_t pos = 0;
    while (pos < texto.size()) {
        char32_t cp = utf8::Proximo(texto, pos);
        int b = ByteDoCodePoint(cp, TCodePage::cp1252);
        // This reverses the case above: a code point below 0x100 that has no cp1252 byte is taken
        // as the byte itself. Any other unmapped character becomes '?', which no longer matches
        // the scrambled bytes.
        if (b < 0 && cp < 0x100) b = static_cast<int>(cp);
        r.push_back(static_cast<char>(b < 0 ? '?' : b));
    }
    return r;
}

void TFormDadosEmpresa::LeConfiguracoes(const std::string& arquivoIni, const std::string& diretorioEmpresa,
                                        TCofreSenhas& cofre) {
    TIniFile ini(arquivoIni);
    const std::string cert = SecaoCertificado(diretorioEmpresa), dados = SecaoDados(diretorioEmpresa);
    edtCertificadoDiretorio = ini.ReadString(cert, "DIRETORIO", "");
    // The password is cleared first, so that a company with nothing saved does not keep the
    // password of the company read before it.
    eCertificadoSenha.Limpa();
    // A saved password goes either to the keyring (the file's SENHA is then emptied) or to the
    // file: a non-empty SENHA is therefore the newer one, even when the keyring still holds an
    // entry it could not remove at the time.
    std::string embaralhada = TextoIniParaBytes(ini.ReadString(cert, "SENHA", ""));
    if (!embaralhada.empty()) {
        eCertificadoSenha.Define(TSenhaClara(cripto_d(embaralhada)));
    } else if (auto guardada = cofre.Le(cert)) {
        eCertificadoSenha = std::move(*guardada);
    }
    // The scrambled copy is wiped once it has been decoded or found empty.
    ApagaSegredo(embaralhada);
    eCertificadoNoSerie = ini.ReadString(cert, "NOSERIE", "");
    edt_UF = ini.ReadString(dados, "UF", "MG");
    edt_IDTRANSMISSOR = ini.ReadString(dados, "IDTRANSMISSOR", "");
    // Only the text "1" selects the second item; any other text, a missing key included, gives 0.
    cVersaoWebService = ini.ReadString(dados, "VERSAO_WEBSERVICE", "0") == "1" ? 1 : 0;
    edt_AC_SERVIDOR = ini.ReadString(dados, "AC_SERVIDOR", "");
    std::string ssl = Trim(ini.ReadString(dados, "SSLTYPE", ""));
    // A blank or missing SSLTYPE gives item 0. An integer outside 0..6 gives -1 (none selected):
    // "9" gives -1.
    if (ssl.empty()) {
        cbSSLType = 0;
    } else {
        int i = StrToInt(ssl);
        cbSSLType = (i >= 0 && i < static_cast<int>(kItensSSLType.size())) ? i : -1;
    }
}

void TFormDadosEmpresa::GravaConfiguracoes(const std::string& arquivoIni, const std::string& diretorioEmpresa,
                                           TCofreSenhas& cofre) const {
    TIniFile ini(arquivoIni);
    const std::string cert = SecaoCertificado(diretorioEmpresa), dados = SecaoDados(diretorioEmpresa);
    ini.WriteString(cert, "DIRETORIO", edtCertificadoDiretorio);
    // The keyring is tried only for a non-empty password. When it takes the password, SENHA is
    // blanked so that reading falls through to the keyring.
    if (!eCertificadoSenha.Vazia() && cofre.Grava(cert, eCertificadoSenha)) {
        ini.WriteString(cert, "SENHA", "");
    } else {
        // A password left in the keyring from before would win over this newer one on reading.
        cofre.Apaga(cert);
        // An empty password also takes this branch, so any keyring entry for the section is
        // removed.
        std::string embaralhada = cripto_e(eCertificadoSenha.Revela().Texto());
        ini.WriteString(cert, "SENHA", BytesParaTextoIni(embaralhada));
        ApagaSegredo(embaralhada);
    }
    ini.WriteString(cert, "NOSERIE", eCertificadoNoSerie);
    ini.WriteString(dados, "UF", edt_UF);
    ini.WriteString(dados, "IDTRANSMISSOR", edt_IDTRANSMISSOR);
    ini.WriteString(dados, "VERSAO_WEBSERVICE", std::to_string(cVersaoWebService));
    // A -1 selection is written as "-1", which LeConfiguracoes reads back as -1.
    ini.WriteString(dados, "SSLTYPE", std::to_string(cbSSLType));
    // A value that is blank after trimming removes the key instead of writing it. A set value is
    // written trimmed.
    if (Trim(edt_AC_SERVIDOR).empty())
        ini.DeleteKey(dados, "AC_SERVIDOR");
    else
        ini.WriteString(dados, "AC_SERVIDOR", Trim(edt_AC_SERVIDOR));
    ini.UpdateFile();
}

} // namespace tarvex::app
