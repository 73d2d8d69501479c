// The HTTPS exchange against a real TLS peer on loopback that checks the client certificate.
#include "support/AmbienteTeste.h"
#include "support/ErroEsperado.h"
#include "support/ServidorHttpsTeste.h"
#include "transmission/DFeSSL.h"
#include "transmission/EDFeException.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace tarvex {
namespace {

using teste::Certificado;

// The digits of the 20 characters that start at "Erro Interno", as the send operation reads them.
std::string CodigoInterno(const std::string& texto) {
    // Takes the first "Erro Interno" in the message; every error text the send raises is expected
    // to carry it.
    auto p = texto.find("Erro Interno");
    // Without the marker the result is empty, so the comparisons below fail and print the whole
    // message.
    if (p == std::string::npos) return {};
    std::string d;
    // For "Erro Interno: 12045\r\nErro HTTP: 0" the window is "Erro Interno: 12045\r", giving
    // "12045"; a digit on the next line would join only if it fell within the 20 characters.
    for (char c : texto.substr(p, 20))
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// One HTTPS server on loopback serves every test of the suite, and each test gets a fresh TDFeSSL
// set up with the client PFX and the test root.
class Enviar : public ::testing::Test {
protected:
    // Static, so the server and its port outlive each test; tests read its last request and its
    // counters after sending.
    static inline std::unique_ptr<teste::TServidorHttps> servidor;
    static void SetUpTestSuite() {
        // The server presents the chain and key from the test certificate folder.
        servidor =
            std::make_unique<teste::TServidorHttps>(Certificado("servidor-cadeia.pem"), Certificado("servidor.key"));
    }
    // Resetting the pointer stops the server after the last test of the suite.
    static void TearDownTestSuite() { servidor.reset(); }

    // gtest builds a new fixture object for each test, so settings one test changes (SSLType,
    // timeouts, proxy, ArquivoCA) never reach the next test.
    TDFeSSL ssl;
    void SetUp() override {
        // Every test of this fixture uses the WinCrypt library setting; TrocasNuncaSeSobrepoem
        // builds its own instances without this call.
        ssl.SetSSLLib(TSSLLib::libWinCrypt);
        ssl.SetArquivoPFX(Certificado("empresa.pfx"));
        ssl.SetSenha(teste::kSenhaPFX);
        // The extra root lets the client trust the server's test chain; tests that clear or
        // replace it see the trust failure.
        ssl.ArquivoCA = Certificado("raiz.pem");
    }
    // Builds the server address; the host defaults to localhost, which is the name the server
    // certificate carries.
    std::string Url(const std::string& caminho, const std::string& host = "localhost") {
        return servidor->Endereco(host, caminho);
    }
};

TEST_F(Enviar, CertificadoDoClienteAceitoECabecalhos) {
    // The non-ASCII body checks that its bytes reach the server unchanged.
    const std::string resposta = ssl.Enviar("<corpo>ação</corpo>", Url("/ok"), "text/xml", "urn:acao/Enviar");
    EXPECT_EQ(resposta, "<ok/>");
    EXPECT_EQ(ssl.HTTPResultCode(), 200);
    EXPECT_EQ(ssl.InternalErrorCode(), 0);
    // The request as the server recorded it: body, subject of the client certificate, and headers.
    auto p = servidor->UltimoPedido();
    EXPECT_EQ(p.corpo, "<corpo>ação</corpo>");
    EXPECT_NE(p.clienteSubject.find("CN=EMPRESA EXEMPLO LTDA:11222333000181"), std::string::npos);
    // Host carries the port because the server does not listen on 443.
    EXPECT_EQ(p.cabecalhos["Host"], "localhost:" + std::to_string(servidor->Porta()));
    EXPECT_EQ(p.cabecalhos["Content-Type"], "text/xml; charset=utf-8");
    EXPECT_EQ(p.cabecalhos["Accept-Charset"], "utf-8");
    // The action is sent in double quotes.
    EXPECT_EQ(p.cabecalhos["SOAPAction"], "\"urn:acao/Enviar\"");
    // The exchange must not send an Expect header.
    EXPECT_EQ(p.cabecalhos.count("Expect"), 0u);
}

TEST_F(Enviar, TipoPadraoESemSoapAction) {
    // TLS 1.2 is accepted, unlike the types refused in ProtocolosInsegurosSaoRecusados.
    ssl.SSLType = TSSLType::LT_TLSv1_2;
    // With an empty content type and no action, the send picks its own type and leaves SOAPAction
    // out.
    ssl.Enviar("<a/>", Url("/ok"), "");
    auto p = servidor->UltimoPedido();
    EXPECT_EQ(p.cabecalhos["Content-Type"], "application/soap+xml; charset=utf-8; charset=utf-8");
    EXPECT_EQ(p.cabecalhos.count("SOAPAction"), 0u);
}

TEST_F(Enviar, Http500ComSoapFault) {
    // MensagemDoErro runs the call and returns the message of the EDFeException it is required to
    // raise.
    const std::string e = teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/erro"), "text/xml"); });
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix: internal code 0, HTTP
    // 500 and the URL, each line ending in CRLF, followed by the server's SOAP fault.
    EXPECT_EQ(e.rfind("Erro Interno: 0\r\nErro HTTP: 500\r\nURL: " + Url("/erro") + "\r\n", 0), 0u) << e;
    EXPECT_NE(e.find("<faultstring>Falha de teste</faultstring>"), std::string::npos);
    // The HTTP code can still be read from the object after the exception.
    EXPECT_EQ(ssl.HTTPResultCode(), 500);
}

TEST_F(Enviar, ServidorNaoConfiavelOuNomeErradoSaoRecusados) {
    ssl.ArquivoCA.clear(); // only the system roots: the test chain is unknown
    std::string e = teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/ok"), "text/xml"); });
    // Without the extra root, the chain is checked only against the system roots, and those lack
    // the test root.
    EXPECT_EQ(CodigoInterno(e), "12045") << e;
    EXPECT_NE(e.find("Erro: 12045 - Certificado raiz não é confiável pelo provedor de confiança"), std::string::npos);

    // With the root restored, the only failure left is the host name.
    ssl.ArquivoCA = Certificado("raiz.pem");
    e = teste::MensagemDoErro<EDFeException>(
        [&] { ssl.Enviar("<a/>", Url("/ok", "127.0.0.1"), "text/xml"); }); // certificate names localhost
    EXPECT_EQ(CodigoInterno(e), "12175") << e;
    // The internal code can also be read from the object after the exception.
    EXPECT_EQ(ssl.InternalErrorCode(), 12175);
}

// The extra roots are read once and kept; the exchange follows the file when it is replaced, and a
// file that cannot be read is named.
TEST_F(Enviar, RaizesExtrasAcompanhamOArquivo) {
    // A temporary file, so the test can rewrite it between sends.
    const std::filesystem::path arquivo = std::filesystem::path(::testing::TempDir()) / "raizes-extras.pem";
    auto copia = [&](const std::string& origem) {
        // overwrite_existing lets each copy replace the earlier content at the same path.
        std::filesystem::copy_file(Certificado(origem), arquivo, std::filesystem::copy_options::overwrite_existing);
    };
    ssl.ArquivoCA = arquivo.string();
    copia("estranho-raiz.pem");
    // The sequence is foreign root, then the right root, then the foreign root again: 12045,
    // success, 12045. Each send therefore trusts the file's current content.
    EXPECT_EQ(CodigoInterno(teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/ok"), "text/xml"); })),
              "12045");
    copia("raiz.pem");
    EXPECT_EQ(ssl.Enviar("<a/>", Url("/ok"), "text/xml"), "<ok/>");
    copia("estranho-raiz.pem");
    EXPECT_EQ(CodigoInterno(teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/ok"), "text/xml"); })),
              "12045");

    { std::ofstream(arquivo, std::ios::trunc) << "não é um certificado"; }
    // A file whose text is not a certificate makes the send fail with a message that names the
    // path.
    const std::string e = teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/ok"), "text/xml"); });
    EXPECT_NE(e.find("Erro ao ler o arquivo de autoridades certificadoras: " + arquivo.string()), std::string::npos)
        << e;
    std::filesystem::remove(arquivo);
}

TEST_F(Enviar, ServidorDeOutraRaiz) {
    // A second server whose certificate comes from another root, which raiz.pem does not vouch
    // for; it stops when the variable goes out of scope.
    teste::TServidorHttps estranho(Certificado("estranho.pem"), Certificado("estranho.key"));
    const std::string e = teste::MensagemDoErro<EDFeException>(
        [&] { ssl.Enviar("<a/>", estranho.Endereco("localhost", "/ok"), "text/xml"); });
    EXPECT_EQ(CodigoInterno(e), "12045") << e;
}

TEST_F(Enviar, SemCertificadoDoClienteOServidorRecusa) {
    // Without a client certificate the server ends the handshake, so no HTTP response arrives and
    // the HTTP code stays 0.
    ssl.UseCertificateHTTP = false;
    const std::string e = teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/ok"), "text/xml"); });
    EXPECT_EQ(e.rfind("Erro Interno: 1", 0), 0u) << e;
    EXPECT_EQ(ssl.HTTPResultCode(), 0);
}

TEST_F(Enviar, NomeNaoResolvidoETempoEsgotado) {
    std::string e = teste::MensagemDoErro<EDFeException>(
        [&] { ssl.Enviar("<a/>", "https://servidor-inexistente.invalid/servico", "text/xml"); });
    EXPECT_EQ(CodigoInterno(e), "12007") << e;
    EXPECT_NE(e.find("Erro: 12007 - O nome do servidor não pode ser resolvido"), std::string::npos);

    // A TimeOut of 800 against the slow path; the elapsed time must stay under 2400 ms, three
    // times that value.
    ssl.TimeOut = 800;
    const auto inicio = std::chrono::steady_clock::now();
    e = teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/lento"), "text/xml"); });
    EXPECT_EQ(CodigoInterno(e), "12002") << e;
    EXPECT_NE(e.find("Erro: 12002 - TimeOut de Requisição"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(2400));

    // When the timeout is run per thread, the error is a fixed text with no internal code.
    ssl.TimeOutPorThread = true;
    EXPECT_EQ(teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/lento"), "text/xml"); }),
              "Timeout - Não foi possível obter a resposta do servidor");
}

TEST_F(Enviar, ConexaoRecusada) {
    // A port nobody listens on: bind one, close it, use its number.
    int porta;
    {
        // Binds a port through a short-lived server; once that server is destroyed, nothing
        // listens on the number.
        teste::TServidorHttps temporario(Certificado("servidor-cadeia.pem"), Certificado("servidor.key"));
        porta = temporario.Porta();
    }
    const std::string e = teste::MensagemDoErro<EDFeException>(
        [&] { ssl.Enviar("<a/>", "https://localhost:" + std::to_string(porta) + "/ok", "text/xml"); });
    // A refused connection is reported as 12029.
    EXPECT_EQ(CodigoInterno(e), "12029") << e;
}

TEST_F(Enviar, ProxyConfiguradoEUsado) {
    // Through a proxy the host name is resolved by the proxy, not here: a proxy that is down gives
    // a connection failure, not a name failure.
    int porta;
    {
        teste::TServidorHttps temporario(Certificado("servidor-cadeia.pem"), Certificado("servidor.key"));
        porta = temporario.Porta();
    }
    // The proxy points at a closed loopback port.
    ssl.ProxyHost = "127.0.0.1";
    ssl.ProxyPort = std::to_string(porta);
    const std::string e = teste::MensagemDoErro<EDFeException>(
        [&] { ssl.Enviar("<a/>", "https://servidor-inexistente.invalid/servico", "text/xml"); });
    // The error is the connection failure 12029, not the 12007 name failure seen in
    // NomeNaoResolvidoETempoEsgotado.
    EXPECT_EQ(CodigoInterno(e), "12029") << e;
}

TEST_F(Enviar, ProtocolosInsegurosSaoRecusados) {
    // Each listed type gives the same refusal text, with its own name taken from NomeSSLType.
    for (TSSLType t :
         {TSSLType::LT_SSLv2, TSSLType::LT_SSLv3, TSSLType::LT_TLSv1, TSSLType::LT_TLSv1_1, TSSLType::LT_SSHv2}) {
        ssl.SSLType = t;
        const std::string e = teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/ok"), "text/xml"); });
        EXPECT_EQ(e, std::string("SSLType ") + NomeSSLType(t) +
                         " não é aceito: protocolo inseguro ou não suportado. Use LT_all (TLS 1.2 ou superior) ou "
                         "LT_TLSv1_2");
    }
}

TEST_F(Enviar, TrocasNuncaSeSobrepoem) {
    auto envia = [&] {
        // Each thread owns its own TDFeSSL with the default library, so the three threads share no
        // object.
        TDFeSSL outro;
        outro.SetArquivoPFX(Certificado("empresa.pfx"));
        outro.SetSenha(teste::kSenhaPFX);
        outro.ArquivoCA = Certificado("raiz.pem");
        for (int i = 0; i < 2; ++i)
            outro.Enviar("<a/>", Url("/fila"), "text/xml");
    };
    // Three threads times two sends each makes six exchanges to /fila.
    std::thread a(envia), b(envia), c(envia);
    a.join();
    b.join();
    c.join();
    // The server never saw more than one request open at a time, even though they came from
    // separate instances.
    EXPECT_EQ(servidor->MaximoSimultaneo(), 1);
}

} // namespace
} // namespace tarvex

namespace tarvex {
namespace {

TEST_F(Enviar, RespostaMaiorQueOLimiteFalhaComTextoClaro) {
    ssl.TamanhoMaximoResposta = 16; // the SOAP fault of /erro is longer
    // A response longer than TamanhoMaximoResposta fails with a message that states the limit,
    // alongside the internal-error line.
    const std::string e = teste::MensagemDoErro<EDFeException>([&] { ssl.Enviar("<a/>", Url("/erro"), "text/xml"); });
    EXPECT_NE(e.find("Erro Interno: "), std::string::npos) << e;
    EXPECT_NE(e.find("Resposta do servidor maior que o limite de 16 bytes"), std::string::npos) << e;
}

} // namespace
} // namespace tarvex
