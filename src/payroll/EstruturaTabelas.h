#pragma once
// The layouts of the payroll suite's tables: every table file the program reads or writes, its
// columns and its index files with their tags. One definition, used by the data module's table map
// (which index files a table opens with), the command line (which index files a write maintains),
// the sample company and the tests (which tables and tags they create).
#include "payroll/dbf/Campo.h"
#include "payroll/dbf/Tabela.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvex::payroll {

struct TIndiceEstrutura {
    std::string arquivo; // index file name, as the table map spells it
    dbf::TDefTag tag;
};

struct TEstruturaTabela {
    std::string arquivo; // table file name, as the suite spells it
    std::vector<dbf::TDefCampo> campos;
    std::vector<TIndiceEstrutura> indices;

    // The index file names, in order.
    std::vector<std::string> ArquivosIndice() const;
};

// Every table, in a fixed order.
const std::vector<TEstruturaTabela>& EstruturasTabelas();
// The layout of a table file: by its name without regard to case, with or without the extension
// ("ES_HINFC", "funciona.DBF"); nullptr for a table the suite does not have.
const TEstruturaTabela* EstruturaTabela(std::string_view arquivo);

} // namespace tarvex::payroll
