// Key expressions and key encodings.
#include "payroll/dbf/ExpressaoChave.h"
#include "common/CodePage.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tarvex;
using namespace tarvex::dbf;

namespace {

// Builds one record image with its column descriptors: a blank first byte, then each value padded
// or cut to its column width, giving offsets NOME 1, CODIGO 11, VALOR 17, DATA 25, VAZIA 33, TIPO
// 41.
struct Registro {
    std::vector<TCampoDbf> campos;
    std::string bytes;
    Registro() {
        auto add = [&](const char* nome, char tipo, int tam, int dec, const std::string& valor) {
            TCampoDbf c;
            c.def = {nome, tipo, tam, dec};
            // The first column starts after the one-byte flag; each later one starts at the
            // current length, which already counts that byte.
            c.offset = static_cast<int>(bytes.size()) + (bytes.empty() ? 1 : 0);
            if (bytes.empty()) bytes = " ";
            std::string v = valor;
            // An empty value, as for VAZIA, becomes all blanks.
            v.resize(static_cast<std::size_t>(tam), ' ');
            bytes += v;
            campos.push_back(c);
        };
        add("NOME", 'C', 10, 0, "Jos\x82 "); // "José" in CP850
        add("CODIGO", 'N', 6, 0, "    42");
        add("VALOR", 'N', 8, 2, " -12.50");
        add("DATA", 'D', 8, 0, "20240131");
        add("VAZIA", 'D', 8, 0, "");
        add("TIPO", 'C', 1, 0, "F");
    }
};

// chave is checked for text expressions and numero for all others.
struct Caso {
    const char* expressao;
    std::string chave; // the key bytes; for numbers compared after decoding
    double numero;
};

class ExpressaoChaveTest : public ::testing::TestWithParam<Caso> {};

TEST_P(ExpressaoChaveTest, Avalia) {
    Registro r;
    TExpressaoChave e(GetParam().expressao, r.campos, TCodePage::cp850, "T.CDX");
    // Text keys are taken at the expression's own length, e.g. ALLTRIM(NOME)+'|' yields 11 bytes:
    // the trimmed name and bar padded with blanks to 10 + 1. Other keys are taken as 8 bytes and
    // decoded back to a double.
    if (e.Tipo() == 'C') {
        EXPECT_EQ(e.Chave(r.bytes.data(), e.TamanhoNatural()), GetParam().chave);
    } else {
        EXPECT_DOUBLE_EQ(DecodificaNumero(e.Chave(r.bytes.data(), 8)), GetParam().numero);
    }
}

// Worked values: STR(CODIGO*2+1,5) is 42*2+1 = 85 right-aligned in five places, DTOS of the blank
// date gives eight blanks, SUBSTR(DTOS(DATA),5,2) picks the month digits "01", and TRIM inside IIF
// still yields a key padded to the column width. Test names are "caso" plus the position.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExpressaoChaveTest,
    ::testing::Values(Caso{"NOME", "Jos\x82      ", 0}, Caso{"UPPER(NOME)", "JOS\x90      ", 0},
                      Caso{"upper(nome)+STR(CODIGO,6)", "JOS\x90          42", 0},
                      Caso{"STR(VALOR,8,2)", "  -12.50", 0}, Caso{"DTOS(DATA)+DTOS(VAZIA)", "20240131        ", 0},
                      Caso{"SUBSTR(DTOS(DATA),5,2)", "01", 0}, Caso{"LEFT(NOME,2)+RIGHT(DTOS(DATA),2)", "Jo31", 0},
                      Caso{"ALLTRIM(NOME)+'|'", "Jos\x82|      ", 0},
                      Caso{"IIF(TIPO='F','1','2')+TRIM(NOME)", "1Jos\x82      ", 0},
                      Caso{"IIF(.NOT. TIPO == 'F' .AND. CODIGO > 1, 'S', 'N')", "N", 0},
                      Caso{"STR(CODIGO*2+1,5)", "   85", 0}, Caso{"FUNCIONA->CODIGO", "", 42},
                      Caso{"VAL(STR(CODIGO,6))", "", 42}, Caso{"VALOR", "", -12.5}, Caso{"DATA", "", 2460341},
                      Caso{"VAZIA", "", 0}, Caso{"SUBS(NOME,2,3)", "os\x82", 0}),
    [](const ::testing::TestParamInfo<Caso>& i) { return "caso" + std::to_string(i.index); });

// Each expression here must be rejected while it is built, with a message naming the file passed
// in; building one without a throw fails the test.
TEST(ExpressaoChave, ExpressoesQueNaoEntendemosDaoErroClaro) {
    Registro r;
    for (const char* e : {"", "NAOHA", "FOO(NOME)", "NOME+", "UPPER(CODIGO)", "NOME+CODIGO", "'abc", "IIF(TIPO,1,2)"}) {
        try {
            TExpressaoChave x(e, r.campos, TCodePage::cp850, "FOCODFUN.CDX");
            ADD_FAILURE() << e;
        } catch (const EDbfErro& erro) {
            EXPECT_NE(std::string(erro.what()).find("FOCODFUN.CDX"), std::string::npos) << erro.what();
        }
    }
}

