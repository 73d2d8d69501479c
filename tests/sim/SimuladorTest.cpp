// esocial-sim run as a separate process and driven by a plain libcurl client: receipts, the
// batch results, refusals, SOAP faults, business rules, fault modes, restarts and the status
// page. Every answer document is checked against the official return schemas.
#include "support/AmbienteEventos.h"
#include "support/AmbienteSim.h"
#include "support/AmbienteTeste.h"
#include "transmission/DFeSSL.h"
#include "transmission/esRetConsultaLote.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sqlite3.h>

#include <chrono>
#include <regex>
#include <set>
#include <thread>

namespace tarvex {
namespace {

using namespace teste;

// Paths appended to the simulator's base URL, and the SOAP actions Posta sends with them; a
// request to one path with the other path's action gets a SOAP fault (see the AcaoErrada case).
constexpr const char* ENVIO = "/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc";
constexpr const char* CONSULTA = "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc";
constexpr const char* ACAO_ENVIO = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0/"
                                   "ServicoEnviarLoteEventos/EnviarLoteEventos";
constexpr const char* ACAO_CONSULTA = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/"
                                      "retornoProcessamento/v1_1_0/ServicoConsultarLoteEventos/ConsultarLoteEventos";
// Schema of the receipt answer, relative to schemas/; Envia checks every receipt against it,
// refusals included.
constexpr const char* RET_ENVIO = "lote/RetornoEnvio/RetornoEnvioLoteEventos-v1_1_0.xsd";

// Each test gets a new data folder and its own simulator process, so no state carries over between
// tests; tests that restart the process keep `dados` and start again over the same database.
class Simulador : public ::testing::Test {
protected:
    // The process is started here, before the test body; tests that need start options call Inicia
    // again, which replaces this process.
    void SetUp() override {
        dados = NovaPasta("dados");
        Inicia();
    }
    // Starting with options replaces the running process. `extras` are the simulator's
    // command-line arguments, for example {"--atraso-processamento", "600000"}.
    void Inicia(const std::vector<std::string>& extras = {}) {
        // Resetting first destroys the old process before the new one is built. Assigning
        // make_unique alone would construct the new process while the old one still ran on the
        // same folder.
        sim.reset();
        sim = std::make_unique<TProcessoSim>(dados, extras);
    }

