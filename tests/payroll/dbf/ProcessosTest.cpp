// Between processes: the locked-record message, two processes appending, and a process killed
// (SIGKILL) at random moments while appending (then every tag lists every row, or says the index
// is stale).
#include "common/Formatos.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"
#include "support/TagsAlteradas.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvex;
using namespace tarvex::dbf;

namespace {

const std::vector<std::string> kIndices{"ESCODHIS.CDX", "ESREGHIS.CDX"};

class ProcessosTest : public ::testing::Test {
protected:
    void SetUp() override {
        AjustaFormatos();
        teste::SemSincronizacao();
        TTabela::Cria(pasta / "ES_HIST.dbf",
                      {{"COD_REG", 'N', 8, 0}, {"TIPO_REG", 'N', 3, 0}, {"REGISTRO", 'C', 20, 0}, {"PROC", 'N', 2, 0}});
        con.SetPath(pasta.Caminho());
        TTabela t(con, "ES_HIST.dbf");
        t.Open();
        t.CriaTag("ESCODHIS.CDX", {"ESCODHIS", "COD_REG", "", false, false});
        t.CriaTag("ESREGHIS.CDX", {"ESREGHIS", "STR(TIPO_REG,3)+REGISTRO", "", false, false});
    }

    // Appends rows with codes [de, ate) in a child process; returns its pid. Each code whose Post
    // returned is written to `fd` (when >= 0).
    pid_t Inclusor(int de, int ate, int proc, int fd) {
        pid_t pid = ::fork();
        if (pid != 0) return pid;
        int rc = 0;
        try {
            TConexao c(pasta.Caminho());
            TTabela t(c, "ES_HIST.dbf", kIndices, "ESCODHIS");
            t.Open();
            for (int i = de; i < ate; ++i) {
                t.Append();
                t.Campo("COD_REG").SetAsInteger(i);
                t.Campo("TIPO_REG").SetAsInteger(51 + i % 3);
                t.Campo("REGISTRO").SetAsString("FUN" + std::to_string(i % 97));
                t.Campo("PROC").SetAsInteger(proc);
                t.Post();
                if (fd >= 0 && ::write(fd, &i, sizeof i) != sizeof i) rc = 3;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "inclusor: %s\n", e.what());
            rc = 2;
        }
        ::_exit(rc);
    }

    static int Espera(pid_t pid) {
        int st = 0;
        ::waitpid(pid, &st, 0);
        return st;
    }

