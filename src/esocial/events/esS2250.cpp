/*
 * Builds the XML of a notice of dismissal. After the worker's link, infoAvPrevio holds either the
 * cancellation or the notice, chosen by whether the cancellation date is set.
 */
#include "esocial/events/esS2250.h"

namespace tarvex {

bool TEvtAvPrevio::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2250, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisObrigatorio);
            TGrupoXML info(Gerador, "infoAvPrevio");
            const TCancAvPrevio& c = InfoAvPrevio.CancAvPrevio;
            if (!c.dtCancAvPrv.SoData().Vazia()) {
                TGrupoXML canc(Gerador, "cancAvPrevio");
                Gerador.wCampo(tcDat, "", "dtCancAvPrv", 10, 10, ocObrigatorio, c.dtCancAvPrv);
                Gerador.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, c.observacao);
                Gerador.wCampo(tcStr, "", "mtvCancAvPrevio", 1, 1, ocObrigatorio, TextoDe(c.mtvCancAvPrevio));
                // Returning here leaves the lambda, so a cancellation never comes with a notice
                // group beside it.
                return;
            }
            const TDetAvPrevio& d = InfoAvPrevio.DetAvPrevio;
            // Reached whenever there is no cancellation date. The notice is then written even if
            // its own dates are empty.
            TGrupoXML det(Gerador, "detAvPrevio");
            Gerador.wCampo(tcDat, "", "dtAvPrv", 10, 10, ocObrigatorio, d.dtAvPrv);
            Gerador.wCampo(tcDat, "", "dtPrevDeslig", 10, 10, ocObrigatorio, d.dtPrevDeslig);
            Gerador.wCampo(tcStr, "", "tpAvPrevio", 1, 1, ocObrigatorio, TextoDe(d.tpAvPrevio));
            Gerador.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, d.observacao);
        });
}

} // namespace tarvex