    // Raw send with no checks on status or body, for cases that expect something other than 200
    // (for example the 503 answers of FalhaNaPartida).
    TResposta EnviaTexto(const std::string& lote, const std::string& certificado = "empresa") {
        return Posta(sim->Url() + ENVIO, EnvelopeEnvio(lote), ACAO_ENVIO, "text/xml; charset=utf-8", certificado);
    }
    // The receipt document, checked against its schema.
    std::string Envia(const std::string& lote, const std::string& certificado = "empresa") {
        // Refusals of the whole batch also come back as 200 with a receipt document, so RecusaLote
        // goes through this path and its answers are schema-checked as well.
        const TResposta r = EnviaTexto(lote, certificado);
        EXPECT_EQ(r.status, 200) << r.corpo;
        const std::string doc = Resultado(r.corpo, "EnviarLoteEventos");
        std::string erro;
        EXPECT_TRUE(ValidaOficial(doc, RET_ENVIO, erro)) << erro;
        return doc;
    }
    // Checks the status, extracts the ConsultarLoteEventos result and validates the batch result
    // with ValidaRetornoProcessamento. That includes each retornoEvento and each tot element, so
    // every query in these tests doubles as a schema check.
    std::string Consulta(const std::string& protocolo) {
        const TResposta r = Posta(sim->Url() + CONSULTA, EnvelopeConsulta(protocolo), ACAO_CONSULTA);
        EXPECT_EQ(r.status, 200) << r.corpo;
        const std::string doc = Resultado(r.corpo, "ConsultarLoteEventos");
        std::string erro;
        EXPECT_TRUE(ValidaRetornoProcessamento(doc, erro)) << erro;
        return doc;
    }
    // Sends and waits for the result (the simulator runs with no processing delay).
    std::string Processa(const std::vector<std::string>& eventos, const std::string& empregador = "11222333") {
        // `empregador` goes into Lote as the employer number; the transmitter stays at the default
        // CNPJ.
        const std::string recibo = Envia(Lote(eventos, empregador));
        const std::string protocolo = Valor(recibo, "protocoloEnvio");
        EXPECT_FALSE(protocolo.empty()) << recibo;
        // Polls at most 500 times, 20 ms apart, about ten seconds in all. Code 101 means the batch
        // is still waiting (EnquantoProcessa checks its text), so any other code ends the wait.
        for (int i = 0; i < 500; ++i) {
            const std::string r = Consulta(protocolo);
            if (Valor(r, "cdResposta") != "101") return r;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Records a failure and returns "", so the test's later Valor calls find nothing.
        ADD_FAILURE() << "lote não processado";
        return "";
    }
    // cdResposta of the n-th event of a batch result.
    static std::string CodigoEvento(const std::string& r, int n) { return Valor(r, "cdResposta", n + 1); }

    // Data folder handed to every TProcessoSim, so the database survives a process restart within
    // a test.
    std::string dados;
    // Owned process. Destroying it stops the simulator, which DadosDaRubrica uses before reading
    // the database.
    std::unique_ptr<TProcessoSim> sim;
};

// Full happy path: receipt code and text, protocol format, then polling until the batch leaves
// 101, and both events answered with distinct receipts.
TEST_F(Simulador, LoteAceitoReciboProtocoloEResultadoComRecibos) {
    const std::string s1000 = EventoTabela("S-1000", 0), s1010 = EventoTabela("S-1010", 0);
    const std::string recibo = Envia(Lote({s1000, s1010}));
    EXPECT_EQ(Valor(recibo, "cdResposta"), "201");
    EXPECT_EQ(Valor(recibo, "descResposta"), "Lote Recebido com Sucesso.");
    const std::string protocolo = Valor(recibo, "protocoloEnvio");
    // The protocol is "1.2.", six digits, a dot, then nineteen digits.
    EXPECT_TRUE(std::regex_match(protocolo, std::regex(R"(1\.2\.\d{6}\.\d{19})"))) << protocolo;
    EXPECT_FALSE(Valor(recibo, "dhRecepcao").empty());

    std::string r;
    // The first pass runs because r is empty; it then repeats while the answer is 101, for at most
    // 500 queries with no pause.
    for (int i = 0; i < 500 && (r.empty() || Valor(r, "cdResposta") == "101"); ++i)
        r = Consulta(protocolo);
    EXPECT_EQ(Valor(r, "cdResposta"), "201") << r;
    EXPECT_EQ(Valor(r, "protocoloEnvio"), protocolo);
    EXPECT_EQ(Contagem(r, "evento"), 2);
    // The result quotes each event by its own Id, taken from the signed S-1000.
    EXPECT_NE(r.find("<evento Id=\"" + IdDe(s1000) + "\">"), std::string::npos);
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
    EXPECT_EQ(CodigoEvento(r, 1), "201") << r;
    // Receipts are "1.2." followed by nineteen digits, the protocol's shape without the six-digit
    // middle part.
    EXPECT_TRUE(std::regex_match(Valor(r, "nrRecibo", 0), std::regex(R"(1\.2\.\d{19})")));
    EXPECT_NE(Valor(r, "nrRecibo", 0), Valor(r, "nrRecibo", 1));
}

// A long processing delay keeps the batch waiting, so the query sees 101 with an estimate and no
// retornoEventos group.
TEST_F(Simulador, EnquantoProcessaAConsultaResponde101ComTempoEstimado) {
    Inicia({"--atraso-processamento", "600000"});
    const std::string recibo = Envia(Lote({EventoTabela("S-1000", 0)}));
    const std::string r = Consulta(Valor(recibo, "protocoloEnvio"));
    EXPECT_EQ(Valor(r, "cdResposta"), "101") << r;
    EXPECT_EQ(Valor(r, "descResposta"), "Lote Aguardando Processamento.");
    // With a delay this large the estimate is expected above 500.
    EXPECT_GT(std::stoi(Valor(r, "tempoEstimadoConclusao")), 500);
    EXPECT_EQ(Contagem(r, "retornoEventos"), 0);
}

// Refusals of the whole batch: code, and the answer valid against the receipt schema.
struct TCasoRecusa {
    // Case name, also the gtest parameter name, so it may hold only letters, digits and
    // underscores.
    const char* nome;
    // Called inside the test body, so each case builds and signs its batch only when it runs.
    std::string (*lote)();
    // Client certificate base name in the test PKI; "cpf" stands for an individual's certificate.
    const char* certificado;
    // Expected cdResposta of the receipt.
    int codigo;
};

// The batch with its ideTransmissor group cut out, which breaks the envelope's schema (expected
// 402).
std::string LoteSemTransmissor() {
    std::string l = Lote({EventoTabela("S-1000", 0)});
    const size_t p = l.find("<ideTransmissor>"), q = l.find("</ideTransmissor>");
    // Erases from the opening tag to the end of the closing one; 17 is the length of
    // "</ideTransmissor>".
    return l.erase(p, q + 17 - p);
}
// Fifty-one copies of one signed event, one above the 50 in the case name; expected 401.
std::string LoteComMaisDe50() {
    return Lote(std::vector<std::string>(51, EventoTabela("S-1000", 0)));
}
// No events at all: expected 405, the one case where RecusaLote does not ask for an ocorrencia.
std::string LoteVazio() {
    return Lote({});
}
// The batch names transmitter 11444777000161 while the client certificate stays "empresa", whose
// transmitter is the default 11222333000181; expected 404.
std::string LoteDeOutroTransmissor() {
    return Lote({EventoTabela("S-1000", 0)}, "11222333", "11444777000161");
}
// Rewrites the first "v1_1_1" (six characters) in the batch to "v1_1_0", an older batch schema
// version; expected 403.
std::string LoteVersaoAntiga() {
    std::string l = Lote({EventoTabela("S-1000", 0)});
    return l.replace(l.find("v1_1_1"), 6, "v1_1_0");
}
// Group 7 in place of the default 1; expected 401.
std::string LoteGrupoInvalido() {
    return Lote({EventoTabela("S-1000", 0)}, "11222333", "11222333000181", 7);
}
// A well-formed batch for the case where only the certificate is wrong ("cpf").
std::string LoteComum() {
    return Lote({EventoTabela("S-1000", 0)});
}

class RecusaLote : public Simulador, public ::testing::WithParamInterface<TCasoRecusa> {};

TEST_P(RecusaLote, CodigoPublicadoEOcorrencia) {
    const TCasoRecusa& c = GetParam();
    // Sent with the case's certificate; Envia still requires status 200 and a receipt valid
    // against RET_ENVIO.
    const std::string recibo = Envia(c.lote(), c.certificado);
    EXPECT_EQ(Valor(recibo, "cdResposta"), std::to_string(c.codigo)) << recibo;
    // A refused batch gets no protocol, so Valor finds no text and returns "".
    EXPECT_EQ(Valor(recibo, "protocoloEnvio"), "");
    // Code 405 (empty batch) is checked without asking for any ocorrencia; every other refusal
    // must carry at least one.
    if (c.codigo != 405) {
        EXPECT_GE(Contagem(recibo, "ocorrencia"), 1) << recibo;
    }
}

// Each case runs in a new fixture. The name lambda turns `nome` into the test's suffix, for
// example RecusaLote.CodigoPublicadoEOcorrencia/Casos.LoteVazio.
INSTANTIATE_TEST_SUITE_P(Casos, RecusaLote,
                         ::testing::Values(TCasoRecusa{"SchemaInvalido", LoteSemTransmissor, "empresa", 402},
                                           TCasoRecusa{"MaisDe50Eventos", LoteComMaisDe50, "empresa", 401},
                                           TCasoRecusa{"LoteVazio", LoteVazio, "empresa", 405},
                                           TCasoRecusa{"CertificadoNaoEhDoTransmissor", LoteDeOutroTransmissor,
                                                       "empresa", 404},
                                           TCasoRecusa{"CertificadoDePessoaFisica", LoteComum, "cpf", 404},
                                           TCasoRecusa{"VersaoDoSchema", LoteVersaoAntiga, "empresa", 403},
                                           TCasoRecusa{"GrupoInvalido", LoteGrupoInvalido, "empresa", 401}),
                         [](const auto& i) { return std::string(i.param.nome); });

// Messages that do not match the service description get a SOAP fault naming what was expected.
struct TCasoFalhaSoap {
    const char* nome;
    // True posts to ENVIO, false to CONSULTA.
    bool envio;
    // Builds the raw SOAP envelope; it is not wrapped again by EnvelopeEnvio.
    std::string (*corpo)();
    // SOAP action header sent; it may belong to the other service on purpose.
    const char* acao;
    // Content-Type sent, to test the refusal of non-XML types.
    const char* tipo;
    const char* esperado; // part of the fault text
};

// A correct send envelope, used as is or as the base of the edited cases.
std::string CorpoEnvio() {
    return EnvelopeEnvio(Lote({EventoTabela("S-1000", 0)}));
}
std::string CorpoOutroNamespace() {
    std::string e = CorpoEnvio();
    // Swaps the 12 characters "envio/v1_1_0" for "envio/v9_9_9", so the operation element sits in
    // an unknown namespace.
    return e.replace(e.find("envio/v1_1_0"), 12, "envio/v9_9_9");
}
std::string ConsultaComLoteEventos() {
    // The query wrapped as a send: loteEventos inside ConsultarLoteEventos.
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:v1=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/"
           "retornoProcessamento/v1_1_0\"><soap:Body><v1:ConsultarLoteEventos><v1:loteEventos/>"
           "</v1:ConsultarLoteEventos></soap:Body></soap:Envelope>";
}
// The Envelope and Body tags are opened and never closed, so the XML parser fails.
std::string MalFormado() {
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
}
// An internal DTD with a nested entity (b expands to six copies of a). The simulator is expected
// to refuse the DTD with a fault whose text holds "DTD".
std::string ComEntidade() {
    return "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>&b;</soap:Body>"
           "</soap:Envelope>";
}
std::string Soap12() {
    std::string e = CorpoEnvio();
    return e.replace(e.find("http://schemas.xmlsoap.org/soap/envelope/"), 41,
                     "http://www.w3.org/2003/05/soap-envelope");
}

class FalhaSoap : public Simulador, public ::testing::WithParamInterface<TCasoFalhaSoap> {};

TEST_P(FalhaSoap, Http500ComFaultQueDizOEsperado) {
    const TCasoFalhaSoap& c = GetParam();
    // Posta goes straight to the service chosen by `envio`, with the case's own action and type.
    const TResposta r = Posta(sim->Url() + (c.envio ? ENVIO : CONSULTA), c.corpo(), c.acao, c.tipo);
    EXPECT_EQ(r.status, 500) << r.corpo;
    // The simulator's faults use the prefix s, so the text is searched for literally.
    EXPECT_NE(r.corpo.find("<s:Fault>"), std::string::npos) << r.corpo;
    EXPECT_NE(r.corpo.find(c.esperado), std::string::npos) << r.corpo;
    // The simulator is still sound.
    EXPECT_EQ(Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "cdResposta"), "201");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaSoap,
    ::testing::Values(TCasoFalhaSoap{"AcaoErrada", true, CorpoEnvio, ACAO_CONSULTA, "text/xml",
                                     "Esperada: "
                                     "http://www.esocial"},
                      TCasoFalhaSoap{"OutroNamespace", true, CorpoOutroNamespace, ACAO_ENVIO, "text/xml",
                                     "Elemento esperado: EnviarLoteEventos no namespace"},
                      TCasoFalhaSoap{"LoteEventosNaConsulta", false, ConsultaComLoteEventos, ACAO_CONSULTA, "text/xml",
                                     "Elemento esperado: ConsultarLoteEventos/consulta"},
                      TCasoFalhaSoap{"XmlMalFormado", true, MalFormado, ACAO_ENVIO, "text/xml", "XML mal formado"},
                      TCasoFalhaSoap{"DtdComEntidades", true, ComEntidade, ACAO_ENVIO, "text/xml", "DTD"},
                      TCasoFalhaSoap{"TipoDeConteudo", true, CorpoEnvio, ACAO_ENVIO, "application/json", "text/xml"},
                      TCasoFalhaSoap{"Soap12", true, Soap12, ACAO_ENVIO, "text/xml", "Elemento esperado: Envelope"}),
    [](const auto& i) { return std::string(i.param.nome); });

// A SOAP Header with a WS-Addressing Action, whose value "x" matches nothing, must not stop the
// send from being received (201).
TEST_F(Simulador, CabecalhoWsAddressingEPrefixosQuaisquerSaoAceitos) {
    std::string e = EnvelopeEnvio(Lote({EventoTabela("S-1000", 0)}));
    // 17 is the length of "<soapenv:Header/>", the empty header EnvelopeEnvio writes. It becomes a
    // header holding one wsa:Action.
    e.replace(e.find("<soapenv:Header/>"), 17,
              "<soapenv:Header><wsa:Action xmlns:wsa=\"http://www.w3.org/2005/08/addressing\">x</wsa:Action>"
              "</soapenv:Header>");
    const TResposta r = Posta(sim->Url() + ENVIO, e, ACAO_ENVIO);
    // Resultado finds the result by local name, so the soapenv prefix of the request and whatever
    // prefix the answer uses do not matter here.
    EXPECT_EQ(Valor(Resultado(r.corpo, "EnviarLoteEventos"), "cdResposta"), "201") << r.corpo;
}

TEST_F(Simulador, PedidoGrandeDemaisRecebeFaultSemDerrubarOServico) {
    // Nine MiB of spaces inside one element, which the simulator is expected to refuse as too
    // large.
    const std::string enorme(9 * 1024 * 1024, ' ');
    const TResposta r = Posta(sim->Url() + ENVIO, "<a>" + enorme + "</a>", ACAO_ENVIO);
    // Expects 413 with the word "limite" in the body, and then a normal send still gets 201.
    EXPECT_EQ(r.status, 413);
    EXPECT_NE(r.corpo.find("limite"), std::string::npos) << r.corpo;
    EXPECT_EQ(Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "cdResposta"), "201");
}

// TLS client authentication: no certificate and a certificate from another root must both fail
// before any HTTP status, while the default "empresa" certificate connects.
TEST_F(Simulador, SemCertificadoDeClienteOuDeOutraRaizNaoHaConexao) {
    // Obtem with "" sends no client certificate, so curl reports an error instead of CURLE_OK.
    EXPECT_NE(Obtem(sim->Url() + "/", "").erroCurl, CURLE_OK);
    EXPECT_NE(Obtem(sim->Url() + "/", "estranho").erroCurl, CURLE_OK);
    EXPECT_EQ(Obtem(sim->Url() + "/").erroCurl, CURLE_OK);
}

TEST_F(Simulador, ConsultaDeProtocoloDesconhecidoOuDeOutroCertificado) {
    // A protocol of the right shape that was never issued: answered with 501, and Consulta still
    // validates the answer.
    std::string r = Consulta("1.2.202612.0000000000000009999");
    EXPECT_EQ(Valor(r, "cdResposta"), "501") << r;
    const std::string protocolo = Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "protocoloEnvio");
    // The same real protocol queried with another client certificate ("cnpjinvalido"). The answer
    // is 504, not the batch, and it must still pass the return schema.
    const TResposta outra = Posta(sim->Url() + CONSULTA, EnvelopeConsulta(protocolo), ACAO_CONSULTA,
                                  "text/xml; charset=utf-8", "cnpjinvalido");
    r = Resultado(outra.corpo, "ConsultarLoteEventos");
    EXPECT_EQ(Valor(r, "cdResposta"), "504") << r;
    std::string erro;
    EXPECT_TRUE(ValidaRetornoProcessamento(r, erro)) << erro;
}

