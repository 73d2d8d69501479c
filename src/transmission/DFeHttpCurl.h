#pragma once
// The HTTP back end on libcurl (OpenSSL TLS): one POST with the certificate as TLS client
// certificate, the server certificate verified (system roots plus an optional CA file, host name
// checked), TLS 1.2 or newer. Every exchange of the process runs under one lock.
#include "transmission/CertificadoChave.h"

#include <string>

namespace tarvex {

enum class TSSLType;

struct TConfiguracaoHttp {
    TSSLType SSLType{};
    int TimeOut = 5000; // ms; each phase, or the whole exchange with TimeOutPorThread
    bool TimeOutPorThread = false;
    std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    std::string ArquivoCA;
    std::size_t TamanhoMaximoResposta = 16u * 1024u * 1024u; // bytes of the response body
    const TCertificadoChave* Certificado = nullptr;          // presented when not null
};

struct TResultadoHttp {
    std::string Resposta;
    int HTTPResultCode = 0;
    int InternalErrorCode = 0;
};

class TDFeHttpCurl {
public:
    // Posts `corpo` to `url`. Fills `resultado` in every case and throws EDFeException with the
    // "Erro Interno" text on any failure or an HTTP status outside 200-202.
    static void Enviar(const TConfiguracaoHttp& cfg, const std::string& url, const std::string& corpo,
                       const std::string& mimeType, const std::string& soapAction, TResultadoHttp& resultado);
    // "Erro: <code> - <text>" for the platform codes the callers recognise.
    static std::string MensagemCodigo(int codigo);
};

} // namespace tarvex
