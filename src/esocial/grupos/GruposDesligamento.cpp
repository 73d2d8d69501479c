/*
 * Writes the termination groups, starting with the ideEstabLot list capped at a maximum the caller
 * gives. Each item carries detVerbas and writes its optional health, harmful-agent and Simples
 * groups only when present. The file also writes the lawsuit and infoMV tail of verbasResc.
 * VerbasRescComDemonstrativo decides from the dmDev count whether verbasResc is written at all.
 */
#include "esocial/grupos/GruposDesligamento.h"

#include "common/Conversoes.h"

namespace tarvex {

void GerarIdeEstabLotAte(TGerador& g, const TColecao<TIdeEstabLotItem>& lista, int maximo, bool comSaudeColet) {
    wLista(g, lista, "ideEstabLot", maximo, "Lista de Identificação de Estabecimentos/Lotação",
           [&](const TIdeEstabLotItem& e) {
               g.wCampo(tcInt, "", "tpInsc", 1, 1, ocObrigatorio, StrToInt(TextoDe(e.tpInsc)));
               g.wCampo(tcStr, "", "nrInsc", 1, 15, ocObrigatorio, e.nrInsc);
               g.wCampo(tcStr, "", "codLotacao", 1, 30, ocObrigatorio, e.codLotacao);
               GerarItensRemun(g, e.detVerbas, "detVerbas");
               // infoSaudeColet is skipped when comSaudeColet is false, even if the item holds
               // one.
               if (comSaudeColet)
                   if (const TInfoSaudeColet* s = e.infoSaudeColetSe()) GerarInfoSaudeColet(g, *s);
               if (const TInfoAgNocivo* a = e.infoAgNocivoSe()) GerarInfoAgNocivo(g, *a);
               if (const TInfoSimples* s = e.infoSimplesSe()) GerarInfoSimples(g, *s);
           });
}

void GerarVerbasRescComum(TGerador& g, const TVerbasResc& v, TVersaoeSocial versao) {
    GerarProcJudTrab(g, v.procJudTrab, versao);
    if (const TInfoMV* mv = v.infoMVSe()) GerarInfoMV(g, *mv);
}

bool VerbasRescComDemonstrativo(TGerador& g, const TVerbasResc& v, int dmDev) {
    // With zero statements the group is not written. An alert is raised only when a lawsuit or an
    // infoMV would be lost.
    if (dmDev > 0) return true;
    if (v.procJudTrab.Count() > 0 || v.infoMVInst())
        g.wAlerta("", "dmDev", "Lista de Demonstrativos",
                  "Nenhum valor informado: verbas rescisórias sem demonstrativo não são enviadas");
    return false;
}

} // namespace tarvex
