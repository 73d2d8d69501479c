// Independent check of the code texts: every code text of an enumeration must be accepted by the
// official schema definition of each eSocial field written from it (enumerations, patterns,
// lengths and numeric base types of the inline simple types), in both layout versions.
#include "esocial/esConversaoeSocial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

using namespace tarvex;

namespace {

// Pairs the name of a conversion table with the XML elements whose values are written from it. One
// table can feed several elements, and an element such as tpInsc can appear under more than one
// table.
struct TCampos {
    const char* enumeracao;
    std::vector<std::string> campos;
};

// Each name must match a TDescricaoTabela name exactly or the test stops, and each element must
// have at least one inline definition in the schemas or its case fails.
const TCampos kCampos[] = {
    {"TpTpAmb", {"tpAmb"}},
    {"tpSimNao", {"indEtt", "depIRRF", "cadIni"}},
    {"TpProcEmi", {"procEmi"}},
    {"tpTpInsc", {"tpInsc", "tpInscAdq", "tpInscProd"}},
    {"TpTpInscProp", {"tpInscProp"}},
    {"TpIndCoop", {"indCoop"}},
    {"TpIndConstr", {"indConstr"}},
    {"TpIndDesFolha", {"indDesFolha"}},
    {"TpIndOptRegEletron", {"indOptRegEletron"}},
    {"tpAliqRat", {"aliqRat"}},
    {"tpTpProc", {"tpProc"}},
    {"tpIndAcordoIsencaoMulta", {"indAcordoIsenMulta"}},
    {"TptpInscContratante", {"tpInscContrat"}},
    {"tpuf", {"uf", "ufCRM", "ufCnh", "ufConsClasse", "ufOC"}},
    {"tpCodIncCP", {"codIncCP"}},
    {"tpCodIncIRRF", {"codIncIRRF", "tpBcIRRF"}},
    {"tpCodIncFGTS", {"codIncFGTS"}},
    {"tpCodIncSIND", {"codIncSIND"}},
    {"tpExtDecisao", {"extDecisao"}},
    {"tpTpIntervalo", {"tpInterv"}},
    {"tpIndSubstPatronalObra", {"indSubstPatrObra"}},
    {"tpIndRetificacao", {"indRetif"}},
    {"tpIndApuracao", {"indApuracao"}},
    {"tpIndMV", {"indMV"}},
    {"tpIndSimples", {"indSimples"}},
    {"tpNatAtividade", {"natAtividade"}},
    {"tpTpTributo", {"tpTrib"}},
    {"tpGrauExp", {"grauExp"}},
    {"tpIndNIF", {"indNIF"}},
    {"tpIndSitPF", {"indSitPF"}},
    {"tpIndSitPJ", {"indSitPJ"}},
    {"tpTpRubr", {"tpRubr"}},
    {"tpSitCargo", {"sitCargo"}},
    {"tpAcumCargo", {"acumCargo"}},
    {"tpContagemEsp", {"contagemEsp"}},
    {"tpLocalAmb", {"localAmb"}},
    {"tpTpAcConv", {"tpAcConv"}},
    {"tpIndSusp", {"indSusp"}},
    {"tpTpInscAmbTab", {"tpInsc"}},
    {"tpCnh", {"categoriaCnh"}},
    {"tpClassTrabEstrang", {"classTrabEstrang"}},
    {"tpTpDep", {"tpDep"}},
    {"tpTpRegTrab", {"tpRegTrab"}},
    {"tpTpRegPrev", {"tpRegPrev"}},
    {"tpTpAdmissao", {"tpAdmissao"}},
    {"tpTpIndAdmissao", {"indAdmissao"}},
    {"tpTpRegJor", {"tpRegJor"}},
    {"tpOpcFGTS", {"opcFGTS"}},
    {"tpIndProvim", {"indProvim"}},
    {"tpTpProv", {"tpProv"}},
    {"tpUndSalFixo", {"undSalFixo"}},
    {"tpTpContr", {"tpContr"}},
    {"tpTpJornada", {"tpJornada"}},
    {"tpTpDia", {"dia"}},
    {"tpTpAso", {"tpAso"}},
    {"tpResAso", {"resAso"}},
    {"tpTpCat", {"tpCat"}},
    {"tpTpRegistrador", {"tpRegistrador"}},
    {"tpIniciatCAT", {"iniciatCAT"}},
    {"tpTpLocal", {"tpLocal"}},
    {"tpLateralidade", {"lateralidade"}},
    {"tpIdeOC", {"ideOC"}},
    {"tpTpAvPrevio", {"tpAvPrevio"}},
    {"tpMtvCancAvPrevio", {"mtvCancAvPrevio"}},
    {"tpTpReint", {"tpReint"}},
    {"tpNrLeiAnistia", {"nrLeiAnistia"}},
    {"tpTpContribSind", {"tpContribSind"}},
    {"tpIndSubstPatrOpPort", {"indSubstPatr"}},
    {"tpIdAquis", {"indAquis"}},
    {"tpIndComerc", {"indComerc"}},
    {"tpTpPgto", {"tpPgto"}},
    {"tpMotivosAfastamento", {"codMotAfast"}},
    {"tpTpAcidTransito", {"tpAcidTransito"}},
    {"tpInfOnus", {"infOnus"}},
    {"tpOnusRemun", {"infOnusRemun"}},
    {"tpNatEstagio", {"natEstagio"}},
    {"tpNivelEstagio", {"nivEstagio"}},
    {"tpCaepf", {"tpCaepf"}},
    {"tpContApr", {"contApr"}},
    {"tpPlanRP", {"tpPlanRP"}},
    {"tpCumprParcialAviso", {"indCumprParc"}},
    {"tpTmpParc", {"tmpParc"}},
    {"TpClassTrib", {"classTrib"}},
};

// One inline definition: the schema file it came from, the restriction base type, its patterns and
// enumerated values, and the length and range facets as name-value pairs.
struct TDefinicao {
    std::string arquivo, base;
    std::vector<std::string> padroes, enumeracoes;
    std::vector<std::pair<std::string, std::string>> facetas;
};

// Collects the value attribute of every tag of the given facet, in order. It relies on the schema
// spelling <xs:facet value="..."> with a single space.
std::vector<std::string> Valores(const std::string& corpo, const std::string& faceta) {
    std::vector<std::string> r;
    const std::regex re("<xs:" + faceta + " value=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(corpo.begin(), corpo.end(), re); it != std::sregex_iterator(); ++it)
        r.push_back((*it)[1]);
    return r;
}

// Every inline simple-type definition of the element `campo` in the schema texts.
std::vector<TDefinicao> Definicoes(const std::map<std::string, std::string>& xsds, const std::string& campo) {
    std::vector<TDefinicao> r;
    const std::string inicio = "<xs:element name=\"" + campo + "\"";
    for (const auto& [arquivo, texto] : xsds) {
        // The search text ends with the closing quote, so tpInsc does not match tpInscAdq. Every
        // occurrence in every file is taken, so one element can give several definitions.
        for (auto p = texto.find(inicio); p != std::string::npos; p = texto.find(inicio, p + 1)) {
            const auto fimTag = texto.find('>', p);
            // A tag that closes itself carries its type by reference and has no body to check.
            if (texto[fimTag - 1] == '/') continue; // typed elsewhere
            const auto fim = texto.find("</xs:element>", fimTag);
            // The body runs from the end of the opening tag to the next closing element tag.
            const std::string corpo = texto.substr(fimTag, fim - fimTag);
            // A complex type holds child elements rather than a value, so it is not a simple-type
            // definition to check.
            if (corpo.find("<xs:complexType") != std::string::npos) continue;
            TDefinicao d;
            d.arquivo = arquivo;
            std::smatch m;
            // The base stays empty when there is no restriction, and then no integer check
            // applies.
            if (std::regex_search(corpo, m, std::regex("restriction base=\"([^\"]+)\""))) d.base = m[1];
            d.padroes = Valores(corpo, "pattern");
            d.enumeracoes = Valores(corpo, "enumeration");
            for (const char* f : {"length", "minLength", "maxLength", "minInclusive", "maxInclusive"})
                for (const auto& v : Valores(corpo, f))
                    d.facetas.emplace_back(f, v);
            r.push_back(d);
        }
    }
    return r;
}

// Returns an empty text when t fits the definition, or else the first rule it breaks. For example,
// "3" against enumerations 1 and 2 gives "not among the enumerated values", and "123" with
// maxLength 2 gives "maxLength 2".
std::string Aceita(const TDefinicao& d, const std::string& t) {
    if (!d.enumeracoes.empty() && std::find(d.enumeracoes.begin(), d.enumeracoes.end(), t) == d.enumeracoes.end())
        return "not among the enumerated values";
    for (const auto& p : d.padroes)
        if (!std::regex_match(t, std::regex(p))) return "does not match " + p;
    const bool numerico = d.base == "xs:byte" || d.base == "xs:short" || d.base == "xs:int" || d.base == "xs:integer" ||
                          d.base == "xs:unsignedByte" || d.base == "xs:long";
    if (numerico && !std::regex_match(t, std::regex("-?[0-9]+"))) return "not an integer";
    for (const auto& [f, v] : d.facetas) {
        const long n = std::stol(v);
        const long tam = static_cast<long>(t.size());
        // Length facets compare the byte count of the text.
        if ((f == "length" && tam != n) || (f == "minLength" && tam < n) || (f == "maxLength" && tam > n))
            return f + " " + v;
        // Range facets compare the text read as an integer.
        if ((f == "minInclusive" && std::stol(t) < n) || (f == "maxInclusive" && std::stol(t) > n)) return f + " " + v;
    }
    return "";
}

class CodigosXsdTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CodigosXsdTest, CodigosAceitosPeloSchemaDoCampo) {
    std::map<std::string, std::string> xsds;
    // Reads every .xsd of the layout folder into memory, keyed by file name; other files are
    // skipped.
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(TARVEX_SHARED_DIR "/schemas") / GetParam())) {
        if (e.path().extension() != ".xsd") continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        xsds[e.path().filename().string()] = s.str();
    }
    // More than 40 files shows the folder was found and filled, so a wrong or empty path fails
    // here instead of checking nothing.
    ASSERT_GT(xsds.size(), 40u);

    std::map<std::string_view, TDescricaoTabela> tabelas;
    for (const auto& t : TabelasDeConversao())
        tabelas.emplace(t.nome, t);
    int conferidos = 0;
    for (const auto& c : kCampos) {
        ASSERT_TRUE(tabelas.count(c.enumeracao)) << c.enumeracao;
        const TDescricaoTabela& t = tabelas.at(c.enumeracao);
        for (const auto& campo : c.campos) {
            const auto defs = Definicoes(xsds, campo);
            EXPECT_FALSE(defs.empty()) << campo;
            for (const auto& d : defs) {
                // Walks every value of the table by index and checks its code text against each
                // definition found for the element.
                for (int v = 0; v < static_cast<int>(t.total); ++v) {
                    const std::string texto = t.texto(v);
                    if (texto.empty()) continue; // a value that is never written
                    // The failure message names the table, the code text, the element and the
                    // schema file.
                    EXPECT_EQ(Aceita(d, texto), "")
                        << c.enumeracao << " " << texto << " in " << campo << " of " << d.arquivo;
                    ++conferidos;
                }
            }
        }
    }
    // A floor on the number of checks, so the test cannot pass by finding too few definitions.
    EXPECT_GT(conferidos, 1000);
}

// Each parameter is the folder name of one layout version under the schemas directory.
INSTANTIATE_TEST_SUITE_P(Versoes, CodigosXsdTest, ::testing::Values("v02_04_01", "v02_04_02"));

} // namespace
