// The operator's whole run at speed: a sample company with 1 000 pay items (S-1010) taken through
// generate, sign, validate, send, poll and record against esocial-sim (its own process, processing
// delay 0), the poll waits at zero. Every receipt is written to ES_HIST and to the pay item with
// the tables' synchronous writes on (fdatasync before a write is reported), as the program runs.
// Prints the events recorded per second and the raw RSA-2048 signing rate measured in the same run
// (one core, OpenSSL), and their ratio.
//
//   bench-geracao [rubricas]
#include "app/TSessao.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/TPortaUIGravador.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tarvex;
namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

namespace {

class TSemEspera : public app::TRelogio {
public:
    void Espera(int) override {}
};

// Where the run's time goes: each wait-dialog line is charged with the time until the next one.
class TPortaCronometrada : public app::TPortaUIGravador {
public:
    void AguardeAdiciona(const std::string& linha) override {
        Marca(linha);
        app::TPortaUIGravador::AguardeAdiciona(linha);
    }
    void AguardeSubstituiUltima(const std::string& linha) override {
        Marca(linha);
        app::TPortaUIGravador::AguardeSubstituiUltima(linha);
    }
    void Encerra() { Marca({}); }
    void Imprime() const {
        std::vector<std::pair<double, std::string>> fases;
        for (const auto& [linha, s] : tempos)
            fases.emplace_back(s, linha);
        std::sort(fases.rbegin(), fases.rend());
        std::printf("tempo após cada linha do aguarde (maiores):\n");
        for (std::size_t i = 0; i < fases.size() && i < 8; ++i)
            std::printf("  %8.3f s  %s\n", fases[i].first, fases[i].second.c_str());
    }
    bool ligado = false;

private:
    void Marca(const std::string& linha) {
        const auto agora = Relogio::now();
        if (ligado && !ultima.empty()) tempos[ultima] += std::chrono::duration<double>(agora - desde).count();
        // Lines that carry a number or code are grouped by their first words.
        ultima = linha.substr(0, linha.find_first_of("0123456789"));
        desde = agora;
    }
    std::map<std::string, double> tempos;
    std::string ultima;
    Relogio::time_point desde;
};

// Signatures per second of one core: RSA-2048 over a SHA-256 digest, as the events are signed.
double AssinaturasPorSegundo() {
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    if (chave == nullptr) return 0;
    const unsigned char dados[32] = {1, 2, 3};
    unsigned char assinatura[512];
    int n = 0;
    const auto inicio = Relogio::now();
    double passou = 0;
    while (passou < 2.0) {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        std::size_t tam = sizeof assinatura;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, chave);
        EVP_DigestSign(ctx, assinatura, &tam, dados, sizeof dados);
        EVP_MD_CTX_free(ctx);
        ++n;
        passou = std::chrono::duration<double>(Relogio::now() - inicio).count();
    }
    EVP_PKEY_free(chave);
    return n / passou;
}

