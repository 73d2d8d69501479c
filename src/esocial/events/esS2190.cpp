/*
 * Writes the body of an S-2190 event: one infoRegPrelim group with the worker's CPF of exactly 11
 * characters and the birth and admission dates as ten-character dates, all three obligatory.
 */
#include "esocial/events/esS2190.h"

#include "esocial/EscritaXML.h"

namespace tarvex {

bool TEvtAdmPrelim::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2190, IdeEmpregador, [this] { GerarIdeEvento(IdeEvento); },
        [this] {
            TGrupoXML info(Gerador, "infoRegPrelim");
            Gerador.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, InfoRegPrelim.cpfTrab);
            Gerador.wCampo(tcDat, "", "dtNascto", 10, 10, ocObrigatorio, InfoRegPrelim.dtNascto);
            Gerador.wCampo(tcDat, "", "dtAdm", 10, 10, ocObrigatorio, InfoRegPrelim.dtAdm);
        });
}

} // namespace tarvex
