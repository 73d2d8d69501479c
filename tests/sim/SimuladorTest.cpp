// esocial-sim run as a separate process and driven by a plain libcurl client: receipts, the
// batch results, refusals, SOAP faults, business rules, fault modes, restarts and the status
// page. Every answer document is checked against the official return schemas.
#include "AmbienteSim.h"
#include "events/AmbienteEventos.h"
#include "transmission/AmbienteTeste.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <thread>

namespace tarvex {
namespace {

using namespace teste;

constexpr const char* ENVIO = "/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc";
constexpr const char* CONSULTA = "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc";
constexpr const char* ACAO_ENVIO = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0/"
                                   "ServicoEnviarLoteEventos/EnviarLoteEventos";
constexpr const char* ACAO_CONSULTA = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/"
                                      "retornoProcessamento/v1_1_0/ServicoConsultarLoteEventos/ConsultarLoteEventos";
constexpr const char* RET_ENVIO = "lote/RetornoEnvio/RetornoEnvioLoteEventos-v1_1_0.xsd";

class Simulador : public ::testing::Test {
protected:
    void SetUp() override {
        dados = NovaPasta("dados");
        Inicia();
    }
    void Inicia(const std::vector<std::string>& extras = {}) {
        sim.reset();
        sim = std::make_unique<TProcessoSim>(dados, extras);
    }

    TResposta EnviaTexto(const std::string& lote, const std::string& certificado = "empresa") {
        return Posta(sim->Url() + ENVIO, EnvelopeEnvio(lote), ACAO_ENVIO, "text/xml; charset=utf-8", certificado);
    }
    // The receipt document, checked against its schema.
    std::string Envia(const std::string& lote, const std::string& certificado = "empresa") {
        const TResposta r = EnviaTexto(lote, certificado);
        EXPECT_EQ(r.status, 200) << r.corpo;
        const std::string doc = Resultado(r.corpo, "EnviarLoteEventos");
        std::string erro;
        EXPECT_TRUE(ValidaOficial(doc, RET_ENVIO, erro)) << erro;
        return doc;
    }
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
        const std::string recibo = Envia(Lote(eventos, empregador));
        const std::string protocolo = Valor(recibo, "protocoloEnvio");
        EXPECT_FALSE(protocolo.empty()) << recibo;
        for (int i = 0; i < 500; ++i) {
            const std::string r = Consulta(protocolo);
            if (Valor(r, "cdResposta") != "101") return r;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "lote não processado";
        return "";
    }
    // cdResposta of the n-th event of a batch result.
    static std::string CodigoEvento(const std::string& r, int n) { return Valor(r, "cdResposta", n + 1); }

