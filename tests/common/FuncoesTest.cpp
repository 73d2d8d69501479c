/*
 * Checks the text, number and date helpers. These include character-based slicing of UTF-8
 * strings, padding numbers with the decimal comma, accent removal, finding the month end,
 * formatting cleanup and trimming. It also tests the reversible cripto_e/cripto_d pair and its
 * byte-level _ansi forms. Only the padding test depends on AjustaFormatos.
 */
#include "common/CodePage.h"
#include "common/Formatos.h"
#include "common/eFuncoeseSocial.h"

#include <gtest/gtest.h>

using namespace tarvex;

struct CasoCorte {
    const char* texto;
    int n;
    const char* esquerda;
    const char* direita;
};

class CorteTest : public ::testing::TestWithParam<CasoCorte> {};

// Lengths count characters, not bytes, so a two-byte Ç or Ã counts once and is never split.
TEST_P(CorteTest, EsquerdaEDireitaContamCaracteres) {
    const auto& c = GetParam();
    EXPECT_EQ(Esquerda(c.texto, c.n), c.esquerda);
    EXPECT_EQ(Direita(c.texto, c.n), c.direita);
}

INSTANTIATE_TEST_SUITE_P(Casos, CorteTest,
                         ::testing::Values(CasoCorte{"ABCDEF", 2, "AB", "EF"}, CasoCorte{"ABC", 3, "ABC", "ABC"},
                                           CasoCorte{"ABC", 10, "ABC", "ABC"}, CasoCorte{"ABC", 0, "", ""},
                                           CasoCorte{"", 3, "", ""}, CasoCorte{"AÇÃO", 3, "AÇÃ", "ÇÃO"},
                                           CasoCorte{"ÇÃ", 1, "Ç", "Ã"}));

TEST(Funcoes, SubTextoTamanhoEspacos) {
    EXPECT_EQ(SubTexto("01/2024", 4, 4), "2024");
    EXPECT_EQ(SubTexto("AÇÚCAR", 2, 3), "ÇÚC");
    EXPECT_EQ(SubTexto("ABC", 3, 10), "C");
    EXPECT_EQ(SubTexto("ABC", 4, 1), "");
    // SubTexto counts from 1, and a start of 0 still uses up one of the count, so ("ABC", 0, 2)
    // gives only "A".
    EXPECT_EQ(SubTexto("ABC", 0, 2), "A");
    EXPECT_EQ(Tamanho("João"), 4);
    EXPECT_EQ(Espacos(3), "   ");
    EXPECT_EQ(Espacos(-1), "");
}

TEST(Funcoes, MaiusculasSoMudaAsLetrasAscii) {
    // Only ASCII letters change; ç and ã stay lower case.
    EXPECT_EQ(Maiusculas("\\quira\\firma9 ação"), "\\QUIRA\\FIRMA9 AçãO");
}

TEST(Funcoes, PrimeiroCaractereEmAnsi) {
    EXPECT_EQ(PrimeiroCaractere(""), 0);
    EXPECT_EQ(PrimeiroCaractere("Abc"), 'A');
    // The result is the Windows-1252 code of the first character, or 0 for an empty text.
    EXPECT_EQ(PrimeiroCaractere("Ção"), 0xC7);
    EXPECT_EQ(PrimeiroCaractere("€"), 0x80);
}

TEST(Funcoes, ZerosEEspacosEsquerda) {
    AjustaFormatos();
    // The width includes the comma and any minus sign, and zeros go after the sign (-7 in width 3
    // gives -07). A value wider than the width is not cut.
    EXPECT_EQ(ZerosEsquerda(5, 0, 42LL), "00042");
    EXPECT_EQ(ZerosEsquerda(8, 2, 12.5), "00012,50");
    EXPECT_EQ(ZerosEsquerda(8, 2, Currency::DeTexto("1234,567")), "01234,57");
    EXPECT_EQ(ZerosEsquerda(3, 2, 1234.5), "1234,50");
    EXPECT_EQ(ZerosEsquerda(6, 1, 7LL), "0007,0");
    EXPECT_EQ(EspacosEsquerda(6, 0, 42LL), "    42");
    EXPECT_EQ(ZerosEsquerda(3, 0, -7LL), "-07");
    EXPECT_EQ(ZerosEsquerda(7, 2, -1.5), "-001,50");
    EXPECT_EQ(EspacosEsquerda(4, 0, -7LL), "  -7");
    EXPECT_EQ(EspacosEsquerda(7, 2, 3.14159), "   3,14");
}