// Events refused by the per-event checks.
TEST_F(Simulador, AssinaturaAlteradaOutroEmpregadorEEsquemaDoEvento) {
    // Four events in one batch: one sound and three each refused for a different reason. Only the
    // refused ones have an ocorrencia, so codigo occurrences 0, 1 and 2 belong to events 1, 2 and
    // 3.
    const std::string s1000 = EventoTabela("S-1000", 0);
    std::string alterado = EventoTabela("S-1010", 0);
    // Changes the signed codRubr value 0001 to 0002; 13 is the length of "<codRubr>0001". The
    // signature no longer matches, so the expected code is 132.
    alterado.replace(alterado.find("<codRubr>0001"), 13, "<codRubr>0002");
    std::string invalido = EventoTabela("S-1030", 0);
    // Renames codCargo to codCargoX in both tags (10 and 11 characters), which breaks the S-1030
    // schema: code 131, located under /eSocial/evtTabCargo.
    invalido.replace(invalido.find("<codCargo>"), 10, "<codCargoX>")
        .replace(invalido.find("</codCargo>"), 11, "</codCargoX>");
    // Signed for CNPJ 11444777000161, while the batch's employer is 11222333; expected code 134.
    const std::string outro = EventoTabela("S-1020", 0, "11444777000161");
    const std::string r = Processa({s1000, alterado, invalido, outro});
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
    EXPECT_EQ(CodigoEvento(r, 1), "401");
    EXPECT_EQ(Valor(r, "codigo", 0), "132") << r;
    EXPECT_EQ(CodigoEvento(r, 2), "401");
    EXPECT_EQ(Valor(r, "codigo", 1), "131");
    EXPECT_NE(Valor(r, "localizacao", 1).find("/eSocial/evtTabCargo"), std::string::npos) << r;
    EXPECT_EQ(CodigoEvento(r, 3), "401");
    EXPECT_EQ(Valor(r, "codigo", 2), "134");
    // Only the accepted S-1000 gets a receipt, so one recibo element in the whole result.
    EXPECT_EQ(Contagem(r, "recibo"), 1);
}

// The event signed again (its signature replaced) with the key and certificate of a PFX.
std::string AssinadoCom(std::string evento, const std::string& pfx, const std::string& senha) {
    // Cuts the whole Signature element out; 12 is the length of "</Signature>".
    const size_t ini = evento.find("<Signature"), fim = evento.find("</Signature>");
    evento.erase(ini, fim + 12 - ini);
    // `p` points just past the '<' of the first tag after <eSocial, the event element. The
    // substring up to the next space or '>' is then its name, for example evtTabRubrica.
    const size_t p = evento.find('<', evento.find("<eSocial") + 1) + 1;
    TDFeSSL ssl;
    // Library, digest, PFX file and password are all set before CarregarCertificado loads the key
    // that Assinar uses.
    ssl.SetSSLLib(TSSLLib::libWinCrypt);
    ssl.SSLDgst = TSSLDgst::dgstSHA256;
    ssl.SetArquivoPFX(pfx);
    ssl.SetSenha(senha);
    ssl.CarregarCertificado();
    // Signs with eSocial as the root element name and the event element's name as the last
    // argument.
    return ssl.Assinar(evento, "eSocial", evento.substr(p, evento.find_first_of(" >", p) - p));
}

// A PFX (password "x") of the test server certificate issued by an unrelated root; "" on failure.
std::string PfxDeOutraRaiz(const std::string& nome) {
    // Exports the "estranho" key and certificate from the test PKI into a PFX with password "x".
    // Executa's exit code 0 is the only success case.
    const std::string pfx = ArquivoTemporario(nome);
    const bool ok = Executa("openssl pkcs12 -export -inkey '" + Certificado("estranho.key") + "' -in '" +
                            Certificado("estranho.pem") + "' -passout pass:x -out '" + pfx + "'")
                        .codigo == 0;
    return ok ? pfx : std::string();
}

// The signer's certificate must chain to the configured CAs at the time of processing; a sound
// signature over changed content is told apart from an untrusted signer.
TEST_F(Simulador, CertificadoDoAssinanteForaDaCadeiaOuVencidoEhRecusado) {
    // Both PFX-based signers need files made at run time, so a failed openssl export stops the
    // test at once.
    const std::string estranho = PfxDeOutraRaiz("estranho-sim.pfx");
    ASSERT_FALSE(estranho.empty());
    const std::string s1000 = EventoTabela("S-1000", 0);
    const std::string deOutraRaiz = AssinadoCom(EventoTabela("S-1010", 0), estranho, "x");
    // A PFX of the test PKI whose certificate is out of date, opened with the shared test
    // password.
    const std::string vencido = AssinadoCom(EventoTabela("S-1020", 0), Certificado("vencido.pfx"), kSenhaPFX);
    std::string alterado = EventoTabela("S-1030", 0);
    // Prepends "9" to the signed codCargo value, so the signer is trusted but the content changed
    // after signing.
    alterado.replace(alterado.find("<codCargo>"), 10, "<codCargo>9");
    const std::string r = Processa({s1000, deOutraRaiz, vencido, alterado});
    // The foreign-root signer and the expired signer share this text. The content change at index
    // 2 gets its own text, although all three use code 132.
    const std::string naoConfiavel = "Assinatura digital inválida ou certificado do assinante não confiável";
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
    // All three untrusted or altered events are refused with 401, while the S-1000 in front of
    // them is accepted.
    for (int i : {1, 2, 3})
        EXPECT_EQ(CodigoEvento(r, i), "401") << i << r;
    EXPECT_EQ(Valor(r, "codigo", 0), "132") << r;
    EXPECT_EQ(Valor(r, "descricao", 0), naoConfiavel);
    EXPECT_EQ(Valor(r, "codigo", 1), "132");
    EXPECT_EQ(Valor(r, "descricao", 1), naoConfiavel);
    EXPECT_EQ(Valor(r, "codigo", 2), "132");
    EXPECT_EQ(Valor(r, "descricao", 2),
              "Assinatura digital inválida: o conteúdo do evento foi alterado após a assinatura");
}

// Only the configured CAs count: a signer whose root the system trusts (here the root named by
// SSL_CERT_FILE, OpenSSL's system bundle) is still refused.
TEST_F(Simulador, RaizesDoSistemaNaoValemParaOAssinante) {
    const std::string estranho = PfxDeOutraRaiz("estranho-sistema.pfx");
    ASSERT_FALSE(estranho.empty());
    // The current value is kept so it can be put back after the process is started; a missing
    // variable is told apart from an empty one.
    const char* antes = std::getenv("SSL_CERT_FILE");
    const std::string anterior = antes ? antes : "";
    // Points OpenSSL's default trust file at the foreign root just before the new process starts.
    setenv("SSL_CERT_FILE", Certificado("estranho-raiz.pem").c_str(), 1);
    // The variable is restored or removed right after, so only this simulator process sees the
    // foreign root. Later tests in the same run do not.
    Inicia(); // the simulator process inherits the variable
    if (antes)
        setenv("SSL_CERT_FILE", anterior.c_str(), 1);
    else
        unsetenv("SSL_CERT_FILE");
    // The foreign root is now a system root for the simulator, yet the event it signed must still
    // be refused with 132.
    const std::string r = Processa({EventoTabela("S-1000", 0), AssinadoCom(EventoTabela("S-1010", 0), estranho, "x")});
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
    EXPECT_EQ(CodigoEvento(r, 1), "401") << r;
    EXPECT_EQ(Valor(r, "codigo", 0), "132") << r;
}

