/*
 * Keeps the simulator's state in one SQLite file. The constructor creates the folder and the
 * database, sets WAL and the cache size, creates any tables and indexes that are absent, and adds
 * the `dados` column to older `tabela` tables. Each public method takes the recursive mutex, then
 * runs its statements through TComando, which borrows a prepared statement from comandos_ by its
 * SQL text, so each text is prepared once per connection. Writes that must stand or fall together
 * go through EmTransacao, whose callback may call the other methods because the mutex is
 * recursive. The destructor finalises the cached statements before closing.
 */
#include "sim/TBancoSim.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tarvex::sim {

namespace {

// One statement, taken from the connection's cache of prepared statements (keyed by its text) and
// reset on destruction; a statement already in use (a nested query of the same text) is prepared
// afresh and finalised.
class TComando {
public:
    TComando(sqlite3* db, TBancoSim::TComandos& cache, const char* sql) : db_(db) {
        auto it = cache.find(std::string_view(sql));
        if (it != cache.end() && !sqlite3_stmt_busy(it->second)) {
            st_ = it->second;
            return;
        }
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st_);
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
        }
        // Only a text's first preparation enters the cache; the map key is a std::string copy of
        // the text, so `sql` need not outlive the call.
        if (it == cache.end())
            cache.emplace(sql, st_);
        else
            proprio_ = true;
    }
    // Borrowed statements are reset and unbound rather than finalised, so the next TComando of the
    // same text starts clean and no earlier value stays in an unbound parameter; the cache keeps
    // ownership until ~TBancoSim.
    ~TComando() {
        if (proprio_) {
            sqlite3_finalize(st_);
        } else {
            sqlite3_reset(st_);
            sqlite3_clear_bindings(st_);
        }
    }
    TComando(const TComando&) = delete;
    TComando& operator=(const TComando&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound string may be a temporary that
    // dies before Passo; the explicit length keeps embedded zero bytes.
    TComando& Liga(int i, const std::string& v) {
        sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    TComando& Liga(int i, int64_t v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    // True while a row is available, false once the statement has run to its end; write statements
    // ignore the result. Any other code, such as a constraint failure or SQLITE_BUSY after the
    // timeout, becomes a runtime_error with the connection's message.
    bool Passo() {
        const int r = sqlite3_step(st_);
        if (r == SQLITE_ROW) return true;
        if (r == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    // The text is fetched before its byte count, and a NULL column yields an empty string, so
    // callers cannot tell NULL from ''.
    std::string Texto(int c) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
        return t != nullptr ? std::string(t, sqlite3_column_bytes(st_, c)) : "";
    }
    int64_t Inteiro(int c) const { return sqlite3_column_int64(st_, c); }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    // True only for a statement prepared outside the cache, which the destructor then finalises
    // instead of resetting.
    bool proprio_ = false;
};

} // namespace

TBancoSim::TBancoSim(const std::string& pasta) {
    std::filesystem::create_directories(pasta);
    const std::string arq = (std::filesystem::path(pasta) / "esocial-sim.db").string();
    // FULLMUTEX makes SQLite serialise calls on the connection itself, on top of trava_. When
    // opening fails, db_ may still hold a handle that carries the message and must be closed; it
    // is null only when SQLite could not allocate one.
    if (sqlite3_open_v2(arq.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string m = db_ != nullptr ? sqlite3_errmsg(db_) : "sem memória";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("Banco do simulador " + arq + ": " + m);
    }
    // When another connection holds the file, statements wait up to 5000 ms before failing with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
    Executa("PRAGMA journal_mode=WAL");
    Executa("PRAGMA synchronous=NORMAL");
    // A negative cache_size is counted in KiB: -65536 asks for 64 MiB of page cache.
    Executa("PRAGMA cache_size=-65536");
    // contador holds the named counters of ProximoNumero. Tables are created only when absent, so
    // reopening an existing file keeps its data.
    Executa("CREATE TABLE IF NOT EXISTS contador(nome TEXT PRIMARY KEY, valor INTEGER NOT NULL)");
    Executa("CREATE TABLE IF NOT EXISTS lote(protocolo TEXT PRIMARY KEY, empregador TEXT, tpInsc INTEGER, "
            "nrInsc TEXT, tpInscTransm INTEGER, nrInscTransm TEXT, tpAmb INTEGER, dhRecepcao TEXT, "
            "prontoEm INTEGER, xml BLOB, processado INTEGER, resultado BLOB, seq INTEGER)");
    Executa("CREATE TABLE IF NOT EXISTS evento(empregador TEXT, id TEXT, protocolo TEXT, tipo TEXT, "
            "cdResposta INTEGER, nrRecibo TEXT, retorno BLOB, dhProcessamento TEXT, "
            "PRIMARY KEY(empregador, id))");
    Executa("CREATE INDEX IF NOT EXISTS evento_protocolo ON evento(protocolo)");
    // The order of arrival: the next number, the pending batches and the status page read it
    // without walking every stored batch document.
    Executa("CREATE INDEX IF NOT EXISTS lote_seq ON lote(seq)");
    Executa("CREATE TABLE IF NOT EXISTS recibo(empregador TEXT, nrRecibo TEXT, tipo TEXT, "
            "PRIMARY KEY(empregador, nrRecibo))");
    Executa("CREATE TABLE IF NOT EXISTS recibo_excluido(empregador TEXT, nrRecibo TEXT, "
            "PRIMARY KEY(empregador, nrRecibo))");
    Executa("CREATE TABLE IF NOT EXISTS periodo_fechado(empregador TEXT, indApuracao TEXT, perApur TEXT, "
            "PRIMARY KEY(empregador, indApuracao, perApur))");
    Executa("CREATE TABLE IF NOT EXISTS tabela(empregador TEXT, tipo TEXT, chave TEXT, iniValid TEXT, "
            "fimValid TEXT, PRIMARY KEY(empregador, tipo, chave, iniValid))");
    Executa("CREATE TABLE IF NOT EXISTS totalizador(empregador TEXT, perApur TEXT, tipo TEXT, nrRecArqBase TEXT, "
            "xml BLOB, PRIMARY KEY(empregador, tipo, nrRecArqBase))");
    Executa("CREATE INDEX IF NOT EXISTS totalizador_periodo ON totalizador(empregador, perApur, tipo)");
    // Databases made before table entries kept their data get the column.
    bool temDados = false;
    {
        // The probe runs in its own block so its statement is reset before the ALTER TABLE runs.
        TComando c(db_, comandos_, "SELECT 1 FROM pragma_table_info('tabela') WHERE name = 'dados'");
        temDados = c.Passo();
    }
    if (!temDados) Executa("ALTER TABLE tabela ADD COLUMN dados TEXT");
}

// Cached statements are finalised first because sqlite3_close refuses a connection that still has
// live statements; private statements of TComando were already finalised by their destructors.
TBancoSim::~TBancoSim() {
    for (auto& [_, st] : comandos_)
        sqlite3_finalize(st);
    sqlite3_close(db_);
}

void TBancoSim::Executa(const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string m = erro != nullptr ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error("SQLite: " + m);
    }
}

// BEGIN IMMEDIATE takes the database write lock at the start, so a write inside `f` cannot fail
// midway on a lock another connection took. trava_ stays held for all of `f`, and because it is
// recursive `f` may call the other members. A failing rollback is ignored, so the exception
// rethrown is the one from `f`.
void TBancoSim::EmTransacao(const std::function<void()>& f) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    Executa("BEGIN IMMEDIATE");
    try {
        f();
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    Executa("COMMIT");
}

// The upsert creates the counter at 1 or adds 1, and the select reads the new value, both under
// the lock so no other thread's increment comes between them: the first call for a name returns 1,
// the next 2. Outside EmTransacao each statement commits on its own.
int64_t TBancoSim::ProximoNumero(const std::string& contador) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_,
             "INSERT INTO contador(nome, valor) VALUES(?1, 1) ON CONFLICT(nome) DO UPDATE SET valor = valor + 1")
        .Liga(1, contador)
        .Passo();
    TComando c(db_, comandos_, "SELECT valor FROM contador WHERE nome = ?1");
    c.Liga(1, contador);
    c.Passo();
    return c.Inteiro(0);
}

