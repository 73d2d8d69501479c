// The client against the simulator: esocial-sim started as a separate process on a free port with
// the test PKI and the official schemas, the component (and tarvex-cli over a test company) aimed
// at it by the service-address file the simulator writes. Every fault mode is chosen through the
// simulator's loopback control path.
#include "esocial/exemplos/ExemplosTabelas.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteSim.h"
#include "support/AmbienteTeste.h"
#include "support/EmpresaTeste.h"
#include "transmission/EDFeException.h"
#include "transmission/TeSocialComponente.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using teste::Certificado;

// A simulator whose batches wait a moment before processing, so a first query sees 101.
std::unique_ptr<teste::TProcessoSim> NovoSimulador(const std::string& nome, std::string& ini) {
    // The simulator writes its service-address file to ini, and the reference hands that path back
    // to the caller. The fixture points IniServicos at it, and the CLI test copies it into the
    // company folder.
    const std::string pasta = teste::NovaPasta(nome);
    ini = pasta + "eSocialServicos.ini";
    return std::make_unique<teste::TProcessoSim>(
        pasta + "dados", std::vector<std::string>{"--atraso-processamento", "1500", "--gravar-servicos", ini});
}

// Adds a fault mode for the next `n` service requests.
void Falha(const teste::TProcessoSim& sim, const std::string& nome, int n = 1) {
    // The fault name and count travel in the query string with an empty body. A failed ASSERT here
    // returns only from Falha, so the calling test carries on after the recorded failure.
    const auto r = teste::Posta(sim.Url() + "/controle/falhas?nome=" + nome + "&n=" + std::to_string(n), "", "");
    ASSERT_EQ(r.status, 200) << r.corpo;
}

class SimuladorEnvio : public ::testing::Test {
protected:
    // One simulator process and its service-address file are shared by every test of the suite, so
    // queued faults and stored batches outlive a single test. FalhasSimulador inherits these
    // statics, so its own SetUpTestSuite replaces the process with a fresh one, and its
    // TearDownTestSuite drops that one.
    static inline std::unique_ptr<teste::TProcessoSim> sim;
    static inline std::string ini;
    static void SetUpTestSuite() { sim = NovoSimulador("sim-envio", ini); }
    static void TearDownTestSuite() { sim.reset(); }

    std::unique_ptr<TeSocialComponente> c;
    std::vector<std::string> mensagens;

