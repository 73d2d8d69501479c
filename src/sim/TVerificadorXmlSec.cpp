#include "sim/TVerificadorXmlSec.h"

#include "sim/XmlSim.h"
#include "transmission/OpenSSLPtr.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

namespace tarvex::sim {

namespace {

std::atomic<unsigned long> proximaGeracao{1};

void SemMensagensXmlSec(const char*, int, const char*, const char*, const char*, int, const char*) {}

// Signer certificates already decoded by this thread, by their DER bytes. Decoding a certificate
// is the dearest step of a verification with OpenSSL 3 (its key goes through the provider
// decoders), and a batch carries the same signer certificate in every event. Only the decoding is
// kept: the chain is checked again for every event.
constexpr size_t MAX_CERTIFICADOS_DECODIFICADOS = 64;

// The answer to a signature that does not verify with a trusted signer, whichever check refused it.
constexpr const char* kAssinanteNaoConfiavel = "Assinatura digital inválida ou certificado do assinante não confiável";

struct TGerenciador {
    unsigned long geracao = 0;
    xmlSecKeysMngrPtr mngr = nullptr;
    // Only the configured CAs. xmlsec's own store also takes OpenSSL's default paths (the system's
    // roots); a signer is accepted only when this store chains it too.
    ossl::X509_STOREPtr confiaveis;
    std::map<std::string, ossl::X509Ptr> certificados;
    ~TGerenciador() {
        if (mngr != nullptr) xmlSecKeysMngrDestroy(mngr);
    }
};

bool CarregaConfiaveis(TGerenciador& g, const std::vector<std::string>& pems) {
    g.confiaveis.reset(X509_STORE_new());
    if (!g.confiaveis) return false;
    for (const std::string& pem : pems) {
        ossl::BIOPtr b(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
        ossl::X509Ptr x(b ? PEM_read_bio_X509(b.get(), nullptr, nullptr, nullptr) : nullptr);
        if (!x || X509_STORE_add_cert(g.confiaveis.get(), x.get()) != 1) return false;
    }
    return true;
}

// The signer chained to a configured CA (with the certificates that came with it as
// intermediates), within the verification depth, at the current time.
bool ChegaAAC(const TGerenciador& g, X509* cert, STACK_OF(X509) * intermediarios, int profundidade) {
    ossl::X509_STORE_CTXPtr c(X509_STORE_CTX_new());
    bool ok = c && X509_STORE_CTX_init(c.get(), g.confiaveis.get(), cert, intermediarios) == 1;
    if (ok && profundidade > 0) X509_STORE_CTX_set_depth(c.get(), profundidade);
    ok = ok && X509_verify_cert(c.get()) == 1;
    ERR_clear_error();
    return ok;
}

bool Ds(const xmlNode* n, const xmlChar* nome) {
    return n != nullptr && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, nome) && n->ns != nullptr &&
           xmlStrEqual(n->ns->href, xmlSecDSigNs);
}

// The only element child of `n`, or null when it has none or more than one.
xmlNode* UnicoFilho(const xmlNode* n) {
    xmlNode* unico = nullptr;
    for (xmlNode* c = n->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (unico != nullptr) return nullptr;
        unico = c;
    }
    return unico;
}

// Base64 with the line breaks and blanks XML allows inside it; false for anything else.
bool DecodificaBase64(const std::string& texto, std::string& der) {
    std::string limpo;
    limpo.reserve(texto.size());
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') limpo += c;
    if (limpo.empty() || limpo.size() % 4 != 0) return false;
    der.resize(limpo.size() / 4 * 3);
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
                                  reinterpret_cast<const unsigned char*>(limpo.data()), static_cast<int>(limpo.size()));
    if (n < 0) return false;
    size_t enchimento = 0;
    for (size_t i = limpo.size(); i > 0 && limpo[i - 1] == '=' && enchimento < 2; --i)
        ++enchimento;
    der.resize(static_cast<size_t>(n) - enchimento);
    return true;
}

// The signer certificate when KeyInfo holds exactly one X509Data with exactly one X509Certificate
// (how events are signed); null for any other shape, which xmlsec then reads by itself.
X509* CertificadoUnico(TGerenciador& g, xmlNode* assinatura) {
    xmlNode* info = nullptr;
    for (xmlNode* c = assinatura->children; c != nullptr; c = c->next)
        if (Ds(c, xmlSecNodeKeyInfo)) {
            if (info != nullptr) return nullptr;
            info = c;
        }
    if (info == nullptr) return nullptr;
    xmlNode* dados = UnicoFilho(info);
    if (!Ds(dados, xmlSecNodeX509Data)) return nullptr;
    xmlNode* cert = UnicoFilho(dados);
    if (!Ds(cert, xmlSecNodeX509Certificate)) return nullptr;
    std::string der;
    if (!DecodificaBase64(Texto(cert), der)) return nullptr;
    auto it = g.certificados.find(der);
    if (it != g.certificados.end()) return it->second.get();
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    ossl::X509Ptr x(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (!x) return nullptr;
    if (g.certificados.size() >= MAX_CERTIFICADOS_DECODIFICADOS) g.certificados.clear();
    return g.certificados.emplace(std::move(der), std::move(x)).first->second.get();
}

// The certificate chained to the trusted CAs by the keys manager's own X.509 store, as xmlsec does
// when it reads KeyInfo itself (at the current time, with the context's verification depth), and
// by the store of the configured CAs alone.
bool CadeiaConfiavel(const TGerenciador& g, X509* cert, xmlSecKeyInfoCtx* ctx) {
    xmlSecKeyDataStorePtr ac = xmlSecKeysMngrGetDataStore(g.mngr, xmlSecOpenSSLX509StoreId);
    STACK_OF(X509)* certs = sk_X509_new_null();
    const bool ok = ac != nullptr && certs != nullptr && sk_X509_push(certs, cert) > 0 &&
                    xmlSecOpenSSLX509StoreVerify(ac, certs, nullptr, ctx) == cert &&
                    ChegaAAC(g, cert, nullptr, ctx->certsVerificationDepth);
    sk_X509_free(certs);
    return ok;
}

// After xmlsec read KeyInfo by itself: the certificate of the key it verified with, chained by the
// configured CAs alone.
bool SignatarioConfiavel(const TGerenciador& g, xmlSecDSigCtxPtr ctx) {
    xmlSecKeyDataPtr dados =
        ctx->signKey != nullptr ? xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id) : nullptr;
    X509* cert = dados != nullptr ? xmlSecOpenSSLKeyDataX509GetKeyCert(dados) : nullptr;
    if (cert == nullptr) return false;
    STACK_OF(X509)* outros = sk_X509_new_null();
    if (outros == nullptr) return false;
    for (xmlSecSize i = 0; i < xmlSecOpenSSLKeyDataX509GetCertsSize(dados); ++i)
        sk_X509_push(outros, xmlSecOpenSSLKeyDataX509GetCert(dados, i));
    const bool ok = ChegaAAC(g, cert, outros, ctx->keyInfoReadCtx.certsVerificationDepth);
    sk_X509_free(outros);
    return ok;
}

} // namespace

