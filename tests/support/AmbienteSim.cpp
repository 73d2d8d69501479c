/*
 * Drives the eSocial simulator for the tests. TProcessoSim starts esocial-sim as a child process
 * and reads the URL it prints. Posta and Obtem then talk to it over HTTPS with libcurl, and the
 * Envelope and Lote helpers build the SOAP bodies to post. Signed events come from one shared
 * component guarded by a mutex, and a process-wide counter gives each event a distinct Id. Returns
 * are checked against the official schemas through libxml2, with parsed schemas cached for the
 * life of the process. Valor and Contagem read values out of XML text by plain string search.
 */
#include "support/AmbienteSim.h"

#include "esocial/exemplos/ExemplosTabelas.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"

#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvex::teste {

TProcessoSim::TProcessoSim(const std::string& dados, const std::vector<std::string>& extras) {
    // The port is passed as "0", and the address actually used is taken from the first line the
    // simulator prints. The processing delay defaults to 0.
    std::vector<std::string> args = {TARVEX_BIN_DIR "/esocial-sim",
                                     "--porta",
                                     "0",
                                     "--certificado",
                                     Certificado("servidor-cadeia.pem"),
                                     "--chave",
                                     Certificado("servidor.key"),
                                     "--ac-clientes",
                                     Certificado("cadeia.pem"),
                                     "--esquemas",
                                     TARVEX_SHARED_DIR "/schemas",
                                     "--dados",
                                     dados,
                                     "--atraso-processamento",
                                     "0"};
    // When the caller passes its own --atraso-processamento, the default pair (the last two
    // arguments) is dropped so the option appears only once. Other extras are simply appended.
    bool temAtraso = false;
    for (const std::string& e : extras)
        temAtraso = temAtraso || e == "--atraso-processamento";
    if (temAtraso) args.resize(args.size() - 2);
    args.insert(args.end(), extras.begin(), extras.end());
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("pipe");
    // In the child, stdout becomes the pipe's write end and execv replaces the process image.
    // _exit(127) runs only if execv fails, and it skips the parent's atexit handlers and stream
    // flushes.
    pid_ = fork();
    if (pid_ == 0) {
        dup2(tubo[1], 1);
        close(tubo[0]);
        close(tubo[1]);
        std::vector<char*> argv;
        // execv takes mutable char pointers. They point into the child's own copy of args, which
        // stays alive until execv.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent closes its write end so that read sees end-of-file if the child exits without
    // printing a line.
    close(tubo[1]);
    std::string linha;
    char c;
    // Reads one byte at a time up to the first newline, so nothing past the URL line is taken from
    // the pipe. This blocks until the simulator prints a line or exits.
    while (read(tubo[0], &c, 1) == 1 && c != '\n')
        linha += c;
    close(tubo[0]);
    if (linha.rfind("https://", 0) != 0) {
        Para();
        throw std::runtime_error("esocial-sim não iniciou: '" + linha + "'");
    }
    url_ = linha;
}

TProcessoSim::~TProcessoSim() {
    Para();
}

// SIGKILL ends the process with no chance to clean up, and waitpid reaps it. Setting pid_ to -1
// makes any later Mata or Para call, including the destructor's, do nothing.
void TProcessoSim::Mata() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// SIGTERM lets the simulator shut down by itself, and waitpid blocks until it has exited.
void TProcessoSim::Para() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = -1;
}

namespace {

// This is libcurl's write callback. It appends t*n bytes to the std::string given as WRITEDATA and
// returns the same count; any other return makes curl abort the transfer.
size_t Junta(char* p, size_t t, size_t n, void* u) {
    static_cast<std::string*>(u)->append(p, t * n);
    return t * n;
}

CURL* NovoCurl(const std::string& url, const std::string& certificado, long tempoLimiteMs, std::string& corpo) {
    static std::once_flag uma;
    // curl_global_init must run once, before the first easy handle; call_once keeps that true
    // across threads.
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CAINFO, Certificado("raiz.pem").c_str());
    // "localhost" may resolve to ::1 first; the simulator listens on 127.0.0.1.
    curl_easy_setopt(c, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    // An empty certificate name sends no client certificate. Otherwise <name>.pem and <name>.key
    // from the certificate folder are used for the TLS client side.
    if (!certificado.empty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERT, Certificado(certificado + ".pem").c_str());
        curl_easy_setopt(c, CURLOPT_SSLKEY, Certificado(certificado + ".key").c_str());
    }
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, tempoLimiteMs);
    // NOSIGNAL stops libcurl from using signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Junta);
    // The body is appended to the caller's string, which must live until the transfer ends.
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
    return c;
}

} // namespace

