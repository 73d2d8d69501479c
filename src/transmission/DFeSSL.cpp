/*
 * Implements TDFeSSL: it keeps the back-end settings consistent with one another, loads the
 * certificate lazily from PFX bytes, a PFX file or a PKCS#11 token, and hands signing, schema
 * validation and HTTP exchanges to the libxml2 and libcurl back ends. Every setter that changes
 * where the certificate comes from discards the loaded one, so the next accessor reloads it.
 * Assinar restores the caller's UTF-8 declaration on the signed text. Enviar copies the settings
 * into a TConfiguracaoHttp on each call and records the status codes even when the exchange
 * throws.
 */
#include "transmission/DFeSSL.h"

#include "transmission/DFeHttpCurl.h"
#include "transmission/DFeSSLXmlSignLibXml2.h"
#include "transmission/EDFeException.h"
#include "transmission/TokenPKCS11.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarvex {

namespace {

// One named bundle: the crypt, HTTP and signing back ends that a TSSLLib value stands for.
struct TLinhaSSLLib {
    TSSLLib lib;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib xmlSign;
};

// Looked up in both directions: SetSSLLib maps a bundle to its three parts, and RecalculaSSLLib
// maps the three parts back to a bundle. libCustom has no row.
constexpr TLinhaSSLLib kTabelaSSLLib[] = {
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsXmlSec},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomDelphiSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
};

// The cast to unsigned char keeps std::tolower defined for bytes above 127; only ASCII letters
// change.
std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The "<?xml ...?>" at the start of a text, or "".
std::string Declaracao(const std::string& xml) {
    // Only a declaration at offset 0 counts: "<?xml version=\"1.0\"?><a/>" gives "<?xml
    // version=\"1.0\"?>", while the same text after a leading space gives "".
    if (xml.rfind("<?xml", 0) != 0) return {};
    auto fim = xml.find("?>");
    return fim == std::string::npos ? std::string() : xml.substr(0, fim + 2);
}

} // namespace

