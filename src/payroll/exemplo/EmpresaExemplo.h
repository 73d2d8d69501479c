#pragma once
// The sample company: a system folder with FIRMA0 (the shared tables) and the company folder
// FIRMA01 holding every table the program reads, with their index files and tags, and data every
// builder can take to a receipt: valid CPF/CNPJ/PIS, accented names stored in CP850, an employer with
// two establishments, sections, functions, pay items, schedules, unions with their entities, a
// health plan, lawsuits; employees in fourteen roles taken in turn (indefinite and fixed term,
// temporary, foreigner, born abroad, disabled, admitted before the eSocial start and on leave,
// intermittent, terminated, under notice, notice cancelled, reinstated, a second contract of one
// person, dismissed long ago) with their dependants, leaves, notices, calls, reinstatement and
// termination; workers without employment link of five categories; the payroll month's
// demonstratives and payments (a 13th-salary set, vacation, alimony, another employer, earlier
// periods); rural production and the other periodic staging rows. The history starts empty.
// Every per-worker table grows with the number of employees; the same seed gives the same files.
#include <cstdint>
#include <filesystem>

namespace tarvex::dbf {
class TConjuntoDados;
}

namespace tarvex::exemplo {

struct TOpcoesExemplo {
    int funcionarios = 20;
    std::uint32_t semente = 2024;
    // Period of the staging rows ("YYYY-MM").
    const char* periodo = "2024-05";
    // First eight digits of the employer's CNPJ (head office branch 0001, a second branch 0002).
    const char* raizCnpj = "12345678";
};

// Creates `pasta`/FIRMA0 and `pasta`/FIRMA01 (the system folder is `pasta` itself). Throws
// dbf::EDbfErro when a table already exists there.
void CriaEmpresaExemplo(const std::filesystem::path& pasta, const TOpcoesExemplo& opcoes = {});

// Adds earnings pay items (codes from `primeiroCodigo`, every incidence "11" but the union's) to
// the pay items table until it holds `total` rows, through the dataset given (so that its index
// files are kept); leaves it on its first row.
void CompletaRubricas(dbf::TConjuntoDados& eventos, int total, int primeiroCodigo);

} // namespace tarvex::exemplo
