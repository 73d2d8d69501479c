// What the window and the command line take from the builders' registry: the one-table-family rule
// of the boxes, which boxes can be ticked, and the receipt a rectification needs.
#include "app/TPedidoGeracao.h"
#include "support/TPortaUIGravador.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvex::app {
namespace {

TEST(ChecaSelecionados, UmaFamiliaDeTabelas) {
    struct Caso {
        std::vector<std::string> marcados, ficam;
        int grupo;
    };
    for (const Caso& c : {
             Caso{{"S-1070", "S-1000"}, {"S-1000"}, 0},          // S-1000 wins whatever the order
             Caso{{"S-1070", "S-1030"}, {"S-1030"}, 0},          // the first in the registry's order
             Caso{{"S1050", "S-1299"}, {"S-1050", "S-1299"}, 0}, // a period box is not a table family
             Caso{{"S-1299"}, {"S-1299"}, -1},                   // no table box ticked
             Caso{{}, {}, -1},
         }) {
        const TSelecaoEventos s = ChecaSelecionados(c.marcados);
        EXPECT_EQ(s.eventos, c.ficam);
        EXPECT_EQ(s.grupo, c.grupo);
    }
}

// A box whose event has no builder cannot be ticked.
TEST(CaixasEventos, SoComBuilder) {
    const auto caixas = CaixasEventos();
    auto caixa = [&](const std::string& nome) {
        return *std::find_if(caixas.begin(), caixas.end(), [&](const TCaixaEvento& c) { return c.caixa == nome; });
    };
    EXPECT_TRUE(caixa("cbS1000").temBuilder);
    EXPECT_TRUE(caixa("cbS1070").familiaTabelas);
    EXPECT_FALSE(caixa("cbS2300").temBuilder);
    EXPECT_FALSE(caixa("cbS1299").temBuilder);
    EXPECT_FALSE(caixa("cbS1299").familiaTabelas);
    EXPECT_EQ(EventosGerados().size(), 7u);
    EXPECT_EQ(EventosExclusao().front(), "S1000");
    EXPECT_EQ(EventosExclusao().size(), 45u);
}

TEST(ConfereRetificacao, PedeORecibo) {
    TPortaUIGravador porta;
    EXPECT_TRUE(ConfereRetificacao(porta, "1.2.0000000000000000001"));
    EXPECT_TRUE(porta.eventos.empty());
    EXPECT_FALSE(ConfereRetificacao(porta, " - "));
    EXPECT_EQ(porta.Textos("mensagem"), std::vector<std::string>{"Para retificação é necessario o No do Recibo"});
}

} // namespace
} // namespace tarvex::app
