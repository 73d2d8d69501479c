// esocial-sim under load: batches of 50 signed S-1000 events sent by 4 concurrent libcurl clients
// to the simulator running as its own process (processing delay 0). Prints the receipts per
// second, the events validated and signature-checked per second, and OpenSSL's raw RSA-2048
// verification rate measured in the same run ("openssl speed").
//
//   bench-simulador [lotes-por-cliente]
//
// ESOCIAL_SIM names another esocial-sim binary (to compare two builds on the same machine).
#include "transmission/DFeSSL.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tarvex;
namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

namespace {

// SOAPAction header values for the send and poll requests.
const std::string kAcaoEnvio = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0/"
                               "ServicoEnviarLoteEventos/EnviarLoteEventos";
const std::string kAcaoConsulta = "http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/consulta/"
                                  "retornoProcessamento/v1_1_0/ServicoConsultarLoteEventos/ConsultarLoteEventos";

std::string Le(const std::string& arq) {
    std::ifstream f(arq, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Runs a shell command and returns all of its standard output; an empty string if the command
// could not be started.
std::string Saida(const std::string& cmd) {
    std::string s;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return s;
    char b[4096];
    size_t n;
    while ((n = fread(b, 1, sizeof b, p)) > 0)
        s.append(b, n);
    pclose(p);
    return s;
}

// Text of the first element written exactly as <nome>, up to the next '<'. For
// "<cdResposta>201</cdResposta>" it gives "201"; an absent element gives "".
std::string Valor(const std::string& xml, const std::string& nome) {
    const size_t p = xml.find("<" + nome + ">");
    if (p == std::string::npos) return "";
    const size_t i = p + nome.size() + 2;
    return xml.substr(i, xml.find('<', i) - i);
}

// libcurl write callback: appends each chunk to the string passed as WRITEDATA and returns the
// byte count, which libcurl takes as success.
size_t Junta(char* p, size_t t, size_t n, void* u) {
    static_cast<std::string*>(u)->append(p, t * n);
    return t * n;
}

// One libcurl handle per thread, set up for TLS with the client certificate and key from the test
// PKI folder.
struct TCliente {
    std::string pki, url;
    CURL* c = nullptr;
    explicit TCliente(const std::string& pasta, const std::string& u) : pki(pasta), url(u) {
        c = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_CAINFO, (pki + "/raiz.pem").c_str());
        curl_easy_setopt(c, CURLOPT_SSLCERT, (pki + "/empresa.pem").c_str());
        curl_easy_setopt(c, CURLOPT_SSLKEY, (pki + "/empresa.key").c_str());
        curl_easy_setopt(c, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        // No signals from libcurl, as needed when several threads use it.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Junta);
    }
    ~TCliente() { curl_easy_cleanup(c); }
    // Each call sets the URL, output string and headers again; the header list is freed once the
    // request is done. A transport error throws; otherwise the body is returned without checking
    // the HTTP status.
    std::string Posta(const std::string& caminho, const std::string& corpo, const std::string& acao) {
        std::string r;
        curl_easy_setopt(c, CURLOPT_URL, (url + caminho).c_str());
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);
        curl_slist* h = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
        h = curl_slist_append(h, ("SOAPAction: \"" + acao + "\"").c_str());
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, h);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo.size()));
        const CURLcode e = curl_easy_perform(c);
        curl_slist_free_all(h);
        if (e != CURLE_OK) throw std::runtime_error(curl_easy_strerror(e));
        return r;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Batches per client, 10 by default; the run sends clientes × lotesPorCliente batches of 50
    // events.
    const int lotesPorCliente = argc > 1 ? std::atoi(argv[1]) : 10;
    const int clientes = 4, eventosPorLote = 50;
    char modelo[] = "/tmp/bench-simulador-XXXXXX";
    if (mkdtemp(modelo) == nullptr) return 1;
    const std::string pasta = modelo, pki = pasta + "/pki";
    // The script writes the test PKI into pki; any failure ends the run with status 1.
    if (std::system(
            ("SENHA=bench bash '" TARVEX_SOURCE_DIR "/tools/gerar-certificados-teste.sh' '" + pki + "' >/dev/null")
                .c_str()) != 0)
        return 1;

