/*
 * Writes the S-1050 working schedule event. First comes ideHorContratual with the schedule code
 * and validity. Then dadosHorContratual follows with entry and exit times, duration, the
 * flexibility flag and one horarioIntervalo group per interval.
 */
#include "esocial/events/esS1050.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabHorTur::GerarIdentificacao() {
    const TideHorContratual& ide = InfoHorContratual.ideHorContratual;
    TGrupoXML grupoIdeHorContratual(Gerador, "ideHorContratual");
    Gerador.wCampo(tcStr, "", "codHorContrat", 1, 30, ocObrigatorio, ide.codHorContrat);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

void TEvtTabHorTur::GerarDados() {
    const TDadosHorContratual& d = InfoHorContratual.dadosHorContratual;
    TGrupoXML grupoDadosHorContratual(Gerador, "dadosHorContratual");
    // Times are hhmm text, written with both minimum and maximum length 4.
    Gerador.wCampo(tcStr, "", "hrEntr", 4, 4, ocObrigatorio, d.hrEntr);
    Gerador.wCampo(tcStr, "", "hrSaida", 4, 4, ocObrigatorio, d.hrSaida);
    Gerador.wCampo(tcInt, "", "durJornada", 1, 4, ocObrigatorio, d.durJornada);
    Gerador.wCampo(tcStr, "", "perHorFlexivel", 1, 1, ocObrigatorio, TextoDe(d.perHorFlexivel));
    for (int i = 0; i < d.horarioIntervalo.Count(); ++i) {
        const THorarioIntervalo& h = d.horarioIntervalo.Items(i);
        TGrupoXML grupoHorarioIntervalo(Gerador, "horarioIntervalo");
        Gerador.wCampo(tcStr, "", "tpInterv", 1, 1, ocObrigatorio, TextoDe(h.tpInterv));
        Gerador.wCampo(tcInt, "", "durInterv", 1, 3, ocObrigatorio, h.durInterv);
        // The interval's start and end are written only for fixed-time intervals. Any other type
        // carries just tpInterv and durInterv.
        if (h.tpInterv == tpTpIntervalo::tinHorarioFixo) {
            Gerador.wCampo(tcStr, "", "iniInterv", 4, 4, ocObrigatorio, h.iniInterv);
            Gerador.wCampo(tcStr, "", "termInterv", 4, 4, ocObrigatorio, h.termInterv);
        }
    }
    // With 100 or more intervals, the alert is raised with 99 after all intervals have been
    // written.
    if (d.horarioIntervalo.Count() >= 100)
        AlertaOcorrencias(Gerador, "horarioIntervalo", "Lista de Horário de Intervalo", 99);
}

} // namespace tarvex
