#pragma once
// TCampo: the accessor of one column of the current record of a table or query, as returned by
// TConjuntoDados::Campo("NOME"). It is a small handle (data set + column number): it does not own
// anything and is valid while its data set stays open.
#include "common/Currency.h"
#include "common/TDateTime.h"
#include "payroll/dbf/Valor.h"

#include <cstdint>
#include <string>

namespace tarvex::dbf {

class TConjuntoDados;

// Definition of one column. `tipo` is the DBF type letter: C N F D L M I Y B T (query columns
// use the same letters).
struct TDefCampo {
    std::string nome; // upper case, as stored
    char tipo = 'C';
    int tamanho = 0;
    int decimais = 0;
};

class TCampo {
public:
    TCampo(TConjuntoDados& dados, int indice) : dados_(&dados), indice_(indice) {}

    const TDefCampo& Def() const;
    const std::string& Nome() const { return Def().nome; }
    char Tipo() const { return Def().tipo; }
    int Indice() const { return indice_; }
    TConjuntoDados& Conjunto() const { return *dados_; }

    // Reads of the current record. A blank text column reads as "" (trailing blanks removed); a
    // blank number as 0; a blank date as the empty TDateTime (0). Conversion errors throw
    // EConvertError naming the column and the text.
    std::string AsString() const; // numbers with the process decimal separator, dates "dd/mm/yyyy"
    std::int64_t AsInteger() const;
    Currency AsCurrency() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    bool IsNull() const; // blank in the file
    TValor Valor() const;

    // Writes into the record buffer; only between Edit/Append and Post (EDbfErro otherwise). A text
    // longer than the column, a number that does not fit or a character the table's code page
    // lacks throws EDbfErro naming the column.
    void SetAsString(const std::string& v);
    void SetAsInteger(std::int64_t v);
    void SetAsCurrency(Currency v);
    void SetAsFloat(double v);
    void SetAsDateTime(TDateTime v);
    void SetAsBoolean(bool v);
    void SetValor(const TValor& v);
    void Clear();

private:
    TConjuntoDados* dados_;
    int indice_;
};

} // namespace tarvex::dbf