const char* NomeSSLType(TSSLType t) {
    switch (t) {
    case TSSLType::LT_all:
        return "LT_all";
    case TSSLType::LT_SSLv2:
        return "LT_SSLv2";
    case TSSLType::LT_SSLv3:
        return "LT_SSLv3";
    case TSSLType::LT_TLSv1:
        return "LT_TLSv1";
    case TSSLType::LT_TLSv1_1:
        return "LT_TLSv1_1";
    case TSSLType::LT_TLSv1_2:
        return "LT_TLSv1_2";
    case TSSLType::LT_SSHv2:
        return "LT_SSHv2";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

TDFeSSL::TDFeSSL() : moduloPKCS11_(ModuloPKCS11Padrao()) {}
TDFeSSL::~TDFeSSL() = default;

// sslLib_ is stored even without a matching row (libCustom), in which case the three parts keep
// their current values.
void TDFeSSL::SetSSLLib(TSSLLib v) {
    sslLib_ = v;
    for (const auto& l : kTabelaSSLLib)
        if (l.lib == v) {
            cryptLib_ = l.crypt;
            httpLib_ = l.http;
            xmlSignLib_ = l.xmlSign;
        }
}

// Starts from libCustom and takes the bundle whose three parts all match. For example, cryOpenSSL
// + httpOpenSSL + xsXmlSec gives libOpenSSL, and then switching HTTP to httpWinHttp gives
// libCustom.
void TDFeSSL::RecalculaSSLLib() {
    sslLib_ = TSSLLib::libCustom;
    for (const auto& l : kTabelaSSLLib)
        if (l.crypt == cryptLib_ && l.http == httpLib_ && l.xmlSign == xmlSignLib_) sslLib_ = l.lib;
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib v) {
    // Only a real change of crypt back end discards the certificate, so the key is reloaded on
    // next use.
    if (v != cryptLib_) DescarregarCertificado();
    cryptLib_ = v;
    RecalculaSSLLib();
}
void TDFeSSL::SetSSLHttpLib(TSSLHttpLib v) {
    httpLib_ = v;
    RecalculaSSLLib();
}
void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib v) {
    xmlSignLib_ = v;
    RecalculaSSLLib();
}

void TDFeSSL::SetArquivoPFX(const std::string& v) {
    // An unchanged path keeps the loaded certificate. The cached bytes are cleared because
    // CarregarCertificado prefers dadosPFX_ to the file, so the old file's bytes would otherwise
    // still be used.
    if (v == arquivoPFX_) return;
    arquivoPFX_ = v;
    dadosPFX_.clear();
    DescarregarCertificado();
}

void TDFeSSL::SetDadosPFX(const std::string& v) {
    // Bytes take precedence over ArquivoPFX and NumeroSerie in CarregarCertificado.
    if (v == dadosPFX_) return;
    dadosPFX_ = v;
    DescarregarCertificado();
}

void TDFeSSL::SetNumeroSerie(const std::string& v) {
    // Compared after normalisation, so the same serial written another way keeps the certificate.
    // dadosPFX_ is cleared so that the token lookup is reached.
    const std::string n = NormalizaNumeroSerie(v);
    if (n == numeroSerie_) return;
    numeroSerie_ = n;
    dadosPFX_.clear();
    DescarregarCertificado();
}

void TDFeSSL::SetSenha(const TSenhaProtegida& v) {
    // Always discards, even for an equal password, since passwords are not compared here.
    senha_ = v;
    DescarregarCertificado();
}

void TDFeSSL::SetModuloPKCS11(const std::string& v) {
    if (v == moduloPKCS11_) return;
    // An empty name restores the default module.
    moduloPKCS11_ = v.empty() ? ModuloPKCS11Padrao() : v;
    DescarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() {
    certificado_ = TCertificadoChave{};
    dados_ = TDadosCertificado{};
    // lido_ false makes the next DadosCertificado or CertificadoChave reload.
    lido_ = false;
}

void TDFeSSL::CarregarCertificado() {
    // Discarding first means that a failure below leaves nothing loaded. The order of sources is:
    // PFX bytes, then the file when a path is set, then the token by serial number; with none set
    // it throws.
    DescarregarCertificado();
    TCertificadoChave c;
    if (!dadosPFX_.empty()) {
        c = ImportaPFX(dadosPFX_, senha_.Revela());
    } else if (arquivoPFX_.empty()) {
        if (numeroSerie_.empty()) throw EDFeException("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !");
        // The store of this platform is the PKCS#11 module of the tokens: its own text says which
        // module failed to load (the Windows store name and location mean nothing here).
        TModuloPKCS11* modulo = &TModuloPKCS11::Abre(moduloPKCS11_);
        if (!modulo->Localiza(numeroSerie_, senha_, c))
            throw EDFeException("Certificado \"" + numeroSerie_ + "\" não encontrado!");
    } else {
        // The error_code overload makes an unreadable path count as missing instead of throwing
        // filesystem_error.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(arquivoPFX_, ec))
            throw EDFeException("Arquivo: " + arquivoPFX_ + " não encontrado");
        std::ifstream f(arquivoPFX_, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // A read that stopped before end of file is reported with the same "not found" text.
        if (!f.good() && !f.eof()) throw EDFeException("Arquivo: " + arquivoPFX_ + " não encontrado");
        // The bytes are kept, so a reload after a password change imports them again without
        // reading the file.
        dadosPFX_ = std::move(bytes);
        c = ImportaPFX(dadosPFX_, senha_.Revela());
    }
    if (!c.Certificado) throw EDFeException("Certificado Digital não encontrado!");
    // lido_ is set last, so an exception from LerDadosCertificado leaves the object unloaded.
    dados_ = LerDadosCertificado(c.Certificado.get(), c.Tipo);
    certificado_ = std::move(c);
    lido_ = true;
}

void TDFeSSL::CarregarCertificadoSeNecessario() {
    if (!lido_) CarregarCertificado();
}

const TDadosCertificado& TDFeSSL::DadosCertificado() {
    // May throw EDFeException from CarregarCertificado.
    CarregarCertificadoSeNecessario();
    return dados_;
}

const TCertificadoChave& TDFeSSL::CertificadoChave() {
    CarregarCertificadoSeNecessario();
    return certificado_;
}

void TDFeSSL::LerCertificadosStore() {
    ListaCertificados.clear();
    ListaCertificados = TModuloPKCS11::Abre(moduloPKCS11_).Certificados();
}

std::string TDFeSSL::Assinar(const std::string& ConteudoXML, const std::string& docElement,
                             const std::string& infElement, const std::string& SignatureNode,
                             const std::string& SelectionNamespaces, const std::string& IdSignature,
                             const std::string& IdAttr) {
    (void)SignatureNode;
    (void)SelectionNamespaces;
    // The hook gets a copy; a changed text is returned as it is, unsigned, and an unchanged one
    // goes on to be signed.
    if (AntesDeAssinar) {
        std::string xml = ConteudoXML;
        AntesDeAssinar(xml);
        if (xml != ConteudoXML) return xml;
    }
    // Both checks run before the certificate is loaded; other back ends throw.
    if (cryptLib_ != TSSLCryptLib::cryOpenSSL && cryptLib_ != TSSLCryptLib::cryWinCrypt)
        throw EDFeException(
            "Necessário DigestMethod Algorithm SHA256. use cryOpenSSL ou cryWinCrypt na propriedade SSLCryptLib.");
    if (xmlSignLib_ != TSSLXmlSignLib::xsXmlSec && xmlSignLib_ != TSSLXmlSignLib::xsLibXml2)
        throw EDFeException(
            "Necessário DigestMethod Algorithm SHA256. use xsXmlSec ou xsLibXml2 na propriedade SSLXmlSignLib.");

    // Loads when needed; dados_.DERBase64 below is filled by that same load.
    const TCertificadoChave& c = CertificadoChave();
    std::string saida = TDFeSSLXmlSignLibXml2::Assinar(ConteudoXML, docElement, infElement, IdSignature, IdAttr,
                                                       SSLDgst, c.Chave.get(), dados_.DERBase64);
    const std::string declEntrada = Declaracao(ConteudoXML);
    // When the input began with a UTF-8 declaration (double-quoted, within its first 50
    // characters), the output gets exactly that declaration. It replaces a different one written
    // by the serializer, or is prepended when the output has none, so "encoding=\"utf-8\"" is not
    // turned into "UTF-8".
    if (Minusculas(ConteudoXML.substr(0, 50)).find("encoding=\"utf-8\"") != std::string::npos && !declEntrada.empty()) {
        const std::string declSaida = Declaracao(saida);
        if (declSaida.empty())
            saida = declEntrada + saida;
        else if (declSaida != declEntrada)
            saida = declEntrada + saida.substr(declSaida.size());
    }
    return saida;
}

bool TDFeSSL::Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) {
    TErroDocumentoXml detalhe;
    return Validar(ConteudoXML, ArqSchema, MsgErro, detalhe);
}

bool TDFeSSL::Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro,
                      TErroDocumentoXml& Detalhe) {
    // A schema that is not there is a fault of the installation, not of the document: it is raised,
    // so that no document is blamed (and no "_error" file written) for it.
    if (ArqSchema.empty()) throw EDFeException("Arquivo de Schema não especificado");
    std::error_code ec;
    // An unreadable path counts as missing, as in CarregarCertificado.
    if (!std::filesystem::is_regular_file(ArqSchema, ec))
        throw EDFeException("Arquivo \r\n" + ArqSchema + "\r\n" + "Não encontrado");
    // The back end would report these two cases as a false result; checking first turns them into
    // exceptions.
    return TDFeSSLXmlSignLibXml2::Validar(ConteudoXML, ArqSchema, MsgErro, &Detalhe);
}

std::string TDFeSSL::Enviar(const std::string& ConteudoXML, const std::string& URL, const std::string& MimeType,
                            const std::string& SoapAction) {
    // Built on each call, so setting changes take effect on the next Enviar.
    TConfiguracaoHttp cfg;
    cfg.SSLType = SSLType;
    cfg.TimeOut = TimeOut;
    cfg.TimeOutPorThread = TimeOutPorThread;
    cfg.ProxyHost = ProxyHost;
    cfg.ProxyPort = ProxyPort;
    cfg.ProxyUser = ProxyUser;
    cfg.ProxyPass = ProxyPass;
    cfg.ArquivoCA = ArquivoCA;
    cfg.TamanhoMaximoResposta = TamanhoMaximoResposta;
    // Loading may throw before any exchange. The pointer refers to certificado_, which stays put
    // during the call.
    if (UseCertificateHTTP) cfg.Certificado = &CertificadoChave();
    TResultadoHttp r;
    try {
        TDFeHttpCurl::Enviar(cfg, URL, ConteudoXML, MimeType, SoapAction, r);
    } catch (...) {
        httpResultCode_ = r.HTTPResultCode;
        internalErrorCode_ = r.InternalErrorCode;
        throw;
    }
    httpResultCode_ = r.HTTPResultCode;
    internalErrorCode_ = r.InternalErrorCode;
    return r.Resposta;
}

} // namespace tarvex
