#include "payroll/sql/TabelaVirtual.h"

#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarvex::sql {
namespace {

using dbf::TValor;

struct TVTab {
    sqlite3_vtab base{};
    dbf::TConexao* conexao = nullptr;
    std::string nome;
    // The table as first opened: its columns and tags, and the position of one cursor at a time.
    std::unique_ptr<dbf::TTabela> tabela;
    bool tabelaEmUso = false;
    // Tag answering equality on each column ("" when none).
    std::vector<std::string> tagDaColuna;
    // Each column's DBF type letter.
    std::vector<char> tipos;
};

// A number as SQLite sees a column or a value: an integer or a real.
using TNumero = std::variant<std::int64_t, double>;

// An equality on a numeric column checked while scanning, before SQLite sees the row: only rows
// it is certain SQLite would reject are skipped (SQLite checks the others itself).
struct TPreFiltro {
    int coluna = 0;
    TNumero valor;
};

struct TVCursor {
    sqlite3_vtab_cursor base{};
    TVTab* vt = nullptr;
    // The table this cursor moves: the shared one, or its own when another cursor of the same
    // table is open (a self-join or a subquery over the same table walks two positions at once).
    dbf::TTabela* t = nullptr;
    std::unique_ptr<dbf::TTabela> propria;
    bool indice = false;
    std::vector<std::uint32_t> recs;
    std::size_t k = 0;
    bool eof = true;
    std::vector<TPreFiltro> filtros;
    // The current row's columns already read (the filter and SQLite may each ask for one): a
    // column's value is valid while its generation is the row's.
    std::uint64_t linha = 1;
    std::vector<std::uint64_t> geracao;
    std::vector<TValor> valores;
};

// The value of a column of the current row, read from the table once per row. A blank number or
// date is NULL in SQL (the record API reads it as zero or the empty date, its xBase meaning).
const TValor& ValorAtual(TVCursor& c, int coluna) {
    auto k = static_cast<std::size_t>(coluna);
    if (c.geracao.size() <= k) {
        c.geracao.resize(k + 1, 0);
        c.valores.resize(k + 1);
    }
    if (c.geracao[k] != c.linha) {
        TValor& v = c.valores[k];
        v = c.t->LeValor(coluna);
        // A blank number reads as the integer zero (a blank date already reads as null).
        const char tipo = c.vt->tipos[k];
        if ((tipo == 'N' || tipo == 'F') && std::holds_alternative<std::int64_t>(v.Dado()) &&
            std::get<std::int64_t>(v.Dado()) == 0 && c.t->CampoVazio(coluna))
            v = TValor();
        c.geracao[k] = c.linha;
    }
    return c.valores[k];
}

bool Numerica(char tipo) {
    return tipo == 'N' || tipo == 'F' || tipo == 'I' || tipo == 'Y' || tipo == 'B';
}

// The number SQLite gets for a column's value (Coluna gives it this way); nullopt for NULL (and
// NaN, which SQLite stores as NULL). `decidido` is false for anything else (a text), which the
// filter leaves to SQLite.
std::optional<TNumero> NumeroDaColuna(const TValor& v, bool& decidido) {
    decidido = true;
    const auto& d = v.Dado();
    if (v.Nulo()) return std::nullopt;
    if (std::holds_alternative<std::int64_t>(d)) return TNumero(std::get<std::int64_t>(d));
    if (std::holds_alternative<double>(d)) {
        double x = std::get<double>(d);
        if (std::isnan(x)) return std::nullopt; // SQLite stores NaN as NULL
        return TNumero(x);
    }
    if (std::holds_alternative<Currency>(d)) {
        Currency x = std::get<Currency>(d);
        if (x.Bruto() % Currency::kEscala == 0) return TNumero(x.Bruto() / Currency::kEscala);
        return TNumero(x.ParaDouble());
    }
    decidido = false;
    return std::nullopt;
}

// SQLite's numeric equality: an integer and a real are equal only when the real is exactly that
// integer.
bool IguaisComoSqlite(const TNumero& a, const TNumero& b) {
    auto inteiroReal = [](std::int64_t i, double r) {
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
        return static_cast<std::int64_t>(r) == i && static_cast<double>(i) == r;
    };
    if (std::holds_alternative<std::int64_t>(a)) {
        std::int64_t i = std::get<std::int64_t>(a);
        return std::holds_alternative<std::int64_t>(b) ? i == std::get<std::int64_t>(b)
                                                       : inteiroReal(i, std::get<double>(b));
    }
    double r = std::get<double>(a);
    return std::holds_alternative<double>(b) ? r == std::get<double>(b) : inteiroReal(std::get<std::int64_t>(b), r);
}

// False only when SQLite would certainly reject the current row for one of the filters.
bool Passa(TVCursor& c) {
    for (const auto& f : c.filtros) {
        std::optional<TNumero> n;
        bool decidido = false;
        try {
            n = NumeroDaColuna(ValorAtual(c, f.coluna), decidido);
        } catch (const std::exception&) {
            decidido = false; // Coluna reports it
        }
        if (!decidido) continue;
        if (!n || !IguaisComoSqlite(*n, f.valor)) return false;
    }
    return true;
}

// Scan step: on from the current row to the first that the filters let through.
void Filtrados(TVCursor& c) {
    auto& t = *c.t;
    while (!t.Eof() && !Passa(c)) {
        t.Next();
        ++c.linha;
    }
    c.eof = t.Eof();
}

std::string Declaracao(const dbf::TDefCampo& c) {
    switch (c.tipo) {
    case 'C':
        return "CHAR(" + std::to_string(c.tamanho) + ")";
    case 'N':
    case 'F':
        return c.decimais == 0 ? "NUMERIC(" + std::to_string(c.tamanho) + ",0)"
                               : "NUMERIC(" + std::to_string(c.tamanho) + "," + std::to_string(c.decimais) + ")";
    case 'D':
        return "DATE";
    case 'L':
        return "BOOLEAN";
    case 'I':
        return "INTEGER";
    case 'B':
        return "DOUBLE";
    case 'Y':
        return "CURRENCY";
    case 'T':
        return "TIMESTAMP";
    case 'M':
        return "MEMO";
    default:
        return "TEXT";
    }
}

void Erro(sqlite3_vtab* vt, const std::string& msg) {
    sqlite3_free(vt->zErrMsg);
    vt->zErrMsg = sqlite3_mprintf("%s", msg.c_str());
}

int Conecta(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** saida, char** erro) {
    auto* con = static_cast<dbf::TConexao*>(aux);
    std::string nome = argc > 2 ? argv[2] : "";
    auto vt = std::make_unique<TVTab>();
    try {
        vt->conexao = con;
        vt->nome = nome;
        vt->tabela = std::make_unique<dbf::TTabela>(*con, nome, con->IndicesDe(nome));
        vt->tabela->Open();
        std::string decl = "CREATE TABLE x(";
        const auto& campos = vt->tabela->Campos();
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (i) decl += ", ";
            decl += "\"" + campos[i].nome + "\" " + Declaracao(campos[i]);
        }
        decl += ")";
        int rc = sqlite3_declare_vtab(db, decl.c_str());
        if (rc != SQLITE_OK) {
            *erro = sqlite3_mprintf("%s: colunas não aceitas pelo SQL", nome.c_str());
            return rc;
        }
        // Tags that may answer an equality on a column: the key is the column itself and the tag
        // holds every row (RegistrosComChave settles the rest when asked).
        for (const auto& c : campos)
            vt->tipos.push_back(c.tipo);
        vt->tagDaColuna.assign(campos.size(), "");
        for (const auto& tag : vt->tabela->Tags()) {
            if (!vt->tabela->TagCompleta(tag)) continue;
            std::string expr = vt->tabela->ExpressaoTag(tag);
            std::string e;
            for (char ch : expr)
                if (ch != ' ') e.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
            int i = vt->tabela->IndiceCampo(e);
            if (i < 0) continue;
            char tipo = campos[static_cast<std::size_t>(i)].tipo;
            bool serve =
                tipo == 'C' || tipo == 'I' || ((tipo == 'N') && campos[static_cast<std::size_t>(i)].decimais == 0);
            if (serve && vt->tagDaColuna[static_cast<std::size_t>(i)].empty())
                vt->tagDaColuna[static_cast<std::size_t>(i)] = tag;
        }
    } catch (const std::exception& e) {
        *erro = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    *saida = &vt.release()->base;
    return SQLITE_OK;
}

int Desconecta(sqlite3_vtab* v) {
    delete reinterpret_cast<TVTab*>(v);
    return SQLITE_OK;
}

int MelhorIndice(sqlite3_vtab* v, sqlite3_index_info* info) {
    auto* vt = reinterpret_cast<TVTab*>(v);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < 0) continue;
        if (vt->tagDaColuna[static_cast<std::size_t>(c.iColumn)].empty()) continue;
        // A text comparison in another collation (COLLATE NOCASE) matches rows the key does not.
        const char* colacao = sqlite3_vtab_collation(info, i);
        if (vt->tipos[static_cast<std::size_t>(c.iColumn)] == 'C' && colacao && sqlite3_stricmp(colacao, "BINARY") != 0)
            continue;
        info->idxNum = c.iColumn + 1;
        info->aConstraintUsage[i].argvIndex = 1;
        info->aConstraintUsage[i].omit = 0; // SQLite checks the value again with its own comparison
        info->estimatedCost = 10;
        info->estimatedRows = 10;
        return SQLITE_OK;
    }
    // A scan: equalities on numeric columns are handed to it as a pre-filter (idxStr lists their
    // columns, in the order of the arguments). SQLite still checks them.
    info->idxNum = 0;
    std::string colunas;
    int n = 0;
    const auto& campos = vt->tabela->Campos();
    for (int i = 0; i < info->nConstraint && n < 8; ++i) {
        const auto& c = info->aConstraint[i];
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < 0) continue;
        if (!Numerica(campos[static_cast<std::size_t>(c.iColumn)].tipo)) continue;
        info->aConstraintUsage[i].argvIndex = ++n;
        info->aConstraintUsage[i].omit = 0;
        colunas += (colunas.empty() ? "" : ",") + std::to_string(c.iColumn);
    }
    if (n > 0) {
        info->idxStr = sqlite3_mprintf("%s", colunas.c_str());
        info->needToFreeIdxStr = 1;
    }
    info->estimatedCost = 1e6;
    info->estimatedRows = 1000000;
    return SQLITE_OK;
}

