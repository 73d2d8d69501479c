#pragma once
// Exceptions of the payroll storage engine. Every message names the file (or table) and the problem.
#include <stdexcept>
#include <string>

namespace tarvex::dbf {

// A table, index or query could not be opened, read or written: a damaged or truncated file, an
// unknown field type, an unknown column, a write outside Edit/Append, an index key expression that
// cannot be evaluated. Nothing was written to a file the engine could not fully understand.
class EDbfErro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Edit (or Append) could not lock the record because another process holds it.
class ERegistroBloqueado : public EDbfErro {
public:
    using EDbfErro::EDbfErro;
};

} // namespace tarvex::dbf
