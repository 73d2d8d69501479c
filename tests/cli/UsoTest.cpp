// tarvex-cli as an operator meets it, run as a separate process: every command's help in
// Portuguese with examples, and a table of wrong invocations with their message, the output it
// goes to and the exit code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Declared so the child's environment can be built from the test's own, minus the variables
// filtered out below.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// TARVEX_BIN_DIR is a string literal from the build, joined here to the program name.
const std::string kPrograma = std::string(TARVEX_BIN_DIR) + "/tarvex-cli";

// codigo stays -1 when posix_spawn fails or when the child ends other than by exit, for example by
// a signal.
struct TResultado {
    int codigo = -1;
    std::string saida, erro;
};

// Reads the whole file as bytes. For a file that could not be opened, the result is an empty
// string.
std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs tarvex-cli in a session of its own (no controlling terminal, so nothing can be asked),
// without TARVEX_SENHA and without a keyring; standard output and error kept apart.
TResultado Executa(const std::vector<std::string>& args, const fs::path& temp) {
    // Both files live in the given folder and are truncated on each run, so one call sees only its
    // own output. Calls that share a folder must not run at the same time.
    const fs::path out = temp / "stdout", err = temp / "stderr";
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // Standard input comes from /dev/null, so any read gets end of file at once instead of
    // waiting.
    posix_spawn_file_actions_addopen(&acoes, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&acoes, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // POSIX_SPAWN_SETSID starts a new session with no controlling terminal, so the program cannot
    // open a terminal to ask for a password. SemSenhaSemTerminal depends on this.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    // argv[0] is the program path, followed by the caller's arguments.
    std::vector<std::string> todos{kPrograma};
    todos.insert(todos.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : todos)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> ambiente;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        // rfind(x, 0) == 0 is a prefix test. "TARVEX_SENHA" has no "=", so any variable whose name
        // starts with it is dropped too. Removing DBUS_SESSION_BUS_ADDRESS leaves the child no
        // session bus to find a keyring on.
        if (v.rfind("TARVEX_SENHA", 0) == 0 || v.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0 ||
            v.rfind("TARVEX_RAIZ=", 0) == 0)
            continue;
        ambiente.push_back(v);
    }
    // Points the program's settings folder at the test folder, so the user's own settings are
    // neither read nor written.
    ambiente.push_back("TARVEX_PASTA_INI=" + temp.string());
    ambiente.push_back("TARVEX_DBF_SEM_SYNC=1");
    std::vector<char*> envp;
    for (auto& a : ambiente)
        envp.push_back(a.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    TResultado r;
    if (posix_spawn(&pid, kPrograma.c_str(), &acoes, &attr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal reports -1, not a code the cases below could match.
        r.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&acoes);
    posix_spawnattr_destroy(&attr);
    // The output files are read after waitpid, when the child has closed them.
    r.saida = Le(out);
    r.erro = Le(err);
    return r;
}

// A folder of its own for the whole suite: a sample company, documents and a schema.
class Ambiente {
public:
    // mkdtemp replaces the XXXXXX in place and returns the same buffer, which raiz copies before
    // modelo goes out of scope.
    Ambiente() {
        char modelo[] = "/tmp/tarvex-uso-XXXXXX";
        raiz = mkdtemp(modelo);
        // A sample company with 3 employees goes under raiz/sis. The cases below use sis/FIRMA01
        // inside it and expect sis/FIRMA99 to be absent.
        const TResultado r = Executa({"empresa-exemplo", (raiz / "sis").string(), "--funcionarios", "3"}, raiz);
        // The exception leaves Pasta() and fails the calling test. Under C++ rules, the static's
        // construction is tried again on the next call.
        if (r.codigo != 0) throw std::runtime_error("empresa-exemplo: " + r.erro);
        Grava("mal.xml", "<?xml version=\"1.0\"?>\n<a>\n  <b>\n</a>\n");
        // An internal DTD with an entity, for XmlComDtd.
        Grava("dtd.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY x \"y\">]>\n<a>&x;</a>\n");
        Grava("s.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                       "<xs:element name=\"a\"><xs:complexType><xs:sequence>"
                       "<xs:element name=\"n\" type=\"xs:int\"/></xs:sequence></xs:complexType></xs:element>"
                       "</xs:schema>\n");
        Grava("invalido.xml", "<a>\n<n>abc</n>\n</a>\n");
        Grava("valido.xml", "<a><n>12</n></a>\n");
        // Has evtInfoEmpregador but not evtTabRubrica, the element AssinarSemOElemento asks for.
        Grava("evento.xml", "<eSocial><evtInfoEmpregador Id=\"ID1\"/></eSocial>");
        fs::create_directories(raiz / "cheia");
        // A folder that is not empty, for ExemploEmPastaCheia and PastaCheiaFicaComoEstava.
        Grava("cheia/LEIAME.txt", "não apagar");
        // Over the limit by one byte: refused before it is read.
        std::ofstream g(raiz / "grande.xml", std::ios::binary);
        g << "<a>";
        // Writing 3 bytes, seeking to offset 16777213 and writing 4 more gives 16777217 bytes,
        // with zero bytes in the gap. That is 16 MiB plus one, and XmlGrandeDemais expects "17 MB"
        // against "16 MB".
        g.seekp(16 * 1024 * 1024 - 3);
        g << "</a>";
    }
    // The error_code overload keeps the destructor from throwing. Because the object is a static,
    // this runs at program exit.
    ~Ambiente() {
        std::error_code ec;
        fs::remove_all(raiz, ec);
    }
    void Grava(const std::string& nome, const std::string& texto) const {
        std::ofstream f(raiz / nome, std::ios::binary);
        f << texto;
    }
    // "@/x" is x in the suite's folder.
    std::vector<std::string> Argumentos(const std::vector<std::string>& args) const {
        std::vector<std::string> r;
        for (const auto& a : args)
            r.push_back(a.rfind("@/", 0) == 0 ? (raiz / a.substr(2)).string() : a);
        return r;
    }
    fs::path raiz;
};

// Built on first use and shared by every test in the process. Anything a test writes under raiz,
// such as "grande", stays there for later tests.
Ambiente& Pasta() {
    static Ambiente a;
    return a;
}

// --- Help ------------------------------------------------------------------------------------

// The parser's own words and type names, which must not reach an operator.
const char* const kTextosDoParser[] = {"Options",  "Positionals", "Subcommands", "SUBCOMMAND", "OPTIONS",
                                       "REQUIRED", "TEXT",        " INT",        "UINT",       "FLOAT",
                                       "Excludes", "Needs",       " in [",       ":{",         "Usage",
                                       "Run with", "Exclui:",     "Requer:",     "OBRIGATÓRIO"};

// Every command the program knows, from the complete help ("Uso: tarvex-cli X ...").
std::vector<std::vector<std::string>> Comandos() {
    // Relies on every command's usage line starting with "Uso: tarvex-cli" in the complete help.
    const TResultado r = Executa({"--ajuda-completa"}, Pasta().raiz);
    std::vector<std::vector<std::string>> comandos;
    std::istringstream linhas(r.saida);
    for (std::string l; std::getline(linhas, l);) {
        if (l.rfind("Uso: tarvex-cli", 0) != 0) continue;
        // 15 is the length of "Uso: tarvex-cli", so parsing starts just after the program name.
        std::istringstream p(l.substr(15));
        std::vector<std::string> cmd;
        // Takes words while they start with a lowercase letter and stops at the first that does
        // not. "Uso: tarvex-cli dbf listar TABELA" gives {"dbf", "listar"}, and a line with only
        // options gives an empty vector.
        for (std::string w; p >> w && !w.empty() && w[0] >= 'a' && w[0] <= 'z';)
            cmd.push_back(w);
        comandos.push_back(cmd);
    }
    return comandos;
}

TEST(Ajuda, TodosOsComandosEmPortuguesComExemplo) {
    const auto comandos = Comandos();
    std::set<std::string> nomes;
    // Only one-word entries are top-level commands. Subcommands such as "dbf listar" are left out
    // of this check.
    for (const auto& c : comandos)
        if (c.size() == 1) nomes.insert(c[0]);
    for (const char* esperado : {"abrir", "historico", "assinar", "validar", "certificado", "empresa-exemplo", "sql",
                                 "enviar", "consultar", "exemplos", "dbf", "configurar-web"})
        EXPECT_TRUE(nomes.count(esperado)) << esperado;

    // Taken by value because "--help" is appended to the copy.
    for (auto cmd : comandos) {
        std::string nome = "tarvex-cli";
        for (const auto& c : cmd)
            nome += " " + c;
        cmd.push_back("--help");
        const TResultado r = Executa(cmd, Pasta().raiz);
        SCOPED_TRACE(nome);
        EXPECT_EQ(r.codigo, 0) << r.erro;
        EXPECT_TRUE(r.erro.empty()) << r.erro;
        EXPECT_NE(r.saida.find("Uso: " + nome), std::string::npos) << r.saida;
        // cmd already holds "--help", so any named command needs an example. Only the root help, a
        // bare "--help", is exempt.
        if (cmd.size() > 1) {
            EXPECT_NE(r.saida.find("Exemplo"), std::string::npos) << r.saida;
        }
        for (const char* t : kTextosDoParser)
            EXPECT_EQ(r.saida.find(t), std::string::npos) << "\"" << t << "\" em:\n" << r.saida;
        // Columns: a description starts at column 30 or on the next line, never glued to the name.
        std::istringstream linhas(r.saida);
        for (std::string l; std::getline(linhas, l);)
            if (l.rfind("  -", 0) == 0 && l.size() > 30) {
                EXPECT_EQ(l.substr(28, 2), "  ") << l;
            }
    }
}

TEST(Ajuda, CodigosDeSaidaEVersao) {
    const TResultado ajuda = Executa({"--help"}, Pasta().raiz);
    // The root help must state the exit codes that the invocation table below relies on.
    EXPECT_NE(ajuda.saida.find("Códigos de saída: 0 sucesso; 1 falha"), std::string::npos) << ajuda.saida;
    EXPECT_NE(ajuda.saida.find("2 uso inválido"), std::string::npos);
    // All three spellings must succeed and print a line starting with "tarvex-cli ".
    for (const char* v : {"--versao", "--version", "versao"}) {
        const TResultado r = Executa({v}, Pasta().raiz);
        EXPECT_EQ(r.codigo, 0) << v;
        EXPECT_EQ(r.saida.rfind("tarvex-cli ", 0), 0u) << v << ": " << r.saida;
    }
}

// --- Wrong invocations -----------------------------------------------------------------------

struct TCaso {
    // Becomes the gtest test name, so each one must be unique and a valid identifier.
    const char* nome;
    // May contain "@/" paths, which are resolved against the suite's folder when the case runs.
    std::vector<std::string> args;
    int codigo;
    const char* mensagem; // on standard error
};

// Lets gtest print the case by name in failure messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const TCaso& c) {
    return o << c.nome;
}

class Invocacao : public ::testing::TestWithParam<TCaso> {};

TEST_P(Invocacao, MensagemSaidaDeErroECodigo) {
    const TCaso& c = GetParam();
    const TResultado r = Executa(Pasta().Argumentos(c.args), Pasta().raiz);
    EXPECT_EQ(r.codigo, c.codigo) << r.erro;
    EXPECT_NE(r.erro.find(c.mensagem), std::string::npos) << "esperado: " << c.mensagem << "\nrecebido: " << r.erro;
    // Nothing of the work on standard output, nothing of the parser in English.
    EXPECT_EQ(r.saida.find("Empresa:"), std::string::npos) << r.saida;
    // These are parser texts in English, library internals, other messages and carriage returns,
    // none of which may reach the operator's error output.
    for (const char* t : {"is required", "not expected", "Run with", "excludes", "requires", "xmlParseDoc",
                          "basic_filebuf", "StoreName", "valor monetário", "Argumentos inválidos", "\r"})
        EXPECT_EQ(r.erro.find(t), std::string::npos) << t << " em " << r.erro;
    // Every usage error with arguments must point to --help. SemArgumentos, with no arguments, is
    // exempt.
    if (c.codigo == 2 && !c.args.empty()) {
        EXPECT_NE(r.erro.find("--help' para ver como usar"), std::string::npos) << r.erro;
    }
}

// Grouped by expected exit code: 2 for usage errors, 5 for a missing record, 1 for failures. The
// message is a substring that must appear on stderr.
const TCaso kCasos[] = {
    // Usage errors: exit 2, nothing done.
    {"SemArgumentos", {}, 2, "Uso: tarvex-cli"},
    {"ComandoDesconhecido", {"gerar-tudo"}, 2, "Argumento não esperado: gerar-tudo"},
    {"FaltaPasta", {"abrir"}, 2, "tarvex-cli abrir: Falta o argumento obrigatório PASTA_EMPRESA"},
    {"ArgumentoAMais", {"abrir", "@/sis/FIRMA01", "y"}, 2, "Argumento não esperado: y"},
    {"AtalhoNaoNumerico",
     {"abrir", "@/sis/FIRMA01", "--atalho", "abc"},
     2,
     "--atalho: \"abc\" não é um número inteiro maior ou igual a zero"},
    {"SelecaoNaoNumerica", {"abrir", "@/sis/FIRMA01", "--selecao", "xyz"}, 2, "--selecao: \"xyz\" não é"},
    {"ManterNaoNumerico", {"abrir", "@/sis/FIRMA01", "--manter", "abc"}, 2, "--manter: \"abc\" não é um número"},
    {"FaltaValorDaOpcao", {"abrir", "@/sis/FIRMA01", "--atalho"}, 2, "Falta o valor de --atalho"},
    {"GrupoForaDaFaixa",
     {"enviar", "@/sis/FIRMA01", "--grupo", "5", "a.xml"},
     2,
     "--grupo: \"5\" não é um número inteiro de 1 a 3"},
    {"FaltaGrupo", {"enviar", "@/sis/FIRMA01", "a.xml"}, 2, "Falta a opção obrigatória --grupo"},
    {"FaltaCertificado", {"certificado"}, 2, "Informe o certificado: --pfx ARQUIVO ou --serie NÚMERO"},
    {"PfxESerie", {"certificado", "--pfx", "a.pfx", "--serie", "12"}, 2, "não podem ser usados juntos"},
    {"FaltaSubcomando", {"exemplos"}, 2, "tarvex-cli exemplos: Falta o comando"},
    {"VersaoDeLeiaute",
     {"exemplos", "tabelas", "--saida", "x", "--esquemas", "y", "--pfx", "p", "--versao", "9"},
     2,
     "\"9\" não é aceito (use 02_04_01, 02_04_02)"},
    {"ModuloSemSerie",
     {"exemplos", "tabelas", "--saida", "x", "--esquemas", "y", "--pfx", "p", "--modulo", "m"},
     2,
     "--modulo exige --serie"},
    {"ExemploSemNome", {"empresa-exemplo", ""}, 2, "PASTA: não pode ser vazio"},
    {"ExemploSemFuncionarios",
     {"empresa-exemplo", "@/nova", "--funcionarios", "0"},
     2,
     "\"0\" não é um número inteiro de 1 a 1000000"},
    {"FlagComValor", {"exportar-web", "@/sis/FIRMA01", "--criar-tabelas=sim"}, 2, "--criar-tabelas"},
    {"GerarSemEventos", {"gerar", "@/sis/FIRMA01"}, 2, "Informe os eventos em --eventos (por exemplo S-1000)"},
    {"GerarEventoSemBuilder",
     {"gerar", "@/sis/FIRMA01", "--eventos", "S-2300"},
     2,
     "Evento S-2300 não é gerado por este comando (eventos: S-1000, S-1005, S-1010, S-1020, S-1030, S-1050, S-1070, "
     "S-1295, S-1298, S-1299)"},
    {"GerarIndicadorDeFechamentoInvalido",
     {"gerar", "@/sis/FIRMA01", "--eventos", "S-1299", "--fechamento", "remun,folha"},
     2,
     "Indicador de fechamento folha inválido: use remun, pgtos, aqprod, comprod, avnp, complper"},
    {"GerarSemMovimentoInvalido",
     {"gerar", "@/sis/FIRMA01", "--eventos", "S-1299", "--sem-movimento", "03/2024"},
     2,
     "Competência sem movimento 03/2024 inválida: use AAAA-MM"},
    {"GerarPeriodoAnualComLetras",
     {"gerar", "@/sis/FIRMA01", "--eventos", "S-1299", "--periodo", "20X4"},
     2,
     "Período 20X4 inválido"},
    {"GerarExclusaoSemRecibo",
     {"gerar", "@/sis/FIRMA01", "--excluir", "S-2200"},
     2,
     "Informe em --recibo o recibo do evento a excluir"},
    {"GerarExclusaoComEventos",
     {"gerar", "@/sis/FIRMA01", "--excluir", "S-2200", "--recibo", "1.2.3", "--eventos", "S-1000"},
     2,
     "--excluir não acompanha --eventos nem --atalho"},
    {"GerarAtalhoSemBuilder",
     {"gerar", "@/sis/FIRMA01", "--atalho", "8", "--selecao", "1"},
     2,
     "O atalho 8 não abre um registro que este comando gere (atalhos: 25 S-1000, 6 S-1005"},
    {"GerarEventosEAtalho",
     {"gerar", "@/sis/FIRMA01", "--eventos", "S-1000", "--atalho", "4", "--selecao", "1"},
     2,
     "Informe --eventos ou --atalho, não os dois"},
    {"GerarSelecaoSemAtalho", {"gerar", "@/sis/FIRMA01", "--selecao", "1"}, 2, "--selecao acompanha --atalho"},
    {"GerarPeriodoInvalido",
     {"gerar", "@/sis/FIRMA01", "--eventos", "S-1000", "--periodo", "2024-13"},
     2,
     "Período 2024-13 inválido: use AAAA-MM"},
    {"LoteFamiliaDesconhecida",
     {"lote", "@/sis/FIRMA01", "--familias", "S-1000,S-1070"},
     2,
     "Evento S-1070 não é uma família do lote (famílias: S-1000, S-1005, S-1020, S-1030, S-1050, S-1010, S-2200"},
    {"LotePeriodoInvalido", {"lote", "@/sis/FIRMA01", "--periodo", "2024-00"}, 2, "Período 2024-00 inválido"},
    // The shortcut's record does not exist: exit 5, nothing sent.
    {"GerarRegistroNaoEncontrado",
     {"gerar", "@/sis/FIRMA01", "--atalho", "4", "--selecao", "99"},
     5,
     "Registro 99 do atalho 4: Não Encontrado"},
    // Failures: exit 1, the file and the reason.
    {"EsquemaAusente", {"validar", "--xsd", "@/nao.xsd", "@/valido.xml"}, 1, "Esquema não encontrado: "},
    {"XmlAusente", {"validar", "--xsd", "@/s.xsd", "@/nao.xml"}, 1, "Arquivo não encontrado: "},
    {"XmlEhPasta", {"validar", "--xsd", "@/s.xsd", "@/cheia"}, 1, "cheia: é uma pasta, não um arquivo"},
    {"XmlMalFormado",
     {"validar", "--xsd", "@/s.xsd", "@/mal.xml"},
     1,
     "mal.xml, linha 4: a marca de fechamento não corresponde à de abertura (libxml2 76: "},
    {"XmlComDtd", {"validar", "--xsd", "@/s.xsd", "@/dtd.xml"}, 1, "declaração DOCTYPE (DTD), que não é aceita"},
    {"XmlForaDoEsquema",
     {"validar", "--xsd", "@/s.xsd", "@/invalido.xml"},
     1,
     "invalido.xml inválido pelo esquema s.xsd, linha 2: elemento 'n': valor inválido para o tipo do campo"},
    {"XmlGrandeDemais",
     {"validar", "--xsd", "@/s.xsd", "@/grande.xml"},
     1,
     "tem 17 MB; o limite para documentos XML é 16 MB"},
    {"AssinarSemOElemento",
     {"assinar", "--pfx", "@/nao.pfx", "--elemento", "evtTabRubrica", "@/evento.xml"},
     1,
     "evento.xml, o documento não tem o elemento evtTabRubrica"},
    {"SemSenhaSemTerminal",
     {"certificado", "--pfx", "@/nao.pfx"},
     1,
     "Senha não informada: não há terminal para pedi-la. Defina a variável TARVEX_SENHA"},
    {"HistoricoSemPasta", {"historico", "@/sis/FIRMA99"}, 1, "FIRMA99 não encontrada"},
    {"AbrirSemPasta", {"abrir", "@/sis/FIRMA99"}, 1, "FIRMA99"},
    {"SqlColunaInexistente", {"sql", "@/sis/FIRMA01", "select NADA from FUNCIONA"}, 1, "SQL: coluna inexistente: NADA"},
    {"SqlSintaxe", {"sql", "@/sis/FIRMA01", "select from"}, 1, "SQL: erro de sintaxe"},
    {"CodigoInteiroInvalido",
     {"dbf", "incluir", "@/sis/FIRMA01/FUNCAO.dbf", "COD_FUNC=abc"},
     1,
     "campo COD_FUNC: 'abc' não é um número válido"},
    {"TabelaEhPasta", {"dbf", "listar", "@/sis/FIRMA01"}, 1, "FIRMA01 em "},
    {"ExemploEmPastaCheia", {"empresa-exemplo", "@/cheia"}, 1, "já existe e não está vazia"},
};

// Each test is named after the case's nome.
INSTANTIATE_TEST_SUITE_P(Cli, Invocacao, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// After the refusal, the folder must still hold exactly the one file it had. With a single entry,
// the iteration order does not matter.
TEST(Invocacao, PastaCheiaFicaComoEstava) {
    const TResultado r = Executa({"empresa-exemplo", (Pasta().raiz / "cheia").string()}, Pasta().raiz);
    EXPECT_EQ(r.codigo, 1);
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(Pasta().raiz / "cheia"))
        nomes.push_back(e.path().filename().string());
    EXPECT_EQ(nomes, std::vector<std::string>{"LEIAME.txt"});
}

TEST(Invocacao, ValidoVaiParaASaidaPadrao) {
    const TResultado r = Executa(
        {"validar", "--xsd", (Pasta().raiz / "s.xsd").string(), (Pasta().raiz / "valido.xml").string()}, Pasta().raiz);
    EXPECT_EQ(r.codigo, 0) << r.erro;
    // A valid document prints exactly "válido\n" on stdout and nothing on stderr.
    EXPECT_EQ(r.saida, "válido\n");
    EXPECT_EQ(r.erro, "");
}

// Long work shows a progress line only on a terminal: redirected, the error output stays empty.
TEST(Invocacao, SemLinhaDeProgressoQuandoRedirecionado) {
    // 400 employees make the run long enough for progress output. Stderr is a file, not a
    // terminal, so it must stay empty.
    const TResultado r =
        Executa({"empresa-exemplo", (Pasta().raiz / "grande").string(), "--funcionarios", "400"}, Pasta().raiz);
    EXPECT_EQ(r.codigo, 0) << r.erro;
    EXPECT_EQ(r.erro, "");
    EXPECT_NE(r.saida.find("Empresa de exemplo criada em "), std::string::npos) << r.saida;
}

} // namespace