bool IniciaXmlSec(std::string& erro) {
    IniciaXml();
    if (xmlSecInit() < 0) {
        erro = "xmlsec: falha ao iniciar";
        return false;
    }
    if (xmlSecCheckVersion() != 1) {
        erro = "xmlsec: versão incompatível";
        return false;
    }
    if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) {
        erro = "xmlsec: falha ao iniciar o OpenSSL";
        return false;
    }
    xmlSecErrorsSetCallback(SemMensagensXmlSec);
    return true;
}

void EncerraXmlSec() {
    xmlSecCryptoShutdown();
    xmlSecCryptoAppShutdown();
    xmlSecShutdown();
}

TVerificadorXmlSec::TVerificadorXmlSec(const std::string& acPem) : geracao_(proximaGeracao++) {
    std::ifstream f(acPem, std::ios::binary);
    if (!f) throw std::runtime_error("Arquivo das autoridades certificadoras não encontrado: " + acPem);
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::string inicio = "-----BEGIN CERTIFICATE-----", fim = "-----END CERTIFICATE-----";
    size_t p = 0;
    while ((p = texto.find(inicio, p)) != std::string::npos) {
        const size_t q = texto.find(fim, p);
        if (q == std::string::npos) break;
        certificados_.push_back(texto.substr(p, q + fim.size() - p) + "\n");
        p = q + fim.size();
    }
    if (certificados_.empty()) throw std::runtime_error("Nenhum certificado em " + acPem);
}

