// Certificate loading from PKCS#12 files and bytes, the derived fields and the settings rules.
#include "support/AmbienteTeste.h"
#include "support/ErroEsperado.h"
#include "transmission/DFeSSL.h"
#include "transmission/EDFeException.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

using teste::Certificado;

// Takes the text after "serial=" and strips trailing CR/LF: "serial=3A7F\n" gives "3A7F".
std::string SerieOpenSSL(const std::string& pem) {
    auto s = teste::Executa("openssl x509 -noout -serial -in '" + Certificado(pem) + "'").texto;
    s = s.substr(s.find('=') + 1);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// A subject string with the company name and number expected from it.
struct CasoSubject {
    const char* subject;
    const char* razao;
    const char* cnpj;
};

class DerivacaoSubject : public ::testing::TestWithParam<CasoSubject> {};

TEST_P(DerivacaoSubject, RazaoSocialECNPJ) {
    EXPECT_EQ(RazaoSocialDoSubject(GetParam().subject), GetParam().razao);
    EXPECT_EQ(CNPJDoSubject(GetParam().subject), GetParam().cnpj);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DerivacaoSubject,
    ::testing::Values(CasoSubject{"CN=EMPRESA EXEMPLO LTDA:11222333000181, OU=e-CNPJ A1, O=ICP-Brasil, C=BR",
                                  "EMPRESA EXEMPLO LTDA", "11222333000181"},
                      // check digits wrong, no CPF either
                      CasoSubject{"CN=EMPRESA X:11222333000199, O=ICP-Brasil", "EMPRESA X", ""},
                      // a person: 11 digits then the separator
                      CasoSubject{"CN=FULANO DE TAL:12345678909, OU=e-CPF A1", "FULANO DE TAL", "12345678909"},
                      // no colon: name up to the comma, no number
                      CasoSubject{"CN=Servidor Qualquer, O=Teste", "Servidor Qualquer", ""},
                      CasoSubject{"CN=Ultimo Componente", "Ultimo Componente", ""},
                      CasoSubject{"O=Sem Nome Comum", "", ""}));

// The authority name is cut before " RFB" or at the first comma, then trimmed: "CN=AC SERASA RFB
// v5, ..." gives "AC SERASA".
TEST(Certificadora, AteRFBOuVirgula) {
    EXPECT_EQ(CertificadoraDoIssuer("CN=AC SERASA RFB v5, OU=Secretaria, O=ICP-Brasil"), "AC SERASA");
    EXPECT_EQ(CertificadoraDoIssuer("CN=AC Certisign Multipla G7, OU=AC Certisign, O=ICP-Brasil"),
              "AC Certisign Multipla G7");
    EXPECT_EQ(CertificadoraDoIssuer("CN= AC Final "), "AC Final");
    // Whitespace, tabs included, is removed and hex letters are uppercased.
    EXPECT_EQ(NormalizaNumeroSerie(" 3a 7f0c\t9b "), "3A7F0C9B");
}

class CarregaPFX : public ::testing::Test {
protected:
    TDFeSSL ssl;
    // Setting the file and password is enough; nothing is loaded until data is asked for.
    void Usa(const std::string& nome, const std::string& senha = teste::kSenhaPFX) {
        ssl.SetArquivoPFX(Certificado(nome + ".pfx"));
        ssl.SetSenha(senha);
    }
};

TEST_F(CarregaPFX, DadosDoEmpregador) {
    Usa("empresa");
    EXPECT_FALSE(ssl.CertificadoLido());
    const TDadosCertificado& d = ssl.DadosCertificado(); // lazy load
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(d.NumeroSerie, SerieOpenSSL("empresa.pem"));
    EXPECT_EQ(d.RazaoSocial, "EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(d.CNPJ, "11222333000181");
    EXPECT_EQ(d.SubjectName.rfind("CN=EMPRESA EXEMPLO LTDA:11222333000181, OU=e-CNPJ A1", 0), 0u) << d.SubjectName;
    EXPECT_EQ(d.IssuerName, "CN=AC Teste Tarvex RFB v5, OU=Teste Tarvex, O=ICP-Brasil, C=BR");
    EXPECT_EQ(d.Certificadora, "AC Teste Tarvex");
    EXPECT_EQ(d.Tipo, TSSLTipoCertificado::tpcA1);
    // Only the length of the thumbprint string is checked.
    EXPECT_EQ(d.ThumbPrint.size(), 40u);
    // DER in Base64, no line breaks, same bytes as openssl writes
    auto der = teste::Executa("openssl x509 -in '" + Certificado("empresa.pem") + "' -outform DER | base64 -w0");
    EXPECT_EQ(d.DERBase64, der.texto);
    // Formats the certificate end date in local time with date, so it matches only if DataVenc is
    // in local time too.
    auto fim = teste::Executa("date -d \"$(openssl x509 -noout -enddate -in '" + Certificado("empresa.pem") +
                              "' | cut -d= -f2)\" '+%d/%m/%Y %H:%M:%S'");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", d.DataVenc) + "\n", fim.texto);
}

// The CN's number fails its check digits, so name and CNPJ come from the alternative name.
TEST_F(CarregaPFX, CNPJInvalidoNoCNCaiParaONomeAlternativo) {
    Usa("cnpjinvalido");
    EXPECT_EQ(ssl.CertRazaoSocial(), "EMPRESA FALLBACK LTDA");
    EXPECT_EQ(ssl.CertCNPJ(), "11444777000161");
}

TEST_F(CarregaPFX, CPFEVencido) {
    Usa("cpf");
    EXPECT_EQ(ssl.CertCNPJ(), "12345678909");
    // Changing the file drops the loaded certificate, so the next query reads the expired one.
    Usa("vencido");
    EXPECT_EQ(ssl.CertDataVenc().Ano(), 2020);
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
}

TEST_F(CarregaPFX, DadosPFXTemPrecedenciaEMudancaDescarrega) {
    Usa("empresa");
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
    EXPECT_FALSE(ssl.DadosPFX().empty()); // the file was read into DadosPFX
    ssl.SetDadosPFX(teste::LeArquivo(Certificado("cpf.pfx")));
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.CertCNPJ(), "12345678909");
    // Setting a file path clears the bytes held in DadosPFX.
    ssl.SetArquivoPFX(Certificado("cnpjinvalido.pfx")); // clears DadosPFX
    EXPECT_TRUE(ssl.DadosPFX().empty());
    EXPECT_EQ(ssl.CertCNPJ(), "11444777000161");
    // Setting the password, even the same one, marks the certificate unloaded.
    ssl.SetSenha(teste::kSenhaPFX);
    EXPECT_FALSE(ssl.CertificadoLido());
    ssl.SetNumeroSerie(" ab cd ");
    EXPECT_EQ(ssl.NumeroSerie(), "ABCD");
}

TEST_F(CarregaPFX, TextosDeErro) {
    EXPECT_EQ(teste::MensagemDoErro<EDFeException>([&] { ssl.CarregarCertificado(); }),
              "DadosPFX, ArquivoPFX ou NumeroSerie não especificados !");
    ssl.SetArquivoPFX("/nao/existe.pfx");
    EXPECT_EQ(teste::MensagemDoErro<EDFeException>([&] { ssl.CarregarCertificado(); }),
              "Arquivo: /nao/existe.pfx não encontrado");
    Usa("empresa", "senha-errada");
    EXPECT_NE(teste::MensagemDoErro<EDFeException>([&] { ssl.CarregarCertificado(); }).find("senha incorreta"),
              std::string::npos);
    // A failed load leaves the certificate unloaded.
    EXPECT_FALSE(ssl.CertificadoLido());
    ssl.SetArquivoPFX("");
    ssl.SetDadosPFX("isto nao e um pfx");
    EXPECT_NE(teste::MensagemDoErro<EDFeException>([&] { ssl.CarregarCertificado(); }).find("conteúdo inválido"),
              std::string::npos);
}

TEST(SSLLib, TabelaERecalculo) {
    TDFeSSL ssl;
    ssl.SetSSLLib(TSSLLib::libWinCrypt);
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    ssl.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
    // Changing one library by hand makes the table report libCustom; a combination that matches a
    // known row is reported under that row's name again.
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCustom);
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec);
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libOpenSSL);
    ssl.SetSSLLib(TSSLLib::libCustom); // keeps the three
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLLib(TSSLLib::libCapicomDelphiSoap);
    EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpIndy);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsMsXmlCapicom);
}

} // namespace
} // namespace tarvex
