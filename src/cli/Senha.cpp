#include "cli/Senha.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace tarvex::cli {

std::string LeSenha(const std::string& pergunta) {
    if (const char* v = std::getenv("TARVEX_SENHA")) return v;
    std::unique_ptr<FILE, decltype(&std::fclose)> tty(std::fopen("/dev/tty", "r+"), &std::fclose);
    if (!tty) return {};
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
    std::string senha;
    for (int c = std::fgetc(tty.get()); c != EOF && c != '\n' && c != '\r'; c = std::fgetc(tty.get()))
        senha += static_cast<char>(c);
    if (terminal) tcsetattr(fd, TCSAFLUSH, &antes);
    std::fputs("\n", tty.get());
    return senha;
}

} // namespace tarvex::cli
