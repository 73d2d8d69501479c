#pragma once
// TConjuntoDados: the cursor every table (TTabela) and query (TConsulta) offers: First, Next, Last,
// Prior, Eof/Bof, RecordCount, columns by name (without regard to case), Locate, and for tables
// Edit/Append/Post/Cancel. Deleted records are never shown.
#include "payroll/dbf/Campo.h"
#include "payroll/dbf/Valor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::dbf {

enum class TEstado { dsInactive, dsBrowse, dsEdit, dsInsert };

class TConjuntoDados {
public:
    virtual ~TConjuntoDados() = default;
    TConjuntoDados(const TConjuntoDados&) = delete;
    TConjuntoDados& operator=(const TConjuntoDados&) = delete;

    virtual void Open() = 0;
    virtual void Close() = 0;
    bool Active() const { return State() != TEstado::dsInactive; }
    virtual TEstado State() const = 0;
    // Name used in messages (the table's file name, or "consulta").
    virtual std::string Nome() const = 0;

    // Cursor moves in the current order. Opening makes the first record current. Next at the last
    // record sets Eof; Prior at the first sets Bof. Any move cancels nothing: moving while in
    // Edit/Insert posts first (as the suite's data sets do).
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Last() = 0;
    virtual void Prior() = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;
    bool IsEmpty() const { return Eof() && Bof(); }
    // Number of live (not deleted) records or rows.
    virtual int RecordCount() = 0;

    // Columns.
    virtual const std::vector<TDefCampo>& Campos() const = 0;
    int FieldCount() const { return static_cast<int>(Campos().size()); }
    // Column number of a name (any case), -1 when there is none.
    int IndiceCampo(std::string_view nome) const;
    // Throws EDbfErro "Campo NOME não encontrado em TABELA" for an unknown name.
    TCampo Campo(std::string_view nome);
    TCampo FieldByName(std::string_view nome) { return Campo(nome); }
    std::optional<TCampo> FindField(std::string_view nome);
    TCampo Campo(int indice);

    // Searches from the first record in the current order for the record whose columns equal the
    // values: `campos` is one name or several joined by ";" ("TIPO_REG;REGISTRO"), one value per
    // column. Exact, case-sensitive, whole-value comparison (text columns after removing trailing
    // blanks). True makes the found record current; false leaves the position undefined.
    virtual bool Locate(const std::string& campos, const std::vector<TValor>& valores);
    bool Locate(const std::string& campo, const TValor& valor) { return Locate(campo, std::vector<TValor>{valor}); }

    // Editing. Queries are read-only and throw EDbfErro.
    virtual void Edit();
    virtual void Append();
    virtual void Post();
    virtual void Cancel();
    virtual void Delete();

    // Column access of the current record, used by TCampo.
    virtual TValor LeValor(int campo) const = 0;
    virtual bool CampoVazio(int campo) const = 0;
    virtual void EscreveValor(int campo, const TValor& valor);

protected:
    TConjuntoDados() = default;
    // The column definitions as a lookup key (upper case name -> index), rebuilt on open.
    void IndexaNomes();

private:
    std::vector<std::pair<std::string, int>> nomes_;
};

} // namespace tarvex::dbf
