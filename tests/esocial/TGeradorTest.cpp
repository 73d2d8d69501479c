/*
 * Tests the XML writer TGerador. Each wCampo call appends one element to ArquivoFormatoXML and may
 * push messages onto ListaDeAlertas; those messages are built from the FormatoAlerta template and
 * the chain of tags opened with wGrupo. Parameterised tables fix how each TTipoCampo renders a
 * value, when a value counts as empty, and which size and decimal alerts follow. Single tests
 * cover exact Currency output, the Opcoes switches, text filtering, the tag chain, CNPJ/CPF fields
 * and saving to a file. Cases that depend on number or date formats call AjustaFormatos first.
 */
#include "esocial/TGerador.h"
#include "esocial/EeSocialException.h"

#include "common/Formatos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace tarvex;
using enum TTipoCampo;

namespace {

// The alert line of the default template for a field T outside any group.
std::string Alerta(const std::string& msg, const std::string& tag = "T") {
    // Expected alert for a field written with an empty ID and no open group, so nothing follows
    // "TAG:" and the parentheses are empty.
    return "TAG: ID:/" + tag + "() - " + msg + ".";
}

TDateTime Dt(int a, int m, int d, int h = 0, int n = 0, int s = 0) {
    return TDateTime::DataHora(a, m, d, h, n, s);
}

// min and max bound the text length; ocorrencias 0 means an empty value is left out, and 1 means
// it is written as an empty tag.
struct CasoTipo {
    const char* nome;
    TTipoCampo tipo;
    TValorCampo valor;
    int min, max, ocorrencias;
    std::string xml;
    std::vector<std::string> alertas;
};

// Prints only the case name instead of gtest's default byte dump of the struct.
void PrintTo(const CasoTipo& c, std::ostream* os) {
    *os << c.nome;
}

class TipoCampoTest : public ::testing::TestWithParam<CasoTipo> {
protected:
    // The expected texts rely on the formats AjustaFormatos sets, e.g. Currency "10,50" written as
    // tcStr gives "10,5".
    void SetUp() override { AjustaFormatos(); }
};

// Examples from the table: tcInt 7 with min 3 pads to "007" and -7 gives "-07". A zero int is left
// out when optional but written "0" without an alert when required. tcBoolStr false is never
// empty, and a date of 1899-12-30 carrying only a time counts as an empty date.
TEST_P(TipoCampoTest, TextoEVazio) {
    const CasoTipo& c = GetParam();
    TGerador g;
    // Arguments are type, ID, tag, min, max, occurrences and value; the ID stays empty, which is
    // why alerts read "ID:/T".
    g.wCampo(c.tipo, "", "T", c.min, c.max, c.ocorrencias, c.valor);
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
    EXPECT_EQ(g.ListaDeAlertas, c.alertas);
}

// A required empty value gives this alert only when min is above 0; with min 0 the empty tag is
// written silently.
const std::string kNenhum = Alerta("Nenhum valor informado");

// One or more rows for every field type: its text form and when it counts as empty.
INSTANTIATE_TEST_SUITE_P(
    TabelaDeTipos, TipoCampoTest,
    ::testing::Values(
        CasoTipo{"StrAparado", tcStr, "  abc  ", 0, 10, 0, "<T>abc</T>", {}},
        CasoTipo{"StrBrancoOpcional", tcStr, "   ", 0, 10, 0, "", {}},
        CasoTipo{"StrBrancoObrigatorio", tcStr, "   ", 1, 10, 1, "<T/>", {kNenhum}},
        CasoTipo{"StrBrancoObrigatorioMinimoZero", tcStr, "", 0, 10, 1, "<T/>", {}},
        CasoTipo{"StrDeInteiro", tcStr, 42, 0, 10, 0, "<T>42</T>", {}},
        CasoTipo{"StrDeCaractere", tcStr, 'S', 0, 10, 0, "<T>S</T>", {}},
        CasoTipo{"StrDeMoeda", tcStr, Currency::DeTexto("10,50"), 0, 10, 0, "<T>10,5</T>", {}},
        CasoTipo{"StrOrigNaoAparaAntesDoFiltro", tcStrOrig, "ab ", 3, 3, 1, "<T>ab</T>", {}},
        CasoTipo{"StrOrigVazio", tcStrOrig, "", 0, 3, 0, "", {}},
        CasoTipo{"NumStrPreenchido", tcNumStr, " 12 ", 5, 5, 1, "<T>00012</T>", {}},
        CasoTipo{"NumStrVazioOpcional", tcNumStr, "", 5, 5, 0, "", {}},
        CasoTipo{"NumStrVazioObrigatorio", tcNumStr, "", 2, 2, 1, "<T/>", {kNenhum}},
        CasoTipo{"IntSeteMinimoTres", tcInt, 7, 3, 5, 1, "<T>007</T>", {}},
        CasoTipo{"IntZeroOpcional", tcInt, 0, 1, 5, 0, "", {}},
        CasoTipo{"IntZeroObrigatorio", tcInt, 0, 1, 5, 1, "<T>0</T>", {}},
        CasoTipo{"IntDeTexto", tcInt, "42", 1, 5, 1, "<T>42</T>", {}},
        CasoTipo{"IntTextoInvalido", tcInt, "4x", 1, 5, 1, "<T>0</T>", {}},
        CasoTipo{"IntFracionario", tcInt, 3.5, 1, 5, 1, "<T>0</T>", {}},
        CasoTipo{"IntNegativoPreenchido", tcInt, -7, 3, 5, 1, "<T>-07</T>", {}},
        CasoTipo{"De2Double", tcDe2, 1234.5, 1, 14, 1, "<T>1234.50</T>", {}},
        CasoTipo{"De2Moeda", tcDe2, Currency::DeTexto("1234,5"), 1, 14, 1, "<T>1234.50</T>", {}},
        CasoTipo{"De2ZeroOpcional", tcDe2, 0.0, 1, 14, 0, "", {}},
        CasoTipo{"De2ZeroObrigatorio", tcDe2, 0.0, 1, 14, 1, "<T>0.00</T>", {}},
        CasoTipo{"De2MoedaZeroOpcional", tcDe2, Currency(), 1, 14, 0, "", {}},
        CasoTipo{"De2NaoNumero", tcDe2, "abc", 1, 14, 1, "<T>0.00</T>", {}},
        CasoTipo{"De2TextoComVirgula", tcDe2, "12,5", 1, 14, 1, "<T>12.50</T>", {}},
        CasoTipo{"De2Negativo", tcDe2, -2.5, 1, 14, 1, "<T>-2.50</T>", {}},
        CasoTipo{"De3", tcDe3, 1.5, 1, 14, 1, "<T>1.500</T>", {}},
        CasoTipo{"De4Moeda", tcDe4, Currency::DeBruto(1), 1, 14, 1, "<T>0.0001</T>", {}},
        CasoTipo{"De6Moeda", tcDe6, Currency::DeTexto("1,5"), 1, 14, 1, "<T>1.500000</T>", {}},
        CasoTipo{"De10", tcDe10, 0.1, 1, 14, 1, "<T>0.1000000000</T>", {}},
        CasoTipo{"De2Inteiro", tcDe2, 15, 1, 14, 1, "<T>15.00</T>", {}},
        CasoTipo{"De2NaoFinito", tcDe2, std::nan(""), 1, 14, 1, "<T>0.00</T>", {}},
        CasoTipo{"De2DoubleGrande", tcDe2, 1e15, 1, 20, 1, "<T>1000000000000000.00</T>", {}},
        CasoTipo{"IntMinimo", tcInt, INT64_MIN, 1, 20, 1, "<T>-9223372036854775808</T>", {}},
        CasoTipo{"DatForaDaFaixa", tcDat, 1e300, 10, 10, 0, "", {}},
        CasoTipo{"HorNaoFinita", tcHor, std::nan(""), 8, 8, 0, "", {}},
        CasoTipo{"Dat", tcDat, Dt(2024, 1, 31), 10, 10, 1, "<T>2024-01-31</T>", {}},
        CasoTipo{"DatZeroObrigatorio", tcDat, TDateTime(), 10, 10, 1, "<T/>", {kNenhum}},
        CasoTipo{"DatZeroOpcional", tcDat, TDateTime(), 10, 10, 0, "", {}},
        CasoTipo{"DatSoHoraEVazia", tcDat, Dt(1899, 12, 30, 10, 0, 0), 10, 10, 0, "", {}},
        CasoTipo{"DatDeTexto", tcDat, "05/03/2021", 10, 10, 1, "<T>2021-03-05</T>", {}},
        CasoTipo{"DatCFe", tcDatCFe, Dt(2024, 1, 31), 8, 8, 1, "<T>20240131</T>", {}},
        CasoTipo{"DatVcto", tcDatVcto, Dt(2024, 1, 31), 10, 10, 1, "<T>31/01/2024</T>", {}},
        CasoTipo{"DatHor", tcDatHor, Dt(2024, 1, 31, 13, 5, 9), 19, 19, 1, "<T>2024-01-31T13:05:09</T>", {}},
        CasoTipo{"DatHorSemData", tcDatHor, Dt(1899, 12, 30, 13, 5, 9), 19, 19, 0, "", {}},
        CasoTipo{"Hor", tcHor, Dt(1899, 12, 30, 13, 5, 9), 8, 8, 1, "<T>13:05:09</T>", {}},
        CasoTipo{"HorZeroObrigatorio", tcHor, Dt(2024, 1, 31), 8, 8, 1, "<T/>", {kNenhum}},
        CasoTipo{"HorCFe", tcHorCFe, Dt(2024, 1, 31, 7, 8, 9), 6, 6, 1, "<T>070809</T>", {}},
        CasoTipo{"BoolStrVerdadeiro", tcBoolStr, true, 4, 5, 1, "<T>true</T>", {}},
        CasoTipo{"BoolStrFalsoNuncaVazio", tcBoolStr, false, 4, 5, 0, "<T>false</T>", {}},
        CasoTipo{"Esp", tcEsp, " 123 ", 3, 3, 1, "<T>123</T>", {}},
        CasoTipo{"EspNaoNumerico", tcEsp, "12a", 3, 3, 1, "<T>12a</T>", {Alerta("Conteúdo inválido")}},
        CasoTipo{"EspVazioObrigatorio", tcEsp, "", 3, 3, 1, "<T/>", {kNenhum}},
        CasoTipo{"EspVazioOpcional", tcEsp, "", 3, 3, 0, "", {}},
        CasoTipo{"DatHorCFeNuncaEscrito", tcDatHorCFe, Dt(2024, 1, 31, 7, 8, 9), 0, 14, 0, "<T></T>", {}}),
    [](const ::testing::TestParamInfo<CasoTipo>& i) { return std::string(i.param.nome); });

// Same shape as CasoTipo, but with at most one expected alert message.
struct CasoTamanho {
    const char* nome;
    TTipoCampo tipo;
    TValorCampo valor;
    int min, max, ocorrencias;
    std::string xml;
    std::string alerta; // "" = none
};

void PrintTo(const CasoTamanho& c, std::ostream* os) {
    *os << c.nome;
}

class TamanhoTest : public ::testing::TestWithParam<CasoTamanho> {
protected:
    void SetUp() override { AjustaFormatos(); }
};

TEST_P(TamanhoTest, MensagemDeTamanhoEOcorrencia) {
    const CasoTamanho& c = GetParam();
    TGerador g;
    g.wCampo(c.tipo, "", "T", c.min, c.max, c.ocorrencias, c.valor);
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
    // The message after EXPECT_TRUE is evaluated only when the check fails, that is when the list
    // is non-empty, so front() is never called on an empty list.
    if (c.alerta.empty())
        EXPECT_TRUE(g.ListaDeAlertas.empty()) << g.ListaDeAlertas.front();
    else
        EXPECT_EQ(g.ListaDeAlertas, std::vector<std::string>{Alerta(c.alerta)});
}

// "ação" is filtered to "acao" before the length check, so 4 characters fit max 4. Under max 7,
// 12345.67 passes but 123456.78 alerts, and the bracket shows the value in the process format
// "123456,78". 1.234 and Currency 1,2350 are rounded to 1.23 and 1.24 with an alert, while digits
// beyond the tenth decimal place are ignored.
INSTANTIATE_TEST_SUITE_P(
    Casos, TamanhoTest,
    ::testing::Values(CasoTamanho{"UmCaractereMinimoDois", tcStr, "a", 2, 5, 1, "<T>a</T>", ""},
                      CasoTamanho{"TresCaracteresMinimoCinco", tcStr, "abc", 5, 10, 1, "<T>abc</T>",
                                  "Tamanho menor que o mínimo permitido [abc]"},
                      CasoTamanho{"MaiorQueMaximoEscritoInteiro", tcStr, "abcdef", 1, 3, 1, "<T>abcdef</T>",
                                  "Tamanho maior que o máximo permitido [abcdef]"},
                      CasoTamanho{"ContaCaracteresNaoBytes", tcStr, "ação", 1, 4, 1, "<T>acao</T>", ""},
                      CasoTamanho{"ValorComoDadoNoColchete", tcDe2, 123456.78, 1, 7, 1, "<T>123456.78</T>",
                                  "Tamanho maior que o máximo permitido [123456,78]"},
                      CasoTamanho{"SeparadorContaNoTamanho", tcDe2, 12345.67, 1, 7, 1, "<T>12345.67</T>", ""},
                      CasoTamanho{"CasasDecimaisDouble", tcDe2, 1.234, 1, 14, 1, "<T>1.23</T>",
                                  "Numero máximo de casas decimais permitidas 2"},
                      CasoTamanho{"CasasDecimaisMoeda", tcDe2, Currency::DeTexto("1,2350"), 1, 14, 1, "<T>1.24</T>",
                                  "Numero máximo de casas decimais permitidas 2"},
                      CasoTamanho{"CasasAlemDaDecimaNaoContam", tcDe2, "1.00000000001", 1, 14, 1, "<T>1.00</T>", ""},
                      CasoTamanho{"DecimaisExatosSemAlerta", tcDe4, Currency::DeTexto("0,1234"), 1, 14, 1,
                                  "<T>0.1234</T>", ""},
                      CasoTamanho{"ObrigatorioVazioSemColchete", tcStr, "", 3, 5, 1, "<T/>", "Nenhum valor informado"}),
    [](const ::testing::TestParamInfo<CasoTamanho>& i) { return std::string(i.param.nome); });

TEST(TGerador, MoedaNaoPassaPorDouble) {
    TGerador g;
    // The largest Currency: a double would print 922337203685477.6250.
    g.wCampo(tcDe4, "", "V", 1, 20, 1, Currency::DeBruto(INT64_MAX));
    // Halves round away from zero: 0,005 becomes 0.01 and -1234,565 becomes -1234.57.
    g.wCampo(tcDe2, "", "W", 1, 20, 1, Currency::DeTexto("0,005"));
    g.wCampo(tcDe2, "", "X", 1, 20, 1, Currency::DeTexto("-1234,565"));
    EXPECT_EQ(g.ArquivoFormatoXML, "<V>922337203685477.5807</V><W>0.01</W><X>-1234.57</X>");
}

TEST(TGerador, SuprimirDecimaisEDecimalChar) {
    TGerador g;
    // Decimals are suppressed only for a whole value: 150 gives "150", but 1.5 still gives "1.50".
    g.Opcoes.SuprimirDecimais = true;
    g.wCampo(tcDe2, "", "A", 1, 3, 1, 150.0);
    g.wCampo(tcDe2, "", "B", 1, 5, 1, 1.5);
    g.Opcoes.SuprimirDecimais = false;
    // DecimalChar changes only the separator written; the digit count stays two.
    g.Opcoes.DecimalChar = ',';
    g.wCampo(tcDe2, "", "C", 1, 5, 1, 1.5);
    EXPECT_EQ(g.ArquivoFormatoXML, "<A>150</A><B>1.50</B><C>1,50</C>");
    EXPECT_TRUE(g.ListaDeAlertas.empty());
}

TEST(TGerador, FiltroDeTexto) {
    TGerador g;
    // Accents are removed and the five XML characters escaped. CR LF, a lone CR and a lone LF each
    // become a single ";", and a double space collapses to one.
    g.wCampo(tcStr, "", "T", 1, 200, 1, "Ação & <Cia> \"X\" 'y'\r\nlinha  dois\rtrês\nquatro");
    EXPECT_EQ(g.ArquivoFormatoXML, "<T>Acao &amp; &lt;Cia&gt; &quot;X&quot; &#39;y&#39;;linha dois;tres;quatro</T>");
    // An already escaped entity is escaped again, so callers must pass raw text.
    EXPECT_EQ(g.FiltraTexto("&amp;"), "&amp;amp;");
    // Latin-1 letters by code point; anything else outside printable ASCII becomes a blank.
    EXPECT_EQ(g.FiltraTexto("ÀÁÂÃÄÅÆÇÈËÌÏÐÑÒÖ×ØÙÜÝÞßàæçèëìïðñòö÷øùüýþÿ"), "AAAAAAACEEIIDNOOx0UUYbBaaceeiionoo/0uuyby");
    // Tab, 0x01, backspace and DEL each become one blank.
    EXPECT_EQ(g.FiltraTexto("a\tb\x01"
                            "c\bd\x7f"
                            "e"),
              "a b c d e");
    // Symbols outside the letter map become blanks, which are then collapsed and trimmed from the
    // end, leaving "R$ 5".
    EXPECT_EQ(g.FiltraTexto("R$ 5 € ª º ¼ 中"), "R$ 5");
    EXPECT_EQ(g.FiltraTexto("  \r\n  "), "");
    EXPECT_EQ(g.FiltraTexto("\xff\xfe ok"), "ok"); // invalid UTF-8
    // With both options off, accents and double spaces stay, but escaping and the tab-to-blank
    // mapping still apply.
    g.Opcoes.RetirarAcentos = false;
    g.Opcoes.RetirarEspacos = false;
    EXPECT_EQ(g.FiltraTexto("Ação  <b>\tx"), "Ação  &lt;b&gt; x");
}

TEST(TGerador, ParseTextoXMLFalseEscreveComoEsta) {
    TGerador g;
    // The eighth argument false skips filtering, so markup and accents are written as given.
    g.wCampo(tcStr, "", "T", 1, 20, 1, "<a>ção</a>", "", false);
    EXPECT_EQ(g.ArquivoFormatoXML, "<T><a>ção</a></T>");
}

// Writes the opening of a rubric table event as the event writers do.
void AbreRubrica(TGerador& g) {
    g.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    g.wGrupo("eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtTabRubrica/v02_04_02\"");
    g.wGrupo("evtTabRubrica Id=\"ID1123456780000002024013112000000001\"");
    g.wGrupo("ideEvento");
    g.wCampo(tcStr, "", "tpAmb", 1, 1, 1, "2");
    g.wGrupo("/ideEvento");
    g.wGrupo("infoRubrica");
    g.wGrupo("inclusao");
    g.wGrupo("ideRubrica");
}

TEST(TGerador, AlertaComCadeiaDeTags) {
    TGerador g;
    AbreRubrica(g);
    g.wCampo(tcStr, "", "codRubr", 1, 30, 1, "");
    ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
    // The chain lists only the groups still open, with their attributes and the declaration, and
    // leaves out the closed ideEvento.
    EXPECT_EQ(g.ListaDeAlertas[0],
              "TAG:<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtTabRubrica/v02_04_02\">"
              "<evtTabRubrica Id=\"ID1123456780000002024013112000000001\"><infoRubrica><inclusao><ideRubrica>"
              " ID:/codRubr() - Nenhum valor informado.");
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtTabRubrica/v02_04_02\">"
              "<evtTabRubrica Id=\"ID1123456780000002024013112000000001\"><ideEvento><tpAmb>2</tpAmb></ideEvento>"
              "<infoRubrica><inclusao><ideRubrica><codRubr/>");
}

