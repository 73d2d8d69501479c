/*
 * Tests the XML reader TLeitor. rExtrai cuts the nth element of a numbered level out of Arquivo
 * (level 1) or out of the level above, and stores the result in Grupo; rCampo and rAtributo then
 * read from Grupo, converting by TTipoCampo. A table covers each field type, and single tests
 * cover level limits, end tags and prefixes, exact decimals, conversion errors, tag names sharing
 * a prefix, CNPJ/CPF, PosLast and file loading. The last test reads back what TGerador writes.
 */
#include "esocial/TLeitor.h"
#include "esocial/EeSocialException.h"
#include "esocial/TGerador.h"

#include "common/Excecoes.h"
#include "common/Formatos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace tarvex;
using enum TTipoCampo;

namespace {

// Two evento elements: the first holds two ocorrencia blocks, the second quotes its Id with single
// quotes and has a codigo directly inside.
const std::string kRetorno = "<?xml version=\"1.0\"?><retorno><evento Id=\"ID1\"><ocorrencia><codigo>101</codigo>"
                             "</ocorrencia><ocorrencia><codigo>202</codigo><descricao>Texto &amp; mais</descricao>"
                             "</ocorrencia> </evento><evento Id='ID2'><codigo>7</codigo></evento></retorno>";

TEST(TLeitor, ExtraiPorNivelEItem) {
    TLeitor l;
    l.Arquivo = kRetorno;
    EXPECT_EQ(l.rExtrai(1, "evento"), "<evento Id=\"ID1\"><ocorrencia><codigo>101</codigo></ocorrencia><ocorrencia>"
                                      "<codigo>202</codigo><descricao>Texto &amp; mais</descricao></ocorrencia> "
                                      "</evento>");
    // The fifth argument picks the second occurrence inside the current level-1 element.
    EXPECT_EQ(l.rExtrai(2, "ocorrencia", "", 2),
              "<ocorrencia><codigo>202</codigo><descricao>Texto &amp; mais</descricao></ocorrencia>");
    // Grupo holds the last extraction, so rCampo reads 202 from the second ocorrencia.
    EXPECT_EQ(l.Grupo, l.rExtrai(2, "ocorrencia", "", 2));
    EXPECT_EQ(l.rCampo(tcInt, "codigo").Texto(), "202");
    EXPECT_EQ(l.rExtrai(2, "ocorrencia", "", 3), "");
    EXPECT_EQ(l.rExtrai(1, "evento", "", 2), "<evento Id='ID2'><codigo>7</codigo></evento>");
    // rAtributo reads from Grupo, now the second event, and handles single quotes.
    EXPECT_EQ(l.rAtributo("Id="), "ID2");
    // Level 2 searches inside level 1, which is now the second event.
    EXPECT_EQ(l.rExtrai(2, "ocorrencia"), "");
    EXPECT_EQ(l.Grupo, "");

    // A failed extraction clears Grupo instead of leaving the old text.
    l.Grupo = "algo";
    EXPECT_EQ(l.rExtrai(1, "inexistente"), "");
    EXPECT_EQ(l.Grupo, "");
    // Levels 0 and 11 are both rejected with an exception.
    EXPECT_THROW(l.rExtrai(0, "evento"), EeSocialException);
    EXPECT_THROW(l.rExtrai(11, "evento"), EeSocialException);
}

TEST(TLeitor, ExtraiComTagFimEPrefixo) {
    TLeitor l;
    l.Arquivo = "<a><ini>1</ini><meio>x</meio><fim>2</fim></a>";
    // The third argument is an end tag, so the cut runs from <ini through </fim>.
    EXPECT_EQ(l.rExtrai(1, "ini", "fim"), "<ini>1</ini><meio>x</meio><fim>2</fim>");
    // A tag name followed by ":" (prefixed form) is found too.
    l.Arquivo = "<s:Body><r:x>1</r:x></s:Body>";
    // The tag name "s" also matches the prefixed element "s:Body", and the whole element is
    // returned.
    EXPECT_EQ(l.rExtrai(1, "s"), "<s:Body><r:x>1</r:x></s:Body>");
}

struct CasoCampo {
    const char* nome;
    TTipoCampo tipo;
    std::string tag;
    std::string esperado; // text form of the value read (process formats)
};

void PrintTo(const CasoCampo& c, std::ostream* os) {
    *os << c.nome;
}

class CampoTest : public ::testing::TestWithParam<CasoCampo> {
protected:
    void SetUp() override { AjustaFormatos(); }
};

// Mixes entities, a tag spelled "Inteiro" for a case-insensitive lookup, empty and self-closing
// elements, and one decimal field holding a non-number.
const std::string kGrupo =
    "<g><texto> A &amp;lt; B &quot;c&quot; &#39;d&#39; &#xE7;&#x4E2D; &#xZZ; </texto><Inteiro>00123</Inteiro>"
    "<intruim>12a3</intruim><dat>2024-01-31</dat><dathor>2024-01-31T13:05:09</dathor><hor>07:08:09</hor>"
    "<datcfe>20240131</datcfe><horcfe>070809</horcfe><datvcto>31/01/2024</datvcto>"
    "<dathorcfe>20240131130509</dathorcfe><esp> 1&amp;2 </esp><v2>1234.56</v2><v2v>1234,56</v2v>"
    "<v10>0.1234567891</v10><vazio></vazio><curto/><v4>x</v4></g>";

TEST_P(CampoTest, ConverteCadaTipo) {
    TLeitor l;
    l.Grupo = kGrupo;
    EXPECT_EQ(l.rCampo(GetParam().tipo, GetParam().tag).Texto(), GetParam().esperado);
}

// tcStr undoes one level of escaping: "&amp;lt;" becomes "&lt;", &#xE7; and &#x4E2D; become UTF-8
// and the malformed &#xZZ; stays. tcEsp keeps the raw text, trimmed. tcInt keeps only digits, so
// "12a3" is 123. An empty date reads as 30/12/1899.
INSTANTIATE_TEST_SUITE_P(
    Casos, CampoTest,
    ::testing::Values(
        CasoCampo{"StrDesfazEscapeUmaVez", tcStr, "texto", "A &lt; B \"c\" 'd' ç中 &#xZZ;"},
        CasoCampo{"IntIgnoraCaixaDaTag", tcInt, "inteiro", "123"}, CasoCampo{"IntSoDigitos", tcInt, "intruim", "123"},
        CasoCampo{"IntVazio", tcInt, "vazio", "0"}, CasoCampo{"IntAusente", tcInt, "nada", "0"},
        CasoCampo{"Dat", tcDat, "dat", "31/01/2024"}, CasoCampo{"DatHor", tcDatHor, "dathor", "31/01/2024 13:05:09"},
        CasoCampo{"Hor", tcHor, "hor", "07:08:09"}, CasoCampo{"DatCFe", tcDatCFe, "datcfe", "31/01/2024"},
        CasoCampo{"HorCFe", tcHorCFe, "horcfe", "07:08:09"}, CasoCampo{"DatVcto", tcDatVcto, "datvcto", "31/01/2024"},
        CasoCampo{"DatHorCFe", tcDatHorCFe, "dathorcfe", "31/01/2024 13:05:09"},
        CasoCampo{"DatVazia", tcDat, "vazio", "30/12/1899"}, CasoCampo{"EspComoEsta", tcEsp, "esp", "1&amp;2"},
        CasoCampo{"De2Ponto", tcDe2, "v2", "1234,56"}, CasoCampo{"De2Virgula", tcDe2, "v2v", "1234,56"},
        CasoCampo{"De10", tcDe10, "v10", "0,1234567891"}, CasoCampo{"De2Invalido", tcDe2, "v4", "0"},
        CasoCampo{"De2Vazio", tcDe4, "vazio", "0"}, CasoCampo{"ElementoCurto", tcStr, "curto", ""}),
    [](const ::testing::TestParamInfo<CasoCampo>& i) { return std::string(i.param.nome); });

TEST(TLeitor, DecimalLidoComoMoedaExata) {
    TLeitor l;
    l.Grupo = "<v>922337203685477.5807</v>";
    // The largest Currency value is read exactly into the raw INT64_MAX, with no rounding on the
    // way.
    const TValorCampo v = l.rCampo(tcDe4, "v");
    EXPECT_EQ(v.Moeda(), Currency::DeBruto(INT64_MAX));
}

TEST(TLeitor, TiposSemConversaoEDatasCurtas) {
    TLeitor l;
    l.Grupo = "<b>true</b><d>2024-01</d>";
    // These three types have no read conversion and throw with the tag and content in the message.
    for (TTipoCampo t : {tcBoolStr, tcStrOrig, tcNumStr}) {
        try {
            l.rCampo(t, "b");
            ADD_FAILURE() << "no exception";
        } catch (const EeSocialException& e) {
            EXPECT_STREQ(e.what(), "Tag <b> com conteúdo inválido. true");
        }
    }
    // A date that is too short and one with month 13 both raise EConvertError.
    EXPECT_THROW(l.rCampo(tcDat, "d"), EConvertError);
    l.Grupo = "<d>2024-13-01</d>";
    EXPECT_THROW(l.rCampo(tcDat, "d"), EConvertError);
}

TEST(TLeitor, TagParadaEPrefixoDeNome) {
    TLeitor l;
    l.Grupo =
        "<ideEmpregador><nrInscricao>9</nrInscricao><nrInsc>1</nrInsc></ideEmpregador><outro><cpf>2</cpf></outro>";
    EXPECT_EQ(l.rCampo(tcStr, "nrInsc").Texto(), "1"); // not the longer nrInscricao
    EXPECT_EQ(l.rCampo(tcStr, "cpf").Texto(), "2");
    // The third argument is a stop tag: the search ends at "<outro", so a cpf after it is missed
    // and an nrInsc before it is found. A stop tag that does not occur leaves the whole group
    // searched.
    EXPECT_EQ(l.rCampo(tcStr, "cpf", "outro").Texto(), "");
    EXPECT_EQ(l.rCampo(tcStr, "nrInsc", "outro").Texto(), "1");
    EXPECT_EQ(l.rCampo(tcStr, "nrInsc", "inexistente").Texto(), "1");
}

TEST(TLeitor, CNPJOuCPF) {
    TLeitor l;
    l.Grupo = "<x><CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF></x>";
    // CNPJ is tried first; an empty CNPJ falls back to CPF, and with neither present the result is
    // "".
    EXPECT_EQ(l.rCampoCNPJCPF(), "11222333000181");
    l.Grupo = "<x><CNPJ></CNPJ><CPF>12345678909</CPF></x>";
    EXPECT_EQ(l.rCampoCNPJCPF(), "12345678909");
    l.Grupo = "<x/>";
    EXPECT_EQ(l.rCampoCNPJCPF(), "");
}

TEST(TLeitor, Atributos) {
    TLeitor l;
    l.Grupo = "<eSocial xmlns=\"urn:a\"><evtX Id=\"ID1&amp;2\" x='b'><y Id='Z'/></evtX></eSocial>";
    // Entities in attribute values are undone, and the second argument starts the search at "<y".
    EXPECT_EQ(l.rAtributo("Id="), "ID1&2");
    EXPECT_EQ(l.rAtributo("Id=", "<y"), "Z");
    EXPECT_EQ(l.rAtributo("x="), "b");
    EXPECT_EQ(l.rAtributo("nada="), "");
    l.Grupo = "<a Id=\"sem fim></a>";
    // A value with no closing quote yields "".
    EXPECT_EQ(l.rAtributo("Id="), "");
}

TEST(TLeitor, PosLast) {
    // Returns the 1-based position of the last occurrence: "ab" last starts at index 4 of
    // "xabyab", giving 5. A missing or empty needle gives 0.
    EXPECT_EQ(TLeitor::PosLast("ab", "xabyab"), 5);
    EXPECT_EQ(TLeitor::PosLast("ab", "xaby"), 2);
    EXPECT_EQ(TLeitor::PosLast("zz", "xaby"), 0);
    EXPECT_EQ(TLeitor::PosLast("", "xaby"), 0);
}

TEST(TLeitor, CarregarArquivo) {
    const auto caminho =
        std::filesystem::temp_directory_path() / ("tarvex_leitor_" + std::to_string(::getpid()) + ".xml");
    {
        std::ofstream f(caminho, std::ios::binary);
        f << kRetorno;
    }
    TLeitor l;
    EXPECT_TRUE(l.CarregarArquivo(caminho.string()));
    EXPECT_EQ(l.Arquivo, kRetorno);
    std::filesystem::remove(caminho);
    // A missing file returns false rather than throwing.
    EXPECT_FALSE(l.CarregarArquivo(caminho.string()));
    // The stream overload loads the same way as a file.
    std::istringstream s("<a/>");
    EXPECT_TRUE(l.CarregarArquivo(s));
    EXPECT_EQ(l.Arquivo, "<a/>");
}

// What the generator writes, the reader reads back.
TEST(TLeitor, LeOQueOGeradorEscreve) {
    // Called directly because this test has no fixture and the date and decimal texts depend on
    // it.
    AjustaFormatos();
    TGerador g;
    g.wGrupo("evt Id=\"ID9\"");
    g.wCampo(tcStr, "", "nome", 1, 60, 1, "Café & <Cia> \"A\" 'B' &lt;");
    g.wCampo(tcDe2, "", "valor", 1, 14, 1, Currency::DeTexto("1234,5"));
    g.wCampo(tcDat, "", "data", 10, 10, 1, TDateTime::Data(2024, 2, 29));
    g.wCampo(tcInt, "", "qtd", 3, 3, 1, 7);
    g.wGrupo("/evt");
    TLeitor l;
    l.Arquivo = g.ArquivoFormatoXML;
    l.rExtrai(1, "evt");
    EXPECT_EQ(l.rAtributo("Id="), "ID9");
    // The writer removed the accent and escaped the markup; the reader undoes one level of
    // escaping, so the "&lt;" in the input comes back unchanged.
    EXPECT_EQ(l.rCampo(tcStr, "nome").Texto(), "Cafe & <Cia> \"A\" 'B' &lt;");
    EXPECT_EQ(l.rCampo(tcDe2, "valor").Moeda(), Currency::DeTexto("1234,5"));
    // The leap day survives the write and read round trip unchanged.
    EXPECT_EQ(l.rCampo(tcDat, "data").Data(), TDateTime::Data(2024, 2, 29));
    EXPECT_EQ(l.rCampo(tcInt, "qtd").Texto(), "7");
}

} // namespace
