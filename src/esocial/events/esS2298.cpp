/*
 * Builds the XML of a worker's reinstatement: the worker's link and infoReintegr, whose type
 * decides which legal reference follows it.
 */
#include "esocial/events/esS2298.h"

#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

bool TEvtReintegr::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2298, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisObrigatorio);
            const TInfoReintegr& r = InfoReintegr;
            TGrupoXML info(Gerador, "infoReintegr");
            // The type is compared as written text. The court process number goes out only for "1"
            // and the amnesty law only for "2", and other types carry neither.
            const std::string tipo = TextoDe(r.tpReint);
            Gerador.wCampo(tcStr, "", "tpReint", 1, 1, ocObrigatorio, tipo);
            if (tipo == "1")
                Gerador.wCampo(tcStr, "", "nrProcJud", TamanhoMinimoProcesso(VersaoDF), TamanhoMaximoProcesso(VersaoDF),
                               ocOpcional, r.nrProcJud);
            if (tipo == "2") Gerador.wCampo(tcStr, "", "nrLeiAnistia", 5, 13, ocOpcional, TextoDe(r.nrLeiAnistia));
            // Both dates are written for every type.
            Gerador.wCampo(tcDat, "", "dtEfetRetorno", 10, 10, ocObrigatorio, r.dtEfetRetorno);
            Gerador.wCampo(tcDat, "", "dtEfeito", 10, 10, ocObrigatorio, r.dtEfeito);
            Gerador.wCampo(tcStr, "", "indPagtoJuizo", 1, 1, ocObrigatorio, TextoDe(r.indPagtoJuizo));
        });
}

} // namespace tarvex
