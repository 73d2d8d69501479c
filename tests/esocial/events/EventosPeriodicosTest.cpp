// Every periodic event, as an original and as a rectification (where it has one), for each layout
// version, generated, signed and checked by the official schema (inside GerarXML) and by xmlsec1;
// the example variants (annual period, worker without contract, each closing indicator); and the
// periodic family of "tarvex-cli exemplos", every file checked by xmllint and xmlsec1.
#include "esocial/exemplos/ExemplosPeriodicos.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace tarvex {
namespace {

using TCaso = teste::TCasoEvento;

class EventoPeriodico : public ::testing::TestWithParam<TCaso> {};

TEST_P(EventoPeriodico, ValidaPeloEsquemaOficialEAssinaturaVerifica) {
    const auto [tipo, retificacao, versao] = GetParam();
    if (retificacao == tpIndRetificacao::ireRetificacao && !TemRetificacaoPeriodico(tipo))
        GTEST_SKIP() << "sem retificação";
    auto comp = teste::NovoComponente(versao);
    TeSocialEvento& e = AdicionaExemploPeriodico(comp->Eventos, tipo, retificacao, TDadosExemplo{});
    if (teste::GeraEConfere(e)) {
        EXPECT_EQ(teste::CitaReciboExemplo(e), retificacao == tpIndRetificacao::ireRetificacao);
    }
}

INSTANTIATE_TEST_SUITE_P(Periodicos, EventoPeriodico,
                         ::testing::Combine(::testing::ValuesIn(TiposPeriodico),
                                            ::testing::Values(tpIndRetificacao::ireOriginal,
                                                              tpIndRetificacao::ireRetificacao),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)),
                         teste::NomeCasoEvento);

// The variants beyond each type's main example.
struct TVariante {
    const char* nome;
    std::function<TeSocialEvento&(TPeriodicos&, TVersaoeSocial)> adiciona;
};

const TVariante Variantes[] = {
    {"S1200_Anual",
     [](TPeriodicos& p, TVersaoeSocial) -> TeSocialEvento& {
         auto& e = p.S1200.Add().EvtRemun();
         ExemploS1200Anual(e, tpIndRetificacao::ireRetificacao, TDadosExemplo{});
         return e;
     }},
    {"S1200_SemVinculo",
     [](TPeriodicos& p, TVersaoeSocial) -> TeSocialEvento& {
         auto& e = p.S1200.Add().EvtRemun();
         ExemploS1200SemVinculo(e, tpIndRetificacao::ireOriginal, TDadosExemplo{});
         return e;
     }},
    {"S1299_evtPgtos",
     [](TPeriodicos& p, TVersaoeSocial) -> TeSocialEvento& {
         auto& e = p.S1299.Add().EvtFechaEvPer();
         ExemploS1299(e, tpIndRetificacao::ireOriginal, TDadosExemplo{}, 1);
         return e;
     }},
    {"S1299_evtInfoComplPer",
     [](TPeriodicos& p, TVersaoeSocial) -> TeSocialEvento& {
         auto& e = p.S1299.Add().EvtFechaEvPer();
         ExemploS1299(e, tpIndRetificacao::ireOriginal, TDadosExemplo{}, 5);
         return e;
     }},
    {"S1299_SemMovimento",
     [](TPeriodicos& p, TVersaoeSocial) -> TeSocialEvento& {
         auto& e = p.S1299.Add().EvtFechaEvPer();
         ExemploS1299(e, tpIndRetificacao::ireOriginal, TDadosExemplo{}, -1);
         e.IdeRespInf = TIdeRespInf{}; // the optional responsible person left out
         return e;
     }},
};

class VariantePeriodica : public ::testing::TestWithParam<std::tuple<int, TVersaoeSocial>> {};

TEST_P(VariantePeriodica, ValidaPeloEsquemaOficialEAssinaturaVerifica) {
    const auto [i, versao] = GetParam();
    auto comp = teste::NovoComponente(versao);
    teste::GeraEConfere(Variantes[i].adiciona(comp->Eventos.Periodicos, versao));
}

INSTANTIATE_TEST_SUITE_P(Periodicos, VariantePeriodica,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(Variantes))),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)),
                         [](const ::testing::TestParamInfo<std::tuple<int, TVersaoeSocial>>& info) {
                             return std::string(Variantes[std::get<0>(info.param)].nome) + "_" +
                                    TextoDe(std::get<1>(info.param));
                         });

// "tarvex-cli exemplos periodicos" as a separate process; every listed file checked by xmllint and
// xmlsec1.
class ExemplosPeriodicosCLI : public ::testing::TestWithParam<std::string> {};

TEST_P(ExemplosPeriodicosCLI, OriginaisERetificacoesValidosEAssinados) {
    const teste::TSaidaFamilia s = teste::RodaFamilia("periodicos", GetParam());
    // Three S-1200 (employee, thirteenth salary, worker without contract) and seven S-1299 (one per
    // movement indicator and one without movement); rectifications where the event has them.
    const std::map<std::string, int> esperado = {{"S-1200", 6}, {"S-1202", 2}, {"S-1207", 2}, {"S-1210", 2},
                                                 {"S-1250", 2}, {"S-1260", 2}, {"S-1270", 2}, {"S-1280", 2},
                                                 {"S-1295", 1}, {"S-1298", 1}, {"S-1299", 7}, {"S-1300", 2}};
    EXPECT_EQ(s.porEvento, esperado);
    EXPECT_EQ(s.arquivos, 31);
}

INSTANTIATE_TEST_SUITE_P(Versoes, ExemplosPeriodicosCLI, ::testing::Values("02_04_01", "02_04_02"));

} // namespace
} // namespace tarvex
