#pragma once
// A password or PIN kept scrambled in memory: the bytes are XOR-ed with a random key stream made
// when the value is set, and the clear text exists only inside a TSenhaClara for as long as the
// caller needs it. Both wipe their memory on destruction. Never log or show either.
#include <string>
#include <vector>

namespace tarvex {

// The clear text of a password, wiped when it goes out of scope. Move-only.
class TSenhaClara {
public:
    explicit TSenhaClara(std::string texto) : texto_(std::move(texto)) {}
    TSenhaClara(TSenhaClara&& o) noexcept;
    TSenhaClara& operator=(TSenhaClara&&) = delete;
    TSenhaClara(const TSenhaClara&) = delete;
    ~TSenhaClara();

    const std::string& Texto() const { return texto_; }
    const char* c_str() const { return texto_.c_str(); }
    bool Vazia() const { return texto_.empty(); }

private:
    std::string texto_;
};

class TSenhaProtegida {
public:
    TSenhaProtegida() = default;
    TSenhaProtegida(const TSenhaProtegida&) = delete;
    TSenhaProtegida& operator=(const TSenhaProtegida&) = delete;
    ~TSenhaProtegida();

    void Define(const std::string& senha);
    TSenhaClara Revela() const;
    bool Vazia() const { return dados_.empty(); }

private:
    void Limpa();
    std::vector<unsigned char> chave_;
    std::vector<unsigned char> dados_;
};

} // namespace tarvex
