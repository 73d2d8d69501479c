// The web export against a real MariaDB server started by the CTest fixture (servidor_mariadb.sh).
// What reached the server is read back with the `mariadb` client through the root socket, never
// through our own connection code.
#include "app/TConfiguracaoWeb.h"
#include "app/TFormPrincipal.h"
#include "common/TIniFile.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/web/ConexaoMysql.h"
#include "payroll/web/TExportaWeb.h"
#include "support/EmpresaTeste.h"
#include "support/Executa.h"
#include "support/TPortaUIGravador.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tarvex;
using namespace tarvex::app;
using tarvex::teste::EmpresaTeste;
namespace fs = std::filesystem;

namespace {

// Reads the KEY=VALUE file the server fixture leaves behind. Each line is split at its first '=',
// so a value may itself hold '='. Lines without '=' are skipped, and a later duplicate key
// overwrites an earlier one. A missing file reads as an empty map, which callers treat as no
// server started.
std::map<std::string, std::string> LeAmbiente(const char* arquivo = TARVEX_MARIADB_AMBIENTE) {
    std::map<std::string, std::string> r;
    std::ifstream f(arquivo);
    std::string linha;
    while (std::getline(f, linha)) {
        auto p = linha.find('=');
        if (p != std::string::npos) r[linha.substr(0, p)] = linha.substr(p + 1);
    }
    return r;
}

// Runs a command, gives its standard output and exit status.
std::pair<std::string, int> Roda(const std::string& comando) {
    // Moves the captured text and exit code out of the helper's result into a pair, so callers can
    // unpack them with structured bindings.
    teste::TSaida s = teste::ExecutaSaida(comando);
    return {std::move(s.texto), s.codigo};
}

// A loopback port where nothing listens.
unsigned PortaFechada() {
    // Binding to port 0 lets the kernel pick a free loopback port. getsockname reads back the port
    // it chose. Closing the socket leaves that port with no listener, so a connection to it is
    // refused at once instead of timing out.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t t = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &t);
    ::close(s);
    return ntohs(a.sin_port);
}

// Gives each test its own remote database and its own temporary folder, both derived from the
// test's name, so tests never see each other's tables or files.
class ServidorWeb : public ::testing::Test {
protected:
    std::map<std::string, std::string> amb;
    std::string banco;
    fs::path temp;

    void SetUp() override {
        amb = LeAmbiente();
        // Without PORTA the server was not started, so the whole test is skipped. TearDown checks
        // the same key, because banco and temp stay unset in that case.
        if (amb.count("PORTA") == 0) GTEST_SKIP() << "servidor MariaDB de teste não iniciado (rode pelo ctest)";
        std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Test names may carry characters that cannot go in a bare identifier or a path. A
        // parameterized name such as "SemDialogoSemConexaoSemMarca/AmbienteDeTestes" becomes
        // "SemDialogoSemConexaoSemMarca_AmbienteDeTestes".
        for (char& c : nome)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        // Keeping 50 characters of the name plus the 4-character prefix stays within MariaDB's
        // 64-character limit for database names.
        banco = "tvw_" + nome.substr(0, 50);
        // The process id in the folder name keeps two simultaneous runs of the suite from sharing
        // files.
        temp = fs::temp_directory_path() / ("tarvex-web-" + std::to_string(::getpid()) + "-" + nome);
        fs::create_directories(temp);
        // Dropping first means a database left behind by an interrupted earlier run does not make
        // CREATE fail.
        Root("DROP DATABASE IF EXISTS `" + banco + "`; CREATE DATABASE `" + banco + "`;");
    }
    void TearDown() override {
        if (amb.count("PORTA") == 0) return;
        Root("DROP DATABASE IF EXISTS `" + banco + "`;");
        std::error_code ec;
        fs::remove_all(temp, ec);
    }

    // The oracle: the `mariadb` client as root over the unix socket; tab-separated rows.
    std::string Root(const std::string& sql, const std::string& db = "") {
        const fs::path arq = temp / "oraculo.sql";
        std::ofstream(arq) << sql;
        auto [saida, st] = Roda("mariadb --no-defaults -uroot --socket='" + amb["SOQUETE"] + "' -N -B " +
                                (db.empty() ? "" : "'" + db + "' ") + "< '" + arq.string() + "' 2>&1");
        EXPECT_EQ(st, 0) << sql << "\n" << saida;
        return saida;
    }
    // Same as Root but run inside this test's database, which is where the export writes.
    std::string Remoto(const std::string& sql) { return Root(sql, banco); }

