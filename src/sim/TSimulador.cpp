/*
 * Simulates the receiving service. Enviar and Consultar parse the SOAP request, check it against
 * the schemas and answer at once; an accepted batch is stored with a protocol number and queued
 * with a ready time. Worker threads started in the constructor take queued batches in ready order.
 * Each worker checks a batch's events on their own in parallel (AvaliaEvento), then applies the
 * rules that depend on stored state (AplicaRegras) strictly one batch at a time, in queue order,
 * inside one store transaction, and stores the batch's answer for later queries. Accepted payroll
 * and closing events also yield signed totalizer documents, which are kept for the closing of
 * their period.
 */
#include "sim/TSimulador.h"

#include "sim/ConstantesSim.h"
#include "sim/XmlSim.h"

#include "common/Currency.h"
#include "esocial/esConversaoeSocial.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <regex>
#include <tuple>

namespace tarvex::sim {

namespace {

// Milliseconds since the epoch on the system clock, used both for timestamps and for queue ready
// times.
int64_t AgoraMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Formats local time as AAAA-MM-DDThh:mm:ss.mmm; the milliseconds are ms % 1000, so a value ending
// in 123 ms gives .123.
std::string DataHora(int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[96];
    std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return b;
}

// Year and month in local time as six digits (AAAAMM), used as the third part of a protocol
// number.
std::string AnoMes(int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::snprintf(b, sizeof b, "%04d%02d", tm.tm_year + 1900, tm.tm_mon + 1);
    return b;
}

// Zero-pads to 19 digits, so 42 becomes 0000000000000000042; this forms the sequence part of
// protocol and receipt numbers.
std::string Dezenove(int64_t n) {
    char b[24];
    std::snprintf(b, sizeof b, "%019lld", static_cast<long long>(n));
    return b;
}

// Returns the SHA-256 of the bytes, Base64-encoded by EVP_EncodeBlock: 32 digest bytes give 44
// characters. The buffer of four times EVP_MAX_MD_SIZE is larger than that output needs.
std::string Hash(const std::string& dados) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha256(), nullptr);
    unsigned char b64[4 * EVP_MAX_MD_SIZE];
    const int m = EVP_EncodeBlock(b64, md, static_cast<int>(n));
    return std::string(reinterpret_cast<char*>(b64), m);
}

std::string SoDigitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// An employer is identified by the kind of registration and, for a CNPJ, its root of 8 digits.
std::string ChaveEmpregador(const std::string& tpInsc, const std::string& nrInsc) {
    // Example: tpInsc 1 with "11.222.333/0001-44" gives "1-11222333". Any other type keeps all the
    // digits, so tpInsc 2 with a CPF gives "2-" followed by all 11 digits.
    const std::string n = SoDigitos(nrInsc);
    return tpInsc + "-" + (tpInsc == "1" ? n.substr(0, 8) : n);
}

// The value is escaped; the name is not, since callers pass literals.
std::string Elemento(const char* nome, const std::string& valor) {
    return std::string("<") + nome + ">" + Escapa(valor) + "</" + nome + ">";
}

std::string Ide(const char* nome, int tp, const std::string& nr) {
    return std::string("<") + nome + ">" + Elemento("tpInsc", std::to_string(tp)) + Elemento("nrInsc", nr) + "</" +
           nome + ">";
}

// Wraps a document as the Result of a SOAP 1.1 response. For example, operacao EnviarLoteEventos
// gives EnviarLoteEventosResponse/EnviarLoteEventosResult in namespace ns. The document goes in
// unescaped, as markup.
std::string Envelope(const char* operacao, const char* ns, const std::string& documento) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><") +
           operacao + "Response xmlns=\"" + ns + "\"><" + operacao + "Result>" + documento + "</" + operacao +
           "Result></" + operacao + "Response></s:Body></s:Envelope>";
}

// The element of the given name and namespace inside the SOAP body, or a fault naming it.
struct TCorpoSoap {
    // Owns the parsed request. operacao points into it, so that pointer is valid only while doc
    // lives.
    TDoc doc;
    xmlNode* operacao = nullptr;
    std::string falha;
};

// Runs its checks in this order: the content type contains text/xml (compared in lowercase, so
// application/soap+xml is refused), the SOAPAction matches, the body parses, the root is a SOAP
// 1.1 Envelope, a Body exists, and the operation and then its parameter are the first children in
// the service namespace. The first failed check fills falha and leaves operacao null.
TCorpoSoap LeCorpoSoap(const std::string& corpo, const std::string& tipoConteudo, const std::string& acao,
                       const char* acaoEsperada, const char* nsServico, const char* operacao, const char* parametro) {
    TCorpoSoap r;
    std::string tipo = tipoConteudo;
    std::transform(tipo.begin(), tipo.end(), tipo.begin(), [](unsigned char c) { return std::tolower(c); });
    if (tipo.find("text/xml") == std::string::npos) {
        r.falha = "Tipo de conteúdo não aceito: '" + tipoConteudo + "'. Esperado: text/xml (SOAP 1.1)";
        return r;
    }
    std::string a = acao;
    // A quoted and a bare SOAPAction compare the same: exactly one surrounding pair of double
    // quotes is removed.
    if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
    if (a != acaoEsperada) {
        r.falha = "SOAPAction não reconhecida: '" + a + "'. Esperada: " + acaoEsperada;
        return r;
    }
    std::string erro;
    r.doc = LeXml(corpo, erro);
    if (!r.doc) {
        r.falha = "Mensagem SOAP inválida: " + erro;
        return r;
    }
    xmlNode* env = xmlDocGetRootElement(r.doc.get());
    if (!E(env, NS_SOAP, "Envelope")) {
        r.falha = "Elemento esperado: Envelope no namespace " + std::string(NS_SOAP) +
                  " (SOAP 1.1); recebido: " + Nome(env) + " {" + Ns(env) + "}";
        return r;
    }
    xmlNode* body = nullptr;
    // If there are several Body elements, the last one is used.
    for (xmlNode* c : Filhos(env))
        if (E(c, NS_SOAP, "Body")) body = c;
    if (body == nullptr) {
        r.falha = "Elemento esperado: Body do envelope SOAP";
        return r;
    }
    xmlNode* op = PrimeiroFilho(body);
    if (!E(op, nsServico, operacao)) {
        r.falha = std::string("Elemento esperado: ") + operacao + " no namespace " + nsServico +
                  "; recebido: " + (op == nullptr ? std::string("nada") : Nome(op) + " {" + Ns(op) + "}");
        return r;
    }
    xmlNode* p = PrimeiroFilho(op);
    if (!E(p, nsServico, parametro)) {
        r.falha = std::string("Elemento esperado: ") + operacao + "/" + parametro + " no namespace " + nsServico +
                  "; recebido: " + (p == nullptr ? std::string("nada") : Nome(p) + " {" + Ns(p) + "}");
        return r;
    }
    r.operacao = p;
    return r;
}

// A copy of the element as the root of its own document (so it validates and canonicalises as
// the sender wrote it, free of the envelope).
TDoc Isola(xmlNode* n) {
    // Passing 1 to xmlDocCopyNode copies the whole subtree into the new document, which then owns
    // the copy as its root.
    TDoc d(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* copia = xmlDocCopyNode(n, d.get(), 1);
    xmlDocSetRootElement(d.get(), copia);
    return d;
}

std::string VersaoNamespace(const std::string& ns, const std::string& prefixo) {
    // Returns the rest of ns after the prefix, or "" when ns does not start with it; rfind at
    // position 0 tests only the start.
    return ns.rfind(prefixo, 0) == 0 ? ns.substr(prefixo.size()) : "";
}

} // namespace

// Per-event state that flows from AvaliaEvento (checks that need no stored state) through
// AplicaRegras into the answer. evt points into doc. cd ends as 201 or 401, oc collects the
// occurrences from both phases, and a duplicate carries the answer stored for the original in
// retorno instead.
struct TSimulador::TResultadoEvento {
    std::string id;
    bool valido = false; // passed the checks that need no state
    TDoc doc;
    xmlNode* evt = nullptr;
    std::string tipo;
    std::string tpInsc, nrInsc;
    std::string hash;
    int cd = 0;
    std::string desc;
    std::vector<TOcorrencia> oc;
    std::string nrRecibo;
    bool dupl = false;
    std::string retorno; // the stored answer (duplicates)
    int grupoLote = 0;   // the batch's group (1 tables, 2 non-periodic, 3 periodic)
};

// Fails at once when the schema folder lacks the batch schema. Batches still pending in the store
// are queued again with their saved ready times before any worker starts. At least two workers
// run: a linhas of 0 or less means one per hardware thread, and a hardware_concurrency of 0 also
// ends up as 2.
TSimulador::TSimulador(const TConfigSim& c)
    : config_(c), esquemas_(c.esquemas), verificador_(c.acClientes), banco_(c.dados) {
    if (esquemas_.ArquivoLote("EnvioLoteEventos-v1_1_1.xsd").empty())
        throw std::runtime_error("Pasta de esquemas sem EnvioLoteEventos-v1_1_1.xsd: " + c.esquemas);
    for (const std::string& p : banco_.LotesPendentes()) {
        const auto l = banco_.Lote(p);
        if (l) Enfileira(p, l->prontoEm);
    }
    int n = c.linhas > 0 ? c.linhas : static_cast<int>(std::thread::hardware_concurrency());
    n = std::max(n, 2);
    for (int i = 0; i < n; ++i)
        linhas_.emplace_back([this] { Linha(); });
}

// Sets parar_ under the queue lock and wakes every worker. Taking and releasing regrasTrava_
// before the second notify means a worker waiting for its turn in Processa either sees parar_ or
// is already waiting when the notify comes. Every worker is joined before members are destroyed.
TSimulador::~TSimulador() {
    {
        std::lock_guard<std::mutex> g(filaTrava_);
        parar_ = true;
    }
    filaSinal_.notify_all();
    { std::lock_guard<std::mutex> g(regrasTrava_); }
    regrasSinal_.notify_all();
    for (std::thread& t : linhas_)
        t.join();
}

