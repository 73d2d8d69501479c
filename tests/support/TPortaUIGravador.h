/*
 * Every UI call appends a typed event to `eventos` instead of showing anything, so a test can
 * check the sequence. Confirma pops answers from `respostas` in order and falls back to
 * respostaPadrao once the queue is empty. The waiting window's lines are kept apart in
 * linhasAguarde. ProcessaMensagens counts pumps and runs aoBombear, which lets a test act in the
 * middle of a workflow. Dorme never sleeps; it only adds to `dormido`.
 */
#pragma once
// A UI port that records everything the workflow shows and answers confirmations from a script.
// Used by the tests and by bench-geracao.
#include "app/TPortaUI.h"

#include <deque>
#include <functional>

namespace tarvex::app {

class TPortaUIGravador : public TPortaUI {
public:
    struct Evento {
        std::string tipo; // "mensagem", "informacao", "confirma", "aguarde", "aguarde-substitui", "dorme", ...
        std::string texto;
    };

    void Mensagem(const std::string& texto) override { eventos.push_back({"mensagem", texto}); }
    void Informacao(const std::string& texto, const std::string& titulo) override {
        // Recorded as "titulo: texto", or just the text when the title is empty.
        eventos.push_back({"informacao", titulo.empty() ? texto : titulo + ": " + texto});
    }
    bool Confirma(const std::string& pergunta) override {
        eventos.push_back({"confirma", pergunta});
        if (respostas.empty()) return respostaPadrao;
        bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
    void AguardeMostra() override { eventos.push_back({"aguarde-mostra", ""}); }
    void AguardeEsconde() override { eventos.push_back({"aguarde-esconde", ""}); }
    void AguardeAdiciona(const std::string& linha) override {
        linhasAguarde.push_back(linha);
        eventos.push_back({"aguarde", linha});
    }
    // With no line yet, the replacement is appended instead, so it works on an empty list.
    void AguardeSubstituiUltima(const std::string& linha) override {
        if (linhasAguarde.empty())
            linhasAguarde.push_back(linha);
        else
            linhasAguarde.back() = linha;
        eventos.push_back({"aguarde-substitui", linha});
    }
    // Clearing records no event.
    void AguardeLimpa() override { linhasAguarde.clear(); }
    std::vector<std::string> AguardeLinhas() const override { return linhasAguarde; }
    void AguardeHabilitaFechar(bool h) override { eventos.push_back({"aguarde-fechar", h ? "1" : "0"}); }
    void ProcessaMensagens() override {
        ++bombeamentos;
        if (aoBombear) aoBombear(*this);
    }
    void Dorme(int ms) override {
        dormido += ms;
        eventos.push_back({"dorme", std::to_string(ms)});
    }
    void Imprime(const std::vector<std::string>& linhas, const std::string& impressora) override {
        impresso.insert(impresso.end(), linhas.begin(), linhas.end());
        eventos.push_back({"imprime", impressora});
    }

    // Texts of the events of one kind, in order.
    std::vector<std::string> Textos(const std::string& tipo) const {
        std::vector<std::string> r;
        for (const auto& e : eventos)
            if (e.tipo == tipo) r.push_back(e.texto);
        return r;
    }

    std::vector<Evento> eventos;
    std::vector<std::string> linhasAguarde;
    std::vector<std::string> impresso;
    std::deque<bool> respostas;
    bool respostaPadrao = false;
    int bombeamentos = 0;
    // Total milliseconds asked of Dorme, summed over all its calls.
    long long dormido = 0;
    std::function<void(TPortaUIGravador&)> aoBombear;
};

} // namespace tarvex::app
