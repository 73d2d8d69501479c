/*
 * Checks Currency, a fixed-point value stored as an integer count of ten-thousandths, read back by
 * Bruto (1234,56 is 12345600). It covers parsing with the decimal comma, parsing and writing with
 * a dot, rounding when formatting, and arithmetic with its overflow and division errors. Tests
 * that use comma text call AjustaFormatos first so the decimal and thousands separators are set.
 */
#include "common/Currency.h"
#include "common/Excecoes.h"
#include "common/Formatos.h"

#include <gtest/gtest.h>

using namespace tarvex;

struct CasoParse {
    const char* texto;
    std::int64_t bruto;
};

class CurrencyParseTest : public ::testing::TestWithParam<CasoParse> {
protected:
    // Runs before each case because DeTexto reads the separators that AjustaFormatos sets.
    void SetUp() override { AjustaFormatos(); }
};

TEST_P(CurrencyParseTest, ParseExato) {
    EXPECT_EQ(Currency::DeTexto(GetParam().texto).Bruto(), GetParam().bruto);
}

// Digits past the fourth decimal round half to even. For example, 0,00005 is 0.5 ten-thousandths
// and goes to 0, and 0,00015 is 1.5 and goes to 2, while 0,000250001 is above half and goes to 3.
INSTANTIATE_TEST_SUITE_P(Casos, CurrencyParseTest,
                         ::testing::Values(CasoParse{"1234,56", 12345600}, CasoParse{"-0,005", -50},
                                           CasoParse{"0,1", 1000}, CasoParse{" 7 ", 70000}, CasoParse{"+3,25", 32500},
                                           CasoParse{"1.234.567,89", 12345678900}, CasoParse{",5", 5000},
                                           CasoParse{"5,", 50000}, CasoParse{"0,00005", 0}, CasoParse{"0,00015", 2},
                                           CasoParse{"0,000151", 2}, CasoParse{"0,000250001", 3},
                                           CasoParse{"-1,99999", -20000},
                                           CasoParse{"922337203685477,5807", INT64_MAX}));

TEST(Currency, TextosInvalidos) {
    AjustaFormatos();
    for (const char* t :
         {"", " ", "abc", "1,2,3", "1.2", "1.23,4", "1.2345", "--1", "1e5", ",", "-", "922337203685478"}) {
        EXPECT_THROW(Currency::DeTexto(t), EConvertError) << t;
    }
}

TEST(Currency, PontoComoDecimalNoDbfENoXml) {
    EXPECT_EQ(Currency::DePonto("1234.56").Bruto(), 12345600);
    EXPECT_EQ(Currency::DePonto("  -12.5").ParaPonto(2), "-12.50");
    EXPECT_THROW(Currency::DePonto("1,5"), EConvertError);
}

TEST(Currency, FormatacaoEArredondamento) {
    AjustaFormatos();
    Currency c = Currency::DeTexto("1234567,895");
    EXPECT_EQ(c.ParaTexto(2), "1234567,90");
    EXPECT_EQ(c.ParaTexto(2, true), "1.234.567,90");
    EXPECT_EQ(c.ParaPonto(2), "1234567.90");
    EXPECT_EQ(c.ParaPonto(0), "1234568");
    EXPECT_EQ(c.ParaPonto(4), "1234567.8950");
    // Formatting and Arredonda round halves away from zero (-0,005 to -0,01, 0,125 to 0,13),
    // unlike multiplication. A negative value that rounds to zero prints without a minus sign.
    EXPECT_EQ(Currency::DeTexto("-0,005").ParaTexto(2), "-0,01");
    EXPECT_EQ(Currency::DeTexto("-0,004").ParaTexto(2), "0,00");
    EXPECT_EQ(Currency::DeTexto("0,125").Arredonda(2).Bruto(), 1300);
    EXPECT_EQ(Currency::DeTexto("-2,5").Arredonda(0), Currency::DeInteiro(-3));
    EXPECT_EQ(Currency::DeTexto("2,999").Trunca(2).ParaTexto(), "2,99");
    // Rounding 999,5 carries into a new digit group, so the thousands separator appears.
    EXPECT_EQ(Currency::DeTexto("999,5").ParaTexto(0, true), "1.000");
}

TEST(Currency, Aritmetica) {
    AjustaFormatos();
    Currency a = Currency::DeTexto("0,1"), b = Currency::DeTexto("0,2");
    EXPECT_EQ(a + b, Currency::DeTexto("0,3"));
    EXPECT_EQ(b - a - a, Currency());
    EXPECT_EQ(Currency::DeTexto("1500,00") * Currency::DeTexto("0,08"), Currency::DeTexto("120"));
    // The raw product 1 × 5000 / 10000 is 0.5 ten-thousandths, which rounds to the even 0; 0,0003
    // gives 1.5 and rounds to 2.
    EXPECT_EQ(Currency::DeTexto("0,0001") * Currency::DeTexto("0,5"), Currency()); // half to even
    EXPECT_EQ(Currency::DeTexto("0,0003") * Currency::DeTexto("0,5"), Currency::DeTexto("0,0002"));
    EXPECT_EQ(Currency::DeTexto("10") / Currency::DeTexto("3"), Currency::DeTexto("3,3333"));
    EXPECT_EQ(Currency::DeTexto("10") / 4, Currency::DeTexto("2,5"));
    EXPECT_THROW(a / 0, EConvertError);
    EXPECT_THROW(Currency::DeBruto(INT64_MAX) + Currency::DeBruto(1), EConvertError);
    EXPECT_LT(Currency::DeTexto("-1"), Currency());
    // The double is rounded to four decimals, so the binary error of 0.1 + 0.2 disappears.
    EXPECT_EQ(Currency::DeDouble(0.1 + 0.2), Currency::DeTexto("0,3"));
}
