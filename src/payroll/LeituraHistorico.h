#pragma once
// Reading ES_HIST beside the history repository: a handle of its own on the file, in COD_REG
// order, for a reader that must never move the repository's cursor (a window page painted while a
// run stands on a row), and a row of any cursor as plain values.
#include "payroll/THistoricoEnvios.h"
#include "payroll/dbf/Tabela.h"

#include <memory>

namespace tarvex::payroll {

class TDMeSocial;

// The ES_HIST row of a cursor as plain values.
TLinhaHistorico LeLinhaHistorico(dbf::TConjuntoDados& hist);

// A second handle on the company's ES_HIST (wherever its folder flag put it), to be read only; null
// when the history is not open.
std::unique_ptr<dbf::TTabela> AbreLeituraHistorico(TDMeSocial& dm);

} // namespace tarvex::payroll