    // 50 signed S-1000 events with distinct identifiers.
    TDFeSSL ssl;
    ssl.SetSSLLib(TSSLLib::libWinCrypt);
    ssl.SSLDgst = TSSLDgst::dgstSHA256;
    ssl.SetArquivoPFX(pki + "/empresa.pfx");
    ssl.SetSenha("bench");
    ssl.CarregarCertificado();
    const std::string modeloEvento = Le(TARVEX_SOURCE_DIR "/tests/data/transmission/S1000.xml");
    std::string eventos;
    for (int i = 0; i < eventosPorLote; ++i) {
        std::string e = modeloEvento;
        // p is the first character of the Id value; the replace writes the sequence over
        // characters 31 to 35, the last five of the 36-character identifier (i = 0 gives "00001").
        const size_t p = e.find("Id=\"") + 4;
        char seq[8];
        std::snprintf(seq, sizeof seq, "%05d", i + 1);
        e.replace(p + 31, 5, seq);
        const std::string id = e.substr(p, 36);
        e = ssl.Assinar(e, "eSocial", "evtInfoEmpregador");
        // The XML declaration is removed so the signed event can sit inside the batch envelope.
        if (e.rfind("<?xml", 0) == 0) e.erase(0, e.find("?>") + 2);
        eventos += "<evento Id=\"" + id + "\">" + e + "</evento>";
    }
    // One envelope reused for every batch, so every batch carries the same 50 identifiers.
    const std::string envelope =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><EnviarLoteEventos "
        "xmlns=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0\"><loteEventos><eSocial "
        "xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\"><envioLoteEventos grupo=\"1\">"
        "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador><ideTransmissor><tpInsc>1"
        "</tpInsc><nrInsc>11222333000181</nrInsc></ideTransmissor><eventos>" +
        eventos + "</eventos></envioLoteEventos></eSocial></loteEventos></EnviarLoteEventos></s:Body></s:Envelope>";

    int tubo[2];
    if (pipe(tubo) != 0) return 1;
    const pid_t pid = fork();
    // In the child, standard output goes to the pipe so the parent can read what the simulator
    // prints.
    if (pid == 0) {
        dup2(tubo[1], 1);
        close(tubo[0]);
        const char* outro = std::getenv("ESOCIAL_SIM");
        execl(outro != nullptr ? outro : TARVEX_BIN_DIR "/esocial-sim", "esocial-sim", "--porta", "0", "--certificado",
              (pki + "/servidor-cadeia.pem").c_str(), "--chave", (pki + "/servidor.key").c_str(), "--ac-clientes",
              (pki + "/cadeia.pem").c_str(), "--esquemas", TARVEX_SHARED_DIR "/schemas", "--dados",
              (pasta + "/dados").c_str(), "--atraso-processamento", "0", static_cast<char*>(nullptr));
        // Reached only when execl fails; the pipe then closes without a line, the URL stays empty
        // and every request fails.
        _exit(127);
    }
    close(tubo[1]);
    std::string url;
    char ch;
    // The URL is the first line the simulator writes, read one byte at a time up to the newline.
    while (read(tubo[0], &ch, 1) == 1 && ch != '\n')
        url += ch;
    close(tubo[0]);
    // Initialized once, before any thread creates a handle.
    curl_global_init(CURL_GLOBAL_DEFAULT);