TResposta Posta(const std::string& url, const std::string& corpo, const std::string& acao, const std::string& tipo,
                const std::string& certificado, long tempoLimiteMs) {
    TResposta r;
    CURL* c = NovoCurl(url, certificado, tempoLimiteMs, r.corpo);
    curl_slist* h = nullptr;
    // tipo is the whole Content-Type value. acao is sent in double quotes, as SOAP 1.1 expects.
    h = curl_slist_append(h, ("Content-Type: " + tipo).c_str());
    h = curl_slist_append(h, ("SOAPAction: \"" + acao + "\"").c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, h);
    // POSTFIELDS keeps a pointer to corpo rather than a copy, so corpo must stay alive until
    // curl_easy_perform returns. The explicit size lets the body contain null bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo.size()));
    // A transport failure is kept in erroCurl. The status is whatever curl reports, which is 0
    // when no response arrived.
    r.erroCurl = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl_slist_free_all(h);
    curl_easy_cleanup(c);
    return r;
}

TResposta Obtem(const std::string& url, const std::string& certificado) {
    TResposta r;
    // GET requests use a fixed limit of 20000 ms.
    CURL* c = NovoCurl(url, certificado, 20000, r.corpo);
    r.erroCurl = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(c);
    return r;
}

// The batch is placed inside loteEventos as it is, so it must be well-formed XML with no
// declaration of its own.
std::string EnvelopeEnvio(const std::string& lote) {
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:v1=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0\">"
           "<soapenv:Header/><soapenv:Body><v1:EnviarLoteEventos><v1:loteEventos>" +
           lote + "</v1:loteEventos></v1:EnviarLoteEventos></soapenv:Body></soapenv:Envelope>";
}

std::string EnvelopeConsulta(const std::string& protocolo) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
           "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:v1=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/"
           "retornoProcessamento/v1_1_0\"><soapenv:Body><v1:ConsultarLoteEventos><v1:consulta>"
           "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/consulta/retornoProcessamento/"
           "v1_0_0\"><consultaLoteEventos><protocoloEnvio>" +
           protocolo +
           "</protocoloEnvio></consultaLoteEventos></eSocial></v1:consulta></v1:ConsultarLoteEventos>"
           "</soapenv:Body></soapenv:Envelope>";
}

// Returns the value of the first Id attribute in the text: for <evtX Id="ID9"> it returns "ID9".
// It returns empty when there is no Id.
std::string IdDe(const std::string& evento) {
    const size_t p = evento.find("Id=\"");
    return p == std::string::npos ? "" : evento.substr(p + 4, evento.find('"', p + 4) - p - 4);
}

std::string Lote(const std::vector<std::string>& eventos, const std::string& nrEmpregador,
                 const std::string& nrTransmissor, int grupo) {
    std::string s = "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\">"
                    "<envioLoteEventos grupo=\"" +
                    std::to_string(grupo) + "\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>" + nrEmpregador +
                    "</nrInsc></ideEmpregador><ideTransmissor><tpInsc>1</tpInsc><nrInsc>" + nrTransmissor +
                    "</nrInsc></ideTransmissor><eventos>";
    // Each event is taken by value so that its leading XML declaration can be cut off. A
    // declaration is allowed only at the start of a document, and here the event is nested inside
    // the batch.
    for (std::string e : eventos) {
        const size_t d = e.find("?>");
        if (e.rfind("<?xml", 0) == 0 && d != std::string::npos) e.erase(0, d + 2);
        // The wrapper's Id repeats the Id that IdDe finds in the event itself.
        s += "<evento Id=\"" + IdDe(e) + "\">" + e + "</evento>";
    }
    return s + "</eventos></envioLoteEventos></eSocial>";
}

