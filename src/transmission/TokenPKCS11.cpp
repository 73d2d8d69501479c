/*
 * Loads PKCS#11 modules through libp11 once per path into a process-wide map. Callers can then
 * list the certificates on the module's tokens, or fetch one by serial number together with its
 * private key. Abre creates the context, loads the module and enumerates its slots once;
 * Certificados and Localiza walk those slots under the object's mutex. Localiza logs into the
 * token with the PIN the first time a serial is asked for and records the serial in
 * seriesAtendidas_, so later calls skip the login. Errors libp11 leaves on the OpenSSL queue are
 * cleared before returning.
 */
#include "transmission/TokenPKCS11.h"

#include "transmission/EDFeException.h"

#include <libp11.h>
#include <map>
#include <openssl/err.h>

namespace tarvex {

namespace {

struct LiberaContexto {
    void operator()(PKCS11_CTX* c) const { PKCS11_CTX_free(c); }
};

} // namespace

// Owns the libp11 context, whether a module is loaded in it, and the slot list enumerated from it;
// released in the reverse order on destruction.
struct TModuloPKCS11::Estado {
    Estado() = default;
    Estado(const Estado&) = delete;
    Estado& operator=(const Estado&) = delete;
    // Slots are released before the module is unloaded, and ctx, the first member, is destroyed
    // last, after this body. An object whose load failed has carregado false and only frees the
    // context.
    ~Estado() {
        if (slots != nullptr) PKCS11_release_all_slots(ctx.get(), slots, nslots);
        if (carregado) PKCS11_CTX_unload(ctx.get());
    }

    std::unique_ptr<PKCS11_CTX, LiberaContexto> ctx;
    bool carregado = false;
    PKCS11_SLOT* slots = nullptr;
    unsigned int nslots = 0;
};

const char* ModuloPKCS11Padrao() {
    return "p11-kit-proxy.so";
}

TModuloPKCS11& TModuloPKCS11::Abre(const std::string& modulo) {
    static std::mutex travaMapa;
    // Never destroyed: keys handed out keep pointing into the module's slots until the process ends.
    static auto* modulos = new std::map<std::string, TModuloPKCS11*>();
    // The map lock is held across the load and the enumeration, so two threads asking for the same
    // path never load it twice.
    std::lock_guard<std::mutex> g(travaMapa);
    auto it = modulos->find(modulo);
    if (it != modulos->end()) return *it->second;

    auto estado = std::make_unique<Estado>();
    estado->ctx.reset(PKCS11_CTX_new());
    // On failure the Estado is dropped: the context is freed without an unload, because carregado
    // is still false. Nothing enters the map, so a later call tries again.
    if (estado->ctx == nullptr || PKCS11_CTX_load(estado->ctx.get(), modulo.c_str()) != 0) {
        ERR_clear_error();
        throw EDFeException("Erro ao carregar o módulo PKCS#11: " + modulo);
    }
    estado->carregado = true;
    // A failed enumeration keeps the module with no slots. It is still cached, so later lists for
    // this path come back empty and Localiza finds nothing.
    if (PKCS11_enumerate_slots(estado->ctx.get(), &estado->slots, &estado->nslots) != 0) {
        estado->slots = nullptr;
        estado->nslots = 0;
    }
    auto* m = new TModuloPKCS11();
    m->estado_ = std::move(estado);
    (*modulos)[modulo] = m;
    return *m;
}

TModuloPKCS11::~TModuloPKCS11() = default;

TListaCertificados TModuloPKCS11::Certificados() {
    std::lock_guard<std::mutex> g(trava_);
    TListaCertificados lista;
    // Uninitialised tokens, and tokens whose certificates cannot be listed, are skipped rather
    // than reported.
    for (unsigned int i = 0; i < estado_->nslots; ++i) {
        PKCS11_SLOT* slot = &estado_->slots[i];
        if (slot->token == nullptr || !slot->token->initialized) continue;
        PKCS11_CERT* certs = nullptr;
        unsigned int n = 0;
        if (PKCS11_enumerate_certs(slot->token, &certs, &n) != 0) continue;
        for (unsigned int c = 0; c < n; ++c)
            if (certs[c].x509 != nullptr)
                lista.push_back(LerDadosCertificado(certs[c].x509, TSSLTipoCertificado::tpcA3));
    }
    ERR_clear_error();
    return lista;
}

bool TModuloPKCS11::Localiza(const std::string& serie, const TSenhaProtegida& pin, TCertificadoChave& saida) {
    std::lock_guard<std::mutex> g(trava_);
    for (unsigned int i = 0; i < estado_->nslots; ++i) {
        PKCS11_SLOT* slot = &estado_->slots[i];
        if (slot->token == nullptr || !slot->token->initialized) continue;
        PKCS11_CERT* certs = nullptr;
        unsigned int n = 0;
        if (PKCS11_enumerate_certs(slot->token, &certs, &n) != 0) continue;
        for (unsigned int c = 0; c < n; ++c) {
            if (certs[c].x509 == nullptr || NumeroSerieDe(certs[c].x509) != serie) continue;
            // Duplica takes its own reference, so saida keeps the certificate independently of
            // libp11's certificate list.
            saida.Certificado = ossl::Duplica(certs[c].x509);
            saida.Tipo = TSSLTipoCertificado::tpcA3;
            saida.Cadeia.reset();
            saida.Chave.reset();
            // The login is tried once per serial. After the first success, or when the token
            // already reports a session, the serial is recorded and the PIN is not revealed again.
            // A failing is_logged_in call counts as not logged in.
            if (!pin.Vazia() && seriesAtendidas_.count(serie) == 0) {
                int logado = 0;
                if (PKCS11_is_logged_in(slot, 0, &logado) != 0 || !logado) {
                    // The clear PIN lives only in this block and is wiped when clara goes out of
                    // scope, including when the throw below leaves it.
                    TSenhaClara clara = pin.Revela();
                    if (PKCS11_login(slot, 0, clara.c_str()) != 0) {
                        ERR_clear_error();
                        throw EDFeException("Erro: 12186 - Falha ao obter a Chave Privada do Certificado para "
                                            "comunicação segura (PIN do token recusado)");
                    }
                }
                seriesAtendidas_.insert(serie);
            }
            // Without a matching key object the certificate is still returned with Chave empty,
            // and the result is true.
            if (PKCS11_KEY* chave = PKCS11_find_key(&certs[c])) saida.Chave.reset(PKCS11_get_private_key(chave));
            ERR_clear_error();
            return true;
        }
    }
    ERR_clear_error();
    return false;
}

} // namespace tarvex
