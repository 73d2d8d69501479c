#include "esocial/events/esS1050.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
constexpr TTipoCampo tcInt = TTipoCampo::tcInt;
} // namespace

void TEvtTabHorTur::GerarIdentificacao() {
    const TideHorContratual& ide = InfoHorContratual.ideHorContratual;
    Gerador.wGrupo("ideHorContratual");
    Gerador.wCampo(tcStr, "", "codHorContrat", 1, 30, 1, ide.codHorContrat);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideHorContratual");
}

void TEvtTabHorTur::GerarDados() {
    const TDadosHorContratual& d = InfoHorContratual.dadosHorContratual;
    Gerador.wGrupo("dadosHorContratual");
    Gerador.wCampo(tcStr, "", "hrEntr", 4, 4, 1, d.hrEntr);
    Gerador.wCampo(tcStr, "", "hrSaida", 4, 4, 1, d.hrSaida);
    Gerador.wCampo(tcInt, "", "durJornada", 1, 4, 1, d.durJornada);
    Gerador.wCampo(tcStr, "", "perHorFlexivel", 1, 1, 1, TextoDe(d.perHorFlexivel));
    for (int i = 0; i < d.horarioIntervalo.Count(); ++i) {
        const THorarioIntervalo& h = d.horarioIntervalo.Items(i);
        Gerador.wGrupo("horarioIntervalo");
        Gerador.wCampo(tcStr, "", "tpInterv", 1, 1, 1, TextoDe(h.tpInterv));
        Gerador.wCampo(tcInt, "", "durInterv", 1, 3, 1, h.durInterv);
        if (h.tpInterv == tpTpIntervalo::tinHorarioFixo) {
            Gerador.wCampo(tcStr, "", "iniInterv", 4, 4, 1, h.iniInterv);
            Gerador.wCampo(tcStr, "", "termInterv", 4, 4, 1, h.termInterv);
        }
        Gerador.wGrupo("/horarioIntervalo");
    }
    if (d.horarioIntervalo.Count() >= 100) AlertaOcorrencias("horarioIntervalo", "Lista de Horário de Intervalo", 99);
    Gerador.wGrupo("/dadosHorContratual");
}

} // namespace tarvex
