#pragma once
// Builders of the employer and table events. Each turns one payroll or staging row into one event
// of the run's container through the builder frame (TContextoBuilder): registration, header, the
// event's data, and a validation line for every missing or rejected value. A builder sends nothing
// and never raises for bad data. Their registry lines (RegistroBuilders.cpp) say which row each is
// given. Beside each builder, what else of its rows the registry names: the rows its walk takes
// into account and what the Individual tab shows of a located record.
#include "builders/TContextoBuilder.h"
#include "builders/TLinhaFonte.h"

#include <string>

namespace tarvex::builders {

struct TCabecalhoEmpresa;

// S-1000 from an ES_1000 row and the company record (ctx.empresa). A run carries one S-1000.
void GeraS1000(TContextoBuilder& ctx, const TLinhaFonte& linha);
std::string DescricaoS1000(const TLinhaFonte& linha);
// The company header values of the located ES_1000 row: name, tax class, legal nature.
void CabecalhoS1000(const TLinhaFonte& linha, TCabecalhoEmpresa& cabecalho);
// S-1005 from an ES_1005 row.
void GeraS1005(TContextoBuilder& ctx, const TLinhaFonte& linha);
std::string DescricaoS1005(const TLinhaFonte& linha);
// The employer number of the located ES_1005 row.
void CabecalhoS1005(const TLinhaFonte& linha, TCabecalhoEmpresa& cabecalho);
// S-1010 from an EVENTOS row (of the query) and the company's CNPJ (ctx.empresa).
void GeraS1010(TContextoBuilder& ctx, const TLinhaFonte& linha);
// The pay items walked: those not marked inactive (STATUS_EVE "N").
bool RubricaAtiva(const TLinhaFonte& linha);
std::string DescricaoS1010(const TLinhaFonte& linha);
// S-1020 from an ES_1020 row.
void GeraS1020(TContextoBuilder& ctx, const TLinhaFonte& linha);
// The sections walked: those of the government returns (SEFIP "S") with a lotação code.
bool SecaoDoGoverno(const TLinhaFonte& linha);
std::string DescricaoS1020(const TLinhaFonte& linha);
// S-1030 from a FUNCAO row.
void GeraS1030(TContextoBuilder& ctx, const TLinhaFonte& linha);
// The functions walked: those with a code and a description.
bool FuncaoDescrita(const TLinhaFonte& linha);
std::string DescricaoS1030(const TLinhaFonte& linha);
// S-1050 from a FOTABESC row (of the query).
void GeraS1050(TContextoBuilder& ctx, const TLinhaFonte& linha);
std::string DescricaoS1050(const TLinhaFonte& linha);
// S-1070 from an ES_PROCJ row.
void GeraS1070(TContextoBuilder& ctx, const TLinhaFonte& linha);
std::string DescricaoS1070(const TLinhaFonte& linha);

} // namespace tarvex::builders
