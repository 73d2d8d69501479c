#pragma once
// A throw-away payroll installation for tests: a system folder holding a company folder
// "FIRMA01" and the shared folder "FIRMA0", each with every table of the suite's layouts (with
// their index files), one DADOS record and one ES_1000 record. Removed on destruction.
#include "common/TDateTime.h"
#include "payroll/dbf/Valor.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarvex::teste {

class EmpresaTeste {
public:
    explicit EmpresaTeste(const std::string& nome = "empresa");
    ~EmpresaTeste();
    EmpresaTeste(const EmpresaTeste&) = delete;
    EmpresaTeste& operator=(const EmpresaTeste&) = delete;

    std::filesystem::path sistema; // the system folder
    std::filesystem::path empresa; // sistema / "FIRMA01"
    std::filesystem::path firma0;  // sistema / "FIRMA0"

    // Replaces DADOS's record columns (the others keep their defaults).
    void Dados(const std::map<std::string, dbf::TValor>& valores);
    // Appends a record to a table of a folder.
    void Inclui(const std::filesystem::path& pasta, const std::string& tabela,
                const std::map<std::string, dbf::TValor>& valores);
    // One column of the first record matching a key, read back with a fresh table.
    dbf::TValor Le(const std::filesystem::path& pasta, const std::string& tabela, const std::string& chave,
                   const dbf::TValor& valorChave, const std::string& coluna);
    // Every record of a table as text maps, in physical order.
    std::vector<std::map<std::string, std::string>> Registros(const std::filesystem::path& pasta,
                                                              const std::string& tabela);

    // Creates every table of the suite's layouts in a folder.
    static void CriaTabelas(const std::filesystem::path& pasta);
};

} // namespace tarvex::teste
