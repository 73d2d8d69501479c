/*
 * Runs one read-only SELECT over the DBF tables of a connection by opening a fresh in-memory
 * SQLite database, registering the dbf virtual table module in it and copying every result row
 * into memory. Open prepares the statement again and again: each "no such table" error creates a
 * virtual table of that name and retries, while an authorizer refuses anything but reads.
 * Parameters gathered through ParamByName are bound by name, and column definitions come from
 * declared types or, for computed columns, from the first non-null value. First, Next, Prior and
 * Last then walk the stored rows. Close drops the rows, and SetSQL also clears the parameters.
 */
#include "payroll/sql/Consulta.h"

#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/sql/TabelaVirtual.h"

#include <sqlite3.h>

#include <cstring>

namespace tarvex::sql {
namespace {

using dbf::EDbfErro;
using dbf::TValor;

// Deleters release the database and the statement on every exit from Open, including when it
// throws.
struct FechaBanco {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizaComando {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using TBanco = std::unique_ptr<sqlite3, FechaBanco>;
using TComando = std::unique_ptr<sqlite3_stmt, FinalizaComando>;

// Uppercases only ASCII a-z, so accented bytes stay as they are; used wherever names are compared
// without regard to case.
std::string Maiusc(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Column type from the declared type of a table column (see TabelaVirtual.h).
dbf::TDefCampo DefDaDeclaracao(const char* nome, const char* decl) {
    dbf::TDefCampo d;
    d.nome = nome ? nome : "";
    std::string t = decl ? Maiusc(decl) : "";
    // "CHAR(30)": the offset of 5 skips "CHAR(", and atoi reads 30, stopping at the ')'.
    if (t.rfind("CHAR", 0) == 0) {
        d.tipo = 'C';
        d.tamanho = std::atoi(t.c_str() + 5);
    } else if (t.rfind("NUMERIC", 0) == 0) {
        d.tipo = 'N';
        // "NUMERIC(12,2)" gives size 12 and 2 decimals; without the parentheses the size and
        // decimals keep their defaults.
        std::sscanf(t.c_str(), "NUMERIC(%d,%d)", &d.tamanho, &d.decimais);
    } else if (t == "DATE")
        d.tipo = 'D';
    else if (t == "BOOLEAN")
        d.tipo = 'L';
    else if (t == "INTEGER")
        d.tipo = 'I';
    else if (t == "DOUBLE")
        d.tipo = 'B';
    else if (t == "CURRENCY")
        d.tipo = 'Y';
    else if (t == "TIMESTAMP")
        d.tipo = 'T';
    else if (t == "MEMO")
        d.tipo = 'M';
    else
        d.tipo = '?'; // computed: decided by the values
    return d;
}

// Checks for NULL first, then the declared date and logical types, and only then the storage class
// SQLite reports for the value.
TValor ValorDaColuna(sqlite3_stmt* s, int i, const dbf::TDefCampo& d) {
    int tipo = sqlite3_column_type(s, i);
    if (tipo == SQLITE_NULL) return TValor();
    switch (d.tipo) {
    case 'D':
    case 'T': {
        std::string t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        int a = 0, m = 0, di = 0, h = 0, mi = 0, se = 0;
        // "2024-05-31" fills three fields and leaves the time at zero; text that is not a valid
        // date comes back as a string.
        if (std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d", &a, &m, &di, &h, &mi, &se) >= 3 &&
            TDateTime::DataValida(a, m, di))
            return TValor(TDateTime::DataHora(a, m, di, h, mi, se));
        return TValor(t);
    }
    case 'L':
        // Any nonzero integer is true.
        return TValor(sqlite3_column_int64(s, i) != 0);
    default:
        break;
    }
    switch (tipo) {
    case SQLITE_INTEGER:
        return TValor(static_cast<long long>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: {
        double v = sqlite3_column_double(s, i);
        // Floats in numeric columns with at most four decimals, and in currency columns, become
        // Currency. A computed float column, which Open types as N(20,4), also lands here.
        // NUMERIC(10,6) stays a double.
        if ((d.tipo == 'N' && d.decimais <= 4) || d.tipo == 'Y') return TValor(Currency::DeDouble(v));
        return TValor(v);
    }
    default: {
        // Uses the byte count, so text or a blob containing zero bytes is not cut short.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return TValor(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
    }
    }
}

// The table named by SQLite's "no such table: X" message, or "" for another error.
std::string TabelaFaltante(const char* msg) {
    // "no such table: main.FUNCIONARIOS" gives FUNCIONARIOS. A name holding anything but letters,
    // digits or '_' gives "", so Open reports it as an ordinary error and creates no table.
    static const char prefixo[] = "no such table: ";
    if (!msg || std::strncmp(msg, prefixo, sizeof prefixo - 1) != 0) return "";
    std::string t = msg + sizeof prefixo - 1;
    if (t.rfind("main.", 0) == 0) t = t.substr(5);
    for (char ch : t)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return "";
    return t;
}

} // namespace

// The whole result is kept in memory: one definition per column and one vector per row in column
// order. atual indexes the current row, and eof/bof mark the ends.
struct TConsulta::Impl {
    std::vector<dbf::TDefCampo> defs;
    std::vector<std::vector<TValor>> linhas;
    long atual = 0;
    bool eof = true, bof = true;
};

TConsulta::TConsulta() = default;
TConsulta::TConsulta(dbf::TConexao& conexao, std::string sql) : conexao_(&conexao), sql_(std::move(sql)) {}
TConsulta::~TConsulta() = default;

// Drops the open result and every parameter, so parameters must be set after SetSQL.
void TConsulta::SetSQL(const std::string& sql) {
    Close();
    sql_ = sql;
    params_.clear();
}

// Strips a leading ':' and compares names without regard to case. An unknown name is appended, so
// asking for a parameter creates it.
TParametro& TConsulta::ParamByName(const std::string& nome) {
    std::string n = nome;
    if (!n.empty() && n[0] == ':') n.erase(0, 1);
    for (auto& p : params_)
        if (Maiusc(p.Nome()) == Maiusc(n)) return p;
    params_.emplace_back(n);
    return params_.back();
}

namespace {

// Queries only read: one SELECT, no ATTACH, PRAGMA, schema changes or writes, so that nothing can
// create or change a file through a query. `interno` lets the engine create its own virtual tables.
struct TAutorizacao {
    // True only around the CREATE VIRTUAL TABLE that Open issues itself.
    bool interno = false;
    // Keeps the first refused action of one prepare; later denials do not overwrite it.
    std::string recusado;
};

int Autoriza(void* dados, int acao, const char* a1, const char*, const char*, const char*) {
    auto* a = static_cast<TAutorizacao*>(dados);
    if (a->interno) return SQLITE_OK;
    switch (acao) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        if (a->recusado.empty()) {
            static const std::pair<int, const char*> nomes[] = {{SQLITE_ATTACH, "ATTACH"},
                                                                {SQLITE_DETACH, "DETACH"},
                                                                {SQLITE_PRAGMA, "PRAGMA"},
                                                                {SQLITE_INSERT, "INSERT"},
                                                                {SQLITE_UPDATE, "UPDATE"},
                                                                {SQLITE_DELETE, "DELETE"},
                                                                {SQLITE_TRANSACTION, "BEGIN/COMMIT"},
                                                                {SQLITE_CREATE_TABLE, "CREATE"},
                                                                {SQLITE_DROP_TABLE, "DROP"}};
            a->recusado = "comando não permitido";
            for (const auto& [c, n] : nomes)
                if (c == acao) a->recusado = n;
            if (acao == SQLITE_PRAGMA && a1) a->recusado += std::string(" ") + a1;
        }
        return SQLITE_DENY;
    }
}

// SQLite's message in the operator's words, its own text after it.
std::string MensagemSqlite(const std::string& msg) {
    // Swaps the matching English prefix for its Portuguese text and keeps the rest of the message.
    // Both "misuse of aggregate" forms give the same text.
    static const std::pair<const char*, const char*> prefixos[] = {
        {"no such column: ", "coluna inexistente: "},
        {"ambiguous column name: ", "nome de coluna ambíguo: "},
        {"no such function: ", "função inexistente: "},
        {"wrong number of arguments to function ", "número errado de argumentos na função "},
        {"misuse of aggregate: ", "uso indevido da função de agregação "},
        {"misuse of aggregate function ", "uso indevido da função de agregação "},
        {"unrecognized token: ", "símbolo não reconhecido: "},
        {"no such table: ", "tabela inexistente: "},
    };
    std::string pt;
    for (const auto& [en, traducao] : prefixos)
        if (msg.rfind(en, 0) == 0) pt = traducao + msg.substr(std::string(en).size());
    if (pt.empty()) {
        // The message near "FORM": syntax error becomes erro de sintaxe perto de "FORM".
        const auto perto = msg.find(": syntax error");
        if (msg.rfind("near ", 0) == 0 && perto != std::string::npos)
            pt = "erro de sintaxe perto de " + msg.substr(5, perto - 5);
        else if (msg == "incomplete input")
            pt = "comando incompleto";
        else if (msg.find("syntax error") != std::string::npos)
            pt = "erro de sintaxe";
        else
            pt = "a consulta não pôde ser executada";
    }
    return pt + " (SQLite: " + msg + ")";
}

// Throws with kind NaoSuportado, while the other SQL errors in Open use the default kind.
[[noreturn]] void SomenteLeitura(const std::string& sql, const std::string& motivo) {
    throw EDbfErro("SQL: somente uma consulta SELECT é permitida (" + motivo + ") em \"" + sql + "\"",
                   dbf::TTipoErroDbf::NaoSuportado);
}

} // namespace

void TConsulta::Open() {
    // Does nothing while a result is open; Close or SetSQL must come first to run the query again.
    if (impl_) return;
    if (!conexao_) throw EDbfErro("consulta sem conexão");
    sqlite3* bruto = nullptr;
    // Each Open gets its own empty database, so nothing survives between runs. The handle is
    // closed even when opening fails.
    if (sqlite3_open_v2(":memory:", &bruto, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(bruto);
        throw EDbfErro("SQL: não foi possível iniciar o banco em memória");
    }
    TBanco db(bruto);
    // The module must exist before any prepare, because a missing table is answered by creating a
    // virtual table with it.
    RegistraModuloDbf(db.get(), *conexao_);
    TAutorizacao autorizacao;
    sqlite3_set_authorizer(db.get(), Autoriza, &autorizacao);
    TComando cmd;
    // Each failed prepare that names a missing table adds one virtual table and retries. After 64
    // attempts cmd stays null, and the check after the loop reports too many tables.
    for (int tentativa = 0; tentativa < 64; ++tentativa) {
        sqlite3_stmt* s = nullptr;
        const char* resto = nullptr;
        // Cleared before each attempt, so a refusal belongs to this prepare only.
        autorizacao.recusado.clear();
        int rc = sqlite3_prepare_v2(db.get(), sql_.c_str(), static_cast<int>(sql_.size()), &s, &resto);
        if (rc == SQLITE_OK) {
            cmd.reset(s);
            std::string depois = resto ? std::string(resto) : std::string();
            // Only whitespace and semicolons may follow the statement, so "SELECT 1; SELECT 2" is
            // refused.
            if (depois.find_first_not_of(" \t\r\n;") != std::string::npos) SomenteLeitura(sql_, "mais de um comando");
            // SQL with no statement leaves cmd null and is refused here as well.
            if (!cmd || !sqlite3_stmt_readonly(cmd.get())) SomenteLeitura(sql_, "o comando altera arquivos");
            break;
        }
        sqlite3_finalize(s);
        // A denial makes prepare fail. Checking it before reading the message reports a refusal
        // instead of a generic error.
        if (!autorizacao.recusado.empty()) SomenteLeitura(sql_, autorizacao.recusado);
        std::string msg = sqlite3_errmsg(db.get());
        std::string tabela = TabelaFaltante(msg.c_str());
        if (tabela.empty()) throw EDbfErro("SQL: " + MensagemSqlite(msg) + " em \"" + sql_ + "\"");
        conexao_->Resolve(tabela); // a clear error when the file is missing
        std::string cria = "CREATE VIRTUAL TABLE \"" + tabela + "\" USING dbf";
        char* erro = nullptr;
        // Without this flag the authorizer would deny Open's own CREATE.
        autorizacao.interno = true;
        int rcCria = sqlite3_exec(db.get(), cria.c_str(), nullptr, nullptr, &erro);
        autorizacao.interno = false;
        if (rcCria != SQLITE_OK) {
            std::string m = erro ? erro : "erro";
            sqlite3_free(erro);
            throw EDbfErro(m);
        }
    }
    if (!cmd) throw EDbfErro("SQL: tabelas demais em \"" + sql_ + "\"");
    // SQLite numbers parameters from 1. The name keeps its ':' or '@', which the +1 drops; an
    // unnamed '?' gets the empty name.
    int np = sqlite3_bind_parameter_count(cmd.get());
    for (int i = 1; i <= np; ++i) {
        const char* nomeBruto = sqlite3_bind_parameter_name(cmd.get(), i);
        std::string nome = nomeBruto ? nomeBruto + 1 : "";
        const TParametro* p = nullptr;
        for (const auto& x : params_)
            if (Maiusc(x.Nome()) == Maiusc(nome)) p = &x;
        // Every parameter needs a non-null value. Integers, doubles and Currency are bound as
        // numbers; anything else, dates included, is bound as its string form.
        if (!p || p->Valor().Nulo()) throw EDbfErro("SQL: parâmetro " + nome + " sem valor");
        const auto& d = p->Valor().Dado();
        if (std::holds_alternative<std::int64_t>(d))
            sqlite3_bind_int64(cmd.get(), i, std::get<std::int64_t>(d));
        else if (std::holds_alternative<double>(d))
            sqlite3_bind_double(cmd.get(), i, std::get<double>(d));
        else if (std::holds_alternative<Currency>(d))
            sqlite3_bind_double(cmd.get(), i, std::get<Currency>(d).ParaDouble());
        else {
            std::string t = p->Valor().AsString();
            // SQLITE_TRANSIENT makes SQLite copy the text, because t ends with this block.
            sqlite3_bind_text(cmd.get(), i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
    }
    auto impl = std::make_unique<Impl>();
    // Declared types come from the source table's columns. Expressions have none and start as '?'.
    int nc = sqlite3_column_count(cmd.get());
    for (int i = 0; i < nc; ++i)
        impl->defs.push_back(DefDaDeclaracao(sqlite3_column_name(cmd.get(), i), sqlite3_column_decltype(cmd.get(), i)));
    for (;;) {
        int rc = sqlite3_step(cmd.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw EDbfErro("SQL: " + MensagemSqlite(sqlite3_errmsg(db.get())));
        std::vector<TValor> linha;
        linha.reserve(static_cast<std::size_t>(nc));
        for (int i = 0; i < nc; ++i) {
            auto& d = impl->defs[static_cast<std::size_t>(i)];
            // A computed column takes its type from its first non-null value, and later rows keep
            // that type. An integer gives N(20), a float N(20,4), and anything else C(254).
            if (d.tipo == '?' && sqlite3_column_type(cmd.get(), i) != SQLITE_NULL) {
                switch (sqlite3_column_type(cmd.get(), i)) {
                case SQLITE_INTEGER:
                    d.tipo = 'N', d.tamanho = 20;
                    break;
                case SQLITE_FLOAT:
                    d.tipo = 'N', d.tamanho = 20, d.decimais = 4;
                    break;
                default:
                    d.tipo = 'C', d.tamanho = 254;
                }
            }
            linha.push_back(ValorDaColuna(cmd.get(), i, d));
        }
        impl->linhas.push_back(std::move(linha));
    }
    // A computed column that is null in every row, or has no rows, falls back to C(254).
    for (auto& d : impl->defs)
        if (d.tipo == '?') d.tipo = 'C', d.tamanho = 254;
    impl_ = std::move(impl);
    IndexaNomes();
    First();
}

void TConsulta::Close() {
    impl_.reset();
}

dbf::TEstado TConsulta::State() const {
    return impl_ ? dbf::TEstado::dsBrowse : dbf::TEstado::dsInactive;
}

namespace {
TConsulta::Impl& Aberta(const std::unique_ptr<TConsulta::Impl>& i) {
    if (!i) throw EDbfErro("consulta fechada");
    return *i;
}
} // namespace

// With no rows, eof and bof are both true and atual stays 0.
void TConsulta::First() {
    auto& i = Aberta(impl_);
    i.atual = 0;
    i.bof = true;
    i.eof = i.linhas.empty();
}
// Sets eof at once, leaving atual on the last row; with no rows, atual is clamped to 0.
void TConsulta::Last() {
    auto& i = Aberta(impl_);
    i.atual = static_cast<long>(i.linhas.size()) - 1;
    i.eof = true;
    i.bof = i.linhas.empty();
    if (i.atual < 0) i.atual = 0;
}
// On the last row, Next sets eof without moving, so LeValor still reads that row after a loop
// ends.
void TConsulta::Next() {
    auto& i = Aberta(impl_);
    if (i.eof) return;
    i.bof = false;
    if (i.atual + 1 >= static_cast<long>(i.linhas.size()))
        i.eof = true;
    else
        ++i.atual;
}
// On row 0, Prior sets bof without moving.
void TConsulta::Prior() {
    auto& i = Aberta(impl_);
    if (i.bof) return;
    i.eof = false;
    if (i.atual == 0)
        i.bof = true;
    else
        --i.atual;
}
// A closed query is both Eof and Bof, so a loop over it runs zero times.
bool TConsulta::Eof() const {
    return !impl_ || impl_->eof;
}
bool TConsulta::Bof() const {
    return !impl_ || impl_->bof;
}
int TConsulta::RecordCount() {
    return static_cast<int>(Aberta(impl_).linhas.size());
}

// A closed query has no columns; a static empty list is returned.
const std::vector<dbf::TDefCampo>& TConsulta::Campos() const {
    static const std::vector<dbf::TDefCampo> vazio;
    return impl_ ? impl_->defs : vazio;
}

// Reads the current row. It throws when the query is closed, when there are no rows, or when the
// column index is out of range.
TValor TConsulta::LeValor(int campo) const {
    auto& i = Aberta(impl_);
    if (i.linhas.empty()) throw EDbfErro("consulta sem linhas");
    const auto& l = i.linhas[static_cast<std::size_t>(i.atual)];
    if (campo < 0 || campo >= static_cast<int>(l.size())) throw EDbfErro("consulta: coluna inexistente");
    return l[static_cast<std::size_t>(campo)];
}

// A closed query or one with no rows counts as empty. So do null and the empty string, but a zero
// number does not.
bool TConsulta::CampoVazio(int campo) const {
    if (!impl_ || impl_->linhas.empty()) return true;
    const auto& v = LeValor(campo);
    return v.Nulo() || (std::holds_alternative<std::string>(v.Dado()) && std::get<std::string>(v.Dado()).empty());
}

} // namespace tarvex::sql