    std::string dados;
    std::unique_ptr<TProcessoSim> sim;
};

TEST_F(Simulador, LoteAceitoReciboProtocoloEResultadoComRecibos) {
    const std::string s1000 = EventoTabela("S-1000", 0), s1010 = EventoTabela("S-1010", 0);
    const std::string recibo = Envia(Lote({s1000, s1010}));
    EXPECT_EQ(Valor(recibo, "cdResposta"), "201");
    EXPECT_EQ(Valor(recibo, "descResposta"), "Lote Recebido com Sucesso.");
    const std::string protocolo = Valor(recibo, "protocoloEnvio");
    EXPECT_TRUE(std::regex_match(protocolo, std::regex(R"(1\.2\.\d{6}\.\d{19})"))) << protocolo;
    EXPECT_FALSE(Valor(recibo, "dhRecepcao").empty());

    std::string r;
    for (int i = 0; i < 500 && (r.empty() || Valor(r, "cdResposta") == "101"); ++i)
        r = Consulta(protocolo);
    EXPECT_EQ(Valor(r, "cdResposta"), "201") << r;
    EXPECT_EQ(Valor(r, "protocoloEnvio"), protocolo);
    EXPECT_EQ(Contagem(r, "evento"), 2);
    EXPECT_NE(r.find("<evento Id=\"" + IdDe(s1000) + "\">"), std::string::npos);
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
    EXPECT_EQ(CodigoEvento(r, 1), "201") << r;
    EXPECT_TRUE(std::regex_match(Valor(r, "nrRecibo", 0), std::regex(R"(1\.2\.\d{19})")));
    EXPECT_NE(Valor(r, "nrRecibo", 0), Valor(r, "nrRecibo", 1));
}

TEST_F(Simulador, EnquantoProcessaAConsultaResponde101ComTempoEstimado) {
    Inicia({"--atraso-processamento", "600000"});
    const std::string recibo = Envia(Lote({EventoTabela("S-1000", 0)}));
    const std::string r = Consulta(Valor(recibo, "protocoloEnvio"));
    EXPECT_EQ(Valor(r, "cdResposta"), "101") << r;
    EXPECT_EQ(Valor(r, "descResposta"), "Lote Aguardando Processamento.");
    EXPECT_GT(std::stoi(Valor(r, "tempoEstimadoConclusao")), 500);
    EXPECT_EQ(Contagem(r, "retornoEventos"), 0);
}

// Refusals of the whole batch: code, and the answer valid against the receipt schema.
struct TCasoRecusa {
    const char* nome;
    std::string (*lote)();
    const char* certificado;
    int codigo;
};

std::string LoteSemTransmissor() {
    std::string l = Lote({EventoTabela("S-1000", 0)});
    const size_t p = l.find("<ideTransmissor>"), q = l.find("</ideTransmissor>");
    return l.erase(p, q + 17 - p);
}
std::string LoteComMaisDe50() {
    return Lote(std::vector<std::string>(51, EventoTabela("S-1000", 0)));
}
std::string LoteVazio() {
    return Lote({});
}
std::string LoteDeOutroTransmissor() {
    return Lote({EventoTabela("S-1000", 0)}, "11222333", "11444777000161");
}
std::string LoteVersaoAntiga() {
    std::string l = Lote({EventoTabela("S-1000", 0)});
    return l.replace(l.find("v1_1_1"), 6, "v1_1_0");
}
std::string LoteGrupoInvalido() {
    return Lote({EventoTabela("S-1000", 0)}, "11222333", "11222333000181", 7);
}
std::string LoteComum() {
    return Lote({EventoTabela("S-1000", 0)});
}

class RecusaLote : public Simulador, public ::testing::WithParamInterface<TCasoRecusa> {};

TEST_P(RecusaLote, CodigoPublicadoEOcorrencia) {
    const TCasoRecusa& c = GetParam();
    const std::string recibo = Envia(c.lote(), c.certificado);
    EXPECT_EQ(Valor(recibo, "cdResposta"), std::to_string(c.codigo)) << recibo;
    EXPECT_EQ(Valor(recibo, "protocoloEnvio"), "");
    if (c.codigo != 405) {
        EXPECT_GE(Contagem(recibo, "ocorrencia"), 1) << recibo;
    }
}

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
    bool envio;
    std::string (*corpo)();
    const char* acao;
    const char* tipo;
    const char* esperado; // part of the fault text
};

std::string CorpoEnvio() {
    return EnvelopeEnvio(Lote({EventoTabela("S-1000", 0)}));
}
std::string CorpoOutroNamespace() {
    std::string e = CorpoEnvio();
    return e.replace(e.find("envio/v1_1_0"), 12, "envio/v9_9_9");
}
std::string ConsultaComLoteEventos() {
    // The query wrapped as a send: loteEventos inside ConsultarLoteEventos.
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:v1=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/"
           "retornoProcessamento/v1_1_0\"><soap:Body><v1:ConsultarLoteEventos><v1:loteEventos/>"
           "</v1:ConsultarLoteEventos></soap:Body></soap:Envelope>";
}
std::string MalFormado() {
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
}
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
    const TResposta r = Posta(sim->Url() + (c.envio ? ENVIO : CONSULTA), c.corpo(), c.acao, c.tipo);
    EXPECT_EQ(r.status, 500) << r.corpo;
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

TEST_F(Simulador, CabecalhoWsAddressingEPrefixosQuaisquerSaoAceitos) {
    std::string e = EnvelopeEnvio(Lote({EventoTabela("S-1000", 0)}));
    e.replace(e.find("<soapenv:Header/>"), 17,
              "<soapenv:Header><wsa:Action xmlns:wsa=\"http://www.w3.org/2005/08/addressing\">x</wsa:Action>"
              "</soapenv:Header>");
    const TResposta r = Posta(sim->Url() + ENVIO, e, ACAO_ENVIO);
    EXPECT_EQ(Valor(Resultado(r.corpo, "EnviarLoteEventos"), "cdResposta"), "201") << r.corpo;
}

TEST_F(Simulador, PedidoGrandeDemaisRecebeFaultSemDerrubarOServico) {
    const std::string enorme(9 * 1024 * 1024, ' ');
    const TResposta r = Posta(sim->Url() + ENVIO, "<a>" + enorme + "</a>", ACAO_ENVIO);
    EXPECT_EQ(r.status, 413);
    EXPECT_NE(r.corpo.find("limite"), std::string::npos) << r.corpo;
    EXPECT_EQ(Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "cdResposta"), "201");
}

