#pragma once
// Groups of the end of a link shared by the termination of an employee (S-2299) and the end of a
// worker without employment link (S-2399): the lawsuits and multiple-link part of the severance
// pay items (verbasResc) and the establishment list of a pay statement with its own maximum. The
// pay items themselves, infoMV and quarentena are the remuneration groups. Every group object is
// owned by its parent.
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

// The common part of verbasResc: the lawsuits that suspend taxes and the contributions withheld
// by other employers (created on first read).
class TVerbasResc {
public:
    TColecao<TProcJudTrabItem> procJudTrab;
    TARVEX_GRUPO_OPCIONAL(TInfoMV, infoMV);
};

// The ideEstabLot list with the maximum of the group that holds it (24 under S-2299, 99 under
// S-2399); comSaudeColet false where the group never carries infoSaudeColet.
void GerarIdeEstabLotAte(TGerador& g, const TColecao<TIdeEstabLotItem>& lista, int maximo, bool comSaudeColet);

// The dmDev list alert (50 statements at most).
inline constexpr int MAXIMO_DMDEV = 50;

// procJudTrab (with its tax kind) and infoMV of verbasResc, after the dmDev list.
void GerarVerbasRescComum(TGerador& g, const TVerbasResc& v, TVersaoeSocial versao);

// Whether verbasResc can be written: the schema wants at least one dmDev. Without one, any other
// content (a lawsuit, infoMV) is reported as an alert so that nothing is dropped silently.
bool VerbasRescComDemonstrativo(TGerador& g, const TVerbasResc& v, int dmDev);

} // namespace tarvex
