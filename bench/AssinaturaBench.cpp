// Signing and validating a typical table event (S-1000) against OpenSSL's raw RSA-2048 signing
// rate, measured in the same run. The key and certificate are made in memory at start-up.
#include "transmission/DFeSSL.h"
#include "transmission/OpenSSLPtr.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <openssl/rsa.h>
#include <stdexcept>

namespace {

using namespace tarvex;

// Holds the generated RSA key and the same key with its certificate serialized as DER PKCS#12
// bytes, which TDFeSSL loads from memory.
struct TChaveTeste {
    ossl::EVP_PKEYPtr chave;
    std::string pfx;
};

// Built once, on the first call, as a function-local static, so every benchmark shares one key and
// the cost of generating it stays out of all timings.
TChaveTeste& Chave() {
    static TChaveTeste t = [] {
        TChaveTeste r;
        r.chave.reset(EVP_RSA_gen(2048));
        ossl::X509Ptr cert(X509_new());
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 4242);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
        X509_NAME* nome = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>("EMPRESA EXEMPLO LTDA:11222333000181"), -1,
                                   -1, 0);
        // Issuer set to the subject name, so the certificate is self-signed.
        X509_set_issuer_name(cert.get(), nome);
        X509_set_pubkey(cert.get(), r.chave.get());
        // Signed with its own key; the certificate needs a signature before PKCS12_create packs
        // it.
        X509_sign(cert.get(), r.chave.get(), EVP_sha256());
        char senha[] = "bench";
        // The password given here must match the one passed to SetSenha in Prepara, or
        // CarregarCertificado cannot open the bytes.
        ossl::PKCS12Ptr p12(PKCS12_create(senha, nullptr, r.chave.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
        unsigned char* der = nullptr;
        // Passed a pointer to null, i2d_PKCS12 allocates the buffer itself and returns its length;
        // the bytes are copied into pfx and then freed.
        int n = i2d_PKCS12(p12.get(), &der);
        r.pfx.assign(reinterpret_cast<char*>(der), static_cast<size_t>(n));
        OPENSSL_free(der);
        return r;
    }();
    return t;
}

// Reads the whole sample file as raw bytes; a file that cannot be opened yields an empty string.
std::string Evento() {
    std::ifstream f(std::string(TARVEX_SOURCE_DIR) + "/tests/data/transmission/S1000.xml", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

const std::string kEsquema = std::string(TARVEX_SHARED_DIR) + "/schemas/v02_04_02/evtInfoEmpregador.xsd";

// Filled by the two benchmarks that keep their own clock; the value left is the one from the
// library's last call of each benchmark function.
double gEventosPorSegundo = 0, gAssinaturasPorSegundo = 0;

// CarregarCertificado comes last, after the PFX bytes and their password are set.
void Prepara(TDFeSSL& ssl) {
    ssl.SetSSLLib(TSSLLib::libWinCrypt);
    ssl.SSLDgst = TSSLDgst::dgstSHA256;
    ssl.SetDadosPFX(Chave().pfx);
    ssl.SetSenha("bench");
    ssl.CarregarCertificado();
}

void BM_AssinarEValidarS1000(benchmark::State& state) {
    TDFeSSL ssl;
    Prepara(ssl);
    const std::string xml = Evento();
    std::string msg;
    // One untimed sign-and-validate first: a failure throws with the validator's message, so the
    // benchmark stops instead of timing failed validations.
    if (!ssl.Validar(ssl.Assinar(xml, "eSocial", "evtInfoEmpregador", "", "", "", "ID"), kEsquema, msg))
        throw std::runtime_error(msg);
    // A clock of its own, besides the library's, so main can compare rates. For example, 4 000
    // iterations in 2 s give 2 000 events per second.
    const auto inicio = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string assinado = ssl.Assinar(xml, "eSocial", "evtInfoEmpregador", "", "", "", "ID");
        benchmark::DoNotOptimize(ssl.Validar(assinado, kEsquema, msg));
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
    gEventosPorSegundo = static_cast<double>(state.iterations()) / s.count();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AssinarEValidarS1000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_AssinarS1000(benchmark::State& state) {
    TDFeSSL ssl;
    Prepara(ssl);
    const std::string xml = Evento();
    for (auto _ : state)
        benchmark::DoNotOptimize(ssl.Assinar(xml, "eSocial", "evtInfoEmpregador", "", "", "", "ID"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AssinarS1000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ValidarS1000(benchmark::State& state) {
    TDFeSSL ssl;
    Prepara(ssl);
    const std::string assinado = ssl.Assinar(Evento(), "eSocial", "evtInfoEmpregador", "", "", "", "ID");
    std::string msg;
    for (auto _ : state)
        benchmark::DoNotOptimize(ssl.Validar(assinado, kEsquema, msg));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidarS1000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The reference: one RSA-2048 PKCS#1 v1.5 SHA-256 signature of a short text, nothing else.
void BM_RSA2048AssinaturaPura(benchmark::State& state) {
    EVP_PKEY* chave = Chave().chave.get();
    const std::string dados(600, 'x');
    // 256 bytes is the size of an RSA-2048 signature (2048 bits / 8).
    std::string assinatura(256, '\0');
    const auto inicio = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ossl::EVP_MD_CTXPtr ctx(EVP_MD_CTX_new());
        // EVP_DigestSign uses n both as the buffer size in and the signature length out, so it is
        // reset on every iteration.
        size_t n = assinatura.size();
        EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, chave);
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &n,
                       reinterpret_cast<const unsigned char*>(dados.data()), dados.size());
        benchmark::DoNotOptimize(assinatura.data());
    }
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
    gAssinaturasPorSegundo = static_cast<double>(state.iterations()) / s.count();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RSA2048AssinaturaPura)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Printed only when both rates were measured; a filter that skips either benchmark leaves its
    // rate at zero. For example, 600 events/s against 1 200 signatures/s gives 0.50.
    if (gEventosPorSegundo > 0 && gAssinaturasPorSegundo > 0)
        std::printf("\nS-1000 assinado e validado: %.1f/s; RSA-2048 puro: %.1f/s; razão %.2f (meta >= 0,50)\n",
                    gEventosPorSegundo, gAssinaturasPorSegundo, gEventosPorSegundo / gAssinaturasPorSegundo);
    return 0;
}
