/*
 * Writes the body of an S-2200 event by calling GerarTrabalhador under the tag trabalhador and
 * then GerarVinculo, both told this is an admission and given the layout version.
 */
#include "esocial/events/esS2200.h"

namespace tarvex {

bool TEvtAdmissao::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2200, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            GerarTrabalhador(Gerador, Trabalhador, "trabalhador", 0, TEventoTrabalhador::etAdmissao, VersaoDF);
            GerarVinculo(Gerador, Vinculo, TEventoTrabalhador::etAdmissao, VersaoDF);
        });
}

} // namespace tarvex