TEST_F(Simulador, NamespaceDeEventoDesconhecidoNaoViraCaminhoDeArquivo) {
    // The namespace holds "../..", which would step out of the event schema folders if it were
    // used as a path. It is expected to be refused with code 130.
    const std::string estranho = "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/../../lote/Envio/v02_04_02\">"
                                 "<evtInfoEmpregador Id=\"ID1112223330000002026121400000099999\"/></eSocial>";
    const std::string r = Processa({estranho});
    EXPECT_EQ(CodigoEvento(r, 0), "401") << r;
    EXPECT_EQ(Valor(r, "codigo"), "130");
}

TEST_F(Simulador, EventoAntesDoS1000EhRecusado) {
    // A table event from an employer with no accepted S-1000 is refused with code 609.
    const std::string r = Processa({EventoTabela("S-1010", 0)});
    EXPECT_EQ(CodigoEvento(r, 0), "401");
    EXPECT_EQ(Valor(r, "codigo"), "609") << r;
}

TEST_F(Simulador, InclusaoRepetidaAlteracaoEExclusaoDeTabela) {
    // Table lifecycle on one key, each step in its own batch: alteration and exclusion of nothing
    // give 611, a second identical inclusion 610, and exclusion after the alteration 611.
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    // alteration and exclusion of what does not exist
    std::string r = Processa({EventoTabela("S-1010", 1), EventoTabela("S-1010", 2)});
    EXPECT_EQ(Valor(r, "codigo", 0), "611") << r;
    EXPECT_EQ(Valor(r, "codigo", 1), "611");
    // inclusion, then the same key and validity again
    EXPECT_EQ(CodigoEvento(Processa({EventoTabela("S-1010", 0)}), 0), "201");
    r = Processa({EventoTabela("S-1010", 0)});
    EXPECT_EQ(Valor(r, "codigo"), "610") << r;
    // alteration (to a new validity), then the exclusion of the old validity no longer finds it
    EXPECT_EQ(CodigoEvento(Processa({EventoTabela("S-1010", 1)}), 0), "201");
    r = Processa({EventoTabela("S-1010", 2)});
    EXPECT_EQ(Valor(r, "codigo"), "611") << r;
}

TEST_F(Simulador, MesmoIdReenviadoVoltaComEvtDuplEOPrimeiroResultado) {
    const std::string s1000 = EventoTabela("S-1000", 0);
    // Same signed text, so the same Id, sent twice in separate batches.
    const std::string primeiro = Processa({s1000});
    const std::string segundo = Processa({s1000});
    // The repeat is flagged on the evento element with evtDupl="true" and carries the receipt and
    // batch protocol of the first processing, not new ones.
    EXPECT_NE(segundo.find("<evento Id=\"" + IdDe(s1000) + "\" evtDupl=\"true\">"), std::string::npos) << segundo;
    EXPECT_EQ(Valor(segundo, "nrRecibo"), Valor(primeiro, "nrRecibo"));
    EXPECT_EQ(Valor(segundo, "protocoloEnvioLote"), Valor(primeiro, "protocoloEnvioLote"));
}

TEST_F(Simulador, ExclusaoS3000CitaUmReciboEmitidoParaOEmpregador) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    const std::string recibo = Valor(Processa({EventoTabela("S-1010", 0)}), "nrRecibo");
    ASSERT_FALSE(recibo.empty());
    // A receipt of the right shape that was never issued to this employer gives 612. The real
    // receipt of the S-1010 is then accepted.
    std::string r = Processa({EventoS3000("1.2.0000000000000999999")});
    EXPECT_EQ(Valor(r, "codigo"), "612") << r;
    r = Processa({EventoS3000(recibo)});
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
}

TEST_F(Simulador, RemoverEmpregadorApagaOQueOSimuladorGuarda) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1010", 0)}), 0), "201");
    // An S-1000 with this exact name and tax class "00" makes the simulator drop the employer. The
    // next S-1010 then gets 609, as before any S-1000, and a new S-1000 is accepted again.
    const std::string r = Processa({EventoS1000("RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita", "00")});
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
    EXPECT_EQ(Valor(Processa({EventoTabela("S-1010", 0)}), "codigo"), "609");
    // and the employer can start again
    EXPECT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
}

// Four clients at once each send an S-1010 and an S-1030 with the same keys. Of the 8 events,
// exactly 2 inclusions may be accepted and 6 refused (8 = 2 + 6), each batch with its own
// protocol.
TEST_F(Simulador, ClientesSimultaneosAMesmaChaveSoUmaInclusaoEhAceita) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    std::vector<std::string> lotes;
    for (int i = 0; i < 4; ++i)
        lotes.push_back(Lote({EventoTabela("S-1010", 0), EventoTabela("S-1030", 0)}));
    // Sized before the threads start, so each thread writes only its own element and the vector
    // never reallocates under them.
    std::vector<std::string> resultados(lotes.size());
    std::vector<std::thread> clientes;
    for (size_t i = 0; i < lotes.size(); ++i)
        clientes.emplace_back([&, i] {
            const TResposta r = Posta(sim->Url() + ENVIO, EnvelopeEnvio(lotes[i]), ACAO_ENVIO);
            const std::string protocolo = Valor(Resultado(r.corpo, "EnviarLoteEventos"), "protocoloEnvio");
            // With no protocol the loop never runs and resultados[i] stays "", which the
            // validation below then reports.
            for (int k = 0; k < 500 && !protocolo.empty(); ++k) {
                const TResposta c = Posta(sim->Url() + CONSULTA, EnvelopeConsulta(protocolo), ACAO_CONSULTA);
                resultados[i] = Resultado(c.corpo, "ConsultarLoteEventos");
                if (Valor(resultados[i], "cdResposta") != "101") break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    for (auto& t : clientes)
        t.join();
    std::set<std::string> protocolos;
    int aceitos = 0, repetidos = 0;
    for (const std::string& r : resultados) {
        std::string erro;
        EXPECT_TRUE(ValidaRetornoProcessamento(r, erro)) << erro;
        protocolos.insert(Valor(r, "protocoloEnvio"));
        for (int e = 0; e < 2; ++e) {
            aceitos += CodigoEvento(r, e) == "201";
            repetidos += CodigoEvento(r, e) == "401";
        }
    }
    // A set keeps one copy of each protocol, so four entries mean four distinct protocols.
    EXPECT_EQ(protocolos.size(), lotes.size());
    EXPECT_EQ(aceitos, 2); // one S-1010 and one S-1030
    // CodigoEvento reads the n+1-th cdResposta, so events 0 and 1 of each batch are counted,
    // across all four batches.
    EXPECT_EQ(repetidos, 6);
}

TEST_F(Simulador, EstadoSobreviveAKill9) {
    const std::string s1000 = EventoTabela("S-1000", 0);
    const std::string primeiro = Processa({s1000});
    // SIGKILL leaves no time to shut down. The new process reads the same data folder and must
    // return the earlier result unchanged, keep the S-1000 for the S-1010, and flag the resent
    // S-1000 as a duplicate.
    sim->Mata();
    Inicia();
    EXPECT_EQ(Consulta(Valor(primeiro, "protocoloEnvio")), primeiro);
    EXPECT_EQ(CodigoEvento(Processa({EventoTabela("S-1010", 0)}), 0), "201");
    EXPECT_NE(Processa({s1000}).find("evtDupl=\"true\""), std::string::npos);
}

TEST_F(Simulador, LoteAguardandoSobreviveAReinicio) {
    // Three processes in turn on one data folder. The last two use a delay large enough that the
    // batch cannot finish in the test.
    Inicia({"--atraso-processamento", "1"});
    sim->Mata();
    Inicia({"--atraso-processamento", "600000"});
    const std::string protocolo = Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "protocoloEnvio");
    // A SIGTERM stop; the restarted process must still report the batch as waiting (101), not lost
    // or done.
    sim->Para();
    Inicia({"--atraso-processamento", "600000"});
    const std::string r = Consulta(protocolo);
    EXPECT_EQ(Valor(r, "cdResposta"), "101") << r;
}

// Fault modes, set through the control path for one request.
struct TCasoFalha {
    // Fault name sent to the control path; it is also the test's name once hyphens are removed.
    const char* nome;
    // Checks the one faulty answer; TEST_P does the rest.
    void (*confere)(const TResposta& r);
};

class ModoFalha : public Simulador, public ::testing::WithParamInterface<TCasoFalha> {};

TEST_P(ModoFalha, AfetaUmPedidoEDepoisVoltaAoNormal) {
    // Starts the process so the "lento" fault holds its answer for 3000, beyond the 1000 ms limit
    // of the faulty query below.
    Inicia({"--atraso-lento", "3000"});
    const std::string protocolo = Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "protocoloEnvio");
    // Arms the named fault for n=1 requests through the control path. It has no SOAP action and a
    // text/plain body, and must be answered with 200.
    const TResposta c =
        Posta(sim->Url() + "/controle/falhas?nome=" + std::string(GetParam().nome) + "&n=1", "", "", "text/plain");
    ASSERT_EQ(c.status, 200) << c.corpo;
    // The query that takes the fault. Its 1000 ms limit makes "mudo" and "lento" end in
    // CURLE_OPERATION_TIMEDOUT instead of waiting the 20000 ms default.
    const TResposta r = Posta(sim->Url() + CONSULTA, EnvelopeConsulta(protocolo), ACAO_CONSULTA,
                              "text/xml; charset=utf-8", "empresa", 1000);
    GetParam().confere(r);
    // The next query must be normal again and name the right protocol, so the fault affected
    // exactly one request.
    const std::string depois = Consulta(protocolo);
    EXPECT_EQ(Valor(depois, "protocoloEnvio"), protocolo) << depois;
}

