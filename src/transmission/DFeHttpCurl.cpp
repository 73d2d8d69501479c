/*
 * Sends one HTTP POST with libcurl and returns the status and body, or throws EDFeException with a
 * platform-style error code and message. Each call builds a fresh handle with headers, TLS
 * version, timeouts and proxy, and hands it a TEstado that the callbacks share. When libcurl makes
 * the TLS context, PreparaTLS installs a trust store cached across calls and the client
 * certificate; Escreve collects the body up to a size limit and Progresso watches for idle
 * transfers. A process-wide mutex serializes every exchange, which also guards the store cache;
 * failures are then mapped to codes by CodigoPlataforma and to text by MensagemCodigo.
 */
#include "transmission/DFeHttpCurl.h"

#include "transmission/DFeSSL.h"
#include "transmission/EDFeException.h"
#include "transmission/OpenSSLPtr.h"

#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <utility>
#include <vector>

namespace tarvex {

namespace {

using CurlPtr = std::unique_ptr<CURL, decltype([](CURL* c) { curl_easy_cleanup(c); })>;
using CurlListaPtr = std::unique_ptr<curl_slist, decltype([](curl_slist* l) { curl_slist_free_all(l); })>;
using CurlUrlPtr = std::unique_ptr<CURLU, decltype([](CURLU* u) { curl_url_cleanup(u); })>;
using CurlTextoPtr = std::unique_ptr<char, decltype([](char* p) { curl_free(p); })>;

std::mutex& TravaHttp() {
    static std::mutex trava;
    return trava;
}

void InicializaCurl() {
    // The static initializer runs once; its result is kept, so after a failed init every later
    // call throws as well.
    static const bool feito = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!feito) throw EDFeException("Erro ao inicializar a biblioteca HTTP");
}

// The trusted roots of the exchanges: libcurl's CA bundle and folder, plus the configured extra
// file. Parsing a system bundle of some hundred certificates costs more than the rest of a small
// exchange, so the store is built once and kept while none of its files changes (size and time
// of last write); every connection then shares it. Guarded by TravaHttp.

struct TChaveLoja {
    std::string arquivo, pasta, extra;
    // One size-and-time stamp for the bundle file and one for the extra file, so rewriting either
    // one makes the key differ and the store is rebuilt.
    std::vector<std::pair<std::uintmax_t, std::filesystem::file_time_type>> marcas;
    bool operator==(const TChaveLoja&) const = default;
};

std::pair<std::uintmax_t, std::filesystem::file_time_type> Marca(const std::string& caminho) {
    std::error_code ec;
    // An empty path gives a zero size and the default time, so a configuration without the file
    // keeps a stable stamp.
    if (caminho.empty()) return {};
    const auto tamanho = std::filesystem::file_size(caminho, ec);
    const auto quando = std::filesystem::last_write_time(caminho, ec);
    return {ec ? 0 : tamanho, ec ? std::filesystem::file_time_type{} : quando};
}

struct TLojaCache {
    TChaveLoja chave;
    ossl::X509_STOREPtr loja;
};

TLojaCache& CacheLoja() {
    static TLojaCache cache;
    return cache;
}

// The store for the exchange, from the cache or built now; nullptr when the extra file cannot be
// read (erroCA) or the bundle cannot (left for the verification to fail, as libcurl would).
X509_STORE* LojaConfiancas(const std::string& arquivo, const std::string& pasta, const std::string& extra,
                           bool& erroCA) {
    TChaveLoja chave{arquivo, pasta, extra, {Marca(arquivo), Marca(extra)}};
    TLojaCache& cache = CacheLoja();
    // Reuses the cached store only when all three paths and both stamps are equal.
    if (cache.loja && cache.chave == chave) return cache.loja.get();
    ossl::X509_STOREPtr loja(X509_STORE_new());
    if (!loja) return nullptr;
    // What libcurl sets on the stores it fills itself.
    X509_STORE_set_flags(loja.get(), X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    bool ok = true;
    // Loading stops at the first failure; only a failed extra file sets erroCA, so a bad system
    // bundle is reported as a certificate error rather than as the configured file.
    if (!arquivo.empty()) ok = X509_STORE_load_file(loja.get(), arquivo.c_str()) == 1;
    if (ok && !pasta.empty()) ok = X509_STORE_load_path(loja.get(), pasta.c_str()) == 1;
    if (ok && !extra.empty() && X509_STORE_load_file(loja.get(), extra.c_str()) != 1) {
        erroCA = true;
        ok = false;
    }
    ERR_clear_error();
    if (!ok) return nullptr;
    // The cache is replaced only after a complete load, so a failed load leaves the previous store
    // in place.
    cache.chave = std::move(chave);
    cache.loja = std::move(loja);
    return cache.loja.get();
}

struct TEstado {
    const TConfiguracaoHttp* cfg = nullptr;
    // libcurl's own bundle and folder, loaded by PreparaTLS through the shared store.
    std::string arquivoCA, pastaCA;
    std::string resposta;
    bool respostaGrande = false;
    // Idle watch: the last time bytes moved.
    std::chrono::steady_clock::time_point ultimaAtividade;
    // Starting at -1 makes the first progress callback always count as activity.
    curl_off_t ultimoDl = -1, ultimoUl = -1;
    bool ocioso = false;
    // Client certificate problems found while preparing the TLS context.
    int erroCertificado = 0;
    bool erroCA = false;
};

size_t Escreve(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* e = static_cast<TEstado*>(usuario);
    const size_t total = tamanho * n;
    // Returning less than `total` makes libcurl abort the transfer; the flag lets Enviar report
    // the size limit instead of libcurl's write error. With a limit of 1000 bytes, 900 held and a
    // 200-byte chunk, the transfer stops here.
    if (e->resposta.size() + total > e->cfg->TamanhoMaximoResposta) {
        e->respostaGrande = true;
        return 0;
    }
    e->resposta.append(dados, total);
    return total;
}

int Progresso(void* usuario, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* e = static_cast<TEstado*>(usuario);
    const auto agora = std::chrono::steady_clock::now();
    if (dlnow != e->ultimoDl || ulnow != e->ultimoUl) {
        e->ultimoDl = dlnow;
        e->ultimoUl = ulnow;
        e->ultimaAtividade = agora;
        return 0;
    }
    // Only time without any change in the byte counters counts: with TimeOut 30000, a transfer
    // that keeps moving can run longer, but 30 seconds with no bytes abort it.
    if (agora - e->ultimaAtividade > std::chrono::milliseconds(e->cfg->TimeOut)) {
        e->ocioso = true;
        // A nonzero return aborts with CURLE_ABORTED_BY_CALLBACK, which the `ocioso` flag later
        // turns into 12002.
        return 1;
    }
    return 0;
}

CURLcode PreparaTLS(CURL*, void* sslctx, void* usuario) {
    auto* e = static_cast<TEstado*>(usuario);
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    X509_STORE* loja = LojaConfiancas(e->arquivoCA, e->pastaCA, e->cfg->ArquivoCA, e->erroCA);
    if (loja == nullptr) return CURLE_SSL_CACERT_BADFILE;
    // The context takes its own reference to the shared store, so the cache can replace it without
    // affecting this connection.
    SSL_CTX_set1_cert_store(ctx, loja);
    const TCertificadoChave* c = e->cfg->Certificado;
    if (c != nullptr && c->Certificado) {
        // A certificate without a key is reported as 12185 through erroCertificado, which
        // overrides the code CodigoPlataforma would pick from the libcurl result.
        if (!c->Chave) {
            e->erroCertificado = 12185;
            return CURLE_SSL_CERTPROBLEM;
        }
        if (SSL_CTX_use_certificate(ctx, c->Certificado.get()) != 1 ||
            SSL_CTX_use_PrivateKey(ctx, c->Chave.get()) != 1 || SSL_CTX_check_private_key(ctx) != 1) {
            ERR_clear_error();
            e->erroCertificado = 12186;
            return CURLE_SSL_CERTPROBLEM;
        }
        if (c->Cadeia) {
            for (int i = 0; i < sk_X509_num(c->Cadeia.get()); ++i)
                SSL_CTX_add1_chain_cert(ctx, sk_X509_value(c->Cadeia.get(), i));
        }
    }
    return CURLE_OK;
}

// The verification results in which the server chain does not lead to a trusted root, which map to
// 12045 instead of the generic 12175.
bool EmissorDesconhecido(long resultado) {
    return resultado == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT ||
           resultado == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY ||
           resultado == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN || resultado == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT ||
           resultado == X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE || resultado == X509_V_ERR_CERT_UNTRUSTED;
}

// The platform code for a libcurl failure.
int CodigoPlataforma(CURLcode r, const TEstado& e, long resultadoVerificacao) {
    // Code set by PreparaTLS wins over the libcurl result, which would only be
    // CURLE_SSL_CERTPROBLEM.
    if (e.erroCertificado != 0) return e.erroCertificado;
    switch (r) {
    case CURLE_OPERATION_TIMEDOUT:
        return 12002;
    case CURLE_ABORTED_BY_CALLBACK:
        // An abort by the idle watch counts as a timeout; any other callback abort, such as the
        // size limit, becomes 12004.
        return e.ocioso ? 12002 : 12004;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return 12007;
    case CURLE_COULDNT_CONNECT:
        return 12029;
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return 12030;
    case CURLE_RECV_ERROR:
        return 12031;
    case CURLE_PEER_FAILED_VERIFICATION:
        return EmissorDesconhecido(resultadoVerificacao) ? 12045 : 12175;
    case CURLE_SSL_CACERT_BADFILE:
        return 12175;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
        return 12157;
    case CURLE_SSL_CERTPROBLEM:
        return 12186;
    default:
        return 12004;
    }
}

// 96 bytes hold the fixed text plus two ints of at most 11 characters each; the URL is appended
// afterwards and is not limited by the buffer.
std::string ErroInterno(int codigo, int http, const std::string& url, const std::string& mensagem) {
    char cabecalho[96];
    std::snprintf(cabecalho, sizeof cabecalho, "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: ", codigo, http);
    return cabecalho + url + "\r\n" + mensagem;
}

std::string CabecalhoHost(const std::string& url) {
    CurlUrlPtr u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        throw EDFeException(ErroInterno(12005, 0, url, "Erro: 12005 - Endereço inválido"));
    char* host = nullptr;
    char* porta = nullptr;
    char* esquema = nullptr;
    curl_url_get(u.get(), CURLUPART_HOST, &host, 0);
    // The port part is returned only when it is written in the address; with no port there is
    // nothing to append.
    curl_url_get(u.get(), CURLUPART_PORT, &porta, 0); // only when written in the address
    curl_url_get(u.get(), CURLUPART_SCHEME, &esquema, 0);
    CurlTextoPtr h(host), p(porta), s(esquema);
    std::string texto = h ? h.get() : "";
    if (p) {
        const std::string esq = s ? s.get() : "";
        const std::string porto = p.get();
        // The default port of the scheme is dropped: an https address written with 443 gives just
        // the host, while 8443 gives "host:8443".
        const bool padrao = (esq == "https" && porto == "443") || (esq == "http" && porto == "80");
        if (!padrao) texto += ":" + porto;
    }
    return texto;
}

} // namespace

// Returns an empty string for any code not listed, 12004 included, and Enviar then builds the
// message from libcurl's detail.
std::string TDFeHttpCurl::MensagemCodigo(int codigo) {
    const char* texto = nullptr;
    switch (codigo) {
    case 12002:
        texto = "TimeOut de Requisição";
        break;
    case 12007:
        texto = "O nome do servidor não pode ser resolvido";
        break;
    case 12029:
        texto = "Conexão com o Servidor falhou";
        break;
    case 12030:
        texto = "A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL incompatível foi encontrado";
        break;
    case 12031:
        texto = "A conexão com o servidor foi redefinida";
        break;
    case 12045:
        texto = "Certificado raiz não é confiável pelo provedor de confiança";
        break;
    case 12057:
        texto = "Revogação do Certificado não pode ser verificada porque o servidor de revogação está offline";
        break;
    case 12157:
        texto = "Erro relacionado ao Canal Seguro";
        break;
    case 12175:
        texto = "Um ou mais erros foram encontrados no certificado Secure Sockets Layer (SSL) enviado pelo servidor";
        break;
    case 12185:
        texto = "O contexto para o certificado de cliente SSL não tem uma chave privada associada a ele. O "
                "certificado de cliente pode ter sido importado para o computador sem a chave privada";
        break;
    case 12186:
        texto = "Falha ao obter a Chave Privada do Certificado para comunicação segura";
        break;
    default:
        return {};
    }
    return "Erro: " + std::to_string(codigo) + " - " + texto;
}

void TDFeHttpCurl::Enviar(const TConfiguracaoHttp& cfg, const std::string& url, const std::string& corpo,
                          const std::string& mimeType, const std::string& soapAction, TResultadoHttp& resultado) {
    resultado = {};
    long versao = 0;
    // LT_all sets TLS 1.2 as the minimum with no maximum; LT_TLSv1_2 sets both to 1.2; every other
    // type throws before any connection.
    switch (cfg.SSLType) {
    case TSSLType::LT_all:
        versao = CURL_SSLVERSION_TLSv1_2;
        break;
    case TSSLType::LT_TLSv1_2:
        versao = static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2);
        break;
    default:
        throw EDFeException(std::string("SSLType ") + NomeSSLType(cfg.SSLType) +
                            " não é aceito: protocolo inseguro ou não suportado. Use LT_all (TLS 1.2 ou superior) "
                            "ou LT_TLSv1_2");
    }
    InicializaCurl();
    // Done before taking the lock, so a malformed address throws 12005 without waiting for other
    // exchanges.
    const std::string host = CabecalhoHost(url);

