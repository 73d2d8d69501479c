#pragma once
// The SQLite module "dbf": a read-only virtual table over one DBF table of a connection's folder.
// `CREATE VIRTUAL TABLE x USING dbf` opens the file named x (any case) with the index files the
// connection knows for it. Columns keep their DBF types in the declared type (CHAR(n),
// NUMERIC(n,d), DATE, BOOLEAN, INTEGER, DOUBLE, CURRENCY, TIMESTAMP, MEMO) so that query results
// read back as the table's columns do; a blank number or date is NULL. An equality constraint on
// a column that a tag indexes by itself is answered through the tag when the tag provably holds
// every row in byte order (TTabela::RegistrosComChave), and by a scan otherwise.
#include "payroll/dbf/Conexao.h"

#include <sqlite3.h>

namespace tarvex::sql {

// Registers the module on a database handle; the connection must outlive the handle.
void RegistraModuloDbf(sqlite3* db, dbf::TConexao& conexao);

} // namespace tarvex::sql