TEST_F(Simulador, SemCertificadoDeClienteOuDeOutraRaizNaoHaConexao) {
    EXPECT_NE(Obtem(sim->Url() + "/", "").erroCurl, CURLE_OK);
    EXPECT_NE(Obtem(sim->Url() + "/", "estranho").erroCurl, CURLE_OK);
    EXPECT_EQ(Obtem(sim->Url() + "/").erroCurl, CURLE_OK);
}

TEST_F(Simulador, ConsultaDeProtocoloDesconhecidoOuDeOutroCertificado) {
    std::string r = Consulta("1.2.202612.0000000000000009999");
    EXPECT_EQ(Valor(r, "cdResposta"), "501") << r;
    const std::string protocolo = Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "protocoloEnvio");
    const TResposta outra = Posta(sim->Url() + CONSULTA, EnvelopeConsulta(protocolo), ACAO_CONSULTA,
                                  "text/xml; charset=utf-8", "cnpjinvalido");
    r = Resultado(outra.corpo, "ConsultarLoteEventos");
    EXPECT_EQ(Valor(r, "cdResposta"), "504") << r;
    std::string erro;
    EXPECT_TRUE(ValidaRetornoProcessamento(r, erro)) << erro;
}

// Events refused by the per-event checks.
TEST_F(Simulador, AssinaturaAlteradaOutroEmpregadorEEsquemaDoEvento) {
    const std::string s1000 = EventoTabela("S-1000", 0);
    std::string alterado = EventoTabela("S-1010", 0);
    alterado.replace(alterado.find("<codRubr>0001"), 13, "<codRubr>0002");
    std::string invalido = EventoTabela("S-1030", 0);
    invalido.replace(invalido.find("<codCargo>"), 10, "<codCargoX>")
        .replace(invalido.find("</codCargo>"), 11, "</codCargoX>");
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
    EXPECT_EQ(Contagem(r, "recibo"), 1);
}

TEST_F(Simulador, NamespaceDeEventoDesconhecidoNaoViraCaminhoDeArquivo) {
    const std::string estranho = "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/../../lote/Envio/v02_04_02\">"
                                 "<evtInfoEmpregador Id=\"ID1112223330000002026121400000099999\"/></eSocial>";
    const std::string r = Processa({estranho});
    EXPECT_EQ(CodigoEvento(r, 0), "401") << r;
    EXPECT_EQ(Valor(r, "codigo"), "130");
}

TEST_F(Simulador, EventoAntesDoS1000EhRecusado) {
    const std::string r = Processa({EventoTabela("S-1010", 0)});
    EXPECT_EQ(CodigoEvento(r, 0), "401");
    EXPECT_EQ(Valor(r, "codigo"), "609") << r;
}

TEST_F(Simulador, InclusaoRepetidaAlteracaoEExclusaoDeTabela) {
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
    const std::string primeiro = Processa({s1000});
    const std::string segundo = Processa({s1000});
    EXPECT_NE(segundo.find("<evento Id=\"" + IdDe(s1000) + "\" evtDupl=\"true\">"), std::string::npos) << segundo;
    EXPECT_EQ(Valor(segundo, "nrRecibo"), Valor(primeiro, "nrRecibo"));
    EXPECT_EQ(Valor(segundo, "protocoloEnvioLote"), Valor(primeiro, "protocoloEnvioLote"));
}