void TBancoSim::GravaLote(const TLoteSim& l) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    // seq is one more than the largest stored, which gives the order of arrival that
    // LotesPendentes and Painel sort by: an empty table gives 1, and a largest seq of 7 gives 8. A
    // protocolo already stored breaks the primary key and Passo throws.
    TComando c(db_, comandos_,
               "INSERT INTO lote(protocolo, empregador, tpInsc, nrInsc, tpInscTransm, nrInscTransm, tpAmb, "
               "dhRecepcao, prontoEm, xml, processado, resultado, seq) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,0,'',"
               "(SELECT COALESCE(MAX(seq),0)+1 FROM lote))");
    c.Liga(1, l.protocolo).Liga(2, l.empregador).Liga(3, l.tpInsc).Liga(4, l.nrInsc).Liga(5, l.tpInscTransm);
    c.Liga(6, l.nrInscTransm).Liga(7, l.tpAmb).Liga(8, l.dhRecepcao).Liga(9, l.prontoEm).Liga(10, l.xml);
    c.Passo();
}

std::optional<TLoteSim> TBancoSim::Lote(const std::string& protocolo, bool comDocumento) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    // The CASE returns the stored document only when ?2 is 1, so reads without the document leave
    // the large xml column unread and l.xml empty.
    TComando c(db_, comandos_,
               "SELECT protocolo, empregador, tpInsc, nrInsc, tpInscTransm, nrInscTransm, tpAmb, dhRecepcao, "
               "prontoEm, CASE WHEN ?2 THEN xml ELSE '' END, processado, resultado FROM lote WHERE protocolo = ?1");
    c.Liga(1, protocolo).Liga(2, comDocumento ? 1 : 0);
    if (!c.Passo()) return std::nullopt;
    TLoteSim l;
    l.protocolo = c.Texto(0);
    l.empregador = c.Texto(1);
    l.tpInsc = static_cast<int>(c.Inteiro(2));
    l.nrInsc = c.Texto(3);
    l.tpInscTransm = static_cast<int>(c.Inteiro(4));
    l.nrInscTransm = c.Texto(5);
    l.tpAmb = static_cast<int>(c.Inteiro(6));
    l.dhRecepcao = c.Texto(7);
    l.prontoEm = c.Inteiro(8);
    l.xml = c.Texto(9);
    l.processado = c.Inteiro(10) != 0;
    l.resultado = c.Texto(11);
    return l;
}

