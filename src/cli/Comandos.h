#pragma once
// Each group of tarvex-cli subcommands registers itself here. A subcommand's callback ends the
// program with a non-zero code by throwing CLI::RuntimeError(code) after printing its message.
#include <CLI/CLI.hpp>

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

// The warning on the error output when a signing certificate has expired (the work goes on; the
// service will refuse what it signs).
void AvisaCertificadoVencido(const TDateTime& vencimento);

} // namespace tarvex::cli