namespace {

// travaEventos serialises every use of the shared component and its signer. sequencia numbers each
// generated event in turn.
std::mutex travaEventos;
std::atomic<int> sequencia{1};

// Takes event texts such as "S-1010". Unknown text throws instead of yielding a default type.
TTipoEvento TipoDe(const std::string& tipo) {
    bool ok = false;
    const TTipoEvento t = ValorDe<TTipoEvento>(tipo, ok);
    if (!ok) throw std::runtime_error("tipo de evento: " + tipo);
    return t;
}

TeSocialComponente& Componente() {
    // One component serves the whole process and is built on first use; every signed event in this
    // file comes from it.
    static std::unique_ptr<TeSocialComponente> comp = NovoComponente(TVersaoeSocial::ve02_04_02);
    return *comp;
}

template <class F> std::string Gera(const std::string& tipo, int modo, const std::string& cnpj, F ajuste) {
    std::lock_guard<std::mutex> g(travaEventos);
    TeSocialComponente* comp = &Componente();
    // The list is cleared so the component holds only this event. The lock is held for the rest of
    // the function.
    comp->Eventos.Clear();
    TDadosExemplo d;
    d.CNPJ = cnpj;
    // modo 0 means inclusion, 1 alteration, and any other value exclusion; for example, modo 2
    // gives mlExclusao.
    const TModoLancamento m = modo == 0   ? TModoLancamento::mlInclusao
                              : modo == 1 ? TModoLancamento::mlAlteracao
                                          : TModoLancamento::mlExclusao;
    TeSocialEvento& e = AdicionaExemplo(comp->Eventos, TipoDe(tipo), m, d);
    e.Sequencial = sequencia++;
    // ajuste runs before GerarXML, so its changes reach the signed XML.
    ajuste(e);
    e.GerarXML();
    return e.XML();
}

} // namespace

std::string EventoTabela(const std::string& tipo, int modo, const std::string& cnpj) {
    return Gera(tipo, modo, cnpj, [](TeSocialEvento&) {});
}

std::string EventoS1000(const std::string& nmRazao, const std::string& classTrib, const std::string& cnpj) {
    return Gera("S-1000", 0, cnpj, [&](TeSocialEvento& e) {
        auto& s = dynamic_cast<TevtInfoEmpregador&>(e);
        s.infoEmpregador.infoCadastro.NmRazao = nmRazao;
        bool ok = false;
        s.infoEmpregador.infoCadastro.ClassTrib = ValorDe<TpClassTrib>(classTrib, ok);
        if (!ok) throw std::runtime_error("classTrib " + classTrib);
    });
}

std::string EventoS3000(const std::string& nrRecEvt, const std::string& tpEvento) {
    std::lock_guard<std::mutex> g(travaEventos);
    char id[40];
    // The modulo keeps the number within the five-digit field: sequence 100001 gives 00001.
    std::snprintf(id, sizeof id, "ID1112223330000002026121400000%05d", sequencia++ % 100000);
    // The exclusion event is written by hand, naming the excluded event type and its receipt.
    const std::string xml =
        std::string(
            "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtExclusao/v02_04_02\"><evtExclusao Id=\"") +
        id +
        "\"><ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>teste</verProc></ideEvento><ideEmpregador>"
        "<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador><infoExclusao><tpEvento>" +
        tpEvento + "</tpEvento><nrRecEvt>" + nrRecEvt + "</nrRecEvt></infoExclusao></evtExclusao></eSocial>";
    // The event is signed while the lock is still held.
    return Componente().SSL.Assinar(xml, "eSocial", "evtExclusao");
}

