#include "esocial/events/esS1035.h"

#include "common/Conversoes.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
constexpr TTipoCampo tcInt = TTipoCampo::tcInt;
constexpr TTipoCampo tcDat = TTipoCampo::tcDat;
} // namespace

void TEvtTabCarreira::GerarIdentificacao() {
    const TIdeCarreira& ide = InfoCarreira.ideCarreira;
    Gerador.wGrupo("ideCarreira");
    Gerador.wCampo(tcStr, "", "codCarreira", 1, 30, 1, ide.codCarreira);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideCarreira");
}

void TEvtTabCarreira::GerarDados() {
    const TDadosCarreira& d = InfoCarreira.dadosCarreira;
    Gerador.wGrupo("dadosCarreira");
    Gerador.wCampo(tcStr, "", "dscCarreira", 1, 100, 1, d.dscCarreira);
    Gerador.wCampo(tcStr, "", "leiCarr", 1, 12, 0, d.leiCarr);
    Gerador.wCampo(tcDat, "", "dtLeiCarr", 10, 10, 1, d.dtLeiCarr);
    Gerador.wCampo(tcInt, "", "sitCarr", 1, 1, 1, StrToInt(TextoDe(d.sitCarr)));
    Gerador.wGrupo("/dadosCarreira");
}

} // namespace tarvex
