// The certificate, signing, validation and schema subcommands of tarvex-cli, run as a process.
#include "support/AmbienteTeste.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tarvex {
namespace {

using teste::Certificado;
using teste::Executa;

// Path to the built command-line program.
const std::string kCli = std::string(TARVEX_BIN_DIR) + "/tarvex-cli";

// Shell prefix that passes the password through the TARVEX_SENHA environment variable for that one
// command.
std::string ComSenha(const std::string& senha) {
    return "TARVEX_SENHA='" + senha + "' ";
}

TEST(ComandosCertificado, CertificadoMostraOsDados) {
    auto r = Executa(ComSenha(teste::kSenhaPFX) + kCli + " certificado --pfx '" + Certificado("empresa.pfx") + "'");
    EXPECT_EQ(r.codigo, 0) << r.texto;
    // The CNPJ, company-name and holder lines must appear in this order, each on its own line.
    EXPECT_NE(r.texto.find("\nCNPJ: 11222333000181\nRazão Social: EMPRESA EXEMPLO LTDA\nTitular: CN="),
              std::string::npos)
        << r.texto;
    EXPECT_NE(r.texto.find("Certificadora: AC Teste Tarvex\n"), std::string::npos);
    // An expired certificate still loads and reports its end date.
    r = Executa(ComSenha(teste::kSenhaPFX) + kCli + " certificado --pfx '" + Certificado("vencido.pfx") + "'");
    EXPECT_NE(r.texto.find("Validade do Certificado Vencida em:\n31/12/2020"), std::string::npos) << r.texto;
    // Wrong password: a clear message, exit 1, and the password itself never echoed.
    r = Executa(ComSenha("segredo-errado") + kCli + " certificado --pfx '" + Certificado("empresa.pfx") +
                "' </dev/null");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.texto.find("segredo-errado"), std::string::npos);
    // No option takes the password on the command line.
    r = Executa(kCli + " certificado --pfx x --senha y");
    EXPECT_NE(r.codigo, 0);
}

TEST(ComandosCertificado, AssinarEValidar) {
    const std::string assinado = teste::ArquivoTemporario("cli-assinado.xml");
    // The signed output goes to a file through stdout redirection, then is checked by the external
    // verifier and by the validar subcommand.
    auto r = Executa(ComSenha(teste::kSenhaPFX) + kCli + " assinar --pfx '" + Certificado("empresa.pfx") +
                     "' --elemento evtInfoEmpregador '" + TARVEX_SOURCE_DIR +
                     "/tests/data/transmission/S1000.xml' > '" + assinado + "'");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    EXPECT_EQ(teste::VerificaAssinatura(teste::LeArquivo(assinado)).codigo, 0);
    const std::string xsd = teste::Esquema("v02_04_02", "evtInfoEmpregador.xsd");
    r = Executa(kCli + " validar --xsd '" + xsd + "' '" + assinado + "'");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.texto, "válido\n");
    // The unsigned source lacks the required Signature, so validation fails and reports it in
    // Portuguese and in libxml2's own English text.
    r = Executa(kCli + " validar --xsd '" + xsd + "' '" + TARVEX_SOURCE_DIR + "/tests/data/transmission/S1000.xml'");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.texto.find("faltam elementos obrigatórios"), std::string::npos) << r.texto;
    EXPECT_NE(r.texto.find("Missing child element"), std::string::npos) << r.texto;
}

TEST(ComandosCertificado, EsquemasImportarComOsNomesDoPrograma) {
    const std::string destino = teste::ArquivoTemporario("Schemas");
    // Import flattens the package into name-version.xsd files in the destination.
    auto r = Executa(kCli + " esquemas importar '" + TARVEX_SHARED_DIR + "/schemas' '" + destino + "'");
    ASSERT_EQ(r.codigo, 0) << r.texto;
    for (const char* nome :
         {"evtInfoEmpregador-v02_04_01.xsd", "evtInfoEmpregador-v02_04_02.xsd", "evtRemun-v02_04_02.xsd",
          "xmldsig-core-schema.xsd", "EnvioLoteEventos-v1_1_1.xsd", "RetornoEnvioLoteEventos-v1_1_0.xsd",
          "ConsultaLoteEventos-v1_0_0.xsd", "RetornoProcessamentoLote-v1_3_0.xsd", "RetornoEvento-v1_2_0.xsd"})
        EXPECT_TRUE(std::filesystem::exists(destino + "/" + nome)) << nome;
    // Every imported schema compiles where it now lives (imports still resolve).
    const std::string doc = teste::ArquivoTemporario("qualquer.xml");
    teste::GravaArquivo(doc, "<qualquer/>");
    for (const auto& e : std::filesystem::directory_iterator(destino)) {
        if (e.path().extension() != ".xsd") continue;
        r = Executa(kCli + " validar --xsd '" + e.path().string() + "' '" + doc + "'");
        EXPECT_EQ(r.texto.find("Schema inválido"), std::string::npos) << e.path();
    }
}

