// Certificates and keys on a PKCS#11 token (SoftHSM2 through libp11): the store listing, the
// lookup by serial number, signing and TLS with the token's key.
#include "support/AmbienteTeste.h"
#include "support/ErroEsperado.h"
#include "support/ServidorHttpsTeste.h"
#include "transmission/DFeSSL.h"
#include "transmission/EDFeException.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

using teste::Certificado;

class Token : public ::testing::Test {
protected:
    TDFeSSL ssl;
    std::string serie; // the employer's, as the token lists it
    void SetUp() override {
        ssl.SetSSLLib(TSSLLib::libWinCrypt);
        ssl.SSLDgst = TSSLDgst::dgstSHA256;
        ssl.SetModuloPKCS11(teste::TokenSoftHSM());
        auto s = teste::Executa("openssl x509 -noout -serial -in '" + Certificado("empresa.pem") + "'").texto;
        serie = s.substr(s.find('=') + 1, s.find('\n') - s.find('=') - 1);
    }
    // "3A7F 0c9b ...": groups of four, lower case, with blanks around.
    std::string Digitada() const {
        std::string d = " ";
        for (size_t i = 0; i < serie.size(); ++i) {
            if (i > 0 && i % 4 == 0) d += ' ';
            d += static_cast<char>(std::tolower(static_cast<unsigned char>(serie[i])));
        }
        return d + " ";
    }
};

TEST_F(Token, ListaOsCertificadosDoToken) {
    ssl.LerCertificadosStore();
    ASSERT_EQ(ssl.ListaCertificados.size(), 2u);
    std::set<std::string> cnpjs;
    for (const auto& c : ssl.ListaCertificados) {
        EXPECT_EQ(c.Tipo, TSSLTipoCertificado::tpcA3);
        cnpjs.insert(c.CNPJ);
    }
    EXPECT_EQ(cnpjs, (std::set<std::string>{"11222333000181", "11444777000161"}));
}

TEST_F(Token, SerieDigitadaComEspacosEMinusculasAcha) {
    ssl.SetNumeroSerie(Digitada());
    EXPECT_EQ(ssl.NumeroSerie(), serie);
    EXPECT_EQ(ssl.CertNumeroSerie(), serie);
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA3);
}

TEST_F(Token, AssinaComAChaveDoToken) {
    ssl.SetNumeroSerie(serie);
    ssl.SetSenha(teste::kPinToken);
    const std::string assinado = ssl.Assinar(teste::EventoS1000(), "eSocial", "evtInfoEmpregador", "", "", "", "ID");
    auto r = teste::VerificaAssinatura(assinado);
    EXPECT_EQ(r.codigo, 0) << r.texto;
    // Loading again in the same run does not hand the PIN over again, and still signs.
    ssl.SetSenha(teste::kPinToken);
    EXPECT_EQ(teste::VerificaAssinatura(ssl.Assinar(assinado, "eSocial", "evtInfoEmpregador", "", "", "", "ID")).codigo,
              0);
}

TEST_F(Token, PINErradoESemPIN) {
    // Only this test opens the second token, so it is not logged in yet.
    auto s = teste::Executa("openssl x509 -noout -serial -in '" + Certificado("cnpjinvalido.pem") + "'").texto;
    ssl.SetNumeroSerie(s.substr(s.find('=') + 1));
    ssl.SetSenha("0000");
    EXPECT_NE(teste::MensagemDoErro<EDFeException>([&] { ssl.CarregarCertificado(); }).find("Erro: 12186"),
              std::string::npos);
    ssl.SetSenha("");
    // Without a PIN the certificate data is there, the private key is not.
    EXPECT_EQ(ssl.CertCNPJ(), "11444777000161");
    EXPECT_NE(teste::MensagemDoErro<EDFeException>([&] {
                  ssl.Assinar(teste::EventoS1000(), "eSocial", "evtInfoEmpregador", "", "", "", "ID");
              }).find("Erro: 12185"),
              std::string::npos);
}

TEST_F(Token, CertificadoOuModuloInexistentes) {
    ssl.SetNumeroSerie("ab cd ef");
    EXPECT_EQ(teste::MensagemDoErro<EDFeException>([&] { ssl.CarregarCertificado(); }),
              "Certificado \"ABCDEF\" não encontrado!");
    ssl.SetModuloPKCS11("/nao/existe/modulo.so");
    EXPECT_EQ(teste::MensagemDoErro<EDFeException>([&] { ssl.CarregarCertificado(); }),
              "Erro ao carregar o módulo PKCS#11: /nao/existe/modulo.so");
}

TEST_F(Token, CertificadoDoClienteNoTLS) {
    teste::TServidorHttps servidor(Certificado("servidor-cadeia.pem"), Certificado("servidor.key"));
    ssl.SetNumeroSerie(serie);
    ssl.SetSenha(teste::kPinToken);
    ssl.ArquivoCA = Certificado("raiz.pem");
    EXPECT_EQ(ssl.Enviar("<a/>", servidor.Endereco("localhost", "/ok"), "text/xml"), "<ok/>");
    EXPECT_NE(servidor.UltimoPedido().clienteSubject.find("CN=EMPRESA EXEMPLO LTDA"), std::string::npos);
}

} // namespace
} // namespace tarvex
