// Every table event, for each operation and layout version, generated, signed and checked by the
// official schema (inside GerarXML) and by xmlsec1.
#include "esocial/exemplos/ExemplosTabelas.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tarvex {
namespace {

using TCasoTabela = std::tuple<TTipoEvento, TModoLancamento, TVersaoeSocial>;

// Parameterised fixture with no state of its own; each case is one (event type, operation, layout
// version) triple supplied by the instantiation at the end of the file.
class EventoTabela : public ::testing::TestWithParam<TCasoTabela> {};

TEST_P(EventoTabela, ValidaPeloEsquemaOficialEAssinaturaVerifica) {
    const auto [tipo, modo, versao] = GetParam();
    auto comp = teste::NovoComponente(versao);
    TeSocialEvento& e = AdicionaExemplo(comp->Eventos, tipo, modo, TDadosExemplo{});
    ASSERT_NO_THROW(e.GerarXML()) << e.Gerador.ArquivoFormatoXML;
    // The alert list must be empty; gtest evaluates the streamed message only when the expectation
    // fails, so front() is called only on a non-empty list.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << e.Gerador.ListaDeAlertas.front();

    const std::string ns = "http://www.esocial.gov.br/schema/evt/" + ElementoEvento(tipo) + "/v" + TextoDe(versao);
    // The root must be eSocial with the event's namespace as default, followed directly by the
    // event element carrying the generated Id; the first 300 characters are printed on failure.
    EXPECT_NE(e.XML().find("<eSocial xmlns=\"" + ns + "\"><" + ElementoEvento(tipo) + " Id=\"" + e.Id + "\">"),
              std::string::npos)
        << e.XML().substr(0, 300);
    EXPECT_NE(e.XML().find("<" + TextoDe(modo) + ">"), std::string::npos);
    // novaValidade must appear for an alteration and must be absent for inclusion and exclusion.
    EXPECT_EQ(e.XML().find("novaValidade") != std::string::npos, modo == TModoLancamento::mlAlteracao);

    // A codigo of 0 is success; texto carries the verifier's output for the failure message.
    auto r = teste::VerificaAssinatura(e.XML());
    EXPECT_EQ(r.codigo, 0) << r.texto;
}

// Case names join the type, operation and version texts with underscores before NomeDeCaso turns
// them into a test name.
std::string NomeCaso(const ::testing::TestParamInfo<TCasoTabela>& info) {
    return teste::NomeDeCaso(TextoDe(std::get<0>(info.param)) + "_" + TextoDe(std::get<1>(info.param)) + "_" +
                             TextoDe(std::get<2>(info.param)));
}

// Full cross product: every table type, times three operations, times two layout versions.
INSTANTIATE_TEST_SUITE_P(Tabelas, EventoTabela,
                         ::testing::Combine(::testing::ValuesIn(TiposTabela),
                                            ::testing::Values(TModoLancamento::mlInclusao, TModoLancamento::mlAlteracao,
                                                              TModoLancamento::mlExclusao),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)),
                         NomeCaso);

} // namespace
} // namespace tarvex