// Lists the batches not yet concluded, oldest first by seq.
std::vector<std::string> TBancoSim::LotesPendentes() {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_, "SELECT protocolo FROM lote WHERE processado = 0 ORDER BY seq");
    std::vector<std::string> v;
    while (c.Passo())
        v.push_back(c.Texto(0));
    return v;
}

// Marks the batch done with its result document, after which it leaves LotesPendentes and Painel
// shows it as processed; an unknown protocolo changes nothing and raises no error.
void TBancoSim::ConcluiLote(const std::string& protocolo, const std::string& resultado) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_, "UPDATE lote SET processado = 1, resultado = ?2 WHERE protocolo = ?1")
        .Liga(1, protocolo)
        .Liga(2, resultado)
        .Passo();
}

// id and empregador are copied from the arguments, not read back from the row.
std::optional<TEventoSim> TBancoSim::Evento(const std::string& empregador, const std::string& id) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_,
               "SELECT protocolo, tipo, cdResposta, nrRecibo, retorno, dhProcessamento FROM evento "
               "WHERE empregador = ?1 AND id = ?2");
    c.Liga(1, empregador).Liga(2, id);
    if (!c.Passo()) return std::nullopt;
    TEventoSim e;
    e.id = id;
    e.empregador = empregador;
    e.protocolo = c.Texto(0);
    e.tipo = c.Texto(1);
    e.cdResposta = static_cast<int>(c.Inteiro(2));
    e.nrRecibo = c.Texto(3);
    e.retorno = c.Texto(4);
    e.dhProcessamento = c.Texto(5);
    return e;
}

