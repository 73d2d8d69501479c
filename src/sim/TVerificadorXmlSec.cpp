#include "sim/TVerificadorXmlSec.h"

#include "sim/XmlSim.h"

#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace tarvex::sim {

namespace {

std::atomic<unsigned long> proximaGeracao{1};

void SemMensagensXmlSec(const char*, int, const char*, const char*, const char*, int, const char*) {}

struct TGerenciador {
    unsigned long geracao = 0;
    xmlSecKeysMngrPtr mngr = nullptr;
    ~TGerenciador() {
        if (mngr != nullptr) xmlSecKeysMngrDestroy(mngr);
    }
};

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
    const int v = xmlSecDSigCtxVerify(ctx, assinatura);
    if (v < 0) {
        r.erro = "Assinatura digital inválida ou certificado do assinante não confiável";
    } else if (ctx->status != xmlSecDSigStatusSucceeded) {
        r.erro = "Assinatura digital inválida: o conteúdo do evento foi alterado após a assinatura";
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