bool BemFormado(const std::string& s) {
    // Parses with network access off and errors and warnings silenced. Only whether a document
    // came back matters.
    xmlDocPtr d = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlFreeDoc(d);
    return d != nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ModoFalha,
    ::testing::Values(TCasoFalha{"http500",
                                 [](const TResposta& r) {
                                     EXPECT_EQ(r.status, 500);
                                     // An injected server fault is SOAP with faultcode s:Server,
                                     // while 503 returns an HTML page instead.
                                     EXPECT_NE(r.corpo.find("<faultcode>s:Server</faultcode>"), std::string::npos);
                                 }},
                      TCasoFalha{"http503",
                                 [](const TResposta& r) {
                                     EXPECT_EQ(r.status, 503);
                                     EXPECT_NE(r.corpo.find("<html>"), std::string::npos);
                                 }},
                      TCasoFalha{"erro301",
                                 [](const TResposta& r) {
                                     // An injected 301 is still a valid batch result, so it is
                                     // checked against the return schema.
                                     const std::string d = Resultado(r.corpo, "ConsultarLoteEventos");
                                     EXPECT_EQ(Valor(d, "cdResposta"), "301");
                                     std::string erro;
                                     EXPECT_TRUE(ValidaRetornoProcessamento(d, erro)) << erro;
                                 }},
                      TCasoFalha{"xml-malformado",
                                 [](const TResposta& r) {
                                     EXPECT_EQ(r.status, 200);
                                     EXPECT_FALSE(BemFormado(r.corpo));
                                 }},
                      TCasoFalha{"xml-truncado",
                                 [](const TResposta& r) {
                                     EXPECT_EQ(r.status, 200);
                                     EXPECT_FALSE(BemFormado(r.corpo));
                                     // A truncated answer also lacks the closing Envelope tag,
                                     // which tells it apart from the merely malformed case.
                                     EXPECT_EQ(r.corpo.find("</s:Envelope>"), std::string::npos);
                                 }},
                      TCasoFalha{"outro-protocolo",
                                 [](const TResposta& r) {
                                     const std::string d = Resultado(r.corpo, "ConsultarLoteEventos");
                                     // Only a non-empty protocol is checked here; OutroProtocolo
                                     // below checks that it differs from the one asked for.
                                     EXPECT_FALSE(Valor(d, "protocoloEnvio").empty()) << d;
                                     std::string erro;
                                     EXPECT_TRUE(ValidaRetornoProcessamento(d, erro)) << erro;
                                 }},
                      TCasoFalha{"reset", [](const TResposta& r) { EXPECT_NE(r.erroCurl, CURLE_OK); }},
                      TCasoFalha{"mudo", [](const TResposta& r) { EXPECT_EQ(r.erroCurl, CURLE_OPERATION_TIMEDOUT); }},
                      TCasoFalha{"lento", [](const TResposta& r) { EXPECT_EQ(r.erroCurl, CURLE_OPERATION_TIMEDOUT); }}),
    [](const auto& i) {
        // gtest names may hold only letters, digits and underscores, so hyphens are removed; for
        // example "xml-malformado" becomes "xmlmalformado".
        std::string n = i.param.nome;
        n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
        return n;
    });

TEST_F(Simulador, OutroProtocoloRespondeSobreProtocoloDiferente) {
    const std::string protocolo = Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "protocoloEnvio");
    // Arms the fault and ignores the control answer; ModoFalha already checks that the control
    // path accepts this name.
    Posta(sim->Url() + "/controle/falhas?nome=outro-protocolo&n=1", "", "", "text/plain");
    const std::string d = Resultado(Posta(sim->Url() + CONSULTA, EnvelopeConsulta(protocolo), ACAO_CONSULTA).corpo,
                                    "ConsultarLoteEventos");
    EXPECT_NE(Valor(d, "protocoloEnvio"), protocolo);
}

TEST_F(Simulador, FalhaNaPartidaComContagemEControleRecusaNomeDesconhecido) {
    // Starts with the fault armed for 2 requests: the first two sends get 503 and the third goes
    // through.
    Inicia({"--falha", "http503:2"});
    const std::string lote = Lote({EventoTabela("S-1000", 0)});
    EXPECT_EQ(EnviaTexto(lote).status, 503);
    EXPECT_EQ(EnviaTexto(lote).status, 503);
    EXPECT_EQ(EnviaTexto(lote).status, 200);
    // The control path refuses a fault name it does not know with 400.
    EXPECT_EQ(Posta(sim->Url() + "/controle/falhas?nome=inexistente", "", "", "text/plain").status, 400);
}

TEST_F(Simulador, PaginaDeSituacaoListaLotesEventosERecibos) {
    // The status page must show the processed batch's protocol, its receipt and the event
    // element's name.
    const std::string r = Processa({EventoTabela("S-1000", 0)});
    const TResposta p = Obtem(sim->Url() + "/");
    EXPECT_EQ(p.status, 200);
    EXPECT_NE(p.corpo.find(Valor(r, "protocoloEnvio")), std::string::npos);
    EXPECT_NE(p.corpo.find(Valor(r, "nrRecibo")), std::string::npos) << p.corpo;
    EXPECT_NE(p.corpo.find("evtInfoEmpregador"), std::string::npos);
}

TEST(SimuladorServicos, GravaOArquivoDeEnderecosDosDoisAmbientes) {
    // Into the settings folder of a user who never opened Tarvex: the folder is made.
    const std::string ini = NovaPasta("ini") + ".config/tarvex/eSocialServicos.ini";
    // Built directly here, with no fixture, and stopped when it goes out of scope at the end of
    // the test.
    TProcessoSim sim(NovaPasta("dados"), {"--gravar-servicos", ini});
    const std::string texto = LeArquivo(ini);
    for (const char* secao : {"[eSocial_P]", "[eSocial_H]"})
        EXPECT_NE(texto.find(secao), std::string::npos) << texto;
    // Both service entries point at this process's URL with the same paths the other tests post
    // to.
    EXPECT_NE(texto.find("EnviarLoteEventos=" + sim.Url() + ENVIO), std::string::npos) << texto;
    EXPECT_NE(texto.find("ConsultarLoteEventos=" + sim.Url() + CONSULTA), std::string::npos) << texto;
}

// Employer group of the hand-made events, with the same employer number that Lote uses by default.
const char* IDE_EMPREGADOR = "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>";

// A hand-made S-1010 inclusion of the pay item `codRubr` (table TAB1) valid from 2026-01.
std::string Rubrica(const std::string& codRubr, const std::string& codIncCP, const std::string& codIncIRRF = "11") {
    // codIncCP feeds the social-security bases of S-5001 and S-5011, and codIncIRRF the income-tax
    // bases of S-5002 (see the Totalizadores tests).
    return EventoManual(
        "evtTabRubrica",
        std::string("<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>teste</verProc></ideEvento>") +
            IDE_EMPREGADOR + "<infoRubrica><inclusao><ideRubrica><codRubr>" + codRubr +
            "</codRubr><ideTabRubr>TAB1</ideTabRubr><iniValid>2026-01</iniValid></ideRubrica>"
            "<dadosRubrica><dscRubr>Rubrica " +
            codRubr + "</dscRubr><natRubr>1000</natRubr><tpRubr>1</tpRubr><codIncCP>" + codIncCP +
            "</codIncCP><codIncIRRF>" + codIncIRRF +
            "</codIncIRRF><codIncFGTS>11</codIncFGTS>"
            "<codIncSIND>11</codIncSIND></dadosRubrica></inclusao></infoRubrica>");
}

struct TItem {
    // Pay item code, which must match a Rubrica in TAB1 to count toward any base.
    const char* codRubr;
    // Amount as decimal text with a point, for example "3000.00".
    const char* vrRubr;
};

