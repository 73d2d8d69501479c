#pragma once
// Translations of the payroll's own codes into the enumerations of the event model. Most compare
// the payroll text exactly (case-sensitive, no trimming unless said) with a fixed list; a text
// outside the list is reported through the validation list (the function's name as field, the
// rejected text as description) and the first value of the enumeration is returned, so building
// goes on and the operator sees every bad code of the run at once. A few functions look a code up
// in a payroll table and leave that table's cursor on the record found.
#include "builders/TContextoBuilder.h"
#include "esocial/esConversaoeSocial.h"

#include <string>

namespace tarvex::dbf {
class TConjuntoDados;
}

namespace tarvex::builders {

tpTpPgto BuscaTpPgto1210(TValidacoes& v, int codigo);
tpClassTrabEstrang BuscaClassTrabEstrang(TValidacoes& v, const std::string& texto);
TpClassTrib BuscaClassTrib(TValidacoes& v, const std::string& texto);
tpCodIncCP CodIncCp(TValidacoes& v, const std::string& texto);
tpCodIncFGTS codIncFGTS(TValidacoes& v, const std::string& texto);
tpCodIncIRRF codIncIRRF(TValidacoes& v, const std::string& texto);
tpCodIncSIND codIncSIND(TValidacoes& v, const std::string& texto);
tpIndSusp BuscacodSupessaoProcessoJudicial(TValidacoes& v, const std::string& texto);
// Throws EConvertError when a non-blank text is not an integer.
tpTpDia BuscaHorarioDia(TValidacoes& v, const std::string& texto);
int BuscaRacaCor(const std::string& texto);
// 0 (no eSocial status) for an unknown text: the writer then leaves estCiv out.
int BuscaEstadoCivil(TValidacoes& v, const std::string& texto);
tpGrauExp BuscaGrauExpAgNocivo(TValidacoes& v, const std::string& texto);
std::string BuscaGrauInstrucao(TValidacoes& v, const std::string& texto);
tpTpJornada BuscaTipoJornada(const std::string& texto);
tpTpDep BuscaTipoDependente(TValidacoes& v, const std::string& texto);
tpCumprParcialAviso BuscaTipoIndicadorCumprimentoAviso(TValidacoes& v, const std::string& texto);
tpPensaoAlim BuscaPensaoAlimenticia(const std::string& texto);
tpTpRegJor BuscaRegimeJornada(const std::string& texto);
tpTpReint BuscaTipoReintegracao(TValidacoes& v, const std::string& texto);
tpUndSalFixo BuscaTipoSalarioFixo(TValidacoes& v, const std::string& texto);
tpCodIncIRRF BuscaTp1200iaPagAnt(TValidacoes& v, const std::string& texto);
// idsNenhum for an unknown text, so that no infoSimples group is written.
tpIndSimples BuscatpIndSimples(TValidacoes& v, const std::string& texto);
tpCnh Busca_Categoria_Cnh(TValidacoes& v, const std::string& texto);
tpMotivosAfastamento Busca_MotivoAfastamento(TValidacoes& v, const std::string& texto);
tpNatAtividade BuscaNaturezaAtividade(const std::string& texto);
tpInclContr Busca_TemporarioTipoContrato(TValidacoes& v, const std::string& texto);
tpTpAvPrevio Busca_TipoDesligamento(TValidacoes& v, const std::string& texto);
tpMtvCancAvPrevio Busca_Cancela_TipoDesligamento(TValidacoes& v, const std::string& texto);
tpTpAdmissao Busca_Tipo_Admissao(TValidacoes& v, const std::string& texto);
tpTpInsc BuscaTipoInscricao(const std::string& texto);
tpIndMV BuscaINdMultiploVinculos(TValidacoes& v, const std::string& texto);
// Every one of the 27 state abbreviations.
tpuf Busca_UF(TValidacoes& v, const std::string& texto);
// The text of the selected item of the exclusion screen's event list ("S1200", ...).
TTipoEvento BuscaTipoEventoExclusao(TValidacoes& v, const std::string& texto);

bool Checa_Categoria_TSV(const std::string& sCategoria);
// EVENTOS.CD_ESOCIAL of a pay item (EVENTOS left on it), or "" and a validation line.
std::string Busca_CodRubr(TValidacoes& v, dbf::TConjuntoDados& eventos, const std::string& codigoEve);
// The lotação code of a section (SECAO left on the section found, or on the SEFIP section used).
std::string BuscaLotacaoSecao(dbf::TConjuntoDados& secao, const std::string& codigoSec);
std::string BuscaInscricaoEmpregador(const TContextoBuilder& ctx);

} // namespace tarvex::builders
