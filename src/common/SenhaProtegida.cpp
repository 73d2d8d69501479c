/*
 * Implements the wiping helpers and the two password holders. Define wipes any old state and draws
 * a random key as long as the password, from getrandom with std::random_device as fallback. It
 * then stores the password XOR-ed with that key. Revela XORs the two vectors back into a
 * TSenhaClara. The copy, move and destructor paths pass through Limpa, so bytes held before are
 * zeroed before they are replaced or freed.
 */
#include "common/SenhaProtegida.h"

#include <cstring>
#include <random>
#include <sys/random.h>

namespace tarvex {

void ApagaMemoria(void* p, std::size_t n) {
    if (p && n) explicit_bzero(p, n);
}

void ApagaTexto(std::string& s) {
    ApagaMemoria(s.data(), s.size());
    s.clear();
}

TSenhaClara::TSenhaClara(TSenhaClara&& o) noexcept : texto_(o.texto_) {
    // A copy, then the source wiped: a moved short string would leave its bytes behind.
    ApagaTexto(o.texto_);
}

TSenhaClara::~TSenhaClara() {
    ApagaTexto(texto_);
}

TSenhaProtegida::~TSenhaProtegida() {
    Limpa();
}

// The copy gets the same key and scrambled bytes, so both reveal the same text.
TSenhaProtegida::TSenhaProtegida(const TSenhaProtegida& o) : chave_(o.chave_), dados_(o.dados_) {}

TSenhaProtegida& TSenhaProtegida::operator=(const TSenhaProtegida& o) {
    if (this != &o) {
        Limpa();
        chave_ = o.chave_;
        dados_ = o.dados_;
    }
    return *this;
}

// A moved vector hands over its buffer: nothing is left behind to wipe.
TSenhaProtegida::TSenhaProtegida(TSenhaProtegida&& o) noexcept
    : chave_(std::move(o.chave_)), dados_(std::move(o.dados_)) {
    // Clearing makes the source's emptiness explicit, so Vazia on it returns true.
    o.chave_.clear();
    o.dados_.clear();
}

TSenhaProtegida& TSenhaProtegida::operator=(TSenhaProtegida&& o) noexcept {
    if (this != &o) {
        Limpa();
        chave_ = std::move(o.chave_);
        dados_ = std::move(o.dados_);
        o.chave_.clear();
        o.dados_.clear();
    }
    return *this;
}

void TSenhaProtegida::Limpa() {
    ApagaMemoria(chave_.data(), chave_.size());
    ApagaMemoria(dados_.data(), dados_.size());
    chave_.clear();
    dados_.clear();
}

namespace {

// Fills the key stream from the kernel; std::random_device where getrandom is not answered.
void Aleatorio(std::vector<unsigned char>& destino) {
    std::size_t feito = 0;
    while (feito < destino.size()) {
        // getrandom may return fewer bytes than asked, so the loop resumes at the offset. A result
        // of zero or an error stops it, and the rest of the buffer is filled from
        // std::random_device.
        const ssize_t n = getrandom(destino.data() + feito, destino.size() - feito, 0);
        if (n <= 0) break;
        feito += static_cast<std::size_t>(n);
    }
    if (feito == destino.size()) return;
    std::random_device fonte;
    for (std::size_t i = feito; i < destino.size(); ++i)
        destino[i] = static_cast<unsigned char>(fonte());
}

} // namespace

void TSenhaProtegida::Define(std::string_view senha) {
    Limpa();
    // An empty password leaves both vectors empty, which is what Vazia tests.
    if (senha.empty()) return;
    chave_.resize(senha.size());
    Aleatorio(chave_);
    dados_.resize(senha.size());
    // Both vectors have the password's length; Revela relies on this when it indexes chave_ by the
    // positions of dados_.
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
