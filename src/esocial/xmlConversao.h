#pragma once
// Types shared by the generic XML writer (TGerador, TLeitor) and the web-service layer: field types,
// output formats, environment and emission form, with their code texts where they have one.
#include "esocial/TabelaConversao.h"

namespace tarvex {

// The type of a field: decides how TGerador formats a value and how TLeitor converts it back.
enum class TTipoCampo {
    tcStr,
    tcInt,
    tcDat,
    tcDatHor,
    tcEsp,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe10,
    tcHor,
    tcDe6,
    tcDatCFe,
    tcHorCFe,
    tcDatVcto,
    tcDatHorCFe,
    tcBoolStr,
    tcStrOrig,
    tcNumStr
};

enum class TFormatoGravacao { fgXML, fgTXT };

// Environment of the web-service configuration: texts 1 and 2.
enum class TTipoAmbiente { taProducao, taHomologacao };

// Emission form, texts 1 to 9 in order (always teNormal here).
enum class TTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };

const TTabelaConversao<TTipoAmbiente>& TabelaConversao(TTipoAmbiente);
const TTabelaConversao<TTipoEmissao>& TabelaConversao(TTipoEmissao);

} // namespace tarvex
