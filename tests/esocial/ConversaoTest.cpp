/*
 * Checks the conversion between enum values and their code texts. It runs a round trip over every
 * table that TabelasDeConversao lists, checks the table and value counts, and checks codes that do
 * not follow enum order. It exercises the sequential and paired table forms on a local enum, the
 * event-type helpers that map events to XML element names and schemas, versions and layouts. Last,
 * it matches element names against the schema files on disk. The test defines its own
 * TabelaConversao overload for TTeste, so ValorDe<TTeste> and TextoDe use whichever table that
 * overload returns.
 */
#include "esocial/esConversaoeSocial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace tarvex;

namespace {

// Lowers only the ASCII letters A to Z, byte by byte, so bytes of multi-byte UTF-8 characters pass
// unchanged and the case-insensitive checks here fold only ASCII.
std::string Minusculas(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// One instance per entry of TabelasDeConversao; each entry carries a name, a value count and the
// text and value lookups.
class TabelaTest : public ::testing::TestWithParam<TDescricaoTabela> {};

// Every value of every table converts to its code text and back, also in lower case; an unknown
// text gives the first value with the flag false.
TEST_P(TabelaTest, IdaEVolta) {
    const TDescricaoTabela& t = GetParam();
    // An empty table would make the loop below pass vacuously, so the test stops on it instead.
    ASSERT_GT(t.total, 0u);
    std::set<std::string> vistos;
    // Values are taken as the contiguous range 0 to total-1.
    for (int v = 0; v < static_cast<int>(t.total); ++v) {
        const std::string texto = t.texto(v);
        // Texts must stay distinct after ASCII lower-casing, otherwise the case-insensitive
        // reverse lookup below could not return v for each of them.
        EXPECT_TRUE(vistos.insert(Minusculas(texto)).second) << t.nome << ": repeated text " << texto;
        bool ok = false;
        EXPECT_EQ(t.valor(texto, ok), v) << t.nome << " " << texto;
        EXPECT_TRUE(ok) << t.nome << " " << texto;
        // Reset so the lower-case lookup has to set the flag itself rather than inherit it.
        ok = false;
        EXPECT_EQ(t.valor(Minusculas(texto), ok), v) << t.nome << " " << texto;
        EXPECT_TRUE(ok);
    }
    // Starts true so the failing lookup must clear it.
    bool ok = true;
    EXPECT_EQ(t.valor("?não existe?", ok), 0) << t.nome;
    EXPECT_FALSE(ok) << t.nome;
}

// gtest needs each instance name to be non-empty, unique and made of letters, digits or
// underscores, so every table's nome must satisfy that.
INSTANTIATE_TEST_SUITE_P(Todas, TabelaTest,
                         ::testing::ValuesIn(TabelasDeConversao().begin(), TabelasDeConversao().end()),
                         [](const ::testing::TestParamInfo<TDescricaoTabela>& i) { return std::string(i.param.nome); });

TEST(Conversao, QuantidadeDeTabelasEValores) {
    // 95 domain enumerations, the event types, schemas, operations, versions, table operations,
    // environment and emission form.
    EXPECT_EQ(TabelasDeConversao().size(), 102u);
    // Keyed by name so the spot checks do not depend on table order; a name that is missing reads
    // as 0 and fails its check.
    std::map<std::string_view, std::size_t> total;
    for (const auto& t : TabelasDeConversao())
        total[t.nome] = t.total;
    EXPECT_EQ(total["TTipoEvento"], 50u);
    EXPECT_EQ(total["TeSocialSchema"], 53u);
    EXPECT_EQ(total["tpuf"], 27u);
    EXPECT_EQ(total["tpCodIncCP"], 28u);
    EXPECT_EQ(total["tpCodIncIRRF"], 46u);
    EXPECT_EQ(total["tpMotivosAfastamento"], 30u);
    EXPECT_EQ(total["TpClassTrib"], 20u);
    EXPECT_EQ(total["TTipoEmissao"], 9u);
}

TEST(Conversao, CodigosParticulares) {
    bool ok = false;
    EXPECT_EQ(ValorDe<tpSimNao>("s", ok), tpSimNao::tpSim);
    EXPECT_TRUE(ok);
    // An unknown text falls back to the first value, tpSim, and only the flag tells it apart from
    // a real "s".
    EXPECT_EQ(ValorDe<tpSimNao>("X", ok), tpSimNao::tpSim);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ValorDe<tpSimNao>("n", ok), tpSimNao::tpNao);
    EXPECT_EQ(TextoDe(tpContPCD::cpcdObrigado), "9");
    EXPECT_EQ(TextoDe(tpTpAso::taDemissional), "8");
    EXPECT_EQ(TextoDe(tpTpAso::taAdmissional), "0");
    EXPECT_EQ(TextoDe(tpMotivosAfastamento::mtvLicencaMaternidade180Dias), "33");
    EXPECT_EQ(TextoDe(tpMotivosAfastamento::mtvServidorPublicoDisponibilidade), "31");
    EXPECT_EQ(TextoDe(tpTpInscAmbTab::atCAEPF), "3");
    EXPECT_EQ(TextoDe(tpTpInsc::tiCAEPF), "3");
    EXPECT_EQ(TextoDe(tpTpInsc::tiCNO), "4");
    EXPECT_EQ(TextoDe(tpTpAcidTransito::tpatNao), "");
    EXPECT_EQ(TextoDe(tpNatEstagio::neObrigatiorio), "O");
    EXPECT_EQ(TextoDe(tpTpAcConv::tacOutrasVerbas), "F");
    EXPECT_EQ(TextoDe(tpNrLeiAnistia::nrLEI10559_2002), "LEI105592002");
    EXPECT_EQ(TextoDe(tpCodIncCP::cicIncidExclusivaEmpregadorSalMaternidade13oSalario), "98");
    EXPECT_EQ(TextoDe(tpCodIncIRRF::ciiIncidenciasuspensajudicialBCIRRFRRA), "95");
    EXPECT_EQ(TextoDe(tpIndSusp::siSemSuspensaoDaExigibilidade), "92");
    EXPECT_EQ(TextoDe(TpClassTrib::ct99), "99");
    EXPECT_EQ(TextoDe(tpuf::ufTO), "TO");
    EXPECT_EQ(ValorDe<tpCodIncCP>("91", ok), tpCodIncCP::cicIncidsuspensajudicialBCSCMensal);
    EXPECT_EQ(ValorDe<TModoLancamento>("ALTERACAO", ok), TModoLancamento::mlAlteracao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoDe(TTipoAmbiente::taHomologacao), "2");
    EXPECT_EQ(TextoDe(TTipoEmissao::teOffLine), "9");
}

// The two table forms, on tables with a repeated text and a missing value.
enum class TTeste { a, b, c, d };
// Sequential form (third field false): b and c share "2", and d has no entry at all.
constexpr TParConversao<TTeste> kSequencial[] = {{TTeste::a, "1"}, {TTeste::b, "2"}, {TTeste::c, "2"}};
// Paired form (third field true): the pairs are out of enum order, and "y" and "Y" differ only in
// case.
constexpr TParConversao<TTeste> kPareada[] = {{TTeste::b, "x"}, {TTeste::c, "y"}, {TTeste::a, "Y"}};
// Chooses which table the overload returns; the test below puts it back to false so other code
// sees the sequential table.
bool gPareada = false;
const TTabelaConversao<TTeste>& TabelaConversao(TTeste) {
    static constexpr TTabelaConversao<TTeste> s{"seq", kSequencial, false};
    static constexpr TTabelaConversao<TTeste> p{"par", kPareada, true};
    return gPareada ? p : s;
}

TEST(Conversao, TabelaSimplesEPareada) {
    bool ok = false;
    gPareada = false;
    EXPECT_EQ(ValorDe<TTeste>("2", ok), TTeste::b); // first match
    EXPECT_EQ(TextoDe(TTeste::c), "2");
    EXPECT_EQ(TextoDe(TTeste::d), ""); // outside the table: no text, no crash
    EXPECT_EQ(ValorDe<TTeste>("9", ok), TTeste::a);
    EXPECT_FALSE(ok);

    // In the paired form, "y" matches both c's "y" and a's "Y" because case is ignored, and the
    // later pair, a, wins.
    gPareada = true;
    EXPECT_EQ(ValorDe<TTeste>("y", ok), TTeste::a); // last match wins
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoDe(TTeste::a), "Y");
    EXPECT_EQ(TextoDe(TTeste::d), "");
    EXPECT_EQ(ValorDe<TTeste>("z", ok), TTeste::b); // value of the first pair
    EXPECT_FALSE(ok);
    gPareada = false;
}

