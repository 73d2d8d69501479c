/*
 * Checks the text-to-number conversions. Integer parsing is tested for its accepted and refused
 * forms and its error message. Floating point is tested with the decimal comma that AjustaFormatos
 * installs.
 */
#include "common/Conversoes.h"
#include "common/Excecoes.h"
#include "common/Formatos.h"
#include "support/ErroEsperado.h"

#include <gtest/gtest.h>

using namespace tarvex;

TEST(Conversoes, Inteiros) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -7 "), -7);
    EXPECT_EQ(StrToInt("+3"), 3);
    EXPECT_EQ(StrToInt("007"), 7);
    // Surrounding spaces are trimmed but inner ones are not; 2147483648 is one past the 32-bit
    // maximum, so it overflows.
    for (const char* t : {"", "abc", "1a", "1 2", "2147483648", "1.0"})
        EXPECT_THROW(StrToInt(t), EConvertError) << t;
    EXPECT_EQ(teste::MensagemDoErro<EConvertError>([] { StrToInt("x9"); }), "'x9' não é um valor inteiro válido");
    EXPECT_EQ(StrToIntDef("x", 5), 5);
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
}

TEST(Conversoes, PontoFlutuanteComVirgula) {
    AjustaFormatos();
    EXPECT_DOUBLE_EQ(StrToFloat("1234,5"), 1234.5);
    EXPECT_THROW(StrToFloat("1234.5"), EConvertError);
    EXPECT_THROW(StrToFloat("nan"), EConvertError);
    EXPECT_EQ(FloatToStr(0.5), "0,5");
    // The output is the shortest text that reads back as the same double, not a rounded value.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,30000000000000004");
}
