/*
 * Runs the simulator's HTTPS front end. The constructor sets up an httplib SSL server that demands
 * a client certificate, registers the two SOAP POST routes, the status page and the fault-control
 * route, and binds the port; Escuta then serves until Para. Each SOAP request first takes one step
 * from the shared fault list through ProximaFalha. That step may delay the request, drop the
 * connection, replace the answer, or let TSimulador answer and then damage the body. The fault
 * list, the stop flag and the condition variable all share trava_, so Para can release held
 * requests before it stops the server.
 */
#include "sim/TServidorSim.h"

#include "sim/ConstantesSim.h"
#include "sim/XmlSim.h"
#include "transmission/DadosCertificado.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

namespace tarvex::sim {

// This is the fixed list LeFalha checks names against; as a function-local static it is built
// once, on first use.
const std::vector<std::string>& NomesFalhas() {
    static const std::vector<std::string> nomes = {
        "lento", "mudo", "reset", "http500", "http503", "erro301", "xml-malformado", "xml-truncado", "outro-protocolo"};
    return nomes;
}

// Splits at the first colon: the part before it is the name and the part after it is the count.
// For example, "reset:3" gives nome "reset" and restantes 3, while "lento" leaves restantes at -1,
// which means until cleared. The fields of f are written before validation, so on false they may
// hold partial values.
bool LeFalha(const std::string& texto, TFalhaSim& f, std::string& erro) {
    const size_t dp = texto.find(':');
    f.nome = texto.substr(0, dp);
    f.restantes = -1;
    bool conhecida = false;
    for (const std::string& n : NomesFalhas())
        conhecida = conhecida || n == f.nome;
    if (!conhecida) {
        erro = "Falha desconhecida: " + f.nome;
        return false;
    }
    if (dp != std::string::npos) {
        const std::string n = texto.substr(dp + 1);
        // Allowing at most nine digits keeps std::stoi inside int range, and the digit test
        // rejects signs and spaces. A count below 1 is refused, so "mudo:0" and "mudo:" both fail.
        if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1) {
            erro = "Quantidade inválida em " + texto + " (um número de 1 em diante)";
            return false;
        }
        f.restantes = std::stoi(n);
    }
    return true;
}

namespace {

// Compares the textual peer address exactly, including the IPv4-mapped IPv6 form that a dual-stack
// listener reports.
bool Loopback(const std::string& a) {
    return a == "127.0.0.1" || a == "::1" || a == "::ffff:127.0.0.1";
}

// Reads the peer certificate of this TLS connection and keeps only its CNPJ field. With no TLS
// session or no certificate, documento stays empty, and the simulator's ownership checks then find
// no 11- or 14-digit match. SSL_get1_peer_certificate returns a counted reference, which is
// released here.
TClienteSim ClienteDe(const httplib::Request& req) {
    TClienteSim c;
    if (req.ssl == nullptr) return c;
    X509* cert = SSL_get1_peer_certificate(const_cast<SSL*>(req.ssl));
    if (cert == nullptr) return c;
    c.documento = LerDadosCertificado(cert, TSSLTipoCertificado::tpcA1).CNPJ;
    X509_free(cert);
    return c;
}

std::string Html(const std::string& s) {
    return Escapa(s);
}

} // namespace