// A hand-made S-1200 of one worker: one demonstrative, one establishment, the items given; a
// rectification of `recibo` when given.
std::string Remuneracao(const std::string& perApur, const std::vector<TItem>& itens,
                        const std::string& cpf = "12345678909", const std::string& lotacao = "LOT01",
                        const std::string& recibo = "") {
    // One itensRemun per item, in the order given, all in table TAB1.
    std::string it;
    for (const TItem& i : itens)
        it += std::string("<itensRemun><codRubr>") + i.codRubr + "</codRubr><ideTabRubr>TAB1</ideTabRubr><vrRubr>" +
              i.vrRubr + "</vrRubr></itensRemun>";
    return EventoManual(
        "evtRemun",
        "<ideEvento>" +
            (recibo.empty() ? std::string("<indRetif>1</indRetif>")
                            : "<indRetif>2</indRetif><nrRecibo>" + recibo + "</nrRecibo>") +
            "<indApuracao>" + (perApur.size() == 4 ? "2" : "1") + "</indApuracao><perApur>" + perApur +
            "</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>teste</verProc></ideEvento>" + IDE_EMPREGADOR +
            "<ideTrabalhador><cpfTrab>" + cpf +
            "</cpfTrab></ideTrabalhador><dmDev><ideDmDev>1</ideDmDev>"
            "<codCateg>101</codCateg><infoPerApur><ideEstabLot><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc>"
            "<codLotacao>" +
            lotacao + "</codLotacao><remunPerApur><matricula>M1</matricula>" + it +
            "</remunPerApur></ideEstabLot></infoPerApur></dmDev>");
}

// Text of the first tot element of the given type, tags included, or "" when there is none.
std::string Tot(const std::string& r, const std::string& tipo) {
    const std::string abre = "<tot tipo=\"" + tipo + "\">";
    const size_t p = r.find(abre);
    if (p == std::string::npos) return "";
    // Up to the end of the next closing tag; 6 is the length of "</tot>".
    return r.substr(p, r.find("</tot>", p) + 6 - p);
}

TEST_F(Simulador, S1200AceitoTrazS5001ComBasesDasIncidenciasDoS1010) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    // Four pay items in one batch: monthly pay (11), 13th (12), no incidence (00) and the withheld
    // contribution (31).
    const std::string tabelas =
        Processa({Rubrica("SAL", "11"), Rubrica("DEC", "12"), Rubrica("VT", "00"), Rubrica("INSS", "31")});
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(CodigoEvento(tabelas, i), "201") << tabelas;
    // SAL and an unknown item are summed apart; VT has no incidence; INSS is the amount withheld.
    const std::string s1200 = Remuneracao("2026-11", {{"SAL", "3000.00"},
                                                      {"SAL", "0.55"},
                                                      {"DEC", "1000.00"},
                                                      {"VT", "200.00"},
                                                      {"INSS", "330.06"},
                                                      {"NAOEXISTE", "999.99"}});
    const std::string r = Processa({s1200});
    ASSERT_EQ(CodigoEvento(r, 0), "201") << r;
    // Only the first S5001 tot is taken; a check at the end confirms there is just one.
    const std::string tot = Tot(r, "S5001");
    ASSERT_FALSE(tot.empty()) << r;
    // The totalizer sits after the event's retornoEvento, inside the same evento.
    EXPECT_NE(r.find("</retornoEvento><tot tipo=\"S5001\">"), std::string::npos) << r;
    // Signed by the simulator (its server certificate of the test PKI), checked by xmlsec1.
    const size_t doc = tot.find('>') + 1;
    const TSaida assinatura = VerificaAssinatura(tot.substr(doc, tot.size() - 6 - doc));
    EXPECT_EQ(assinatura.codigo, 0) << assinatura.texto;
    EXPECT_EQ(Valor(tot, "nrRecArqBase"), Valor(r, "nrRecibo"));
    EXPECT_EQ(Valor(tot, "perApur"), "2026-11");
    EXPECT_EQ(Valor(tot, "cpfTrab"), "12345678909");
    EXPECT_EQ(Valor(tot, "codLotacao"), "LOT01");
    EXPECT_EQ(Valor(tot, "matricula"), "M1");
    EXPECT_EQ(Valor(tot, "codCateg"), "101");
    // Monthly base 3000.55 and 13th base 1000.00; 11 % each, rounded half away from zero.
    EXPECT_EQ(Valor(tot, "valor", 0), "3000.55");
    EXPECT_EQ(Valor(tot, "ind13", 1), "1");
    EXPECT_EQ(Valor(tot, "valor", 1), "1000.00");
    EXPECT_EQ(Valor(tot, "tpCR", 0), "108201");
    // 11 % of 3000.55 is 330.0605, rounded to 330.06, the same as the INSS item withheld.
    EXPECT_EQ(Valor(tot, "vrCpSeg", 0), "330.06");
    EXPECT_EQ(Valor(tot, "vrDescSeg", 0), "330.06");
    EXPECT_EQ(Valor(tot, "tpCR", 1), "108202");
    // 11 % of the 13th base 1000.00 is 110.00, under the second revenue code.
    EXPECT_EQ(Valor(tot, "vrCpSeg", 1), "110.00");
    // Sent again: the duplicate answer carries the same totalizer.
    const std::string dupl = Processa({s1200});
    EXPECT_NE(dupl.find("evtDupl=\"true\""), std::string::npos) << dupl;
    // The stored totalizer is returned byte for byte on the duplicate, not computed again.
    EXPECT_EQ(Tot(dupl, "S5001"), tot);
    // Other events have none.
    EXPECT_EQ(r.find("<tot "), r.rfind("<tot "));
    EXPECT_EQ(tabelas.find("<tot "), std::string::npos);
}

TEST_F(Simulador, S1200AnualUsaAsRubricasVigentesEmDezembro) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    ASSERT_EQ(CodigoEvento(Processa({Rubrica("DEC", "12")}), 0), "201");
    // Period "2026" makes Remuneracao write indApuracao 2. The DEC item valid from 2026-01 is in
    // force in December, so it forms a 13th base of 1000.00.
    const std::string r = Processa({Remuneracao("2026", {{"DEC", "1000.00"}})});
    ASSERT_EQ(CodigoEvento(r, 0), "201") << r;
    const std::string tot = Tot(r, "S5001");
    EXPECT_EQ(Valor(tot, "perApur"), "2026");
    EXPECT_EQ(Valor(tot, "indApuracao"), "2");
    EXPECT_EQ(Valor(tot, "ind13"), "1") << tot;
    EXPECT_EQ(Valor(tot, "valor"), "1000.00") << tot;
}

TEST_F(Simulador, S1200ForaDaValidadeSemBaseERecusadoSemTotalizador) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    ASSERT_EQ(CodigoEvento(Processa({Rubrica("SAL", "11")}), 0), "201");
    // Before the pay item's validity: accepted, and the S-5001 has no base.
    std::string r = Processa({Remuneracao("2025-12", {{"SAL", "3000.00"}})});
    ASSERT_EQ(CodigoEvento(r, 0), "201") << r;
    EXPECT_EQ(Contagem(Tot(r, "S5001"), "infoBaseCS"), 0) << r;
    EXPECT_EQ(Contagem(Tot(r, "S5001"), "infoCpCalc"), 0) << r;
    // A refused event (its value changed after signing) gets no totalizer.
    std::string alterado = Remuneracao("2026-11", {{"SAL", "1.00"}});
    // Changes the signed amount 1.00 to 2.00; 12 is the length of "<vrRubr>1.00". The refused
    // event then carries no tot at all.
    alterado.replace(alterado.find("<vrRubr>1.00"), 12, "<vrRubr>2.00");
    r = Processa({alterado});
    EXPECT_EQ(CodigoEvento(r, 0), "401") << r;
    EXPECT_EQ(r.find("<tot "), std::string::npos) << r;
}

// The signed document inside a tot element.
std::string DocumentoTot(const std::string& tot) {
    // Same cut as in the S-1200 test: past the opening tag, then the 6 characters of "</tot>"
    // dropped from the end.
    const size_t doc = tot.find('>') + 1;
    return tot.substr(doc, tot.size() - 6 - doc);
}

// The batch result read back by the program's own reader.
std::unique_ptr<TRetConsultaLote> LeResultado(const std::string& r) {
    // The reader takes the XML text through Leitor.Arquivo before LerXml. A failed read is
    // recorded but the object is still returned, so later asserts report what is missing.
    auto c = std::make_unique<TRetConsultaLote>();
    c->Leitor.Arquivo = r;
    EXPECT_TRUE(c->LerXml()) << r;
    return c;
}

Currency D(const char* v) {
    // Amounts are compared as Currency parsed from decimal-point text, not as strings.
    return Currency::DePonto(v);
}

TEST(SimuladorFixtures, EventosEscritosAMaoConferemComOsEsquemasOficiais) {
    // The hand-written fixtures, unchanged apart from the new Id and the blanks removed, must pass
    // their official event schemas before the tests below rely on them.
    for (const auto& [arquivo, esquema] : {std::pair<const char*, const char*>{"S1210.xml", "v02_04_02/evtPgtos.xsd"},
                                           {"S1299.xml", "v02_04_02/evtFechaEvPer.xsd"}}) {
        std::string erro;
        EXPECT_TRUE(ValidaOficial(EventoDeArquivo(arquivo), esquema, erro)) << erro;
    }
}

