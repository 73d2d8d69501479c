#include "common/SenhaProtegida.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace tarvex {

// Reads the stored bytes of a password (the friend the type names for its tests).
struct TSenhaProtegidaInspecao {
    static const std::vector<unsigned char>& Chave(const TSenhaProtegida& s) { return s.chave_; }
    static const std::vector<unsigned char>& Dados(const TSenhaProtegida& s) { return s.dados_; }
};

namespace {

using I = TSenhaProtegidaInspecao;

// True when `texto` appears anywhere in the bytes.
bool Contem(const std::vector<unsigned char>& bytes, const std::string& texto) {
    return std::search(bytes.begin(), bytes.end(), texto.begin(), texto.end(),
                       [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) != bytes.end();
}

// The clear text is neither in the scrambled bytes nor in the key; it still reads back.
void ConfereGuardada(const TSenhaProtegida& s, const std::string& clara) {
    ASSERT_FALSE(s.Vazia());
    EXPECT_FALSE(Contem(I::Dados(s), clara)) << "senha em claro no armazenamento";
    EXPECT_FALSE(Contem(I::Chave(s), clara)) << "senha em claro na chave";
    EXPECT_EQ(s.Revela().Texto(), clara);
}

struct TCaso {
    const char* nome;
    std::string senha;
};
void PrintTo(const TCaso& c, std::ostream* os) {
    *os << c.nome;
}

class SenhaProtegida : public ::testing::TestWithParam<TCaso> {};

TEST_P(SenhaProtegida, NuncaGuardaOsBytesClaros) {
    const std::string clara = GetParam().senha;
    TSenhaProtegida s;
    s.Define(clara);
    ConfereGuardada(s, clara);

    // Revealing leaves the storage as it was.
    { const TSenhaClara c = s.Revela(); }
    ConfereGuardada(s, clara);

    TSenhaProtegida copia(s);
    ConfereGuardada(copia, clara);
    TSenhaProtegida atribuida;
    atribuida = copia;
    ConfereGuardada(atribuida, clara);

    TSenhaProtegida movida(std::move(copia));
    ConfereGuardada(movida, clara);
    EXPECT_TRUE(copia.Vazia()); // NOLINT(bugprone-use-after-move): a moved password is left empty
    EXPECT_TRUE(I::Dados(copia).empty());
    TSenhaProtegida movidaAtribuida;
    movidaAtribuida.Define("outra senha qualquer");
    movidaAtribuida = std::move(movida);
    ConfereGuardada(movidaAtribuida, clara);

    ConfereGuardada(TSenhaProtegida(clara), clara);
    TSenhaProtegida daClara;
    daClara.Define(TSenhaClara(clara));
    ConfereGuardada(daClara, clara);
}

// Long enough that a chance match of random bytes is out of the question; one past a short
// string's inline buffer and one that needs many pages of key.
INSTANTIATE_TEST_SUITE_P(Senhas, SenhaProtegida,
                         ::testing::Values(TCaso{"acentuada", "Sênha#2024"}, TCaso{"digitos", "12345678"},
                                           TCaso{"repetida", std::string(16, 'a')},
                                           TCaso{"nulos", std::string(40, '\0') + "fim"},
                                           TCaso{"longa", std::string(10000, 'x')}),
                         [](const ::testing::TestParamInfo<TCaso>& i) { return std::string(i.param.nome); });

TEST(SenhaProtegidaVazia, LimpaEDefineVazio) {
    TSenhaProtegida s("segredo1");
    s.Limpa();
    EXPECT_TRUE(s.Vazia());
    EXPECT_EQ(s.Revela().Texto(), "");
    s.Define("segredo1");
    s.Define("");
    EXPECT_TRUE(s.Vazia());
    EXPECT_TRUE(I::Chave(s).empty());
}

TEST(SenhaProtegidaChave, CadaDefinicaoTemChaveNova) {
    const std::string clara(32, 'k');
    TSenhaProtegida a(clara), b(clara);
    EXPECT_NE(I::Dados(a), I::Dados(b));
}

TEST(SenhaClara, MoverApagaAOrigem) {
    TSenhaClara a(std::string("curta"));
    TSenhaClara b(std::move(a));
    EXPECT_EQ(b.Texto(), "curta");
    EXPECT_TRUE(a.Vazia()); // NOLINT(bugprone-use-after-move)
}

} // namespace
} // namespace tarvex