std::string EventoManual(const std::string& evento, const std::string& corpo) {
    std::lock_guard<std::mutex> g(travaEventos);
    char id[40];
    std::snprintf(id, sizeof id, "ID1112223330000002026121400000%05d", sequencia++ % 100000);
    // corpo becomes the whole content of the event element. The namespace and the element name
    // both come from evento.
    const std::string xml = "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/" + evento + "/v02_04_02\"><" +
                            evento + " Id=\"" + id + "\">" + corpo + "</" + evento + "></eSocial>";
    return Componente().SSL.Assinar(xml, "eSocial", evento);
}

std::string EventoDeArquivo(const std::string& arquivo,
                            const std::vector<std::pair<std::string, std::string>>& trocas) {
    std::string xml = LeArquivo(TARVEX_SOURCE_DIR "/tests/data/sim/" + arquivo);
    // The declaration, comments and whitespace between tags are stripped so the file's layout does
    // not reach the signed bytes. The regexes are static, so they are compiled once.
    static const std::regex declaracao("<\\?xml[^>]*\\?>"), comentario("<!--[\\s\\S]*?-->"), brancos(">\\s+<");
    xml = std::regex_replace(xml, declaracao, "");
    xml = std::regex_replace(xml, comentario, "");
    xml = std::regex_replace(xml, brancos, "><");
    // Trims anything before the first tag and after the last one.
    xml.erase(0, xml.find('<'));
    xml.erase(xml.rfind('>') + 1);
    // Each pair replaces every occurrence. The search resumes after the inserted text, so a
    // replacement that contains its own source string is not replaced again.
    for (const auto& [de, para] : trocas)
        for (size_t p = 0; (p = xml.find(de, p)) != std::string::npos; p += para.size())
            xml.replace(p, de.size(), para);
    // The event element is the first child of eSocial.
    const size_t ini = xml.find('<', 1) + 1;
    // The element name ends at the first space or '>'.
    const std::string evento = xml.substr(ini, xml.find_first_of(" >", ini) - ini);
    std::lock_guard<std::mutex> g(travaEventos);
    char id[40];
    std::snprintf(id, sizeof id, "ID1112223330000002026121400000%05d", sequencia++ % 100000);
    // The file's own Id is replaced with a fresh one. The length antigo.size() + 5 covers the four
    // characters of Id=", the value and the closing quote.
    const std::string antigo = IdDe(xml);
    xml.replace(xml.find("Id=\"" + antigo + "\""), antigo.size() + 5, std::string("Id=\"") + id + "\"");
    return Componente().SSL.Assinar(xml, "eSocial", evento);
}

// Returns the text between <operacaoResult> and </operacaoResult>, for example with operacao
// "EnviarLoteEventos". It returns empty when either tag is missing.
std::string Resultado(const std::string& envelope, const std::string& operacao) {
    const std::string abre = "<" + operacao + "Result>", fecha = "</" + operacao + "Result>";
    const size_t p = envelope.find(abre), q = envelope.find(fecha);
    if (p == std::string::npos || q == std::string::npos) return "";
    return envelope.substr(p + abre.size(), q - p - abre.size());
}

bool ValidaOficial(const std::string& xml, const std::string& esquema, std::string& erro) {
    static std::mutex trava;
    // Parsed schemas are kept per file name for the whole process, and the cache's destructor
    // frees them at exit. A schema that fails to parse stays null in the map and is parsed again
    // on the next call.
    static struct TCache : std::map<std::string, xmlSchemaPtr> {
        ~TCache() {
            for (auto& [_, s] : *this)
                xmlSchemaFree(s);
        }
    } cache;
    xmlSchemaPtr s = nullptr;
    {
        // Only the cache look-up and the parse hold the lock. Validation below makes its own
        // context on every call.
        std::lock_guard<std::mutex> g(trava);
        auto& c = cache[esquema];
        if (c == nullptr) {
            xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt((TARVEX_SHARED_DIR "/schemas/" + esquema).c_str());
            c = xmlSchemaParse(pc);
            xmlSchemaFreeParserCtxt(pc);
        }
        s = c;
    }
    if (s == nullptr) {
        erro = "esquema " + esquema;
        return false;
    }
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    xmlDocPtr d = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (d == nullptr) {
        erro = "mal formado: " + xml;
        return false;
    }
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
    const int r = xmlSchemaValidateDoc(vc, d);
    xmlSchemaFreeValidCtxt(vc);
    xmlFreeDoc(d);
    // xmlSchemaValidateDoc returns 0 when the document is valid, a positive code when it is
    // invalid, and a negative one for an internal error. Either non-zero case reports the whole
    // XML.
    if (r != 0) erro = "inválido (" + esquema + "): " + xml;
    return r == 0;
}

