#include "transmission/SenhaProtegida.h"

#include <chrono>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <random>

namespace tarvex {

TSenhaClara::TSenhaClara(TSenhaClara&& o) noexcept : texto_(o.texto_) {
    // A copy, then the source wiped: a moved short string would leave its bytes behind.
    if (!o.texto_.empty()) OPENSSL_cleanse(o.texto_.data(), o.texto_.size());
    o.texto_.clear();
}

TSenhaClara::~TSenhaClara() {
    if (!texto_.empty()) OPENSSL_cleanse(texto_.data(), texto_.size());
}

TSenhaProtegida::~TSenhaProtegida() {
    Limpa();
}

void TSenhaProtegida::Limpa() {
    if (!chave_.empty()) OPENSSL_cleanse(chave_.data(), chave_.size());
    if (!dados_.empty()) OPENSSL_cleanse(dados_.data(), dados_.size());
    chave_.clear();
    dados_.clear();
}

void TSenhaProtegida::Define(const std::string& senha) {
    Limpa();
    if (senha.empty()) return;
    chave_.resize(senha.size());
    if (RAND_bytes(chave_.data(), static_cast<int>(chave_.size())) != 1) {
        // No random source: fall back on a stream seeded by the time of day.
        std::minstd_rand gerador(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (auto& c : chave_)
            c = static_cast<unsigned char>(gerador());
    }
    dados_.resize(senha.size());
    for (size_t i = 0; i < senha.size(); ++i)
        dados_[i] = static_cast<unsigned char>(senha[i]) ^ chave_[i];
}

TSenhaClara TSenhaProtegida::Revela() const {
    std::string texto(dados_.size(), '\0');
    for (size_t i = 0; i < dados_.size(); ++i)
        texto[i] = static_cast<char>(dados_[i] ^ chave_[i]);
    return TSenhaClara(std::move(texto));
}

} // namespace tarvex
