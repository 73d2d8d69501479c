/*
 * Writes the body of an S-2205 event: the worker's identification, then an alteracao group holding
 * the change date and the personal data under dadosTrabalhador.
 */
#include "esocial/events/esS2205.h"

#include "esocial/EscritaXML.h"

namespace tarvex {

bool TEvtAltCadastral::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2205, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            GerarIdeTrabalhador(Gerador, IdeTrabalhador);
            TGrupoXML alteracao(Gerador, "alteracao");
            Gerador.wCampo(tcDat, "", "dtAlteracao", 10, 10, ocObrigatorio, dtAlteracao);
            // Still inside alteracao, because that group object lives until the callback returns.
            GerarTrabalhador(Gerador, Trabalhador, "dadosTrabalhador", 0, TEventoTrabalhador::etAltCadastral, VersaoDF);
        });
}

} // namespace tarvex
