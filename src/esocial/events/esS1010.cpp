/*
 * Writes the S-1010 pay item table event. GerarIdentificacao emits ideRubrica with codRubr, an
 * optional ideTabRubr and the validity. GerarDados emits dadosRubrica, with the four incidence
 * codes written as two-character text, followed by the process lists. The IRRF, FGTS and SIND
 * lists share GerarProcessos. The CP list is written inline because its items also carry tpProc
 * and extDecisao.
 */
#include "esocial/events/esS1010.h"

#include "common/eFuncoeseSocial.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabRubrica::GerarIdentificacao() {
    const TIdeRubrica& ide = InfoRubrica.ideRubrica;
    TGrupoXML grupoIdeRubrica(Gerador, "ideRubrica");
    Gerador.wCampo(tcStr, "", "codRubr", 1, 30, ocObrigatorio, ide.CodRubr);
    // ideTabRubr is left out when empty, whereas codRubr is always written.
    if (!ide.ideTabRubr.empty()) Gerador.wCampo(tcStr, "", "ideTabRubr", 1, 8, ocObrigatorio, ide.ideTabRubr);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

// Writes one group per item under the caller's tag. An empty list writes nothing and raises no
// alert.
void TEvtTabRubrica::GerarProcessos(const std::string& grupo, const TColecao<TProcesso>& lista) {
    for (int i = 0; i < lista.Count(); ++i) {
        const TProcesso& p = lista.Items(i);
        TGrupoXML grupoProcesso(Gerador, grupo);
        Gerador.wCampo(tcStr, "", "nrProc", 1, 21, ocObrigatorio, p.nrProc);
        if (!TextoVazio(p.codSusp)) Gerador.wCampo(tcStr, "", "codSusp", 1, 14, ocObrigatorio, p.codSusp);
    }
    // With 100 or more items, the alert is raised with 99 after the loop has already written every
    // item.
    if (lista.Count() >= 100) AlertaOcorrencias(Gerador, grupo, "Lista de Processos: " + grupo, 99);
}

void TEvtTabRubrica::GerarDados() {
    TDadosRubrica& d = InfoRubrica.DadosRubrica;
    TGrupoXML grupoDadosRubrica(Gerador, "dadosRubrica");
    Gerador.wCampo(tcStr, "", "dscRubr", 1, 100, ocObrigatorio, d.dscRubr);
    // natRubr is a plain int and is written as an integer of up to four digits.
    Gerador.wCampo(tcInt, "", "natRubr", 1, 4, ocObrigatorio, d.natRubr);
    Gerador.wCampo(tcStr, "", "tpRubr", 1, 1, ocObrigatorio, TextoDe(d.tpRubr));
    Gerador.wCampo(tcStr, "", "codIncCP", 2, 2, ocObrigatorio, TextoDe(d.codIncCP));
    Gerador.wCampo(tcStr, "", "codIncIRRF", 2, 2, ocObrigatorio, TextoDe(d.codIncIRRF));
    Gerador.wCampo(tcStr, "", "codIncFGTS", 2, 2, ocObrigatorio, TextoDe(d.codIncFGTS));
    Gerador.wCampo(tcStr, "", "codIncSIND", 2, 2, ocObrigatorio, TextoDe(d.codIncSIND));
    Gerador.wCampo(tcStr, "", "observacao", 0, 255, ocOpcional, d.observacao);

    // The CP list is optional as a whole: without instancing, no ideProcessoCP group appears. The
    // other three lists are always handed to GerarProcessos.
    if (d.IdeProcessoCPInst()) {
        const TColecao<TIdeProcessoCP>& lista = d.IdeProcessoCP();
        for (int i = 0; i < lista.Count(); ++i) {
            const TIdeProcessoCP& p = lista.Items(i);
            TGrupoXML grupoIdeProcessoCP(Gerador, "ideProcessoCP");
            Gerador.wCampo(tcStr, "", "tpProc", 1, 1, ocObrigatorio, TextoDe(p.tpProc));
            Gerador.wCampo(tcStr, "", "nrProc", 1, 20, ocObrigatorio, p.nrProc);
            Gerador.wCampo(tcStr, "", "extDecisao", 1, 1, ocObrigatorio, TextoDe(p.ExtDecisao));
            if (!TextoVazio(p.codSusp)) Gerador.wCampo(tcStr, "", "codSusp", 1, 14, ocObrigatorio, p.codSusp);
        }
        // Same threshold as the other lists: 100 or more items lead to one alert call with 99.
        if (lista.Count() >= 100) AlertaOcorrencias(Gerador, "ideProcessoCP", "Lista de Processos", 99);
    }
    // The order of these three calls fixes the order of the groups: IRRF, then FGTS, then SIND.
    GerarProcessos("ideProcessoIRRF", d.IdeProcessoIRRF);
    GerarProcessos("ideProcessoFGTS", d.IdeProcessoFGTS);
    GerarProcessos("ideProcessoSIND", d.IdeProcessoSIND);
}

} // namespace tarvex
