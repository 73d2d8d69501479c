// Storage engine figures: full scan of 200 000 rows (our engine, a native SQLite table,
// python3-dbfread), indexed seek and Locate on 1 000 000 rows, GROUP BY with SUM over 100 000
// staging rows (through SQL over DBF and on a native SQLite table).
//
// Each figure is taken in several rounds, ours and SQLite's alternating, so that both see the
// same machine; the best round counts (the others only show how busy the machine was) and the
// spread is printed beside it. The goals: scan >= 1,0x SQLite, indexed Locate <= 20 us on
// 1 000 000 rows, GROUP BY <= 1,5x SQLite. Exits 2 when a goal is missed.
//
//   bench-dbf [pasta-de-trabalho]
#include "common/Formatos.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/sql/Consulta.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

using namespace tarvex;
using namespace tarvex::dbf;
namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

namespace {

// Seconds elapsed from a to now, as a double.
double Segundos(Relogio::time_point a) {
    return std::chrono::duration<double>(Relogio::now() - a).count();
}

// Deleter that lets unique_ptr close the SQLite handle.
struct FechaBanco {
    void operator()(sqlite3* d) const { sqlite3_close(d); }
};

// Any SQLite error prints its message and ends the program with status 1; the error text is freed
// before exiting.
void Executa(sqlite3* db, const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", erro ? erro : "?");
        sqlite3_free(erro);
        std::exit(1);
    }
}

// Best (lowest) and worst of the rounds of one figure.
struct TRodadas {
    // melhor starts huge and pior at zero, so the first round sets both.
    double melhor = 1e300, pior = 0;
    void Soma(double v) {
        melhor = std::min(melhor, v);
        pior = std::max(pior, v);
    }
};

// Rounds per figure; ours and SQLite's alternate inside each round.
constexpr int kRodadas = 5;

// Names carry accented letters, so the character fields hold non-ASCII text.
const char* kNomes[] = {"JOSÉ DA SILVA", "MARIA CONCEIÇÃO", "JOÃO GONÇALVES", "ANTÔNIO ARAÚJO", "LÚCIA SIMÕES"};

} // namespace

