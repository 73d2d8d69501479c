// Every worker registration event, as an original and as a rectification, for each layout
// version, generated, signed and checked by the official schema (inside GerarXML) and by xmlsec1.
#include "esocial/exemplos/ExemplosTrabalhadores.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tarvex {
namespace {

using TCaso = teste::TCasoEvento;

class EventoTrabalhador : public ::testing::TestWithParam<TCaso> {};

TEST_P(EventoTrabalhador, ValidaPeloEsquemaOficialEAssinaturaVerifica) {
    const auto [tipo, retificacao, versao] = GetParam();
    if (retificacao == tpIndRetificacao::ireRetificacao && !TemRetificacao(tipo)) GTEST_SKIP() << "sem retificação";
    auto comp = teste::NovoComponente(versao);
    TeSocialEvento& e = AdicionaExemploTrabalhador(comp->Eventos, tipo, retificacao, TDadosExemplo{});
    if (teste::GeraEConfere(e)) {
        EXPECT_EQ(teste::CitaReciboExemplo(e), retificacao == tpIndRetificacao::ireRetificacao);
    }
}

INSTANTIATE_TEST_SUITE_P(Trabalhadores, EventoTrabalhador,
                         ::testing::Combine(::testing::ValuesIn(TiposTrabalhador),
                                            ::testing::Values(tpIndRetificacao::ireOriginal,
                                                              tpIndRetificacao::ireRetificacao),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)),
                         teste::NomeCasoEvento);

} // namespace
} // namespace tarvex
