#pragma once
// The layouts of the payroll suite's tables: every table file the program reads or writes, its
// columns and its index files with their tags. One definition, used by the data module's table map
// (which index files a table opens with), the command line (which index files a write maintains),
// the sample company and the tests (which tables and tags they create).
//
// Column rules, as the payroll suite stores its data:
// - Dates are D columns; money is N with 2 decimals, rates and factors N with 4; flags are C(1)
//   ("S"/"N" or a one-character code); codes are text.
// - Keys of people are text, zero-padded: an employee (FUNCIONA.CODIGO_FUN and every column that
//   refers to an employee) and a worker without employment link (FOCADAUT.CODCAD_AUT and the
//   columns that refer to one) five characters ("00012"), a leave (FUNAFA/AUTAFA.CODIGO_AFA) six.
//   Index expressions use the texts as they are.
// - Keys of table records keep their numeric columns (ES_1000/ES_1005/ES_1020 NO_REG, ES_PROCJ
//   COD_REG, EVENTOS.CODIGO_EVE, FUNCAO.COD_FUNC, FOTABESC.COD_ESC, SECAO.CODIGO_SEC, ...), and the
//   columns that refer to them are numeric as well. The three-digit pay-item codes of the builders
//   ("009", "500") are these numbers formatted. The health plan is the exception: its code
//   (FOPLANO.COD_PLA, FUNCIONA/ES1200SA.COD_PLANO) is compared as a five-digit text ("00001").
// - Staging rows (ES1200, ES1210, ES_1250, ...) are numbered by NO_REG; a detail row carries its
//   header's number (NO_REG again, or NO_S1250/NO_S1260 and the like).
// - Text widths follow the eSocial field sizes, within the 254 characters a DBF text column holds.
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
    // The column of that name (any case), or nullptr.
    const dbf::TDefCampo* Campo(std::string_view nome) const;
};

// Every table, in a fixed order.
const std::vector<TEstruturaTabela>& EstruturasTabelas();
// The layout of a table file: by its name without regard to case, with or without the extension
// ("ES_HINFC", "funciona.DBF"); nullptr for a table the suite does not have.
const TEstruturaTabela* EstruturaTabela(std::string_view arquivo);

} // namespace tarvex::payroll
