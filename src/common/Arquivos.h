#pragma once
// File-name helpers for the payroll suite's folders, whose files come in upper, lower or mixed case.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvex {

// Largest XML document read from a file (bytes), the same as the largest answer read from the
// services. An eSocial batch of 50 signed events stays far below; a parsed document takes many
// times its size in memory, so larger files are refused before they are read.
inline constexpr std::size_t kTamanhoMaximoXml = 16u * 1024u * 1024u;

// The name of the entry of `pasta` that equals `nome` without regard to ASCII case. The exact name
// wins; among several case variants the smallest name is taken, so the answer never depends on
// the order the folder lists its entries. Nothing when there is none (or the folder is unreadable).
std::optional<std::string> AchaNomeSemCaixa(const std::filesystem::path& pasta, const std::string& nome);

} // namespace tarvex