    void SetUp() override {
        // Runs before every test with mode nenhuma and count zero. The shared simulator would
        // otherwise still hold faults from the previous test: the expired-certificate test
        // deliberately leaves its http500 queued.
        Falha(*sim, "nenhuma", 0);
        c = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
        // Trusts the test PKI root. Employer and transmitter are the same registration number, and
        // saving stays off unless a test turns it on.
        c->SSL.ArquivoCA = Certificado("raiz.pem");
        c->Configuracoes.Geral.IdEmpregador = "11222333000181";
        c->Configuracoes.Geral.IdTransmissor = "11222333000181";
        c->Configuracoes.Arquivos.Salvar = false;
        c->Configuracoes.Arquivos.IniServicos = ini;
        // Every operator message is collected. Tests then require either none, or exactly one that
        // matches an expected text.
        c->OnMensagem = [this](const std::string& m) { mensagens.push_back(m); };
    }
    void UmEvento() {
        AdicionaExemplo(c->Eventos, TTipoEvento::teS1000, TModoLancamento::mlInclusao, TDadosExemplo{});
        c->Eventos.GerarXMLs();
    }
    // Dereferences the parsed receipt, so it is meaningful only after Enviar has run. Consulta
    // likewise needs a prior Consultar.
    const TRetEnvioLote& Recibo() { return *c->WebServices.EnvioLote.RetEnvioLote; }
    const TRetConsultaLote& Consulta() { return *c->WebServices.ConsultaLote.RetConsultaLote; }
    // Queries until the batch is processed (bounded: the simulator processes in a second or two).
    void ConsultaAtePronto(const std::string& protocolo) {
        // Bounded at 100 tries with 200 ms between them, roughly 20 seconds. It returns at the
        // first answer other than 101. If every answer stays 101 it falls through silently, and
        // the caller's ASSERT on 201 reports it.
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(c->Consultar(protocolo));
            if (Consulta().Status.cdResposta != 101) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
};

TEST_F(SimuladorEnvio, OnzeTabelasRecebidasConsultadasELidas) {
    AdicionaExemplosTabelas(c->Eventos, TModoLancamento::mlInclusao, TDadosExemplo{});
    c->Eventos.GerarXMLs();
    // Saving is switched on only here, so the file checks at the end see this batch's files.
    c->Configuracoes.Arquivos.Salvar = true;
    ASSERT_TRUE(c->Enviar(1));
    std::set<std::string> ids; // the events of the batch as it went
    const std::string& lote = c->WebServices.EnvioLote.DadosMsg;
    // Captures the Id attribute of each evento in the request as actually sent. The set drops
    // repeats, so a size of 11 means eleven distinct ids.
    const std::regex idEvento("<evento Id=\"([^\"]+)\"");
    for (std::sregex_iterator i(lote.begin(), lote.end(), idEvento), fim; i != fim; ++i)
        ids.insert((*i)[1].str());
    EXPECT_EQ(ids.size(), 11u);
    // gtest evaluates the streamed front() only when the assertion fails, that is, only when the
    // list is non-empty.
    ASSERT_TRUE(mensagens.empty()) << mensagens.front();
    const std::string& envio = c->WebServices.EnvioLote.RetWS;
    EXPECT_EQ(Recibo().Status.cdResposta, 201) << envio;
    // Each parsed field is compared with the same tag read straight from the raw answer, which
    // checks the parser against the wire text.
    EXPECT_EQ(Recibo().Status.descResposta, teste::Valor(envio, "descResposta"));
    EXPECT_EQ(Recibo().Status.descResposta, "Lote Recebido com Sucesso.");
    EXPECT_EQ(Recibo().IdeEmpregador.NrInsc, teste::Valor(envio, "nrInsc"));
    EXPECT_EQ(Recibo().DadosRecLote.versaoAplicRecepcao, teste::Valor(envio, "versaoAplicativoRecepcao"));
    const std::string protocolo = Recibo().DadosRecLote.Protocolo;
    EXPECT_EQ(protocolo, teste::Valor(envio, "protocoloEnvio"));
    // A protocol is 1.2., then six digits, a dot, and nineteen digits. For example,
    // 1.2.202612.0000000000000009999 splits into 202612 and a 19-digit tail.
    EXPECT_TRUE(std::regex_match(protocolo, std::regex(R"(1\.2\.\d{6}\.\d{19})"))) << protocolo;
    EXPECT_FALSE(teste::Valor(envio, "dhRecepcao").empty());
    EXPECT_GT(Recibo().DadosRecLote.dhRecepcao.Valor(), 0.0);

    // Processing waits a moment: the first query finds the batch waiting.
    ASSERT_TRUE(c->Consultar(protocolo));
    // The simulator delays processing, so this first query must catch the batch still waiting.
    EXPECT_EQ(Consulta().Status.cdResposta, 101) << c->WebServices.ConsultaLote.RetWS;
    EXPECT_EQ(Consulta().Status.descResposta, "Lote Aguardando Processamento.");
    EXPECT_TRUE(Consulta().RetEventos.empty());

    ConsultaAtePronto(protocolo);
    const std::string& retorno = c->WebServices.ConsultaLote.RetWS;
    ASSERT_EQ(Consulta().Status.cdResposta, 201) << retorno;
    EXPECT_EQ(Consulta().DadosRecLote.Protocolo, protocolo);
    // This is an ASSERT so the loop below, which indexes both the parsed list and the raw answer
    // by position, only runs on exactly eleven events.
    ASSERT_EQ(Consulta().RetEventos.size(), 11u) << retorno;
    std::set<std::string> recibos;
    for (size_t i = 0; i < Consulta().RetEventos.size(); ++i) {
        const auto& ev = Consulta().RetEventos[i];
        const int n = static_cast<int>(i);
        // Every returned event id must be one of those sent in the batch.
        EXPECT_EQ(ids.count(ev.IDEvento), 1u) << ev.IDEvento;
        EXPECT_EQ(ev.Processamento.cdResposta, 201) << ev.IDEvento << ": " << ev.Processamento.descResposta;
        // The index n selects the n-th occurrence of the tag in the raw answer. This assumes the
        // parser keeps the document order.
        EXPECT_EQ(ev.Recibo.nrRecibo, teste::Valor(retorno, "nrRecibo", n));
        EXPECT_EQ(ev.Recibo.Hash, teste::Valor(retorno, "hash", n));
        EXPECT_TRUE(std::regex_match(ev.Recibo.nrRecibo, std::regex(R"(1\.2\.\d{19})"))) << ev.Recibo.nrRecibo;
        recibos.insert(ev.Recibo.nrRecibo);
    }
    // Eleven distinct receipt numbers means no receipt was issued twice.
    EXPECT_EQ(recibos.size(), 11u);

    // The request and answer files under their names.
    int envios = 0, respostas = 0;
    for (const auto& e : fs::directory_iterator(c->Configuracoes.Arquivos.PathSalvar())) {
        const std::string n = e.path().filename().string();
        // A regex_match result is a bool that adds 0 or 1, so each counter totals the matching
        // names. Those names are a 14-digit prefix followed by the fixed suffix.
        envios += std::regex_match(n, std::regex(R"(\d{14}-env-lot\.xml)"));
        respostas += std::regex_match(n, std::regex(R"(\d{14}-rec\.xml)"));
    }
    EXPECT_EQ(envios, 1);
    EXPECT_EQ(respostas, 1);
    const std::string pasta = c->Configuracoes.Arquivos.PathSalvar();
    // The query request and answer are saved under fixed names. The request must carry the
    // protocol, and the answer must carry the final 201.
    EXPECT_NE(teste::LeArquivo(pasta + "eSocial-ped-sit.xml").find(protocolo), std::string::npos);
    EXPECT_NE(teste::LeArquivo(pasta + "eSocial-sit.xml").find("<cdResposta>201</cdResposta>"), std::string::npos);
}

TEST_F(SimuladorEnvio, ProtocoloDesconhecido) {
    // The protocol is well formed but was never issued. The 501 comes back as a normal answer, so
    // Consultar still returns true.
    ASSERT_TRUE(c->Consultar("1.2.202612.0000000000000009999"));
    EXPECT_EQ(Consulta().Status.cdResposta, 501);
    EXPECT_EQ(Consulta().Status.descResposta, "Solicitação de consulta incorreta - Erro Preenchimento.");
    EXPECT_TRUE(Consulta().RetEventos.empty());
}

TEST_F(SimuladorEnvio, OutroProtocoloNaRespostaEDesconhecidoNaConsulta) {
    UmEvento();
    // With the outro-protocolo fault, the receipt carries a protocol the simulator does not
    // recognise. The component stores it unchanged, so the query that follows gets 501.
    Falha(*sim, "outro-protocolo");
    ASSERT_TRUE(c->Enviar(1));
    EXPECT_EQ(Recibo().Status.cdResposta, 201);
    const std::string protocolo = Recibo().DadosRecLote.Protocolo;
    EXPECT_EQ(protocolo, teste::Valor(c->WebServices.EnvioLote.RetWS, "protocoloEnvio"));
    ASSERT_TRUE(c->Consultar(protocolo));
    EXPECT_EQ(Consulta().Status.cdResposta, 501) << c->WebServices.ConsultaLote.RetWS;
}

TEST_F(SimuladorEnvio, CertificadoVencidoParaAntesDeQualquerTrafego) {
    UmEvento();
    c->SSL.SetArquivoPFX(Certificado("vencido.pfx"));
    // A queued fault is taken by the next service request: still queued afterwards, nothing went.
    Falha(*sim, "http500");
    // The return value is ignored. What matters is the single expiry message and the fault still
    // listed on the control path, which shows no request reached the simulator.
    c->Enviar(1);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_NE(mensagens[0].find("Data de Validade do Certificado já expirou: "), std::string::npos) << mensagens[0];
    EXPECT_NE(teste::Obtem(sim->Url() + "/controle/falhas").corpo.find("http500"), std::string::npos);
}

struct TFalhaSim {
    const char* modo;
    // A value of 0 here means no receipt was parsed, as with the transport and XML faults.
    int cdResposta;       // in the send receipt
    const char* esperado; // in the operator message (a regular expression); empty: no message
};

// Reuses the fixture's SetUp, so every parameter starts with a fresh component and an emptied
// fault queue.
class FalhasSimulador : public SimuladorEnvio, public ::testing::WithParamInterface<TFalhaSim> {};

TEST_P(FalhasSimulador, ResultadoDocumentado) {
    UmEvento();
    // A one-second timeout makes the mudo mode fail quickly instead of waiting on the default.
    c->Configuracoes.WebServices.TimeOut = 1000;
    Falha(*sim, GetParam().modo);
    // Enviar returns true even for transport and XML faults. The outcome shows up only in the
    // receipt code, the message and ErroEnvio, and the component must be back to idle.
    EXPECT_TRUE(c->Enviar(1));
    EXPECT_EQ(c->Status(), TStatuseSocial::stIdle);
    EXPECT_EQ(Recibo().Status.cdResposta, GetParam().cdResposta) << c->WebServices.EnvioLote.RetornoWS;
    if (GetParam().cdResposta != 201) {
        EXPECT_TRUE(Recibo().DadosRecLote.Protocolo.empty());
    }
    const std::string esperado = GetParam().esperado;
    if (esperado.empty()) {
        // The XML faults and erro301 raise no operator message.
        EXPECT_TRUE(mensagens.empty()) << mensagens.front();
    } else {
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_TRUE(std::regex_search(mensagens[0], std::regex(esperado))) << mensagens[0];
        EXPECT_EQ(c->WebServices.ErroEnvio, mensagens[0]);
    }
}

// reset accepts any of three internal codes, since the connection can break in more than one way.
INSTANTIATE_TEST_SUITE_P(Modos, FalhasSimulador,
                         ::testing::Values(TFalhaSim{"mudo", 0, "Erro Interno: 12002"},
                                           TFalhaSim{"reset", 0, "Erro Interno: 12(030|031|157)"},
                                           TFalhaSim{"http500", 0, "Erro HTTP: 500"},
                                           TFalhaSim{"http503", 0, "Erro HTTP: 503"}, TFalhaSim{"erro301", 301, ""},
                                           TFalhaSim{"xml-malformado", 0, ""}, TFalhaSim{"xml-truncado", 0, ""}),
                         [](const auto& i) {
                             // gtest parameter names allow only letters, digits and underscores,
                             // so hyphens are removed: xml-malformado becomes xmlmalformado.
                             std::string n = i.param.modo;
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });

TEST_F(SimuladorEnvio, ConsultaComFalhasDeTransporteLevantaErro) {
    c->Configuracoes.WebServices.TimeOut = 1000;
    for (const auto& [modo, esperado] : std::vector<std::pair<std::string, std::string>>{
             {"http500", "Erro HTTP: 500"}, {"http503", "Erro HTTP: 503"}, {"mudo", "Erro Interno: 12002"}}) {
        // Each iteration queues one fault, which the next query consumes. Unlike Enviar, Consultar
        // throws EDFeException on transport faults, yet the status must still return to idle.
        Falha(*sim, modo);
        try {
            c->Consultar("1.2.202612.0000000000000009999");
            ADD_FAILURE() << modo << ": sem exceção";
        } catch (const EDFeException& e) {
            EXPECT_NE(std::string(e.what()).find(esperado), std::string::npos) << modo << ": " << e.what();
        }
        EXPECT_EQ(c->Status(), TStatuseSocial::stIdle);
    }
    Falha(*sim, "erro301");
    // erro301 is an answer rather than a transport fault, so the query returns normally with code
    // 301.
    ASSERT_TRUE(c->Consultar("1.2.202612.0000000000000009999"));
    EXPECT_EQ(Consulta().Status.cdResposta, 301);
    EXPECT_EQ(Consulta().Status.descResposta, "Erro Servidor eSocial.");
}

// tarvex-cli as a separate process over a test company whose service-address file is the one the
// simulator wrote.
TEST(SimuladorEnvioCli, EnviarEConsultar) {
    std::string ini;
    auto sim = NovoSimulador("sim-cli", ini);
    teste::EmpresaTeste emp("sim-cli");
    // The CLI finds the simulator only through this copy of the service-address file in the
    // company's system folder.
    fs::copy_file(ini, emp.sistema / "eSocialServicos.ini");
    const std::string prog = teste::NovaPasta("programa-sim-cli");
    // The binary runs from its own fresh folder with a Schemas link placed beside it.
    fs::copy_file(TARVEX_BIN_DIR "/tarvex-cli", prog + "tarvex-cli");
    fs::create_directory_symlink(teste::PastaEsquemas(), prog + "Schemas");
    const auto cli = [&](const std::string& args, const std::string& senha = "") {
        // DBUS_SESSION_BUS_ADDRESS and any inherited TARVEX_SENHA are unset, so a password reaches
        // the CLI only when one is passed explicitly. stdin comes from /dev/null, so any read gets
        // end of file rather than waiting.
        return teste::Executa("env -u DBUS_SESSION_BUS_ADDRESS -u TARVEX_SENHA TARVEX_PASTA_INI='" +
                              emp.sistema.string() + "' " + (senha.empty() ? "" : "TARVEX_SENHA='" + senha + "' ") +
                              "'" + prog + "tarvex-cli' " + args + " </dev/null");
    };
    // Configuration is the only call that gets the certificate password.
    auto s = cli("configurar '" + emp.empresa.string() + "' --pfx '" + Certificado("empresa.pfx") +
                     "' --ac-servidor '" + Certificado("raiz.pem") + "' --versao 02_04_02 --uf sp",
                 teste::kSenhaPFX);
    ASSERT_EQ(s.codigo, 0) << s.texto;

    // This component only generates a valid S1000 event XML. The first item is written to a file
    // for the CLI to send.
    auto c = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
    c->Configuracoes.Arquivos.Salvar = false;
    AdicionaExemplo(c->Eventos, TTipoEvento::teS1000, TModoLancamento::mlInclusao, TDadosExemplo{});
    c->Eventos.GerarXMLs();
    const std::string evento = teste::ArquivoTemporario("S1000-sim-cli.xml");
    const std::string xml = c->Eventos.Iniciais.S1000.Items(0).Evento().XML();
    teste::GravaArquivo(evento, xml);

    s = cli("enviar '" + emp.empresa.string() + "' --grupo 1 '" + evento + "'");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("Código Retorno: 201"), std::string::npos) << s.texto;
    std::smatch m;
    // The protocol is read from the CLI's printed receipt line, using the same pattern the
    // component tests use.
    ASSERT_TRUE(std::regex_search(s.texto, m, std::regex(R"( - protocoloEnvio: (1\.2\.\d{6}\.\d{19}))"))) << s.texto;
    const std::string protocolo = m[1].str();

    // Same bound as ConsultaAtePronto. The loop stops at the first output without code 101, and
    // the checks after it require 201.
    for (int i = 0; i < 100; ++i) {
        s = cli("consultar '" + emp.empresa.string() + "' " + protocolo);
        ASSERT_EQ(s.codigo, 0) << s.texto;
        if (s.texto.find("Código Retorno: 101") == std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_NE(s.texto.find("Código Retorno: 201"), std::string::npos) << s.texto;
    // The output must name the event id taken from the XML that was sent.
    EXPECT_NE(s.texto.find("Evento " + teste::IdDe(xml)), std::string::npos) << s.texto;
    EXPECT_TRUE(std::regex_search(s.texto, std::regex(R"( - Recibo: 1\.2\.\d{19})"))) << s.texto;
}

} // namespace
} // namespace tarvex