// Builds a SOAP 1.1 Fault with faultcode s:<codigo> (Client or Server in the calls here) and the
// escaped text as faultstring.
TRespostaSim TSimulador::FalhaSoap(int status, const std::string& codigo, const std::string& texto) {
    TRespostaSim r;
    r.status = status;
    r.corpo = "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/"
              "envelope/\"><s:Body><s:Fault><faultcode>s:" +
              codigo + "</faultcode><faultstring xml:lang=\"pt-BR\">" + Escapa(texto) +
              "</faultstring></s:Fault></s:Body></s:Envelope>";
    return r;
}

TRespostaSim TSimulador::RespostaEnvio(const std::string& documento) {
    TRespostaSim r;
    r.corpo = Envelope("EnviarLoteEventos", NS_SERVICO_ENVIO, documento);
    return r;
}

TRespostaSim TSimulador::RespostaConsulta(const std::string& documento) {
    TRespostaSim r;
    r.corpo = Envelope("ConsultarLoteEventos", NS_SERVICO_CONSULTA, documento);
    return r;
}

// Writes each occurrence as codigo, descricao, tipo, localizacao. Texts are cut to their first
// 2000 bytes and an empty localizacao is left out; no occurrences give no element at all.
std::string TSimulador::Ocorrencias(const std::vector<TOcorrencia>& oc) {
    if (oc.empty()) return "";
    std::string s = "<ocorrencias>";
    for (const TOcorrencia& o : oc) {
        s += "<ocorrencia>" + Elemento("codigo", std::to_string(o.codigo)) +
             Elemento("descricao", o.descricao.substr(0, 2000)) + Elemento("tipo", std::to_string(o.tipo));
        if (!o.localizacao.empty()) s += Elemento("localizacao", o.localizacao.substr(0, 2000));
        s += "</ocorrencia>";
    }
    return s + "</ocorrencias>";
}

std::string TSimulador::ReciboLote(int cd, const std::string& desc, const std::vector<TOcorrencia>& oc,
                                   const std::string& ideEmpregador, const std::string& ideTransmissor,
                                   const std::string& dadosRecepcao) {
    // ideEmpregador, ideTransmissor and dadosRecepcao are inserted as given. Early refusals pass
    // empty strings, so their answer has only status.
    return std::string("<eSocial xmlns=\"") + NS_RETORNO_ENVIO + "\"><retornoEnvioLoteEventos>" + ideEmpregador +
           ideTransmissor + "<status>" + Elemento("cdResposta", std::to_string(cd)) + Elemento("descResposta", desc) +
           Ocorrencias(oc) + "</status>" + dadosRecepcao + "</retornoEnvioLoteEventos></eSocial>";
}

std::string TSimulador::RetornoConsulta(int cd, const std::string& desc, const std::vector<TOcorrencia>& oc,
                                        const std::string& antes, const std::string& depois, int64_t tempo) {
    // antes goes before status and depois after it. A negative tempo omits tempoEstimadoConclusao,
    // which is why only the 101 answer below shows it.
    return std::string("<eSocial xmlns=\"") + NS_RETORNO_PROCESSAMENTO + "\"><retornoProcessamentoLoteEventos>" +
           antes + "<status>" + Elemento("cdResposta", std::to_string(cd)) + Elemento("descResposta", desc) +
           (tempo >= 0 ? Elemento("tempoEstimadoConclusao", std::to_string(tempo)) : std::string()) + Ocorrencias(oc) +
           "</status>" + depois + "</retornoProcessamentoLoteEventos></eSocial>";
}

TRespostaSim TSimulador::ErroServidor(bool envio) {
    // Answers code 301 with no identification, for the erro301 fault; envio selects the batch or
    // query answer shape.
    if (envio) return RespostaEnvio(ReciboLote(301, "Erro Servidor eSocial.", {}, "", "", ""));
    return RespostaConsulta(RetornoConsulta(301, "Erro Servidor eSocial.", {}, "", ""));
}

TRespostaSim TSimulador::Enviar(const std::string& corpo, const std::string& tipoConteudo, const std::string& acao,
                                const TClienteSim& cliente) {
    // Refusals before schema validation follow the order of the checks: missing batch 405, wrong
    // root or namespace 402, another batch version 403, an empty events list 405, too many events
    // 401. Only then is the isolated batch validated, so a bad namespace is reported as such and
    // not as a schema error.
    TCorpoSoap soap =
        LeCorpoSoap(corpo, tipoConteudo, acao, ACAO_ENVIO, NS_SERVICO_ENVIO, "EnviarLoteEventos", "loteEventos");
    if (!soap.falha.empty()) return FalhaSoap(500, "Client", soap.falha);
    auto recusa = [&](int cd, const std::string& desc, std::vector<TOcorrencia> oc) {
        return RespostaEnvio(ReciboLote(cd, desc, oc, "", "", ""));
    };
    xmlNode* lote = PrimeiroFilho(soap.operacao);
    if (lote == nullptr) return recusa(405, "Lote Incorreto - Lote nulo ou vazio.", {});
    const std::string ns = Ns(lote);
    // A namespace that starts with NS_LOTE_PREFIXO but differs from NS_LOTE is a batch of another
    // version. It passes this test and gets 403 just below.
    if (Nome(lote) != "eSocial" || (ns != NS_LOTE && ns.rfind(NS_LOTE_PREFIXO, 0) != 0))
        return recusa(402, "Lote Incorreto - Schema Inválido.",
                      {{1, "Elemento esperado: eSocial no namespace " + std::string(NS_LOTE), 1, Localizacao(lote)}});
    if (ns != NS_LOTE)
        return recusa(403, "Lote Incorreto - Versão do Schema não permitida.",
                      {{2,
                        "Versão do schema do lote não permitida: " + VersaoNamespace(ns, NS_LOTE_PREFIXO) +
                            ". Versão aceita: 1_1_1",
                        1, "/eSocial"}});
    xmlNode* envio = Filho(lote, "envioLoteEventos");
    xmlNode* eventos = Caminho(envio, "eventos");
    const std::vector<xmlNode*> lista = Filhos(eventos);
    // Only an existing but empty eventos gives 405 here; a missing envioLoteEventos or eventos is
    // left for schema validation to report.
    if (envio != nullptr && eventos != nullptr && lista.empty())
        return recusa(405, "Lote Incorreto - Lote nulo ou vazio.",
                      {{3, "O lote não contém eventos.", 1, "/eSocial/envioLoteEventos/eventos"}});
    if (lista.size() > MAX_EVENTOS_LOTE)
        return recusa(401, "Lote Incorreto - Erro preenchimento.",
                      {{4,
                        "Quantidade de eventos do lote (" + std::to_string(lista.size()) + ") superior ao limite de " +
                            std::to_string(MAX_EVENTOS_LOTE) + ".",
                        1, "/eSocial/envioLoteEventos/eventos"}});
    // The batch is validated as its own document, free of the envelope. From here on, raiz and
    // envio point into this copy, and this copy is what gets serialised and stored.
    TDoc isolado = Isola(lote);
    std::string erro, local;
    if (!esquemas_.Valida(isolado.get(), esquemas_.ArquivoLote("EnvioLoteEventos-v1_1_1.xsd"), erro, &local))
        return recusa(402, "Lote Incorreto - Schema Inválido.", {{5, erro, 1, local}});

    xmlNode* raiz = xmlDocGetRootElement(isolado.get());
    envio = Filho(raiz, "envioLoteEventos");
    const std::string tpInsc = TextoEm(envio, "ideEmpregador/tpInsc"), nrInsc = TextoEm(envio, "ideEmpregador/nrInsc");
    const std::string tpTransm = TextoEm(envio, "ideTransmissor/tpInsc"),
                      nrTransm = TextoEm(envio, "ideTransmissor/nrInsc");
    // These values have passed the schema. A non-number would make std::stoi throw, and the server
    // handler turns that into a 500 fault.
    const std::string ideEmp = Ide("ideEmpregador", std::stoi(tpInsc), nrInsc);
    const std::string ideTr = Ide("ideTransmissor", std::stoi(tpTransm), nrTransm);
    // atoi gives 0 for a missing or non-numeric attribute, which fails the 1-to-3 check.
    const int grupo = std::atoi(Atributo(envio, "grupo").c_str());
    if (grupo < 1 || grupo > 3)
        return RespostaEnvio(
            ReciboLote(401, "Lote Incorreto - Erro preenchimento.",
                       {{6, "Grupo do lote inválido: " + Atributo(envio, "grupo") + ". Valores: 1, 2, 3", 1,
                         "/eSocial/envioLoteEventos/@grupo"}},
                       ideEmp, ideTr, ""));
    // The certificate presented in TLS must belong to the transmitter (the CNPJ root for a company).
    const std::string doc = SoDigitos(cliente.documento);
    // Example: transmitter type 1 with nrInsc 11222333000144 matches a certificate CNPJ
    // 11222333000999, because only the first 8 digits are compared. For any other type, the
    // certificate document must have 11 digits and equal nrInsc exactly.
    const bool confere = tpTransm == "1" ? doc.size() == 14 && nrTransm.substr(0, 8) == doc.substr(0, 8)
                                         : doc.size() == 11 && nrTransm == doc;
    if (!confere)
        return RespostaEnvio(
            ReciboLote(404, "Lote Incorreto - Erro Certificado.",
                       {{7,
                         "O certificado digital do transmissor (" + (doc.empty() ? std::string("sem CNPJ/CPF") : doc) +
                             ") não corresponde ao transmissor do lote (" + nrTransm + ").",
                         1, "/eSocial/envioLoteEventos/ideTransmissor/nrInsc"}},
                       ideEmp, ideTr, ""));

    // The environment of the batch is that of its first event.
    int tpAmb = 2;
    // Follows eventos, the first evento, that evento's eSocial root and then the event element.
    // Only tpAmb 1 changes the default environment of 2.
    if (xmlNode* evt = PrimeiroFilho(PrimeiroFilho(PrimeiroFilho(Filho(envio, "eventos"))))) {
        const std::string a = TextoEm(evt, "ideEvento/tpAmb");
        if (a == "1") tpAmb = 1;
    }
    const int64_t agora = AgoraMs();
    TLoteSim l;
    // The protocol has the form 1.<tpAmb>.<AAAAMM>.<19-digit sequence>; the 42nd number in
    // environment 2 gives 1.2.AAAAMM.0000000000000000042. The sequence comes from the store's
    // "protocolo" counter.
    l.protocolo =
        "1." + std::to_string(tpAmb) + "." + AnoMes(agora) + "." + Dezenove(banco_.ProximoNumero("protocolo"));
    l.tpInsc = std::stoi(tpInsc);
    l.nrInsc = nrInsc;
    l.empregador = ChaveEmpregador(tpInsc, nrInsc);
    l.tpInscTransm = std::stoi(tpTransm);
    l.nrInscTransm = nrTransm;
    l.tpAmb = tpAmb;
    l.dhRecepcao = DataHora(agora);
    // The batch becomes processable atrasoMs after reception; a query before that gets 101 with
    // the seconds left.
    l.prontoEm = agora + config_.atrasoMs;
    l.xml = Serializa(raiz);
    // The batch is stored before it is queued, so the constructor's reload of pending batches can
    // find it after a restart.
    banco_.GravaLote(l);
    Enfileira(l.protocolo, l.prontoEm);
    return RespostaEnvio(ReciboLote(201, "Lote Recebido com Sucesso.", {}, ideEmp, ideTr, DadosRecepcao(l)));
}

