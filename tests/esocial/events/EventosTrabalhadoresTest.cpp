// Every worker registration event, as an original and as a rectification, for each layout
// version, generated, signed and checked by the official schema (inside GerarXML) and by xmlsec1.
#include "AmbienteEventos.h"
#include "esocial/ExemplosTrabalhadores.h"
#include "transmission/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tarvex {
namespace {

using TCaso = std::tuple<TTipoEvento, tpIndRetificacao, TVersaoeSocial>;

class EventoTrabalhador : public ::testing::TestWithParam<TCaso> {};

TEST_P(EventoTrabalhador, ValidaPeloEsquemaOficialEAssinaturaVerifica) {
    const auto [tipo, retificacao, versao] = GetParam();
    if (retificacao == tpIndRetificacao::ireRetificacao && !TemRetificacao(tipo)) GTEST_SKIP() << "sem retificação";
    auto comp = teste::NovoComponente(versao);
    TeSocialEvento& e = AdicionaExemploTrabalhador(comp->Eventos, tipo, retificacao, TDadosExemplo{});
    try {
        e.GerarXML();
    } catch (const std::exception& x) {
        FAIL() << x.what() << "\n" << e.Gerador.ArquivoFormatoXML;
    }
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << e.Gerador.ListaDeAlertas.front();
    const bool retifica = retificacao == tpIndRetificacao::ireRetificacao;
    EXPECT_EQ(e.XML().find(std::string("<nrRecibo>") + RECIBO_EXEMPLO + "</nrRecibo>") != std::string::npos, retifica);
    auto r = teste::VerificaAssinatura(e.XML());
    EXPECT_EQ(r.codigo, 0) << r.texto;
}

std::string NomeCaso(const ::testing::TestParamInfo<TCaso>& info) {
    std::string n = TextoDe(std::get<0>(info.param)) + "_indRetif" + TextoDe(std::get<1>(info.param)) + "_" +
                    TextoDe(std::get<2>(info.param));
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Trabalhadores, EventoTrabalhador,
                         ::testing::Combine(::testing::ValuesIn(TiposTrabalhador),
                                            ::testing::Values(tpIndRetificacao::ireOriginal,
                                                              tpIndRetificacao::ireRetificacao),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)),
                         NomeCaso);

} // namespace
} // namespace tarvex
