#pragma once
// File-name helpers for the payroll suite's folders, whose files come in upper, lower or mixed case.
#include <filesystem>
#include <optional>
#include <string>

namespace tarvex {

// The name of the entry of `pasta` that equals `nome` without regard to ASCII case. The exact name
// wins; among several case variants the smallest name is taken, so the answer never depends on
// the order the folder lists its entries. Nothing when there is none (or the folder is unreadable).
std::optional<std::string> AchaNomeSemCaixa(const std::filesystem::path& pasta, const std::string& nome);

} // namespace tarvex