TServidorSim::TServidorSim(TSimulador& sim, const TConfigServidor& c) : sim_(sim), config_(c) {
    const std::string cert = c.certificado, chave = c.chave, ca = c.acClientes;
    // The lambda builds the TLS context in this order: TLS 1.2 minimum, server chain and key, key
    // checked against the certificate, client CAs loaded, then a client certificate made
    // mandatory. A false from any step leaves the server invalid, and the is_valid check below
    // turns that into an exception. The three paths are captured by value.
    servidor_ = std::make_unique<httplib::SSLServer>([=](SSL_CTX& ctx) {
        SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
        if (SSL_CTX_use_certificate_chain_file(&ctx, cert.c_str()) != 1) return false;
        if (SSL_CTX_use_PrivateKey_file(&ctx, chave.c_str(), SSL_FILETYPE_PEM) != 1) return false;
        if (SSL_CTX_check_private_key(&ctx) != 1) return false;
        if (SSL_CTX_load_verify_locations(&ctx, ca.c_str(), nullptr) != 1) return false;
        SSL_CTX_set_verify(&ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        // Needed for session resumption with client certificates (clients reconnect after the
        // keep-alive limit).
        static const unsigned char contexto[] = "esocial-sim";
        // sizeof counts the terminating NUL of the literal, hence the minus one.
        SSL_CTX_set_session_id_context(&ctx, contexto, sizeof contexto - 1);
        return true;
    });
    if (!servidor_->is_valid())
        throw std::runtime_error("Certificado, chave ou autoridades certificadoras do servidor inválidos");
    // httplib answers bodies over limiteCorpo with status 413, which the error handler below turns
    // into a SOAP fault.
    servidor_->set_payload_max_length(c.limiteCorpo);
    // Enough workers that slow or held clients (and the fault modes that hold a request) do not
    // starve the others; idle or stalled connections are closed after a few seconds.
    servidor_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    servidor_->set_read_timeout(10, 0);
    servidor_->set_keep_alive_timeout(5);
    servidor_->set_keep_alive_max_count(1000);
    // An answer goes out in several TLS records (headers, then body): with Nagle's algorithm on,
    // the last one waits for the client's delayed ACK, about 40 ms per exchange on loopback.
    servidor_->set_tcp_nodelay(true);
    // Gives httplib's own error statuses a SOAP Client fault body, with specific texts for 400,
    // 404 and 413. A response that already has a body keeps it untouched.
    servidor_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        std::string texto = "Erro HTTP " + std::to_string(res.status);
        if (res.status == 413) texto = "Mensagem maior que o limite aceito pelo serviço";
        if (res.status == 404) texto = "Endereço não atendido por este serviço";
        if (res.status == 400) texto = "Requisição HTTP inválida";
        const TRespostaSim f = TSimulador::FalhaSoap(res.status, "Client", texto);
        res.set_content(f.corpo, f.tipo);
    });

    // Builds one handler per service: envio selects Enviar or Consultar and the shape of the
    // erro301 answer. Every call consumes one fault step before anything else, so a counted fault
    // applies to exactly N service requests and never to the panel or control paths.
    auto servico = [this](bool envio) {
        return [this, envio](const httplib::Request& req, httplib::Response& res) {
            const std::string falha = ProximaFalha();
            TRespostaSim r;
            // Both modes hold the request on parado_ for the configured time. The parando_
            // predicate lets Para release them at once, and a spurious wake-up cannot end the wait
            // early. After the wait, "lento" answers normally while "mudo" goes on to drop the
            // connection.
            if (falha == "lento" || falha == "mudo") {
                std::unique_lock<std::mutex> g(trava_);
                parado_.wait_for(
                    g, std::chrono::milliseconds(falha == "lento" ? config_.atrasoLentoMs : config_.esperaMudoMs),
                    [this] { return parando_; });
            }
            if (falha == "reset" || falha == "mudo") {
                // No answer at all: the connection is dropped with a TCP reset.
                if (req.ssl != nullptr) {
                    const int fd = SSL_get_fd(const_cast<SSL*>(req.ssl));
                    // Turning linger on with a zero timeout makes the close abort the connection
                    // with a reset. The handler then returns without setting any response.
                    linger l{1, 0};
                    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                    shutdown(fd, SHUT_RDWR);
                }
                return;
            }
            if (falha == "http500") {
                r = TSimulador::FalhaSoap(500, "Server", "Erro interno do servidor (falha simulada)");
            } else if (falha == "http503") {
                r.status = 503;
                r.tipo = "text/html; charset=utf-8";
                r.corpo = "<html><head><title>Service Unavailable</title></head><body><h1>Serviço "
                          "indisponível</h1><p>O serviço está temporariamente indisponível (falha simulada).</p>"
                          "</body></html>";
            } else if (falha == "erro301") {
                r = sim_.ErroServidor(envio);
            } else {
                // Both headers are passed on raw; LeCorpoSoap lowercases the content type and
                // strips surrounding quotes from the SOAPAction.
                const std::string acao = req.get_header_value("SOAPAction");
                const std::string tipo = req.get_header_value("Content-Type");
                // Any exception from the simulator becomes a 500 SOAP Server fault instead of
                // leaving the handler.
                try {
                    r = envio ? sim_.Enviar(req.body, tipo, acao, ClienteDe(req))
                              : sim_.Consultar(req.body, tipo, acao, ClienteDe(req));
                } catch (const std::exception& e) {
                    r = TSimulador::FalhaSoap(500, "Server", std::string("Erro interno do simulador: ") + e.what());
                }
                // Inserts text just after the eight characters of "<eSocial", so the opening tag
                // no longer parses. A body without that tag is left whole.
                if (falha == "xml-malformado") {
                    const size_t p = r.corpo.find("<eSocial");
                    if (p != std::string::npos) r.corpo.insert(p + 8, " <<quebrado");
                } else if (falha == "xml-truncado") {
                    // Keeps the first half of the body, rounded down: a 101-byte body becomes 50
                    // bytes.
                    r.corpo.resize(r.corpo.size() / 2);
                } else if (falha == "outro-protocolo") {
                    // Every protocol in the answer becomes another one (the last digits changed).
                    size_t p = 0;
                    // For each protocoloEnvio, fim is the first '<' after the end of its opening
                    // tag, which is the closing tag, so fim-1 and fim-2 are the value's last two
                    // characters. Each one is raised by one independently, with 9 wrapping to 0
                    // and no carry between them: "...45" becomes "...56" and "...19" becomes
                    // "...20". The search then continues from fim.
                    while ((p = r.corpo.find("<protocoloEnvio", p)) != std::string::npos) {
                        const size_t fim = r.corpo.find('<', r.corpo.find('>', p) + 1);
                        if (fim == std::string::npos) break;
                        char& d = r.corpo[fim - 1];
                        d = d == '9' ? '0' : static_cast<char>(d + 1);
                        r.corpo[fim - 2] = r.corpo[fim - 2] == '9' ? '0' : static_cast<char>(r.corpo[fim - 2] + 1);
                        p = fim;
                    }
                }
            }
            res.status = r.status;
            res.set_content(r.corpo, r.tipo);
        };
    };
    servidor_->Post(CAMINHO_ENVIO, servico(true));
    servidor_->Post(CAMINHO_CONSULTA, servico(false));

    // The status page is served to any client that passed the TLS handshake; it has no loopback
    // restriction.
    servidor_->Get("/", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(Painel(), "text/html; charset=utf-8");
    });
    // Control of the fault modes: loopback peers only.
    auto controle = [this](const httplib::Request& req, httplib::Response& res) {
        // remote_addr is the socket's peer address. A client certificate is still required to get
        // this far.
        if (!Loopback(req.remote_addr)) {
            res.status = 403;
            res.set_content("controle aceito apenas de 127.0.0.1 / ::1\n", "text/plain; charset=utf-8");
            return;
        }
        // A POST with nome=nenhuma clears every fault. Any other name, with an optional n, is
        // parsed by LeFalha and appended at the back, so it acts only after the earlier entries
        // are used up; an unlimited entry at the front hides everything after it. GET and POST
        // both answer with the current list, one "nome" or "nome:N" per line.
        if (req.method == "POST") {
            const std::string nome = req.get_param_value("nome");
            if (nome == "nenhuma") {
                LimpaFalhas();
            } else {
                TFalhaSim f;
                std::string erro;
                std::string texto = nome;
                if (req.has_param("n")) texto += ":" + req.get_param_value("n");
                if (!LeFalha(texto, f, erro)) {
                    res.status = 400;
                    res.set_content(erro + "\n", "text/plain; charset=utf-8");
                    return;
                }
                AdicionaFalha(f);
            }
        }
        std::string lista;
        for (const TFalhaSim& f : Falhas())
            lista += f.nome + (f.restantes < 0 ? std::string() : ":" + std::to_string(f.restantes)) + "\n";
        res.set_content(lista, "text/plain; charset=utf-8");
    };
    servidor_->Get("/controle/falhas", controle);
    servidor_->Post("/controle/falhas", controle);

    // Port 0 asks httplib for any free port and keeps the number it returns. A fixed port gives
    // itself on success or -1 on failure, and either failure value leads to the exception below.
    porta_ = c.porta == 0 ? servidor_->bind_to_any_port(c.endereco)
                          : (servidor_->bind_to_port(c.endereco, c.porta) ? c.porta : -1);
    if (porta_ <= 0)
        throw std::runtime_error("Não foi possível escutar em " + c.endereco + ":" + std::to_string(c.porta));
}

