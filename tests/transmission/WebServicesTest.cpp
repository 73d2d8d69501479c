// The send and query operations against a loopback HTTPS server that checks the client
// certificate and answers with return documents the official schemas accept, and with every
// fault a server or network can give.
#include "esocial/exemplos/ExemplosTabelas.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"
#include "support/ServidorHttpsTeste.h"
#include "transmission/EDFeException.h"
#include "transmission/TeSocialComponente.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using teste::Certificado;
using TResposta = teste::TServidorHttps::TResposta;

constexpr const char* kAcaoEnvio = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0/"
                                   "ServicoEnviarLoteEventos/EnviarLoteEventos";
constexpr const char* kAcaoConsulta = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/"
                                      "retornoProcessamento/v1_1_0/ServicoConsultarLoteEventos/ConsultarLoteEventos";

// A fixture without its XML declaration (it goes inside an element).
std::string RespostaSoap(const std::string& operacao, const std::string& ns, const std::string& conteudo) {
    // Builds a SOAP 1.1 envelope in which operacao names both wrapper elements and ns is the
    // default namespace of the response element. conteudo is pasted in verbatim, with no escaping.
    // For example, operacao "X" gives <XResponse xmlns=ns><XResult>conteudo</XResult></XResponse>
    // inside s:Body.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<s:Body><" +
           operacao + "Response xmlns=\"" + ns + "\"><" + operacao + "Result>" + conteudo + "</" + operacao +
           "Result></" + operacao + "Response></s:Body></s:Envelope>";
}
// Reply wrapper for the send operation, in the same v1_1_0 namespace the request's v1 prefix is
// bound to.
std::string RespostaEnvio(const std::string& conteudo) {
    return RespostaSoap("EnviarLoteEventos", "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0",
                        conteudo);
}
// Reply wrapper for the query operation, in the retornoProcessamento v1_1_0 namespace.
std::string RespostaConsulta(const std::string& conteudo) {
    return RespostaSoap(
        "ConsultarLoteEventos",
        "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/retornoProcessamento/v1_1_0",
        conteudo);
}

// Replaces only &, < and >, one character at a time, so an existing "&amp;" becomes "&amp;amp;".
// Quotes are left alone. The test at 440 relies on this: a single unescape pass restores the
// fixture's own entities.
std::string Escapa(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '&')
            r += "&amp;";
        else if (c == '<')
            r += "&lt;";
        else if (c == '>')
            r += "&gt;";
        else
            r += c;
    }
    return r;
}

// A loopback TCP peer that resets every connection once the client has started talking.
class TServidorReset {
public:
    // Binds to loopback with port zero, because a{} zeroes sin_port, so the kernel picks a free
    // port. getsockname then reads that port back into a. Any failing step throws before the
    // thread starts.
    TServidorReset() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("servidor de reset");
        porta_ = ntohs(a.sin_port);
        // Serves connections one at a time until accept fails, which happens once the destructor
        // shuts the listening socket down.
        linha_ = std::thread([this] {
            for (;;) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                // Wait for the client's first bytes (the TLS hello), so the reset falls inside the
                // exchange rather than inside the connection set-up.
                timeval espera{2, 0};
                ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
                // The receive result is ignored. After the 2 s timeout the connection is reset
                // anyway, even if the client sent nothing.
                char buf[512];
                (void)::recv(c, buf, sizeof buf, 0);
                // Linger on with a zero timeout makes close send a TCP RST instead of a normal
                // FIN, so the client sees a reset connection.
                linger l{1, 0};
                ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                ::close(c);
            }
        });
    }
    // shutdown must come before join. It makes the blocked accept return with an error, so the
    // thread's loop exits. Without it, join would wait forever.
    ~TServidorReset() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        linha_.join();
    }
    // Port chosen by the kernel at construction, in host byte order.
    int Porta() const { return porta_; }

private:
    // Listening socket, owned here and closed only by the destructor.
    int fd_ = -1;
    int porta_ = 0;
    // Accept loop. It captures this, so the object must outlive it, which the join in the
    // destructor ensures.
    std::thread linha_;
};

