/*
 * Writes S-3000 through GerarDocumento, using GerarIdeEvento rather than the GerarIdeEvento2 of
 * the worker events. infoExclusao holds the excluded event's type and receipt, followed by the
 * identification chosen below.
 */
#include "esocial/events/esS3000.h"

namespace tarvex {

bool TEvtExclusao::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS3000, IdeEmpregador, [this] { GerarIdeEvento(IdeEvento); },
        [this] {
            const TInfoExclusao& i = InfoExclusao;
            TGrupoXML info(Gerador, "infoExclusao");
            Gerador.wCampo(tcStr, "", "tpEvento", 5, 6, ocObrigatorio, TextoDe(i.tpEvento));
            Gerador.wCampo(tcStr, "", "nrRecEvt", 1, 40, ocObrigatorio, i.nrRecEvt);
            // Traced on the examples: S-1200 with perApur "2027-03" gets ideTrabalhador and
            // ideFolhaPagto, while S-2230 with only a CPF gets ideTrabalhador alone.
            const bool folha = i.tpEvento == TTipoEvento::teS1200 || i.tpEvento == TTipoEvento::teS1202 ||
                               i.tpEvento == TTipoEvento::teS1210;
            const bool comPeriodo = !Trim(i.IdeFolhaPagto.perApur).empty();
            if (folha) {
                GerarIdeTrabalhador2(Gerador, i.IdeTrabalhador);
                GerarIdeFolhaPagto(Gerador, i.IdeFolhaPagto);
            } else if (comPeriodo) {
                GerarIdeFolhaPagto(Gerador, i.IdeFolhaPagto);
            } else if (!Trim(i.IdeTrabalhador.cpfTrab).empty()) {
                // A table event has no worker: an empty group would be refused.
                GerarIdeTrabalhador2(Gerador, i.IdeTrabalhador);
            }
        });
}

} // namespace tarvex