    // Held through curl_easy_perform, so only one exchange runs at a time in the process and the
    // store cache is never used by two threads.
    std::lock_guard<std::mutex> trava(TravaHttp());
    // Declared before the handle: the handle points at them until it is cleaned up.
    TEstado estado;
    char erroCurl[CURL_ERROR_SIZE] = {};
    // These objects are destroyed after the handle, in reverse order of declaration, since the
    // handle keeps pointers to them.
    CurlListaPtr cabecalhos;
    CurlPtr curl(curl_easy_init());
    if (!curl) throw EDFeException(ErroInterno(12004, 0, url, "Erro ao iniciar a conexão HTTP"));
    auto adiciona = [&](const std::string& linha) {
        curl_slist* nova = curl_slist_append(cabecalhos.get(), linha.c_str());
        if (nova == nullptr) throw EDFeException(ErroInterno(12004, 0, url, "Erro ao montar a requisição"));
        (void)cabecalhos.release();
        cabecalhos.reset(nova);
    };
    const std::string tipo = mimeType.empty() ? "application/soap+xml; charset=utf-8" : mimeType;
    adiciona("Host: " + host);
    adiciona("Content-Type: " + tipo + "; charset=" + "utf-8");
    adiciona("Accept-Charset: utf-8");
    if (!soapAction.empty()) adiciona("SOAPAction: \"" + soapAction + "\"");
    // A header with nothing after the colon removes libcurl's own; without "Expect:" libcurl could
    // wait for a 100-continue answer before sending the body.
    adiciona("Accept:");
    adiciona("Expect:");