// INSERT OR REPLACE works on the key (empregador, id): an event processed again overwrites the
// earlier row, its protocolo included.
void TBancoSim::GravaEvento(const TEventoSim& e) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_,
               "INSERT OR REPLACE INTO evento(empregador, id, protocolo, tipo, cdResposta, nrRecibo, retorno, "
               "dhProcessamento) VALUES(?1,?2,?3,?4,?5,?6,?7,?8)");
    c.Liga(1, e.empregador).Liga(2, e.id).Liga(3, e.protocolo).Liga(4, e.tipo).Liga(5, e.cdResposta);
    c.Liga(6, e.nrRecibo).Liga(7, e.retorno).Liga(8, e.dhProcessamento);
    c.Passo();
}

// Existence checks like this one only ask whether a first row comes back.
bool TBancoSim::TemRecibo(const std::string& empregador, const std::string& nrRecibo) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_, "SELECT 1 FROM recibo WHERE empregador = ?1 AND nrRecibo = ?2");
    c.Liga(1, empregador).Liga(2, nrRecibo);
    return c.Passo();
}

void TBancoSim::GravaRecibo(const std::string& empregador, const std::string& nrRecibo, const std::string& tipo) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_, "INSERT OR REPLACE INTO recibo(empregador, nrRecibo, tipo) VALUES(?1,?2,?3)")
        .Liga(1, empregador)
        .Liga(2, nrRecibo)
        .Liga(3, tipo)
        .Passo();
}

std::optional<std::string> TBancoSim::TipoDoRecibo(const std::string& empregador, const std::string& nrRecibo) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_, "SELECT tipo FROM recibo WHERE empregador = ?1 AND nrRecibo = ?2");
    c.Liga(1, empregador).Liga(2, nrRecibo);
    if (!c.Passo()) return std::nullopt;
    return c.Texto(0);
}

// The receipt stays in recibo; the exclusion is a separate mark, and marking twice keeps a single
// row.
void TBancoSim::ExcluiRecibo(const std::string& empregador, const std::string& nrRecibo) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_, "INSERT OR REPLACE INTO recibo_excluido(empregador, nrRecibo) VALUES(?1,?2)")
        .Liga(1, empregador)
        .Liga(2, nrRecibo)
        .Passo();
}

bool TBancoSim::ReciboExcluido(const std::string& empregador, const std::string& nrRecibo) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_, "SELECT 1 FROM recibo_excluido WHERE empregador = ?1 AND nrRecibo = ?2");
    c.Liga(1, empregador).Liga(2, nrRecibo);
    return c.Passo();
}

bool TBancoSim::PeriodoFechado(const std::string& empregador, const std::string& indApuracao,
                               const std::string& perApur) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_,
               "SELECT 1 FROM periodo_fechado WHERE empregador = ?1 AND indApuracao = ?2 AND perApur = ?3");
    c.Liga(1, empregador).Liga(2, indApuracao).Liga(3, perApur);
    return c.Passo();
}

// `fechado` chooses between inserting the mark and deleting it; both texts bind the same three
// parameters and each is cached on its own. Closing an already closed period, or reopening an open
// one, changes nothing.
void TBancoSim::FechaPeriodo(const std::string& empregador, const std::string& indApuracao, const std::string& perApur,
                             bool fechado) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_,
             fechado ? "INSERT OR REPLACE INTO periodo_fechado(empregador, indApuracao, perApur) VALUES(?1,?2,?3)"
                     : "DELETE FROM periodo_fechado WHERE empregador = ?1 AND indApuracao = ?2 AND perApur = ?3")
        .Liga(1, empregador)
        .Liga(2, indApuracao)
        .Liga(3, perApur)
        .Passo();
}