// Shared fixture for the web service tests. It holds one HTTPS server per suite, whose per-path
// replies each test sets with DefineResposta, and a fresh component per test whose INI file points
// both operations at that server.
class WebServices : public ::testing::Test {
protected:
    // Static so that a single server, with one port, serves every test of the suite and of
    // FalhasEnvio, which derives from this fixture.
    static inline std::unique_ptr<teste::TServidorHttps> servidor;
    static void SetUpTestSuite() {
        servidor =
            std::make_unique<teste::TServidorHttps>(Certificado("servidor-cadeia.pem"), Certificado("servidor.key"));
    }
    static void TearDownTestSuite() { servidor.reset(); }

    // Recreated in every SetUp, so configuration and received receipts never leak between tests.
    std::unique_ptr<TeSocialComponente> c;
    // Every text passed to OnMensagem, in order. Tests assert on its size to tell "no message"
    // from "exactly one".
    std::vector<std::string> mensagens;
    // Pairs of event kind and XML from OnTransmissaoEventos. A successful send yields the batch
    // and then its return.
    std::vector<std::pair<TeSocialEventos, std::string>> transmitidos;

    // Saving is off by default, so only tests that call UmEvento or turn it on write files.
    // Employer and transmitter share the CNPJ that the client certificate's subject is checked for
    // at 353.
    void SetUp() override {
        c = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
        c->SSL.ArquivoCA = Certificado("raiz.pem");
        c->Configuracoes.Geral.IdEmpregador = "11222333000181";
        c->Configuracoes.Geral.IdTransmissor = "11222333000181";
        c->Configuracoes.Arquivos.Salvar = false;
        c->Configuracoes.Arquivos.IniServicos = teste::NovaPasta("ini") + "eSocialServicos.ini";
        Enderecos("https://localhost:" + std::to_string(servidor->Porta()) + "/ws/envio",
                  "https://localhost:" + std::to_string(servidor->Porta()) + "/ws/consulta");
        c->OnMensagem = [this](const std::string& m) { mensagens.push_back(m); };
        c->OnTransmissaoEventos = [this](const std::string& x, TeSocialEventos t) { transmitidos.emplace_back(t, x); };
    }
    // Overwrites the INI with CRLF lines and only an [eSocial_H] section. That is why the
    // production environment at 567 finds no URL.
    void Enderecos(const std::string& envio, const std::string& consulta) {
        teste::GravaArquivo(c->Configuracoes.Arquivos.IniServicos, "[eSocial_H]\r\nEnviarLoteEventos=" + envio +
                                                                       "\r\nConsultarLoteEventos=" + consulta + "\r\n");
    }
    // Adds one S-1000 inclusion example and generates its XML. Saving is switched on only after
    // generation.
    void UmEvento() {
        AdicionaExemplo(c->Eventos, TTipoEvento::teS1000, TModoLancamento::mlInclusao, TDadosExemplo{});
        c->Eventos.GerarXMLs();
        c->Configuracoes.Arquivos.Salvar = true;
    }
    // File names only, not paths, sorted. std::filesystem::directory_iterator throws if PathSalvar
    // does not exist.
    std::vector<std::string> Salvos() {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(c->Configuracoes.Arquivos.PathSalvar()))
            r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }
    // Dereferences the send receipt without a check. Tests call it only after Enviar.
    const TRetEnvioLote& Recibo() { return *c->WebServices.EnvioLote.RetEnvioLote; }
};