    teste::TPastaTemporaria pasta;
    TConexao con;
};

TEST_F(ProcessosTest, EditDeRegistroPresoPorOutroProcessoFalhaComAMensagem) {
    {
        TTabela t(con, "ES_HIST.dbf", kIndices);
        t.Open();
        t.Append();
        t.Campo("COD_REG").SetAsInteger(1);
        t.Post();
        t.Append();
        t.Campo("COD_REG").SetAsInteger(2);
        t.Post();
    }
    int ida[2], volta[2];
    ASSERT_EQ(::pipe(ida), 0);
    ASSERT_EQ(::pipe(volta), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        TConexao c(pasta.Caminho());
        TTabela t(c, "ES_HIST.dbf", kIndices, "ESCODHIS");
        t.Open();
        t.Edit(); // holds record 1
        char b = 1;
        (void)!::write(volta[1], &b, 1);
        (void)!::read(ida[0], &b, 1);
        t.Cancel();
        (void)!::write(volta[1], &b, 1);
        (void)!::read(ida[0], &b, 1);
        ::_exit(0);
    }
    char b;
    ASSERT_EQ(::read(volta[0], &b, 1), 1);
    TTabela t(con, "ES_HIST.dbf", kIndices, "ESCODHIS");
    t.Open();
    try {
        t.Edit();
        ADD_FAILURE() << "Edit of a held record succeeded";
    } catch (const ERegistroBloqueado& e) {
        EXPECT_EQ(std::string(e.what()), "Registro bloqueado por outro usuário: tabela ES_HIST.dbf, registro 1");
    }
    EXPECT_EQ(t.State(), TEstado::dsBrowse);
    t.Next();
    t.Edit(); // another record is free
    t.Cancel();
    t.First();
    (void)!::write(ida[1], &b, 1);
    ASSERT_EQ(::read(volta[0], &b, 1), 1); // the other process cancelled: the lock is gone
    t.Edit();
    t.Campo("PROC").SetAsInteger(9);
    t.Post();
    (void)!::write(ida[1], &b, 1);
    EXPECT_EQ(Espera(pid), 0);
}

TEST_F(ProcessosTest, DoisProcessosIncluindoQuinhentasLinhasCada) {
    pid_t a = Inclusor(0, 500, 1, -1);
    pid_t b = Inclusor(1000, 1500, 2, -1);
    EXPECT_EQ(Espera(a), 0);
    EXPECT_EQ(Espera(b), 0);
    TTabela t(con, "ES_HIST.dbf", kIndices, "ESCODHIS");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 1000);
    std::vector<int64_t> codigos;
    for (t.First(); !t.Eof(); t.Next())
        codigos.push_back(t.Campo("COD_REG").AsInteger());
    ASSERT_EQ(codigos.size(), 1000u);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(codigos[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(codigos[static_cast<std::size_t>(500 + i)], 1000 + i);
    }
    for (const auto& p : t.VerificaIndices())
        ADD_FAILURE() << p.arquivo << " " << p.tag << ": " << p.descricao;
}

TEST_F(ProcessosTest, ProcessoMortoDuranteInclusoesNaoPerdeNadaConfirmado) {
    std::mt19937 g(2024);
    std::set<int> confirmados;
    int proximo = 0;
    int reparos = 0;
    for (int rodada = 0; rodada < 25; ++rodada) {
        int p[2];
        ASSERT_EQ(::pipe(p), 0);
        pid_t pid = Inclusor(proximo, proximo + 100000, 0, p[1]);
        ::close(p[1]);
        int c;
        // Kill at a random moment after the first row was confirmed, so that every round kills a
        // process in the middle of its appends however slow the machine is.
        if (::read(p[0], &c, sizeof c) == sizeof c) confirmados.insert(c);
        ::usleep(g() % 20000);
        ::kill(pid, SIGKILL);
        Espera(pid);
        while (::read(p[0], &c, sizeof c) == sizeof c)
            confirmados.insert(c);
        ::close(p[0]);
        proximo += 100000;

        // Every tag lists every row of the table, or the read says the index is stale: from a
        // read-only share first (nothing can be completed there), then opened for writing (the keys
        // a killed writer left out are added).
        std::set<int> todas;
        for (bool somenteLeitura : {true, false}) {
            teste::TSistemaSomenteLeitura so;
            TConexao c(pasta.Caminho());
            if (somenteLeitura) c.SetSistemaArquivos(so);
            TTabela l(c, "ES_HIST.dbf", kIndices);
            ASSERT_NO_THROW(l.Open()) << "rodada " << rodada;
            if (somenteLeitura)
                for (l.First(); !l.Eof(); l.Next())
                    todas.insert(static_cast<int>(l.Campo("COD_REG").AsInteger()));
            for (const auto& tag : l.Tags()) {
                l.SetActiveIndex(tag);
                std::set<int> pelaTag;
                try {
                    for (l.First(); !l.Eof(); l.Next())
                        pelaTag.insert(static_cast<int>(l.Campo("COD_REG").AsInteger()));
                } catch (const EDbfErro& e) {
                    EXPECT_TRUE(somenteLeitura) << "rodada " << rodada << ": " << e.what();
                    EXPECT_NE(std::string(e.what()).find("índice desatualizado"), std::string::npos) << e.what();
                    continue;
                }
                EXPECT_EQ(pelaTag, todas) << "rodada " << rodada << ", tag " << tag;
            }
        }

        TTabela t(con, "ES_HIST.dbf", kIndices, "ESCODHIS");
        ASSERT_NO_THROW(t.Open()) << "rodada " << rodada;
        // The killed process may have left its last row, not yet confirmed, in the table but not in
        // every index, or its key in a leaf whose parent still names the leaf's former last key
        // (killed between the two pages). Anything else is a fault: the checker must find the rest
        // sound.
        std::uint32_t ultimo = 0;
        t.SetActiveIndex("");
        t.Last();
        if (!t.Bof()) ultimo = t.RecNo();
        int codUltimo = ultimo ? static_cast<int>(t.Campo("COD_REG").AsInteger()) : -1;
        auto problemas = t.VerificaIndices();
        TSituacaoIndices s = Situacao(problemas);
        ASSERT_NE(s, TSituacaoIndices::TabelaDanificada) << "rodada " << rodada;
        for (const auto& x : problemas) {
            EXPECT_EQ(x.tipo, TTipoProblema::Indice);
            const bool semChave = x.descricao == "registro " + std::to_string(ultimo) + ": sem chave no índice";
            const bool paiAtrasado =
                x.descricao.rfind("página ", 0) == 0 &&
                x.descricao.find(": chave do pai difere da última chave da página ") != std::string::npos;
            EXPECT_TRUE(semChave || paiAtrasado)
                << "rodada " << rodada << ", " << x.arquivo << " " << x.tag << ": " << x.descricao;
        }
        if (s == TSituacaoIndices::ReindexarNecessario) {
            EXPECT_FALSE(confirmados.count(codUltimo))
                << "rodada " << rodada << ": a linha confirmada " << codUltimo << " ficou sem chave";
            ++reparos;
            t.Reindex();
            ASSERT_EQ(Situacao(t.VerificaIndices()), TSituacaoIndices::Integros) << "rodada " << rodada;
        }
        // Every confirmed row is present, found through the index and by a physical scan.
        std::set<int> presentes;
        t.SetActiveIndex("");
        for (t.First(); !t.Eof(); t.Next())
            presentes.insert(static_cast<int>(t.Campo("COD_REG").AsInteger()));
        for (int x : confirmados)
            ASSERT_TRUE(presentes.count(x)) << "rodada " << rodada << ": falta " << x;
        t.SetActiveIndex("ESCODHIS");
        ASSERT_FALSE(confirmados.empty());
        for (int x : {*confirmados.begin(), *confirmados.rbegin()})
            EXPECT_TRUE(t.Seek(static_cast<double>(x))) << "rodada " << rodada << ": " << x;
    }
    EXPECT_GE(confirmados.size(), 25u); // each round waits for its first confirmed row
    RecordProperty("reparos", reparos);
}

} // namespace
