#pragma once
// TDFeSSL: the one object through which the program signs XML, validates XML against a schema,
// loads the employer's certificate and exchanges SOAP requests over HTTPS with client-certificate
// authentication. The eSocial component owns one instance.
//
// Back ends on this platform: crypto through OpenSSL 3 (PKCS#12 files and bytes) and PKCS#11
// tokens through libp11 (the replacement of the Windows certificate store, selected by
// cryWinCrypt or cryOpenSSL), XML signature and schema validation through libxml2 (xsLibXml2 or
// xsXmlSec) and HTTP through libcurl (httpWinHttp, httpOpenSSL...). The settings keep their names.
//
// The certificate is loaded lazily and stays loaded until a certificate setting changes. The
// password/PIN is held scrambled (TSenhaProtegida) and never logged. One object is not meant to be
// used from several threads at once; Enviar serialises every HTTP exchange of the process.
#include "common/SenhaProtegida.h"
#include "transmission/CertificadoChave.h"
#include "transmission/DFeSSLXmlSignLibXml2.h"
#include "transmission/DadosCertificado.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarvex {

enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };
enum class TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum class TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };

const char* NomeSSLType(TSSLType t);

class TDFeSSL {
public:
    // Called with the XML before signing; a changed text is returned as the result unsigned.
    using TAntesDeAssinar = std::function<void(std::string& xml)>;

    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    // --- back ends ---
    TSSLLib SSLLib() const { return sslLib_; }
    void SetSSLLib(TSSLLib v);
    TSSLCryptLib SSLCryptLib() const { return cryptLib_; }
    void SetSSLCryptLib(TSSLCryptLib v);
    TSSLHttpLib SSLHttpLib() const { return httpLib_; }
    void SetSSLHttpLib(TSSLHttpLib v);
    TSSLXmlSignLib SSLXmlSignLib() const { return xmlSignLib_; }
    void SetSSLXmlSignLib(TSSLXmlSignLib v);

    // --- settings ---
    TSSLType SSLType = TSSLType::LT_all;
    TSSLDgst SSLDgst = TSSLDgst::dgstSHA1;
    TSSLStoreLocation StoreLocation = TSSLStoreLocation::slCurrentUser;
    std::string StoreName = "My";
    std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    int TimeOut = 5000;            // milliseconds, each phase of the exchange
    bool TimeOutPorThread = false; // TimeOut then is an overall deadline
    std::string NameSpaceURI;
    bool UseCertificateHTTP = true;
    TAntesDeAssinar AntesDeAssinar;
    // Extra trusted roots for the server certificate (PEM file), added to the system's; empty: only
    // the system's.
    std::string ArquivoCA;
    // Largest response body read (bytes); a longer answer fails the exchange.
    std::size_t TamanhoMaximoResposta = 16u * 1024u * 1024u;

    const std::string& ArquivoPFX() const { return arquivoPFX_; }
    void SetArquivoPFX(const std::string& v);
    const std::string& DadosPFX() const { return dadosPFX_; }
    void SetDadosPFX(const std::string& v);
    const std::string& NumeroSerie() const { return numeroSerie_; }
    void SetNumeroSerie(const std::string& v);
    // The PFX password or the token PIN; kept scrambled.
    void SetSenha(const TSenhaProtegida& v);
    // A fixed password known to the caller (test and benchmark certificates); scrambled at once.
    void SetSenha(std::string_view v) { SetSenha(TSenhaProtegida(v)); }
    bool SenhaVazia() const { return senha_.Vazia(); }
    // PKCS#11 module whose tokens make the certificate store (default: the p11-kit proxy).
    const std::string& ModuloPKCS11() const { return moduloPKCS11_; }
    void SetModuloPKCS11(const std::string& v);

    // --- certificate ---
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    bool CertificadoLido() const { return lido_; }
    const TDadosCertificado& DadosCertificado();
    std::string CertNumeroSerie() { return DadosCertificado().NumeroSerie; }
    TDateTime CertDataVenc() { return DadosCertificado().DataVenc; }
    std::string CertCertificadora() { return DadosCertificado().Certificadora; }
    std::string CertIssuerName() { return DadosCertificado().IssuerName; }
    std::string CertSubjectName() { return DadosCertificado().SubjectName; }
    std::string CertRazaoSocial() { return DadosCertificado().RazaoSocial; }
    std::string CertCNPJ() { return DadosCertificado().CNPJ; }
    TSSLTipoCertificado CertTipo() { return DadosCertificado().Tipo; }
    // Every certificate of the store (the tokens of the PKCS#11 module) into ListaCertificados.
    void LerCertificadosStore();
    TListaCertificados ListaCertificados;
    // The loaded certificate and key (loads when needed), for the HTTP back end.
    const TCertificadoChave& CertificadoChave();

    // --- operations ---
    std::string Assinar(const std::string& ConteudoXML, const std::string& docElement, const std::string& infElement,
                        const std::string& SignatureNode = "", const std::string& SelectionNamespaces = "",
                        const std::string& IdSignature = "", const std::string& IdAttr = "");
    // Raises EDFeException when the schema path is empty or the file is missing; otherwise false
    // with the reason in MsgErro when the document does not conform.
    bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro);
    // The same; when the document is refused, `Detalhe` says where and why for an operator.
    bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro,
                 TErroDocumentoXml& Detalhe);
    std::string Enviar(const std::string& ConteudoXML, const std::string& URL, const std::string& MimeType,
                       const std::string& SoapAction = "");
    int HTTPResultCode() const { return httpResultCode_; }
    int InternalErrorCode() const { return internalErrorCode_; }

private:
    void RecalculaSSLLib();

    TSSLLib sslLib_ = TSSLLib::libNone;
    TSSLCryptLib cryptLib_ = TSSLCryptLib::cryNone;
    TSSLHttpLib httpLib_ = TSSLHttpLib::httpNone;
    TSSLXmlSignLib xmlSignLib_ = TSSLXmlSignLib::xsNone;
    std::string arquivoPFX_, dadosPFX_, numeroSerie_;
    std::string moduloPKCS11_;
    TSenhaProtegida senha_;
    bool lido_ = false;
    TCertificadoChave certificado_;
    TDadosCertificado dados_;
    int httpResultCode_ = 0;
    int internalErrorCode_ = 0;
};

} // namespace tarvex
