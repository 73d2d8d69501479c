// General subcommands (version) and what every command shares: failures, usage errors, reading
// the files an operator names.
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "common/Versao.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace tarvex::cli {

namespace {

// Why a file could not be read, in the operator's words.
std::string Motivo(int erro) {
    // Common errno values get fixed operator texts, with EACCES and EPERM sharing one. Any other
    // code falls back to the system's own message for it.
    switch (erro) {
    case EACCES:
    case EPERM:
        return "sem permissão de leitura";
    case ENOENT:
        return "não existe";
    case EISDIR:
        return "é uma pasta, não um arquivo";
    case ENOTDIR:
        return "parte do caminho não é uma pasta";
    case EIO:
        return "erro de leitura do disco";
    default:
        return std::generic_category().message(erro);
    }
}

// Rounds up to whole megabytes: 1 byte gives "1 MB", 1048576 gives "1 MB", 1048577 gives "2 MB",
// and 0 gives "0 MB".
std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MB";
}

} // namespace

void Falha(const std::string& mensagem) {
    // Texts made for a message box break their lines with CR LF; on the terminal they read as one.
    std::string texto = mensagem;
    // The search restarts at p, because the replacement is shorter than the pair. "a\r\nb\r\nc"
    // becomes "a b c".
    for (auto p = texto.find("\r\n"); p != std::string::npos; p = texto.find("\r\n", p))
        texto.replace(p, 2, " ");
    std::cerr << texto << "\n";
    // The message is already on stderr. The exception only carries the exit code up to the caller.
    throw CLI::RuntimeError(kSaidaFalha);
}

void ErroUso(const CLI::App& comando, const std::string& mensagem) {
    std::cerr << NomeComando(&comando) << ": " << mensagem << "\n"
              << "Use '" << NomeComando(&comando) << " --help' para ver como usar.\n";
    throw CLI::RuntimeError(kSaidaUso);
}

// Reads the whole file as bytes into a string. Every failure goes through Falha, so the function
// returns only with content.
std::string LeArquivoOperador(const std::string& caminho, std::size_t limite) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(caminho, ec);
    if (!fs::exists(st)) {
        // A missing file can leave ec clear while the status says "not found", so no error code is
        // treated as ENOENT.
        const int erro = ec ? ec.value() : ENOENT;
        if (erro == ENOENT) Falha("Arquivo não encontrado: " + caminho);
        Falha("Não foi possível ler o arquivo " + caminho + ": " + Motivo(erro));
    }
    if (fs::is_directory(st)) Falha("Não foi possível ler o arquivo " + caminho + ": " + Motivo(EISDIR));
    const std::uintmax_t tamanho = fs::file_size(caminho, ec);
    // The limit is checked only when the size could be read. For example, with a 5 MB limit a 5.2
    // MB file is refused as "6 MB".
    if (!ec && tamanho > limite)
        Falha("O arquivo " + caminho + " tem " + Megabytes(tamanho) + "; o limite para documentos XML é " +
              Megabytes(limite));
    std::ifstream f(caminho, std::ios::binary);
    if (!f) Falha("Não foi possível ler o arquivo " + caminho + ": " + Motivo(errno));
    std::string texto;
    texto.resize(static_cast<std::size_t>(ec ? 0 : tamanho));
    f.read(texto.data(), static_cast<std::streamsize>(texto.size()));
    // A short read, for example a file that shrank after its size was taken, is reported as a read
    // error instead of returning partial content.
    if (static_cast<std::size_t>(f.gcount()) != texto.size())
        Falha("Não foi possível ler o arquivo " + caminho + ": " + Motivo(EIO));
    return texto;
}

void RegistraComandosGerais(CLI::App& app) {
    auto* versao = app.add_subcommand("versao", "Mostra a versão do programa (o mesmo que --versao)");
    versao->callback([] { std::cout << "tarvex-cli " << TARVEX_VERSAO << "\n"; });
    Exemplos(versao, {"versao"});
}

} // namespace tarvex::cli