// Adds an employer and its tables to each test: S-1000 with tax class 03, four pay items and
// lotação LOT01. Any refusal stops the test in SetUp.
class Totalizadores : public Simulador {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the data folder and process exist before these events are
        // sent.
        Simulador::SetUp();
        ASSERT_EQ(CodigoEvento(Processa({EventoS1000("Empresa Teste Ltda", "03")}), 0), "201");
        // SAL is pay and taxable income; INSS the contribution withheld (a deduction for the
        // income tax); IR the income tax withheld; VT neither.
        const std::string r = Processa({Rubrica("SAL", "11", "11"), Rubrica("INSS", "31", "41"),
                                        Rubrica("IR", "00", "31"), Rubrica("VT", "00", "00"), Lotacao("LOT01")});
        // A fatal failure here skips the test body, so the totalizer tests never run on missing
        // tables.
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(CodigoEvento(r, i), "201") << r;
    }
    // A hand-made S-1020 inclusion of the lotação, FPAS 515 and third-party code 0115.
    static std::string Lotacao(const std::string& codLotacao) {
        // FPAS 515 and third-party code 0115 come back in the S-5011 lot entry of LOT01; a lotação
        // with no S-1020 gets 0 and "0000".
        return EventoManual(
            "evtTabLotacao",
            std::string("<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>teste</verProc></ideEvento>") +
                IDE_EMPREGADOR + "<infoLotacao><inclusao><ideLotacao><codLotacao>" + codLotacao +
                "</codLotacao><iniValid>2026-01</iniValid></ideLotacao><dadosLotacao><tpLotacao>01</tpLotacao>"
                "<fpasLotacao><fpas>515</fpas><codTercs>0115</codTercs></fpasLotacao></dadosLotacao></inclusao>"
                "</infoLotacao>");
    }
    // An S-1299 of the period (fixture), processed and accepted.
    std::string Fecha(const std::string& perApur) {
        // The fixture's period 2026-11 is replaced everywhere in its text, so one file closes any
        // period.
        const std::string r = Processa({EventoDeArquivo("S1299.xml", {{"2026-11", perApur}})});
        EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
        return r;
    }
};

TEST_F(Totalizadores, S1210ComImpostoTrazS5002PorResidenciaFiscal) {
    // The S1210.xml fixture pays one resident and one non-resident beneficiary; the expected
    // amounts below come from that file.
    const std::string r = Processa({EventoDeArquivo("S1210.xml")});
    ASSERT_EQ(CodigoEvento(r, 0), "201") << r;
    const std::string tot = Tot(r, "S5002");
    ASSERT_FALSE(tot.empty()) << r;
    EXPECT_NE(r.find("</retornoEvento><tot tipo=\"S5002\">"), std::string::npos) << r;
    const TSaida assinatura = VerificaAssinatura(DocumentoTot(tot));
    EXPECT_EQ(assinatura.codigo, 0) << assinatura.texto;

    // Read back by the program's reader of batch results.
    const auto c = LeResultado(r);
    // One event in the batch and one totalizer on it, read as the reader's S-5002 type.
    ASSERT_EQ(c->RetEventos.size(), 1u);
    ASSERT_EQ(c->RetEventos[0].tot.size(), 1u);
    auto* s5002 = dynamic_cast<TEvtIrrfBenef*>(c->RetEventos[0].tot[0].Evento.get());
    ASSERT_NE(s5002, nullptr);
    EXPECT_EQ(s5002->IdeEvento.nrRecArqBase, Valor(r, "nrRecibo"));
    EXPECT_EQ(s5002->IdeEvento.perApur, "2026-11");
    EXPECT_EQ(s5002->cpfTrab, "12345678909");
    EXPECT_EQ(s5002->vrDedDep, D("189.59"));
    ASSERT_EQ(s5002->infoIrrf.size(), 2u);
    // Resident: salary and tax withheld by their codIncIRRF; the transport voucher (00) left out.
    const auto& br = s5002->infoIrrf[0];
    EXPECT_EQ(br.indResBr, "S");
    ASSERT_EQ(br.basesIrrf.size(), 2u);
    // tpValor follows the pay item's codIncIRRF: SAL has 11 and IR has 31, while VT (00) adds no
    // base.
    EXPECT_EQ(br.basesIrrf[0].tpValor, 11);
    EXPECT_EQ(br.basesIrrf[0].valor, D("3000.00"));
    EXPECT_EQ(br.basesIrrf[1].tpValor, 31);
    EXPECT_EQ(br.basesIrrf[1].valor, D("150.05"));
    ASSERT_EQ(br.irrf.size(), 1u);
    EXPECT_EQ(br.irrf[0].tpCR, "056107");
    EXPECT_EQ(br.irrf[0].vrIrrfDesc, D("150.05"));
    EXPECT_FALSE(br.idePgtoExt.existe);
    // Non-resident: its own group, revenue code and foreign address.
    const auto& ext = s5002->infoIrrf[1];
    EXPECT_EQ(ext.indResBr, "N");
    ASSERT_EQ(ext.irrf.size(), 1u);
    EXPECT_EQ(ext.irrf[0].tpCR, "047301");
    EXPECT_EQ(ext.irrf[0].vrIrrfDesc, D("100.00"));
    EXPECT_TRUE(ext.idePgtoExt.existe);
    EXPECT_EQ(ext.idePgtoExt.nifBenef, "ABC123");
    EXPECT_EQ(ext.idePgtoExt.nmCid, "Lisboa");

    // Payments of items without income-tax incidence: no S-5002.
    const std::string semIr =
        Processa({EventoDeArquivo("S1210.xml", {{"<codRubr>SAL<", "<codRubr>VT<"}, {"<codRubr>IR<", "<codRubr>VT<"}})});
    ASSERT_EQ(CodigoEvento(semIr, 0), "201") << semIr;
    EXPECT_EQ(semIr.find("<tot "), std::string::npos) << semIr;
}

TEST_F(Totalizadores, S1299SomaOPeriodoEmS5011ES5012) {
    // First worker: SAL 3000.00 and INSS 330.00 withheld, in LOT01.
    const std::string a = Processa({Remuneracao("2026-11", {{"SAL", "3000.00"}, {"INSS", "330.00"}})});
    ASSERT_EQ(CodigoEvento(a, 0), "201") << a;
    // Another worker in a lotação without S-1020, and one in another period (not summed).
    const std::string r =
        Processa({Remuneracao("2026-11", {{"SAL", "1000.00"}}, "98765432100", "LOT02"),
                  Remuneracao("2026-10", {{"SAL", "7777.77"}}, "11144477735"), EventoDeArquivo("S1210.xml")});
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(CodigoEvento(r, i), "201") << r;

    const std::string f = Fecha("2026-11");
    const std::string cs = Tot(f, "S5011"), irrf = Tot(f, "S5012");
    ASSERT_FALSE(cs.empty()) << f;
    ASSERT_FALSE(irrf.empty()) << f;
    EXPECT_NE(f.find("</retornoEvento><tot tipo=\"S5011\">"), std::string::npos) << f;
    for (const std::string& t : {cs, irrf}) {
        const TSaida assinatura = VerificaAssinatura(DocumentoTot(t));
        EXPECT_EQ(assinatura.codigo, 0) << assinatura.texto;
    }
    // The closing's own receipt is the nrRecArqBase of both S-5011 and S-5012.
    const auto c = LeResultado(f);
    ASSERT_EQ(c->RetEventos.size(), 1u);
    ASSERT_EQ(c->RetEventos[0].tot.size(), 2u);
    auto* s5011 = dynamic_cast<TEvtCS*>(c->RetEventos[0].tot[0].Evento.get());
    auto* s5012 = dynamic_cast<TEvtIrrf*>(c->RetEventos[0].tot[1].Evento.get());
    ASSERT_NE(s5011, nullptr);
    ASSERT_NE(s5012, nullptr);
    const std::string recibo = Valor(f, "nrRecibo");
    EXPECT_EQ(s5011->nrRecArqBase, recibo);
    EXPECT_EQ(s5011->IdeEvento.perApur, "2026-11");
    EXPECT_EQ(s5011->IdeEvento.IndApuracao, tpIndApuracao::iapuMensal);
    EXPECT_EQ(s5011->indExistInfo, 1);
    EXPECT_EQ(s5011->infoContrib.classTrib, "03");
    // 11 % of 3000.00 and of 1000.00; 330.00 withheld from the first worker.
    EXPECT_EQ(s5011->infoCPSeg.vrCpSeg, D("440.00"));
    EXPECT_EQ(s5011->infoCPSeg.vrDescCP, D("330.00"));
    ASSERT_EQ(s5011->ideEstab.size(), 1u);
    EXPECT_EQ(s5011->ideEstab[0].nrInsc, "11222333000181");
    const auto& lot = s5011->ideEstab[0].ideLotacao;
    // Lotações come in order: LOT01 with its S-1020 data, then LOT02 with no table entry.
    ASSERT_EQ(lot.size(), 2u);
    EXPECT_EQ(lot[0].codLotacao, "LOT01");
    EXPECT_EQ(lot[0].fpas, 515);
    EXPECT_EQ(lot[0].codTercs, "0115");
    ASSERT_EQ(lot[0].basesRemun.size(), 1u);
    EXPECT_EQ(lot[0].basesRemun[0].codCateg, 101);
    EXPECT_EQ(lot[0].basesRemun[0].basesCp.vrBcCp00, D("3000.00"));
    EXPECT_EQ(lot[1].codLotacao, "LOT02");
    EXPECT_EQ(lot[1].fpas, 0);
    EXPECT_EQ(lot[1].codTercs, "0000");
    ASSERT_EQ(lot[1].basesRemun.size(), 1u);
    EXPECT_EQ(lot[1].basesRemun[0].basesCp.vrBcCp00, D("1000.00"));
    ASSERT_EQ(s5011->infoCRContrib.size(), 1u);
    EXPECT_EQ(s5011->infoCRContrib[0].tpCR, "108201");
    EXPECT_EQ(s5011->infoCRContrib[0].vrCR, D("440.00"));
    // The income tax withheld in the period, per revenue code.
    EXPECT_EQ(s5012->nrRecArqBase, recibo);
    EXPECT_EQ(s5012->IdeEvento.perApur, "2026-11");
    EXPECT_EQ(s5012->indExistInfo, 1);
    // One entry per revenue code of the period's withheld tax, in the order 047301 then 056107.
    ASSERT_EQ(s5012->infoCRContrib.size(), 2u);
    EXPECT_EQ(s5012->infoCRContrib[0].tpCR, "047301");
    EXPECT_EQ(s5012->infoCRContrib[0].vrCR, D("100.00"));
    EXPECT_EQ(s5012->infoCRContrib[1].tpCR, "056107");
    EXPECT_EQ(s5012->infoCRContrib[1].vrCR, D("150.05"));

    // A rectification of the first worker's S-1200 replaces its bases in the next closing.
    const std::string ret =
        Processa({Remuneracao("2026-11", {{"SAL", "2000.00"}}, "12345678909", "LOT01", Valor(a, "nrRecibo"))});
    ASSERT_EQ(CodigoEvento(ret, 0), "201") << ret;
    const auto c2 = LeResultado(Fecha("2026-11"));
    auto* s5011b = dynamic_cast<TEvtCS*>(c2->RetEventos[0].tot[0].Evento.get());
    ASSERT_NE(s5011b, nullptr);
    // Worked: the new base 2000.00 replaces 3000.00. 11 % gives 220.00 + 110.00 = 330.00, and
    // nothing withheld remains, so vrDescCP is 0.00.
    EXPECT_EQ(s5011b->ideEstab[0].ideLotacao[0].basesRemun[0].basesCp.vrBcCp00, D("2000.00"));
    EXPECT_EQ(s5011b->infoCPSeg.vrCpSeg, D("330.00"));
    EXPECT_EQ(s5011b->infoCPSeg.vrDescCP, D("0.00"));
}

