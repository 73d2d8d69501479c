#include "esocial/events/esS1080.h"

namespace tarvex {

void TEvtTabOperPort::GerarIdentificacao() {
    const TIdeOperPortuario& ide = InfoOperPortuario.ideOperPortuario;
    Gerador.wGrupo("ideOperPortuario");
    Gerador.wCampo(TTipoCampo::tcStr, "", "cnpjOpPortuario", 14, 14, 1, ide.cnpjOpPortuario);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideOperPortuario");
}

void TEvtTabOperPort::GerarDados() {
    const TDadosOperPortuario& d = InfoOperPortuario.dadosOperPortuario;
    Gerador.wGrupo("dadosOperPortuario");
    Gerador.wCampo(TTipoCampo::tcStr, "", "aliqRat", 1, 1, 1, TextoDe(d.aliqRat));
    Gerador.wCampo(TTipoCampo::tcDe4, "", "fap", 1, 5, 1, d.fap);
    Gerador.wCampo(TTipoCampo::tcDe4, "", "aliqRatAjust", 1, 5, 1, d.aliqRatAjust);
    Gerador.wGrupo("/dadosOperPortuario");
}

} // namespace tarvex