TVerificadorXmlSec::TResultado TVerificadorXmlSec::Verifica(xmlDoc* doc, xmlNode* evento) const {
    TResultado r;
    // One keys manager per thread and verifier (the CA set is fixed for the verifier's life).
    thread_local std::unique_ptr<TGerenciador> local;
    if (!local || local->geracao != geracao_) {
        auto g = std::make_unique<TGerenciador>();
        g->geracao = geracao_;
        g->mngr = xmlSecKeysMngrCreate();
        if (g->mngr == nullptr || xmlSecCryptoAppDefaultKeysMngrInit(g->mngr) < 0) {
            r.erro = "xmlsec: falha ao criar o gerenciador de chaves";
            return r;
        }
        if (!CarregaConfiaveis(*g, certificados_)) {
            r.erro = "xmlsec: certificado de AC inválido";
            return r;
        }
        for (const std::string& pem : certificados_)
            if (xmlSecCryptoAppKeysMngrCertLoadMemory(g->mngr, reinterpret_cast<const xmlSecByte*>(pem.data()),
                                                      pem.size(), xmlSecKeyDataFormatPem,
                                                      xmlSecKeyDataTypeTrusted) < 0) {
                r.erro = "xmlsec: certificado de AC inválido";
                return r;
            }
        local = std::move(g);
    }

    xmlNode* raiz = xmlDocGetRootElement(doc);
    xmlNode* assinatura = xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs);
    if (assinatura == nullptr) {
        r.erro = "Evento sem assinatura digital";
        return r;
    }
    const std::string id = Atributo(evento, "Id");
    // One reference, covering the event: the whole document (URI "", the eSocial convention) or the
    // event element by its Id.
    xmlNode* ref = Caminho(assinatura, "SignedInfo/Reference");
    const std::string uri = Atributo(ref, "URI");
    if (ref == nullptr || (uri != "" && uri != "#" + id) || ProximoIrmao(ref) != nullptr) {
        r.erro = "A assinatura não se refere ao evento (Id " + id + ")";
        return r;
    }
    const xmlChar* ids[] = {reinterpret_cast<const xmlChar*>("Id"), nullptr};
    xmlSecAddIDs(doc, evento, ids);

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(local->mngr);
    if (ctx == nullptr) {
        r.erro = "xmlsec: falha ao criar o contexto";
        return r;
    }
    // Only the certificate in KeyInfo can give the key; no key names, no retrieval.
    ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_STOP_ON_INVALID_CERT;
    ctx->enabledReferenceUris = xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument;
    // A bare key value would prove nothing about the signer: only X.509 data is read.
    if (xmlSecPtrListAdd(&ctx->keyInfoReadCtx.enabledKeyData, BAD_CAST xmlSecKeyDataX509Id) < 0) {
        xmlSecDSigCtxDestroy(ctx);
        r.erro = "xmlsec: falha ao configurar o contexto";
        return r;
    }
    // The usual shape (one certificate in KeyInfo) is decoded once per thread and chained by the
    // keys manager's store for every event; xmlsec then checks the signature with its key. Any other
    // shape is left to xmlsec's own KeyInfo processing.
    X509* cert = CertificadoUnico(*local, assinatura);
    if (cert != nullptr) {
        if (!CadeiaConfiavel(*local, cert, &ctx->keyInfoReadCtx)) {
            xmlSecDSigCtxDestroy(ctx);
            r.erro = kAssinanteNaoConfiavel;
            return r;
        }
        EVP_PKEY* chave = X509_get_pubkey(cert);
        xmlSecKeyDataPtr valor = chave != nullptr ? xmlSecOpenSSLEvpKeyAdopt(chave) : nullptr;
        if (valor == nullptr) EVP_PKEY_free(chave);
        ctx->signKey = valor != nullptr ? xmlSecKeyCreate() : nullptr;
        if (ctx->signKey == nullptr || xmlSecKeySetValue(ctx->signKey, valor) < 0) {
            if (valor != nullptr) xmlSecKeyDataDestroy(valor);
            xmlSecDSigCtxDestroy(ctx);
            r.erro = "xmlsec: falha ao preparar a chave do assinante";
            return r;
        }
    }
    const int v = xmlSecDSigCtxVerify(ctx, assinatura);
    if (v < 0) {
        r.erro = kAssinanteNaoConfiavel;
    } else if (ctx->status != xmlSecDSigStatusSucceeded) {
        r.erro = "Assinatura digital inválida: o conteúdo do evento foi alterado após a assinatura";
    } else if (cert == nullptr && !SignatarioConfiavel(*local, ctx)) {
        r.erro = kAssinanteNaoConfiavel;
    } else {
        r.ok = true;
    }
    xmlSecDSigCtxDestroy(ctx);
    return r;
}

bool AssinaXmlSec(xmlDoc* doc, const std::string& chavePem, const std::string& certificadoPem, std::string& erro) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    xmlNode* assinatura =
        xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha256Id, nullptr);
    if (raiz == nullptr || assinatura == nullptr) {
        erro = "xmlsec: falha ao criar a assinatura";
        return false;
    }
    xmlAddChild(raiz, assinatura);
    xmlNode* ref = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha256Id, nullptr, BAD_CAST "", nullptr);
    xmlNode* info = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    if (ref == nullptr || xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId) == nullptr ||
        xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId) == nullptr || info == nullptr ||
        xmlSecTmplKeyInfoAddX509Data(info) == nullptr) {
        erro = "xmlsec: falha ao montar a assinatura";
        return false;
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (ctx == nullptr) {
        erro = "xmlsec: falha ao criar o contexto de assinatura";
        return false;
    }
    ctx->signKey = xmlSecCryptoAppKeyLoad(chavePem.c_str(), xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
    bool ok = ctx->signKey != nullptr &&
              xmlSecCryptoAppKeyCertLoad(ctx->signKey, certificadoPem.c_str(), xmlSecKeyDataFormatPem) >= 0;
    if (!ok)
        erro = "xmlsec: chave ou certificado de assinatura ilegível (" + chavePem + ", " + certificadoPem + ")";
    else if (xmlSecDSigCtxSign(ctx, assinatura) < 0) {
        ok = false;
        erro = "xmlsec: falha ao assinar";
    }
    xmlSecDSigCtxDestroy(ctx);
    return ok;
}

} // namespace tarvex::sim