TEST_F(Simulador, ExclusaoS3000CitaUmReciboEmitidoParaOEmpregador) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    const std::string recibo = Valor(Processa({EventoTabela("S-1010", 0)}), "nrRecibo");
    ASSERT_FALSE(recibo.empty());
    std::string r = Processa({EventoS3000("1.2.0000000000000999999")});
    EXPECT_EQ(Valor(r, "codigo"), "612") << r;
    r = Processa({EventoS3000(recibo)});
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
}

TEST_F(Simulador, RemoverEmpregadorApagaOQueOSimuladorGuarda) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1010", 0)}), 0), "201");
    const std::string r = Processa({EventoS1000("RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita", "00")});
    EXPECT_EQ(CodigoEvento(r, 0), "201") << r;
    EXPECT_EQ(Valor(Processa({EventoTabela("S-1010", 0)}), "codigo"), "609");
    // and the employer can start again
    EXPECT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
}

TEST_F(Simulador, ClientesSimultaneosAMesmaChaveSoUmaInclusaoEhAceita) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
    std::vector<std::string> lotes;
    for (int i = 0; i < 4; ++i)
        lotes.push_back(Lote({EventoTabela("S-1010", 0), EventoTabela("S-1030", 0)}));
    std::vector<std::string> resultados(lotes.size());
    std::vector<std::thread> clientes;
    for (size_t i = 0; i < lotes.size(); ++i)
        clientes.emplace_back([&, i] {
            const TResposta r = Posta(sim->Url() + ENVIO, EnvelopeEnvio(lotes[i]), ACAO_ENVIO);
            const std::string protocolo = Valor(Resultado(r.corpo, "EnviarLoteEventos"), "protocoloEnvio");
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
    EXPECT_EQ(protocolos.size(), lotes.size());
    EXPECT_EQ(aceitos, 2); // one S-1010 and one S-1030
    EXPECT_EQ(repetidos, 6);
}

TEST_F(Simulador, EstadoSobreviveAKill9) {
    const std::string s1000 = EventoTabela("S-1000", 0);
    const std::string primeiro = Processa({s1000});
    sim->Mata();
    Inicia();
    EXPECT_EQ(Consulta(Valor(primeiro, "protocoloEnvio")), primeiro);
    EXPECT_EQ(CodigoEvento(Processa({EventoTabela("S-1010", 0)}), 0), "201");
    EXPECT_NE(Processa({s1000}).find("evtDupl=\"true\""), std::string::npos);
}

TEST_F(Simulador, LoteAguardandoSobreviveAReinicio) {
    Inicia({"--atraso-processamento", "1"});
    sim->Mata();
    Inicia({"--atraso-processamento", "600000"});
    const std::string protocolo = Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "protocoloEnvio");
    sim->Para();
    Inicia({"--atraso-processamento", "600000"});
    const std::string r = Consulta(protocolo);
    EXPECT_EQ(Valor(r, "cdResposta"), "101") << r;
}

// Fault modes, set through the control path for one request.
struct TCasoFalha {
    const char* nome;
    void (*confere)(const TResposta& r);
};

class ModoFalha : public Simulador, public ::testing::WithParamInterface<TCasoFalha> {};

TEST_P(ModoFalha, AfetaUmPedidoEDepoisVoltaAoNormal) {
    Inicia({"--atraso-lento", "3000"});
    const std::string protocolo = Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "protocoloEnvio");
    const TResposta c =
        Posta(sim->Url() + "/controle/falhas?nome=" + std::string(GetParam().nome) + "&n=1", "", "", "text/plain");
    ASSERT_EQ(c.status, 200) << c.corpo;
    const TResposta r = Posta(sim->Url() + CONSULTA, EnvelopeConsulta(protocolo), ACAO_CONSULTA,
                              "text/xml; charset=utf-8", "empresa", 1000);
    GetParam().confere(r);
    const std::string depois = Consulta(protocolo);
    EXPECT_EQ(Valor(depois, "protocoloEnvio"), protocolo) << depois;
}