int main(int argc, char** argv) {
    AjustaFormatos();
    ::setenv("TARVEX_DBF_SEM_SYNC", "1", 1); // bulk figures: syncs off, as before
    // Without an argument a fresh folder named after the process id is used, and it is removed at
    // the end; a folder given on the command line is kept.
    fs::path pasta =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("tarvex-bench-" + std::to_string(getpid()));
    // Clears what an earlier run left in the same folder, so TTabela::Cria starts from nothing.
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    // Fixed seed: every run builds the same rows and makes the same lookups.
    std::mt19937 g(1);
    const int kScan = 200000;

    // ---- table of 200 000 rows
    TTabela::Cria(pasta / "FUNCIONA.dbf", {{"CODIGO_FUN", 'N', 8, 0},
                                           {"NOME_FUN", 'C', 40, 0},
                                           {"CPF_FUN", 'C', 11, 0},
                                           {"ADMISSAO", 'D', 8, 0},
                                           {"SALARIO", 'N', 12, 2},
                                           {"PERAPUR", 'C', 7, 0}});
    // The SQLite side is an in-memory database, closed through FechaBanco when db goes out of
    // scope.
    std::unique_ptr<sqlite3, FechaBanco> db;
    {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        db.reset(d);
    }
    Executa(db.get(), "CREATE TABLE FUNCIONA(CODIGO_FUN INTEGER, NOME_FUN TEXT, CPF_FUN TEXT, ADMISSAO TEXT, "
                      "SALARIO REAL, PERAPUR TEXT)");
    {
        TTabela t;
        t.AbreArquivo(pasta / "FUNCIONA.dbf");
        // A single transaction around all 200 000 inserts.
        Executa(db.get(), "BEGIN");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db.get(), "INSERT INTO FUNCIONA VALUES(?,?,?,?,?,?)", -1, &ins, nullptr);
        for (int i = 1; i <= kScan; ++i) {
            std::string nome = kNomes[g() % 5];
            nome += ' ';
            nome += std::to_string(i);
            // g() gives at most 4 294 967 295, so the result lies between 10 000 000 000 and 14
            // 294 967 295, always 11 digits, the width of CPF_FUN.
            std::string cpf = std::to_string(10000000000ULL + g() % 89999999999ULL);
            // Two decimals, as the column holds (more are refused, not rounded).
            Currency sal = Currency::DeBruto(static_cast<std::int64_t>(g() % 100000000) / 100 * 100);
            // Year 2000 to 2023, month 1 to 12, always day 1. SQLite gets a fixed date string
            // instead.
            TDateTime adm = TDateTime::Data(2000 + static_cast<int>(g() % 24), 1 + static_cast<int>(g() % 12), 1);
            t.Append();
            t.Campo("CODIGO_FUN").SetAsInteger(i);
            t.Campo("NOME_FUN").SetAsString(nome);
            t.Campo("CPF_FUN").SetAsString(cpf);
            t.Campo("ADMISSAO").SetAsDateTime(adm);
            t.Campo("SALARIO").SetAsCurrency(sal);
            t.Campo("PERAPUR").SetAsString("2024-05");
            t.Post();
            sqlite3_bind_int(ins, 1, i);
            // SQLITE_TRANSIENT because nome and cpf change on every row; the literals below can be
            // bound as SQLITE_STATIC.
            sqlite3_bind_text(ins, 2, nome.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, cpf.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 4, "2020-01-01", -1, SQLITE_STATIC);
            sqlite3_bind_double(ins, 5, sal.ParaDouble());
            sqlite3_bind_text(ins, 6, "2024-05", -1, SQLITE_STATIC);
            sqlite3_step(ins);
            // Reset so the same prepared statement takes the next row's bindings.
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        Executa(db.get(), "COMMIT");
    }
    // Seconds per pass over the 200 000 rows, every column read.
    TRodadas scanNosso, scanSqlite;
    // Everything read is summed and printed, so no read can be dropped as unused.
    std::size_t soma = 0;
    {
        TTabela t;
        t.AbreArquivo(pasta / "FUNCIONA.dbf");
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.get(), "SELECT * FROM FUNCIONA", -1, &s, nullptr);
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            auto ini = Relogio::now();
            int n = 0;
            for (t.First(); !t.Eof(); t.Next(), ++n)
                for (int c = 0; c < t.FieldCount(); ++c)
                    soma += t.LeValor(c).Dado().index();
            // A scan that does not see every row exits at once.
            if (n != kScan) std::exit(1);
            scanNosso.Soma(Segundos(ini));
            ini = Relogio::now();
            while (sqlite3_step(s) == SQLITE_ROW) {
                soma += static_cast<std::size_t>(sqlite3_column_int(s, 0));
                soma += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).size();
                soma += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))).size();
                soma += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))).size();
                soma += static_cast<std::size_t>(sqlite3_column_double(s, 4));
                soma += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 5))).size();
            }
            // Rewinds the statement so the next round scans again from the first row.
            sqlite3_reset(s);
            scanSqlite.Soma(Segundos(ini));
        }
        sqlite3_finalize(s);
    }
    // Rates come from the best (shortest) round: 200 000 rows in 0.1 s give 2 000 000 rows/s. The
    // worst round gives the lower end of the printed range.
    double taxaNossa = kScan / scanNosso.melhor, taxaSqlite = kScan / scanSqlite.melhor, taxaDbfread = 0;
    std::printf("varredura: nosso motor     %10.0f linhas/s (rodadas: %.0f a %.0f; soma %zu)\n", taxaNossa,
                kScan / scanNosso.pior, taxaNossa, soma);
    std::printf("varredura: SQLite nativo   %10.0f linhas/s (rodadas: %.0f a %.0f)\n", taxaSqlite,
                kScan / scanSqlite.pior, taxaSqlite);
    {
        // Runs the third-party reader over the same file and prints its rows per second, timed
        // inside Python.
        std::string cmd = "/usr/bin/python3 -c \"import time; from dbfread import DBF\n"
                          "t=DBF('" +
                          (pasta / "FUNCIONA.dbf").string() +
                          "', encoding='cp850')\n"
                          "i=time.perf_counter(); n=sum(1 for r in t); print(n/(time.perf_counter()-i))\"";
        FILE* p = popen(cmd.c_str(), "r");
        // If Python or dbfread is not there, nothing is read, taxaDbfread stays 0, the line is
        // skipped and the dbfread ratio prints as 0.
        if (p && std::fscanf(p, "%lf", &taxaDbfread) == 1)
            std::printf("varredura: python dbfread  %10.0f linhas/s\n", taxaDbfread);
        if (p) pclose(p);
    }
    double razaoScan = taxaNossa / taxaSqlite;
    std::printf("  razão nosso/SQLite = %.2f (meta >= 1,0); nosso/dbfread = %.1f (meta >= 3)\n", razaoScan,
                taxaDbfread > 0 ? taxaNossa / taxaDbfread : 0.0);

    // ---- seek and Locate on 1 000 000 rows
    const int kSeek = 1000000;
    double usLocate = 0;
    TTabela::Cria(pasta / "ES_HIST.dbf", {{"COD_REG", 'N', 8, 0}, {"REGISTRO", 'C', 20, 0}});
    {
        TTabela t;
        t.AbreArquivo(pasta / "ES_HIST.dbf");
        // Codes 1 to 1 000 000 in shuffled order, so file order says nothing about key order and
        // the lookups must go through the index.
        std::vector<int> cod(kSeek);
        for (int i = 0; i < kSeek; ++i)
            cod[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(cod.begin(), cod.end(), g);
        Executa(db.get(), "CREATE TABLE ES_HIST(COD_REG INTEGER, REGISTRO TEXT); BEGIN");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db.get(), "INSERT INTO ES_HIST VALUES(?,?)", -1, &ins, nullptr);
        for (int c : cod) {
            std::string reg = "R" + std::to_string(c);
            t.Append();
            t.Campo("COD_REG").SetAsInteger(c);
            t.Campo("REGISTRO").SetAsString(reg);
            t.Post();
            sqlite3_bind_int(ins, 1, c);
            sqlite3_bind_text(ins, 2, reg.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        // The SQLite index is built after the load, just as the tag below is built over the
        // finished table.
        Executa(db.get(), "COMMIT; CREATE INDEX ESCODHIS ON ES_HIST(COD_REG)");
        t.CriaTag("ESCODHIS.CDX", {"ESCODHIS", "COD_REG", "", false, false});
    }
    {
        TTabela t;
        // Opened with the ESCODHIS tag as the active order, which Seek searches.
        t.AbreArquivo(pasta / "ES_HIST.dbf", {"ESCODHIS.CDX"}, "ESCODHIS");
        const int n = 200000;
        int achados = 0;
        for (int i = 0; i < n; ++i)
            t.Seek(static_cast<double>(1 + g() % kSeek)); // warm the page cache
        TRodadas seek, locate, nativo;
        sqlite3_stmt* busca = nullptr;
        sqlite3_prepare_v2(db.get(), "SELECT REGISTRO FROM ES_HIST WHERE COD_REG = ?", -1, &busca, nullptr);
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            auto ini = Relogio::now();
            // 200 000 / 5 = 40 000 lookups per round. Seconds / 40 000 * 1e6 gives µs per lookup:
            // 0.2 s gives 5 µs.
            for (int i = 0; i < n / kRodadas; ++i)
                achados += t.Seek(static_cast<double>(1 + g() % kSeek)) ? 1 : 0;
            seek.Soma(Segundos(ini) / (n / kRodadas) * 1e6);
            ini = Relogio::now();
            for (int i = 0; i < n / kRodadas; ++i)
                achados += t.Locate("COD_REG", static_cast<int>(1 + g() % kSeek)) ? 1 : 0;
            locate.Soma(Segundos(ini) / (n / kRodadas) * 1e6);
            ini = Relogio::now();
            for (int i = 0; i < n / kRodadas; ++i) {
                sqlite3_bind_int(busca, 1, static_cast<int>(1 + g() % kSeek));
                achados += sqlite3_step(busca) == SQLITE_ROW ? 1 : 0;
                sqlite3_reset(busca);
            }
            nativo.Soma(Segundos(ini) / (n / kRodadas) * 1e6);
        }
        sqlite3_finalize(busca);
        // Every key from 1 to kSeek exists, so each of the three loops must find every key: 3 × 40
        // 000 × 5 = 600 000.
        if (achados != 3 * (n / kRodadas) * kRodadas) std::exit(1);
        usLocate = locate.melhor;
        std::printf("Seek em %d linhas: %.2f µs por busca (rodadas: %.2f a %.2f)\n", kSeek, seek.melhor, seek.melhor,
                    seek.pior);
        std::printf("Locate indexado em %d linhas: %.2f µs por busca (rodadas: %.2f a %.2f; meta <= 20 µs)\n", kSeek,
                    locate.melhor, locate.melhor, locate.pior);
        std::printf("  SQLite nativo, busca pelo índice: %.2f µs (rodadas: %.2f a %.2f)\n", nativo.melhor,
                    nativo.melhor, nativo.pior);
    }

    // ---- GROUP BY with SUM over 100 000 staging rows
    const int kGrupo = 100000;
    TTabela::Cria(pasta / "ES_1250P.dbf",
                  {{"NO_REG", 'N', 8, 0}, {"NO_S1250", 'N', 8, 0}, {"ADQ_IND", 'C', 1, 0}, {"PRO_VRBRUT", 'N', 14, 2}});
    Executa(db.get(), "CREATE TABLE ES_1250P(NO_REG INTEGER, NO_S1250 INTEGER, ADQ_IND TEXT, PRO_VRBRUT REAL)");
    {
        TTabela t;
        t.AbreArquivo(pasta / "ES_1250P.dbf");
        Executa(db.get(), "BEGIN");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db.get(), "INSERT INTO ES_1250P VALUES(?,?,?,?)", -1, &ins, nullptr);
        for (int i = 1; i <= kGrupo; ++i) {
            // Only values 1 and 2 for NO_S1250 and "1" to "3" for ADQ_IND, so the query over
            // NO_S1250 = 1 yields three groups.
            int no = 1 + static_cast<int>(g() % 2);
            std::string ind = std::to_string(1 + g() % 3);
            Currency v = Currency::DeBruto(static_cast<std::int64_t>(g() % 10000000) * 100);
            t.Append();
            t.Campo("NO_REG").SetAsInteger(i);
            t.Campo("NO_S1250").SetAsInteger(no);
            t.Campo("ADQ_IND").SetAsString(ind);
            t.Campo("PRO_VRBRUT").SetAsCurrency(v);
            t.Post();
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_int(ins, 2, no);
            sqlite3_bind_text(ins, 3, ind.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 4, v.ParaDouble());
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        Executa(db.get(), "COMMIT");
    }
    // The same text runs on both sides; SQLite binds the named :xNoReg as parameter 1.
    const char* sql = "select ADQ_IND as IndAquis,SUM(PRO_VRBRUT) AS VrTotAquis from ES_1250P where NO_S1250 = "
                      ":xNoReg GROUP BY ADQ_IND Order By ADQ_IND";
    TRodadas grupoNosso, grupoSqlite;
    {
        TConexao con(pasta);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr);
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            // Four queries per round; seconds / 4 * 1000 gives ms per query.
            const int voltas = 4;
            auto ini = Relogio::now();
            for (int i = 0; i < voltas; ++i) {
                // Built anew on each pass, so parsing and planning are timed along with the
                // execution.
                sql::TConsulta q(con, sql);
                q.ParamByName("xNoReg").SetAsInteger(1);
                q.Open();
                // Exactly three groups are expected; any other count exits.
                if (q.RecordCount() != 3) std::exit(1);
            }
            grupoNosso.Soma(Segundos(ini) / voltas * 1000);
            ini = Relogio::now();
            for (int i = 0; i < voltas; ++i) {
                sqlite3_bind_int(s, 1, 1);
                while (sqlite3_step(s) == SQLITE_ROW) {
                }
                sqlite3_reset(s);
            }
            grupoSqlite.Soma(Segundos(ini) / voltas * 1000);
        }
        sqlite3_finalize(s);
    }
    double razaoGrupo = grupoNosso.melhor / grupoSqlite.melhor;
    std::printf("GROUP BY/SUM em %d linhas: SQL sobre DBF %.1f ms (rodadas: %.1f a %.1f), SQLite nativo %.1f ms "
                "(rodadas: %.1f a %.1f), razão %.2f (meta <= 1,5)\n",
                kGrupo, grupoNosso.melhor, grupoNosso.melhor, grupoNosso.pior, grupoSqlite.melhor, grupoSqlite.melhor,
                grupoSqlite.pior, razaoGrupo);

    // The three goals from the header; one missed makes the exit status 2.
    bool ok = razaoScan >= 1.0 && usLocate <= 20 && razaoGrupo <= 1.5;
    std::printf("metas: varredura %.2f >= 1,0 %s; Locate %.2f µs <= 20 %s; GROUP BY %.2f <= 1,5 %s\n", razaoScan,
                razaoScan >= 1.0 ? "ok" : "NÃO", usLocate, usLocate <= 20 ? "ok" : "NÃO", razaoGrupo,
                razaoGrupo <= 1.5 ? "ok" : "NÃO");
    if (argc <= 1) fs::remove_all(pasta);
    return ok ? 0 : 2;
}