TEST_F(WebServices, EnviaOnzeEventosERecebeProtocolo) {
    AdicionaExemplosTabelas(c->Eventos, TModoLancamento::mlInclusao, TDadosExemplo{});
    c->Eventos.GerarXMLs();
    c->Configuracoes.Arquivos.Salvar = true;
    servidor->DefineResposta("/ws/envio", {200, "text/xml; charset=utf-8",
                                           RespostaEnvio(teste::DocumentoRetorno("retorno-envio-aceito.xml")), "", 0});
    EXPECT_TRUE(c->Enviar(1));
    // The streamed front() is evaluated only when the expectation fails, that is, when the vector
    // is not empty.
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    EXPECT_EQ(Recibo().Status.cdResposta, 201);
    EXPECT_EQ(Recibo().DadosRecLote.Protocolo, "1.2.202612.0000000000000000123");
    EXPECT_EQ(c->Status(), TStatuseSocial::stIdle);

    auto p = servidor->UltimoPedido();
    EXPECT_EQ(p.cabecalhos["SOAPAction"], std::string("\"") + kAcaoEnvio + "\"");
    EXPECT_EQ(p.cabecalhos["Content-Type"], "text/xml; charset=utf-8");
    EXPECT_NE(p.clienteSubject.find("11222333000181"), std::string::npos);
    // Signed content: no declaration in front; the envelope of the service description.
    EXPECT_EQ(p.corpo.rfind("<soap:Envelope  xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"  "
                            "xmlns:v1=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0\">"
                            "<soap:Body><v1:EnviarLoteEventos><v1:loteEventos><eSocial xmlns=",
                            0),
              0u)
        << p.corpo.substr(0, 300);
    const std::string& lote = c->WebServices.EnvioLote.DadosMsg;
    EXPECT_EQ(p.corpo.find(lote), p.corpo.find("<eSocial xmlns="));
    // The closing tags total 68 characters. Dropping the first 8, "</v1:lot", leaves 60, which
    // equals the suffix length taken from the body.
    EXPECT_EQ(p.corpo.substr(p.corpo.size() - 60),
              std::string("</v1:loteEventos></v1:EnviarLoteEventos></soap:Body></soap:Envelope>").substr(8));

    // The batch as it went, against the official schema.
    const std::string arq = teste::ArquivoTemporario("lote-enviado.xml");
    teste::GravaArquivo(arq, lote);
    // TARVEX_SHARED_DIR is a string literal joined to its neighbours at compile time. xmllint
    // exits 0 only when the file validates.
    const auto v = teste::Executa("xmllint --noout --schema '" TARVEX_SHARED_DIR
                                  "/schemas/lote/Envio/EnvioLoteEventos-v1_1_1.xsd' '" +
                                  arq + "' 2>&1");
    EXPECT_EQ(v.codigo, 0) << v.texto;

    // <timestamp>-env-lot.xml and <timestamp>-rec.xml, beside the signed events.
    int envio = 0, recibo = 0;
    for (const auto& n : Salvos()) {
        // regex_match yields a bool, added as 0 or 1. \d{14} is the timestamp prefix of each saved
        // name.
        envio += std::regex_match(n, std::regex(R"(\d{14}-env-lot\.xml)"));
        recibo += std::regex_match(n, std::regex(R"(\d{14}-rec\.xml)"));
    }
    EXPECT_EQ(envio, 1);
    EXPECT_EQ(recibo, 1);
    // Exactly two notifications, the batch going out and then its return, in that order.
    ASSERT_EQ(transmitidos.size(), 2u);
    EXPECT_EQ(transmitidos[0].first, TeSocialEventos::eseEnvioLote);
    EXPECT_EQ(transmitidos[1].first, TeSocialEventos::eseRetornoLote);
}

