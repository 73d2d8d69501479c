#pragma once
// TConexao: a connection is a folder. Table and index file names (and the tables named in SQL)
// resolve against it, without regard to case ("FUNCIONA.dbf" finds funciona.DBF); a name without
// an extension gets ".dbf". Local access only; nothing is held open by the connection itself.
// The connection also carries the file system and sync policy of its tables, and remembers which index files each table
// was opened with, so that queries can use their tags.
#include "payroll/dbf/SistemaArquivos.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarvex::dbf {

class TConexao {
public:
    TConexao() = default;
    explicit TConexao(const std::filesystem::path& pasta) { SetPath(pasta); }

    // The folder: the exact path when it exists, else the one path equal to it without regard to
    // case (EDbfErro naming both when two entries differ only in case).
    void SetPath(const std::filesystem::path& pasta);
    const std::filesystem::path& Path() const { return pasta_; }
    // Connect checks that the folder exists (EDbfErro otherwise).
    void Connect();
    void Disconnect() { conectada_ = false; }
    bool Connected() const { return conectada_; }

    // The existing file for a name (case-insensitive match in the folder; "\" and "/" both accepted
    // as separators). Throws EDbfErro "Arquivo NOME não encontrado em PASTA" when missing.
    std::filesystem::path Resolve(const std::string& nome, const std::string& extensaoPadrao = ".dbf") const;
    // As Resolve, but returns the path the file would have (for creating it) when it is missing.
    std::filesystem::path Caminho(const std::string& nome, const std::string& extensaoPadrao = ".dbf") const;

    // Index files known for a table (by table base name, upper case): those tables were opened
    // with, plus any registered here.
    void RegistraIndices(const std::string& tabela, const std::vector<std::string>& arquivos);
    std::vector<std::string> IndicesDe(const std::string& tabela) const;

    // The file system and sync policy of the tables opened through this connection (the POSIX
    // file system and syncs on, by default). The file system must outlive those tables.
    void SetSincronizacao(bool sincroniza) { ambiente_.sincroniza = sincroniza; }
    void SetSistemaArquivos(TSistemaArquivos& sa) { ambiente_.sa = &sa; }
    const TAmbienteDbf& Ambiente() const { return ambiente_; }

private:
    std::filesystem::path pasta_;
    bool conectada_ = false;
    std::map<std::string, std::vector<std::string>> indices_;
    TAmbienteDbf ambiente_;
};

} // namespace tarvex::dbf
