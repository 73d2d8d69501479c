#include "common/Documentos.h"

#include <gtest/gtest.h>

using namespace tarvex;

// Numbers published by their holders (CNPJ) or used as the usual worked examples of the check-digit
// rule (CPF), so the digits come from outside this code. Each row: number without formatting.
struct DocumentoPublicado {
    const char* numero;
    const char* quem;
};

const DocumentoPublicado kCnpjs[] = {
    {"00000000000191", "Banco do Brasil"},
    {"33000167000101", "Petrobras (primeiro dígito 0)"},
    {"00360305000104", "Caixa Econômica"},
    {"60701190000104", "Itaú Unibanco"},
    {"33592510000154", "Vale"},
    {"60746948000112", "Bradesco"},
    {"47960950000121", "Magazine Luiza"},
    {"07526557000100", "Ambev (os dois dígitos 0)"},
    {"11222333000181", "exemplo da Receita"},
};

const DocumentoPublicado kCpfs[] = {
    {"52998224725", "exemplo"},
    {"11144477735", "exemplo"},
    {"12345678909", "exemplo (primeiro dígito 0)"},
};

TEST(Documentos, CnpjsPublicados) {
    for (const auto& c : kCnpjs) {
        std::string n = c.numero;
        EXPECT_EQ(DigitosCNPJ(n.substr(0, 12)), n.substr(12)) << c.quem;
        EXPECT_TRUE(ValidaCNPJ(n)) << c.quem;
        // Any other pair of digits is refused.
        std::string errado = n;
        errado[13] = static_cast<char>('0' + (n[13] - '0' + 1) % 10);
        EXPECT_FALSE(ValidaCNPJ(errado)) << c.quem;
    }
    EXPECT_TRUE(ValidaCNPJ("11.222.333/0001-81"));
    EXPECT_FALSE(ValidaCNPJ("00000000000000"));
    EXPECT_FALSE(ValidaCNPJ("1122233300018"));
    EXPECT_EQ(SoNumeros("a1-2.3"), "123");
}

TEST(Documentos, CpfsPublicados) {
    for (const auto& c : kCpfs) {
        std::string n = c.numero;
        EXPECT_EQ(DigitosCPF(n.substr(0, 9)), n.substr(9)) << n;
        EXPECT_TRUE(ValidaCPF(n)) << n;
        std::string errado = n;
        errado[10] = static_cast<char>('0' + (n[10] - '0' + 1) % 10);
        EXPECT_FALSE(ValidaCPF(errado)) << n;
    }
    EXPECT_TRUE(ValidaCPF("529.982.247-25"));
    EXPECT_FALSE(ValidaCPF("11111111111"));
    EXPECT_FALSE(ValidaCPF("5299822472"));
    EXPECT_FALSE(ValidaCPF(""));
    EXPECT_EQ(DigitosCPF("12345"), "");
}

// PIS/NIS: weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 over the first ten digits; 11 minus the remainder of
// the sum by 11, 10 and 11 giving 0 (the third case). The sums were worked by hand.
TEST(Documentos, Pis) {
    struct Caso {
        const char* pis;
        int soma;
    };
    for (const Caso c : {Caso{"17033259504", 150}, Caso{"12345678919", 233}, Caso{"10100000000", 12}}) {
        const std::string n = c.pis;
        EXPECT_EQ(DigitoPIS(n.substr(0, 10)), n.substr(10)) << n << " soma " << c.soma;
        EXPECT_TRUE(ValidaPIS(n)) << n;
        std::string errado = n;
        errado[10] = static_cast<char>('0' + (n[10] - '0' + 1) % 10);
        EXPECT_FALSE(ValidaPIS(errado)) << n;
    }
    EXPECT_TRUE(ValidaPIS("170.33259.50-4"));
    EXPECT_FALSE(ValidaPIS("12056412547")); // check digit 5, not 7
    EXPECT_FALSE(ValidaPIS("11111111111"));
    EXPECT_EQ(DigitoPIS("123"), "");
}