// Follows the same steps as Enviar but with 50x codes: parse, namespace and version checks, schema
// validation of the isolated query, then a lookup of the trimmed protocol. A processed batch gets
// its stored result back unchanged; an unprocessed one gets 101 with an estimate.
TRespostaSim TSimulador::Consultar(const std::string& corpo, const std::string& tipoConteudo, const std::string& acao,
                                   const TClienteSim& cliente) {
    TCorpoSoap soap =
        LeCorpoSoap(corpo, tipoConteudo, acao, ACAO_CONSULTA, NS_SERVICO_CONSULTA, "ConsultarLoteEventos", "consulta");
    if (!soap.falha.empty()) return FalhaSoap(500, "Client", soap.falha);
    auto recusa = [&](int cd, const std::string& desc, std::vector<TOcorrencia> oc) {
        return RespostaConsulta(RetornoConsulta(cd, desc, oc, "", ""));
    };
    xmlNode* c = PrimeiroFilho(soap.operacao);
    if (c == nullptr) return recusa(505, "Solicitação de consulta incorreta - Consulta nula ou vazia.", {});
    const std::string ns = Ns(c);
    if (Nome(c) != "eSocial" || (ns != NS_CONSULTA && ns.rfind(NS_CONSULTA_PREFIXO, 0) != 0))
        return recusa(502, "Solicitação de consulta incorreta - Schema Inválido.",
                      {{1, "Elemento esperado: eSocial no namespace " + std::string(NS_CONSULTA), 1, Localizacao(c)}});
    if (ns != NS_CONSULTA)
        return recusa(503, "Solicitação de consulta incorreta - Versão do Schema Não Permitida.",
                      {{2, "Versão do schema da consulta não permitida. Versão aceita: 1_0_0", 1, "/eSocial"}});
    TDoc isolado = Isola(c);
    std::string erro, local;
    if (!esquemas_.Valida(isolado.get(), esquemas_.ArquivoLote("ConsultaLoteEventos-v1_0_0.xsd"), erro, &local))
        return recusa(502, "Solicitação de consulta incorreta - Schema Inválido.", {{5, erro, 1, local}});
    std::string protocolo = TextoEm(xmlDocGetRootElement(isolado.get()), "consultaLoteEventos/protocoloEnvio");
    // Trims spaces, tabs and line breaks at both ends. An all-blank value becomes empty:
    // find_first_not_of gives npos, so erase(0, npos) clears it, and the second erase (npos + 1
    // wraps to 0) then removes nothing.
    protocolo.erase(0, protocolo.find_first_not_of(" \t\r\n"));
    protocolo.erase(protocolo.find_last_not_of(" \t\r\n") + 1);
    if (protocolo.empty()) return recusa(505, "Solicitação de consulta incorreta - Consulta nula ou vazia.", {});
    const auto l = banco_.Lote(protocolo);
    if (!l)
        return recusa(
            501, "Solicitação de consulta incorreta - Erro Preenchimento.",
            {{8, "Protocolo não encontrado: " + protocolo, 1, "/eSocial/consultaLoteEventos/protocoloEnvio"}});
    // Only the transmitter or the employer of the batch may query it.
    const std::string doc = SoDigitos(cliente.documento);
    // Uses the same match as the certificate check in Enviar: the 8-digit CNPJ root for type 1,
    // the full 11-digit CPF otherwise. Either the batch's transmitter or its employer qualifies.
    const auto dono = [&](int tp, const std::string& nr) {
        return tp == 1 ? doc.size() == 14 && nr.substr(0, 8) == doc.substr(0, 8) : doc.size() == 11 && nr == doc;
    };
    if (!dono(l->tpInscTransm, l->nrInscTransm) && !dono(l->tpInsc, l->nrInsc))
        return recusa(504, "Solicitação de consulta incorreta - Erro Certificado.",
                      {{7, "O certificado digital não pertence ao transmissor nem ao empregador do lote.", 1, ""}});
    if (l->processado) return RespostaConsulta(l->resultado);
    // Seconds left, rounded up and at least 1. With 2500 ms left, (2500 + 999) / 1000 = 3; a batch
    // already past its ready time but not yet processed gives 1.
    const int64_t falta = std::max<int64_t>(1, (l->prontoEm - AgoraMs() + 999) / 1000);
    return RespostaConsulta(RetornoConsulta(101, "Lote Aguardando Processamento.", {},
                                            Ide("ideEmpregador", l->tpInsc, l->nrInsc) +
                                                Ide("ideTransmissor", l->tpInscTransm, l->nrInscTransm),
                                            DadosRecepcao(*l), falta));
}

std::string TSimulador::DadosRecepcao(const TLoteSim& l) const {
    return "<dadosRecepcaoLote>" + Elemento("dhRecepcao", l.dhRecepcao) +
           Elemento("versaoAplicativoRecepcao", config_.versaoAplicativo) + Elemento("protocoloEnvio", l.protocolo) +
           "</dadosRecepcaoLote>";
}

// Appends at the back, and workers take only from the front, so order follows the calls; with a
// fixed atrasoMs, ready times grow in that order too. notify_one wakes one waiting worker to look
// at the front.
void TSimulador::Enfileira(const std::string& protocolo, int64_t prontoEm) {
    {
        std::lock_guard<std::mutex> g(filaTrava_);
        fila_.push_back({protocolo, prontoEm, 0});
    }
    filaSinal_.notify_one();
}

// Worker loop. It waits for the front batch to become ready, sleeping until that batch's prontoEm
// or until a notify, and it only ever looks at the front entry. When a task is removed it gets the
// next ordem under the same lock. That ordem is the turn Processa uses to apply rules one batch at
// a time, in this order.
void TSimulador::Linha() {
    for (;;) {
        TTarefa t;
        {
            std::unique_lock<std::mutex> g(filaTrava_);
            for (;;) {
                // Checked on every wake-up, so a stop ends the loop even with batches still
                // queued. Those batches stay unprocessed in the store.
                if (parar_) return;
                if (!fila_.empty()) {
                    const int64_t espera = fila_.front().prontoEm - AgoraMs();
                    if (espera <= 0) break;
                    filaSinal_.wait_for(g, std::chrono::milliseconds(espera));
                } else {
                    filaSinal_.wait(g);
                }
            }
            t = fila_.front();
            fila_.pop_front();
            t.ordem = proximaOrdem_++;
        }
        // Passes the signal on, since this worker may have consumed the only notify while the new
        // front is already ready.
        filaSinal_.notify_one();
        try {
            Processa(t);
        } catch (const std::exception& e) {
            // The batch stays pending (it is processed again at the next start).
            std::fprintf(stderr, "esocial-sim: lote %s não processado: %s\n", t.protocolo.c_str(), e.what());
        }
    }
}

