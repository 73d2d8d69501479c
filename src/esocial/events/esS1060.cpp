/*
 * Writes the S-1060 work environment event: ideAmbiente with codAmb and validity, then
 * dadosAmbiente with the description, location, inscription and one fatorRisco group per risk
 * factor.
 */
#include "esocial/events/esS1060.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabAmbiente::GerarIdentificacao() {
    const TIdeAmbiente& ide = infoAmbiente.ideAmbiente;
    TGrupoXML grupoIdeAmbiente(Gerador, "ideAmbiente");
    Gerador.wCampo(tcStr, "", "codAmb", 1, 30, ocObrigatorio, ide.codAmb);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

void TEvtTabAmbiente::GerarDados() {
    const TDadosAmbiente& d = infoAmbiente.dadosAmbiente;
    TGrupoXML grupoDadosAmbiente(Gerador, "dadosAmbiente");
    // The description allows up to 999 characters.
    Gerador.wCampo(tcStr, "", "dscAmb", 1, 999, ocObrigatorio, d.dscAmb);
    Gerador.wCampo(tcStr, "", "localAmb", 1, 1, ocObrigatorio, TextoDe(d.localAmb));
    Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, ocObrigatorio, TextoDe(d.tpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, ocObrigatorio, d.nrInsc);
    for (int i = 0; i < d.fatorRisco.Count(); ++i) {
        TGrupoXML grupoFatorRisco(Gerador, "fatorRisco");
        Gerador.wCampo(tcStr, "", "codFatRis", 1, 10, ocObrigatorio, d.fatorRisco.Items(i).codFatRis);
    }
    // This list has a higher threshold than the others: the alert fires from 1000 items with 999.
    // So 999 factors produce no call, while 1000 produce one call after all are written.
    if (d.fatorRisco.Count() >= 1000) AlertaOcorrencias(Gerador, "fatorRisco", "Lista de Fator de Risco", 999);
}

} // namespace tarvex
