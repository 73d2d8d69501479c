// tarvex-cli abrir / historico run as separate processes over a made-up company.
#include "payroll/dbf/Tabela.h"
#include "support/EmpresaTeste.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn, so each child inherits the variables that SetUp and the tests set or
// unset, such as TARVEX_PASTA_INI and TARVEX_RAIZ.
extern char** environ;

using tarvex::teste::EmpresaTeste;
namespace dbf = tarvex::dbf;
namespace fs = std::filesystem;

namespace {

// posix_spawn does not search PATH, so argv[0] has to be this full path built from the
// TARVEX_BIN_DIR macro.
const std::string kCli = std::string(TARVEX_BIN_DIR) + "/tarvex-cli";

// A child process with its standard output and error on one pipe. Killed when still running at
// destruction.
class Processo {
public:
    // The pipe's write end becomes both descriptor 1 and descriptor 2 in the child, so stdout and
    // stderr reach one buffer in the order written. The child then closes both original pipe ends,
    // so only the duplicates keep the pipe open.
    explicit Processo(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_adddup2(&acoes, fds[1], 1);
        posix_spawn_file_actions_adddup2(&acoes, fds[1], 2);
        posix_spawn_file_actions_addclose(&acoes, fds[0]);
        posix_spawn_file_actions_addclose(&acoes, fds[1]);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // A failed spawn leaves pid_ at -1, so the destructor sends no signal. Reads then see
        // end-of-file at once, because the parent closes its write end just below.
        if (posix_spawn(&pid_, argv[0], &acoes, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&acoes);
        // Without this close the parent would hold the write end, read would never return 0 after
        // the child exits, and Espera and Fim would block forever.
        close(fds[1]);
        fd_ = fds[0];
    }
    // The SIGKILL is sent only when Fim never reaped the child, for example when an ASSERT leaves
    // a test early while a "--manter" process still runs. The waitpid then reaps it.
    ~Processo() {
        if (pid_ > 0 && !terminou_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    Processo(const Processo&) = delete;
    Processo& operator=(const Processo&) = delete;

    // Reads until the output contains the text (or the pipe closes).
    bool Espera(const std::string& texto) {
        char buf[512];
        // The whole of saida_ is searched each pass, so text split across two reads is still
        // found. Anything read here stays in saida_ for Saida and for Fim's later appends. The
        // method returns false on end-of-file or a read error, such as when the child exits
        // without printing the text.
        while (saida_.find(texto) == std::string::npos) {
            ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) return false;
            saida_.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Reads everything and returns the exit code.
    int Fim() {
        char buf[512];
        ssize_t n;
        // The pipe is drained before waitpid, so a child blocked writing to a full pipe can finish
        // instead of deadlocking with the parent.
        while ((n = read(fd_, buf, sizeof buf)) > 0)
            saida_.append(buf, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(pid_, &status, 0);
        terminou_ = true;
        // A child ended by a signal gives -1, not an exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Waiting through Fim means the process is gone before the caller starts the next one. The
    // tests rely on this to find the company's hold released.
    void Termina() {
        kill(pid_, SIGTERM);
        Fim();
    }
    const std::string& Saida() const { return saida_; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    // Set once the child is reaped, so the destructor never signals a pid that may already belong
    // to another process.
    bool terminou_ = false;
    std::string saida_;
};

class ComandosEmpresa : public ::testing::Test {
protected:
    EmpresaTeste emp{"cli"};
    void SetUp() override {
        // No keyring and a settings folder of the test's own.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The CLI processes started later inherit this through environ.
        setenv("TARVEX_PASTA_INI", emp.sistema.c_str(), 1);
    }
};

TEST_F(ComandosEmpresa, AbrirMostraOCabecalho) {
    Processo p({kCli, "abrir", emp.empresa.string(), "--usuario", "ana"});
    // Fim runs first so the whole output is in saida_ before any find.
    EXPECT_EQ(p.Fim(), 0) << p.Saida();
    EXPECT_NE(p.Saida().find("Empresa: COMERCIAL EXEMPLO LTDA\n"), std::string::npos) << p.Saida();
    EXPECT_NE(p.Saida().find("CNPJ: 11222333000181\n"), std::string::npos);
    EXPECT_NE(p.Saida().find("Mês da folha: 2024-05\n"), std::string::npos);
    EXPECT_NE(p.Saida().find("Ambiente: Ambiente de Testes/Homologação\n"), std::string::npos);
    EXPECT_NE(p.Saida().find("Instalação: 00001\n"), std::string::npos);
}

TEST_F(ComandosEmpresa, AbrirLembraDoProtocoloPendente) {
    // A history row carrying a PROTOCOLO, for the reminder that shortcut 8 is expected to print
    // when abrir runs.
    emp.Inclui(emp.empresa, "ES_HIST.dbf",
               {{"COD_REG", 1},
                {"EVENTO", "S-2200"},
                {"TIPO", "Funcionário"},
                {"TIPO_REG", 51},
                {"REGISTRO", "000012"},
                {"PROTOCOLO", "1.2.201406.0000000000000000011"}});
    Processo p({kCli, "abrir", emp.empresa.string(), "--atalho", "8"});
    EXPECT_EQ(p.Fim(), 0) << p.Saida();
    EXPECT_NE(p.Saida().find("Favor Consulta Retorno \n\nProtocolo:1.2.201406.0000000000000000011\n"
                             "Registro:S-2200\nFuncionário :000012\n"),
              std::string::npos)
        << p.Saida();
}

TEST_F(ComandosEmpresa, SegundoOperadorRecusadoEmOutroProcesso) {
    // "--manter 60" keeps the first process holding the company. Waiting for "acesso exclusivo"
    // ensures the second process starts only after the hold exists, so the refusal does not depend
    // on timing.
    Processo primeiro({kCli, "abrir", emp.empresa.string(), "--manter", "60"});
    ASSERT_TRUE(primeiro.Espera("acesso exclusivo")) << primeiro.Saida();

    Processo segundo({kCli, "abrir", emp.empresa.string()});
    EXPECT_EQ(segundo.Fim(), 1) << segundo.Saida();
    EXPECT_NE(segundo.Saida().find("Outro Usuário Esta no Modulo eSocial, ou esta editando o ES_1000 da empresa."),
              std::string::npos)
        << segundo.Saida();
    // A refused open must not reach the header.
    EXPECT_EQ(segundo.Saida().find("Empresa: "), std::string::npos);

    // Shortcut 81 only looks at the history: it opens beside the hold.
    Processo consulta({kCli, "abrir", emp.empresa.string(), "--atalho", "81", "--selecao", "1"});
    EXPECT_EQ(consulta.Fim(), 0) << consulta.Saida();
    EXPECT_NE(consulta.Saida().find("Ambiente: Ambiente Produção/Real"), std::string::npos);

    // The hold ends with the process that took it.
    primeiro.Termina();
    Processo terceiro({kCli, "abrir", emp.empresa.string()});
    EXPECT_EQ(terceiro.Fim(), 0) << terceiro.Saida();
}

TEST_F(ComandosEmpresa, AbrirSemTabelaDeInicioFalha) {
    // Without this table abrir must fail with exit code 1 and name the table.
    fs::remove(emp.empresa / "FUNCIONA.dbf");
    Processo p({kCli, "abrir", emp.empresa.string()});
    EXPECT_EQ(p.Fim(), 1);
    EXPECT_NE(p.Saida().find("Situação Atípica encontrado no Sistema\n\n\n"), std::string::npos) << p.Saida();
    EXPECT_NE(p.Saida().find("FUNCIONA"), std::string::npos) << p.Saida();
}

TEST_F(ComandosEmpresa, HistoricoEmOrdemDeCodReg) {
    // The rows are inserted as 3, 1, 2, so output in the order 1, 2, 3 shows sorting by COD_REG
    // rather than insertion order.
    for (int cod : {3, 1, 2})
        emp.Inclui(emp.empresa, "ES_HIST.dbf",
                   {{"COD_REG", cod}, {"EVENTO", "S-1010"}, {"TIPO_REG", 49}, {"REGISTRO", std::to_string(cod)}});
    Processo p({kCli, "historico", emp.empresa.string()});
    ASSERT_EQ(p.Fim(), 0) << p.Saida();
    std::vector<std::string> linhas;
    std::string s = p.Saida();
    // Each newline ends a line. A trailing newline adds no empty entry, because i then equals
    // s.size() and the loop stops.
    for (std::size_t i = 0, j; i < s.size(); i = j + 1) {
        j = s.find('\n', i);
        if (j == std::string::npos) j = s.size();
        linhas.push_back(s.substr(i, j - i));
    }
    ASSERT_GE(linhas.size(), 4u);
    // rfind(x, 0) == 0 is a starts-with test: the search may begin only at position 0.
    EXPECT_EQ(linhas[0].rfind("COD_REG\tEVENTO\tTIPO\tTIPO_REG\tREGISTRO", 0), 0u) << linhas[0];
    EXPECT_EQ(linhas[1].rfind("1\tS-1010\t", 0), 0u) << linhas[1];
    EXPECT_EQ(linhas[2].rfind("2\tS-1010\t", 0), 0u) << linhas[2];
    EXPECT_EQ(linhas[3].rfind("3\tS-1010\t", 0), 0u) << linhas[3];
}

// The generator's sample company opens and lists its history, the company folder given as the
// payroll suite writes it (backslashes, upper case) under TARVEX_RAIZ.
TEST_F(ComandosEmpresa, EmpresaExemplo) {
    const fs::path sistema = emp.sistema / "exemplo";
    Processo gera({kCli, "empresa-exemplo", sistema.string()});
    ASSERT_EQ(gera.Fim(), 0) << gera.Saida();
    // The variable is set only around the abrir spawn and unset right after, so later processes
    // and tests do not inherit it.
    setenv("TARVEX_RAIZ", emp.sistema.c_str(), 1);
    // The folder was created as "exemplo", so this opens only if the CLI matches the upper-case,
    // backslash-separated name without regard to case.
    Processo abre({kCli, "abrir", "\\EXEMPLO\\FIRMA01", "--usuario", "ana"});
    const int rc = abre.Fim();
    unsetenv("TARVEX_RAIZ");
    EXPECT_EQ(rc, 0) << abre.Saida();
    EXPECT_NE(abre.Saida().find("Mês da folha: 2024-05\n"), std::string::npos) << abre.Saida();
    // The sample's history starts empty: the header alone.
    Processo lista({kCli, "historico", (sistema / "FIRMA01").string()});
    EXPECT_EQ(lista.Fim(), 0) << lista.Saida();
    EXPECT_EQ(lista.Saida().rfind("COD_REG\tEVENTO", 0), 0u) << lista.Saida();
    // No line starts with "1\t", so the list has no data row with COD_REG 1.
    EXPECT_EQ(lista.Saida().find("\n1\t"), std::string::npos) << lista.Saida();
}

// Two company folders whose names differ only in case: every command opens the one named, and a
// name that matches neither exactly but both without regard to case is refused naming both.
TEST_F(ComandosEmpresa, PastasQueDiferemSoNaCaixa) {
    const fs::path minusc = emp.sistema / "firma01";
    // The lower-case copy sits beside the original, which needs a case-sensitive filesystem.
    fs::copy(emp.empresa, minusc, fs::copy_options::recursive);
    {
        // The inner scope closes the table and connection before any CLI process opens the folder.
        dbf::TConexao con(minusc);
        dbf::TTabela dados(con, "DADOS.dbf");
        dados.Open();
        dados.First();
        dados.Edit();
        dados.Campo("EMPRESA").SetAsString("FILIAL MINUSCULA LTDA");
        dados.Post();
    }
    // Each folder gets a distinct COD_REG and EVENTO pair, so the history output shows which
    // folder was actually read.
    emp.Inclui(minusc, "ES_HIST.dbf", {{"COD_REG", 7}, {"EVENTO", "S-1020"}, {"TIPO_REG", 49}, {"REGISTRO", "m"}});
    emp.Inclui(emp.empresa, "ES_HIST.dbf", {{"COD_REG", 5}, {"EVENTO", "S-1010"}, {"TIPO_REG", 49}, {"REGISTRO", "M"}});

    struct Caso {
        fs::path pasta;
        std::string empresa, historico, outroHistorico;
    };
    // For each folder: hold it, check that the other folder still opens and the same folder is
    // refused, then check historico and sql against that folder's own data.
    for (const Caso& c : {Caso{minusc, "FILIAL MINUSCULA LTDA", "7\tS-1020", "5\tS-1010"},
                          Caso{emp.empresa, "COMERCIAL EXEMPLO LTDA", "5\tS-1010", "7\tS-1020"}}) {
        SCOPED_TRACE(c.pasta.string());
        // abrir holds the company it names: the other one opens beside the hold.
        Processo aberta({kCli, "abrir", c.pasta.string(), "--manter", "60"});
        ASSERT_TRUE(aberta.Espera("acesso exclusivo")) << aberta.Saida();
        EXPECT_NE(aberta.Saida().find("Empresa: " + c.empresa + "\n"), std::string::npos) << aberta.Saida();
        const fs::path outra = c.pasta == minusc ? emp.empresa : minusc;
        Processo segunda({kCli, "abrir", outra.string()});
        EXPECT_EQ(segunda.Fim(), 0) << segunda.Saida();
        Processo mesma({kCli, "abrir", c.pasta.string()});
        EXPECT_EQ(mesma.Fim(), 1) << mesma.Saida();
        aberta.Termina();

        Processo hist({kCli, "historico", c.pasta.string()});
        EXPECT_EQ(hist.Fim(), 0) << hist.Saida();
        EXPECT_NE(hist.Saida().find("\n" + c.historico + "\t"), std::string::npos) << hist.Saida();
        EXPECT_EQ(hist.Saida().find("\n" + c.outroHistorico + "\t"), std::string::npos) << hist.Saida();

        Processo sql({kCli, "sql", c.pasta.string(), "select EMPRESA from DADOS"});
        EXPECT_EQ(sql.Fim(), 0) << sql.Saida();
        EXPECT_NE(sql.Saida().find(c.empresa), std::string::npos) << sql.Saida();
    }

    // Neither exact: both candidates named, nothing opened.
    const std::string ambigua = (emp.sistema / "Firma01").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{kCli, "abrir", ambigua}, std::vector<std::string>{kCli, "historico", ambigua},
          std::vector<std::string>{kCli, "sql", ambigua, "select EMPRESA from DADOS"}}) {
        Processo p(args);
        // Each command must fail, name both candidates, and print no header.
        EXPECT_NE(p.Fim(), 0) << args[1] << ": " << p.Saida();
        EXPECT_NE(p.Saida().find("FIRMA01"), std::string::npos) << args[1] << ": " << p.Saida();
        EXPECT_NE(p.Saida().find("firma01"), std::string::npos) << args[1] << ": " << p.Saida();
        EXPECT_EQ(p.Saida().find("Empresa: "), std::string::npos) << args[1] << ": " << p.Saida();
    }
}

} // namespace
