/*
 * Writes S-2399 through GerarDocumento. The body writes the ideTrabSemVinculo identification, then
 * infoTSVTermino with the end date and reason, the verbasResc group with its pay statements when
 * there are any to write, and the quarantine. Both verbasResc and the quarantine are written while
 * the infoTSVTermino group is still open.
 */
#include "esocial/events/esS2399.h"

namespace tarvex {

bool TEvtTSVTermino::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2399, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            {
                TGrupoXML ide(Gerador, "ideTrabSemVinculo");
                Gerador.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, IdeTrabSemVInc.cpfTrab);
                Gerador.wCampo(tcStr, "", "nisTrab", 1, 11, ocOpcional, IdeTrabSemVInc.nisTrab);
                Gerador.wCampo(tcInt, "", "codCateg", 3, 3, ocObrigatorio, IdeTrabSemVInc.codCateg);
            }
            const TInfoTSVTermino& t = InfoTSVTermino;
            TGrupoXML info(Gerador, "infoTSVTermino");
            Gerador.wCampo(tcDat, "", "dtTerm", 10, 10, ocObrigatorio, t.dtTerm);
            Gerador.wCampo(tcStr, "", "mtvDesligTSV", 2, 2, ocOpcional, t.mtvDesligTSV);
            const TVerbasRescS2399& v = t.verbasResc;
            // VerbasRescComDemonstrativo receives the statement count and decides whether
            // verbasResc is opened at all. The S-2399 example, with one statement, passes 1.
            if (VerbasRescComDemonstrativo(Gerador, v, v.dmDev.Count())) {
                TGrupoXML verbas(Gerador, "verbasResc");
                wLista(Gerador, v.dmDev, "dmDev", MAXIMO_DMDEV, "Lista de Demonstrativos",
                       [&](const TDMDevS2399Item& dm) {
                           Gerador.wCampo(tcStr, "", "ideDmDev", 1, 30, ocObrigatorio, dm.ideDmDev);
                           GerarIdeEstabLotAte(Gerador, dm.ideEstabLot, 99, true);
                       });
                GerarVerbasRescComum(Gerador, v, VersaoDF);
            }
            GerarQuarentena(Gerador, t.quarentena);
        });
}

} // namespace tarvex
