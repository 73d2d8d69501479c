/*
 * Writes the S-1035 career table event: ideCarreira with codCarreira and validity, then
 * dadosCarreira with the description, law number, law date and situation, in that order.
 */
#include "esocial/events/esS1035.h"

#include "common/Conversoes.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabCarreira::GerarIdentificacao() {
    const TIdeCarreira& ide = InfoCarreira.ideCarreira;
    TGrupoXML grupoIdeCarreira(Gerador, "ideCarreira");
    Gerador.wCampo(tcStr, "", "codCarreira", 1, 30, ocObrigatorio, ide.codCarreira);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

void TEvtTabCarreira::GerarDados() {
    const TDadosCarreira& d = InfoCarreira.dadosCarreira;
    TGrupoXML grupoDadosCarreira(Gerador, "dadosCarreira");
    Gerador.wCampo(tcStr, "", "dscCarreira", 1, 100, ocObrigatorio, d.dscCarreira);
    // leiCarr is passed as optional, while the law date below is passed as mandatory.
    Gerador.wCampo(tcStr, "", "leiCarr", 1, 12, ocOpcional, d.leiCarr);
    Gerador.wCampo(tcDat, "", "dtLeiCarr", 10, 10, ocObrigatorio, d.dtLeiCarr);
    // sitCarr uses the tpSitCargo enum. Its text form is parsed into an integer for this tcInt
    // field.
    Gerador.wCampo(tcInt, "", "sitCarr", 1, 1, ocObrigatorio, StrToInt(TextoDe(d.sitCarr)));
}

} // namespace tarvex
