/*
 * Tests the conversions between UTF-8 and the single-byte code pages 437, 850 and 1252. It covers
 * round trips, the substitute used for characters a page lacks, malformed UTF-8 input, and the
 * mapping between a header marker byte and a code page. Each test calls the free functions
 * directly and shares no state.
 */
#include "common/CodePage.h"

#include <gtest/gtest.h>

using namespace tarvex;

TEST(CodePage, Cp850IdaEVolta) {
    const std::string texto = "ÁÉÍÓÚÇÃÕ çãõ";
    std::string oem = Utf8ParaCp850(texto);
    // Each of the 12 characters, accented or not, becomes one byte, so byte offsets match
    // character offsets.
    EXPECT_EQ(oem.size(), 12u);
    EXPECT_EQ(static_cast<unsigned char>(oem[0]), 0xB5); // Á
    EXPECT_EQ(static_cast<unsigned char>(oem[5]), 0x80); // Ç
    EXPECT_EQ(static_cast<unsigned char>(oem[6]), 0xC7); // Ã
    EXPECT_EQ(static_cast<unsigned char>(oem[9]), 0x87); // ç
    EXPECT_EQ(Cp850ParaUtf8(oem), texto);
}

TEST(CodePage, TodosOsBytesVoltam) {
    for (TCodePage cp : {TCodePage::cp437, TCodePage::cp850}) {
        std::string todos;
        // Byte zero is left out. Every other byte must come back unchanged, which means no two
        // bytes share a character in either page.
        for (int i = 1; i < 256; ++i)
            todos.push_back(static_cast<char>(i));
        EXPECT_EQ(DeUtf8(ParaUtf8(todos, cp), cp), todos);
    }
}

TEST(CodePage, Windows1252) {
    EXPECT_EQ(Utf8ParaCp1252("€ação"), std::string("\x80"
                                                   "a\xE7\xE3o"));
    EXPECT_EQ(Cp1252ParaUtf8("\x80"
                             "a\xE7\xE3o"),
              "€ação");
    // The bytes the page leaves undefined are the C1 controls of the same number, both ways.
    EXPECT_EQ(Cp1252ParaUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(Utf8ParaCp1252("\u0081\u008D\u008F\u0090\u009D"), "\x81\x8D\x8F\x90\x9D");
}

TEST(CodePage, CaractereAusenteViraSubstituto) {
    // A missing character turns into one substitute, '?' unless another is passed, even when its
    // UTF-8 form takes three bytes.
    EXPECT_EQ(Utf8ParaCp850("a€b"), "a?b");
    EXPECT_EQ(DeUtf8("日本", TCodePage::cp1252, '_'), "__");
    EXPECT_FALSE(Representavel("€", TCodePage::cp850));
    EXPECT_TRUE(Representavel("€", TCodePage::cp1252));
}

TEST(CodePage, MarcadorDoCabecalho) {
    // Marker 0 and unknown markers such as 0x57 fall back to cp850. Since cp850 is written as
    // 0x02, a 0 that was read is not written back as 0.
    EXPECT_EQ(CodePageDoMarcador(0x00), TCodePage::cp850);
    EXPECT_EQ(CodePageDoMarcador(0x01), TCodePage::cp437);
    EXPECT_EQ(CodePageDoMarcador(0x02), TCodePage::cp850);
    EXPECT_EQ(CodePageDoMarcador(0x03), TCodePage::cp1252);
    EXPECT_EQ(CodePageDoMarcador(0x57), TCodePage::cp850);
    EXPECT_EQ(MarcadorDoCodePage(TCodePage::cp850), 0x02);
}

TEST(CodePage, Utf8InvalidoNaoQuebra) {
    // A sequence cut short at the end of the text yields a single substitute.
    EXPECT_EQ(Utf8ParaCp850("a\xC3"), "a?");
    EXPECT_EQ(Utf8ParaCp850("\xE0\x80\x80z"), "???z"); // overlong form, byte by byte
}
