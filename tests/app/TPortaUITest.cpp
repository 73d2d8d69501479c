/*
 * Checks the operator-message helpers. MensagemPadrao puts a fixed heading and three carriage
 * returns before the text, and the recording port stores an exception's text in that form. The
 * terminal port turns each "\r" into a line break, reads Yes/No answers one line at a time, and
 * writes progress lines to its own stream.
 */
#include "app/TPortaUITerminal.h"
#include "support/TPortaUIGravador.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

using namespace tarvex::app;

TEST(TPortaUI, MensagemPadraoTemTresRetornos) {
    EXPECT_EQ(MensagemPadrao("Falhou"), "Situação Atípica encontrado no Sistema\r\r\rFalhou");
    TPortaUIGravador g;
    g.MensagemErro(std::runtime_error("Arquivo ES_HIST.dbf não encontrado"));
    ASSERT_EQ(g.Textos("mensagem").size(), 1u);
    EXPECT_EQ(g.Textos("mensagem")[0],
              "Situação Atípica encontrado no Sistema\r\r\rArquivo ES_HIST.dbf não encontrado");
}

TEST(TPortaUI, TerminalMostraRetornosComoLinhasELeConfirmacao) {
    std::istringstream entrada("s\nnao\n");
    std::ostringstream saida, progresso;
    TPortaUITerminal t(entrada, saida, progresso);
    t.Mensagem(MensagemPadrao("X"));
    EXPECT_EQ(saida.str(), "Situação Atípica encontrado no Sistema\n\n\nX\n");
    EXPECT_TRUE(t.Confirma("Continuar?"));
    EXPECT_FALSE(t.Confirma("De novo?"));
    EXPECT_FALSE(t.Confirma("Sem entrada?")); // end of input is No
    // The "\r\n" pair gives a single line break in the progress stream, not two.
    t.AguardeAdiciona("linha\r\nsegunda");
    EXPECT_EQ(progresso.str(), "linha\nsegunda\n");
}
