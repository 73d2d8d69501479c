#pragma once
// Folder texts of the payroll suite ("\QUIRA\FIRMA9", "C:\QUIRA\FIRMA01\") on this machine.
//
//   - a text that starts with "/" is already a local path;
//   - "X:\rest" is "rest" under the folder of drive X: the environment variable TARVEX_UNIDADE_X
//     when set, otherwise the suite root;
//   - "\rest" (rooted without a drive, also "\\server\share\rest") is "rest" under the suite root:
//     TARVEX_RAIZ when set, otherwise "/";
//   - anything else is relative to the current folder.
// "\" and "/" both separate folders. Each folder name is then matched without regard to case
// against what exists on disk with AchaNomeSemCaixa (the suite's texts arrive upper-cased): the exact
// name first, else the one case variant; names that do not exist are kept as written, and two
// entries that differ only in case throw ENomeAmbiguo naming both.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tarvex::app {

// Reads an environment variable (replaceable by tests).
using TLeAmbiente = std::function<std::optional<std::string>(const std::string&)>;
TLeAmbiente AmbienteDoProcesso();

std::filesystem::path CaminhoLocal(const std::string& caminhoSuite, const TLeAmbiente& ambiente = AmbienteDoProcesso());

} // namespace tarvex::app
