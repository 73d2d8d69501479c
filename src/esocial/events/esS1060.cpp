#include "esocial/events/esS1060.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
} // namespace

void TEvtTabAmbiente::GerarIdentificacao() {
    const TIdeAmbiente& ide = infoAmbiente.ideAmbiente;
    Gerador.wGrupo("ideAmbiente");
    Gerador.wCampo(tcStr, "", "codAmb", 1, 30, 1, ide.codAmb);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideAmbiente");
}

void TEvtTabAmbiente::GerarDados() {
    const TDadosAmbiente& d = infoAmbiente.dadosAmbiente;
    Gerador.wGrupo("dadosAmbiente");
    Gerador.wCampo(tcStr, "", "dscAmb", 1, 999, 1, d.dscAmb);
    Gerador.wCampo(tcStr, "", "localAmb", 1, 1, 1, TextoDe(d.localAmb));
    Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 1, TextoDe(d.tpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 1, d.nrInsc);
    for (int i = 0; i < d.fatorRisco.Count(); ++i) {
        Gerador.wGrupo("fatorRisco");
        Gerador.wCampo(tcStr, "", "codFatRis", 1, 10, 1, d.fatorRisco.Items(i).codFatRis);
        Gerador.wGrupo("/fatorRisco");
    }
    if (d.fatorRisco.Count() >= 1000) AlertaOcorrencias("fatorRisco", "Lista de Fator de Risco", 999);
    Gerador.wGrupo("/dadosAmbiente");
}

} // namespace tarvex