// std::string compares chars as unsigned, so EXPECT_LE checks that the 8-byte encoding sorts like
// the values themselves; each value after the first must also decode back exactly.
TEST(ExpressaoChave, CodificacaoDeNumerosOrdenaComoOsValores) {
    std::vector<double> v{-1e9, -2.5, -1, -0.0, 0, 1e-9, 1, 2.5, 2451545, 1e12};
    for (std::size_t i = 1; i < v.size(); ++i) {
        EXPECT_LE(CodificaNumero(v[i - 1]), CodificaNumero(v[i])) << v[i - 1] << " " << v[i];
        EXPECT_DOUBLE_EQ(DecodificaNumero(CodificaNumero(v[i])), v[i]);
    }
    // Negative zero and zero share one key, zero being 0x80 followed by zeros; integers follow the
    // same pattern in 4 bytes.
    EXPECT_EQ(CodificaNumero(-0.0), CodificaNumero(0.0));
    EXPECT_EQ(CodificaNumero(0.0), std::string("\x80\0\0\0\0\0\0\0", 8));
    EXPECT_LT(CodificaInteiro(-5), CodificaInteiro(3));
    EXPECT_EQ(CodificaInteiro(0), std::string("\x80\0\0\0", 4));
}

// UPPER and LOWER follow the table's code page: the letters each page has, accented, Central
// European and Cyrillic ones included.
struct CasoCaixa {
    TCodePage cp;
    std::uint8_t marca; // the DBF header mark of the page
    const char* texto;  // UTF-8
    const char* maiusculo;
    const char* minusculo;
};

class CaixaPorCodePage : public ::testing::TestWithParam<CasoCaixa> {};

// Checks the page's header mark in both directions, then builds a one-column record from the UTF-8
// text in that page and compares the UPPER and LOWER keys after converting them back.
TEST_P(CaixaPorCodePage, UpperELowerNaPaginaDaTabela) {
    const auto& c = GetParam();
    EXPECT_EQ(CodePageDoMarcador(c.marca), c.cp);
    EXPECT_EQ(MarcadorDoCodePage(c.cp), c.marca);
    std::vector<TCampoDbf> campos(1); // the expression keeps a reference to the columns
    campos[0].def = {"NOME", 'C', 12, 0};
    campos[0].offset = 1;
    std::string registro = " " + DeUtf8(c.texto, c.cp);
    // An assert rather than an expect: a letter missing from the page would make the case checks
    // below meaningless.
    ASSERT_EQ(ParaUtf8(registro.substr(1), c.cp), c.texto); // every letter exists in the page
    // The flag byte plus the 12 column bytes.
    registro.resize(13, ' ');
    auto chave = [&](const char* expr) {
        TExpressaoChave e(expr, campos, c.cp, "T.CDX");
        std::string k = e.Chave(registro.data(), 12);
        // Drops the trailing blanks of the 12-byte key; for an all-blank key npos + 1 wraps to 0,
        // giving an empty string.
        return ParaUtf8(k.substr(0, k.find_last_not_of(' ') + 1), c.cp);
    };
    EXPECT_EQ(chave("UPPER(NOME)"), c.maiusculo);
    EXPECT_EQ(chave("LOWER(NOME)"), c.minusculo);
}

// Names use the mark in decimal, so 0x64 becomes cp100.
INSTANTIATE_TEST_SUITE_P(Paginas, CaixaPorCodePage,
                         ::testing::Values(CasoCaixa{TCodePage::cp850, 0x02, "José Ação", "JOSÉ AÇÃO", "josé ação"},
                                           CasoCaixa{TCodePage::cp437, 0x01, "Çédille", "ÇÉDILLE", "çédille"},
                                           CasoCaixa{TCodePage::cp1252, 0x03, "Côté Ñu", "CÔTÉ ÑU", "côté ñu"},
                                           CasoCaixa{TCodePage::cp852, 0x64, "Łódź Ęę", "ŁÓDŹ ĘĘ", "łódź ęę"},
                                           CasoCaixa{TCodePage::cp1250, 0xC8, "Žluťoučký", "ŽLUŤOUČKÝ", "žluťoučký"},
                                           CasoCaixa{TCodePage::cp866, 0x65, "Москва Ёж", "МОСКВА ЁЖ", "москва ёж"},
                                           CasoCaixa{TCodePage::cp1251, 0xC9, "Київ ґанок", "КИЇВ ҐАНОК",
                                                     "київ ґанок"}),
                         [](const auto& i) { return "cp" + std::to_string(static_cast<int>(i.param.marca)); });

} // namespace
