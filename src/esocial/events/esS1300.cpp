/*
 * Writes the body of an S-1300 event as a list of contribSind groups, up to 999, one per union
 * payment.
 */
#include "esocial/events/esS1300.h"

namespace tarvex {

namespace {
constexpr int MAX_CONTRIBSIND = 999;
} // namespace

bool TEvtContrSindPatr::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1300, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            wLista(g, ContribSind, "contribSind", MAX_CONTRIBSIND, "Lista de Contribuição Sindical",
                   [&](const TContribSindItem& c) {
                       // Each payment carries the union's 14-character CNPJ, the kind of
                       // contribution as one character and the amount with two decimals.
                       g.wCampo(tcStr, "", "cnpjSindic", 14, 14, ocObrigatorio, c.cnpjSindic);
                       g.wCampo(tcStr, "", "tpContribSind", 1, 1, ocObrigatorio, TextoDe(c.tpContribSind));
                       g.wCampo(tcDe2, "", "vlrContribSind", 1, 14, ocObrigatorio, c.vlrContribSind);
                   });
        });
}

} // namespace tarvex