TEST_F(WebServices, ConsultaSalvaPedidoRespostaETotalizadores) {
    c->Configuracoes.Arquivos.Salvar = true;
    servidor->DefineResposta("/ws/consulta",
                             {200, "text/xml; charset=utf-8",
                              RespostaConsulta(teste::DocumentoRetorno("retorno-processamento.xml")), "", 0});
    // The protocol sent here reappears inside protocoloEnvio in the exact body checked at 400.
    EXPECT_TRUE(c->Consultar("1.2.202612.0000000000000000123"));
    const TRetConsultaLote& r = *c->WebServices.ConsultaLote.RetConsultaLote;
    EXPECT_EQ(r.Status.cdResposta, 201);
    ASSERT_EQ(r.RetEventos.size(), 3u);
    EXPECT_EQ(r.RetEventos[0].Recibo.nrRecibo, "1.2.0000000000000000001");

    auto p = servidor->UltimoPedido();
    EXPECT_EQ(p.cabecalhos["SOAPAction"], std::string("\"") + kAcaoConsulta + "\"");
    // Unlike the send body, the query body keeps an XML declaration. The double spaces inside the
    // Envelope tag are part of the expected text.
    EXPECT_EQ(p.corpo,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope  "
              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"  "
              "xmlns:v1=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/"
              "retornoProcessamento/v1_1_0\"><soap:Body><v1:ConsultarLoteEventos><v1:consulta>"
              "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/consulta/retornoProcessamento/"
              "v1_0_0\"><consultaLoteEventos><protocoloEnvio>1.2.202612.0000000000000000123</protocoloEnvio>"
              "</consultaLoteEventos></eSocial></v1:consulta></v1:ConsultarLoteEventos></soap:Body></soap:Envelope>");
    // The query document against the official query schema.
    const std::string arq = teste::ArquivoTemporario("consulta.xml");
    // DadosMsg is the bare eSocial query document, validated on its own without the SOAP wrapper.
    teste::GravaArquivo(arq, c->WebServices.ConsultaLote.DadosMsg);
    const auto v = teste::Executa("xmllint --noout --schema '" TARVEX_SHARED_DIR
                                  "/schemas/lote/Consulta/ConsultaLoteEventos-v1_0_0.xsd' '" +
                                  arq + "' 2>&1");
    EXPECT_EQ(v.codigo, 0) << v.texto;

    const auto salvos = Salvos();
    // Each listed name must be present. Extra files in the folder do not fail the test.
    for (const char* n :
         {"eSocial-ped-sit.xml", "eSocial-sit.xml", "ID1112223330000002026121409100000001-S5001.xml",
          "ID1112223330000002026121409100000001-S5002.xml", "ID1112223330000002026121409100000001-S5003.xml",
          "ID1112223330000002026121409100000003-S5011.xml", "ID1112223330000002026121409100000003-S5012.xml"})
        EXPECT_NE(std::find(salvos.begin(), salvos.end(), n), salvos.end()) << n;
    // A saved totalizer is a document the official schema accepts.
    const auto t =
        teste::Executa("xmllint --noout --schema '" TARVEX_SHARED_DIR "/schemas/v02_04_02/evtCS.xsd' '" +
                       c->Configuracoes.Arquivos.PathSalvar() + "ID1112223330000002026121409100000003-S5011.xml' 2>&1");
    EXPECT_EQ(t.codigo, 0) << t.texto;

    // A second query overwrites the same two files.
    servidor->DefineResposta(
        "/ws/consulta",
        {200, "text/xml", RespostaConsulta(teste::DocumentoRetorno("retorno-processamento-em-andamento.xml")), "", 0});
    // The return value is not checked. Only the status and the two rewritten files are.
    c->Consultar("1.2.202612.0000000000000000124");
    EXPECT_EQ(c->WebServices.ConsultaLote.RetConsultaLote->Status.cdResposta, 101);
    // The same fixed name now holds the in-progress reply (101), and the request file holds the
    // new protocol ending 0124.
    EXPECT_NE(teste::LeArquivo(c->Configuracoes.Arquivos.PathSalvar() + "eSocial-sit.xml").find("<cdResposta>101"),
              std::string::npos);
    EXPECT_NE(teste::LeArquivo(c->Configuracoes.Arquivos.PathSalvar() + "eSocial-ped-sit.xml").find("0124"),
              std::string::npos);
}

