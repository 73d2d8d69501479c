/*
 * Implements the password keyring on libsecret's synchronous calls, plus a keyring that is never
 * available. TCofreLibsecret probes the Secret Service once, keeps the verdict, and every read,
 * write or delete returns its empty result without touching the bus when the probe failed. Each
 * entry is found by the one string attribute "secao", holding the caller's key, under a single
 * static schema. Errors come back through a TSaidaErro temporary, which moves the GError into a
 * TErro when the call's full expression ends.
 */
#include "app/TCofreSenhas.h"

#include <cstdlib>
#include <libsecret/secret.h>

namespace tarvex::app {
namespace {

// Owning handles for what libsecret hands back: the error and the password text (freed, and for
// the password wiped, by secret_password_free).
struct LiberaErro {
    void operator()(GError* e) const { g_error_free(e); }
};
struct LiberaSenha {
    void operator()(gchar* s) const { secret_password_free(s); }
};
struct LiberaObjeto {
    void operator()(gpointer o) const { g_object_unref(o); }
};
using TErro = std::unique_ptr<GError, LiberaErro>;
using TSenhaGlib = std::unique_ptr<gchar, LiberaSenha>;

// Collects the GError* out-parameter of a call into an owning handle.
class TSaidaErro {
public:
    // destino_ is held by reference, so the TErro must outlive this object; used as a temporary
    // call argument, it dies at the end of the full expression and the TErro is filled before the
    // next statement reads it.
    explicit TSaidaErro(TErro& destino) : destino_(destino) {}
    // Takes ownership of whatever the call left, replacing any error the handle already held.
    ~TSaidaErro() { destino_.reset(bruto_); }
    TSaidaErro(const TSaidaErro&) = delete;
    TSaidaErro& operator=(const TSaidaErro&) = delete;
    // The conversion lets the temporary stand where libsecret expects its GError** out-parameter.
    operator GError**() { return &bruto_; }

private:
    TErro& destino_;
    GError* bruto_ = nullptr;
};

const SecretSchema* Esquema() {
    // Built once on first use; the entry with a null name ends the attribute list, and the
    // trailing zeros and nulls fill the schema's reserved fields.
    static const SecretSchema esquema = {
        "br.com.tarvex.Certificado",
        SECRET_SCHEMA_NONE,
        {{"secao", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &esquema;
}

class TCofreLibsecret : public TCofreSenhas {
public:
    bool Disponivel() override {
        // Only the first call probes; its answer is kept for the object's life, so a keyring that
        // starts answering later is not seen.
        if (!testado_) {
            testado_ = true;
            // Without a session bus libsecret would try to spawn one; don't.
            if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) return disponivel_ = false;
            TErro erro;
            std::unique_ptr<SecretService, LiberaObjeto> s(
                secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, TSaidaErro(erro)));
            // The service reference is released by LiberaObjeto; available only with a service and
            // no error.
            disponivel_ = s != nullptr && erro == nullptr;
        }
        return disponivel_;
    }

    std::optional<TSenhaProtegida> Le(const std::string& chave) override {
        if (!Disponivel()) return std::nullopt;
        TErro erro;
        TSenhaGlib senha(
            secret_password_lookup_sync(Esquema(), nullptr, TSaidaErro(erro), "secao", chave.c_str(), nullptr));
        // No error and no password means the key has no entry.
        if (erro || !senha) return std::nullopt;
        // Scrambled straight from libsecret's buffer, which secret_password_free wipes.
        return TSenhaProtegida(std::string_view(senha.get()));
    }

    bool Grava(const std::string& chave, const TSenhaProtegida& senha) override {
        if (!Disponivel()) return false;
        TErro erro;
        std::string rotulo = "Tarvex: senha do certificado " + chave;
        const TSenhaClara clara = senha.Revela();
        const gboolean ok =
            secret_password_store_sync(Esquema(), SECRET_COLLECTION_DEFAULT, rotulo.c_str(), clara.c_str(), nullptr,
                                       TSaidaErro(erro), "secao", chave.c_str(), nullptr);
        // Stored only when libsecret both reports success and leaves no error.
        return !erro && ok;
    }

    void Apaga(const std::string& chave) override {
        if (!Disponivel()) return;
        TErro erro;
        // Any error, including a missing entry, is dropped.
        secret_password_clear_sync(Esquema(), nullptr, TSaidaErro(erro), "secao", chave.c_str(), nullptr);
    }

private:
    bool testado_ = false;
    bool disponivel_ = false;
};

class TCofreAusente : public TCofreSenhas {
public:
    bool Disponivel() override { return false; }
    std::optional<TSenhaProtegida> Le(const std::string&) override { return std::nullopt; }
    bool Grava(const std::string&, const TSenhaProtegida&) override { return false; }
    void Apaga(const std::string&) override {}
};

} // namespace

std::unique_ptr<TCofreSenhas> CriaCofreSistema() {
    // Availability is not checked here; it is decided lazily at the first call.
    return std::make_unique<TCofreLibsecret>();
}
std::unique_ptr<TCofreSenhas> CriaCofreAusente() {
    return std::make_unique<TCofreAusente>();
}

void ApagaSegredo(std::string& s) {
    ApagaTexto(s);
}

} // namespace tarvex::app
