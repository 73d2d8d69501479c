/*
 * Draws the progress line on a worker thread that is started only when stderr is a terminal. The
 * destructor sets parar_ under the mutex, wakes the thread, joins it, and erases the line only if
 * a tick was written.
 */
#include "cli/Progresso.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace tarvex::cli {

TProgresso::TProgresso(std::string texto) : texto_(std::move(texto)) {
    if (isatty(STDERR_FILENO) == 1) linha_ = std::thread([this] { Executa(); });
}

TProgresso::~TProgresso() {
    if (!linha_.joinable()) return;
    {
        std::lock_guard<std::mutex> g(trava_);
        parar_ = true;
    }
    fim_.notify_all();
    linha_.join();
    if (escreveu_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

void TProgresso::Executa() {
    const auto inicio = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> g(trava_);
    for (int segundos = 1;; ++segundos) {
        // Deadlines are counted from the start, so a late wakeup does not shift later ticks. The
        // predicate returns at once once stopping is asked.
        if (fim_.wait_until(g, inicio + std::chrono::seconds(segundos), [this] { return parar_; })) return;
        std::fprintf(stderr, "\r%s... %d s", texto_.c_str(), segundos);
        std::fflush(stderr);
        escreveu_ = true;
    }
}

} // namespace tarvex::cli
