#pragma once
// Realistic example contents of the table events (S-1000 to S-1080), for trying a certificate and
// the schemas without payroll data: one function per event fills an event for an operation.
// An alteration gets a new validity. The employer number is the CNPJ of 14 digits.
#include "esocial/eSocialEventos.h"

namespace tarvex {

struct TDadosExemplo {
    std::string CNPJ = "11222333000181";
    std::string VerProc = "Tarvex";
    TpTpAmb TpAmb = TpTpAmb::taProducaoRestrita;
};

void ExemploS1000(TevtInfoEmpregador& e, TModoLancamento modo, const TDadosExemplo& d);

// Adds one event of every table kind for the operation to the containers; returns how many.
int AdicionaExemplosTabelas(TEventos& eventos, TModoLancamento modo, const TDadosExemplo& d);

} // namespace tarvex
