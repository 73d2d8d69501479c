/*
 * Builds the XML of an intermittent worker's call: the worker's link, then infoConvInterm with the
 * call code, period, working hours and workplace. Any standard exception thrown while building is
 * caught and raised again as a runtime_error.
 */
#include "esocial/events/esS2260.h"

#include "esocial/grupos/GruposRemuneracao.h"

#include <stdexcept>

namespace tarvex {

bool TEvtConvInterm::GerarXML() {
    try {
        return GerarDocumento(
            TTipoEvento::teS2260, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
            [this] {
                GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisObrigatorio);
                const TInfoConvInterm& i = InfoConvInterm;
                TGrupoXML info(Gerador, "infoConvInterm");
                Gerador.wCampo(tcStr, "", "codConv", 1, 30, ocObrigatorio, i.codConv);
                Gerador.wCampo(tcDat, "", "dtInicio", 10, 10, ocObrigatorio, i.dtInicio);
                Gerador.wCampo(tcDat, "", "dtFim", 10, 10, ocObrigatorio, i.dtFim);
                // Under 2.4.01, dtPrevPgto is left out entirely, whatever the field holds.
                if (VersaoDF != TVersaoeSocial::ve02_04_01)
                    Gerador.wCampo(tcDat, "", "dtPrevPgto", 10, 10, ocObrigatorio, i.dtPrevPgto);
                {
                    // This scope ends jornada before localTrab opens, so the two groups are
                    // siblings.
                    TGrupoXML jornada(Gerador, "jornada");
                    Gerador.wCampo(tcStr, "", "codHorContrat", 1, 30, ocOpcional, i.jornada.codHorContrat);
                    Gerador.wCampo(tcStr, "", "dscJornada", 3, 999, ocOpcional, i.jornada.dscJornada);
                }
                TGrupoXML local(Gerador, "localTrab");
                Gerador.wCampo(tcStr, "", "indLocal", 1, 1, ocObrigatorio, i.localTrab.indLocal);
                GerarLocalTrabInterm(Gerador, i.localTrab.localTrabInterm);
            });
    } catch (const std::exception& e) {
        // The original exception type is not kept. Only its what() text survives, after a CRLF.
        throw std::runtime_error("CPF: " + IdeVinculo.cpfTrab + "\r\n" + e.what());
    }
}

} // namespace tarvex