// LIMIT 1 stops at the first evtInfoEmpregador entry; any such entry counts, whatever its key or
// validity.
bool TBancoSim::TemEmpregadorCadastrado(const std::string& empregador) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_, "SELECT 1 FROM tabela WHERE empregador = ?1 AND tipo = 'evtInfoEmpregador' LIMIT 1");
    c.Liga(1, empregador);
    return c.Passo();
}

std::optional<TTabelaSim> TBancoSim::Tabela(const std::string& empregador, const std::string& tipo,
                                            const std::string& chave, const std::string& iniValid) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_,
               "SELECT iniValid, fimValid, dados FROM tabela WHERE empregador = ?1 AND tipo = ?2 AND chave = ?3 "
               "AND iniValid = ?4");
    c.Liga(1, empregador).Liga(2, tipo).Liga(3, chave).Liga(4, iniValid);
    if (!c.Passo()) return std::nullopt;
    return TTabelaSim{c.Texto(0), c.Texto(1), c.Texto(2)};
}

// Returns every validity of one key, in no set order.
std::vector<TTabelaSim> TBancoSim::TabelasDaChave(const std::string& empregador, const std::string& tipo,
                                                  const std::string& chave) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_,
               "SELECT iniValid, fimValid, dados FROM tabela WHERE empregador = ?1 AND tipo = ?2 AND chave = ?3");
    c.Liga(1, empregador).Liga(2, tipo).Liga(3, chave);
    std::vector<TTabelaSim> v;
    while (c.Passo())
        v.push_back({c.Texto(0), c.Texto(1), c.Texto(2)});
    return v;
}

// The primary key is (empregador, tipo, chave, iniValid), so an entry with the same start replaces
// the stored one instead of adding a second.
void TBancoSim::IncluiTabela(const std::string& empregador, const std::string& tipo, const std::string& chave,
                             const TTabelaSim& v) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_,
             "INSERT OR REPLACE INTO tabela(empregador, tipo, chave, iniValid, fimValid, dados) "
             "VALUES(?1,?2,?3,?4,?5,?6)")
        .Liga(1, empregador)
        .Liga(2, tipo)
        .Liga(3, chave)
        .Liga(4, v.iniValid)
        .Liga(5, v.fimValid)
        .Liga(6, v.dados)
        .Passo();
}

// Picks the entry whose start is on or before perApur and whose end is empty, NULL, or on or after
// it; when several match, the latest start wins. Example: with entries 2023-01..2023-06 and
// 2023-07 with no end, and perApur 2023-09, the first ends too early and the second's dados is
// returned.
std::optional<std::string> TBancoSim::DadosVigentes(const std::string& empregador, const std::string& tipo,
                                                    const std::string& chave, const std::string& perApur) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    // Validities are AAAA-MM texts: they compare as texts.
    TComando c(db_, comandos_,
               "SELECT dados FROM tabela WHERE empregador = ?1 AND tipo = ?2 AND chave = ?3 AND iniValid <= ?4 "
               "AND (fimValid IS NULL OR fimValid = '' OR fimValid >= ?4) ORDER BY iniValid DESC LIMIT 1");
    c.Liga(1, empregador).Liga(2, tipo).Liga(3, chave).Liga(4, perApur);
    if (!c.Passo()) return std::nullopt;
    return c.Texto(0);
}

// The entry at iniValid is deleted before `nova` is inserted, so a different nova.iniValid moves
// the entry; if nothing exists at iniValid, only the insert takes effect. The inner calls lock
// trava_ again, which the recursive mutex allows.
void TBancoSim::AlteraTabela(const std::string& empregador, const std::string& tipo, const std::string& chave,
                             const std::string& iniValid, const TTabelaSim& nova) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    ExcluiTabela(empregador, tipo, chave, iniValid);
    IncluiTabela(empregador, tipo, chave, nova);
}

void TBancoSim::ExcluiTabela(const std::string& empregador, const std::string& tipo, const std::string& chave,
                             const std::string& iniValid) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_, "DELETE FROM tabela WHERE empregador = ?1 AND tipo = ?2 AND chave = ?3 AND iniValid = ?4")
        .Liga(1, empregador)
        .Liga(2, tipo)
        .Liga(3, chave)
        .Liga(4, iniValid)
        .Passo();
}