    // Builds connection parameters from the fixture's environment file, pointed at this test's
    // database over TCP on loopback. The 5-second limit bounds each connection attempt.
    payroll::TParametrosMysql Parametros() {
        payroll::TParametrosMysql p;
        p.servidor = "127.0.0.1";
        p.porta = static_cast<unsigned>(std::stoi(amb["PORTA"]));
        p.banco = banco;
        p.usuario = amb["USUARIO"];
        p.senha.Define(amb["SENHA"]);
        p.limiteSegundos = 5;
        return p;
    }
};

// A company in production with a history, opened as the window opens it, whose installation's
// settings file names the test server.
class ExportaWeb : public ServidorWeb {
protected:
    // The name mixes an apostrophe, an accented letter, an ampersand and double quotes. The export
    // must store it byte for byte, which the first test checks with HEX.
    static constexpr const char* kEmpresa = "D'ÁVILA & FILHOS \"MATRIZ\" LTDA";
    static constexpr const char* kCnpj = "11222333000181";
    std::unique_ptr<EmpresaTeste> emp;
    TPortaUIGravador porta;
    payroll::TDMeSocial dm;
    std::unique_ptr<TCofreSenhas> cofre = CriaCofreAusente();
    std::unique_ptr<TFormPrincipal> form;

    // The base SetUp may skip, and then no company or settings are built. CODIGO AB12C in the
    // installation's ini is the code the remote table name is built from, giving ES_HIST_AB12C.
    void SetUp() override {
        ServidorWeb::SetUp();
        if (IsSkipped()) return;
        emp = std::make_unique<EmpresaTeste>("web");
        emp->Dados({{"ESOCIAL", "P"}, {"EMPRESA", kEmpresa}, {"CGC", kCnpj}});
        TIniFile ini((temp / "Tarvex.ini").string());
        ini.WriteString("INSTALACAO", "CODIGO", "AB12C");
        ini.UpdateFile();
        Configura(Parametros());
    }
    // The form is closed and destroyed before the company it opened. The base TearDown runs last
    // because it deletes the folder that holds Tarvex.ini.
    void TearDown() override {
        if (form) form->FormClose();
        form.reset();
        emp.reset();
        ServidorWeb::TearDown();
    }

    // Copies the connection parameters into the window's settings and writes them to the same ini
    // the window reads, with the password going through the vault object.
    void Configura(const payroll::TParametrosMysql& p) {
        TConfiguracaoWeb c;
        c.servidor = p.servidor;
        c.porta = p.porta;
        c.banco = p.banco;
        c.usuario = p.usuario;
        c.caTls = p.caTls;
        c.senha = p.senha;
        c.Grava((temp / "Tarvex.ini").string(), *cofre);
    }

    // Adds a history row straight to the company's ES_HIST.dbf before the window opens. An empty
    // codRet stands for no return yet and also leaves NR_RECIBO empty. An empty stWeb means the
    // row is not yet exported.
    void Historico(int cod, const std::string& codRet, const std::string& stWeb = "",
                   const std::string& descricao = "Sucesso.", const std::string& tipo = "Empresa") {
        emp->Inclui(emp->empresa, "ES_HIST.dbf",
                    {{"COD_REG", cod},
                     {"EVENTO", "S-1000"},
                     {"TIPO", tipo},
                     {"TIPO_REG", 56},
                     {"REGISTRO", std::to_string(cod)},
                     {"OPCAO", 1},
                     {"DATA", TDateTime::Data(2024, 5, 10)},
                     {"HORA", "10:11:12"},
                     {"PROTOCOLO", "1.2.202405.000000000000" + std::to_string(cod)},
                     {"VERS_LOTE", "1.0.0"},
                     {"COD_RET", codRet},
                     {"NR_RECIBO", codRet.empty() ? "" : "1.1.000000000000000000" + std::to_string(cod)},
                     {"DESCRICAO", descricao},
                     {"ST_WEB", stWeb},
                     {"MES_REF", "2024-05"},
                     {"STATUS", "O"}});
    }
    // A receipted row added while the window is open.
    void HistoricoAberto(int cod) {
        // Appends through the data module's open table, so the already open window sees the row
        // without reopening. COD_RET 201 and no ST_WEB make it pending for the next export.
        auto& h = dm.adst_ES_HIST();
        h.Append();
        h.Campo("COD_REG").SetAsInteger(cod);
        h.Campo("EVENTO").SetAsString("S-2200");
        h.Campo("TIPO").SetAsString("Funcionario");
        h.Campo("TIPO_REG").SetAsInteger(51);
        h.Campo("REGISTRO").SetAsString("7");
        h.Campo("OPCAO").SetAsInteger(1);
        h.Campo("DATA").SetAsDateTime(TDateTime::Data(2024, 6, 1));
        h.Campo("COD_RET").SetAsString("201");
        h.Post();
    }