bool BemFormado(const std::string& s) {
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
                                     EXPECT_NE(r.corpo.find("<faultcode>s:Server</faultcode>"), std::string::npos);
                                 }},
                      TCasoFalha{"http503",
                                 [](const TResposta& r) {
                                     EXPECT_EQ(r.status, 503);
                                     EXPECT_NE(r.corpo.find("<html>"), std::string::npos);
                                 }},
                      TCasoFalha{"erro301",
                                 [](const TResposta& r) {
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
                                     EXPECT_EQ(r.corpo.find("</s:Envelope>"), std::string::npos);
                                 }},
                      TCasoFalha{"outro-protocolo",
                                 [](const TResposta& r) {
                                     const std::string d = Resultado(r.corpo, "ConsultarLoteEventos");
                                     EXPECT_FALSE(Valor(d, "protocoloEnvio").empty()) << d;
                                     std::string erro;
                                     EXPECT_TRUE(ValidaRetornoProcessamento(d, erro)) << erro;
                                 }},
                      TCasoFalha{"reset", [](const TResposta& r) { EXPECT_NE(r.erroCurl, CURLE_OK); }},
                      TCasoFalha{"mudo", [](const TResposta& r) { EXPECT_EQ(r.erroCurl, CURLE_OPERATION_TIMEDOUT); }},
                      TCasoFalha{"lento", [](const TResposta& r) { EXPECT_EQ(r.erroCurl, CURLE_OPERATION_TIMEDOUT); }}),
    [](const auto& i) {
        std::string n = i.param.nome;
        n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
        return n;
    });

TEST_F(Simulador, OutroProtocoloRespondeSobreProtocoloDiferente) {
    const std::string protocolo = Valor(Envia(Lote({EventoTabela("S-1000", 0)})), "protocoloEnvio");
    Posta(sim->Url() + "/controle/falhas?nome=outro-protocolo&n=1", "", "", "text/plain");
    const std::string d = Resultado(Posta(sim->Url() + CONSULTA, EnvelopeConsulta(protocolo), ACAO_CONSULTA).corpo,
                                    "ConsultarLoteEventos");
    EXPECT_NE(Valor(d, "protocoloEnvio"), protocolo);
}

TEST_F(Simulador, FalhaNaPartidaComContagemEControleRecusaNomeDesconhecido) {
    Inicia({"--falha", "http503:2"});
    const std::string lote = Lote({EventoTabela("S-1000", 0)});
    EXPECT_EQ(EnviaTexto(lote).status, 503);
    EXPECT_EQ(EnviaTexto(lote).status, 503);
    EXPECT_EQ(EnviaTexto(lote).status, 200);
    EXPECT_EQ(Posta(sim->Url() + "/controle/falhas?nome=inexistente", "", "", "text/plain").status, 400);
}

TEST_F(Simulador, PaginaDeSituacaoListaLotesEventosERecibos) {
    const std::string r = Processa({EventoTabela("S-1000", 0)});
    const TResposta p = Obtem(sim->Url() + "/");
    EXPECT_EQ(p.status, 200);
    EXPECT_NE(p.corpo.find(Valor(r, "protocoloEnvio")), std::string::npos);
    EXPECT_NE(p.corpo.find(Valor(r, "nrRecibo")), std::string::npos) << p.corpo;
    EXPECT_NE(p.corpo.find("evtInfoEmpregador"), std::string::npos);
}

TEST(SimuladorServicos, GravaOArquivoDeEnderecosDosDoisAmbientes) {
    const std::string ini = NovaPasta("ini") + "eSocialServicos.ini";
    TProcessoSim sim(NovaPasta("dados"), {"--gravar-servicos", ini});
    const std::string texto = LeArquivo(ini);
    for (const char* secao : {"[eSocial_P]", "[eSocial_H]"})
        EXPECT_NE(texto.find(secao), std::string::npos) << texto;
    EXPECT_NE(texto.find("EnviarLoteEventos=" + sim.Url() + ENVIO), std::string::npos) << texto;
    EXPECT_NE(texto.find("ConsultarLoteEventos=" + sim.Url() + CONSULTA), std::string::npos) << texto;
}

