/*
 * Writes the validity fields, with a required iniValid and an optional fimValid, both exactly
 * seven characters, and wraps them in a named group for idePeriodo or novaValidade.
 */
#include "esocial/grupos/GruposComuns.h"

#include "esocial/EscritaXML.h"

namespace tarvex {

void GerarValidade(TGerador& g, const std::string& iniValid, const std::string& fimValid) {
    g.wCampo(tcStr, "", "iniValid", 7, 7, ocObrigatorio, iniValid);
    g.wCampo(tcStr, "", "fimValid", 7, 7, ocOpcional, fimValid);
}

void GerarIdePeriodo(TGerador& g, const TIdePeriodo& periodo, const std::string& GroupName) {
    TGrupoXML grupo(g, GroupName);
    GerarValidade(g, periodo.IniValid, periodo.FimValid);
}

} // namespace tarvex
