#pragma once
// TLinhaFonte: the payroll row a builder builds from, as a value read once: every column of the
// current row of a table or query, by name (without regard to case). A builder never sees the
// cursor, so nothing it does can move the row under it, and a test can hand it a row of its own.
//
// Reading the row never fails on a column's content: a column whose stored value cannot be read (a
// malformed number or date in the file) keeps its error, which the labelled readers of the builder
// frame turn into a validation line. Asking for a column the row does not have is a programming
// error (the builders' columns are checked against the table layouts by a test) and raises EDbfErro.
#include "payroll/dbf/Valor.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvex::dbf {
class TConjuntoDados;
}

namespace tarvex::builders {

class TLinhaFonte {
public:
    TLinhaFonte() = default;
    // The current row of a data set, every column.
    static TLinhaFonte Le(dbf::TConjuntoDados& dados);

    // Where the row came from, for messages ("FUNCAO.dbf").
    const std::string& Origem() const { return origem_; }
    // Sets a column (added when new).
    void Define(std::string_view coluna, dbf::TValor valor);

    bool Tem(std::string_view coluna) const { return Procura(coluna) != nullptr; }
    // The value of a column; EDbfErro for a column the row does not have.
    const dbf::TValor& Valor(std::string_view coluna) const;
    // A column as text (trailing blanks removed, numbers and dates as the tables show them); "" for
    // a column that could not be read.
    std::string Texto(std::string_view coluna) const;
    // The same for a column some installations lack: "" when absent.
    std::string TextoOpcional(std::string_view coluna) const;
    // Why a column could not be read; nullptr when it was.
    const std::string* Erro(std::string_view coluna) const;

private:
    struct TColuna {
        std::string nome; // upper case
        dbf::TValor valor;
        std::optional<std::string> erro;
    };
    const TColuna* Procura(std::string_view coluna) const;
    const TColuna& Exige(std::string_view coluna) const;

    std::string origem_;
    std::vector<TColuna> colunas_;
};

} // namespace tarvex::builders