TEST(ComandosCertificado, CertificadosDoToken) {
    auto r = Executa(kCli + " certificados --modulo '" + teste::TokenSoftHSM() + "'");
    EXPECT_EQ(r.codigo, 0) << r.texto;
    // The listing starts with a tab-separated header line.
    EXPECT_EQ(r.texto.rfind("Num.Série\tRazão Social\tCNPJ\tValidade\tCertificadora\n", 0), 0u) << r.texto;
    EXPECT_NE(r.texto.find("\tEMPRESA EXEMPLO LTDA\t11222333000181\t"), std::string::npos);
    EXPECT_NE(r.texto.find("\tEMPRESA FALLBACK LTDA\t11444777000161\t"), std::string::npos);
    // A token certificate by serial, typed loosely, PIN from the environment.
    auto serie =
        Executa("openssl x509 -noout -serial -in '" + Certificado("empresa.pem") + "' | cut -d= -f2 | tr A-F a-f")
            .texto;
    // Drops the newline printed by openssl.
    serie.pop_back();
    r = Executa(ComSenha(teste::kPinToken) + kCli + " certificado --modulo '" + teste::TokenSoftHSM() + "' --serie ' " +
                serie + " '");
    EXPECT_EQ(r.codigo, 0) << r.texto;
    EXPECT_NE(r.texto.find("CNPJ: 11222333000181"), std::string::npos);
}

} // namespace
} // namespace tarvex

namespace tarvex {
namespace {

namespace fs = std::filesystem;

TEST(ComandosCertificado, EsquemasImportarConfereOPacoteAntes) {
    // A copy of the package without one event schema and with an unreadable batch schema.
    const std::string pacote = teste::ArquivoTemporario("pacote-incompleto");
    // Clearing first lets reruns copy into a fresh folder.
    fs::remove_all(pacote);
    fs::copy(TARVEX_SHARED_DIR "/schemas", pacote, fs::copy_options::recursive);
    fs::remove(pacote + "/v02_04_01/evtTabRubrica.xsd");
    // An empty file stands for an unreadable schema.
    teste::GravaArquivo(pacote + "/lote/Envio/EnvioLoteEventos-v1_1_1.xsd", "");
    const std::string destino = teste::ArquivoTemporario("esquemas-mantidos");
    fs::remove_all(destino);
    fs::create_directories(destino);
    // A marker file shows whether the destination was touched.
    teste::GravaArquivo(destino + "/antigo.xsd", "<antigo/>");

    auto r = Executa(kCli + " esquemas importar '" + pacote + "' '" + destino + "'");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.texto.find("nada foi instalado"), std::string::npos) << r.texto;
    // Both problems are listed in one run, each with its full path.
    EXPECT_NE(r.texto.find(pacote + "/v02_04_01/evtTabRubrica.xsd"), std::string::npos) << r.texto;
    EXPECT_NE(r.texto.find(pacote + "/lote/Envio/EnvioLoteEventos-v1_1_1.xsd"), std::string::npos) << r.texto;
    // The old folder is untouched and nothing new is in it.
    EXPECT_TRUE(fs::exists(destino + "/antigo.xsd"));
    EXPECT_FALSE(fs::exists(destino + "/evtInfoEmpregador-v02_04_02.xsd"));

    // The complete package replaces the folder as a whole.
    r = Executa(kCli + " esquemas importar '" TARVEX_SHARED_DIR "/schemas' '" + destino + "'");
    EXPECT_EQ(r.codigo, 0) << r.texto;
    EXPECT_TRUE(fs::exists(destino + "/evtInfoEmpregador-v02_04_02.xsd"));
    EXPECT_TRUE(fs::exists(destino + "/EnvioLoteEventos-v1_1_1.xsd"));
    // The old marker is gone, so the destination was replaced, not merged.
    EXPECT_FALSE(fs::exists(destino + "/antigo.xsd"));
    // No temporary folder named after the destination is left beside it.
    for (const auto& e : fs::directory_iterator(fs::path(destino).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".esquemas-mantidos."), std::string::npos) << e.path();
}

TEST(ComandosCertificado, AssinarComCertificadoVencidoAvisa) {
    const std::string evento = teste::ArquivoTemporario("para-vencido.xml");
    teste::GravaArquivo(evento, teste::EventoS1000());
    auto r = Executa(ComSenha(teste::kSenhaPFX) + kCli + " assinar --pfx '" + Certificado("vencido.pfx") +
                     "' --elemento evtInfoEmpregador '" + evento + "'");
    // Signing with an expired certificate prints the expiry warning; the exit code is not checked.
    EXPECT_NE(r.texto.find("Validade do Certificado Vencida em:\n31/12/2020"), std::string::npos) << r.texto;
}

TEST(ComandosCertificado, ValidarSemEsquemaDizQualFalta) {
    const std::string evento = teste::ArquivoTemporario("sem-esquema.xml");
    teste::GravaArquivo(evento, teste::EventoS1000());
    auto r = Executa(kCli + " validar --xsd /nao/existe.xsd '" + evento + "'");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.texto.find("/nao/existe.xsd"), std::string::npos) << r.texto;
    EXPECT_NE(r.texto.find("Esquema não encontrado"), std::string::npos) << r.texto;
}

} // namespace
} // namespace tarvex
