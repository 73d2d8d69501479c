// SQL over real DBF/CDX files of other xBase programs (the shared fixture folder, copied to a
// temporary folder): every statement of a table of cases gives the rows the same statement gives
// over native SQLite tables loaded from the same files by python3-dbfread. The cases compare on
// columns that tags answer (unique, FOR, null-capable, candidate, other collation), on columns no
// tag answers, NULLs (VFP null flags, blank numbers and dates), groups, sums and sub-selects.
#include "common/Formatos.h"
#include "payroll/dbf/Conexao.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/sql/TabelaVirtual.h"
#include "support/DbfReais.h"
#include "support/Executa.h"
#include "support/PastaTemporaria.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace tarvex;
using namespace tarvex::dbf;
namespace fs = std::filesystem;

namespace {

// Loads a table into a native SQLite database with python3-dbfread: the columns the virtual table
// declares, with its declared types (so that both sides apply the same affinities); memo, binary
// and datetime columns left out. dbfread does not read VFP's null flags: the script reads the
// _NullFlags bits itself (one per null-capable column, in column order). Bytes the code page
// leaves undefined become the C1 control of the same number, as Windows (and the engine) reads them.
const char* const kCarregaDbfread = R"PY(
import sys, sqlite3, codecs
from dbfread import DBF
codecs.register_error('c1', lambda e: (''.join(chr(b) for b in e.object[e.start:e.end]), e.end))
dbf, banco, nome, cod = sys.argv[1:5]
t = DBF(dbf, encoding=cod, char_decode_errors='c1', ignore_missing_memofile=True)
def declara(f):
    if f.type == 'C': return 'CHAR(%d)' % f.length
    if f.type in 'NF': return 'NUMERIC(%d,%d)' % (f.length, f.decimal_count)
    return {'D': 'DATE', 'L': 'BOOLEAN', 'I': 'INTEGER', 'B': 'DOUBLE', 'Y': 'CURRENCY'}.get(f.type)
bit, nulos = 0, {}
for f in t.fields:
    if f.type == '0': continue
    if (f.reserved1 & 0xFF) & 0x02: nulos[f.name] = bit; bit += 1
    if f.type in 'VQ': bit += 1
campos = [f for f in t.fields if declara(f)]
db = sqlite3.connect(banco)
db.execute('CREATE TABLE "%s"(%s)' % (nome, ', '.join('"%s" %s' % (f.name, declara(f)) for f in campos)))
def valor(f, r):
    v = r[f.name]
    if f.name in nulos and '_NullFlags' in r:
        b = nulos[f.name]
        if r['_NullFlags'][b // 8] >> (b % 8) & 1: return None
    if v is None: return None
    if f.type == 'D': return v.isoformat()
    if f.type == 'L': return 1 if v else 0
    if f.type == 'Y': return float(v)
    return v
for r in t:
    db.execute('INSERT INTO "%s" VALUES(%s)' % (nome, ','.join('?' * len(campos))), [valor(f, r) for f in campos])
db.commit()
)PY";

struct FechaBancoNativo {
    void operator()(sqlite3* d) const { sqlite3_close(d); }
};
using TBancoNativo = std::unique_ptr<sqlite3, FechaBancoNativo>;

TBancoNativo AbreBanco(const fs::path& p) {
    sqlite3* d = nullptr;
    sqlite3_open(p.string().c_str(), &d);
    return TBancoNativo(d);
}

// The rows of a statement, each cell as its SQLite type and value.
std::vector<std::string> LinhasDoComando(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return {std::string("erro: ") + sqlite3_errmsg(db)};
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> cmd(s, &sqlite3_finalize);
    std::vector<std::string> r;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string l;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            l += i ? " | " : "";
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_NULL:
                l += "NULL";
                break;
            case SQLITE_INTEGER:
                l += "i:" + std::to_string(sqlite3_column_int64(s, i));
                break;
            case SQLITE_FLOAT: {
                char b[40];
                std::snprintf(b, sizeof b, "r:%.17g", sqlite3_column_double(s, i));
                l += b;
                break;
            }
            default:
                l += "t:" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            }
        }
        r.push_back(l);
    }
    if (rc != SQLITE_DONE) r.push_back(std::string("erro: ") + sqlite3_errmsg(db));
    return r;
}

struct TTabelaReal {
    const char* pasta;  // folder in the fixtures
    const char* nome;   // table name (file stem)
    const char* codigo; // the code page its header marks, for dbfread
};

const TTabelaReal kTabelasReais[] = {
    {"MPSystemsServices_CodeBase-for-DBF", "INFO", "cp850"},
    {"MPSystemsServices_CodeBase-for-DBF", "DATA1", "cp850"},
    {"MPSystemsServices_CodeBase-for-DBF", "PEOPLE", "cp850"},
    {"harbour_core", "cotacao", "cp850"},
    {"VFPX_Samples", "orders", "cp1252"},
    {"VFPX_Samples", "orderdetails", "cp1252"},
    {"VFPX_Samples", "customers", "cp1252"},
    {"fdbozzo_foxbin2prg", "fb2p_dbf", "cp1252"},
    {"fdbozzo_foxbin2prg", "foxuser_fdbozzo", "cp1252"},
    {"infused_dbf", "contacts", "cp1252"},
};