int AbreCursor(sqlite3_vtab* v, sqlite3_vtab_cursor** saida) {
    auto c = std::make_unique<TVCursor>();
    c->vt = reinterpret_cast<TVTab*>(v);
    if (!c->vt->tabelaEmUso) {
        c->vt->tabelaEmUso = true;
        c->t = c->vt->tabela.get();
    } else {
        try {
            c->propria =
                std::make_unique<dbf::TTabela>(*c->vt->conexao, c->vt->nome, c->vt->conexao->IndicesDe(c->vt->nome));
            c->propria->Open();
        } catch (const std::exception& e) {
            Erro(v, e.what());
            return SQLITE_ERROR;
        }
        c->t = c->propria.get();
    }
    *saida = &c.release()->base;
    return SQLITE_OK;
}

int FechaCursor(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<TVCursor*>(cur);
    if (c->t == c->vt->tabela.get()) c->vt->tabelaEmUso = false;
    delete c;
    return SQLITE_OK;
}

// The value an equality compares a column with, as SQLite compares it: converted to the column's
// affinity (a text column gets SQLite's own text of a number; a numeric column the number a text
// spells). Nothing when SQLite's comparison cannot be reproduced for certain (a blob, a text that
// spells no number): the rows are then scanned.
std::optional<TValor> ValorComparado(sqlite3_value* v, char tipo) {
    if (tipo == 'C') {
        if (sqlite3_value_type(v) == SQLITE_BLOB) return std::nullopt;
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return TValor(std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))));
    }
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
        return TValor(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return TValor(sqlite3_value_double(v));
    default:
        return std::nullopt;
    }
}

