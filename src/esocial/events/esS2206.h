#pragma once
// S-2206, change of an employee's contract (evtAltContratual).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

class TServPubl {
public:
    tpMtvAlt mtvAlter = tpMtvAlt::maPromocao;
};

class TInfoContratoS2206 : public TInfoContrato {
public:
    TARVEX_GRUPO_OPCIONAL(TServPubl, servPubl);
};

class TAltContratual {
public:
    TDateTime dtALteracao;
    TDateTime dtEf;
    std::string dscAlt;
    TVinculo Vinculo; // only tpRegPrev is written
    TInfoRegimeTrab infoRegimeTrab;
    TInfoContratoS2206 infoContrato;
};

class TEvtAltContratual : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TAltContratual AltContratual;

    // A failure is raised with the event's Id in front of its message.
    bool GerarXML() override;

private:
    void GerarAltContratual();
};

} // namespace tarvex
