/*
 * Writes S-2300 by passing GerarDocumento the event type, the employer and two callbacks. The
 * first callback writes the event identification. The second writes the worker and then the
 * infoTSVInicio group, and elements come out in the order of the calls inside it.
 */
#include "esocial/events/esS2300.h"

namespace tarvex {

bool TEvtTSVInicio::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2300, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            const TinfoTSVInicio& i = infoTSVInicio;
            GerarTrabalhador(Gerador, Trabalhador, "trabalhador", i.codCateg, TEventoTrabalhador::etSemVinculo,
                             VersaoDF);
            TGrupoXML inicio(Gerador, "infoTSVInicio");
            Gerador.wCampo(tcStr, "", "cadIni", 1, 1, ocObrigatorio, TextoDe(i.cadIni));
            Gerador.wCampo(tcInt, "", "codCateg", 3, 3, ocObrigatorio, i.codCateg);
            Gerador.wCampo(tcDat, "", "dtInicio", 10, 10, ocObrigatorio, i.dtInicio);
            if (EscreveNatAtividade(i.codCateg, i.natAtividade))
                Gerador.wCampo(tcStr, "", "natAtividade", 1, 1, ocOpcional, TextoDe(i.natAtividade));
            GerarInfoComplementaresTSV(Gerador, i.infoComplementares, true, VersaoDF);
            GerarAfastamento(Gerador, i.afastamento);
            // termino is written only when the date part of dtTerm is not empty, and the group
            // then holds that date alone.
            if (!i.termino.dtTerm.SoData().Vazia()) {
                TGrupoXML termino(Gerador, "termino");
                Gerador.wCampo(tcDat, "", "dtTerm", 10, 10, ocObrigatorio, i.termino.dtTerm);
            }
        });
}

} // namespace tarvex
