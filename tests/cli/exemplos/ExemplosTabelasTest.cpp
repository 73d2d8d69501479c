// "tarvex-cli exemplos tabelas" run as a separate process; every file it writes is checked by
// xmllint against the official schema and by xmlsec1.
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Builds a shell command line. The password goes in single quotes as an environment prefix and
// defaults to the test certificate's password.
std::string Cli(const std::string& argumentos, const std::string& senha = teste::kSenhaPFX) {
    return "TARVEX_SENHA='" + senha + "' '" TARVEX_BIN_DIR "/tarvex-cli' exemplos tabelas " + argumentos;
}

class ExemplosTabelas : public ::testing::TestWithParam<std::string> {};

TEST_P(ExemplosTabelas, TrintaETresArquivosValidosEAssinados) {
    const std::string versao = GetParam();
    const std::string saida = teste::NovaPasta("saida");
    const auto r = teste::Executa(Cli("--saida '" + saida + "' --pfx '" + teste::Certificado("empresa.pfx") +
                                      "' --esquemas '" + teste::PastaEsquemas() + "' --versao " + versao));
    ASSERT_EQ(r.codigo, 0) << r.texto;

    std::istringstream linhas(r.texto);
    std::string linha;
    int n = 0;
    // Event codes S-10x0 or S-10x5 with x from 0 to 8, and a file suffix of 0, 1 or 2. Group 3
    // captures the 34 digits, as in "S-1005 <saida><34 digits>-S-1005-1.xml".
    const std::regex forma("(S-10[0-8][05]) (" + saida + "(\\d{34})-S-10[0-8][05]-[012]\\.xml)");
    while (std::getline(linhas, linha)) {
        std::smatch m;
        // ASSERT stops the test at the first line of any other form, so the counts below are never
        // checked against a partial listing.
        ASSERT_TRUE(std::regex_match(linha, m, forma)) << linha;
        ++n;
        const TTipoEvento tipo = ValorDe<TTipoEvento>(m[1].str());
        const std::string esquema = teste::PastaEsquemas() + TextoSchema(SchemaEvento(tipo)) + "-v" + versao + ".xsd";
        const auto valida = teste::Executa("xmllint --noout --schema '" + esquema + "' '" + m[2].str() + "'");
        EXPECT_EQ(valida.codigo, 0) << valida.texto;
        const std::string xml = teste::LeArquivo(m[2].str());
        EXPECT_EQ(teste::VerificaAssinatura(xml).codigo, 0) << m[2].str();
        // The 34 digits in the file name must also appear in the XML as the Id attribute, prefixed
        // by "ID".
        EXPECT_NE(xml.find("Id=\"ID" + m[3].str() + "\""), std::string::npos);
    }
    // Both the listed lines and the folder entries must come to 33, so no file is written without
    // being listed.
    EXPECT_EQ(n, 33);
    EXPECT_EQ(std::distance(fs::directory_iterator(saida), fs::directory_iterator{}), 33);
}

INSTANTIATE_TEST_SUITE_P(Versoes, ExemplosTabelas, ::testing::Values("02_04_01", "02_04_02"));

TEST(ExemplosTabelasFalhas, SemEsquemaSaiDizendoQualFalta) {
    const std::string saida = teste::NovaPasta("saida");
    // The schema folder is new and empty, and --versao is left out. The expected name below
    // carries 02_04_01, so that is the version used when it is omitted.
    const auto r = teste::Executa(Cli("--saida '" + saida + "' --pfx '" + teste::Certificado("empresa.pfx") +
                                      "' --esquemas '" + teste::NovaPasta("sem-esquemas") + "'"));
    EXPECT_EQ(r.codigo, 1);
    // The missing schema is named; the event is not blamed for it.
    EXPECT_NE(r.texto.find("evtInfoEmpregador-v02_04_01.xsd Não encontrado"), std::string::npos) << r.texto;
    EXPECT_EQ(r.texto.find("Falha na validação dos dados do evento"), std::string::npos) << r.texto;
    // Nothing may be written once a schema is missing.
    EXPECT_TRUE(fs::is_empty(saida));
}

TEST(ExemplosTabelasFalhas, SenhaErradaOuCertificadoAusente) {
    const std::string saida = teste::NovaPasta("saida");
    const std::string esquemas = " --esquemas '" + teste::PastaEsquemas() + "'";
    auto r = teste::Executa(
        Cli("--saida '" + saida + "' --pfx '" + teste::Certificado("empresa.pfx") + "'" + esquemas, "errada"));
    EXPECT_EQ(r.codigo, 1) << r.texto;
    EXPECT_EQ(r.texto.find("errada"), std::string::npos);
    // Without --pfx, the command is a usage error, exit 2, and nothing runs.
    r = teste::Executa(Cli("--saida '" + saida + "'" + esquemas));
    EXPECT_EQ(r.codigo, 2); // a usage error: nothing ran
    EXPECT_NE(r.texto.find("Informe o certificado"), std::string::npos) << r.texto;
    EXPECT_TRUE(fs::is_empty(saida));
}

TEST(ExemplosTabelasFalhas, CertificadoVencidoAvisaNaSaidaDeErro) {
    const std::string saida = teste::NovaPasta("saida-vencido");
    // Only the error output is kept: the warning must be there, not among the file lines.
    const auto r = teste::Executa("(" +
                                  Cli("--saida '" + saida + "' --pfx '" + teste::Certificado("vencido.pfx") +
                                      "' --esquemas '" + teste::PastaEsquemas() + "'") +
                                  " 2>&1 >/dev/null)");
    // The expiry date is expected on the line after the warning.
    EXPECT_NE(r.texto.find("Validade do Certificado Vencida em:\n31/12/2020"), std::string::npos) << r.texto;
}

} // namespace
} // namespace tarvex
