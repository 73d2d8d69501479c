#include "cli/Senha.h"

#include "cli/Comandos.h"
#include "common/SenhaProtegida.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace tarvex::cli {

TSenhaProtegida LeSenha(const std::string& pergunta, const char* variavel) {
    if (const char* v = std::getenv(variavel)) return TSenhaProtegida(std::string_view(v));
    std::unique_ptr<FILE, decltype(&std::fclose)> tty(std::fopen("/dev/tty", "r+"), &std::fclose);
    if (!tty) {
        // No terminal to ask on: an empty password would only end in "senha incorreta".
        const std::string v = variavel;
        Falha("Senha não informada: não há terminal para pedi-la. Defina a variável " + v +
              (v == "TARVEX_SENHA" ? " (enviar, consultar e exportar-web leem antes a senha gravada no chaveiro do "
                                     "sistema por 'tarvex-cli configurar PASTA_EMPRESA --pfx ARQUIVO')"
                                   : "") +
              "; para uma senha vazia, defina-a vazia (" + v + "=).");
    }
    // The stream's own buffer would keep the typed bytes after fclose: read unbuffered.
    std::setvbuf(tty.get(), nullptr, _IONBF, 0);
    const int fd = fileno(tty.get());
    termios antes{};
    const bool terminal = tcgetattr(fd, &antes) == 0;
    if (terminal) {
        termios sem = antes;
        sem.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fd, TCSAFLUSH, &sem);
    }
    std::fputs(pergunta.c_str(), tty.get());
    std::fflush(tty.get());
    // Reserved up front so that growing the string never leaves an unwiped copy behind.
    std::string senha;
    senha.reserve(1024);
    for (int c = std::fgetc(tty.get()); c != EOF && c != '\n' && c != '\r'; c = std::fgetc(tty.get())) {
        if (senha.size() == senha.capacity()) {
            std::string maior;
            maior.reserve(senha.capacity() * 2);
            maior = senha;
            ApagaTexto(senha);
            senha.swap(maior);
        }
        senha += static_cast<char>(c);
    }
    if (terminal) tcsetattr(fd, TCSAFLUSH, &antes);
    std::fputs("\n", tty.get());
    TSenhaProtegida protegida(senha);
    ApagaTexto(senha);
    return protegida;
}

} // namespace tarvex::cli
