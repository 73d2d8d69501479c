#pragma once
// File-name helpers for the payroll suite's folders, whose files come in upper, lower or mixed case,
// and the private folders of a user's settings.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarvex {

// Largest XML document read from a file (bytes), the same as the largest answer read from the
// services. An eSocial batch of 50 signed events stays far below; a parsed document takes many
// times its size in memory, so larger files are refused before they are read.
inline constexpr std::size_t kTamanhoMaximoXml = 16u * 1024u * 1024u;

// Two entries of a folder that differ only in case, neither of them the exact name asked for: which
// one is meant cannot be told, so neither is taken.
class ENomeAmbiguo : public std::runtime_error {
public:
    ENomeAmbiguo(const std::filesystem::path& pasta, std::string primeiro, std::string segundo);
    const std::string& Primeiro() const { return primeiro_; }
    const std::string& Segundo() const { return segundo_; }

private:
    std::string primeiro_, segundo_;
};

// The one rule for finding a name in a folder: the exact name when that entry exists; otherwise the
// one entry equal to it without regard to ASCII case. Nothing when there is none (or the folder is
// unreadable); ENomeAmbiguo naming two of them when several entries match only that way.
std::optional<std::string> AchaNomeSemCaixa(const std::filesystem::path& pasta, const std::string& nome);

// Creates the folder and its missing parents, the new ones readable by this user only (settings may
// hold a scrambled password). Folders that exist keep their modes. Failures are left for the first
// write into the folder to report.
void CriaPastaPrivada(const std::filesystem::path& pasta);

} // namespace tarvex
