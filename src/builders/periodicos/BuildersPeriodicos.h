#pragma once
// Builders of the events that act on a whole payroll period or on an event already accepted: the
// contingency totals (S-1295), the reopening (S-1298) and the closing (S-1299) of the periodic
// events of the run's period, and the exclusion of an event by its receipt (S-3000). The period is
// the run's payroll month ("AAAA-MM"), or a year ("AAAA") for the annual period of the 13th salary.
// The closing indicators and the exclusion tab's values come with the frame (ctx.fechamento,
// ctx.exclusao). A builder sends nothing and never raises for bad data.
#include "builders/TContextoBuilder.h"
#include "builders/TLinhaFonte.h"
#include "esocial/esCommon.h"
#include "esocial/grupos/GruposRemuneracao.h"

#include <string>

namespace tarvex::builders {

struct TRegistroBuilder;

// The period events carry no record: `linha` is not read.
void GeraS1295(TContextoBuilder& ctx, const TLinhaFonte& linha);
void GeraS1298(TContextoBuilder& ctx, const TLinhaFonte& linha);
void GeraS1299(TContextoBuilder& ctx, const TLinhaFonte& linha);
// The Yes/No questions asked when the reopening and the closing boxes are ticked, for the period.
std::string ConfirmacaoS1298(const std::string& periodo);
std::string ConfirmacaoS1299(const std::string& periodo);

// S-3000 from the exclusion tab (ctx.exclusao), registered for the record the tab prepared.
void GeraS3000(TContextoBuilder& ctx, const TLinhaFonte& linha);
// "Exclusão" of a record of the registry line `r`: an S-3000 of the record's last receipt,
// registered as the record's own event with OPCAO 3.
void ExcluiPorS3000(TContextoBuilder& ctx, const TRegistroBuilder& r, const TLinhaFonte& linha);

// --- shared by the builders above ---
// "AAAA" is the annual period (13th salary); anything else monthly.
tpIndApuracao IndApuracao(const std::string& periodo);
// The identifier placeholder (a random sequence is drawn), ideEvento (period, environment,
// issuer) and ideEmpregador of a period event.
void CabecalhoPeriodo(const TContextoBuilder& ctx, TeSocialEvento& e, TIdeEvento4& ide, TIdeEmpregador& empregador);
// The company's person responsible for the information (DADOS); a CPF that is not eleven digits
// once its formatting is removed is a validation line.
void ResponsavelInformacao(TContextoBuilder& ctx, TIdeRespInf& resp);
// A CPF without its formatting; "" with a validation line "<campo> inválido: <texto>" when it is
// not eleven digits (a blank one is left to the caller).
std::string CpfSemFormatacao(TContextoBuilder& ctx, const std::string& campo, const std::string& cpf);

} // namespace tarvex::builders
