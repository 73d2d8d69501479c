/*
 * Writes the body of an S-1270 event: one remunAvNP group per work location, up to 999, each with
 * the establishment, its codLotacao and the contribution bases.
 */
#include "esocial/events/esS1270.h"

#include "common/Conversoes.h"

namespace tarvex {

namespace {
constexpr int MAX_REMUNAVNP = 999;
} // namespace

bool TEvtContratAvNP::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1270, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            wLista(g, remunAvNp, "remunAvNP", MAX_REMUNAVNP, "Lista de Remuneração", [&](const TRemunAvNPItem& r) {
                // tpInsc takes the enum's text form and parses it with StrToInt, so the element is
                // written as a number rather than as text.
                g.wCampo(tcInt, "", "tpInsc", 1, 1, ocObrigatorio, StrToInt(TextoDe(r.tpInsc)));
                g.wCampo(tcStr, "", "nrInsc", 8, 15, ocObrigatorio, r.nrInsc);
                g.wCampo(tcStr, "", "codLotacao", 1, 30, ocObrigatorio, r.codLotacao);
                // Every base and the discount are marked obligatory and written with two decimals,
                // in this fixed order.
                g.wCampo(tcDe2, "", "vrBcCp00", 1, 14, ocObrigatorio, r.vrBcCp00);
                g.wCampo(tcDe2, "", "vrBcCp15", 1, 14, ocObrigatorio, r.vrBcCp15);
                g.wCampo(tcDe2, "", "vrBcCp20", 1, 14, ocObrigatorio, r.vrBcCp20);
                g.wCampo(tcDe2, "", "vrBcCp25", 1, 14, ocObrigatorio, r.vrBcCp25);
                g.wCampo(tcDe2, "", "vrBcCp13", 1, 14, ocObrigatorio, r.vrBcCp13);
                g.wCampo(tcDe2, "", "vrBcFgts", 1, 14, ocObrigatorio, r.vrBcFgts);
                g.wCampo(tcDe2, "", "vrDescCP", 1, 14, ocObrigatorio, r.vrDescCP);
            });
        });
}

} // namespace tarvex
