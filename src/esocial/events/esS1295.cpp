/*
 * Writes an S-1295 event whose body is only the responsible-person group from GerarIdeRespInf.
 */
#include "esocial/events/esS1295.h"

namespace tarvex {

bool TEvtTotConting::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1295, IdeEmpregador, [this] { GerarIdeEvento4(IdeEvento); },
        [this] { GerarIdeRespInf(Gerador, IdeRespInf); });
}

} // namespace tarvex