TServidorSim::~TServidorSim() {
    Para();
}

std::string TServidorSim::Url() const {
    const std::string host =
        config_.endereco.find(':') != std::string::npos ? "[" + config_.endereco + "]" : config_.endereco;
    return "https://" + host + ":" + std::to_string(porta_);
}

void TServidorSim::AdicionaFalha(const TFalhaSim& f) {
    std::lock_guard<std::mutex> g(trava_);
    falhas_.push_back(f);
}

void TServidorSim::LimpaFalhas() {
    std::lock_guard<std::mutex> g(trava_);
    falhas_.clear();
}

// Returns a copy taken under the lock, so the control handler can iterate it while requests change
// the list.
std::vector<TFalhaSim> TServidorSim::Falhas() {
    std::lock_guard<std::mutex> g(trava_);
    return falhas_;
}

// Only the front entry acts. A counted entry loses one use per call and is erased when it reaches
// zero, while an entry with -1 is never erased here. For example, reset:2 followed by http500
// gives reset, reset, then http500 on every later request.
std::string TServidorSim::ProximaFalha() {
    std::lock_guard<std::mutex> g(trava_);
    if (falhas_.empty()) return "";
    TFalhaSim& f = falhas_.front();
    const std::string nome = f.nome;
    if (f.restantes > 0 && --f.restantes == 0) falhas_.erase(falhas_.begin());
    return nome;
}

