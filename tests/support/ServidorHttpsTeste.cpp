/*
 * The OpenSSL context is configured in the server's callback with the server chain and key, and
 * with the test chain as the only client trust. The constructor then registers the routes, binds a
 * loopback port and starts the accept loop on its own thread, returning only once that loop runs.
 * Handlers run on server threads, so the last request and the scripted answers are shared under
 * trava_, while the counters are atomics. The destructor stops the loop and joins the thread.
 */
#include "support/ServidorHttpsTeste.h"

#include "support/AmbienteTeste.h"

#include <chrono>
#include <httplib.h>
#include <openssl/ssl.h>
#include <stdexcept>

namespace tarvex::teste {

TServidorHttps::TServidorHttps(const std::string& certificado, const std::string& chave) {
    const std::string ca = Certificado("cadeia.pem");
    // A false return from this callback leaves the server invalid, which is_valid reports below.
    servidor_ = std::make_unique<httplib::SSLServer>([=](SSL_CTX& ctx) {
        if (SSL_CTX_use_certificate_chain_file(&ctx, certificado.c_str()) != 1) return false;
        if (SSL_CTX_use_PrivateKey_file(&ctx, chave.c_str(), SSL_FILETYPE_PEM) != 1) return false;
        if (SSL_CTX_load_verify_locations(&ctx, ca.c_str(), nullptr) != 1) return false;
        // With these flags, a handshake without a client certificate fails.
        SSL_CTX_set_verify(&ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        return true;
    });
    // Copies the headers, the body and, when a certificate was presented, its subject line. Each
    // request replaces the previous one, so only the last is kept.
    auto registra = [this](const httplib::Request& req) {
        TPedido p;
        for (const auto& [k, v] : req.headers)
            p.cabecalhos[k] = v;
        p.corpo = req.body;
        if (req.ssl != nullptr) {
            if (X509* c = SSL_get_peer_certificate(const_cast<SSL*>(req.ssl))) {
                char nome[512];
                X509_NAME_oneline(X509_get_subject_name(c), nome, sizeof nome);
                p.clienteSubject = nome;
                X509_free(c);
            }
        }
        std::lock_guard<std::mutex> g(trava_);
        ultimo_ = p;
    };
    servidor_->Post("/ok", [=](const httplib::Request& req, httplib::Response& res) {
        registra(req);
        res.set_content("<ok/>", "text/xml");
    });
    servidor_->Post("/erro", [=](const httplib::Request& req, httplib::Response& res) {
        registra(req);
        res.status = 500;
        res.set_content("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                        "<faultcode>s:Client</faultcode><faultstring>Falha de teste</faultstring></s:Fault>"
                        "</s:Body></s:Envelope>",
                        "text/xml");
    });
    servidor_->Post("/lento", [=](const httplib::Request& req, httplib::Response& res) {
        registra(req);
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        res.set_content("<tarde/>", "text/xml");
    });
    // Raises maximo_ to the current count. compare_exchange_weak reloads `anterior` when it fails,
    // and the loop stops once a value at least as large is stored. Example: two overlapping
    // requests make ativos_ 2, so maximo_ goes from 1 to 2. This route records no request.
    servidor_->Post("/fila", [this](const httplib::Request&, httplib::Response& res) {
        int agora = ++ativos_;
        int anterior = maximo_.load();
        while (agora > anterior && !maximo_.compare_exchange_weak(anterior, agora)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        --ativos_;
        res.set_content("<ok/>", "text/xml");
    });
    // A path with no DefineResposta entry gets the TResposta defaults: 200, an empty body,
    // text/xml. The answer is copied under the lock and the delay is slept outside it, so a slow
    // path does not hold up the others.
    servidor_->Post(R"(/ws/.*)", [this, registra](const httplib::Request& req, httplib::Response& res) {
        registra(req);
        ++pedidosWs_;
        TResposta r;
        {
            std::lock_guard<std::mutex> g(trava_);
            auto it = respostas_.find(req.path);
            if (it != respostas_.end()) r = it->second;
        }
        if (r.atrasoMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.atrasoMs));
        res.status = r.status;
        if (!r.local.empty()) res.set_header("Location", r.local);
        res.set_content(r.corpo, r.tipo);
    });
    if (!servidor_->is_valid()) throw std::runtime_error("servidor HTTPS de teste: certificado inválido");
    porta_ = servidor_->bind_to_any_port("127.0.0.1");
    if (porta_ <= 0) throw std::runtime_error("servidor HTTPS de teste: sem porta");
    linha_ = std::thread([this] { servidor_->listen_after_bind(); });
    // stop() before the accept loop runs would be lost and the loop would never end.
    while (!servidor_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TServidorHttps::~TServidorHttps() {
    servidor_->stop();
    if (linha_.joinable()) linha_.join();
}

std::string TServidorHttps::Endereco(const std::string& host, const std::string& caminho) const {
    return "https://" + host + ":" + std::to_string(porta_) + caminho;
}

void TServidorHttps::DefineResposta(const std::string& caminho, const TResposta& r) {
    std::lock_guard<std::mutex> g(trava_);
    respostas_[caminho] = r;
}

TServidorHttps::TPedido TServidorHttps::UltimoPedido() {
    std::lock_guard<std::mutex> g(trava_);
    return ultimo_;
}

} // namespace tarvex::teste
