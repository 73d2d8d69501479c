// "tarvex-cli exemplos trabalhadores" and "exemplos todos" run as separate processes; every file
// they write is checked by xmllint against the official schema and by xmlsec1.
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvex {
namespace {

using teste::RodaFamilia;
using teste::TSaidaFamilia;

class ExemplosTrabalhadores : public ::testing::TestWithParam<std::string> {};

TEST_P(ExemplosTrabalhadores, OriginaisERetificacoesValidosEAssinados) {
    const TSaidaFamilia s = RodaFamilia("trabalhadores", GetParam());
    const std::map<std::string, int> esperado = {{"S-2190", 1}, {"S-2200", 2}, {"S-2205", 2},
                                                 {"S-2206", 2}, {"S-2300", 2}, {"S-2306", 2}};
    EXPECT_EQ(s.porEvento, esperado);
    EXPECT_EQ(s.arquivos, 11);
}

INSTANTIATE_TEST_SUITE_P(Versoes, ExemplosTrabalhadores, ::testing::Values("02_04_01", "02_04_02"));

TEST(ExemplosTodos, TodasAsFamilias) {
    const TSaidaFamilia s = RodaFamilia("todos", "02_04_02");
    EXPECT_EQ(s.porEvento.size(), 17u + 12u + 12u); // tables and workers, lifecycle, periodic
    EXPECT_EQ(s.porEvento.at("S-1000"), 3);
    EXPECT_EQ(s.porEvento.at("S-2200"), 2);
    EXPECT_EQ(s.porEvento.at("S-2230"), 6);
    EXPECT_EQ(s.porEvento.at("S-1299"), 7);
    EXPECT_EQ(s.arquivos, 33 + 11 + 30 + 31);
}

} // namespace
} // namespace tarvex