    // Opens the main window the way the program does, against the company folder and with temp as
    // the ini folder. The document table name is set from the copy name held by dm once FormShow
    // has run.
    void Abre() {
        form = std::make_unique<TFormPrincipal>(porta, dm, *cofre, TConfigInicio{temp, {}});
        ASSERT_TRUE(form->FormCreate({emp->empresa.string(), "ana", "0"}));
        ASSERT_TRUE(form->FormShow());
        dm.sNomeTabelaDocumento = "ES_HIST_" + dm.sNomeCopia;
    }
    // Reads ST_WEB back from the file on disk, so it shows whether the local mark really reached
    // the table.
    std::string StWeb(int cod) { return emp->Le(emp->empresa, "ES_HIST.dbf", "COD_REG", cod, "ST_WEB").AsString(); }
    // Ordering by COD_REG, then NO_REG makes the output stable, and a duplicated COD_REG would
    // show up as a repeated line.
    std::string Linhas(const std::string& colunas = "COD_REG") {
        return Remoto("SELECT " + colunas + " FROM ES_HIST_AB12C ORDER BY COD_REG, NO_REG");
    }
    std::vector<std::string> Mensagens() { return porta.Textos("mensagem"); }
};

TEST_F(ExportaWeb, PrimeiraExportacaoCriaAsDuasTabelasECarregaSoOsRecibosNaoMarcados) {
    // Holds single and double quotes, backslashes, the two characters "\n" and a trailing
    // backslash, to show that none of them are escaped or altered on the way.
    const std::string descricao = "Erro 'grave' em \"C:\\FOLHA\\FIRMA01\" \\n não é quebra; fim\\";
    Historico(1, "201", "", descricao);
    Historico(2, "");                                        // no return yet
    Historico(3, "202", "S");                                // exported before
    Historico(4, "401", "", "x", "Trabalhador sem vínculo"); // TIPO longer than its remote column
    Abre();
    porta.eventos.clear();

    form->ExportaBDMysql();

    EXPECT_TRUE(Mensagens().empty()) << Mensagens()[0];
    EXPECT_EQ(porta.Textos("aguarde"), std::vector<std::string>{"Aguarde Exportando Protocolos/Recibos Web"});
    EXPECT_EQ(porta.dormido, 200);
    EXPECT_EQ(form->ultimaExportacaoWeb.tabelasCriadas, (std::vector<std::string>{"ES_HIST_AB12C", "LOGHISTORICO"}));
    // Only rows 1 and 4 qualify: row 2 has no COD_RET and row 3 already carries ST_WEB = S.
    EXPECT_EQ(form->ultimaExportacaoWeb.linhasCarregadas, 2);
    EXPECT_EQ(form->ultimaExportacaoWeb.linhasMarcadas, 2);

    EXPECT_EQ(Remoto("SHOW TABLES"), "ES_HIST_AB12C\nLOGHISTORICO\n");
    const std::string colunas = "SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE FROM information_schema.COLUMNS "
                                "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ";
    // TIPO is varchar(15), so row 4's "Trabalhador sem vínculo" reaches the server cut to its
    // first 15 characters, "Trabalhador sem".
    EXPECT_EQ(Remoto(colunas + "'ES_HIST_AB12C' ORDER BY ORDINAL_POSITION"), "NO_REG\tmediumint(9)\tNO\n"
                                                                             "NO_COPIA\tvarchar(6)\tNO\n"
                                                                             "CNPJ_CPF\tvarchar(14)\tNO\n"
                                                                             "COD_REG\tint(14)\tNO\n"
                                                                             "EMPRESA\tvarchar(60)\tNO\n"
                                                                             "EVENTO\tvarchar(15)\tNO\n"
                                                                             "TIPO\tvarchar(15)\tNO\n"
                                                                             "TIPO_REG\tint(14)\tNO\n"
                                                                             "REGISTRO\tvarchar(6)\tNO\n"
                                                                             "OPCAO\tvarchar(1)\tNO\n"
                                                                             "DATA\tdate\tNO\n"
                                                                             "HORA\tvarchar(8)\tNO\n"
                                                                             "MES_REF\tvarchar(7)\tYES\n"
                                                                             "PROTOCOLO\tvarchar(35)\tYES\n"
                                                                             "COD_RET\tvarchar(5)\tYES\n"
                                                                             "NR_RECIBO\tvarchar(35)\tYES\n"
                                                                             "NR_ID\tvarchar(40)\tYES\n"
                                                                             "VERS_LOTE\tvarchar(15)\tYES\n"
                                                                             "DESCRICAO\tvarchar(200)\tYES\n"
                                                                             "STATUS\tchar(1)\tYES\n");
    EXPECT_EQ(Remoto(colunas + "'LOGHISTORICO' ORDER BY ORDINAL_POSITION"), "NO_REG\tmediumint(9)\tNO\n"
                                                                            "CNPJ_EMP\tvarchar(18)\tNO\n"
                                                                            "COPIA\tvarchar(6)\tNO\n"
                                                                            "RAZAO\tvarchar(100)\tNO\n"
                                                                            "COMPUTADOR\tvarchar(20)\tNO\n"
                                                                            "USUARIO\tvarchar(20)\tNO\n"
                                                                            "TOT_EDOCS\tdouble\tNO\n"
                                                                            "TOT_ENVIADOS\tint(11)\tNO\n"
                                                                            "HISTORICO\tvarchar(200)\tYES\n"
                                                                            "DTHRENVIO\ttimestamp\tNO\n"
                                                                            "STATUS\tchar(1)\tYES\n");
    // Ordered by TABLE_NAME, this gives one line for each table, so both primary keys are NO_REG.
    EXPECT_EQ(Remoto("SELECT COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() "
                     "AND CONSTRAINT_NAME = 'PRIMARY' ORDER BY TABLE_NAME"),
              "NO_REG\nNO_REG\n");

    EXPECT_EQ(
        Linhas("NO_COPIA, CNPJ_CPF, COD_REG, EVENTO, TIPO, TIPO_REG, REGISTRO, OPCAO, DATA, HORA, MES_REF, "
               "COD_RET, VERS_LOTE, STATUS"),
        "AB12C\t11222333000181\t1\tS-1000\tEmpresa\t56\t1\t1\t2024-05-10\t10:11:12\t2024-05\t201\t1.0.0\tO\n"
        "AB12C\t11222333000181\t4\tS-1000\tTrabalhador sem\t56\t4\t1\t2024-05-10\t10:11:12\t2024-05\t401\t1.0.0\tO\n");
    // Texts arrive byte for byte (the client's batch output escapes tabs and backslashes: HEX avoids that).
    auto hex = [](const std::string& s) {
        std::string h;
        char b[3];
        for (unsigned char c : s) {
            // The buffer of 3 fits two uppercase hex digits and the terminator, matching the
            // format of MariaDB's HEX().
            std::snprintf(b, sizeof b, "%02X", c);
            h += b;
        }
        return h + "\n";
    };
    EXPECT_EQ(Remoto("SELECT HEX(DESCRICAO) FROM ES_HIST_AB12C WHERE COD_REG = 1"), hex(descricao));
    EXPECT_EQ(Remoto("SELECT HEX(EMPRESA) FROM ES_HIST_AB12C WHERE COD_REG = 1"), hex(kEmpresa));

    // Row 2 stays unmarked because it was not sent. Row 4 is marked even though its TIPO was cut
    // short.
    EXPECT_EQ(StWeb(1), "S");
    EXPECT_EQ(StWeb(2), "");
    EXPECT_EQ(StWeb(3), "S");
    EXPECT_EQ(StWeb(4), "S");
}

// The first export creates the tables and loads rows 1 and 2. Row 3 is added while the window is
// open, so the second export must send only it. Its NO_REG of 3 continues the remote numbering.
TEST_F(ExportaWeb, SegundaExportacaoNaoCriaTabelasECarregaSoAsLinhasNovas) {
    Historico(1, "201");
    Historico(2, "201");
    Abre();
    form->ExportaBDMysql();
    ASSERT_EQ(form->ultimaExportacaoWeb.linhasCarregadas, 2);
    HistoricoAberto(3);

    form->ExportaBDMysql();

    EXPECT_TRUE(Mensagens().empty());
    EXPECT_TRUE(form->ultimaExportacaoWeb.tabelasCriadas.empty());
    EXPECT_EQ(form->ultimaExportacaoWeb.linhasCarregadas, 1);
    EXPECT_EQ(Linhas("NO_REG, COD_REG"), "1\t1\n2\t2\n3\t3\n");

    // Nothing left: no dialog, no connection.
    porta.eventos.clear();
    // With nothing pending, the export records no event at all, so no waiting dialog is shown and,
    // per the comment above, no connection is opened.
    form->ExportaBDMysql();
    EXPECT_TRUE(porta.eventos.empty());
    EXPECT_EQ(form->ultimaExportacaoWeb.linhasCarregadas, 0);
}

// Two file rows plus 450 added while open make 452 rows, enough for the load to span several
// statements.
TEST_F(ExportaWeb, MarcasPerdidasDepoisDaCargaNaoDuplicamLinhas) {
    Historico(1, "201");
    Historico(2, "201");
    Abre();
    // Enough rows for several statements per load.
    for (int c = 3; c <= 452; ++c)
        HistoricoAberto(c);
    form->ExportaBDMysql();
    ASSERT_EQ(form->ultimaExportacaoWeb.linhasCarregadas, 452);
    // As if the program had died between the remote commit and the local marks.
    auto& h = dm.adst_ES_HIST();
    // Clearing every ST_WEB leaves all 452 rows pending again, although the server already holds
    // them.
    for (h.First(); !h.Eof(); h.Next()) {
        h.Edit();
        h.Campo("ST_WEB").SetAsString("");
        h.Post();
    }

    form->ExportaBDMysql();

    EXPECT_TRUE(Mensagens().empty());
    // All 452 are sent again, yet the remote counts show each COD_REG exactly once, so resending
    // already committed rows must not add rows.
    EXPECT_EQ(form->ultimaExportacaoWeb.linhasCarregadas, 452);
    EXPECT_EQ(Remoto("SELECT COUNT(*), COUNT(DISTINCT COD_REG), MIN(COD_REG), MAX(COD_REG) FROM ES_HIST_AB12C"),
              "452\t452\t1\t452\n");
    EXPECT_EQ(StWeb(1), "S");
    EXPECT_EQ(StWeb(452), "S");
}

// Row 1 is exported and marked first, so only rows 2 to 4 are pending when the trigger makes the
// load fail.
TEST_F(ExportaWeb, CargaInterrompidaNaoMarcaNadaEARetentativaCarregaCadaLinhaUmaVez) {
    Historico(1, "201");
    Abre();
    form->ExportaBDMysql();
    ASSERT_EQ(StWeb(1), "S");
    for (int c = 2; c <= 4; ++c)
        HistoricoAberto(c);
    // The server refuses the third row of the load: the load breaks half-way.
    Remoto("DELIMITER //\nCREATE TRIGGER queda BEFORE INSERT ON ES_HIST_AB12C FOR EACH ROW "
           "IF NEW.COD_REG = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'queda simulada'; END IF//\n"
           "DELIMITER ;\n");

    form->ExportaBDMysql();

    ASSERT_EQ(Mensagens().size(), 1u);
    // rfind at position 0 returning 0 is a starts-with test: the message opens with the standard
    // text for this operation, and the server's own error follows it.
    EXPECT_EQ(Mensagens()[0].rfind(MensagemPadrao("ExportaDadosWeb\r"), 0), 0u) << Mensagens()[0];
    EXPECT_NE(Mensagens()[0].find("queda simulada"), std::string::npos);
    // Row 2 was inserted before row 3 failed, but it is not on the server, so the failed load
    // leaves no part of itself behind.
    EXPECT_EQ(Linhas(), "1\n");
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(StWeb(c), "") << c;

    // Once the trigger is gone, the retry must load rows 2 to 4 exactly once and mark all three.
    Remoto("DROP TRIGGER queda");
    porta.eventos.clear();
    form->ExportaBDMysql();

    EXPECT_TRUE(Mensagens().empty());
    EXPECT_EQ(Linhas(), "1\n2\n3\n4\n");
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(StWeb(c), "S") << c;
}

// Here the session is killed by the server while the load is in progress, rather than refused by a
// trigger. The outcome must be the same: nothing new remote, nothing marked locally.
TEST_F(ExportaWeb, ConexaoPerdidaNoMeioDaCargaNaoMarcaNadaEARetentativaCarregaCadaLinhaUmaVez) {
    Historico(1, "201");
    Abre();
    form->ExportaBDMysql();
    for (int c = 2; c <= 4; ++c)
        HistoricoAberto(c);
    // The third row's insert waits on the server; meanwhile the server drops our connection.
    Remoto("DELIMITER //\nCREATE TRIGGER espera BEFORE INSERT ON ES_HIST_AB12C FOR EACH ROW "
           "IF NEW.COD_REG = 3 THEN DO SLEEP(20); END IF//\nDELIMITER ;\n");
    // Polls the process list every 50 ms, up to 200 times (about 10 seconds), for this database's
    // session waiting inside the trigger's SLEEP(20). It kills that session as soon as it shows
    // up. The thread calls Root, so the main thread must not use Root until the join.
    std::thread derruba([this] {
        for (int i = 0; i < 200; ++i) {
            std::string id = Root("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = '" + banco +
                                  "' AND STATE = 'User sleep'");
            if (!id.empty()) {
                Root("KILL CONNECTION " + id);
                return;
            }
            ::usleep(50000);
        }
    });
    porta.eventos.clear();
    form->ExportaBDMysql();
    // Joining before any Remoto call keeps the two threads from writing oraculo.sql at the same
    // time.
    derruba.join();

    ASSERT_EQ(Mensagens().size(), 1u);
    EXPECT_EQ(Mensagens()[0].rfind(MensagemPadrao("ExportaDadosWeb\r"), 0), 0u) << Mensagens()[0];
    // Per the fixture's comment, Linhas reads through the root client, so this shows the server
    // kept nothing from the killed session's load.
    EXPECT_EQ(Linhas(), "1\n");
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(StWeb(c), "") << c;

    Remoto("DROP TRIGGER espera");
    porta.eventos.clear();
    form->ExportaBDMysql();
    EXPECT_TRUE(Mensagens().empty());
    EXPECT_EQ(Linhas(), "1\n2\n3\n4\n");
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(StWeb(c), "S") << c;
}

// The saved settings get a wrong password while the file row stays pending, so the export fails at
// login.
TEST_F(ExportaWeb, SenhaErradaDaAMensagemPadraoENaoMarcaNada) {
    auto p = Parametros();
    p.senha.Define("senha-errada-123");
    Configura(p);
    Historico(1, "201");
    Abre();
    porta.eventos.clear();

    form->ExportaBDMysql();

    ASSERT_EQ(Mensagens().size(), 1u);
    const std::string m = Mensagens()[0];
    // The message begins with the standard connection text, which includes the host. The server's
    // "Access denied" is kept, but the password itself must never appear.
    EXPECT_EQ(m.rfind(MensagemPadrao("Conexão ao banco web 127.0.0.1:"), 0), 0u) << m;
    EXPECT_NE(m.find("Access denied"), std::string::npos) << m;
    EXPECT_EQ(m.find("senha-errada-123"), std::string::npos);
    EXPECT_EQ(StWeb(1), "");
    EXPECT_EQ(Remoto("SHOW TABLES"), "");
    // The waiting dialog is hidden exactly once, even though the export fails.
    EXPECT_EQ(porta.Textos("aguarde-esconde").size(), 1u);
}

// Pointing the settings at a port with no listener makes the export fail before any login, so it
// gives the fixed no-Internet text instead of the standard message.
TEST_F(ExportaWeb, ServidorInalcancavelDizQueEstaSemConexaoENaoMarcaNada) {
    auto p = Parametros();
    p.porta = PortaFechada();
    Configura(p);
    Historico(1, "201");
    Abre();
    porta.eventos.clear();

    form->ExportaBDMysql();

    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Você esta sem conexão com a Internet, Sem Internet"});
    EXPECT_EQ(StWeb(1), "");
}

// Each case changes one condition that must stop the export altogether. The remaining fields keep
// the values under which the first test does export.
struct CasoNadaExporta {
    const char* nome;
    const char* esocial; // DADOS.ESOCIAL
    const char* codRet;  // of the only history row
    bool configurada;    // settings file names a web database
};

// Lets gtest print a case by its name instead of a byte dump of the struct.
void PrintTo(const CasoNadaExporta& c, std::ostream* os) {
    *os << c.nome;
}

class NadaExporta : public ExportaWeb, public ::testing::WithParamInterface<CasoNadaExporta> {};

// Each case is applied after the fixture's defaults: ESOCIAL is overwritten, and in one case the
// SERVIDOR key is removed from the web section of the ini.
TEST_P(NadaExporta, SemDialogoSemConexaoSemMarca) {
    const auto& c = GetParam();
    emp->Dados({{"ESOCIAL", c.esocial}});
    if (!c.configurada) {
        TIniFile ini((temp / "Tarvex.ini").string());
        ini.DeleteKey(TConfiguracaoWeb::kSecao, "SERVIDOR");
        ini.UpdateFile();
    }
    Historico(1, c.codRet);
    Abre();
    porta.eventos.clear();

    form->ExportaBDMysql();
    // FormClose is called here too, since closing also exports, as the next test shows. Then
    // neither the explicit export nor the close may produce any event.
    form->FormClose();

    EXPECT_TRUE(porta.eventos.empty()) << porta.eventos[0].tipo << ": " << porta.eventos[0].texto;
    EXPECT_EQ(Remoto("SHOW TABLES"), "");
    EXPECT_EQ(StWeb(1), "");
    // Resetting here keeps TearDown from calling FormClose a second time.
    form.reset();
}

INSTANTIATE_TEST_SUITE_P(Casos, NadaExporta,
                         ::testing::Values(CasoNadaExporta{"AmbienteDeTestes", "H", "201", true},
                                           CasoNadaExporta{"AmbienteEmBranco", " ", "201", true},
                                           CasoNadaExporta{"SemRetorno", "P", "", true},
                                           CasoNadaExporta{"SemBancoWebConfigurado", "P", "201", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The window's first activation exports the file row. Closing the window then exports the row
// added while it was open, and marks it.
TEST_F(ExportaWeb, PrimeiraAtivacaoEFechamentoExportam) {
    Historico(1, "201");
    Abre();
    form->FormActivate();
    EXPECT_EQ(Linhas(), "1\n");
    HistoricoAberto(2);
    form->FormClose();
    EXPECT_EQ(Linhas(), "1\n2\n");
    EXPECT_EQ(StWeb(2), "S");
    form.reset();
}

// Drives the command-line program as a separate process against the same company, with the ini
// folder passed in TARVEX_PASTA_INI. The password goes through TARVEX_SENHA_WEB in the environment
// inherited by the child, never as an argument.
TEST_F(ExportaWeb, LinhaDeComandoConfiguraEExporta) {
    Historico(1, "201");
    Historico(2, "");
    const std::string cli = std::string(TARVEX_BIN_DIR) + "/tarvex-cli";
    const std::string ambiente = "env -u DBUS_SESSION_BUS_ADDRESS TARVEX_PASTA_INI='" + temp.string() + "' ";
    const std::string pasta = " '" + emp->empresa.string() + "'";
    ::setenv("TARVEX_SENHA_WEB", amb["SENHA"].c_str(), 1);
    auto [conf, st1] = Roda(ambiente + cli + " configurar-web --servidor 127.0.0.1 --porta " + amb["PORTA"] +
                            " --banco " + banco + " --usuario " + amb["USUARIO"] + " 2>&1");
    ::unsetenv("TARVEX_SENHA_WEB");
    ASSERT_EQ(st1, 0) << conf;
    std::ifstream f(temp / "Tarvex.ini");
    const std::string ini((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(ini.find("SERVIDOR=127.0.0.1"), std::string::npos) << ini;
    // The saved ini must not hold the password in plain text, and per the next check neither may
    // the program's output.
    EXPECT_EQ(ini.find(amb["SENHA"]), std::string::npos) << "senha em claro no arquivo";
    EXPECT_EQ(conf.find(amb["SENHA"]), std::string::npos);

    // With --criar-tabelas the tables are created, but no rows are sent.
    auto [tab, st2] = Roda(ambiente + cli + " exportar-web --criar-tabelas" + pasta + " 2>&1");
    EXPECT_EQ(st2, 0) << tab;
    EXPECT_NE(tab.find("Tabelas criadas: ES_HIST_AB12C, LOGHISTORICO"), std::string::npos) << tab;
    EXPECT_EQ(Linhas(), "");

    // Only row 1 is pending, since row 2 has no COD_RET. The tables already exist, so this run
    // reports that it created none.
    auto [exp, st3] = Roda(ambiente + cli + " exportar-web" + pasta + " 2>&1");
    EXPECT_EQ(st3, 0) << exp;
    EXPECT_NE(exp.find("Tabelas criadas: nenhuma"), std::string::npos) << exp;
    EXPECT_NE(exp.find("Linhas exportadas: 1"), std::string::npos) << exp;
    EXPECT_NE(exp.find("Linhas marcadas (ST_WEB = S): 1"), std::string::npos) << exp;
    EXPECT_EQ(Linhas(), "1\n");
    EXPECT_EQ(StWeb(1), "S");

    // A wrong password: the standard message, a failure status, nothing marked.
    Historico(3, "201");
    ::setenv("TARVEX_SENHA_WEB", "errada", 1);
    auto [conf2, st4] = Roda(ambiente + cli + " configurar-web --servidor 127.0.0.1 --porta " + amb["PORTA"] +
                             " --banco " + banco + " --usuario " + amb["USUARIO"] + " 2>&1");
    ::unsetenv("TARVEX_SENHA_WEB");
    // Configuring with a wrong password still succeeds, so the failure only shows when the export
    // logs in.
    ASSERT_EQ(st4, 0) << conf2;
    auto [erro, st5] = Roda(ambiente + cli + " exportar-web" + pasta + " 2>&1");
    // Exit status 1 marks the failed export. The output carries the standard message and the
    // server's error, and row 3 stays unmarked.
    EXPECT_EQ(st5, 1) << erro;
    EXPECT_NE(erro.find("Situação Atípica encontrado no Sistema"), std::string::npos) << erro;
    EXPECT_NE(erro.find("Access denied"), std::string::npos) << erro;
    EXPECT_EQ(StWeb(3), "");
}

// --- the connection itself ---

TEST_F(ServidorWeb, TlsQuandoOServidorOferece) {
    // Connecting with default parameters and no CA must still negotiate TLS with a server that
    // offers it, which shows as a non-empty cipher name.
    payroll::TConexaoMysql c;
    c.Conecta(Parametros());
    EXPECT_FALSE(c.CifraTls().empty());
}

TEST(ServidorSemTls, ConectaSemTlsQuandoOServidorNaoOferece) {
    // This server is started from a separate environment file. Its absence only skips this test.
    auto amb = LeAmbiente(TARVEX_MARIADB_AMBIENTE_SEM_TLS);
    if (amb.count("PORTA") == 0) GTEST_SKIP() << "servidor MariaDB de teste sem TLS não iniciado";
    payroll::TParametrosMysql p;
    p.servidor = "127.0.0.1";
    p.porta = static_cast<unsigned>(std::stoi(amb["PORTA"]));
    p.banco = amb["BANCO"];
    p.usuario = amb["USUARIO"];
    p.senha.Define(amb["SENHA"]);
    payroll::TConexaoMysql c;
    c.Conecta(p);
    EXPECT_TRUE(c.Conectado());
    EXPECT_EQ(c.CifraTls(), "");
    // With a CA configured TLS is required: such a server is refused.
    p.caTls = amb["CA"];
    // Setting caTls makes TLS mandatory, so a server without TLS is refused with an EMysqlErro.
    payroll::TConexaoMysql d;
    EXPECT_THROW(d.Conecta(p), payroll::EMysqlErro);
}

// With the server's own CA the connection succeeds and is encrypted.
TEST_F(ServidorWeb, ComACertificadoraDoServidorOTlsEVerificado) {
    auto p = Parametros();
    p.caTls = amb["CA"];
    payroll::TConexaoMysql c;
    c.Conecta(p);
    EXPECT_FALSE(c.CifraTls().empty());

    // A server whose certificate the given authority did not sign is refused.
    p.caTls = (temp / "outra-ca.pem").string();
    // openssl generates a fresh self-signed certificate and key, valid for one day, into the
    // temporary folder. The server's certificate was not signed by it, so verification must fail.
    auto [saida, st] = Roda("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=Outra -keyout '" +
                            (temp / "outra.key").string() + "' -out '" + p.caTls + "' 2>&1");
    ASSERT_EQ(st, 0) << saida;
    payroll::TConexaoMysql d;
    EXPECT_THROW(d.Conecta(p), payroll::EMysqlErro);
    // A refused connection must not be left marked as connected.
    EXPECT_FALSE(d.Conectado());
}

// Values are sent bound to placeholders, so text that looks like SQL is stored as data.
TEST_F(ServidorWeb, ValoresVaoComoParametros) {
    payroll::TConexaoMysql c;
    c.Conecta(Parametros());
    c.ExecutaDireto("CREATE TABLE t (a varchar(50), b INT, d date)");
    auto cmd = c.Prepara("INSERT INTO t (a, b, d) VALUES (?, ?, ?)");
    const std::string texto = "x'); DROP TABLE t; -- \\' \"";
    // Executa returns the affected-row count, here 1. The date is 29 February of a leap year,
    // which shows the date parts are passed as given.
    EXPECT_EQ(cmd.Executa({texto, std::int64_t{7}, payroll::TDataMysql{2024, 2, 29}}), 1u);
    // Empty monostate values reach the server as NULLs.
    EXPECT_EQ(cmd.Executa({std::monostate{}, std::monostate{}, std::monostate{}}), 1u);
    // HEX shows column a exactly as stored, free of the client's escaping. The table still exists,
    // so no part of the text ran as SQL.
    EXPECT_EQ(Remoto("SELECT HEX(a), b, d FROM t ORDER BY b DESC"),
              "7827293B2044524F50205441424C4520743B202D2D205C272022\t7\t2024-02-29\nNULL\tNULL\tNULL\n");
    // Passing one value for three placeholders throws instead of executing.
    EXPECT_THROW(cmd.Executa({texto}), payroll::EMysqlErro);
}

// Checks the reachability probe, with a 2000 limit on each call. The open server port counts as
// reachable. A port with no listener, an empty host and a name that cannot resolve all count as
// unreachable.
TEST_F(ServidorWeb, AlcanceDoServidor) {
    const unsigned porta = Parametros().porta;
    EXPECT_TRUE(payroll::ServidorAlcancavel("127.0.0.1", porta, 2000));
    EXPECT_FALSE(payroll::ServidorAlcancavel("127.0.0.1", PortaFechada(), 2000));
    EXPECT_FALSE(payroll::ServidorAlcancavel("", porta, 2000));
    EXPECT_FALSE(payroll::ServidorAlcancavel("nome inválido", porta, 2000));
}

TEST(AlcanceWeb, ServidorQueNaoRespondeEsgotaOLimite) {
    // A listener that never accepts, its queue full: further connections hang until the limit.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t t = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &t);
    ASSERT_EQ(::listen(s, 0), 0);
    std::vector<int> cheios;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking sockets let each connect return at once instead of waiting, so the loop can
        // fill the listener's queue.
        int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        cheios.push_back(c);
    }
    ::usleep(100000);
    // The probe's connection cannot complete, so it must give up after its 300 limit and report
    // the server as unreachable.
    EXPECT_FALSE(payroll::ServidorAlcancavel("127.0.0.1", ntohs(a.sin_port), 300));
    for (int c : cheios)
        ::close(c);
    ::close(s);
}

struct CasoNome {
    const char* nome;
    bool valido;
};

void PrintTo(const CasoNome& c, std::ostream* os) {
    *os << c.nome;
}

class NomeTabelaWeb : public ::testing::TestWithParam<CasoNome> {};

// Valid names are "ES_HIST_" followed by exactly five uppercase letters or digits. Lowercase
// letters, four or six characters, punctuation, an empty code or a different name such as
// LOGHISTORICO are all rejected.
TEST_P(NomeTabelaWeb, SoCodigoDeCincoLetrasOuDigitos) {
    EXPECT_EQ(payroll::TExportaWeb::NomeTabelaValido(GetParam().nome), GetParam().valido) << GetParam().nome;
}

// The cases are named by index because some test strings hold characters such as backticks and
// semicolons, which gtest does not allow in parameter names.
INSTANTIATE_TEST_SUITE_P(Casos, NomeTabelaWeb,
                         ::testing::Values(CasoNome{"ES_HIST_00001", true}, CasoNome{"ES_HIST_AB12C", true},
                                           CasoNome{"ES_HIST_ab12c", false}, CasoNome{"ES_HIST_0001", false},
                                           CasoNome{"ES_HIST_000011", false}, CasoNome{"ES_HIST_0`;--", false},
                                           CasoNome{"ES_HIST_", false}, CasoNome{"LOGHISTORICO", false}),
                         [](const auto& i) { return "caso" + std::to_string(i.index); });

} // namespace
