// Every example of the worker lifecycle events, as an original and as a rectification (where the
// event has one), for each layout version: generated, signed with the test certificate, checked by
// the official schema (inside GerarXML) and by xmlsec1. Then "tarvex-cli exemplos ciclo" as a
// separate process, every file it writes checked by xmllint and xmlsec1.
#include "esocial/exemplos/ExemplosCiclo.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace tarvex {
namespace {

using TCaso = teste::TCasoEvento;

class EventoCiclo : public ::testing::TestWithParam<TCaso> {};

TEST_P(EventoCiclo, ValidaPeloEsquemaOficialEAssinaturaVerifica) {
    const auto [tipo, retificacao, versao] = GetParam();
    if (retificacao == tpIndRetificacao::ireRetificacao && !TemRetificacaoCiclo(tipo))
        GTEST_SKIP() << "sem retificação";
    auto comp = teste::NovoComponente(versao);
    const std::vector<TeSocialEvento*> eventos =
        AdicionaExemplosCiclo(comp->Eventos, tipo, retificacao, TDadosExemplo{});
    ASSERT_FALSE(eventos.empty());
    int sequencial = 0;
    for (TeSocialEvento* e : eventos) {
        e->Sequencial = ++sequencial;
        if (teste::GeraEConfere(*e)) {
            EXPECT_EQ(teste::CitaReciboExemplo(*e), retificacao == tpIndRetificacao::ireRetificacao);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ciclo, EventoCiclo,
                         ::testing::Combine(::testing::ValuesIn(TiposCiclo),
                                            ::testing::Values(tpIndRetificacao::ireOriginal,
                                                              tpIndRetificacao::ireRetificacao),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)),
                         teste::NomeCasoEvento);

// --- the command line ---

class ExemplosCicloCli : public ::testing::TestWithParam<std::string> {};

TEST_P(ExemplosCicloCli, OriginaisERetificacoesValidosEAssinados) {
    const teste::TSaidaFamilia s = teste::RodaFamilia("ciclo", GetParam());
    // Originals and rectifications; S-3000 has no rectification.
    const std::map<std::string, int> esperado = {{"S-2210", 2}, {"S-2220", 2}, {"S-2230", 6}, {"S-2240", 2},
                                                 {"S-2241", 2}, {"S-2250", 4}, {"S-2260", 2}, {"S-2298", 2},
                                                 {"S-2299", 2}, {"S-2399", 2}, {"S-2400", 2}, {"S-3000", 2}};
    EXPECT_EQ(s.porEvento, esperado);
    int total = 0;
    for (const auto& [codigo, n] : esperado)
        total += n;
    EXPECT_EQ(s.arquivos, total);
}

INSTANTIATE_TEST_SUITE_P(Versoes, ExemplosCicloCli, ::testing::Values("02_04_01", "02_04_02"));

} // namespace
} // namespace tarvex