namespace {

// Table events are evtInfoEmpregador (the S-1000) and every name that starts with evtTab.
bool EventoDeTabela(const std::string& tipo) {
    return tipo == "evtInfoEmpregador" || tipo.rfind("evtTab", 0) == 0;
}

// The periodic events: their batch is of group 3, and they are refused in a closed period.
bool EventoPeriodico(const std::string& tipo) {
    for (const char* t :
         {"evtRemun", "evtRmnRPPS", "evtBenPrRP", "evtPgtos", "evtAqProd", "evtComProd", "evtContratAvNP",
          "evtInfoComplPer", "evtContrSindPatr", "evtTotConting", "evtReabreEvPer", "evtFechaEvPer"})
        if (tipo == t) return true;
    return false;
}

// The batch group an event goes in: 1 tables, 2 non-periodic, 3 periodic.
int GrupoDoEvento(const std::string& tipo) {
    // Example: evtTabRubrica gives 1, evtRemun gives 3, and evtAdmissao, which is in neither list,
    // gives 2.
    return EventoDeTabela(tipo) ? 1 : (EventoPeriodico(tipo) ? 3 : 2);
}

// The root element of an event type as S-3000 names it ("S-2200" -> "evtAdmissao"); "" unknown.
std::string ElementoDoTipo(const std::string& tpEvento) {
    bool ok = false;
    const TTipoEvento t = ValorDe<TTipoEvento>(tpEvento, ok);
    // An event code that ValorDe does not accept leaves ok false and gives "", which never equals
    // a stored type.
    return ok ? ElementoEvento(t) : std::string();
}

// The identification of a table entry: the leaf values of its ide* group except the validity.
struct TChaveTabela {
    std::string operacao; // inclusao, alteracao, exclusao
    std::string chave, iniValid, fimValid;
    xmlNode* novaValidade = nullptr;
    xmlNode* op = nullptr;
};

// Takes the first child other than ideEvento and ideEmpregador as the info group. Its first child
// is the operation (inclusao, alteracao or exclusao), and the operation's first child is the ide
// group. The key joins the ide leaves other than iniValid and fimValid with '|', in document
// order, so codRubr R01 and ideTabRubr T1 give "R01|T1".
TChaveTabela ChaveTabela(xmlNode* evt) {
    TChaveTabela k;
    xmlNode* info = nullptr;
    for (xmlNode* c : Filhos(evt))
        if (Nome(c) != "ideEvento" && Nome(c) != "ideEmpregador") info = info == nullptr ? c : info;
    k.op = PrimeiroFilho(info);
    k.operacao = Nome(k.op);
    xmlNode* ide = PrimeiroFilho(k.op);
    for (xmlNode* c : Filhos(ide)) {
        if (Nome(c) == "iniValid")
            k.iniValid = Texto(c);
        else if (Nome(c) == "fimValid")
            k.fimValid = Texto(c);
        else
            k.chave += (k.chave.empty() ? "" : "|") + Texto(c);
    }
    k.novaValidade = Filho(k.op, "novaValidade");
    return k;
}

// What the totalizers need of a table entry (TTabelaSim::dados): the incidences of a pay item, the
// FPAS and third-party code of a lotação, the tax class of the employer.
std::string DadosTabela(const std::string& tipo, xmlNode* op) {
    // Fields are joined with '|' in a fixed order that Campo reads back by position: a rubric
    // gives codIncCP|codIncIRRF, a lotação gives fpas|codTercs, and the employer gives classTrib
    // alone. Any other table stores "".
    if (tipo == "evtTabRubrica")
        return TextoEm(op, "dadosRubrica/codIncCP") + "|" + TextoEm(op, "dadosRubrica/codIncIRRF");
    if (tipo == "evtTabLotacao")
        return TextoEm(op, "dadosLotacao/fpasLotacao/fpas") + "|" + TextoEm(op, "dadosLotacao/fpasLotacao/codTercs");
    if (tipo == "evtInfoEmpregador") return TextoEm(op, "infoCadastro/classTrib");
    return "";
}

// The n-th field (from 0) of a TTabelaSim::dados; "" when missing.
std::string Campo(const std::string& dados, size_t n) {
    // Example: Campo("11|12", 1) moves past one '|' and returns "12", while Campo("11", 1) finds
    // no '|' and returns "". The last field ends at npos, which substr clamps to the end.
    size_t ini = 0;
    for (size_t i = 0; i < n; ++i) {
        ini = dados.find('|', ini);
        if (ini == std::string::npos) return "";
        ++ini;
    }
    return dados.substr(ini, dados.find('|', ini) - ini);
}

// The validity month that prices a period: an annual period (13th salary, AAAA) takes December.
std::string Vigencia(const std::string& perApur) {
    // A four-character period (AAAA) becomes AAAA-12; a monthly AAAA-MM passes through unchanged.
    return perApur.size() == 4 ? perApur + "-12" : perApur;
}

// An element rebuilt with local names only (to move a group of an event into a totalizer, whose
// namespace differs).
std::string CopiaLocal(xmlNode* n) {
    // Recurses through the element children, and a node with none takes its own escaped text.
    // Attributes and namespaces are not copied, and a node with element children keeps only those
    // children.
    const std::vector<xmlNode*> filhos = Filhos(n);
    std::string s = "<" + Nome(n) + ">";
    if (filhos.empty())
        s += Escapa(Texto(n));
    else
        for (xmlNode* c : filhos)
            s += CopiaLocal(c);
    return s + "</" + Nome(n) + ">";
}

// The layout version of an event from its namespace (v02_04_02).
std::string VersaoEvento(xmlDoc* doc, const std::string& tipo) {
    // Strips the prefix, the event name and one '/' from the root namespace, so the prefix
    // followed by "evtRemun/v02_04_02" gives "v02_04_02". AvaliaEvento already required that form
    // before the event was accepted.
    return Ns(xmlDocGetRootElement(doc)).substr(std::string(NS_EVENTO_PREFIXO).size() + tipo.size() + 1);
}

bool DoisDigitos(const std::string& s) {
    return s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
}

// Flat contribution rate of the insured person (percent) used by the simulator's S-5001.
constexpr int64_t ALIQUOTA_SEGURADO = 11;
// Revenue codes of the income tax withheld from workers resident in Brazil and abroad (S-5002).
constexpr const char* TPCR_IRRF_TRABALHO = "056107";
constexpr const char* TPCR_IRRF_EXTERIOR = "047301";
// Tax class of an S-5011 when the employer's S-1000 kept none (entries of older versions).
constexpr const char* CLASSTRIB_PADRAO = "99";

} // namespace

// Runs the checks that need no stored state, stopping at the first failure with one occurrence:
// empty evento 136, unknown namespace or version 130, schema or element name 131, Id 133,
// signature 132, employer 134, environment 135. Only a full pass sets the hash and valido, and
// only then does AplicaRegras run. It runs before the batch's turn, so several workers may be
// inside it at the same time.
void TSimulador::AvaliaEvento(xmlNode* evento, const TLoteSim& lote, TResultadoEvento& r) {
    r.id = Atributo(evento, "Id");
    auto erro = [&](int codigo, const std::string& texto, const std::string& local) {
        r.oc.push_back({codigo, texto, 1, local});
    };
    xmlNode* raiz = PrimeiroFilho(evento);
    if (raiz == nullptr) return erro(136, "Evento vazio ou mal formado.", "/eSocial");
    const std::string ns = Ns(raiz);
    std::string nome, versao;
    // The namespace must be NS_EVENTO_PREFIXO followed by "<event>/<version>"; the prefix followed
    // by "evtAdmissao/v02_04_02" gives nome evtAdmissao and versao v02_04_02. Anything else leaves
    // both empty, and the checks below then fail with 130.
    if (Nome(raiz) == "eSocial" && ns.rfind(NS_EVENTO_PREFIXO, 0) == 0) {
        const std::string resto = ns.substr(std::string(NS_EVENTO_PREFIXO).size());
        const size_t barra = resto.find('/');
        if (barra != std::string::npos) {
            nome = resto.substr(0, barra);
            versao = resto.substr(barra + 1);
        }
    }
    // Names from outside become file names: only an event name and a layout version are accepted.
    static const std::regex nomeValido("evt[A-Za-z]{1,40}"), versaoValida("v\\d\\d_\\d\\d_\\d\\d");
    // The name must be evt followed by 1 to 40 letters and the version must be vNN_NN_NN, so no
    // separator or dot reaches ArquivoEvento.
    const bool aceito = std::regex_match(nome, nomeValido) && std::regex_match(versao, versaoValida);
    const std::string xsd = aceito ? esquemas_.ArquivoEvento(nome, versao) : "";
    if (xsd.empty())
        return erro(130, "Namespace do evento não reconhecido ou versão de leiaute não aceita: " + ns, "/eSocial");
    // Validation, the signature check and the hash all work on this isolated copy; r.evt points
    // into it, and r.doc keeps it alive.
    r.doc = Isola(raiz);
    r.evt = PrimeiroFilho(xmlDocGetRootElement(r.doc.get()));
    r.tipo = Nome(r.evt);
    std::string e, local;
    if (!esquemas_.Valida(r.doc.get(), xsd, e, &local))
        return erro(131, "Evento não confere com o esquema " + nome + "-" + versao + ": " + e,
                    local.empty() ? "/eSocial" : local);
    // Ties the event element to the schema chosen from the namespace, so a root that validates but
    // has another name is still refused.
    if (r.tipo != nome) return erro(131, "Elemento do evento difere do namespace: " + r.tipo, "/eSocial");
    // The Id on the evento wrapper in the batch must equal the Id attribute of the signed event
    // element.
    if (Atributo(r.evt, "Id") != r.id)
        return erro(133,
                    "O Id do evento (" + Atributo(r.evt, "Id") + ") difere do Id informado no lote (" + r.id + ").",
                    "/eSocial/" + r.tipo + "/@Id");
    const auto v = verificador_.Verifica(r.doc.get(), r.evt);
    if (!v.ok) return erro(132, v.erro, "/eSocial/Signature");
    r.tpInsc = TextoEm(r.evt, "ideEmpregador/tpInsc");
    r.nrInsc = TextoEm(r.evt, "ideEmpregador/nrInsc");
    // Compared through ChaveEmpregador, so two CNPJs that share the 8-digit root count as the same
    // employer.
    if (ChaveEmpregador(r.tpInsc, r.nrInsc) != lote.empregador)
        return erro(134,
                    "O empregador do evento (" + r.nrInsc + ") difere do empregador do lote (" + lote.nrInsc + ").",
                    "/eSocial/" + r.tipo + "/ideEmpregador/nrInsc");
    if (TextoEm(r.evt, "ideEvento/tpAmb") != std::to_string(lote.tpAmb))
        return erro(135,
                    "O ambiente do evento (tpAmb) difere do ambiente do lote (" + std::to_string(lote.tpAmb) + ").",
                    "/eSocial/" + r.tipo + "/ideEvento/tpAmb");
    // Hash of the isolated event serialised as its own document; it is returned in the receipt.
    r.hash = Hash(Serializa(xmlDocGetRootElement(r.doc.get())));
    r.valido = true;
}