    estado.cfg = &cfg;
    estado.ultimaAtividade = std::chrono::steady_clock::now();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
    // Keeps libcurl from using signals for its timeouts, which a multithreaded process requires.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroCurl);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Escreve);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &estado);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, versao);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // The roots come from the shared store (PreparaTLS), not from libcurl's loading per handle.
    char* arquivoCA = nullptr;
    char* pastaCA = nullptr;
    // These read the bundle and folder libcurl would use by default; they are kept for
    // LojaConfiancas and then unset, so libcurl does not load them again for each handle.
    curl_easy_getinfo(c, CURLINFO_CAINFO, &arquivoCA);
    curl_easy_getinfo(c, CURLINFO_CAPATH, &pastaCA);
    estado.arquivoCA = arquivoCA ? arquivoCA : "";
    estado.pastaCA = pastaCA ? pastaCA : "";
    curl_easy_setopt(c, CURLOPT_CAINFO, static_cast<char*>(nullptr));
    curl_easy_setopt(c, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    // Turns off libcurl's own store caching, since PreparaTLS supplies the store.
    curl_easy_setopt(c, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, PreparaTLS);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &estado);
    // With TimeOut 0 or less there is no connect, total or idle limit at all.
    if (cfg.TimeOut > 0) {
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(cfg.TimeOut));
        // TimeOutPorThread sets a limit on the whole transfer; otherwise the limit applies only to
        // idle time, through Progresso.
        if (cfg.TimeOutPorThread) {
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(cfg.TimeOut));
        } else {
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progresso);
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, &estado);
        }
    }
    if (!cfg.ProxyHost.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, cfg.ProxyHost.c_str());
        // std::atol gives 0 for a port that is not numeric.
        if (!cfg.ProxyPort.empty()) curl_easy_setopt(c, CURLOPT_PROXYPORT, std::atol(cfg.ProxyPort.c_str()));
        if (!cfg.ProxyUser.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, cfg.ProxyUser.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, cfg.ProxyPass.c_str());
        }
    } // without one, libcurl follows the system's proxy variables (https_proxy, no_proxy...)

    const CURLcode r = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    resultado.HTTPResultCode = static_cast<int>(status);
    // The body is kept even when the exchange fails, so callers can read what arrived.
    resultado.Resposta = std::move(estado.resposta);
    ERR_clear_error();

    if (r != CURLE_OK) {
        long verificacao = 0;
        curl_easy_getinfo(c, CURLINFO_SSL_VERIFYRESULT, &verificacao);
        const int codigo = CodigoPlataforma(r, estado, verificacao);
        resultado.InternalErrorCode = codigo;
        // With TimeOutPorThread a timeout throws this plain message, without the code, status and
        // URL header of the other failures.
        if (cfg.TimeOutPorThread && codigo == 12002)
            throw EDFeException("Timeout - Não foi possível obter a resposta do servidor");
        std::string mensagem = MensagemCodigo(codigo);
        const std::string detalhe = erroCurl[0] != '\0' ? erroCurl : curl_easy_strerror(r);
        // The overrides run in order, so a response over the limit replaces even the CA file
        // message.
        if (estado.erroCA) mensagem = "Erro ao ler o arquivo de autoridades certificadoras: " + cfg.ArquivoCA;
        if (estado.respostaGrande)
            mensagem = "Erro: " + std::to_string(codigo) + " - Resposta do servidor maior que o limite de " +
                       std::to_string(cfg.TamanhoMaximoResposta) + " bytes";
        // A failed connect gives "Erro: 12029 - Conexão com o Servidor falhou (detail)"; 12002 and
        // 12007 get no detail, and an unlisted code gives "Erro: 12004 - detail".
        if (mensagem.empty())
            mensagem = "Erro: " + std::to_string(codigo) + " - " + detalhe;
        else if (codigo != 12002 && codigo != 12007)
            mensagem += " (" + detalhe + ")";
        throw EDFeException(ErroInterno(codigo, resultado.HTTPResultCode, url, mensagem));
    }
    // Only statuses 200 to 202 are accepted; any other throws with internal code 0 and the body as
    // message, or "Resposta HTTP 500" when the body is empty.
    if (status < 200 || status > 202) {
        const std::string mensagem =
            resultado.Resposta.empty() ? "Resposta HTTP " + std::to_string(status) : resultado.Resposta;
        throw EDFeException(ErroInterno(0, resultado.HTTPResultCode, url, mensagem));
    }
}

} // namespace tarvex