    std::atomic<int> recibos{0}, processados{0}, falhas{0};
    double tempoRecibos = 0;
    const auto inicio = Relogio::now();
    std::vector<std::thread> linhas;
    // One protocol list per client; each thread writes only its own, so no lock is needed.
    std::vector<std::vector<std::string>> protocolos(clientes);
    for (int c = 0; c < clientes; ++c)
        linhas.emplace_back([&, c] {
            try {
                TCliente cli(pki, url);
                for (int i = 0; i < lotesPorCliente; ++i) {
                    const std::string r = cli.Posta("/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc",
                                                    envelope, kAcaoEnvio);
                    // Any answer other than 201 ends that client's sends and counts one failure.
                    if (Valor(r, "cdResposta") != "201") throw std::runtime_error("recibo: " + r.substr(0, 400));
                    protocolos[c].push_back(Valor(r, "protocoloEnvio"));
                    ++recibos;
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "cliente %d: %s\n", c, e.what());
                ++falhas;
            }
        });
    for (auto& t : linhas)
        t.join();
    // Time of the sending phase alone, from the first send to the last receipt.
    tempoRecibos = std::chrono::duration<double>(Relogio::now() - inicio).count();
    linhas.clear();
    // Second phase: each thread polls its own protocols in turn, retrying every 20 ms until the
    // result code is 201.
    for (int c = 0; c < clientes; ++c)
        linhas.emplace_back([&, c] {
            try {
                TCliente cli(pki, url);
                for (const std::string& p : protocolos[c])
                    for (;;) {
                        const std::string r = cli.Posta(
                            "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc",
                            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                            "<ConsultarLoteEventos xmlns=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/"
                            "envio/consulta/retornoProcessamento/v1_1_0\"><consulta><eSocial xmlns=\"http://"
                            "www.esocial.gov.br/schema/lote/eventos/envio/consulta/retornoProcessamento/v1_0_0\">"
                            "<consultaLoteEventos><protocoloEnvio>" +
                                p +
                                "</protocoloEnvio></consultaLoteEventos></eSocial></consulta></ConsultarLoteEventos>"
                                "</s:Body></s:Envelope>",
                            kAcaoConsulta);
                        if (Valor(r, "cdResposta") == "201") {
                            // One final result accounts for a whole batch, 50 events.
                            processados += eventosPorLote;
                            break;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "consulta %d: %s\n", c, e.what());
                ++falhas;
            }
        });
    for (auto& t : linhas)
        t.join();
    // Measured from the first send to the last result, so the events rate covers both phases.
    const double total = std::chrono::duration<double>(Relogio::now() - inicio).count();
    kill(pid, SIGTERM);
    rusage uso{};
    // wait4 both reaps the simulator and returns the CPU time its process used.
    wait4(pid, nullptr, 0, &uso);
    const double cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
                       static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;

    const std::string speed = Saida("openssl speed -seconds 2 rsa2048 2>/dev/null | grep '^rsa 2048'");
    // "rsa 2048 bits 0.000597s 0.000018s   1675.0  55555.6": sign/s and verify/s are the last two.
    double verifica = 0;
    {
        std::vector<std::string> campos;
        std::string campo;
        for (char x : speed) {
            if (x == ' ' || x == '\n') {
                if (!campo.empty()) campos.push_back(campo);
                campo.clear();
            } else {
                campo += x;
            }
        }
        if (!campo.empty()) campos.push_back(campo);
        // The last field of the line is verifications per second; empty output leaves 0.
        if (!campos.empty()) verifica = std::atof(campos.back().c_str());
    }
    std::printf("clientes: %d, lotes: %d de %d eventos, núcleos: %u\n", clientes, recibos.load(), eventosPorLote,
                std::thread::hardware_concurrency());
    // For example, 40 batches in 2 s give 20 batches/s and 1 000 events/s.
    std::printf("recibos por segundo:                         %10.1f lotes/s (%0.1f eventos/s)\n",
                recibos / tempoRecibos, recibos * eventosPorLote / tempoRecibos);
    std::printf(
        "eventos validados e verificados por segundo: %10.1f eventos/s (do primeiro envio ao último resultado)\n",
        processados / total);
    std::printf("CPU do simulador: %0.2f s (%0.3f ms por evento), %0.2f núcleos em média\n", cpu,
                processados > 0 ? 1000.0 * cpu / processados : 0.0, cpu / total);
    std::printf("openssl speed rsa2048, verificações/s (1 núcleo): %10.1f\n", verifica);
    fs::remove_all(pasta);
    // Status 1 if any client's send or poll failed.
    return falhas == 0 ? 0 : 1;
}