// Applies the rules that read or change the store, under the batch's turn and inside its
// transaction, so each event sees what earlier events, in this batch and in earlier batches, left
// behind. It returns at the first rule broken, with one occurrence. A duplicate of an accepted
// event only sets dupl and the stored answer.
void TSimulador::AplicaRegras(const TLoteSim& lote, TResultadoEvento& r) {
    const std::string& emp = lote.empregador;
    auto erro = [&](int codigo, const std::string& texto, const std::string& local) {
        r.oc.push_back({codigo, texto, 1, "/eSocial/" + r.tipo + local});
    };
    // An Id already accepted for this employer is a duplicate. An Id that was stored with an error
    // can be sent again and is processed afresh.
    if (auto anterior = banco_.Evento(emp, r.id); anterior && anterior->cdResposta == 201) {
        r.dupl = true;
        r.retorno = anterior->retorno;
        return;
    }
    const bool s1000 = r.tipo == "evtInfoEmpregador";
    // In environment 2 only, an S-1000 inclusion with that exact name and classTrib 00 wipes the
    // employer's stored data and is accepted with no further rule. Processa still gives it a
    // receipt and records it afterwards.
    if (s1000 && lote.tpAmb == 2) {
        const TChaveTabela k = ChaveTabela(r.evt);
        if (k.operacao == "inclusao" &&
            TextoEm(k.op, "infoCadastro/nmRazao") == "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita" &&
            TextoEm(k.op, "infoCadastro/classTrib") == "00") {
            banco_.RemoveEmpregador(emp);
            return; // accepted: the employer starts afresh
        }
    }
    // grupoLote is the batch's grupo attribute: an evtRemun, which belongs to group 3, sent in a
    // group 1 batch gets 613.
    if (r.grupoLote != GrupoDoEvento(r.tipo))
        return erro(613,
                    "Evento enviado em lote do grupo " + std::to_string(r.grupoLote) +
                        "; deve ser enviado em lote do grupo " + std::to_string(GrupoDoEvento(r.tipo)) +
                        " (1 tabelas, 2 não periódicos, 3 periódicos).",
                    "");
    // Every event other than S-1000 needs an employer that TemEmpregadorCadastrado accepts.
    if (!s1000 && !banco_.TemEmpregadorCadastrado(emp))
        return erro(609, "O empregador não está cadastrado: envie e tenha aceito o evento S-1000 antes dos demais.",
                    "/ideEmpregador");
    // indRetif 2 marks a rectification, and the receipt it cites must exist for this employer.
    if (TextoEm(r.evt, "ideEvento/indRetif") == "2") {
        const std::string rec = TextoEm(r.evt, "ideEvento/nrRecibo");
        if (!banco_.TemRecibo(emp, rec))
            return erro(612, "O recibo informado (" + rec + ") não corresponde a um evento recebido para o empregador.",
                        "/ideEvento/nrRecibo");
    }
    // The period of a periodic event, or of the payroll event an S-3000 excludes.
    const bool exclusao = r.tipo == "evtExclusao";
    // For an exclusion, the period comes from the excluded payroll's ideFolhaPagto; for any other
    // event it comes from its own ideEvento.
    const char* ide = exclusao ? "infoExclusao/ideFolhaPagto" : "ideEvento";
    const std::string indApuracao = TextoEm(r.evt, (std::string(ide) + "/indApuracao").c_str());
    const std::string perApur = TextoEm(r.evt, (std::string(ide) + "/perApur").c_str());
    // An empty perApur, as in events that carry none, never counts as closed.
    const bool fechado = !perApur.empty() && banco_.PeriodoFechado(emp, indApuracao, perApur);
    if (exclusao) {
        const std::string rec = TextoEm(r.evt, "infoExclusao/nrRecEvt");
        const std::string tpEvento = TextoEm(r.evt, "infoExclusao/tpEvento");
        // TipoDoRecibo gives the element name stored with the receipt by GravaRecibo, which is
        // compared with the element tpEvento names. For example, an evtAdmissao receipt cited with
        // tpEvento S-2200 passes.
        const auto tipo = banco_.TipoDoRecibo(emp, rec);
        if (!tipo)
            return erro(612, "O recibo informado (" + rec + ") não corresponde a um evento recebido para o empregador.",
                        "/infoExclusao/nrRecEvt");
        if (*tipo != ElementoDoTipo(tpEvento))
            return erro(616, "O recibo informado (" + rec + ") não é de um evento " + tpEvento + ".",
                        "/infoExclusao/tpEvento");
        // Table events and other exclusions cannot be excluded, even when the receipt and tpEvento
        // match.
        if (EventoDeTabela(*tipo) || *tipo == "evtExclusao")
            return erro(616, "O evento " + tpEvento + " não pode ser excluído pelo S-3000.", "/infoExclusao/tpEvento");
        if (banco_.ReciboExcluido(emp, rec))
            return erro(617, "O evento do recibo informado (" + rec + ") já foi excluído.", "/infoExclusao/nrRecEvt");
    }
    // In a closed period, periodic events are refused except reopening and evtTotConting, and so
    // is any exclusion whose payroll period is closed. Because evtFechaEvPer is periodic, closing
    // a period that is already closed gives 614.
    if (fechado && (exclusao || (EventoPeriodico(r.tipo) && r.tipo != "evtReabreEvPer" && r.tipo != "evtTotConting")))
        return erro(614,
                    "O período de apuração " + perApur +
                        " está fechado: envie o S-1298 de reabertura antes de enviar ou excluir eventos periódicos.",
                    exclusao ? "/infoExclusao/ideFolhaPagto/perApur" : "/ideEvento/perApur");
    // Reopening a period that is open gives 615.
    if (r.tipo == "evtReabreEvPer" && !fechado)
        return erro(615, "O período de apuração " + perApur + " não está fechado: não há o que reabrir.",
                    "/ideEvento/perApur");
    // Accepted: the period closes or reopens; the excluded event counts no more.
    if (r.tipo == "evtFechaEvPer") banco_.FechaPeriodo(emp, indApuracao, perApur, true);
    // Open and closed flags are stored per employer, indApuracao and perApur, the same key
    // PeriodoFechado reads above.
    if (r.tipo == "evtReabreEvPer") banco_.FechaPeriodo(emp, indApuracao, perApur, false);
    if (exclusao) banco_.ExcluiRecibo(emp, TextoEm(r.evt, "infoExclusao/nrRecEvt"));
    // Table maintenance is keyed by employer, type, key and iniValid: inclusion needs the entry
    // absent (610), while change and exclusion need it present (611). A change with novaValidade
    // moves the entry to the new validity through AlteraTabela. A change without it calls
    // IncluiTabela again with the same key and old validity, carrying only new dados.
    if (EventoDeTabela(r.tipo)) {
        const TChaveTabela k = ChaveTabela(r.evt);
        // The location has the form /<info group>/<operation>, with the group's name taken from
        // the operation's parent.
        const std::string local = "/" + Nome(k.op->parent) + "/" + k.operacao;
        const bool existe = banco_.Tabela(emp, r.tipo, k.chave, k.iniValid).has_value();
        if (k.operacao == "inclusao") {
            if (existe)
                return erro(610,
                            "Já existe informação para a chave (" + k.chave + ") e a validade (" + k.iniValid + ").",
                            local);
            banco_.IncluiTabela(emp, r.tipo, k.chave, {k.iniValid, k.fimValid, DadosTabela(r.tipo, k.op)});
        } else if (k.operacao == "alteracao" || k.operacao == "exclusao") {
            if (!existe)
                return erro(611,
                            "Não existe informação para a chave (" + k.chave + ") e a validade (" + k.iniValid +
                                ") a " + (k.operacao == "alteracao" ? "alterar." : "excluir."),
                            local);
            if (k.operacao == "exclusao")
                banco_.ExcluiTabela(emp, r.tipo, k.chave, k.iniValid);
            else if (k.novaValidade != nullptr)
                banco_.AlteraTabela(emp, r.tipo, k.chave, k.iniValid,
                                    {TextoEm(k.novaValidade, "iniValid"), TextoEm(k.novaValidade, "fimValid"),
                                     DadosTabela(r.tipo, k.op)});
            else {
                // existe, computed from this same lookup above with nothing written in between,
                // ensures the optional holds a value here.
                TTabelaSim v = *banco_.Tabela(emp, r.tipo, k.chave, k.iniValid);
                v.dados = DadosTabela(r.tipo, k.op);
                banco_.IncluiTabela(emp, r.tipo, k.chave, v);
            }
        }
    }
}

// Builds the per-event answer inside an outer retornoEvento. Its ocorrencia lists tipo before
// codigo, unlike Ocorrencias in the batch status. recibo appears only when a receipt number was
// set, which happens only for 201.
std::string TSimulador::RetornoEvento(const TLoteSim& l, const TResultadoEvento& r, const std::string& dhProc) const {
    std::string s = std::string("<retornoEvento><eSocial xmlns=\"") + NS_RETORNO_EVENTO + "\"><retornoEvento Id=\"" +
                    Escapa(r.id) + "\">" + Ide("ideEmpregador", l.tpInsc, l.nrInsc) + "<recepcao>" +
                    Elemento("tpAmb", std::to_string(l.tpAmb)) + Elemento("dhRecepcao", l.dhRecepcao) +
                    Elemento("versaoAppRecepcao", config_.versaoAplicativo) +
                    Elemento("protocoloEnvioLote", l.protocolo) + "</recepcao><processamento>" +
                    Elemento("cdResposta", std::to_string(r.cd)) + Elemento("descResposta", r.desc) +
                    Elemento("versaoAppProcessamento", config_.versaoAplicativo) + Elemento("dhProcessamento", dhProc);
    if (!r.oc.empty()) {
        s += "<ocorrencias>";
        for (const TOcorrencia& o : r.oc) {
            s += "<ocorrencia>" + Elemento("tipo", std::to_string(o.tipo)) +
                 Elemento("codigo", std::to_string(o.codigo)) + Elemento("descricao", o.descricao.substr(0, 2000));
            if (!o.localizacao.empty()) s += Elemento("localizacao", o.localizacao.substr(0, 2000));
            s += "</ocorrencia>";
        }
        s += "</ocorrencias>";
    }
    s += "</processamento>";
    if (!r.nrRecibo.empty())
        s += "<recibo>" + Elemento("nrRecibo", r.nrRecibo) + Elemento("hash", r.hash) + "</recibo>";
    return s + "</retornoEvento></eSocial></retornoEvento>";
}

