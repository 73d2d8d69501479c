/*
 * Declares the event and its list of union payments; TEvtContrSindPatr::GerarXML turns each
 * TContribSindItem into one contribSind element.
 */
#pragma once
// S-1300, the employer's contributions to unions (evtContrSindPatr).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposRemuneracao.h"

namespace tarvex {

class TContribSindItem {
public:
    // Written with exactly 14 characters.
    std::string cnpjSindic;
    tpTpContribSind tpContribSind = tpTpContribSind::csContribSindical;
    // Written with two decimals, up to 14 characters.
    Currency vlrContribSind;
};

class TEvtContrSindPatr : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TColecao<TContribSindItem> ContribSind;

    bool GerarXML() override;
};

} // namespace tarvex
