#pragma once
// TTabela: one DBF table opened with its CDX index files, as a cursor (TConjuntoDados).
//
//   TConexao empresa("/dados/FIRMA01");
//   TTabela fun(empresa, "FUNCIONA.dbf", {"FOCODFUN.CDX", "FONOMFUN.CDX"}, "FOCODFUN");
//   fun.Open();
//   for (fun.First(); !fun.Eof(); fun.Next()) std::cout << fun.Campo("nome_fun").AsString();
//   if (fun.Locate("CODIGO_FUN", 12)) { fun.Edit(); fun.Campo("CDES_REG").SetAsInteger(7); fun.Post(); }
//
// The table owns its files while open; Close (or the destructor) releases the record lock, posts
// nothing (an edit in progress is cancelled) and closes the files. Edit locks the current record
// across processes (ERegistroBloqueado when another process holds it); Post writes the record and
// the keys of every tag of every open index file at once; Append takes the append lock.
#include "common/CodePage.h"
#include "payroll/dbf/Conexao.h"
#include "payroll/dbf/ConjuntoDados.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvex::dbf {

// Description of a tag to create: name (up to 10 characters), key expression, optional FOR
// expression, unique and descending flags.
struct TDefTag {
    std::string nome;
    std::string expressao;
    std::string filtro;
    bool unico = false;
    bool descendente = false;
};

// What a problem found by the checker means.
enum class TTipoProblema {
    Indice,        // an index file is out of step with the table or damaged: a reindex repairs it
    TagNaoMantida, // a tag the engine cannot check nor maintain (writes to the table are refused)
    // A tag checked and sound that the engine reads but does not write: numeric keys of another
    // collation, keys kept in an order that ignores case ("ordem sem distinção de maiúsculas").
    // Writes to the table, and rebuilds that would re-sort it, are refused.
    TagSomenteLeitura,
    Tabela // the table file itself is damaged (a reindex does not repair it)
};

// One problem found by the index checker.
struct TProblemaIndice {
    std::string arquivo;
    std::string tag;
    std::string descricao;
    TTipoProblema tipo = TTipoProblema::Indice;
};

// The checker's verdict: sound, the indexes need a rebuild, or the table is damaged. Tags that are
// not maintained (checked or not) do not change it.
enum class TSituacaoIndices { Integros, ReindexarNecessario, TabelaDanificada };
TSituacaoIndices Situacao(const std::vector<TProblemaIndice>& problemas);

class TTabela : public TConjuntoDados {
public:
    TTabela();
    // A table of a connection's folder: file name ("FUNCIONA.dbf"), index file names, active index.
    TTabela(TConexao& conexao, std::string nomeTabela, std::vector<std::string> arquivosIndice = {},
            std::string nomeIndice = {});
    ~TTabela() override;

    // Properties set before Open.
    void SetConexao(TConexao* conexao) { conexao_ = conexao; }
    void SetNomeTabela(std::string nome) { nomeTabela_ = std::move(nome); }
    const std::string& NomeTabela() const { return nomeTabela_; }
    void SetArquivosIndice(std::vector<std::string> arquivos) { arquivosIndice_ = std::move(arquivos); }
    // Before Open: the index that Open makes active; after Open: same as SetActiveIndex.
    void SetNomeIndice(const std::string& tag);
    // Opens a file by path, without a connection (index files resolve in the table's folder).
    void AbreArquivo(const std::filesystem::path& dbf, std::vector<std::string> arquivosIndice = {},
                     std::string nomeIndice = {});
    // File system and sync policy for a table opened without a connection (AbreArquivo).
    void SetAmbiente(const TAmbienteDbf& amb) { ambiente_ = amb; }

    void Open() override;
    void Close() override;
    TEstado State() const override;
    std::string Nome() const override;
    const std::filesystem::path& Arquivo() const;