// Works in two phases. Without the turn, it loads the batch and evaluates every event. It then
// waits for its turn (the ordem given by Linha) and, in one transaction, applies the rules,
// numbers receipts, records events and concludes the batch. Evaluation overlaps across workers,
// but rule application follows queue order.
void TSimulador::Processa(const TTarefa& t) {
    // Whatever happens here, the next batch's rules must get their turn.
    struct TVez {
        TSimulador& s;
        uint64_t ordem;
        bool minha = false;
        // Blocks until vezDasRegras_ equals this task's ordem or the simulator is stopping; minha
        // records which of the two ended the wait.
        void Espera() {
            std::unique_lock<std::mutex> g(s.regrasTrava_);
            s.regrasSinal_.wait(g, [&] { return s.vezDasRegras_ == ordem || s.parar_; });
            minha = s.vezDasRegras_ == ordem;
        }
        // Runs on every exit, including early returns and exceptions. A task that has not waited
        // yet waits for its turn first, and only the holder of the turn advances vezDasRegras_.
        // For example, with tasks 4 and 5, if 4 returns early because its batch was already
        // processed, its destructor still waits for turn 4 and moves it to 5, so 5 is not left
        // waiting.
        ~TVez() {
            if (!minha) Espera();
            {
                std::lock_guard<std::mutex> g(s.regrasTrava_);
                if (minha) ++s.vezDasRegras_;
            }
            s.regrasSinal_.notify_all();
        }
    } vez{*this, t.ordem};

    const auto lote = banco_.Lote(t.protocolo, true);
    // A missing or already processed batch ends here, and the destructor still passes the turn on.
    if (!lote || lote->processado) return;
    std::string e;
    TDoc doc = LeXml(lote->xml, e);
    std::vector<TResultadoEvento> rs;
    // If the stored XML does not parse, there are no events, and the batch is still concluded with
    // an empty retornoEventos.
    if (doc)
        for (xmlNode* ev : Filhos(Caminho(xmlDocGetRootElement(doc.get()), "envioLoteEventos/eventos"))) {
            rs.emplace_back();
            // Every result gets the batch's grupo attribute, which is 0 when absent.
            rs.back().grupoLote =
                std::atoi(Atributo(Caminho(xmlDocGetRootElement(doc.get()), "envioLoteEventos"), "grupo").c_str());
            AvaliaEvento(ev, *lote, rs.back());
        }
    vez.Espera();
    // Without the turn, the simulator is stopping, and the batch stays unprocessed in the store.
    if (!vez.minha) return; // stopping
    const std::string dhProc = DataHora(AgoraMs());
    std::string eventos;
    // Every store write for the batch (rules, receipt numbers, events and the batch result)
    // happens inside this single EmTransacao call.
    banco_.EmTransacao([&] {
        for (TResultadoEvento& r : rs) {
            if (r.valido) AplicaRegras(*lote, r);
            // A duplicate is answered with the stored answer of the original, marked evtDupl, with
            // no new receipt and no new record.
            if (r.dupl) {
                eventos += "<evento Id=\"" + Escapa(r.id) + "\" evtDupl=\"true\">" + r.retorno + "</evento>";
                continue;
            }
            // An event is accepted (201) exactly when neither phase added an occurrence. Its
            // receipt takes the form 1.<tpAmb>.<19 digits>, for example 1.2.0000000000000000007,
            // and is stored with the event's element name for later exclusion checks.
            if (r.oc.empty()) {
                r.cd = 201;
                r.desc = "Sucesso.";
                r.nrRecibo = "1." + std::to_string(lote->tpAmb) + "." + Dezenove(banco_.ProximoNumero("recibo"));
                banco_.GravaRecibo(lote->empregador, r.nrRecibo, r.tipo);
            } else {
                r.cd = 401;
                r.desc = "Evento com erro(s).";
            }
            TEventoSim ev;
            ev.id = r.id;
            ev.empregador = lote->empregador;
            ev.protocolo = lote->protocolo;
            ev.tipo = r.tipo;
            ev.cdResposta = r.cd;
            ev.nrRecibo = r.nrRecibo;
            ev.retorno = RetornoEvento(*lote, r, dhProc);
            // Totalizers are appended only for accepted events, and Totalizadores also clears
            // those of a rectified or excluded event.
            if (r.cd == 201) ev.retorno += Totalizadores(*lote, r, dhProc);
            ev.dhProcessamento = dhProc;
            // A record already accepted under this Id is never overwritten; a record stored with
            // an error is.
            if (auto anterior = banco_.Evento(lote->empregador, r.id); !anterior || anterior->cdResposta != 201)
                banco_.GravaEvento(ev);
            eventos += "<evento Id=\"" + Escapa(r.id) + "\">" + ev.retorno + "</evento>";
        }
        // The batch answer is code 201 whatever the events' own codes, with every event's answer
        // listed under retornoEventos. ConcluiLote stores it for Consultar.
        const std::string resultado =
            RetornoConsulta(201, "Lote Processado com Sucesso.", {},
                            Ide("ideEmpregador", lote->tpInsc, lote->nrInsc) +
                                Ide("ideTransmissor", lote->tpInscTransm, lote->nrInscTransm),
                            DadosRecepcao(*lote) + "<dadosProcessamentoLote>" +
                                Elemento("versaoAplicativoProcessamentoLote", config_.versaoAplicativo) +
                                "</dadosProcessamentoLote><retornoEventos>" + eventos + "</retornoEventos>");
        banco_.ConcluiLote(lote->protocolo, resultado);
    });
}

// Stored totalizers are removed before the key check, so a rectification or exclusion affects
// closing even when no signing key is set. With no key, nothing is built and "" is returned.
// evtRemun and evtPgtos each give one per-worker document, which is stored under the period.
// evtFechaEvPer gives S-5011 and S-5012, built from what is stored; they are returned but not
// stored.
std::string TSimulador::Totalizadores(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc) {
    // A rectification replaces, and an exclusion removes, what the cited event left for the
    // closing of its period.
    if (TextoEm(r.evt, "ideEvento/indRetif") == "2")
        banco_.RemoveTotalizadores(lote.empregador, TextoEm(r.evt, "ideEvento/nrRecibo"));
    if (r.tipo == "evtExclusao") banco_.RemoveTotalizadores(lote.empregador, TextoEm(r.evt, "infoExclusao/nrRecEvt"));
    if (config_.chaveAssinatura.empty()) return "";
    const std::string perApur = TextoEm(r.evt, "ideEvento/perApur");
    std::string tot;
    // Per worker: returned and kept for the closing of the period.
    auto porTrabalhador = [&](const char* tipo, const std::string& doc) {
        // An empty document (no bases, or a signing failure) is neither stored nor returned.
        if (doc.empty()) return;
        banco_.GravaTotalizador(lote.empregador, perApur, tipo, r.nrRecibo, doc);
        tot += std::string("<tot tipo=\"") + tipo + "\">" + doc + "</tot>";
    };
    if (r.tipo == "evtRemun") porTrabalhador("S5001", TotalizadorS5001(lote, r, dhProc));
    if (r.tipo == "evtPgtos") porTrabalhador("S5002", TotalizadorS5002(lote, r, dhProc));
    if (r.tipo == "evtFechaEvPer") {
        for (const auto& [tipo, doc] : {std::pair<const char*, std::string>{"S5011", TotalizadorS5011(lote, r, dhProc)},
                                        {"S5012", TotalizadorS5012(lote, r, dhProc)}})
            if (!doc.empty()) tot += std::string("<tot tipo=\"") + tipo + "\">" + doc + "</tot>";
    }
    return tot;
}

// The Id is "ID" + tpInsc + nrInsc right-padded with '0' (or cut) to 14 characters + the first 14
// digits of dhProc + a 5-digit sequence. For example, nrInsc 11222333 gives 11222333000000, and a
// counter of 123456 gives 23456 through the modulo.
std::string TSimulador::IdTotalizador(const TLoteSim& lote, const std::string& dhProc) {
    std::string digitos;
    for (char ch : dhProc)
        if (ch >= '0' && ch <= '9') digitos += ch;
    std::string nr = lote.nrInsc;
    nr.resize(14, '0');
    char seq[8];
    std::snprintf(seq, sizeof seq, "%05lld", static_cast<long long>(banco_.ProximoNumero("totalizador") % 100000));
    return "ID" + std::to_string(lote.tpInsc) + nr + digitos.substr(0, 14) + seq;
}

// Parses the built XML and signs it with the configured key and certificate. On a parse or signing
// failure it logs to stderr and returns "", which callers treat as no totalizer.
std::string TSimulador::AssinaTotalizador(const std::string& xml, const char* tipo) const {
    std::string erro;
    TDoc doc = LeXml(xml, erro);
    if (!doc || !AssinaXmlSec(doc.get(), config_.chaveAssinatura, config_.certificadoAssinatura, erro)) {
        std::fprintf(stderr, "esocial-sim: %s não gerado: %s\n", tipo, erro.c_str());
        return "";
    }
    return Serializa(xmlDocGetRootElement(doc.get()));
}

