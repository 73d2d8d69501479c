#pragma once
// S-1270, contracting of self-employed non-port workers (evtContratAvNP): the contribution bases per
// establishment and work location.
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TRemunAvNPItem {
public:
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    std::string codLotacao;
    Currency vrBcCp00, vrBcCp15, vrBcCp20, vrBcCp25, vrBcCp13, vrBcFgts, vrDescCP;
};

class TEvtContratAvNP : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TColecao<TRemunAvNPItem> remunAvNp;

    bool GerarXML() override;
};

} // namespace tarvex
