#include "esocial/events/esS1030.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
constexpr TTipoCampo tcDat = TTipoCampo::tcDat;
} // namespace

void TEvtTabCargo::GerarIdentificacao() {
    const TIdeCargo& ide = InfoCargo.IdeCargo;
    Gerador.wGrupo("ideCargo");
    Gerador.wCampo(tcStr, "", "codCargo", 1, 30, 1, ide.CodCargo);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideCargo");
}

void TEvtTabCargo::GerarDados() {
    TDadosCargo& d = InfoCargo.DadosCargo;
    Gerador.wGrupo("dadosCargo");
    Gerador.wCampo(tcStr, "", "nmCargo", 1, 100, 1, d.nmCargo);
    Gerador.wCampo(tcStr, "", "codCBO", 1, 6, 1, d.codCBO);
    if (d.cargoPublicoInst()) {
        const TCargoPublico& c = d.cargoPublico();
        Gerador.wGrupo("cargoPublico");
        Gerador.wCampo(tcStr, "", "acumCargo", 1, 1, 1, TextoDe(c.acumCargo));
        Gerador.wCampo(tcStr, "", "contagemEsp", 1, 1, 1, TextoDe(c.contagemEsp));
        Gerador.wCampo(tcStr, "", "dedicExcl", 1, 1, 1, TextoDe(c.dedicExcl));
        Gerador.wGrupo("leiCargo");
        Gerador.wCampo(tcStr, "", "nrLei", 1, 12, 1, c.leiCargo.nrLei);
        Gerador.wCampo(tcDat, "", "dtLei", 10, 10, 1, c.leiCargo.dtLei);
        Gerador.wCampo(tcStr, "", "sitCargo", 1, 1, 1, TextoDe(c.leiCargo.sitCargo));
        Gerador.wGrupo("/leiCargo");
        Gerador.wGrupo("/cargoPublico");
    }
    Gerador.wGrupo("/dadosCargo");
}

} // namespace tarvex