// S-5001 of an accepted S-1200: the worker's bases per establishment/lotação and category, from
// the items of the period being computed (infoPerApur) and the codIncCP of their pay items (S-1010
// valid in perApur). See README: "Totalizers".
std::string TSimulador::TotalizadorS5001(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc) {
    struct TCategoria {
        std::string matricula, codCateg;
        Currency mensal, decimo; // codIncCP 11 and 12
    };
    struct TEstabLot {
        std::string tpInsc, nrInsc, codLotacao;
        std::vector<TCategoria> categorias;
    };
    const std::string perApur = TextoEm(r.evt, "ideEvento/perApur");
    const std::string vigencia = Vigencia(perApur);
    std::vector<TEstabLot> estabs;
    Currency mensal, decimo, descontado;
    for (xmlNode* dm : Filhos(r.evt)) {
        if (Nome(dm) != "dmDev") continue;
        // codCateg comes from the dmDev, so every remunPerApur under it shares that category.
        const std::string codCateg = TextoEm(dm, "codCateg");
        for (xmlNode* el : Filhos(Filho(dm, "infoPerApur"))) {
            if (Nome(el) != "ideEstabLot") continue;
            const std::string tp = TextoEm(el, "tpInsc"), nr = TextoEm(el, "nrInsc"), lot = TextoEm(el, "codLotacao");
            auto e = std::find_if(estabs.begin(), estabs.end(), [&](const TEstabLot& x) {
                return x.tpInsc == tp && x.nrInsc == nr && x.codLotacao == lot;
            });
            if (e == estabs.end()) e = estabs.insert(estabs.end(), TEstabLot{tp, nr, lot, {}});
            for (xmlNode* rem : Filhos(el)) {
                if (Nome(rem) != "remunPerApur") continue;
                const std::string mat = TextoEm(rem, "matricula");
                auto c = std::find_if(e->categorias.begin(), e->categorias.end(), [&](const TCategoria& x) {
                    return x.matricula == mat && x.codCateg == codCateg;
                });
                if (c == e->categorias.end())
                    c = e->categorias.insert(e->categorias.end(), TCategoria{mat, codCateg, {}, {}});
                for (xmlNode* it : Filhos(rem)) {
                    if (Nome(it) != "itensRemun") continue;
                    const auto inc =
                        banco_.DadosVigentes(lote.empregador, "evtTabRubrica",
                                             TextoEm(it, "codRubr") + "|" + TextoEm(it, "ideTabRubr"), vigencia);
                    if (!inc) continue;
                    const Currency v = Currency::DePonto(TextoEm(it, "vrRubr"));
                    const std::string cp = Campo(*inc, 0);
                    if (cp == "11") {
                        c->mensal += v;
                        mensal += v;
                    } else if (cp == "12") {
                        c->decimo += v;
                        decimo += v;
                    } else if (cp == "31" || cp == "32")
                        descontado += v;
                }
            }
        }
    }
    // No ideEstabLot in any dmDev means no S-5001. An establishment whose items were all skipped
    // still appears, with its categories and no bases.
    if (estabs.empty()) return "";
    const std::string id = IdTotalizador(lote, dhProc);
    const std::string versao = VersaoEvento(r.doc.get(), r.tipo);
    auto contribuicao = [&](const char* tpCR, Currency base, Currency desc) {
        // Applies 11% and rounds to cents: a base of 1234.56 gives 135.8016, rounded to 135.80.
        const Currency cp = (base * ALIQUOTA_SEGURADO / 100).Arredonda(2);
        return std::string("<infoCpCalc>") + Elemento("tpCR", tpCR) + Elemento("vrCpSeg", cp.ParaPonto(2)) +
               Elemento("vrDescSeg", desc.ParaPonto(2)) + "</infoCpCalc>";
    };
    std::string x = std::string("<eSocial xmlns=\"") + NS_EVENTO_PREFIXO + "evtBasesTrab/" + versao +
                    "\"><evtBasesTrab Id=\"" + id + "\"><ideEvento>" + Elemento("nrRecArqBase", r.nrRecibo) +
                    Elemento("indApuracao", TextoEm(r.evt, "ideEvento/indApuracao")) + Elemento("perApur", perApur) +
                    "</ideEvento>" + Ide("ideEmpregador", lote.tpInsc, lote.nrInsc) + "<ideTrabalhador>" +
                    Elemento("cpfTrab", TextoEm(r.evt, "ideTrabalhador/cpfTrab")) + "</ideTrabalhador>";
    // The monthly line is written when there is either a base or a discount; the 13th-salary line
    // always carries a zero discount.
    if (!mensal.Zero() || !descontado.Zero()) x += contribuicao("108201", mensal, descontado);
    if (!decimo.Zero()) x += contribuicao("108202", decimo, Currency());
    x += "<infoCp>";
    for (const TEstabLot& e : estabs) {
        x += "<ideEstabLot>" + Elemento("tpInsc", e.tpInsc) + Elemento("nrInsc", e.nrInsc) +
             Elemento("codLotacao", e.codLotacao);
        for (const TCategoria& c : e.categorias) {
            x += "<infoCategIncid>";
            if (!c.matricula.empty()) x += Elemento("matricula", c.matricula);
            x += Elemento("codCateg", c.codCateg);
            if (!c.mensal.Zero())
                x += "<infoBaseCS>" + Elemento("ind13", "0") + Elemento("tpValor", "11") +
                     Elemento("valor", c.mensal.ParaPonto(2)) + "</infoBaseCS>";
            if (!c.decimo.Zero())
                x += "<infoBaseCS>" + Elemento("ind13", "1") + Elemento("tpValor", "11") +
                     Elemento("valor", c.decimo.ParaPonto(2)) + "</infoBaseCS>";
            x += "</infoCategIncid>";
        }
        x += "</ideEstabLot>";
    }
    x += "</infoCp></evtBasesTrab></eSocial>";
    return AssinaTotalizador(x, "S-5001");
}

// S-5002 of an accepted S-1210: per fiscal residence (indResBr) of its payments, the items summed
// by the codIncIRRF of their pay items (S-1010 valid in perApur) and the income tax withheld. See
// README: "Totalizers".
std::string TSimulador::TotalizadorS5002(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc) {
    // One group per indResBr, in first-seen order. Bases are keyed by the two-digit codIncIRRF
    // read as an int, so the std::map writes them in ascending tpValor. The first idePgtoExt seen
    // for a group is copied into it.
    struct TGrupo {
        std::string indResBr;
        std::map<int, Currency> bases; // tpValor (codIncIRRF) -> value
        Currency retido;
        xmlNode* exterior = nullptr;
    };
    const std::string perApur = TextoEm(r.evt, "ideEvento/perApur");
    const std::string vigencia = Vigencia(perApur);
    xmlNode* benef = Filho(r.evt, "ideBenef");
    std::vector<TGrupo> grupos;
    for (xmlNode* pg : Filhos(benef)) {
        if (Nome(pg) != "infoPgto") continue;
        const std::string res = TextoEm(pg, "indResBr");
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const TGrupo& x) { return x.indResBr == res; });
        if (g == grupos.end()) g = grupos.insert(grupos.end(), TGrupo{res, {}, {}, nullptr});
        if (g->exterior == nullptr) g->exterior = Filho(pg, "idePgtoExt");
        auto item = [&](xmlNode* it) {
            const auto d = banco_.DadosVigentes(lote.empregador, "evtTabRubrica",
                                                TextoEm(it, "codRubr") + "|" + TextoEm(it, "ideTabRubr"), vigencia);
            if (!d) return;
            // 00, 01 and 09 are income outside the tax; longer codes are suspensions by court order.
            const std::string inc = Campo(*d, 1);
            if (!DoisDigitos(inc) || inc == "00" || inc == "01" || inc == "09") return;
            const Currency v = Currency::DePonto(TextoEm(it, "vrRubr"));
            g->bases[std::stoi(inc)] += v;
            // A string comparison on two digits: codes "31" to "35" add to the withheld total as
            // well as to their own base, so "34" counts and "36" does not.
            if (inc >= "31" && inc <= "35") g->retido += v;
        };
        for (xmlNode* det : Filhos(pg)) {
            const std::string n = Nome(det);
            for (xmlNode* it : Filhos(det)) {
                const std::string ni = Nome(it);
                // Reads retPgtoTot and infoPgtoParc under detPgtoFl or detPgtoBenPr, and
                // detRubrFer under detPgtoFer. infoPgtoAnt adds its own tpBcIRRF and vrBcIRRF with
                // no table lookup.
                if (((n == "detPgtoFl" || n == "detPgtoBenPr") && (ni == "retPgtoTot" || ni == "infoPgtoParc")) ||
                    (n == "detPgtoFer" && ni == "detRubrFer"))
                    item(it);
                else if (n == "detPgtoAnt" && ni == "infoPgtoAnt" && DoisDigitos(TextoEm(it, "tpBcIRRF")))
                    g->bases[std::stoi(TextoEm(it, "tpBcIRRF"))] += Currency::DePonto(TextoEm(it, "vrBcIRRF"));
            }
        }
    }
    // Residence groups left without any base are dropped; when none remain, there is no S-5002.
    std::erase_if(grupos, [](const TGrupo& g) { return g.bases.empty(); });
    if (grupos.empty()) return "";
    std::string x = std::string("<eSocial xmlns=\"") + NS_EVENTO_PREFIXO + "evtIrrfBenef/" +
                    VersaoEvento(r.doc.get(), r.tipo) + "\"><evtIrrfBenef Id=\"" + IdTotalizador(lote, dhProc) +
                    "\"><ideEvento>" + Elemento("nrRecArqBase", r.nrRecibo) + Elemento("perApur", perApur) +
                    "</ideEvento>" + Ide("ideEmpregador", lote.tpInsc, lote.nrInsc) + "<ideTrabalhador>" +
                    Elemento("cpfTrab", TextoEm(benef, "cpfBenef")) + "</ideTrabalhador>";
    // The dependants' deduction is taken from deps/vrDedDep of the beneficiary and rewritten with
    // two decimals.
    if (xmlNode* dep = Caminho(benef, "deps/vrDedDep"))
        x += "<infoDep>" + Elemento("vrDedDep", Currency::DePonto(Texto(dep)).ParaPonto(2)) + "</infoDep>";
    for (const TGrupo& g : grupos) {
        x += "<infoIrrf>" + Elemento("indResBr", g.indResBr);
        for (const auto& [tp, v] : g.bases)
            x += "<basesIrrf>" + Elemento("tpValor", std::to_string(tp)) + Elemento("valor", v.ParaPonto(2)) +
                 "</basesIrrf>";
        // indResBr N uses the revenue code for abroad; any other value uses the resident one.
        if (!g.retido.Zero())
            x += "<irrf>" + Elemento("tpCR", g.indResBr == "N" ? TPCR_IRRF_EXTERIOR : TPCR_IRRF_TRABALHO) +
                 Elemento("vrIrrfDesc", g.retido.ParaPonto(2)) + "</irrf>";
        if (g.exterior != nullptr) x += CopiaLocal(g.exterior);
        x += "</infoIrrf>";
    }
    x += "</evtIrrfBenef></eSocial>";
    return AssinaTotalizador(x, "S-5002");
}

