// "tarvex-cli exemplos trabalhadores" and "exemplos todos" run as separate processes; every file
// they write is checked by xmllint against the official schema and by xmlsec1.
#include "events/AmbienteEventos.h"
#include "transmission/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Holds one run's result: the exit code, the number of stdout lines per event code, and the number
// of entries in the output folder. The two counts are kept apart, so a test can tell files that
// were written but never listed.
struct TSaidaFamilia {
    int codigo = 0;
    std::map<std::string, int> porEvento; // files per event code
    int arquivos = 0;
};

// Runs the family and checks every listed file; returns the exit code and the counts.
TSaidaFamilia RodaFamilia(const std::string& familia, const std::string& versao) {
    const std::string saida = teste::NovaPasta("saida");
    const auto r = teste::Executa("TARVEX_SENHA='" + std::string(teste::kSenhaPFX) +
                                  "' '" TARVEX_BIN_DIR "/tarvex-cli' exemplos " + familia + " --saida '" + saida +
                                  "' --pfx '" + teste::Certificado("empresa.pfx") + "' --esquemas '" +
                                  teste::PastaEsquemas() + "' --versao " + versao);
    TSaidaFamilia s;
    s.codigo = r.codigo;
    EXPECT_EQ(r.codigo, 0) << r.texto;
    std::istringstream linhas(r.texto);
    std::string linha;
    // Each stdout line must be the event code, a space, and then a path inside the new output
    // folder. The file name is 34 digits, the same kind of code, a dash, a sequence number and
    // ".xml", for example "S-2200 <saida><34 digits>-S-2200-1.xml".
    const std::regex forma("(S-\\d{4}) (" + saida + "\\d{34}-S-\\d{4}-\\d+\\.xml)");
    while (std::getline(linhas, linha)) {
        std::smatch m;
        if (!std::regex_match(linha, m, forma)) {
            // A line of any other form fails the test, but the loop goes on, so every later file
            // is still validated and counted.
            ADD_FAILURE() << linha;
            continue;
        }
        // The key is the event code as printed, so an original and its rectification (S-2200 …-1
        // and …-2) add up under one key.
        ++s.porEvento[m[1].str()];
        const TTipoEvento tipo = ValorDe<TTipoEvento>(m[1].str());
        // The schema path is the schema folder, then the event's schema text, then "-v", the
        // layout version and ".xsd", so each version is checked against its own XSD.
        const std::string esquema = teste::PastaEsquemas() + TextoSchema(SchemaEvento(tipo)) + "-v" + versao + ".xsd";
        const auto valida = teste::Executa("xmllint --noout --schema '" + esquema + "' '" + m[2].str() + "'");
        EXPECT_EQ(valida.codigo, 0) << valida.texto;
        EXPECT_EQ(teste::VerificaAssinatura(teste::LeArquivo(m[2].str())).codigo, 0) << m[2].str();
    }
    // This counts every entry in the output folder, not only the listed ones, so a stray or
    // unlisted file changes the total.
    s.arquivos = static_cast<int>(std::distance(fs::directory_iterator(saida), fs::directory_iterator{}));
    return s;
}

class ExemplosTrabalhadores : public ::testing::TestWithParam<std::string> {};

TEST_P(ExemplosTrabalhadores, OriginaisERetificacoesValidosEAssinados) {
    const TSaidaFamilia s = RodaFamilia("trabalhadores", GetParam());
    const std::map<std::string, int> esperado = {{"S-2190", 1}, {"S-2200", 2}, {"S-2205", 2},
                                                 {"S-2206", 2}, {"S-2300", 2}, {"S-2306", 2}};
    EXPECT_EQ(s.porEvento, esperado);
    // 11 is the sum of the map above: 1 + 2 × 5.
    EXPECT_EQ(s.arquivos, 11);
}

INSTANTIATE_TEST_SUITE_P(Versoes, ExemplosTrabalhadores, ::testing::Values("02_04_01", "02_04_02"));

TEST(ExemplosTodos, TodasAsFamilias) {
    const TSaidaFamilia s = RodaFamilia("todos", "02_04_02");
    // 41 distinct event codes must appear among the printed lines.
    EXPECT_EQ(s.porEvento.size(), 17u + 12u + 12u); // tables and workers, lifecycle, periodic
    EXPECT_EQ(s.porEvento.at("S-1000"), 3);
    EXPECT_EQ(s.porEvento.at("S-2200"), 2);
    EXPECT_EQ(s.porEvento.at("S-2230"), 6);
    EXPECT_EQ(s.porEvento.at("S-1299"), 7);
    // 105 files in all: 33 + 11 + 30 + 31.
    EXPECT_EQ(s.arquivos, 33 + 11 + 30 + 31);
}

} // namespace
} // namespace tarvex
