#include "app/TCofreSenhas.h"

#include <cstdlib>
#include <libsecret/secret.h>

namespace tarvex::app {
namespace {

const SecretSchema* Esquema() {
    static const SecretSchema esquema = {"br.com.tarvex.Certificado",
                                         SECRET_SCHEMA_NONE,
                                         {{"secao", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                         0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &esquema;
}

class TCofreLibsecret : public TCofreSenhas {
public:
    bool Disponivel() override {
        if (!testado_) {
            testado_ = true;
            // Without a session bus libsecret would try to spawn one; don't.
            if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) return disponivel_ = false;
            GError* erro = nullptr;
            SecretService* s = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &erro);
            disponivel_ = s != nullptr && erro == nullptr;
            if (s) g_object_unref(s);
            if (erro) g_error_free(erro);
        }
        return disponivel_;
    }

    std::optional<std::string> Le(const std::string& chave) override {
        if (!Disponivel()) return std::nullopt;
        GError* erro = nullptr;
        gchar* senha = secret_password_lookup_sync(Esquema(), nullptr, &erro, "secao", chave.c_str(), nullptr);
        if (erro) {
            g_error_free(erro);
            return std::nullopt;
        }
        if (!senha) return std::nullopt;
        std::string r(senha);
        secret_password_free(senha);
        return r;
    }

    bool Grava(const std::string& chave, const std::string& senha) override {
        if (!Disponivel()) return false;
        GError* erro = nullptr;
        std::string rotulo = "Tarvex: senha do certificado " + chave;
        gboolean ok = secret_password_store_sync(Esquema(), SECRET_COLLECTION_DEFAULT, rotulo.c_str(), senha.c_str(),
                                                 nullptr, &erro, "secao", chave.c_str(), nullptr);
        if (erro) {
            g_error_free(erro);
            return false;
        }
        return ok;
    }

    void Apaga(const std::string& chave) override {
        if (!Disponivel()) return;
        GError* erro = nullptr;
        secret_password_clear_sync(Esquema(), nullptr, &erro, "secao", chave.c_str(), nullptr);
        if (erro) g_error_free(erro);
    }

private:
    bool testado_ = false;
    bool disponivel_ = false;
};

class TCofreAusente : public TCofreSenhas {
public:
    bool Disponivel() override { return false; }
    std::optional<std::string> Le(const std::string&) override { return std::nullopt; }
    bool Grava(const std::string&, const std::string&) override { return false; }
    void Apaga(const std::string&) override {}
};

} // namespace

std::unique_ptr<TCofreSenhas> CriaCofreSistema() { return std::make_unique<TCofreLibsecret>(); }
std::unique_ptr<TCofreSenhas> CriaCofreAusente() { return std::make_unique<TCofreAusente>(); }

void ApagaSegredo(std::string& s) {
    volatile char* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

} // namespace tarvex::app