bool ValidaRetornoProcessamento(const std::string& xml, std::string& erro) {
    // The batch return is checked first. After it, each embedded event return and each totalizer
    // is checked against its own schema.
    if (!ValidaOficial(xml, "lote/RetornoProcessamento/RetornoProcessamentoLote-v1_3_0.xsd", erro)) return false;
    size_t p = 0;
    const std::string abre = "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/retornoEvento/v1_2_0\">";
    // Each eSocial element in the retornoEvento namespace is cut out up to its closing tag (the 10
    // characters of </eSocial>) and validated on its own.
    while ((p = xml.find(abre, p)) != std::string::npos) {
        const size_t q = xml.find("</eSocial>", p);
        if (!ValidaOficial(xml.substr(p, q + 10 - p), "lote/RetornoEvento/RetornoEvento-v1_2_0.xsd", erro))
            return false;
        p = q;
    }
    // Totalizers: tipo S5001 is the event evtBasesTrab, S5002 evtIrrfBenef, S5011 evtCS, S5012 evtIrrf.
    static const std::map<std::string, std::string> esquemas = {
        {"S5001", "evtBasesTrab"}, {"S5002", "evtIrrfBenef"}, {"S5011", "evtCS"}, {"S5012", "evtIrrf"}};
    p = 0;
    // For each tot, tipo selects the event name. The 9 characters that follow that event's
    // namespace prefix inside the tot give the schema folder, so the schema used is
    // <folder>/<event>.xsd.
    while ((p = xml.find("<tot tipo=\"", p)) != std::string::npos) {
        // a points just past the 11 characters of <tot tipo=".
        const size_t a = p + 11, b = xml.find('"', a);
        const auto e = esquemas.find(xml.substr(a, b - a));
        if (e == esquemas.end()) {
            erro = "tot de tipo desconhecido: " + xml.substr(a, b - a);
            return false;
        }
        const size_t ini = xml.find('>', b) + 1, fim = xml.find("</tot>", ini);
        const std::string ns = "http://www.esocial.gov.br/schema/evt/" + e->second + "/";
        const size_t v = xml.find(ns, ini);
        // The event's namespace must appear inside this tot, before its closing tag.
        if (v == std::string::npos || v > fim) {
            erro = "tot sem o evento " + e->second;
            return false;
        }
        if (!ValidaOficial(xml.substr(ini, fim - ini), xml.substr(v + ns.size(), 9) + "/" + e->second + ".xsd", erro))
            return false;
        p = fim;
    }
    return true;
}

// Returns the text of the n-th <nome> element, counting from 0, up to the next '<'; n = 1 skips
// the first match. It returns empty when there are fewer than n + 1 matches. Only tags written
// exactly as <nome> match.
std::string Valor(const std::string& xml, const std::string& nome, int n) {
    size_t p = 0;
    const std::string abre = "<" + nome + ">";
    for (int i = 0; i <= n; ++i) {
        p = xml.find(abre, p);
        if (p == std::string::npos) return "";
        p += abre.size();
    }
    return xml.substr(p, xml.find('<', p) - p);
}

int Contagem(const std::string& xml, const std::string& nome) {
    int n = 0;
    // The character after the name must be '>' or a space. So for nome "evento", <evento Id="x">
    // counts but <eventos> and <evento/> do not.
    for (size_t p = 0; (p = xml.find("<" + nome, p)) != std::string::npos; ++p) {
        const char c = xml[p + nome.size() + 1];
        if (c == '>' || c == ' ') ++n;
    }
    return n;
}

} // namespace tarvex::teste
