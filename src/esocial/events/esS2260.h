#pragma once
// S-2260, a call of an intermittent worker (evtConvInterm).
#include "esocial/EscritaXML.h"
#include "esocial/esGerador.h"
#include "esocial/grupos/GruposTrabalhador.h"

namespace tarvex {

class TJornadaInterm {
public:
    std::string codHorContrat;
    std::string dscJornada;
};

class TLocalTrabIntermitente {
public:
    std::string indLocal;
    TBrasil localTrabInterm; // written when its TpLograd is filled
};

class TInfoConvInterm {
public:
    std::string codConv;
    TDateTime dtInicio;
    TDateTime dtFim;
    TDateTime dtPrevPgto; // layout 2.4.02 only, required there
    TJornadaInterm jornada;
    TLocalTrabIntermitente localTrab;
};

class TEvtConvInterm : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TInfoConvInterm InfoConvInterm;

    // A failure is raised with the worker's CPF in front of its message.
    bool GerarXML() override;
};

} // namespace tarvex
