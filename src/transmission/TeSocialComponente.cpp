/*
 * Wires the eSocial component to its signing, transport and address table. The constructor sets
 * SSL to SHA-256 and the send namespace, and makes the certificate's CNPJ the fallback for
 * per-employer folders. Send and query calls go to WebServices, and the service-address table is
 * loaded lazily and read again when its configured file changes. Errors go through GerarException,
 * which logs with an ERRO: prefix and then always throws EDFeException. The nested TAssinadorSSL
 * passes the events' signing and schema checks to SSL.
 */
#include "transmission/TeSocialComponente.h"

#include "common/Documentos.h"
#include "esocial/esGerador.h"
#include "transmission/EDFeException.h"

namespace tarvex {

// Runs after the base and after SSL, WebServices and assinador_ are built. The CNPJ hook set below
// captures this, so it is valid only while this object lives.
TeSocialComponente::TeSocialComponente(const std::string& pastaPrograma) : TeSocialComponenteBase(pastaPrograma) {
    SSL.SSLDgst = TSSLDgst::dgstSHA256;
    SSL.NameSpaceURI = GetNameSpaceURI();
    // Folders per employer fall back on the certificate's CNPJ; reading it may load the certificate.
    Configuracoes.Arquivos.CNPJCertificado = [this] { return SSL.CertCNPJ(); };
}

std::string TeSocialComponente::GetNameSpaceURI() {
    return std::string(" ") + NAME_SPACE_ESOCIAL_RAIZ + NAME_SPACE_SERVICO_ENVIO;
}

// Setting the current status again does not call OnStatusChange, so the hook fires only on a real
// change.
void TeSocialComponente::SetStatus(TStatuseSocial s) {
    if (s == status_) return;
    status_ = s;
    if (OnStatusChange) OnStatusChange();
}

bool TeSocialComponente::Enviar(int grupo) {
    WebServices.EnvioLote.Clear();
    return WebServices.Envia(grupo);
}

bool TeSocialComponente::Consultar(const std::string& AProtocolo) {
    return WebServices.Consultar(AProtocolo);
}

void TeSocialComponente::AssinarEventos() {
    Eventos.GerarXMLs();
    if (Configuracoes.Geral.Salvar) Eventos.SaveToFiles();
}

// The table is read again only when it was never loaded or IniServicos names a different file.
// Section eSocial_H is chosen for taProducaoRestrita and eSocial_P for any other environment. The
// key is EnviarLoteEventos for LayEnvioLoteEventos and ConsultarLoteEventos for any other layout.
// An unknown section or key leaves URL empty.
void TeSocialComponente::LerServicoDeParams(TLayOut LayOutServico, double& Versao, std::string& URL) {
    TWebServices& ws = WebServices;
    const std::string& arquivo = Configuracoes.Arquivos.IniServicos;
    if (!ws.Servicos.Carregada() || ws.ArquivoServicosCarregado != arquivo) {
        ws.Servicos.Carrega(arquivo);
        ws.ArquivoServicosCarregado = arquivo;
    }
    const std::string secao =
        Configuracoes.WebServices.Ambiente == TpTpAmb::taProducaoRestrita ? "eSocial_H" : "eSocial_P";
    const std::string chave =
        LayOutServico == TLayOut::LayEnvioLoteEventos ? "EnviarLoteEventos" : "ConsultarLoteEventos";
    URL = ws.Servicos.Endereco(secao, chave);
    Versao = NumeroVersao(Configuracoes.Geral.VersaoDF);
}

void TeSocialComponente::GerarLog(const std::string& Msg) {
    bool tratado = false;
    // The Tratado flag the handler sets is not read.
    if (OnGerarLog) OnGerarLog(Msg, tratado);
}

void TeSocialComponente::GerarException(const std::string& Msg, const std::string& falha) {
    std::string texto = Msg;
    if (!falha.empty()) texto += "\r\n" + falha;
    bool tratado = false;
    // The handler receives the text with an ERRO: prefix. Whatever it sets in Tratado, the throw
    // follows.
    if (OnGerarLog) OnGerarLog("ERRO: " + texto, tratado);
    // A log handler that takes the message does not stop the raise here: the callers rely on it.
    throw EDFeException(texto);
}

// True only for the OpenSSL and WinCrypt libraries; any other choice reports no SHA-256.
bool TeSocialComponente::TAssinadorSSL::CriptoSHA256() const {
    const TSSLCryptLib c = ssl_.SSLCryptLib();
    return c == TSSLCryptLib::cryOpenSSL || c == TSSLCryptLib::cryWinCrypt;
}

bool TeSocialComponente::TAssinadorSSL::AssinaturaXMLSHA256() const {
    const TSSLXmlSignLib x = ssl_.SSLXmlSignLib();
    return x == TSSLXmlSignLib::xsXmlSec || x == TSSLXmlSignLib::xsLibXml2;
}

std::string TeSocialComponente::TAssinadorSSL::Assinar(const std::string& xml, const std::string& docElement,
                                                       const std::string& infElement, const std::string& IdAttr) {
    return ssl_.Assinar(xml, docElement, infElement, "", "", "", IdAttr);
}

bool TeSocialComponente::TAssinadorSSL::Validar(const std::string& xml, const std::string& ArqSchema,
                                                std::string& MsgErro) {
    return ssl_.Validar(xml, ArqSchema, MsgErro);
}

} // namespace tarvex
