#pragma once
// The help and the argument errors of tarvex-cli, in Portuguese and without the parser's own words:
// a formatter that writes every command's help (value names as words, requirements as sentences,
// the command's examples), validators whose messages an operator understands, and the translation
// of the parser's errors. Exit codes are documented here and in the README.
#include <CLI/CLI.hpp>

#include <initializer_list>
#include <string>
#include <vector>

namespace tarvex::cli {

// Exit codes of every command. Commands may define further codes above these (see their help).
constexpr int kSaidaSucesso = 0;
constexpr int kSaidaFalha = 1; // the work failed (file, certificate, service, data)
constexpr int kSaidaUso = 2;   // invalid invocation: nothing was done

// The text of the exit codes, shown by the main help.
std::string TextoCodigosSaida();

// Writes the help of a command from its options and subcommands.
class TFormatadorAjuda : public CLI::FormatterBase {
public:
    std::string make_help(const CLI::App* app, std::string nome, CLI::AppFormatMode modo) const override;

private:
    std::string Ajuda(const CLI::App* app) const;
};

// The examples shown at the end of the command's help ("tarvex-cli " is written before each one).
void Exemplos(CLI::App* app, std::initializer_list<std::string> linhas);

// The full name of a command ("tarvex-cli dbf listar").
std::string NomeComando(const CLI::App* app);

// Validators with the operator's words (no type shown in the help).
CLI::Validator Inteiro(long long minimo, long long maximo);
CLI::Validator NumeroNaoNegativo();
CLI::Validator UmDe(std::vector<std::string> valores);
CLI::Validator NaoVazio();

// The parser's error, in Portuguese, for the command that was being read.
std::string TraduzErroArgumentos(const CLI::ParseError& e);

// The deepest command named on the command line (the main app when none).
const CLI::App* ComandoEmUso(const CLI::App& app);

} // namespace tarvex::cli