// The key is (empregador, tipo, nrRecArqBase): a second document for the same receipt and type
// replaces the first.
void TBancoSim::GravaTotalizador(const std::string& empregador, const std::string& perApur, const std::string& tipo,
                                 const std::string& nrRecArqBase, const std::string& xml) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_,
             "INSERT OR REPLACE INTO totalizador(empregador, perApur, tipo, nrRecArqBase, xml) "
             "VALUES(?1,?2,?3,?4,?5)")
        .Liga(1, empregador)
        .Liga(2, perApur)
        .Liga(3, tipo)
        .Liga(4, nrRecArqBase)
        .Liga(5, xml)
        .Passo();
}

// Drops every type kept for the receipt, across all periods.
void TBancoSim::RemoveTotalizadores(const std::string& empregador, const std::string& nrRecArqBase) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando(db_, comandos_, "DELETE FROM totalizador WHERE empregador = ?1 AND nrRecArqBase = ?2")
        .Liga(1, empregador)
        .Liga(2, nrRecArqBase)
        .Passo();
}

// ORDER BY rowid gives insertion order; a document replaced through GravaTotalizador is inserted
// anew, so it comes after those kept before it.
std::vector<std::string> TBancoSim::Totalizadores(const std::string& empregador, const std::string& perApur,
                                                  const std::string& tipo) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    TComando c(db_, comandos_,
               "SELECT xml FROM totalizador WHERE empregador = ?1 AND perApur = ?2 AND tipo = ?3 ORDER BY rowid");
    c.Liga(1, empregador).Liga(2, perApur).Liga(3, tipo);
    std::vector<std::string> v;
    while (c.Passo())
        v.push_back(c.Texto(0));
    return v;
}

// Clears the employer's rows from the six tables listed, each statement committing on its own
// unless run inside EmTransacao; lote rows and counters are left as they are.
void TBancoSim::RemoveEmpregador(const std::string& empregador) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    for (const char* sql :
         {"DELETE FROM tabela WHERE empregador = ?1", "DELETE FROM recibo WHERE empregador = ?1",
          "DELETE FROM evento WHERE empregador = ?1", "DELETE FROM totalizador WHERE empregador = ?1",
          "DELETE FROM recibo_excluido WHERE empregador = ?1", "DELETE FROM periodo_fechado WHERE empregador = ?1"})
        TComando(db_, comandos_, sql).Liga(1, empregador).Passo();
}

// Works in two steps: first the newest maxLotes batches by seq, then the events of each, newest
// stored first. The first query's block ends before the event queries, so its statement is reset;
// the per-batch query is one cached text rebound for each batch. The events carry only id, tipo,
// cdResposta and nrRecibo.
std::vector<TBancoSim::TLinhaPainel> TBancoSim::Painel(int maxLotes) {
    std::lock_guard<std::recursive_mutex> g(trava_);
    std::vector<TLinhaPainel> v;
    {
        TComando c(db_, comandos_,
                   "SELECT protocolo, empregador, dhRecepcao, processado FROM lote ORDER BY seq DESC LIMIT ?1");
        c.Liga(1, maxLotes);
        while (c.Passo())
            v.push_back({c.Texto(0), c.Texto(1), c.Texto(2), c.Inteiro(3) != 0, {}});
    }
    for (TLinhaPainel& l : v) {
        TComando c(db_, comandos_,
                   "SELECT id, tipo, cdResposta, nrRecibo FROM evento WHERE protocolo = ?1 ORDER BY rowid DESC");
        c.Liga(1, l.protocolo);
        while (c.Passo()) {
            TEventoSim e;
            e.id = c.Texto(0);
            e.tipo = c.Texto(1);
            e.cdResposta = static_cast<int>(c.Inteiro(2));
            e.nrRecibo = c.Texto(3);
            l.eventos.push_back(e);
        }
    }
    return v;
}

} // namespace tarvex::sim
