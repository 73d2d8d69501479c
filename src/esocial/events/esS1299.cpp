/*
 * Writes the body of an S-1299 event: the responsible-person group first, then infoFech with the
 * six indicators and, when needed, compSemMovto.
 */
#include "esocial/events/esS1299.h"

namespace tarvex {

bool TEvtFechaEvPer::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1299, IdeEmpregador, [this] { GerarIdeEvento4(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            GerarIdeRespInf(g, IdeRespInf);
            const TInfoFech& f = InfoFech;
            TGrupoXML fech(g, "infoFech");
            bool algum = false;
            // The indicators go out in this fixed order; algum turns true at the first tpSim and
            // stays true.
            for (const auto& [tag, valor] : {std::pair<const char*, tpSimNao>{"evtRemun", f.evtRemun},
                                             {"evtPgtos", f.evtPgtos},
                                             {"evtAqProd", f.evtAqProd},
                                             {"evtComProd", f.evtComProd},
                                             {"evtContratAvNP", f.evtContratAvNP},
                                             {"evtInfoComplPer", f.evtInfoComplPer}}) {
                g.wCampo(tcStr, "", tag, 1, 1, ocObrigatorio, TextoDe(valor));
                algum = algum || valor == tpSimNao::tpSim;
            }
            // For example, evtPgtos at tpSim and the rest at tpNao leaves algum true, so
            // compSemMovto is skipped even if it is filled.
            if (!algum) g.wCampo(tcStr, "", "compSemMovto", 7, 7, ocOpcional, f.compSemMovto);
        });
}

} // namespace tarvex
