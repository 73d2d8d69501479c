#pragma once
// S-2250, a notice of dismissal or its cancellation (evtAvPrevio).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposTrabalhador.h"

namespace tarvex {

class TDetAvPrevio {
public:
    TDateTime dtAvPrv;
    TDateTime dtPrevDeslig;
    tpTpAvPrevio tpAvPrevio = tpTpAvPrevio::tpAvPrevTrabDadoPeloEmpregadorAoEmpregadoRed2horasDiarias;
    std::string observacao;
};

class TCancAvPrevio {
public:
    TDateTime dtCancAvPrv;
    std::string observacao;
    tpMtvCancAvPrevio mtvCancAvPrevio = tpMtvCancAvPrevio::mcReconsideracaoPrevistaArt489CLT;
};

class TInfoAvPrevio {
public:
    TDetAvPrevio DetAvPrevio;
    TCancAvPrevio CancAvPrevio;
};

class TEvtAvPrevio : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TInfoAvPrevio InfoAvPrevio;

    // infoAvPrevio holds one of its two groups: the cancellation when it has a date, otherwise the
    // notice (with alerts for what it misses).
    bool GerarXML() override;
};

} // namespace tarvex
