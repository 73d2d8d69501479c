/*
 * Writes an S-1298 event with identification and employer only; its body callback is empty.
 */
#include "esocial/events/esS1298.h"

namespace tarvex {

bool TEvtReabreEvPer::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1298, IdeEmpregador, [this] { GerarIdeEvento4(IdeEvento); }, [] {});
}

} // namespace tarvex
