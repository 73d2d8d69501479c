/*
 * Writes the S-1030 position table event: ideCargo with codCargo and validity, then dadosCargo
 * with the name and CBO code. When cargoPublico is instanced, its public position group follows.
 */
#include "esocial/events/esS1030.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabCargo::GerarIdentificacao() {
    const TIdeCargo& ide = InfoCargo.IdeCargo;
    TGrupoXML grupoIdeCargo(Gerador, "ideCargo");
    Gerador.wCampo(tcStr, "", "codCargo", 1, 30, ocObrigatorio, ide.CodCargo);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

void TEvtTabCargo::GerarDados() {
    TDadosCargo& d = InfoCargo.DadosCargo;
    TGrupoXML grupoDadosCargo(Gerador, "dadosCargo");
    Gerador.wCampo(tcStr, "", "nmCargo", 1, 100, ocObrigatorio, d.nmCargo);
    Gerador.wCampo(tcStr, "", "codCBO", 1, 6, ocObrigatorio, d.codCBO);
    // cargoPublico and its nested leiCargo are written only when the optional group has been
    // instanced.
    if (d.cargoPublicoInst()) {
        const TCargoPublico& c = d.cargoPublico();
        TGrupoXML grupoCargoPublico(Gerador, "cargoPublico");
        Gerador.wCampo(tcStr, "", "acumCargo", 1, 1, ocObrigatorio, TextoDe(c.acumCargo));
        Gerador.wCampo(tcStr, "", "contagemEsp", 1, 1, ocObrigatorio, TextoDe(c.contagemEsp));
        Gerador.wCampo(tcStr, "", "dedicExcl", 1, 1, ocObrigatorio, TextoDe(c.dedicExcl));
        // grupoLeiCargo is created while grupoCargoPublico is still live, and both live until the
        // method returns, so the law fields are written inside cargoPublico.
        TGrupoXML grupoLeiCargo(Gerador, "leiCargo");
        Gerador.wCampo(tcStr, "", "nrLei", 1, 12, ocObrigatorio, c.leiCargo.nrLei);
        // dtLei is a TDateTime written as a date field of exactly ten characters.
        Gerador.wCampo(tcDat, "", "dtLei", 10, 10, ocObrigatorio, c.leiCargo.dtLei);
        Gerador.wCampo(tcStr, "", "sitCargo", 1, 1, ocObrigatorio, TextoDe(c.leiCargo.sitCargo));
    }
}

} // namespace tarvex