TEST_F(Totalizadores, S3000TiraOS1200DoFechamento) {
    const std::string a = Processa({Remuneracao("2026-11", {{"SAL", "3000.00"}})});
    ASSERT_EQ(CodigoEvento(a, 0), "201") << a;
    // S-3000 citing the S-1200's receipt, with tpEvento S-1200 in place of the default S-1010.
    const std::string x = Processa({EventoS3000(Valor(a, "nrRecibo"), "S-1200")});
    ASSERT_EQ(CodigoEvento(x, 0), "201") << x;
    const auto c = LeResultado(Fecha("2026-11"));
    auto* s5011 = dynamic_cast<TEvtCS*>(c->RetEventos[0].tot[0].Evento.get());
    ASSERT_NE(s5011, nullptr);
    // With its only S-1200 excluded, the closing matches the empty period below: indExistInfo 3
    // and no establishments.
    EXPECT_EQ(s5011->indExistInfo, 3);
    EXPECT_TRUE(s5011->ideEstab.empty());
}

TEST_F(Totalizadores, S1299DePeriodoSemMovimento) {
    // A period with no S-1200 or S-1210 still gets both totalizers, each with indExistInfo 3 and
    // no entries.
    const std::string f = Fecha("2026-09");
    const auto c = LeResultado(f);
    ASSERT_EQ(c->RetEventos[0].tot.size(), 2u) << f;
    auto* s5011 = dynamic_cast<TEvtCS*>(c->RetEventos[0].tot[0].Evento.get());
    auto* s5012 = dynamic_cast<TEvtIrrf*>(c->RetEventos[0].tot[1].Evento.get());
    ASSERT_NE(s5011, nullptr);
    ASSERT_NE(s5012, nullptr);
    EXPECT_EQ(s5011->indExistInfo, 3);
    EXPECT_TRUE(s5011->ideEstab.empty());
    EXPECT_TRUE(s5011->infoCRContrib.empty());
    EXPECT_EQ(s5012->indExistInfo, 3);
    EXPECT_TRUE(s5012->infoCRContrib.empty());
}

// A database of an older simulator: its table entries had no `dados` column. It holds an
// accepted S-1000 and the pay item SAL of the test employer.
class BancoAntigo : public Simulador {
protected:
    void SetUp() override {
        // The database is written before any process starts, so the simulator opens an existing
        // file instead of creating it.
        dados = NovaPasta("dados");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dados + "esocial-sim.db").c_str(), &db), SQLITE_OK);
        // The table has no `dados` column. It holds the employer's S-1000 and the pay item
        // SAL|TAB1, both from 2026-01, keyed on employer, type, key and start of validity.
        const int rc =
            sqlite3_exec(db,
                         "CREATE TABLE tabela(empregador TEXT, tipo TEXT, chave TEXT, iniValid TEXT, fimValid TEXT, "
                         "PRIMARY KEY(empregador, tipo, chave, iniValid));"
                         "INSERT INTO tabela VALUES('1-11222333', 'evtInfoEmpregador', '', '2026-01', ''),"
                         "('1-11222333', 'evtTabRubrica', 'SAL|TAB1', '2026-01', '');",
                         nullptr, nullptr, nullptr);
        // Closed before the ASSERT, so a failed statement does not leave the file open.
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
        // The simulator starts over the old file and must add the missing column itself.
        Inicia();
    }
    // The `dados` of the pay item SAL, read with SQLite after the simulator stopped.
    std::string DadosDaRubrica() {
        // Stops the process first, so the file is read only after the simulator has finished with
        // it.
        sim.reset();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2((dados + "esocial-sim.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // Stays "(sem coluna)" when the query cannot be prepared, for example with no `dados`
        // column, or when no row is found. A NULL value reads as "(nulo)".
        std::string v = "(sem coluna)";
        if (sqlite3_prepare_v2(db, "SELECT dados FROM tabela WHERE tipo = 'evtTabRubrica'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_text(st, 0) != nullptr ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                                      : "(nulo)";
        sqlite3_finalize(st);
        sqlite3_close(db);
        return v;
    }
};

TEST_F(BancoAntigo, GanhaAColunaDadosEGuardaAsIncidenciasDaAlteracao) {
    // The entries of the old database are there: the S-1000 lets an S-1200 in, and the pay item
    // cannot be included again.
    const std::string s1200 = Processa({Remuneracao("2026-11", {{"SAL", "3000.00"}})});
    // Accepted only because the old row counts as this employer's S-1000.
    ASSERT_EQ(CodigoEvento(s1200, 0), "201") << s1200;
    // Without incidences kept, the pay item adds to no base.
    EXPECT_EQ(Contagem(Tot(s1200, "S5001"), "infoBaseCS"), 0) << s1200;
    // The old key SAL|TAB1 from 2026-01 still blocks a second inclusion with code 610.
    const std::string repetida = Processa({Rubrica("SAL", "11")});
    EXPECT_EQ(CodigoEvento(repetida, 0), "401") << repetida;
    EXPECT_EQ(Valor(repetida, "codigo"), "610") << repetida;
    // An alteration stores them in the new column; the next S-1200 uses them.
    const std::string alteracao = Processa({EventoManual(
        "evtTabRubrica",
        std::string("<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>teste</verProc></ideEvento>") +
            IDE_EMPREGADOR +
            "<infoRubrica><alteracao><ideRubrica><codRubr>SAL</codRubr><ideTabRubr>TAB1</ideTabRubr>"
            "<iniValid>2026-01</iniValid></ideRubrica><dadosRubrica><dscRubr>Salario</dscRubr><natRubr>1000</natRubr>"
            "<tpRubr>1</tpRubr><codIncCP>11</codIncCP><codIncIRRF>11</codIncIRRF><codIncFGTS>11</codIncFGTS>"
            "<codIncSIND>11</codIncSIND></dadosRubrica></alteracao></infoRubrica>")});
    ASSERT_EQ(CodigoEvento(alteracao, 0), "201") << alteracao;
    // After the alteration, an S-1200 for another worker finds SAL with its incidences and puts
    // 3000.00 into the base.
    const std::string depois = Processa({Remuneracao("2026-11", {{"SAL", "3000.00"}}, "98765432100")});
    ASSERT_EQ(CodigoEvento(depois, 0), "201") << depois;
    EXPECT_EQ(Valor(Tot(depois, "S5001"), "valor"), "3000.00") << depois;
    // The alteration's two incidences, both 11, are stored in the new column as "11|11".
    EXPECT_EQ(DadosDaRubrica(), "11|11");
}

} // namespace
} // namespace tarvex
