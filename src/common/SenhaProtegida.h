#pragma once
// A password or PIN kept scrambled in memory: the bytes are XOR-ed with a random key stream made
// when the value is set, and the clear text exists only inside a TSenhaClara for as long as the
// caller needs it. Both wipe their memory on destruction. Never log or show either.
//
// A TSenhaProtegida may be copied (the copy holds the same scrambled bytes and key, never the clear
// text) and moved (the source is left empty). Not thread-safe for writing; const use is.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// Overwrites memory that held a secret in a way the compiler may not drop.
void ApagaMemoria(void* p, std::size_t n);
// Wipes the bytes of a plain copy of a secret and empties it.
void ApagaTexto(std::string& s);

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
    // Scrambles the given text at once (the caller still wipes its own copy).
    explicit TSenhaProtegida(std::string_view senha) { Define(senha); }
    TSenhaProtegida(const TSenhaProtegida& o);
    TSenhaProtegida& operator=(const TSenhaProtegida& o);
    TSenhaProtegida(TSenhaProtegida&& o) noexcept;
    TSenhaProtegida& operator=(TSenhaProtegida&& o) noexcept;
    ~TSenhaProtegida();

    void Define(std::string_view senha);
    void Define(const TSenhaClara& senha) { Define(std::string_view(senha.Texto())); }
    TSenhaClara Revela() const;
    bool Vazia() const { return dados_.empty(); }
    // Wipes and empties.
    void Limpa();

private:
    friend struct TSenhaProtegidaInspecao; // tests look at the stored bytes
    std::vector<unsigned char> chave_;
    std::vector<unsigned char> dados_;
};

} // namespace tarvex
