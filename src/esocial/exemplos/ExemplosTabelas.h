#pragma once
// Realistic example contents of the table events (S-1000 to S-1080), for trying a certificate and
// the schemas without payroll data: one function per event fills an event for an operation.
// An alteration gets a new validity. The employer number is the CNPJ of 14 digits.
#include "esocial/eSocialEventos.h"

namespace tarvex {

// The table events, in the order of the containers.
#define TARVEX_TIPO_TABELA(Container, Codigo, Classe, Acessor) TTipoEvento::te##Codigo,
inline constexpr TTipoEvento TiposTabela[] = {TARVEX_EVENTOS_INICIAIS(TARVEX_TIPO_TABELA)
                                                  TARVEX_EVENTOS_TABELAS(TARVEX_TIPO_TABELA)};
#undef TARVEX_TIPO_TABELA

struct TDadosExemplo {
    std::string CNPJ = "11222333000181";
    std::string VerProc = "Tarvex";
    TpTpAmb TpAmb = TpTpAmb::taProducaoRestrita;
};

void ExemploS1000(TevtInfoEmpregador& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1005(TEvtTabEstab& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1010(TEvtTabRubrica& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1020(TevtTabLotacao& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1030(TEvtTabCargo& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1035(TEvtTabCarreira& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1040(TEvtTabFuncao& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1050(TEvtTabHorTur& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1060(TEvtTabAmbiente& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1070(TEvtTabProcesso& e, TModoLancamento modo, const TDadosExemplo& d);
void ExemploS1080(TEvtTabOperPort& e, TModoLancamento modo, const TDadosExemplo& d);

// Adds to the containers one event of the type, filled with the example for the operation.
TeSocialEvento& AdicionaExemplo(TEventos& eventos, TTipoEvento tipo, TModoLancamento modo, const TDadosExemplo& d);

// Adds one event of every table kind (S-1000 to S-1080) for the operation; returns how many.
int AdicionaExemplosTabelas(TEventos& eventos, TModoLancamento modo, const TDadosExemplo& d);

} // namespace tarvex