int Filtra(sqlite3_vtab_cursor* cur, int idxNum, const char* idxStr, int argc, sqlite3_value** argv) {
    auto* c = reinterpret_cast<TVCursor*>(cur);
    auto& t = *c->t;
    ++c->linha;
    try {
        t.SetActiveIndex("");
        c->filtros.clear();
        c->indice = false;
        if (idxNum > 0 && argc == 1) {
            if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
                c->eof = true; // "= NULL" holds for no row
                return SQLITE_OK;
            }
            const auto coluna = static_cast<std::size_t>(idxNum - 1);
            const std::optional<TValor> valor = ValorComparado(argv[0], c->vt->tipos[coluna]);
            // The tag answers only when it can for certain (RegistrosComChave); otherwise the scan.
            std::optional<std::vector<std::uint32_t>> recs;
            if (valor) recs = t.RegistrosComChave(c->vt->tagDaColuna[coluna], {*valor});
            if (recs) {
                c->indice = true;
                c->recs = std::move(*recs);
                c->k = 0;
                c->eof = c->recs.empty();
                if (!c->eof) t.GoTo(c->recs[0]);
                return SQLITE_OK;
            }
            t.First();
            c->eof = t.Eof();
        } else {
            const char* p = idxStr ? idxStr : "";
            for (int k = 0; k < argc && *p; ++k) {
                char* fim = nullptr;
                int coluna = static_cast<int>(std::strtol(p, &fim, 10));
                p = *fim == ',' ? fim + 1 : fim;
                switch (sqlite3_value_type(argv[k])) {
                case SQLITE_INTEGER:
                    c->filtros.push_back({coluna, TNumero(static_cast<std::int64_t>(sqlite3_value_int64(argv[k])))});
                    break;
                case SQLITE_FLOAT:
                    c->filtros.push_back({coluna, TNumero(sqlite3_value_double(argv[k]))});
                    break;
                case SQLITE_NULL:
                    c->eof = true; // "= NULL" holds for no row
                    return SQLITE_OK;
                default:
                    break; // a text value: SQLite's affinity rules decide, not the filter
                }
            }
            t.First();
            Filtrados(*c);
        }
    } catch (const std::exception& e) {
        Erro(&c->vt->base, e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int Proximo(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<TVCursor*>(cur);
    auto& t = *c->t;
    ++c->linha;
    try {
        if (c->indice) {
            if (++c->k >= c->recs.size())
                c->eof = true;
            else
                t.GoTo(c->recs[c->k]);
        } else {
            t.Next();
            Filtrados(*c);
        }
    } catch (const std::exception& e) {
        Erro(&c->vt->base, e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int Fim(sqlite3_vtab_cursor* cur) {
    return reinterpret_cast<TVCursor*>(cur)->eof ? 1 : 0;
}

int Coluna(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
    auto* c = reinterpret_cast<TVCursor*>(cur);
    try {
        const char tipo = c->vt->tipos[static_cast<std::size_t>(i)];
        const TValor& v = ValorAtual(*c, i);
        const auto& d = v.Dado();
        switch (tipo) {
        case 'D':
        case 'T': {
            if (v.Nulo()) {
                sqlite3_result_null(ctx);
                break;
            }
            TDataHora x = v.AsDateTime().Decodifica();
            char buf[32];
            if (tipo == 'D')
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", x.ano, x.mes, x.dia);
            else
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", x.ano, x.mes, x.dia, x.hora, x.minuto,
                              x.segundo);
            sqlite3_result_text(ctx, buf, -1, SQLITE_TRANSIENT);
            break;
        }
        case 'L':
            if (v.Nulo())
                sqlite3_result_null(ctx);
            else
                sqlite3_result_int(ctx, v.AsBoolean() ? 1 : 0);
            break;
        default: {
            if (std::holds_alternative<std::string>(d)) {
                const auto& s = std::get<std::string>(d);
                sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                break;
            }
            bool numero = false;
            const std::optional<TNumero> n = NumeroDaColuna(v, numero);
            if (!numero)
                sqlite3_result_text(ctx, v.AsString().c_str(), -1, SQLITE_TRANSIENT);
            else if (!n)
                sqlite3_result_null(ctx);
            else if (std::holds_alternative<std::int64_t>(*n))
                sqlite3_result_int64(ctx, std::get<std::int64_t>(*n));
            else
                sqlite3_result_double(ctx, std::get<double>(*n));
        }
        }
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
    return SQLITE_OK;
}

int IdLinha(sqlite3_vtab_cursor* cur, sqlite3_int64* id) {
    auto* c = reinterpret_cast<TVCursor*>(cur);
    *id = c->t->RecNo();
    return SQLITE_OK;
}

sqlite3_module Modulo() {
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = Conecta;
    m.xConnect = Conecta;
    m.xBestIndex = MelhorIndice;
    m.xDisconnect = Desconecta;
    m.xDestroy = Desconecta;
    m.xOpen = AbreCursor;
    m.xClose = FechaCursor;
    m.xFilter = Filtra;
    m.xNext = Proximo;
    m.xEof = Fim;
    m.xColumn = Coluna;
    m.xRowid = IdLinha;
    return m;
}

const sqlite3_module kModulo = Modulo();

} // namespace

void RegistraModuloDbf(sqlite3* db, dbf::TConexao& conexao) {
    if (sqlite3_create_module(db, "dbf", &kModulo, &conexao) != SQLITE_OK)
        throw dbf::EDbfErro(std::string("SQL: módulo dbf não registrado: ") + sqlite3_errmsg(db));
}

} // namespace tarvex::sql
