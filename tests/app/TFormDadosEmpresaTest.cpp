/*
 * Tests how the company settings form reads and writes its INI file, one pair of sections per
 * company folder, and where the certificate password goes: into a keyring when one accepts it,
 * otherwise scrambled into the file. The Configuracoes fixture gives each test its own temporary
 * folder and file. Tests either write raw INI text with Escreve and check how LeConfiguracoes
 * converts each key, or set the form's fields, call GravaConfiguracoes, and inspect the result
 * through TIniFile, the raw bytes from Conteudo, or a second form that reads the file back.
 * CofreMemoria is an in-memory keyring that a test can switch off.
 */
#include "app/TFormDadosEmpresa.h"
#include "common/Excecoes.h"
#include "common/TIniFile.h"
#include "common/eFuncoeseSocial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace tarvex;
using namespace tarvex::app;
namespace fs = std::filesystem;

namespace {

// In-memory keyring keyed by section name. While disponivel is false, reads return nothing and
// writes fail, but Apaga still erases, which the last test works around.
class CofreMemoria : public TCofreSenhas {
public:
    bool disponivel = true;
    std::map<std::string, TSenhaProtegida> guardadas;
    bool Disponivel() override { return disponivel; }
    std::optional<TSenhaProtegida> Le(const std::string& c) override {
        // A missing key and an unavailable keyring both give nullopt, so the caller cannot tell
        // them apart.
        if (!disponivel || !guardadas.count(c)) return std::nullopt;
        return guardadas[c];
    }
    // Returning false without storing is what makes the form fall back to writing the password
    // into the file.
    bool Grava(const std::string& c, const TSenhaProtegida& s) override {
        if (!disponivel) return false;
        guardadas[c] = s;
        return true;
    }
    void Apaga(const std::string& c) override { guardadas.erase(c); }
};

class Configuracoes : public ::testing::Test {
protected:
    fs::path pasta, ini;
    const std::string empresa = "\\QUIRA\\FIRMA9";
    void SetUp() override {
        // The process id and the test name make the folder unique, so parallel runs and tests
        // never share one INI file.
        pasta = fs::temp_directory_path() / ("tarvex-cfg-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pasta);
        ini = pasta / TFormDadosEmpresa::kArquivoIni;
    }
    void TearDown() override { fs::remove_all(pasta); }
    // Binary mode keeps the "\r\n" line ends exactly as the tests write them.
    void Escreve(const std::string& conteudo) { std::ofstream(ini, std::ios::binary) << conteudo; }
    std::string Conteudo() {
        std::ifstream in(ini, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

} // namespace

// With no file at all, UF defaults to "MG" and every other field is empty or 0.
TEST_F(Configuracoes, ArquivoAusenteDaOsPadroes) {
    TFormDadosEmpresa f;
    auto cofre = CriaCofreAusente();
    f.LeConfiguracoes(ini.string(), empresa, *cofre);
    EXPECT_EQ(f.edtCertificadoDiretorio, "");
    EXPECT_EQ(f.eCertificadoSenha.Revela().Texto(), "");
    EXPECT_EQ(f.edt_UF, "MG");
    EXPECT_EQ(f.edt_IDTRANSMISSOR, "");
    EXPECT_EQ(f.cVersaoWebService, 0);
    EXPECT_EQ(f.cbSSLType, 0);
}

// Only "1", with or without leading spaces, gives 1. "0", "2", an empty value and "x" all give 0
// without throwing.
TEST_F(Configuracoes, VersaoSoUmSelecionaA020402) {
    struct {
        const char* valor;
        int esperado;
    } casos[] = {{"1", 1}, {"0", 0}, {"2", 0}, {" 1", 1}, {"", 0}, {"x", 0}};
    auto cofre = CriaCofreAusente();
    for (const auto& c : casos) {
        Escreve(std::string("[DADOS_") + empresa + "]\r\nVERSAO_WEBSERVICE=" + c.valor + "\r\n");
        TFormDadosEmpresa f;
        f.LeConfiguracoes(ini.string(), empresa, *cofre);
        EXPECT_EQ(f.cVersaoWebService, c.esperado) << c.valor;
    }
}

// Blank or all-space values give 0, a number with surrounding spaces is parsed, 9 maps to -1, and
// non-numeric text such as "TLS" throws EConvertError.
TEST_F(Configuracoes, SslTypeConversaoEstrita) {
    auto cofre = CriaCofreAusente();
    struct {
        const char* valor;
        int esperado;
    } casos[] = {{"", 0}, {"   ", 0}, {"5", 5}, {" 3 ", 3}, {"9", -1}};
    for (const auto& c : casos) {
        Escreve(std::string("[DADOS_") + empresa + "]\r\nSSLTYPE=" + c.valor + "\r\n");
        TFormDadosEmpresa f;
        f.LeConfiguracoes(ini.string(), empresa, *cofre);
        EXPECT_EQ(f.cbSSLType, c.esperado) << c.valor;
    }
    Escreve(std::string("[DADOS_") + empresa + "]\r\nSSLTYPE=TLS\r\n");
    TFormDadosEmpresa f;
    EXPECT_THROW(f.LeConfiguracoes(ini.string(), empresa, *cofre), EConvertError);
}

// The seven keys are three under CERTIFICADO_ and four under DADOS_. The raw file must not contain
// the password, but TextoIniParaBytes followed by cripto_d recovers it. A fresh form then reads
// every field back.
TEST_F(Configuracoes, GravaAsSeteChavesESenhaEmbaralhadaSemCofre) {
    auto cofre = CriaCofreAusente();
    TFormDadosEmpresa f;
    f.edtCertificadoDiretorio = "/certs/empresa.pfx";
    f.eCertificadoSenha.Define("Sênha#2024");
    f.edt_UF = "SP";
    f.edt_IDTRANSMISSOR = "11222333000181";
    f.cVersaoWebService = 1;
    f.cbSSLType = 5;
    f.GravaConfiguracoes(ini.string(), empresa, *cofre);

    TIniFile arquivo(ini.string());
    const std::string cert = "CERTIFICADO_" + empresa, dados = "DADOS_" + empresa;
    for (const char* k : {"DIRETORIO", "SENHA", "NOSERIE"})
        EXPECT_TRUE(arquivo.ValueExists(cert, k)) << k;
    for (const char* k : {"UF", "IDTRANSMISSOR", "VERSAO_WEBSERVICE", "SSLTYPE"})
        EXPECT_TRUE(arquivo.ValueExists(dados, k)) << k;
    EXPECT_EQ(Conteudo().find("Sênha#2024"), std::string::npos) << "the password is never stored in the clear";
    EXPECT_EQ(cripto_d(TextoIniParaBytes(arquivo.ReadString(cert, "SENHA", ""))), "Sênha#2024");

    TFormDadosEmpresa g;
    g.LeConfiguracoes(ini.string(), empresa, *cofre);
    EXPECT_EQ(g.eCertificadoSenha.Revela().Texto(), "Sênha#2024");
    EXPECT_EQ(g.edtCertificadoDiretorio, "/certs/empresa.pfx");
    EXPECT_EQ(g.edt_UF, "SP");
    EXPECT_EQ(g.cVersaoWebService, 1);
    EXPECT_EQ(g.cbSSLType, 5);
}

// The SENHA key is still written, but empty: the default "?" would show if it were missing. The
// keyring entry is named "CERTIFICADO_" plus the company folder.
TEST_F(Configuracoes, ComCofreASenhaNaoFicaNoArquivo) {
    CofreMemoria cofre;
    TFormDadosEmpresa f;
    f.eCertificadoSenha.Define("segredo");
    f.GravaConfiguracoes(ini.string(), empresa, cofre);
    EXPECT_EQ(TIniFile(ini.string()).ReadString("CERTIFICADO_" + empresa, "SENHA", "?"), "");
    EXPECT_EQ(cofre.guardadas["CERTIFICADO_" + empresa].Revela().Texto(), "segredo");
    TFormDadosEmpresa g;
    g.LeConfiguracoes(ini.string(), empresa, cofre);
    EXPECT_EQ(g.eCertificadoSenha.Revela().Texto(), "segredo");
}

TEST_F(Configuracoes, SenhaEmbaralhadaComBytesIndefinidosDoAnsiVolta) {
    // Every byte value survives the trip through the settings file text.
    std::string todos;
    // Covers byte values 32 to 255, so every non-control byte must survive BytesParaTextoIni
    // followed by TextoIniParaBytes.
    for (int i = 32; i < 256; ++i)
        todos.push_back(static_cast<char>(i));
    EXPECT_EQ(TextoIniParaBytes(BytesParaTextoIni(todos)), todos);
}

TEST_F(Configuracoes, SecoesPorEmpresaNaoSeMisturam) {
    auto cofre = CriaCofreAusente();
    TFormDadosEmpresa a, b;
    a.edt_UF = "SP";
    b.edt_UF = "RJ";
    a.GravaConfiguracoes(ini.string(), "\\QUIRA\\FIRMA1", *cofre);
    b.GravaConfiguracoes(ini.string(), "\\QUIRA\\FIRMA2", *cofre);
    TFormDadosEmpresa l;
    // The same form reads both companies in turn, so the second read must overwrite the first UF.
    l.LeConfiguracoes(ini.string(), "\\QUIRA\\FIRMA1", *cofre);
    EXPECT_EQ(l.edt_UF, "SP");
    l.LeConfiguracoes(ini.string(), "\\QUIRA\\FIRMA2", *cofre);
    EXPECT_EQ(l.edt_UF, "RJ");
}

TEST_F(Configuracoes, SenhaNovaSemCofreVenceAAntigaDoCofre) {
    CofreMemoria cofre;
    TFormDadosEmpresa f;
    f.eCertificadoSenha.Define("antiga");
    f.GravaConfiguracoes(ini.string(), empresa, cofre);
    ASSERT_EQ(cofre.guardadas.count("CERTIFICADO_" + empresa), 1u);

    // The keyring refuses the new password (locked, gone): the file takes it and the old entry goes.
    cofre.disponivel = false;
    f.eCertificadoSenha.Define("nova");
    f.GravaConfiguracoes(ini.string(), empresa, cofre);
    EXPECT_EQ(cofre.guardadas.count("CERTIFICADO_" + empresa), 0u);

    cofre.disponivel = true;
    TFormDadosEmpresa g;
    g.LeConfiguracoes(ini.string(), empresa, cofre);
    EXPECT_EQ(g.eCertificadoSenha.Revela().Texto(), "nova");
}

TEST_F(Configuracoes, SenhaDoArquivoVenceEntradaQueOCofreNaoApagou) {
    // An entry the keyring could not remove at saving time still loses to the newer file copy.
    CofreMemoria cofre;
    cofre.guardadas["CERTIFICADO_" + empresa].Define("antiga");
    cofre.disponivel = false;
    TFormDadosEmpresa f;
    f.eCertificadoSenha.Define("nova");
    f.GravaConfiguracoes(ini.string(), empresa, cofre);
    // The entry is planted again after saving because CofreMemoria's Apaga erases even while
    // unavailable. The read must still prefer the file's non-empty password.
    cofre.guardadas["CERTIFICADO_" + empresa].Define("antiga");
    cofre.disponivel = true;
    TFormDadosEmpresa g;
    g.LeConfiguracoes(ini.string(), empresa, cofre);
    EXPECT_EQ(g.eCertificadoSenha.Revela().Texto(), "nova");
}
