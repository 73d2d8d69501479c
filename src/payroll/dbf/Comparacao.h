#pragma once
// The one rule for "this column holds this value", shared by every search of the engine: a Locate
// that walks the records and a Locate answered through a tag (whose candidates come from the keys)
// both decide with it, so they find the same records.
//
// The column's own type decides: a text column compares texts exactly (case and inner blanks
// count; the trailing blanks of the stored column are not part of its value); a number, date or
// logical column compares in that type, converting a text value first (a text that does not
// convert matches nothing). A null value matches a null or empty text or date column; a blank
// number column reads as zero.
#include "payroll/dbf/Valor.h"

namespace tarvex::dbf {

bool ValoresIguais(const TValor& coluna, const TValor& procurado);

} // namespace tarvex::dbf