struct TConsultaReal {
    const char* pasta;
    const char* sql;
};

const TConsultaReal kConsultasReais[] = {
    // INF_NAME is UNIQUE (one key per name): it cannot answer for the twelve Freds.
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT COUNT(*) FROM INFO WHERE NAME = 'Fred'"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT NAME, AGE, BIRTH_DATE FROM INFO WHERE NAME = 'Fred' ORDER BY AGE"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT COUNT(*) FROM INFO WHERE NAME = 'fred'"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT COUNT(*) FROM INFO WHERE NAME = 'fred' COLLATE NOCASE"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT * FROM INFO WHERE AGE = 49 ORDER BY NAME"},
    {"MPSystemsServices_CodeBase-for-DBF",
     "SELECT NAME, COUNT(*) AS N, SUM(AGE) FROM INFO GROUP BY NAME ORDER BY NAME"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT COUNT(*) FROM INFO WHERE BIRTH_DATE = '1995-06-12'"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT F_NAME, L_NAME, AMOUNT FROM DATA1 WHERE ADDRESS = '132-32 St.'"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT F_NAME, MARRIED FROM DATA1 WHERE AGE = 55"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT F_NAME FROM DATA1 WHERE AMOUNT = 147.99"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT F_NAME, AGE FROM PEOPLE WHERE L_NAME = 'Albridge'"},
    {"MPSystemsServices_CodeBase-for-DBF", "SELECT COUNT(*) FROM PEOPLE WHERE AGE = '32'"},
    // A Harbour tag over two columns (no single column answers through it).
    {"harbour_core", "SELECT COUNT(*) FROM cotacao WHERE CDINDX = '01'"},
    {"harbour_core", "SELECT CDINDX, COUNT(*), SUM(VLCOTA), MIN(DTCOTA) FROM cotacao GROUP BY CDINDX ORDER BY CDINDX"},
    {"harbour_core", "SELECT CDINDX, VLCOTA FROM cotacao WHERE DTCOTA = '1994-06-30' ORDER BY CDINDX"},
    {"harbour_core", "SELECT COUNT(*) FROM cotacao WHERE VLCOTA = 39"},
    // VFP: null-capable tags, a candidate integer tag, NULLs of the null flags.
    {"VFPX_Samples", "SELECT COUNT(*) FROM orders WHERE CUSTOMERID = 'VINET'"},
    {"VFPX_Samples", "SELECT ORDERID, SHIPNAME, FREIGHT FROM orders WHERE EMPLOYEEID = 5 ORDER BY ORDERID"},
    {"VFPX_Samples", "SELECT ORDERID, ORDERDATE, SHIPPEDDAT FROM orders WHERE ORDERID = 10250"},
    {"VFPX_Samples", "SELECT ORDERID FROM orders WHERE ORDERID = '10250'"},
    {"VFPX_Samples", "SELECT ORDERID FROM orders WHERE ORDERID = 10250.5"},
    {"VFPX_Samples", "SELECT COUNT(SHIPREGION), COUNT(SHIPPEDDAT), COUNT(*) FROM orders"},
    {"VFPX_Samples", "SELECT COUNT(*) FROM orders WHERE SHIPREGION IS NULL"},
    {"VFPX_Samples", "SELECT SHIPVIA, COUNT(*), SUM(FREIGHT) FROM orders GROUP BY SHIPVIA ORDER BY SHIPVIA"},
    {"VFPX_Samples", "SELECT ORDERID FROM orders WHERE CUSTOMERID IN (SELECT CUSTOMERID FROM customers WHERE "
                     "COUNTRY = 'France') AND SHIPVIA <> 2 ORDER BY ORDERID"},
    {"VFPX_Samples", "SELECT COUNT(*) FROM orderdetails WHERE ORDERID = 10248"},
    {"VFPX_Samples", "SELECT PRODUCTID, SUM(QUANTITY), COUNT(*) FROM orderdetails GROUP BY PRODUCTID ORDER BY "
                     "PRODUCTID"},
    {"VFPX_Samples", "SELECT ORDERID, UNITPRICE FROM orderdetails WHERE DISCOUNT = 0 AND PRODUCTID = 11 ORDER BY "
                     "ORDERID"},
    {"VFPX_Samples", "SELECT CUSTOMERID, CITY, REGION FROM customers WHERE CUSTOMERID = 'ALFKI'"},
    {"VFPX_Samples", "SELECT COUNT(*) FROM customers WHERE REGION IS NULL"},
    {"VFPX_Samples", "SELECT COUNT(*) FROM customers WHERE CITY = 'London'"},
    {"VFPX_Samples", "SELECT COUNTRY, COUNT(*) FROM customers GROUP BY COUNTRY ORDER BY COUNTRY"},
    {"VFPX_Samples", "SELECT c.COMPANYNAM, COUNT(*) FROM customers c, orders o WHERE o.CUSTOMERID = c.CUSTOMERID "
                     "GROUP BY c.COMPANYNAM ORDER BY 2 DESC, 1 LIMIT 5"},
    // GENERAL collation tags (weight strings), a descending candidate, FOR tags.
    {"fdbozzo_foxbin2prg", "SELECT NOMBRE, EDAD, ID FROM fb2p_dbf WHERE DEPTO = 'D.1.C' ORDER BY ID"},
    {"fdbozzo_foxbin2prg", "SELECT NOMBRE FROM fb2p_dbf WHERE NOMBRE = 'Fer3'"},
    {"fdbozzo_foxbin2prg", "SELECT NOMBRE, ID FROM fb2p_dbf WHERE EDAD = 47"},
    {"fdbozzo_foxbin2prg", "SELECT NOMBRE FROM fb2p_dbf WHERE ID = 24"},
    {"fdbozzo_foxbin2prg", "SELECT ID, CKVAL, UPDATED FROM foxuser_fdbozzo WHERE TYPE = 'PREFW' ORDER BY CKVAL, ID"},
    {"fdbozzo_foxbin2prg", "SELECT COUNT(*), COUNT(CKVAL), COUNT(UPDATED) FROM foxuser_fdbozzo WHERE CKVAL = 33984"},
    {"fdbozzo_foxbin2prg", "SELECT ID, READONLY FROM foxuser_fdbozzo WHERE ID = 'WINDCMD'"},
    {"infused_dbf", "SELECT CONTACT_ID, FIRST_NAME, BIRTHDATE FROM contacts WHERE CONTACT_ID = 3"},
    {"infused_dbf", "SELECT FIRST_NAME FROM contacts WHERE CONTACT_TY = 1 ORDER BY FIRST_NAME"},
    {"infused_dbf", "SELECT CITY, ADDRESS FROM contacts WHERE STATE = '' ORDER BY CITY"},
};

class ArquivosReaisSql : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AjustaFormatos();
        if (!fs::exists(teste::PastaDbfReais())) return;
        pasta = new teste::TPastaTemporaria();
        fs::path script = *pasta / "carrega.py";
        std::ofstream(script) << kCarregaDbfread;
        for (const auto& t : kTabelasReais) {
            fs::create_directories(*pasta / t.pasta);
            for (const auto& e : fs::directory_iterator(teste::PastaDbfReais() / t.pasta))
                if (!fs::exists(*pasta / t.pasta / e.path().filename()))
                    fs::copy_file(e.path(), *pasta / t.pasta / e.path().filename());
            fs::path dbf;
            for (const auto& e : fs::directory_iterator(*pasta / t.pasta))
                if (e.path().stem() == t.nome && e.path().extension() != ".cdx" && e.path().extension() != ".CDX" &&
                    e.path().extension() != ".fpt" && e.path().extension() != ".FPT")
                    dbf = e.path();
            const auto r = teste::ExecutaSaida("/usr/bin/python3 '" + script.string() + "' '" + dbf.string() + "' '" +
                                               (*pasta / t.pasta / "nativo.db").string() + "' " + t.nome + " " +
                                               t.codigo + " 2>&1");
            ASSERT_EQ(r.codigo, 0) << t.nome << ": " << r.texto;
        }
    }
    static void TearDownTestSuite() {
        delete pasta;
        pasta = nullptr;
    }
    void SetUp() override {
        if (!pasta) GTEST_SKIP() << "sem " << teste::PastaDbfReais();
    }
    static teste::TPastaTemporaria* pasta;
};
teste::TPastaTemporaria* ArquivosReaisSql::pasta = nullptr;

TEST_F(ArquivosReaisSql, CadaConsultaDaAsLinhasDeUmaTabelaNativaCarregadaPeloDbfread) {
    for (const auto& c : kConsultasReais) {
        SCOPED_TRACE(c.sql);
        const fs::path p = *pasta / c.pasta;
        TConexao con(p);
        TBancoNativo nosso = AbreBanco(":memory:");
        sql::RegistraModuloDbf(nosso.get(), con);
        for (const auto& t : kTabelasReais) {
            if (std::string(t.pasta) != c.pasta) continue;
            const std::string cria = "CREATE VIRTUAL TABLE \"" + std::string(t.nome) + "\" USING dbf";
            ASSERT_EQ(sqlite3_exec(nosso.get(), cria.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(nosso.get());
        }
        TBancoNativo nativo = AbreBanco(p / "nativo.db");
        const auto esperado = LinhasDoComando(nativo.get(), c.sql);
        ASSERT_TRUE(esperado.empty() || esperado.front().rfind("erro:", 0) != 0) << esperado.front();
        EXPECT_EQ(LinhasDoComando(nosso.get(), c.sql), esperado);
    }
}

} // namespace