// An event with no element gives "" and schErro; an element written as "S-2100" has no schema
// either.
TEST(Conversao, TiposDeEvento) {
    EXPECT_EQ(TextoDe(TTipoEvento::teS5012), "S-5012");
    EXPECT_EQ(ElementoEvento(TTipoEvento::teS5012), "");
    EXPECT_EQ(SchemaEvento(TTipoEvento::teS5012), TeSocialSchema::schErro);
    EXPECT_EQ(ElementoEvento(TTipoEvento::teS2100), "S-2100");
    EXPECT_EQ(SchemaEvento(TTipoEvento::teS2100), TeSocialSchema::schErro);
    EXPECT_EQ(ElementoEvento(TTipoEvento::teS1298), "evtReabreEvPer");
    EXPECT_EQ(SchemaEvento(TTipoEvento::teS1298), TeSocialSchema::schevtReabreEvper);
    // The schema text is spelled "evtReabreEvPer" while the enum name ends in "Evper", which is
    // why the schema test below compares lower-cased.
    EXPECT_EQ(TextoSchema(SchemaEvento(TTipoEvento::teS1298)), "evtReabreEvPer"); // the official file's spelling
    EXPECT_EQ(TextoSchema(TeSocialSchema::schevtTabRubrica), "evtTabRubrica");
    EXPECT_EQ(TextoSchema(TeSocialSchema::schRetornoProcessamentoLote), "RetornoProcessamentoLote");

    bool ok = false;
    // The result is teS1000 even though evtTabRubrica comes first in the text.
    EXPECT_EQ(TipoEventoDoXML("<eSocial><evtTabRubrica Id=\"x\"><evtInfoEmpregador>", ok), TTipoEvento::teS1000);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TipoEventoDoXML("<eSocial><evtTabRubrica Id=\"x\">", ok), TTipoEvento::teS1010);
    EXPECT_EQ(TipoEventoDoXML("<eSocial><evtReabreEvPer>", ok), TTipoEvento::teS1298);
    // A bare name without "<" is not recognised: the first value comes back with the flag false.
    EXPECT_EQ(TipoEventoDoXML("evtTabRubrica", ok), TTipoEvento::teS1000);
    EXPECT_FALSE(ok);
    // Sections are matched in bracket form only; the angle-bracket form fails.
    EXPECT_EQ(TipoEventoDaSecao("[evtAdmissao]", ok), TTipoEvento::teS2200);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TipoEventoDaSecao("<evtAdmissao>", ok), TTipoEvento::teS1000);
    EXPECT_FALSE(ok);
}