// The reply uses an ns2: prefix instead of a default namespace, and the receipt arrives as escaped
// text that must be unescaped exactly once before parsing.
TEST_F(WebServices, RespostaEscapadaComPrefixoNS2DesfeitaUmaVez) {
    UmEvento();
    // The receipt carried as escaped text under an "ns2:" result element; its own "&amp;" must
    // survive the unescaping as one "&" in the field.
    const std::string corpo =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ns2:EnviarLoteEventosResponse "
        "xmlns:ns2=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0\">"
        "<ns2:EnviarLoteEventosResult>" +
        Escapa(teste::DocumentoRetorno("retorno-envio-ocorrencias-ns2.xml")) +
        "</ns2:EnviarLoteEventosResult></ns2:EnviarLoteEventosResponse></s:Body></s:Envelope>";
    servidor->DefineResposta("/ws/envio", {200, "text/xml", corpo, "", 0});
    // The return value is ignored. The outcome is read from the receipt.
    c->Enviar(1);
    EXPECT_EQ(Recibo().Status.cdResposta, 401);
    ASSERT_EQ(Recibo().Status.Ocorrencias.size(), 3u);
    // One unescape turns "&amp;amp;" back into "&amp;", and XML parsing then yields the single
    // "&".
    EXPECT_EQ(Recibo().Status.Ocorrencias[0].Descricao, "Primeira & única <ocorrência>");
}

// One row of the parameterised send-failure table. nome becomes the test-name suffix.
struct TFalha {
    const char* nome;
    TResposta resposta;
    const char* esperado; // text in the operator message; empty: no message, empty receipt
};

// Inherits the WebServices fixture, so each row shares the suite server and gets a fresh
// component.
class FalhasEnvio : public WebServices, public ::testing::WithParamInterface<TFalha> {};

TEST_P(FalhasEnvio, ReciboVazioEMensagemClara) {
    UmEvento();
    c->Configuracoes.WebServices.TimeOut = 600;
    servidor->DefineResposta("/ws/envio", GetParam().resposta);
    // Enviar still returns true when transport or parsing fails. The failure shows up only as an
    // empty receipt and, for transport errors, one message.
    EXPECT_TRUE(c->Enviar(1));
    EXPECT_EQ(Recibo().Status.cdResposta, 0);
    EXPECT_TRUE(Recibo().DadosRecLote.Protocolo.empty());
    EXPECT_EQ(c->Status(), TStatuseSocial::stIdle);
    const std::string esperado = GetParam().esperado;
    if (esperado.empty()) {
        EXPECT_TRUE(mensagens.empty());
    } else {
        ASSERT_EQ(mensagens.size(), 1u);
        // rfind with position 0 tests for a prefix: the message must open with the send SOAPAction
        // and the "inactive" notice.
        EXPECT_EQ(mensagens[0].rfind("WebService:  http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/"
                                     "v1_1_0/ServicoEnviarLoteEventos/EnviarLoteEventos\r\n- Inativo ou Inoperante "
                                     "tente novamente.\r\n",
                                     0),
                  0u)
            << mensagens[0];
        EXPECT_NE(mensagens[0].find(esperado), std::string::npos) << mensagens[0];
        // The same text is kept in ErroEnvio.
        EXPECT_EQ(c->WebServices.ErroEnvio, mensagens[0]);
    }
}

// A SOAP 1.1 Server fault, served with HTTP 500 both here and in
// ConsultaLevantaFalhasDeTransporte.
const std::string kFault = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                           "<faultcode>s:Server</faultcode><faultstring>Erro interno do serviço</faultstring>"
                           "</s:Fault></s:Body></s:Envelope>";