TEST(Funcoes, RemoveAcentos) {
    EXPECT_EQ(RemoveAcentos("µ"), "A");
    EXPECT_EQ(RemoveAcentos("€"), "C");
    EXPECT_EQ(RemoveAcentos("Ação Ônibus çà ÑÜ"), "Acao Onibus ca NU");
    // Characters outside the accent table, such as ß and ø, pass through unchanged.
    EXPECT_EQ(RemoveAcentos("ß ø texto"), "ß ø texto");
    std::string todos = "áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇµ€";
    EXPECT_EQ(RemoveAcentos(todos), "aeiouaeiouaeiouaeiouaoncAEIOUAEIOUAEIOUAEIOUAONCAC");
}

TEST(Funcoes, UltimoDiaMes) {
    struct {
        int a, m, d;
        int ea, em, ed;
    } casos[] = {{2023, 12, 15, 2023, 12, 31}, {2024, 2, 10, 2024, 2, 29}, {2023, 2, 1, 2023, 2, 28},
                 {2000, 2, 29, 2000, 2, 29},   {1900, 2, 3, 1900, 2, 28},  {2024, 4, 30, 2024, 4, 30}};
    for (const auto& c : casos) {
        // The 13:45 time is dropped from the result. The cases cover the leap-year rules, with
        // 2000 a leap year and 1900 not.
        TDateTime r = UltimoDiaMes(TDateTime::DataHora(c.a, c.m, c.d, 13, 45, 0));
        EXPECT_EQ(r, TDateTime::Data(c.ea, c.em, c.ed)) << c.a << "-" << c.m;
    }
}

TEST(Funcoes, LimpaFormatacaoETextoVazio) {
    EXPECT_EQ(LimpaFormatacao("12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(LimpaFormatacao("10:30, a b"), "1030ab");
    // Spaces, tabs and the separators . / - count as empty; any digit or letter does not.
    EXPECT_TRUE(TextoVazio("  ./-"));
    EXPECT_TRUE(TextoVazio(""));
    EXPECT_TRUE(TextoVazio("  /  /  "));
    EXPECT_TRUE(TextoVazio("\t"));
    EXPECT_FALSE(TextoVazio("0"));
    EXPECT_FALSE(TextoVazio(" x "));
}

TEST(Cripto, VazioDaVazio) {
    EXPECT_EQ(cripto_e(""), "");
    EXPECT_EQ(cripto_d(""), "");
}

TEST(Cripto, PosicoesDaTabela) {
    // With a password of zero bytes the output is the table itself, position by position.
    std::string zeros(101, '\0');
    // The byte-level form keeps each zero byte as one input character.
    std::string e = cripto_e_ansi(zeros);
    std::string tabela = e.substr(0, 50);
    ASSERT_EQ(tabela.size(), 50u);
    EXPECT_EQ(e[50], tabela[1]) << "the 51st character uses table position 2";
    EXPECT_EQ(e[98], tabela[49]);
    EXPECT_EQ(e[99], tabela[1]) << "after position 50 the walk restarts at 2";
    EXPECT_EQ(e[100], tabela[2]);
}

TEST(Cripto, CinquentaEUmCaracteres) {
    std::string senha(51, 'a');
    std::string e = cripto_e(senha);
    ASSERT_EQ(e.size(), 51u);
    // Equal input characters give equal output where their table positions coincide, which shows
    // position 51 reusing position 2. The round trip still restores all 51 characters.
    EXPECT_EQ(e[50], e[1]) << "same input character, same table position";
    EXPECT_NE(e[50], e[0]);
    EXPECT_EQ(cripto_d(e), senha);
}

TEST(Cripto, IdaEVoltaComAcentosEBytesAltos) {
    for (std::string x :
         {"Senha@2024", "ÁÉÍÓÚÇÃÕ çãõ ÿ€", "ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ"}) {
        EXPECT_EQ(cripto_d(cripto_e(x)), x);
        // The encoded text must differ from the plain Windows-1252 bytes of the input.
        EXPECT_NE(cripto_e(x), Utf8ParaCp1252(x));
    }
    std::string todos;
    for (int i = 0; i < 256; ++i)
        todos.push_back(static_cast<char>(i));
    // The _ansi pair works on raw bytes, so all 256 values, zero included, must come back
    // unchanged.
    EXPECT_EQ(cripto_d_ansi(cripto_e_ansi(todos)), todos);
}

TEST(Funcoes, Trim) {
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(TrimRight("x  "), "x");
    EXPECT_EQ(TrimLeft("  x "), "x ");
}
