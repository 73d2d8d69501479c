#pragma once
// A progress line for long work, on the error output and only when it is a terminal: "texto... 12 s",
// rewritten every second after the first, erased when the object goes. Piped or redirected output
// gets nothing. Nothing else may write to the error output while it lives (messages are printed
// after it is gone, when the error that ends the work unwinds past it).
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tarvex::cli {

class TProgresso {
public:
    explicit TProgresso(std::string texto);
    ~TProgresso();
    TProgresso(const TProgresso&) = delete;
    TProgresso& operator=(const TProgresso&) = delete;

private:
    void Executa();

    std::string texto_;
    std::mutex trava_;
    std::condition_variable fim_;
    bool parar_ = false;
    bool escreveu_ = false;
    std::thread linha_;
};

} // namespace tarvex::cli