TEST(Conversao, VersoesELayouts) {
    EXPECT_EQ(TextoDe(TVersaoeSocial::ve02_04_01), "02_04_01");
    EXPECT_EQ(TextoDe(TVersaoeSocial::ve02_04_02), "02_04_02");
    // The version text 02_04_01 becomes the number 2.0401: the major part before the point and the
    // other two pairs as decimals.
    EXPECT_DOUBLE_EQ(NumeroVersao(TVersaoeSocial::ve02_04_01), 2.0401);
    EXPECT_DOUBLE_EQ(NumeroVersao(TVersaoeSocial::ve02_04_02), 2.0402);
    EXPECT_EQ(TextoDe(TLayOut::LayEnvioLoteEventos), "EnviarLoteEventos");
    EXPECT_EQ(ValorDe<TLayOut>("ConsultarLoteEventos"), TLayOut::LayConsultaLoteEventos);
    EXPECT_EQ(SchemaDoLayout(TLayOut::LayEnvioLoteEventos), TeSocialSchema::schEnvioLoteEventos);
    EXPECT_EQ(SchemaDoLayout(TLayOut::LayConsultaLoteEventos), TeSocialSchema::schConsultaLoteEventos);
}

// A missing file leaves the stream failed and yields an empty string, which the schema test turns
// into a failed assertion.
std::string LeArquivo(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The official schemas: every event element of ours is declared in the schema file of that
// name, in both layout versions, and our schema value names the same schema (case aside).
TEST(Conversao, ElementosConferemComOsSchemasOficiais) {
    // TARVEX_SHARED_DIR is a string literal macro, so adjacent-literal concatenation appends
    // "/schemas".
    const std::filesystem::path raiz = TARVEX_SHARED_DIR "/schemas";
    int conferidos = 0;
    // Walks all 50 event types by index and skips those with no element or an "S-" placeholder,
    // since they have no schema file.
    for (int i = 0; i < 50; ++i) {
        const auto tipo = static_cast<TTipoEvento>(i);
        const std::string elemento = ElementoEvento(tipo);
        if (elemento.empty() || elemento.rfind("S-", 0) == 0) continue;
        EXPECT_EQ(Minusculas(TextoSchema(SchemaEvento(tipo))), Minusculas(elemento));
        for (const char* versao : {"v02_04_01", "v02_04_02"}) {
            const auto arquivo = raiz / versao / (elemento + ".xsd");
            const std::string xsd = LeArquivo(arquivo);
            ASSERT_FALSE(xsd.empty()) << arquivo;
            EXPECT_NE(xsd.find("<xs:element name=\"" + elemento + "\">"), std::string::npos) << arquivo;
            EXPECT_NE(xsd.find("/schema/evt/" + elemento + "/" + versao + "\""), std::string::npos) << arquivo;
            ++conferidos;
        }
    }
    // 41 events have their own element, each checked in both layout versions.
    EXPECT_EQ(conferidos, 2 * 41);
}

} // namespace