// The first four rows are transport or HTTP failures that must produce one message. The last four
// are bodies that do not parse into a receipt: unclosed tags, the first 400 characters of a valid
// reply, HTML, and nothing at all. They must leave the receipt empty with no message. The lambda
// names each case from nome, which gtest requires to be alphanumeric or underscore.
INSTANTIATE_TEST_SUITE_P(
    Servidor, FalhasEnvio,
    ::testing::Values(TFalha{"TempoEsgotado", {200, "text/xml", RespostaEnvio(""), "", 2000}, "Erro Interno: 12002"},
                      TFalha{"Http500SoapFault", {500, "text/xml", kFault, "", 0}, "Erro HTTP: 500"},
                      TFalha{"Http503Html",
                             {503, "text/html", "<html><body>Service Unavailable</body></html>", "", 0},
                             "Erro HTTP: 503"},
                      TFalha{"Http301", {301, "text/html", "", "https://outro.example/ws", 0}, "Erro HTTP: 301"},
                      TFalha{"RespostaMalFormada",
                             {200, "text/xml",
                              RespostaEnvio("<eSocial><retornoEnvioLoteEventos><status><cdResposta>201"), "", 0},
                             ""},
                      TFalha{"RespostaTruncada",
                             {200, "text/xml",
                              RespostaEnvio(teste::DocumentoRetorno("retorno-envio-aceito.xml")).substr(0, 400), "", 0},
                             ""},
                      TFalha{"RespostaHtml200", {200, "text/html", "<html><body>Manutenção</body></html>", "", 0}, ""},
                      TFalha{"RespostaVazia", {200, "text/xml", "", "", 0}, ""}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(WebServices, ConexaoRedefinida) {
    UmEvento();
    TServidorReset reset;
    // The peer listens on IPv4 only: the address is literal so no other address is tried first.
    Enderecos("https://127.0.0.1:" + std::to_string(reset.Porta()) + "/ws/envio", "https://127.0.0.1:1/x");
    c->Enviar(1);
    ASSERT_EQ(mensagens.size(), 1u);
    // Any one of the three internal codes is accepted.
    EXPECT_TRUE(std::regex_search(mensagens[0], std::regex("Erro Interno: 12(030|031|157)"))) << mensagens[0];
    EXPECT_EQ(Recibo().Status.cdResposta, 0);
}

TEST_F(WebServices, HostNaoResolvidoMostraTextoDeInstabilidade) {
    UmEvento();
    // The .invalid top-level domain is reserved and never resolves.
    Enderecos("https://nao-existe.invalid/ws/envio", "https://nao-existe.invalid/ws/consulta");
    c->Enviar(1);
    ASSERT_EQ(mensagens.size(), 1u);
    // The same text TrataErroComunicacao gives for code 12007 at 612.
    EXPECT_EQ(mensagens[0], " Instabilidade na internet ou servidor inoperante/instável. Verifique sua conexão e "
                            "tente novamente mais tarde!");
}

TEST_F(WebServices, CertificadoVencidoParaAntesDeQualquerTrafego) {
    UmEvento();
    c->SSL.SetArquivoPFX(Certificado("vencido.pfx"));
    // Request count before sending. An unchanged count at 540 shows the expired certificate
    // stopped the send before any request reached the server.
    const int antes = servidor->PedidosWs();
    c->Enviar(1);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_NE(mensagens[0].find("Data de Validade do Certificado já expirou: "), std::string::npos) << mensagens[0];
    EXPECT_EQ(servidor->PedidosWs(), antes);
}

// Unlike Enviar, Consultar throws on transport failure. The message starts with CRLF and reports
// internal code 0 with HTTP 500.
TEST_F(WebServices, ConsultaLevantaFalhasDeTransporte) {
    servidor->DefineResposta("/ws/consulta", {500, "text/xml", kFault, "", 0});
    try {
        c->Consultar("1.2.3");
        FAIL() << "sem exceção";
    } catch (const EDFeException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("\r\nErro Interno: 0\r\nErro HTTP: 500\r\nURL: ", 0), 0u) << e.what();
    }
    // The status returns to idle even though the call ended in an exception.
    EXPECT_EQ(c->Status(), TStatuseSocial::stIdle);
}

TEST_F(WebServices, ConsultaDeProtocoloDesconhecido) {
    servidor->DefineResposta(
        "/ws/consulta",
        {200, "text/xml", RespostaConsulta(teste::DocumentoRetorno("retorno-processamento-protocolo-desconhecido.xml")),
         "", 0});
    // An empty protocol is not rejected locally. The server's 501 answer is parsed with no events.
    EXPECT_TRUE(c->Consultar(""));
    const auto& r = *c->WebServices.ConsultaLote.RetConsultaLote;
    EXPECT_EQ(r.Status.cdResposta, 501);
    EXPECT_TRUE(r.RetEventos.empty());
    // An empty protocol still goes out, in an empty element.
    EXPECT_NE(servidor->UltimoPedido().corpo.find("<protocoloEnvio></protocoloEnvio>"), std::string::npos);
}

TEST_F(WebServices, SemEnderecoParaOAmbiente) {
    UmEvento();
    c->Configuracoes.WebServices.Ambiente = TpTpAmb::taProducao; // the test file has no production section
    c->Enviar(1);
    ASSERT_EQ(mensagens.size(), 1u);
    // The message names the service class TEnvioLote.
    EXPECT_EQ(mensagens[0], "URL não definida para: TEnvioLote");
}

TEST(TabelaServicos, EmbutidaEArquivoQueASubstitui) {
    // No INI exists in the sem-ini folder, so the built-in table supplies the URLs and the 2.0401
    // version.
    TeSocialComponente c(teste::NovaPasta("tabela"));
    c.Configuracoes.Arquivos.IniServicos = teste::NovaPasta("sem-ini") + "eSocialServicos.ini";
    double versao = 0;
    std::string url;
    c.Configuracoes.WebServices.Ambiente = TpTpAmb::taProducao;
    c.LerServicoDeParams(TLayOut::LayEnvioLoteEventos, versao, url);
    EXPECT_EQ(url, "https://webservices.envio.esocial.gov.br/servicos/empregador/enviarloteeventos/"
                   "WsEnviarLoteEventos.svc");
    EXPECT_DOUBLE_EQ(versao, 2.0401);
    c.LerServicoDeParams(TLayOut::LayConsultaLoteEventos, versao, url);
    EXPECT_EQ(url, "https://webservices.consulta.esocial.gov.br/servicos/empregador/consultarloteeventos/"
                   "WsConsultarLoteEventos.svc");
    c.Configuracoes.WebServices.Ambiente = TpTpAmb::taProducaoRestrita;
    c.LerServicoDeParams(TLayOut::LayEnvioLoteEventos, versao, url);
    EXPECT_EQ(url, "https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/enviarloteeventos/"
                   "WsEnviarLoteEventos.svc");

    // A file replaces the table; keys with a version suffix are not used.
    const std::string ini = teste::NovaPasta("com-ini") + "eSocialServicos.ini";
    // With a file present, only the plain key counts, not the _2.04 one. The file replaces the
    // built-in table instead of merging with it, so the query URL, absent from the file, comes
    // back empty at 602.
    teste::GravaArquivo(ini, "[eSocial_P]\r\nEnviarLoteEventos_2.04=https://errado/\r\n"
                             "EnviarLoteEventos=https://127.0.0.1:8443/envio\r\n");
    c.Configuracoes.Arquivos.IniServicos = ini;
    c.Configuracoes.WebServices.Ambiente = TpTpAmb::taProducao;
    c.LerServicoDeParams(TLayOut::LayEnvioLoteEventos, versao, url);
    EXPECT_EQ(url, "https://127.0.0.1:8443/envio");
    c.LerServicoDeParams(TLayOut::LayConsultaLoteEventos, versao, url);
    EXPECT_EQ(url, "");
}

TEST(Entidades, UmaPassadaDaEsquerdaParaADireita) {
    // A single left-to-right pass: "&amp;lt;" gives "&lt;", not "<", because the output is never
    // rescanned.
    EXPECT_EQ(DesfazEntidades("&amp;lt;"), "&lt;");
    // Named, decimal and hexadecimal numeric entities are decoded. An unknown entity such as "&x;"
    // is left as it stands.
    EXPECT_EQ(DesfazEntidades("a &lt;b&gt; &quot;c&quot; &#39;d&apos; &ccedil;&atilde;o &Eacute; &#233; &#xE9; &x;"),
              "a <b> \"c\" 'd' ção É é é &x;");
}

TEST(TrataErro, SoO12007TemTextoProprio) {
    EXPECT_EQ(TrataErroComunicacao("WebService: x\r\nErro Interno: 12007\r\nErro HTTP: 0"),
              " Instabilidade na internet ou servidor inoperante/instável. Verifique sua conexão e tente novamente "
              "mais tarde!");
    // Any code other than 12007 comes back unchanged, character for character.
    EXPECT_EQ(TrataErroComunicacao("Erro Interno: 12002\r\n"), "Erro Interno: 12002\r\n");
}

} // namespace
} // namespace tarvex