    // Order: the tag of that name in any open index file (any case), or "" for the physical order.
    // Keeps the current record. EDbfErro when no open index file has the tag.
    void SetActiveIndex(const std::string& tag);
    std::string ActiveIndex() const;
    // Names of every tag of every open index file, in file order.
    std::vector<std::string> Tags() const;
    // Key expression of a tag (as stored).
    std::string ExpressaoTag(const std::string& tag) const;

    // Positions on the first record whose key in the active tag starts with the given value
    // (texts are UTF-8, converted to the table's code page; numbers and dates for numeric and date
    // tags). True when found; false leaves the cursor at Eof. EDbfErro without an active tag.
    bool Seek(const std::string& chave);
    bool Seek(double chave);
    bool Seek(TDateTime chave);
    // Several values: each formatted as the key expression's parts would be (the text of a
    // character tag is the concatenation of the values padded to their column widths).
    bool Seek(const std::vector<TValor>& valores);

    void First() override;
    void Next() override;
    void Last() override;
    void Prior() override;
    bool Eof() const override;
    bool Bof() const override;
    int RecordCount() override;
    // Physical record number (1-based) of the current record, 0 at Eof on an empty table.
    std::uint32_t RecNo() const;
    // Makes a physical record current (EDbfErro for a number outside the table or a deleted one).
    void GoTo(std::uint32_t recno);
    using TConjuntoDados::Locate;
    bool Locate(const std::string& campos, const std::vector<TValor>& valores) override;
    // Whether a tag could answer "the columns its key reads hold these values" for a query: its key
    // expression understood, no FOR clause, not UNIQUE (it holds every row).
    bool TagCompleta(const std::string& tag) const;
    // Record numbers of the live records whose key in `tag` equals the key of these values (the
    // values go into the columns the key expression reads, in order): every record that may hold
    // them, in key order (the caller compares the values). Used by queries to answer equality
    // constraints through a tag. Nothing (std::nullopt) when the tag cannot answer for certain:
    // not complete, its keys not in byte order, the index stale, a value its column cannot hold.
    // The caller then walks the records.
    std::optional<std::vector<std::uint32_t>> RegistrosComChave(const std::string& tag,
                                                                const std::vector<TValor>& valores);

    const std::vector<TDefCampo>& Campos() const override;
    TCodePage CodePage() const;

    void Edit() override;
    void Append() override;
    void Post() override;
    void Cancel() override;
    // Marks the current record deleted (its keys stay in the tags, as the suite does).
    void Delete() override;

    TValor LeValor(int campo) const override;
    bool CampoVazio(int campo) const override;
    void EscreveValor(int campo, const TValor& valor) override;
    // The raw bytes of a column of the current record (code page bytes, blanks kept).
    std::string LeBruto(int campo) const;

    // Index maintenance. Reindex rebuilds every tag of every open index file from the table
    // (the repair path). CriaTag adds a tag to an index file (created when missing, opened with the
    // table from then on) and fills it from the table. Both need the table open exclusively by
    // this process (EDbfErro otherwise).
    void Reindex();
    void CriaTag(const std::string& arquivoCdx, const TDefTag& tag);
    // Index checker: sibling links, free space, parent key = last child key, one key per live
    // record (and deleted records allowed), keys recomputed from the table, tag order (byte order,
    // or an order that ignores case, reported as such). Empty when sound. A tag it cannot check
    // (TagNaoMantida) is named, never counted as sound.
    std::vector<TProblemaIndice> VerificaIndices();

    // Creates an empty table (version 0x03, or 0xF5 with memo columns; code page mark of `cp`).
    // Overwrites nothing: EDbfErro when the file exists.
    static void Cria(const std::filesystem::path& dbf, const std::vector<TDefCampo>& campos,
                     TCodePage cp = TCodePage::cp850, const TAmbienteDbf& amb = {});

    struct Impl;

private:
    TConexao* conexao_ = nullptr;
    std::string nomeTabela_;
    std::vector<std::string> arquivosIndice_;
    std::string nomeIndice_;
    TAmbienteDbf ambiente_;
    std::unique_ptr<Impl> impl_;
};

} // namespace tarvex::dbf
