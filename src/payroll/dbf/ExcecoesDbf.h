#pragma once
// Exceptions of the payroll storage engine. Every message names the file (or table) and the problem;
// the kind lets callers tell damage from a missing file, an I/O failure, a lock or an unsupported
// feature without reading the text.
#include <stdexcept>
#include <string>

namespace tarvex::dbf {

enum class TTipoErroDbf {
    Geral,         // misuse: a write outside Edit/Append, an unknown column, a value that does not fit
    Danificado,    // a file's bytes are inconsistent (truncated, bad header, index out of order)
    NaoEncontrado, // a table, index file or tag does not exist
    ES,            // the system refused a read, write or sync (disk full, read-only, I/O error)
    Bloqueado,     // another process holds the record or the table
    NaoSuportado   // the file uses something the engine cannot maintain (a tag expression, a collation)
};

// A table, index or query could not be opened, read or written. Nothing was written to a file the
// engine could not fully understand.
class EDbfErro : public std::runtime_error {
public:
    explicit EDbfErro(const std::string& mensagem, TTipoErroDbf tipo = TTipoErroDbf::Geral)
        : std::runtime_error(mensagem), tipo_(tipo) {}
    TTipoErroDbf Tipo() const { return tipo_; }

private:
    TTipoErroDbf tipo_;
};

// Edit (or Append) could not lock the record because another process holds it.
class ERegistroBloqueado : public EDbfErro {
public:
    explicit ERegistroBloqueado(const std::string& mensagem) : EDbfErro(mensagem, TTipoErroDbf::Bloqueado) {}
};

} // namespace tarvex::dbf
