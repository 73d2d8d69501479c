#include "common/Documentos.h"

#include <gtest/gtest.h>

using namespace tarvex;

TEST(Documentos, Cpf) {
    EXPECT_TRUE(ValidaCPF("52998224725"));
    EXPECT_TRUE(ValidaCPF("529.982.247-25"));
    EXPECT_TRUE(ValidaCPF("11144477735"));
    EXPECT_FALSE(ValidaCPF("52998224726"));
    EXPECT_FALSE(ValidaCPF("11111111111"));
    EXPECT_FALSE(ValidaCPF("5299822472"));
    EXPECT_FALSE(ValidaCPF(""));
    EXPECT_EQ(DigitosCPF("529982247"), "25");
    EXPECT_EQ(DigitosCPF("12345"), "");
}

TEST(Documentos, Cnpj) {
    EXPECT_TRUE(ValidaCNPJ("11222333000181"));
    EXPECT_TRUE(ValidaCNPJ("11.222.333/0001-81"));
    EXPECT_TRUE(ValidaCNPJ("45997418000153"));
    EXPECT_FALSE(ValidaCNPJ("11222333000182"));
    EXPECT_FALSE(ValidaCNPJ("00000000000000"));
    EXPECT_FALSE(ValidaCNPJ("1122233300018"));
    EXPECT_EQ(DigitosCNPJ("112223330001"), "81");
    // A check digit whose remainder is below 2 is 0.
    for (int i = 0; i < 200; ++i) {
        std::string base = std::to_string(100000000000LL + i * 7919LL);
        std::string d = DigitosCNPJ(base);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_TRUE(ValidaCNPJ(base + d));
    }
    EXPECT_EQ(SoNumeros("a1-2.3"), "123");
}
