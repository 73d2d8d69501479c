#pragma once
// Each group of tarvex-cli subcommands registers itself here. A subcommand's callback ends the
// program with a non-zero code by throwing CLI::RuntimeError(code) after printing its message.
#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>

namespace tarvex {
class TDateTime;
}

namespace tarvex::cli {

void RegistraComandosGerais(CLI::App& app);
void RegistraComandosExemplos(CLI::App& app);
void RegistraComandosCertificado(CLI::App& app);
void RegistraComandosDbf(CLI::App& app);
void RegistraComandosEmpresa(CLI::App& app);
void RegistraComandosWeb(CLI::App& app);
void RegistraComandosEnvio(CLI::App& app);
void RegistraComandosGerar(CLI::App& app);

// Prints the message on the error output and ends the subcommand with exit code 1.
[[noreturn]] void Falha(const std::string& mensagem);

// A usage error found by a command before it does anything: the message and how to get help on the
// error output, exit code 2.
[[noreturn]] void ErroUso(const CLI::App& comando, const std::string& mensagem);

// The content of a file named on the command line, for an operator: a missing file, a folder, a file
// that cannot be read or one over `limite` bytes fails with a message that says which and why.
std::string LeArquivoOperador(const std::string& caminho, std::size_t limite);

// The warning on the error output when a signing certificate has expired (the work goes on; the
// service will refuse what it signs).
void AvisaCertificadoVencido(const TDateTime& vencimento);

} // namespace tarvex::cli