// CPU seconds (user + system) this process has used so far.
double CpuProprio() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// CPU seconds (user + system) the simulator's process has used so far, from /proc.
double CpuDe(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    std::getline(f, linha);
    const auto fecha = linha.rfind(')');
    if (fecha == std::string::npos) return 0;
    std::istringstream campos(linha.substr(fecha + 2));
    std::string c;
    double utime = 0, stime = 0;
    // Fields after the name: state is the 3rd field of the line; utime and stime the 14th and 15th.
    for (int i = 3; i <= 15 && campos >> c; ++i) {
        if (i == 14) utime = std::stod(c);
        if (i == 15) stime = std::stod(c);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t IniciaSimulador(const std::string& pki, const std::string& pasta, std::string& url) {
    int tubo[2];
    if (pipe(tubo) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tubo[1], 1);
        close(tubo[0]);
        execl(TARVEX_BIN_DIR "/esocial-sim", "esocial-sim", "--porta", "0", "--certificado",
              (pki + "/servidor-cadeia.pem").c_str(), "--chave", (pki + "/servidor.key").c_str(), "--ac-clientes",
              (pki + "/cadeia.pem").c_str(), "--esquemas", TARVEX_SHARED_DIR "/schemas", "--dados",
              (pasta + "/dados").c_str(), "--atraso-processamento", "0", "--gravar-servicos",
              (pasta + "/eSocialServicos.ini").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tubo[1]);
    char b[512];
    const ssize_t n = read(tubo[0], b, sizeof b - 1);
    close(tubo[0]);
    if (n <= 0) return -1;
    url.assign(b, static_cast<std::size_t>(n));
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    const int rubricas = argc > 1 ? std::atoi(argv[1]) : 1000;
    char modelo[] = "/tmp/bench-geracao-XXXXXX";
    if (mkdtemp(modelo) == nullptr) return 1;
    const std::string pasta = modelo;
    const std::string pki = pasta + "/pki";
    if (std::system(
            ("SENHA=bench bash '" TARVEX_SOURCE_DIR "/tools/gerar-certificados-teste.sh' '" + pki + "' >/dev/null")
                .c_str()) != 0)
        return 1;
    std::string url;
    const pid_t sim = IniciaSimulador(pki, pasta, url);
    if (sim < 0) return 1;

    // The company: the test certificate's CNPJ, the pay items added to the sample's.
    exemplo::TOpcoesExemplo o;
    o.funcionarios = 2;
    o.raizCnpj = "11222333";
    exemplo::CriaEmpresaExemplo(pasta + "/sistema", o);
    const fs::path empresa = fs::path(pasta) / "sistema" / "FIRMA01";
    const fs::path programa = fs::path(pasta) / "programa";
    fs::create_directories(programa);
    if (std::system(("'" TARVEX_BIN_DIR "/tarvex-cli' esquemas importar '" TARVEX_SHARED_DIR "/schemas' '" +
                     (programa / "Schemas").string() + "' >/dev/null")
                        .c_str()) != 0)
        return 1;
    fs::copy_file(pasta + "/eSocialServicos.ini", programa / "eSocialServicos.ini");
    {
        app::TFormDadosEmpresa d;
        d.edtCertificadoDiretorio = pki + "/empresa.pfx";
        d.eCertificadoSenha.Define("bench");
        d.edt_UF = "SP";
        d.edt_IDTRANSMISSOR = "11222333000181";
        d.cVersaoWebService = 1;
        d.edt_AC_SERVIDOR = pki + "/raiz.pem";
        auto cofre = app::CriaCofreAusente();
        const std::string chave = Maiusculas(empresa.string()); // as the form keys its settings
        d.GravaConfiguracoes((programa / app::TFormDadosEmpresa::kArquivoIni).string(), chave, *cofre);
    }

    TPortaCronometrada porta;
    app::TSessao sessao(porta, app::CriaCofreAusente(), app::TConfigInicio{programa, programa},
                        std::make_unique<TSemEspera>());
    if (!sessao.Abre({empresa.string(), "BENCH"})) {
        std::fprintf(stderr, "a empresa não abriu: %s\n",
                     porta.eventos.empty() ? "" : porta.eventos.back().texto.c_str());
        kill(sim, SIGTERM);
        return 1;
    }
    {
        // Through the session's table: its index files are kept up to date.
        exemplo::CompletaRubricas(sessao.DM().Tabela("adst_EVENTOS"), rubricas, 1000);
        auto& q = sessao.DM().Consulta("adsq_Eventos");
        q.Close();
        q.Open();
    }
    auto gera = [&](const char* evento) {
        app::TPedidoGeracao pedido;
        pedido.eventos = {evento};
        porta.eventos.clear();
        porta.linhasAguarde.clear();
        return sessao.geracao.Gera(pedido);
    };
    if (gera("S-1000") != app::TFimGeracao::Concluido) {
        std::fprintf(stderr, "S-1000 não concluído\n");
        kill(sim, SIGTERM);
        return 1;
    }

    // The S-1000 above used sequence 1 in its identifier, as pay item 1 does: in the same second
    // the run would rightly wait for the next one. That wait belongs to the set-up, not to the
    // run, so the clock starts at a fresh second.
    {
        const std::time_t agora = std::time(nullptr);
        while (std::time(nullptr) == agora)
            usleep(1000);
    }
    int lotes = 0;
    porta.ligado = true;
    const double cpuInicio = CpuProprio(), cpuSimInicio = CpuDe(sim);
    const auto inicio = Relogio::now();
    for (;;) {
        const auto fim = gera("S-1010");
        if (fim == app::TFimGeracao::SemEventos) break;
        ++lotes;
        if (fim != app::TFimGeracao::Concluido) {
            std::fprintf(stderr, "lote %d terminou sem resultado final\n", lotes);
            break;
        }
    }
    const double segundos = std::chrono::duration<double>(Relogio::now() - inicio).count();
    const double cpuCliente = CpuProprio() - cpuInicio, cpuSim = CpuDe(sim) - cpuSimInicio;
    porta.Encerra();
    sessao.Fecha();
    kill(sim, SIGTERM);
    waitpid(sim, nullptr, 0);

    int gravados = 0;
    {
        dbf::TTabela h;
        h.AbreArquivo(empresa / "ES_HIST.dbf");
        for (h.First(); !h.Eof(); h.Next())
            gravados += Trim(h.Campo("EVENTO").AsString()) == "S-1010" && Trim(h.Campo("COD_RET").AsString()) == "201";
    }
    const double porSegundo = gravados / segundos;
    const double rsa = AssinaturasPorSegundo();
    std::printf("rubricas: %d, lotes: %d, recibos gravados: %d em %.2f s\n", rubricas, lotes, gravados, segundos);
    std::printf("eventos gravados por segundo (execução inteira): %10.1f\n", porSegundo);
    std::printf("assinaturas RSA-2048/SHA-256 por segundo (1 núcleo): %10.1f\n", rsa);
    std::printf("razão: %.3f (meta: 0,5)\n", rsa > 0 ? porSegundo / rsa : 0.0);
    // The CPU the run needs per event bounds its rate on this machine however the waits overlap.
    const long nucleos = sysconf(_SC_NPROCESSORS_ONLN);
    if (gravados > 0) {
        const double porEvento = (cpuCliente + cpuSim) / gravados;
        std::printf("CPU por evento: Tarvex %.3f ms, simulador %.3f ms; com %ld núcleos o teto é %.1f eventos/s "
                    "(razão %.3f)\n",
                    1000 * cpuCliente / gravados, 1000 * cpuSim / gravados, nucleos, nucleos / porEvento,
                    rsa > 0 ? nucleos / porEvento / rsa : 0.0);
    }
    porta.Imprime();
    fs::remove_all(pasta);
    return gravados == rubricas ? 0 : 1;
}
