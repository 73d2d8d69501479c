/*
 * Holds the single constant formats object and expands two-digit years against a sliding century
 * window.
 */
#include "common/Formatos.h"

namespace tarvex {

const TFormatos& Formatos() {
    static const TFormatos f;
    return f;
}

void AjustaFormatos() {
    (void)Formatos();
}

int CompletaAno(int ano, int anoAtual, int janela) {
    if (ano >= 100 || ano < 0) return ano;
    int inicio = anoAtual - janela;
    int r = ano + (inicio / 100) * 100;
    // With 30 in 2026, inicio is 1976, so 1930 becomes 2030.
    if (janela > 0 && r < inicio) r += 100;
    return r;
}

} // namespace tarvex