void TServidorSim::Escuta() {
    // listen_after_bind reuses the socket bound in the constructor and returns only once the
    // server stops.
    servidor_->listen_after_bind();
}

bool TServidorSim::Rodando() const {
    return servidor_->is_running();
}

// parando_ is set under trava_ before notify_all, so a handler between its predicate check and its
// wait cannot miss the wake-up, and held requests return before stop() is called. parando_ is
// never reset, so any lento or mudo fault after this no longer waits.
void TServidorSim::Para() {
    {
        std::lock_guard<std::mutex> g(trava_);
        parando_ = true;
    }
    parado_.notify_all();
    servidor_->stop();
}

// Builds the status page from the batches returned by Banco().Painel(200). Every value taken from
// stored data passes through Escapa, and any event whose code is not 201 gets the erro class.
std::string TServidorSim::Painel() {
    std::string s = "<!DOCTYPE html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>esocial-sim</title>"
                    "<style>body{font-family:sans-serif}table{border-collapse:collapse}td,th{border:1px solid #999;"
                    "padding:2px 6px}.erro{color:#a00}</style></head><body><h1>esocial-sim: lotes recebidos</h1>";
    for (const auto& l : sim_.Banco().Painel(200)) {
        s += "<h2>Protocolo " + Html(l.protocolo) + "</h2><p>Empregador " + Html(l.empregador) + " &middot; recebido " +
             Html(l.dhRecepcao) + " &middot; " + (l.processado ? "processado" : "aguardando processamento") + "</p>";
        if (l.eventos.empty()) continue;
        s += "<table><tr><th>Evento (Id)</th><th>Tipo</th><th>Código</th><th>Recibo</th></tr>";
        for (const auto& e : l.eventos)
            s += std::string("<tr") + (e.cdResposta == 201 ? "" : " class=\"erro\"") + "><td>" + Html(e.id) +
                 "</td><td>" + Html(e.tipo) + "</td><td>" + std::to_string(e.cdResposta) + "</td><td>" +
                 Html(e.nrRecibo) + "</td></tr>";
        s += "</table>";
    }
    return s + "</body></html>";
}

} // namespace tarvex::sim
