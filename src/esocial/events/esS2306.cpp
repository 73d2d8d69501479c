/*
 * Writes S-2306 through GerarDocumento. The body callback writes the ideTrabSemVinculo
 * identification, then infoTSVAlteracao with the change date, the optional natAtividade and the
 * complementary data.
 */
#include "esocial/events/esS2306.h"

#include "common/eFuncoeseSocial.h"

namespace tarvex {

bool TEvtTSVAltContr::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2306, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            // The category in this identification also decides, further down, whether natAtividade
            // is written, because infoTSVAlteracao holds no category of its own.
            const TideTrabSemVinc& ide = IdeTrabSemVinc;
            {
                TGrupoXML trabalhador(Gerador, "ideTrabSemVinculo");
                Gerador.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, ide.cpfTrab);
                wCampoPreenchido(Gerador, "nisTrab", 1, 11, ocOpcional, ide.nisTrab);
                Gerador.wCampo(tcInt, "", "codCateg", 3, 3, ocObrigatorio, ide.codCateg);
            }
            const TinfoTSVAlteracao& a = infoTSVAlteracao;
            TGrupoXML alteracao(Gerador, "infoTSVAlteracao");
            Gerador.wCampo(tcDat, "", "dtAlteracao", 10, 10, ocObrigatorio, a.dtAlteracao);
            if (EscreveNatAtividade(ide.codCateg, a.natAtividade))
                Gerador.wCampo(tcStr, "", "natAtividade", 1, 1, ocOpcional, TextoDe(a.natAtividade));
            GerarInfoComplementaresTSV(Gerador, a.infoComplementares, false, VersaoDF);
        });
}

} // namespace tarvex