const char* IDE_EMPREGADOR = "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>";

// A hand-made S-1010 inclusion of the pay item `codRubr` (table TAB1) valid from 2026-01.
std::string Rubrica(const std::string& codRubr, const std::string& codIncCP) {
    return EventoManual(
        "evtTabRubrica",
        std::string("<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>teste</verProc></ideEvento>") +
            IDE_EMPREGADOR + "<infoRubrica><inclusao><ideRubrica><codRubr>" + codRubr +
            "</codRubr><ideTabRubr>TAB1</ideTabRubr><iniValid>2026-01</iniValid></ideRubrica>"
            "<dadosRubrica><dscRubr>Rubrica " +
            codRubr + "</dscRubr><natRubr>1000</natRubr><tpRubr>1</tpRubr><codIncCP>" + codIncCP +
            "</codIncCP><codIncIRRF>11</codIncIRRF><codIncFGTS>11</codIncFGTS>"
            "<codIncSIND>11</codIncSIND></dadosRubrica></inclusao></infoRubrica>");
}

struct TItem {
    const char* codRubr;
    const char* vrRubr;
};

// A hand-made S-1200 of one worker: one demonstrative, one establishment, the items given.
std::string Remuneracao(const std::string& perApur, const std::vector<TItem>& itens) {
    std::string it;
    for (const TItem& i : itens)
        it += std::string("<itensRemun><codRubr>") + i.codRubr + "</codRubr><ideTabRubr>TAB1</ideTabRubr><vrRubr>" +
              i.vrRubr + "</vrRubr></itensRemun>";
    return EventoManual(
        "evtRemun",
        "<ideEvento><indRetif>1</indRetif><indApuracao>1</indApuracao><perApur>" + perApur +
            "</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>teste</verProc></ideEvento>" + IDE_EMPREGADOR +
            "<ideTrabalhador><cpfTrab>12345678909</cpfTrab></ideTrabalhador><dmDev><ideDmDev>1</ideDmDev>"
            "<codCateg>101</codCateg><infoPerApur><ideEstabLot><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc>"
            "<codLotacao>LOT01</codLotacao><remunPerApur><matricula>M1</matricula>" +
            it + "</remunPerApur></ideEstabLot></infoPerApur></dmDev>");
}

std::string Tot(const std::string& r, const std::string& tipo) {
    const std::string abre = "<tot tipo=\"" + tipo + "\">";
    const size_t p = r.find(abre);
    if (p == std::string::npos) return "";
    return r.substr(p, r.find("</tot>", p) + 6 - p);
}

TEST_F(Simulador, S1200AceitoTrazS5001ComBasesDasIncidenciasDoS1010) {
    ASSERT_EQ(CodigoEvento(Processa({EventoTabela("S-1000", 0)}), 0), "201");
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
    EXPECT_EQ(Valor(tot, "vrCpSeg", 0), "330.06");
    EXPECT_EQ(Valor(tot, "vrDescSeg", 0), "330.06");
    EXPECT_EQ(Valor(tot, "tpCR", 1), "108202");
    EXPECT_EQ(Valor(tot, "vrCpSeg", 1), "110.00");
    // Sent again: the duplicate answer carries the same totalizer.
    const std::string dupl = Processa({s1200});
    EXPECT_NE(dupl.find("evtDupl=\"true\""), std::string::npos) << dupl;
    EXPECT_EQ(Tot(dupl, "S5001"), tot);
    // Other events have none.
    EXPECT_EQ(r.find("<tot "), r.rfind("<tot "));
    EXPECT_EQ(tabelas.find("<tot "), std::string::npos);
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
    alterado.replace(alterado.find("<vrRubr>1.00"), 12, "<vrRubr>2.00");
    r = Processa({alterado});
    EXPECT_EQ(CodigoEvento(r, 0), "401") << r;
    EXPECT_EQ(r.find("<tot "), std::string::npos) << r;
}

} // namespace
} // namespace tarvex