TEST(TGerador, CadeiaDeTagsAoFechar) {
    TGerador g;
    AbreRubrica(g);
    g.wGrupo("/ideRubrica");
    g.wGrupo("/inclusao");
    g.wGrupo("/infoRubrica");
    g.wGrupo("/evtTabRubrica");
    // Groups opened with attributes stay in the chain after they are closed.
    EXPECT_EQ(g.TagNivel(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                            "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtTabRubrica/v02_04_02\">"
                            "<evtTabRubrica Id=\"ID1123456780000002024013112000000001\">");

    // Closing det also drops the still-open prod that follows it, leaving only "<a>".
    TGerador d;
    d.wGrupo("a");
    d.wGrupo("det nItem=\"1\"");
    d.wGrupo("prod");
    d.wGrupo("/det");
    EXPECT_EQ(d.TagNivel(), "<a>");
}

TEST(TGerador, IdentacaoEAtributo) {
    TGerador g;
    // Each tag goes on its own line ending in CR LF, indented three spaces per level; the padded
    // attribute is trimmed to a single leading blank.
    g.Opcoes.IdentarXML = true;
    g.wGrupo("?xml version=\"1.0\"?", "", false);
    g.wGrupo("a");
    g.wGrupo("b");
    g.wCampo(tcStr, "", "c", 1, 5, 1, "x", "", true, " k=\"1\" ");
    g.wGrupo("/b");
    g.wGrupo("/a");
    EXPECT_EQ(g.ArquivoFormatoXML, "<?xml version=\"1.0\"?>\r\n<a>\r\n   <b>\r\n      <c k=\"1\">x</c>\r\n   </b>\r\n"
                                   "</a>\r\n");
}

TEST(TGerador, OpcoesDeSaida) {
    TGerador g;
    // min 0, so the empty required field raises no alert; the option only picks between an
    // open/close pair and a self-closing tag, and the attribute is kept either way.
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.wCampo(tcStr, "", "a", 0, 5, 1, "", "", true, "k=\"1\"");
    g.Opcoes.TagVaziaNoFormatoResumido = true;
    g.wCampo(tcStr, "", "b", 0, 5, 1, "", "", true, "k=\"1\"");
    EXPECT_EQ(g.ArquivoFormatoXML, "<a k=\"1\"></a><b k=\"1\"/>");

    TGerador v;
    // Nothing is written, but the length check still runs: "abc" is shorter than 5 and gives one
    // alert.
    v.Opcoes.SomenteValidar = true;
    v.wCampo(tcStr, "", "T", 5, 10, 1, "abc");
    EXPECT_EQ(v.ArquivoFormatoXML, "");
    EXPECT_EQ(v.ListaDeAlertas.size(), 1u);
}

TEST(TGerador, FormatoAlertaEWAlerta) {
    TGerador g;
    // %TAG% appears twice and both copies are replaced; the ID is kept as given while the
    // description is trimmed.
    g.Opcoes.FormatoAlerta = "%ID%|%TAG%|%DESCRICAO%|%MSG%|%TAG%|%TAGNIVEL%";
    g.wGrupo("grp");
    g.wAlerta(" X1 ", "qtd", "  lista de itens  ", "Quantidade excedida");
    // A message that is blank after trimming adds no alert, so only two alerts are expected.
    g.wAlerta("X2", "qtd", "", "   ");
    // A replaced text holding a marker is not replaced again.
    g.wAlerta("%TAG%", "t", "", "m");
    ASSERT_EQ(g.ListaDeAlertas.size(), 2u);
    EXPECT_EQ(g.ListaDeAlertas[0], " X1 |qtd|lista de itens|Quantidade excedida|qtd|<grp>");
    // The ID "%TAG%" stays literal, and %TAG% later in the template still takes the tag "t".
    EXPECT_EQ(g.ListaDeAlertas[1], "%TAG%|t||m|t|<grp>");
}

struct CasoDocumento {
    const char* nome;
    std::string valor;
    bool obrigatorio;
    std::string xml;
    std::vector<std::string> alertas;
};

void PrintTo(const CasoDocumento& c, std::ostream* os) {
    *os << c.nome;
}

class CNPJCPFTest : public ::testing::TestWithParam<CasoDocumento> {};

TEST_P(CNPJCPFTest, CampoEVerificacao) {
    const CasoDocumento& c = GetParam();
    TGerador g;
    // Eleven digits are written as CPF and other lengths as CNPJ, after punctuation is stripped
    // and zeros padded to 11 or 14. An empty optional value writes nothing, and an empty required
    // one writes 14 zeros with an alert. Fifteen digits give three alerts, the last one under the
    // combined tag CNPJ-CPF.
    g.wCampoCNPJCPF("", "", c.valor, c.obrigatorio);
    EXPECT_EQ(g.ArquivoFormatoXML, c.xml);
    EXPECT_EQ(g.ListaDeAlertas, c.alertas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CNPJCPFTest,
    ::testing::Values(
        CasoDocumento{"CPFValido", " 123.456.789-09 ", true, "<CPF>12345678909</CPF>", {}},
        CasoDocumento{"CPFCurtoPreenchido", "1", true, "<CPF>00000000001</CPF>", {Alerta("Conteúdo inválido", "CPF")}},
        CasoDocumento{"CNPJValido", "11.222.333/0001-81", true, "<CNPJ>11222333000181</CNPJ>", {}},
        CasoDocumento{"CNPJDigitoErrado",
                      "11222333000182",
                      true,
                      "<CNPJ>11222333000182</CNPJ>",
                      {Alerta("Conteúdo inválido", "CNPJ")}},
        CasoDocumento{"CNPJDozeDigitosPreenchido",
                      "222333000181",
                      true,
                      "<CNPJ>00222333000181</CNPJ>",
                      {Alerta("Conteúdo inválido", "CNPJ")}},
        CasoDocumento{"VazioOpcional", "", false, "", {}},
        CasoDocumento{
            "VazioObrigatorio", "", true, "<CNPJ>00000000000000</CNPJ>", {Alerta("Conteúdo inválido", "CNPJ")}},
        CasoDocumento{"QuinzeDigitos",
                      "112223330001810",
                      true,
                      "<CNPJ>112223330001810</CNPJ>",
                      {Alerta("Tamanho maior que o máximo permitido [112223330001810]", "CNPJ"),
                       Alerta("Conteúdo inválido", "CNPJ"), "TAG: ID:/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido."}}),
    [](const ::testing::TestParamInfo<CasoDocumento>& i) { return std::string(i.param.nome); });

TEST(TGerador, CNPJECPFPorPais) {
    TGerador g;
    // Only country code 1058 writes the number; 249 and 160 write an empty tag without any alert.
    g.wCampoCNPJ("", "11.222.333/0001-81", 1058, true);
    g.wCampoCNPJ("", "11.222.333/0001-81", 249, true);
    g.wCampoCPF("", "12345678909", 1058, true);
    g.wCampoCPF("", "12345678909", 160, true);
    EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>11222333000181</CNPJ><CNPJ/><CPF>12345678909</CPF><CPF/>");
    EXPECT_TRUE(g.ListaDeAlertas.empty());
    // A wrong check digit with code 1058 is reported as invalid content.
    g.wCampoCPF("", "12345678900", 1058, true);
    EXPECT_EQ(g.ListaDeAlertas, std::vector<std::string>{Alerta("Conteúdo inválido", "CPF")});
}

TEST(TGerador, WTextoESalvarArquivo) {
    TGerador g;
    g.wGrupo("a");
    g.wTexto("<x>já</x>");
    g.wGrupo("/a");
    // The process id keeps the temporary name from clashing between test runs in parallel.
    const auto caminho =
        std::filesystem::temp_directory_path() / ("tarvex_gerador_" + std::to_string(::getpid()) + ".xml");
    ASSERT_TRUE(g.SalvarArquivo(caminho.string()));
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "<a><x>já</x></a>");
    std::filesystem::remove(caminho);
    // Saving under a path whose parent is a missing file throws EeSocialException instead of
    // returning false.
    EXPECT_THROW(g.SalvarArquivo((caminho / "nao" / "existe.xml").string()), EeSocialException);
}

} // namespace
