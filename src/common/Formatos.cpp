#include "common/Formatos.h"

namespace tarvex {

TFormatos& Formatos() {
    static TFormatos f;
    return f;
}

void AjustaFormatos() {
    TFormatos& f = Formatos();
    f.ShortDateFormat = "dd/mm/yyyy";
    f.DateSeparator = '/';
    f.TimeSeparator = ':';
    f.DecimalSeparator = ',';
    f.ThousandSeparator = '.';
    f.TwoDigitYearCenturyWindow = 50;
}

int CompletaAno(int ano, int anoAtual, int janela) {
    if (ano >= 100 || ano < 0) return ano;
    int inicio = anoAtual - janela;
    int r = ano + (inicio / 100) * 100;
    if (janela > 0 && r < inicio) r += 100;
    return r;
}

} // namespace tarvex