// S-5011 of an accepted S-1299: the S-5001 kept for the period summed per establishment,
// lotação (FPAS and third-party code of its S-1020) and category, and the contributions per
// revenue code. See README: "Totalizers".
std::string TSimulador::TotalizadorS5011(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc) {
    struct TCategoria {
        std::string codCateg;
        Currency base;
    };
    struct TLotacao {
        std::string codLotacao;
        std::vector<TCategoria> categorias;
    };
    struct TEstab {
        std::string tpInsc, nrInsc;
        std::vector<TLotacao> lotacoes;
    };
    const std::string perApur = TextoEm(r.evt, "ideEvento/perApur");
    const std::string vigencia = Vigencia(perApur);
    const std::vector<std::string> docs = banco_.Totalizadores(lote.empregador, perApur, "S5001");
    std::vector<TEstab> estabs;
    std::map<std::string, Currency> porCR;
    Currency cpSeg, descSeg;
    bool temBase = false;
    for (const std::string& d : docs) {
        std::string erro;
        TDoc doc = LeXml(d, erro);
        xmlNode* evt = doc ? Filho(xmlDocGetRootElement(doc.get()), "evtBasesTrab") : nullptr;
        if (evt == nullptr) continue;
        for (xmlNode* c : Filhos(evt)) {
            if (Nome(c) != "infoCpCalc") continue;
            const Currency cp = Currency::DePonto(TextoEm(c, "vrCpSeg"));
            porCR[TextoEm(c, "tpCR")] += cp;
            cpSeg += cp;
            descSeg += Currency::DePonto(TextoEm(c, "vrDescSeg"));
        }
        for (xmlNode* el : Filhos(Filho(evt, "infoCp"))) {
            const std::string tp = TextoEm(el, "tpInsc"), nr = TextoEm(el, "nrInsc"), lot = TextoEm(el, "codLotacao");
            auto e = std::find_if(estabs.begin(), estabs.end(),
                                  [&](const TEstab& x) { return x.tpInsc == tp && x.nrInsc == nr; });
            if (e == estabs.end()) e = estabs.insert(estabs.end(), TEstab{tp, nr, {}});
            auto l = std::find_if(e->lotacoes.begin(), e->lotacoes.end(),
                                  [&](const TLotacao& x) { return x.codLotacao == lot; });
            if (l == e->lotacoes.end()) l = e->lotacoes.insert(e->lotacoes.end(), TLotacao{lot, {}});
            for (xmlNode* ci : Filhos(el)) {
                if (Nome(ci) != "infoCategIncid") continue;
                const std::string cat = TextoEm(ci, "codCateg");
                auto c = std::find_if(l->categorias.begin(), l->categorias.end(),
                                      [&](const TCategoria& x) { return x.codCateg == cat; });
                if (c == l->categorias.end()) c = l->categorias.insert(l->categorias.end(), TCategoria{cat, {}});
                for (xmlNode* b : Filhos(ci))
                    if (Nome(b) == "infoBaseCS" && TextoEm(b, "tpValor") == "11") {
                        c->base += Currency::DePonto(TextoEm(b, "valor"));
                        // temBase becomes true only for a nonzero running sum, so bases that are
                        // all zero leave it false.
                        temBase = temBase || !c->base.Zero();
                    }
            }
        }
    }
    // The same totals whatever order the events came in.
    std::sort(estabs.begin(), estabs.end(), [](const TEstab& a, const TEstab& b) {
        return std::tie(a.tpInsc, a.nrInsc) < std::tie(b.tpInsc, b.nrInsc);
    });
    // Lotações and categories are sorted within each establishment, as the establishments were, so
    // the output does not depend on the order of the stored documents.
    for (TEstab& e : estabs) {
        std::sort(e.lotacoes.begin(), e.lotacoes.end(),
                  [](const TLotacao& a, const TLotacao& b) { return a.codLotacao < b.codLotacao; });
        for (TLotacao& l : e.lotacoes)
            std::sort(l.categorias.begin(), l.categorias.end(),
                      [](const TCategoria& a, const TCategoria& b) { return a.codCateg < b.codCateg; });
    }
    // 1: contributions computed; 2: events of the period without any; 3: no event in the period.
    const int indExistInfo = temBase || !porCR.empty() ? 1 : docs.empty() ? 3 : 2;
    // classTrib is the first field of the S-1000 data valid in vigencia, looked up with an empty
    // key, and any value that is not two characters, including no entry, becomes CLASSTRIB_PADRAO.
    // For indExistInfo above: stored S-5001 with only zero bases and no infoCpCalc give 2, and no
    // S-5001 at all gives 3.
    std::string classTrib =
        Campo(banco_.DadosVigentes(lote.empregador, "evtInfoEmpregador", "", vigencia).value_or(""), 0);
    if (classTrib.size() != 2) classTrib = CLASSTRIB_PADRAO;
    std::string x = std::string("<eSocial xmlns=\"") + NS_EVENTO_PREFIXO + "evtCS/" +
                    VersaoEvento(r.doc.get(), r.tipo) + "\"><evtCS Id=\"" + IdTotalizador(lote, dhProc) +
                    "\"><ideEvento>" + Elemento("indApuracao", TextoEm(r.evt, "ideEvento/indApuracao")) +
                    Elemento("perApur", perApur) + "</ideEvento>" + Ide("ideEmpregador", lote.tpInsc, lote.nrInsc) +
                    "<infoCS>" + Elemento("nrRecArqBase", r.nrRecibo) +
                    Elemento("indExistInfo", std::to_string(indExistInfo));
    if (!cpSeg.Zero() || !descSeg.Zero())
        x += "<infoCPSeg>" + Elemento("vrDescCP", descSeg.ParaPonto(2)) + Elemento("vrCpSeg", cpSeg.ParaPonto(2)) +
             "</infoCPSeg>";
    x += "<infoContrib>" + Elemento("classTrib", classTrib) + "</infoContrib>";
    static const char* const outrasBases[] = {
        "vrBcCp15",   "vrBcCp20",   "vrBcCp25",    "vrSuspBcCp00", "vrSuspBcCp15", "vrSuspBcCp20", "vrSuspBcCp25",
        "vrDescSest", "vrCalcSest", "vrDescSenat", "vrCalcSenat",  "vrSalFam",     "vrSalMat"};
    for (const TEstab& e : estabs) {
        x += "<ideEstab>" + Elemento("tpInsc", e.tpInsc) + Elemento("nrInsc", e.nrInsc);
        for (const TLotacao& l : e.lotacoes) {
            // A lotação without an S-1020 valid in the period gets FPAS 0 and third-party code 0000.
            const std::string dados =
                banco_.DadosVigentes(lote.empregador, "evtTabLotacao", l.codLotacao, vigencia).value_or("");
            // Example: dados "0515|0079" gives fpas 0515 and codTercs 0079; no entry gives fpas 0
            // and codTercs 0000.
            std::string fpas = Campo(dados, 0), codTercs = Campo(dados, 1);
            if (fpas.empty()) fpas = "0";
            if (codTercs.size() != 4) codTercs = "0000";
            x += "<ideLotacao>" + Elemento("codLotacao", l.codLotacao) + Elemento("fpas", fpas) +
                 Elemento("codTercs", codTercs);
            for (const TCategoria& c : l.categorias) {
                // Every category is written with indIncid 1 and its summed base as vrBcCp00, and
                // every field in outrasBases as 0.00.
                x += "<basesRemun>" + Elemento("indIncid", "1") + Elemento("codCateg", c.codCateg) + "<basesCp>" +
                     Elemento("vrBcCp00", c.base.ParaPonto(2));
                for (const char* campo : outrasBases)
                    x += Elemento(campo, "0.00");
                x += "</basesCp></basesRemun>";
            }
            x += "</ideLotacao>";
        }
        x += "</ideEstab>";
    }
    // porCR is a std::map, so revenue codes come out in ascending string order.
    for (const auto& [tpCR, v] : porCR)
        x += "<infoCRContrib>" + Elemento("tpCR", tpCR) + Elemento("vrCR", v.ParaPonto(2)) +
             Elemento("vrCRSusp", "0.00") + "</infoCRContrib>";
    x += "</infoCS></evtCS></eSocial>";
    return AssinaTotalizador(x, "S-5011");
}

// S-5012 of an accepted S-1299: the income tax withheld in the period (the S-5002 kept for it),
// per revenue code.
std::string TSimulador::TotalizadorS5012(const TLoteSim& lote, const TResultadoEvento& r, const std::string& dhProc) {
    const std::string perApur = TextoEm(r.evt, "ideEvento/perApur");
    const std::vector<std::string> docs = banco_.Totalizadores(lote.empregador, perApur, "S5002");
    std::map<std::string, Currency> porCR;
    for (const std::string& d : docs) {
        std::string erro;
        TDoc doc = LeXml(d, erro);
        xmlNode* evt = doc ? Filho(xmlDocGetRootElement(doc.get()), "evtIrrfBenef") : nullptr;
        for (xmlNode* info : Filhos(evt)) {
            if (Nome(info) != "infoIrrf") continue;
            for (xmlNode* i : Filhos(info))
                if (Nome(i) == "irrf") porCR[TextoEm(i, "tpCR")] += Currency::DePonto(TextoEm(i, "vrIrrfDesc"));
        }
    }
    // Any stored S-5001 or S-5002 counts as activity. With S-5001 only, indExistInfo is 2; any
    // withheld tax gives 1; nothing stored gives 3.
    const bool movimento = !docs.empty() || !banco_.Totalizadores(lote.empregador, perApur, "S5001").empty();
    // 1: tax withheld; 2: events of the period without it; 3: no event in the period.
    const int indExistInfo = !porCR.empty() ? 1 : movimento ? 2 : 3;
    std::string x = std::string("<eSocial xmlns=\"") + NS_EVENTO_PREFIXO + "evtIrrf/" +
                    VersaoEvento(r.doc.get(), r.tipo) + "\"><evtIrrf Id=\"" + IdTotalizador(lote, dhProc) +
                    "\"><ideEvento>" + Elemento("perApur", perApur) + "</ideEvento>" +
                    Ide("ideEmpregador", lote.tpInsc, lote.nrInsc) + "<infoIRRF>" +
                    Elemento("nrRecArqBase", r.nrRecibo) + Elemento("indExistInfo", std::to_string(indExistInfo));
    // porCR is a std::map, so tpCR values come out in ascending string order, and an empty map
    // writes no infoCRContrib at all.
    for (const auto& [tpCR, v] : porCR)
        x += "<infoCRContrib>" + Elemento("tpCR", tpCR) + Elemento("vrCR", v.ParaPonto(2)) + "</infoCRContrib>";
    x += "</infoIRRF></evtIrrf></eSocial>";
    return AssinaTotalizador(x, "S-5012");
}

} // namespace tarvex::sim
