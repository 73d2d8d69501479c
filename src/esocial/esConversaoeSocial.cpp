/*
 * Holds the text tables of the eSocial enumerations and the list of event types with their text
 * code, root element and schema. Each TabelaConversao overload returns a compile-time table that
 * pairs enum values with texts, wrapped by Tabela as a named span with a flag. Most tables are
 * checked at build time by TabelaSequencial; the three built with pareada true are not. The event
 * list also drives the element and schema lookups and the search for an event type in XML or in a
 * section text. TabelasDeConversao gathers the tables into a type-erased list that works through
 * int values.
 */
#include "esocial/esConversaoeSocial.h"

#include <array>

namespace tarvex {
namespace {

// One row of the event list: the type, its text code, the root element that ProcuraEvento looks
// for, and the schema that SchemaEvento returns. The string_views point to literals, so rows stay
// valid for the whole run.
struct TDadosEvento {
    TTipoEvento tipo;
    std::string_view texto;
    std::string_view elemento;
    TeSocialSchema schema;
};

using enum TTipoEvento;
using enum TeSocialSchema;

// Row order matters twice. The TTipoEvento text table is built from these rows in this order and
// must pass TabelaSequencial. ProcuraEvento scans only the first kEventosComElemento (44) rows,
// the ones with a non-empty element. The six returned events at the end have an empty element and
// schErro. Rows such as S-2100, S-1220 and S-2305 use their text code as element and schErro as
// schema.
constexpr TDadosEvento kEventos[] = {
    {teS1000, "S-1000", "evtInfoEmpregador", schevtInfoEmpregador},
    {teS1005, "S-1005", "evtTabEstab", schevtTabEstab},
    {teS1010, "S-1010", "evtTabRubrica", schevtTabRubrica},
    {teS1020, "S-1020", "evtTabLotacao", schevtTabLotacao},
    {teS1030, "S-1030", "evtTabCargo", schevtTabCargo},
    {teS1035, "S-1035", "evtTabCarreira", schevtTabCarreira},
    {teS1040, "S-1040", "evtTabFuncao", schevtTabFuncao},
    {teS1050, "S-1050", "evtTabHorTur", schevtTabHorTur},
    {teS1060, "S-1060", "evtTabAmbiente", schevtTabAmbiente},
    {teS1070, "S-1070", "evtTabProcesso", schevtTabProcesso},
    {teS1080, "S-1080", "evtTabOperPort", schevtTabOperPort},
    {teS2100, "S-2100", "S-2100", schErro},
    {teS1200, "S-1200", "evtRemun", schevtRemun},
    {teS1202, "S-1202", "evtRmnRPPS", schevtRmnRPPS},
    {teS1207, "S-1207", "evtBenPrRP", schevtBenPrRP},
    {teS1210, "S-1210", "evtPgtos", schevtPgtos},
    {teS1220, "S-1220", "S-1220", schErro},
    {teS1250, "S-1250", "evtAqProd", schevtAqProd},
    {teS1260, "S-1260", "evtComProd", schevtComProd},
    {teS1270, "S-1270", "evtContratAvNP", schevtContratAvNP},
    {teS1280, "S-1280", "evtInfoComplPer", schevtInfoComplPer},
    {teS1295, "S-1295", "evtTotConting", schevtTotConting},
    {teS1298, "S-1298", "evtReabreEvPer", schevtReabreEvper},
    {teS1299, "S-1299", "evtFechaEvPer", schevtFechaEvPer},
    {teS1300, "S-1300", "evtContrSindPatr", schevtContrSindPatr},
    {teS2190, "S-2190", "evtAdmPrelim", schevtAdmPrelim},
    {teS2200, "S-2200", "evtAdmissao", schevtAdmissao},
    {teS2205, "S-2205", "evtAltCadastral", schevtAltCadastral},
    {teS2206, "S-2206", "evtAltContratual", schevtAltContratual},
    {teS2210, "S-2210", "evtCAT", schevtCAT},
    {teS2220, "S-2220", "evtMonit", schevtMonit},
    {teS2230, "S-2230", "evtAfastTemp", schevtAfastTemp},
    {teS2240, "S-2240", "evtExpRisco", schevtExpRisco},
    {teS2241, "S-2241", "evtInsApo", schevtInsApo},
    {teS2250, "S-2250", "evtAvPrevio", schevtAvPrevio},
    {teS2260, "S-2260", "evtConvInterm", schevtConvInterm},
    {teS2298, "S-2298", "evtReintegr", schevtReintegr},
    {teS2299, "S-2299", "evtDeslig", schevtDeslig},
    {teS2300, "S-2300", "evtTSVInicio", schevtTSVInicio},
    {teS2305, "S-2305", "S-2305", schErro},
    {teS2306, "S-2306", "evtTSVAltContr", schevtTSVAltContr},
    {teS2399, "S-2399", "evtTSVTermino", schevtTSVTermino},
    {teS2400, "S-2400", "evtCdBenPrRP", schevtCdBenPrRP},
    {teS3000, "S-3000", "evtExclusao", schevtExclusao},
    {teS4000, "S-4000", "", schErro},
    {teS4999, "S-4999", "", schErro},
    {teS5001, "S-5001", "", schErro},
    {teS5002, "S-5002", "", schErro},
    {teS5011, "S-5011", "", schErro},
    {teS5012, "S-5012", "", schErro},
};

// Events with an element of their own; the returned events at the end of the list have none.
constexpr std::size_t kEventosComElemento = 44;

// Copies only the type and text of each row into an array of N pairs at compile time. r{} starts
// every pair value-initialized, and the loop then overwrites all N of them. Example: row 0 becomes
// {teS1000, "S-1000"}.
template <std::size_t N> constexpr std::array<TParConversao<TTipoEvento>, N> TextosEventos(const TDadosEvento (&d)[N]) {
    std::array<TParConversao<TTipoEvento>, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = {d[i].tipo, d[i].texto};
    return r;
}
// Holds 50 pairs, one per row of kEventos, for example {teS1299, "S-1299"}. Because it is derived
// from kEventos, adding a row there also adds its text here.
constexpr auto kTTipoEvento = TextosEventos(kEventos);

// Texts of the schemas. schErro pairs with "Erro". The enumerator spelling and the text can differ
// in case: schevtReabreEvper pairs with "evtReabreEvPer". The list also names schemas that no
// kEventos row points to, such as schevtAdesao and schevtBasesTrab, and TextoSchema still converts
// them.
constexpr TParConversao<TeSocialSchema> kTeSocialSchema[] = {
    {TeSocialSchema::schErro, "Erro"},
    {TeSocialSchema::schConsultaLoteEventos, "ConsultaLoteEventos"},
    {TeSocialSchema::schEnvioLoteEventos, "EnvioLoteEventos"},
    {TeSocialSchema::schevtAdesao, "evtAdesao"},
    {TeSocialSchema::schevtAdmissao, "evtAdmissao"},
    {TeSocialSchema::schevtAdmPrelim, "evtAdmPrelim"},
    {TeSocialSchema::schevtAfastTemp, "evtAfastTemp"},
    {TeSocialSchema::schevtAltCadastral, "evtAltCadastral"},
    {TeSocialSchema::schevtAltContratual, "evtAltContratual"},
    {TeSocialSchema::schevtAqProd, "evtAqProd"},
    {TeSocialSchema::schevtAvPrevio, "evtAvPrevio"},
    {TeSocialSchema::schevtBasesTrab, "evtBasesTrab"},
    {TeSocialSchema::schevtBenPrRP, "evtBenPrRP"},
    {TeSocialSchema::schevtCadInicial, "evtCadInicial"},
    {TeSocialSchema::schevtCAT, "evtCAT"},
    {TeSocialSchema::schevtCdBenPrRP, "evtCdBenPrRP"},
    {TeSocialSchema::schevtComProd, "evtComProd"},
    {TeSocialSchema::schevtContratAvNP, "evtContratAvNP"},
    {TeSocialSchema::schevtContrSindPatr, "evtContrSindPatr"},
    {TeSocialSchema::schevtConvInterm, "evtConvInterm"},
    {TeSocialSchema::schevtCS, "evtCS"},
    {TeSocialSchema::schevtDeslig, "evtDeslig"},
    {TeSocialSchema::schevtExclusao, "evtExclusao"},
    {TeSocialSchema::schevtExpRisco, "evtExpRisco"},
    {TeSocialSchema::schevtFechaEvPer, "evtFechaEvPer"},
    {TeSocialSchema::schevtInfoComplPer, "evtInfoComplPer"},
    {TeSocialSchema::schevtInfoEmpregador, "evtInfoEmpregador"},
    {TeSocialSchema::schevtInsApo, "evtInsApo"},
    {TeSocialSchema::schevtIrrf, "evtIrrf"},
    {TeSocialSchema::schevtIrrfBenef, "evtIrrfBenef"},
    {TeSocialSchema::schevtMonit, "evtMonit"},
    {TeSocialSchema::schevtPgtos, "evtPgtos"},
    {TeSocialSchema::schevtReabreEvper, "evtReabreEvPer"},
    {TeSocialSchema::schevtReintegr, "evtReintegr"},
    {TeSocialSchema::schevtRemun, "evtRemun"},
    {TeSocialSchema::schevtRmnRPPS, "evtRmnRPPS"},
    {TeSocialSchema::schevtTabAmbiente, "evtTabAmbiente"},
    {TeSocialSchema::schevtTabCargo, "evtTabCargo"},
    {TeSocialSchema::schevtTabCarreira, "evtTabCarreira"},
    {TeSocialSchema::schevtTabEstab, "evtTabEstab"},
    {TeSocialSchema::schevtTabFuncao, "evtTabFuncao"},
    {TeSocialSchema::schevtTabHorTur, "evtTabHorTur"},
    {TeSocialSchema::schevtTabLotacao, "evtTabLotacao"},
    {TeSocialSchema::schevtTabOperPort, "evtTabOperPort"},
    {TeSocialSchema::schevtTabProcesso, "evtTabProcesso"},
    {TeSocialSchema::schevtTabRubrica, "evtTabRubrica"},
    {TeSocialSchema::schevtTotConting, "evtTotConting"},
    {TeSocialSchema::schevtTSVAltContr, "evtTSVAltContr"},
    {TeSocialSchema::schevtTSVInicio, "evtTSVInicio"},
    {TeSocialSchema::schevtTSVTermino, "evtTSVTermino"},
    {TeSocialSchema::schRetornoEnvioLoteEventos, "RetornoEnvioLoteEventos"},
    {TeSocialSchema::schRetornoEvento, "RetornoEvento"},
    {TeSocialSchema::schRetornoProcessamentoLote, "RetornoProcessamentoLote"},
};

// LayEnvioLoteEventos pairs with "EnviarLoteEventos" and LayConsultaLoteEventos with
// "ConsultarLoteEventos". These texts differ from the schema texts that SchemaDoLayout reaches for
// the same layouts ("EnvioLoteEventos", "ConsultaLoteEventos").
constexpr TParConversao<TLayOut> kTLayOut[] = {
    {TLayOut::LayEnvioLoteEventos, "EnviarLoteEventos"},
    {TLayOut::LayConsultaLoteEventos, "ConsultarLoteEventos"},
};
// Version texts use underscores, for example "02_04_02". The numeric form comes from NumeroVersao
// instead, which gives 2.0402 for ve02_04_02.
constexpr TParConversao<TVersaoeSocial> kTVersaoeSocial[] = {
    {TVersaoeSocial::ve02_04_01, "02_04_01"},
    {TVersaoeSocial::ve02_04_02, "02_04_02"},
};
// Launch modes are texts in lower-case words rather than codes, for example mlAlteracao pairs with
// "alteracao".
constexpr TParConversao<TModoLancamento> kTModoLancamento[] = {
    {TModoLancamento::mlInclusao, "inclusao"},
    {TModoLancamento::mlAlteracao, "alteracao"},
    {TModoLancamento::mlExclusao, "exclusao"},
};

// TIdeEvento and TIdeEvento4 start at taProducao, the value paired with "1" here.
// taProducaoRestrita pairs with "2".
constexpr TParConversao<TpTpAmb> kTpTpAmb[] = {
    {TpTpAmb::taProducao, "1"},
    {TpTpAmb::taProducaoRestrita, "2"},
};
// Uses single letters instead of digits: tpSim is "S" and tpNao is "N".
constexpr TParConversao<tpSimNao> ktpSimNao[] = {
    {tpSimNao::tpSim, "S"},
    {tpSimNao::tpNao, "N"},
};
// peAplicEmpregador, the default of the ideEvento classes, pairs with "1".
constexpr TParConversao<TpProcEmi> kTpProcEmi[] = {
    {TpProcEmi::peAplicEmpregador, "1"},
    {TpProcEmi::peAplicGovernamental, "2"},
};
// Four codes, "1" to "4", in enum order. TInscricao and its subclasses start at tiCNPJ, which
// pairs with "1".
constexpr TParConversao<tpTpInsc> ktpTpInsc[] = {
    {tpTpInsc::tiCNPJ, "1"},
    {tpTpInsc::tiCPF, "2"},
    {tpTpInsc::tiCAEPF, "3"},
    {tpTpInsc::tiCNO, "4"},
};
// Only the first two codes of tpTpInsc, "1" and "2", belong to a separate enum and so get a table
// of their own.
constexpr TParConversao<TpTpInscProp> kTpTpInscProp[] = {
    {TpTpInscProp::tpCNPJ, "1"},
    {TpTpInscProp::tpCPF, "2"},
};
// These codes start at "0" (icNaoecooperativa) and run to "3", unlike the tables that start at
// "1".
constexpr TParConversao<TpIndCoop> kTpIndCoop[] = {
    {TpIndCoop::icNaoecooperativa, "0"},
    {TpIndCoop::icCooperativadeTrabalho, "1"},
    {TpIndCoop::icCooperativadeProducao, "2"},
    {TpIndCoop::icOutrasCooperativas, "3"},
};
// Two values, "0" and "1".
constexpr TParConversao<TpIndConstr> kTpIndConstr[] = {
    {TpIndConstr::iconNaoeConstrutora, "0"},
    {TpIndConstr::iconEmpresaConstrutora, "1"},
};
// Two values, "0" and "1", with idfNaoAplicavel at "0".
constexpr TParConversao<TpIndDesFolha> kTpIndDesFolha[] = {
    {TpIndDesFolha::idfNaoAplicavel, "0"},
    {TpIndDesFolha::idfEmpresaenquadradanosArt7_9, "1"},
};
// Two values, "0" and "1".
constexpr TParConversao<TpIndOptRegEletron> kTpIndOptRegEletron[] = {
    {TpIndOptRegEletron::iorNaooptou, "0"},
    {TpIndOptRegEletron::iorOptoupeloregistro, "1"},
};
// Three codes, "1" to "3", matching the digit in each enumerator name.
constexpr TParConversao<tpAliqRat> ktpAliqRat[] = {
    {tpAliqRat::arat1, "1"},
    {tpAliqRat::arat2, "2"},
    {tpAliqRat::arat3, "3"},
};
// Four codes, "1" to "4", in enum order.
constexpr TParConversao<tpTpProc> ktpTpProc[] = {
    {tpTpProc::tpAdministrativo, "1"},
    {tpTpProc::tpJudicial, "2"},
    {tpTpProc::tpINSS, "3"},
    {tpTpProc::tpFAP, "4"},
};
// iaiSemacordo is "0" and iaiComacordo is "1".
constexpr TParConversao<tpIndAcordoIsencaoMulta> ktpIndAcordoIsencaoMulta[] = {
    {tpIndAcordoIsencaoMulta::iaiSemacordo, "0"},
    {tpIndAcordoIsencaoMulta::iaiComacordo, "1"},
};
// Holds the same two codes as TpTpInscProp, but for a different enum, so each enum keeps its own
// table.
constexpr TParConversao<TptpInscContratante> kTptpInscContratante[] = {
    {TptpInscContratante::icCNPJ, "1"},
    {TptpInscContratante::icCPF, "2"},
};
// 27 pairs. Each text is the two letters after "uf" in the enumerator, for example ufSP pairs with
// "SP". The list is in table order and not sorted by text.
constexpr TParConversao<tpuf> ktpuf[] = {
    {tpuf::ufAC, "AC"}, {tpuf::ufAL, "AL"}, {tpuf::ufAP, "AP"}, {tpuf::ufAM, "AM"}, {tpuf::ufBA, "BA"},
    {tpuf::ufCE, "CE"}, {tpuf::ufDF, "DF"}, {tpuf::ufES, "ES"}, {tpuf::ufGO, "GO"}, {tpuf::ufMA, "MA"},
    {tpuf::ufMT, "MT"}, {tpuf::ufMS, "MS"}, {tpuf::ufMG, "MG"}, {tpuf::ufPA, "PA"}, {tpuf::ufPB, "PB"},
    {tpuf::ufPR, "PR"}, {tpuf::ufPE, "PE"}, {tpuf::ufPI, "PI"}, {tpuf::ufRJ, "RJ"}, {tpuf::ufRN, "RN"},
    {tpuf::ufRS, "RS"}, {tpuf::ufRO, "RO"}, {tpuf::ufRR, "RR"}, {tpuf::ufSC, "SC"}, {tpuf::ufSP, "SP"},
    {tpuf::ufSE, "SE"}, {tpuf::ufTO, "TO"},
};
// Two-digit codes from "00" to "98", with gaps (nothing between "01" and "11", for example). This
// table is built with pareada true and is one of the three without a TabelaSequencial check.
constexpr TParConversao<tpCodIncCP> ktpCodIncCP[] = {
    {tpCodIncCP::cicNaoeBasedeCalculo, "00"},
    {tpCodIncCP::cicNaoeBasedeCalculoAcordoInternacionalPrevidenciaSocial, "01"},
    {tpCodIncCP::cicBasedeCalculodoSalariodeContribuicaoMensal, "11"},
    {tpCodIncCP::cicBasedeCalculodaContribPrevsobre13oSalario, "12"},
    {tpCodIncCP::cicBasedeCalculodaContribExclusivaEmpregadorMensal, "13"},
    {tpCodIncCP::cicBasedeCalculodaContribExclusivaEmpregador13oSalario, "14"},
    {tpCodIncCP::cicBasedeCalculodaContribExclusivaSeguradoMensal, "15"},
    {tpCodIncCP::cicBasedeCalculodaContribExclusivaSegurado13oSalario, "16"},
    {tpCodIncCP::cicBasedeCalculodaContribPrevSalMaternidade, "21"},
    {tpCodIncCP::cicBasedeCalculodaContribPrevSalMaternidade13oSalario, "22"},
    {tpCodIncCP::ciBasedeCalcContribPrevAuxilioDoencaRegPropriodePrevSocial, "23"},
    {tpCodIncCP::ciBasedeCalcContribPrevAuxDoenca13oSalDoencaRegPropPrevSocial, "24"},
    {tpCodIncCP::cicBasedeCalculodaContribMaternidadeINSS, "25"},
    {tpCodIncCP::cicBasedeCalculodaContribMaternidade13INSS, "26"},
    {tpCodIncCP::cicContribuicaoDescontadadoSegurado, "31"},
    {tpCodIncCP::cicContribuicaoDescontadadoSegurado13oSalario, "32"},
    {tpCodIncCP::cicContribuicaoDescontadadoSeguradoSEST, "34"},
    {tpCodIncCP::cicContribuicaoDescontadadoSeguradoSENAT, "35"},
    {tpCodIncCP::cicSalarioFamilia, "51"},
    {tpCodIncCP::ciComplementodeSalMinRegimePropriodePrevSocial, "61"},
    {tpCodIncCP::cicIncidsuspensajudicialBCSCMensal, "91"},
    {tpCodIncCP::cicIncidsuspensajudicialBC13oSalario, "92"},
    {tpCodIncCP::cicIncidsuspensajudicialBCSalMaternidade, "93"},
    {tpCodIncCP::cicIncidsuspensajudicialBCSalMaternidade13oSalario, "94"},
    {tpCodIncCP::cicIncidExclusivaEmpregadorMensal, "95"},
    {tpCodIncCP::cicIncidExclusivaEmpregador13osalario, "96"},
    {tpCodIncCP::cicIncidExclusivaEmpregadorSalMaternidade, "97"},
    {tpCodIncCP::cicIncidExclusivaEmpregadorSalMaternidade13oSalario, "98"},
};
// Two-digit codes from "00" to "95", with gaps. For example ciDiaria pairs with "72" and ciOutros
// with "79". Unlike tpCodIncCP, this table is checked by TabelaSequencial.
constexpr TParConversao<tpCodIncIRRF> ktpCodIncIRRF[] = {
    {tpCodIncIRRF::ciiNaoeBasedeCalculo, "00"},
    {tpCodIncIRRF::ciiNaoeBasedeCalculoAcordoInternacional, "01"},
    {tpCodIncIRRF::ciiOutrasVerbasNaoConsideradas, "09"},
    {tpCodIncIRRF::ciiBasedeCalculoIRRFRemMensal, "11"},
    {tpCodIncIRRF::ciiBasedeCalculoIRRF13oSalario, "12"},
    {tpCodIncIRRF::ciiBasedeCalculoIRRFFerias, "13"},
    {tpCodIncIRRF::ciiBasedeCalculoIRRFPLR, "14"},
    {tpCodIncIRRF::ciiBasedeCalculoIRRFRRA, "15"},
    {tpCodIncIRRF::ciiValorIRRFRemMensal, "31"},
    {tpCodIncIRRF::ciiValorIRRF13oSalario, "32"},
    {tpCodIncIRRF::ciiValorIRRFFerias, "33"},
    {tpCodIncIRRF::ciiValorIRRFPLR, "34"},
    {tpCodIncIRRF::ciiValorIRRFPLRRRA, "35"},
    {tpCodIncIRRF::ciPrevSocialOficialRemMensal, "41"},
    {tpCodIncIRRF::ciPrevSocialOficial13Salario, "42"},
    {tpCodIncIRRF::ciPrevSocialOficialFerias, "43"},
    {tpCodIncIRRF::ciPrevSocialOficialRRA, "44"},
    {tpCodIncIRRF::ciPrevPrivadaSalarioMensal, "46"},
    {tpCodIncIRRF::ciPrevPrivada13Salario, "47"},
    {tpCodIncIRRF::ciPensaoAlimenticiaRemMensal, "51"},
    {tpCodIncIRRF::ciPensaoAlimenticia13Salario, "52"},
    {tpCodIncIRRF::ciPensaoAlimenticiaFerias, "53"},
    {tpCodIncIRRF::ciPensaoAlimenticiaPLR, "54"},
    {tpCodIncIRRF::ciPensaoAlimenticiaRRA, "55"},
    {tpCodIncIRRF::ciFundoAposentadoriaProgIndFAPIRemMensal, "61"},
    {tpCodIncIRRF::ciFundoAposentadoriaProgIndFAPI13Salario, "62"},
    {tpCodIncIRRF::ciFundacaoPrevCompServidorPubFederalFunprespRemMensal, "63"},
    {tpCodIncIRRF::ciFundacaoPrevCompServidorPubFederalFunpresp13Salario, "64"},
    {tpCodIncIRRF::ciParcelaIsenta65AnosRemMensal, "70"},
    {tpCodIncIRRF::ciParcelaIsenta65Anos13Salario, "71"},
    {tpCodIncIRRF::ciDiaria, "72"},
    {tpCodIncIRRF::ciAjudaDeCusto, "73"},
    {tpCodIncIRRF::ciIndenizacaoRescisaoContratoInclusiveAtituloPDV, "74"},
    {tpCodIncIRRF::ciAbonoPecuniario, "75"},
    {tpCodIncIRRF::ciPensaoAposOureformaPorMolestiaGraveOuAcidServicoRemMensal, "76"},
    {tpCodIncIRRF::ciPensaoAposOureformaPorMolestiaGraveOuAcidServico13Salario, "77"},
    {tpCodIncIRRF::ciValPagosATitOuSocioMicroEmpOuEmpPeqPorteExcProLaboreEAlugueis, "78"},
    {tpCodIncIRRF::ciOutros, "79"},
    {tpCodIncIRRF::ciDepositoJudicial, "81"},
    {tpCodIncIRRF::ciCompJudicialAnoCalendario, "82"},
    {tpCodIncIRRF::ciCompJudicialAnosAnteriores, "83"},
    {tpCodIncIRRF::ciiIncidenciasuspensajudicialBCIRRF, "91"},
    {tpCodIncIRRF::ciiIncidenciasuspensajudicialBCIRRF13Salario, "92"},
    {tpCodIncIRRF::ciiIncidenciasuspensajudicialBCIRRFFerias, "93"},
    {tpCodIncIRRF::ciiIncidenciasuspensajudicialBCIRRFPLR, "94"},
    {tpCodIncIRRF::ciiIncidenciasuspensajudicialBCIRRFRRA, "95"},
};
// Five codes: "00", "11", "12", "21" and "91".
constexpr TParConversao<tpCodIncFGTS> ktpCodIncFGTS[] = {
    {tpCodIncFGTS::cdfNaoeBasedeCalculo, "00"},         {tpCodIncFGTS::cdfBasedeCalculoFGTS, "11"},
    {tpCodIncFGTS::cdfBasedeCalculoFGTS13Sal, "12"},    {tpCodIncFGTS::cdfBasedeCalculoFGTSRescisorio, "21"},
    {tpCodIncFGTS::cdfIncidenciadecisaojudicial, "91"},
};
// Four codes: "00", "11", "31" and "91".
constexpr TParConversao<tpCodIncSIND> ktpCodIncSIND[] = {
    {tpCodIncSIND::cisNaoebasedecalculo, "00"},
    {tpCodIncSIND::cisBasedecalculo, "11"},
    {tpCodIncSIND::cisValorlaboraldescontada, "31"},
    {tpCodIncSIND::cisIncidenciasuspensajudicial, "91"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpExtDecisao> ktpExtDecisao[] = {
    {tpExtDecisao::edContribPatronais, "1"},
    {tpExtDecisao::edContribPatronaisSegurados, "2"},
};
// tinHorarioFixo pairs with "1" and tinHorarioVariavel with "2".
constexpr TParConversao<tpTpIntervalo> ktpTpIntervalo[] = {
    {tpTpIntervalo::tinHorarioFixo, "1"},
    {tpTpIntervalo::tinHorarioVariavel, "2"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpIndSubstPatronalObra> ktpIndSubstPatronalObra[] = {
    {tpIndSubstPatronalObra::ispPatronalSubstituida, "1"},
    {tpIndSubstPatronalObra::ispPatronalNaoSubstituida, "2"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpindAutoria> ktpindAutoria[] = {
    {tpindAutoria::iaProprioContribuinte, "1"},
    {tpindAutoria::iaOutraEntidade, "2"},
};
// Codes "1" to "8" in enum order, then impOutros jumps to "99".
constexpr TParConversao<tpIndMatProc> ktpIndMatProc[] = {
    {tpIndMatProc::impTributaria, "1"},
    {tpIndMatProc::impAutorizacaoTrabalhadorMenor, "2"},
    {tpIndMatProc::impDispensaPCD, "3"},
    {tpIndMatProc::impDispensaAprendiz, "4"},
    {tpIndMatProc::impSegurancaoeSaudeTrabalhador, "5"},
    {tpIndMatProc::impConversaoLicencaSaudeAcidenteTrabalho, "6"},
    {tpIndMatProc::impFGTS, "7"},
    {tpIndMatProc::impContribuicaoSindical, "8"},
    {tpIndMatProc::impOutros, "99"},
};
// ireOriginal, the default of TIdeEvento2 and its subclass, pairs with "1"; ireRetificacao pairs
// with "2".
constexpr TParConversao<tpIndRetificacao> ktpIndRetificacao[] = {
    {tpIndRetificacao::ireOriginal, "1"},
    {tpIndRetificacao::ireRetificacao, "2"},
};
// iapuMensal, the default of TIdeEvento3, TIdeEvento4 and TIdeEvento5, pairs with "1".
constexpr TParConversao<tpIndApuracao> ktpIndApuracao[] = {
    {tpIndApuracao::iapuMensal, "1"},
    {tpIndApuracao::ipaAnual, "2"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpIndMV> ktpIndMV[] = {
    {tpIndMV::imvDescontadaempregador, "1"},
    {tpIndMV::imvDescontadaoutras, "2"},
    {tpIndMV::imvSobrelimite, "3"},
};
// Four codes, "0" to "3", with idsNenhum at "0".
constexpr TParConversao<tpIndSimples> ktpIndSimples[] = {
    {tpIndSimples::idsNenhum, "0"},
    {tpIndSimples::idsIntegralmente, "1"},
    {tpIndSimples::idsNaosubstituida, "2"},
    {tpIndSimples::idsConcomitante, "3"},
};
// navNaoInformar pairs with "0", followed by "1" and "2".
constexpr TParConversao<tpNatAtividade> ktpNatAtividade[] = {
    {tpNatAtividade::navNaoInformar, "0"},
    {tpNatAtividade::navUrbano, "1"},
    {tpNatAtividade::navRural, "2"},
};
// Four codes, "1" to "4", in enum order.
constexpr TParConversao<tpTpTributo> ktpTpTributo[] = {
    {tpTpTributo::tptIRRF, "1"},
    {tpTpTributo::tptPrevidenciaria, "2"},
    {tpTpTributo::tptFGTS, "3"},
    {tpTpTributo::tptContribSind, "4"},
};
// Four codes, "1" to "4", matching the digit in each enumerator name.
constexpr TParConversao<tpGrauExp> ktpGrauExp[] = {
    {tpGrauExp::ge1, "1"},
    {tpGrauExp::ge2, "2"},
    {tpGrauExp::ge3, "3"},
    {tpGrauExp::ge4, "4"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpIndNIF> ktpIndNIF[] = {
    {tpIndNIF::infBeneficiaNIF, "1"},
    {tpIndNIF::infDispensadoNIF, "2"},
    {tpIndNIF::infPaisnaoNIF, "3"},
};
// Four codes, "1" to "4".
constexpr TParConversao<tpIdeSubteto> ktpIdeSubteto[] = {
    {tpIdeSubteto::isExecutivo, "1"},
    {tpIdeSubteto::isLegislativo, "2"},
    {tpIdeSubteto::isJudiciario, "3"},
    {tpIdeSubteto::isTodosPoderes, "4"},
};
// Starts at "0" for the normal situation and runs to "2".
constexpr TParConversao<tpIndSitPF> ktpIndSitPF[] = {
    {tpIndSitPF::isPFSitNormal, "0"},
    {tpIndSitPF::isPFEncerrEspolio, "1"},
    {tpIndSitPF::isPFSaidaPaisCaraterPermanente, "2"},
};
// Five codes, "0" to "4", laid out on two rows.
constexpr TParConversao<tpIndSitPJ> ktpIndSitPJ[] = {
    {tpIndSitPJ::isPJSitNormal, "0"}, {tpIndSitPJ::isPJExtincao, "1"},     {tpIndSitPJ::isPJFusao, "2"},
    {tpIndSitPJ::isPJCisao, "3"},     {tpIndSitPJ::isPJIncorporacao, "4"},
};
// Four codes, "1" to "4".
constexpr TParConversao<tpTpRubr> ktpTpRubr[] = {
    {tpTpRubr::tpVencimento, "1"},
    {tpTpRubr::tpDesconto, "2"},
    {tpTpRubr::tpInformativa, "3"},
    {tpTpRubr::tpInformativaDedutora, "4"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpSitCargo> ktpSitCargo[] = {
    {tpSitCargo::scCriacao, "1"},
    {tpSitCargo::scExtincao, "2"},
    {tpSitCargo::scReestruturacao, "3"},
};
// Four codes, "1" to "4".
constexpr TParConversao<tpAcumCargo> ktpAcumCargo[] = {
    {tpAcumCargo::acNaoAcumulavel, "1"},
    {tpAcumCargo::acProfSaude, "2"},
    {tpAcumCargo::acProfessor, "3"},
    {tpAcumCargo::acTecCientifico, "4"},
};
// Four codes, "1" to "4"; ceNao is "1", not "0".
constexpr TParConversao<tpContagemEsp> ktpContagemEsp[] = {
    {tpContagemEsp::ceNao, "1"},
    {tpContagemEsp::ceProfInfantilFundamentalMedio, "2"},
    {tpContagemEsp::ceProfEnsSuperiorMagistradoMembroMinisPublicoTribContas, "3"},
    {tpContagemEsp::ceAtividadedeRisco, "4"},
};
// Three codes, "0" to "2", with the same shape as the EPI table that follows.
constexpr TParConversao<tpUtilizEPC> ktpUtilizEPC[] = {
    {tpUtilizEPC::uEPCNaoAplica, "0"},
    {tpUtilizEPC::uEPCNaoUtilizado, "1"},
    {tpUtilizEPC::uEPCUtilizado, "2"},
};
// Three codes, "0" to "2", parallel to the EPC table above.
constexpr TParConversao<tpUtilizEPI> ktpUtilizEPI[] = {
    {tpUtilizEPI::uEPINaoAplica, "0"},
    {tpUtilizEPI::uEPINaoUtilizado, "1"},
    {tpUtilizEPI::uEPIUtilizado, "2"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpLocalAmb> ktpLocalAmb[] = {
    {tpLocalAmb::laEstabProprioEmpregador, "1"},
    {tpLocalAmb::laEstabTerceiro, "2"},
};
// Uses letters: six values from "A" to "F" in enum order.
constexpr TParConversao<tpTpAcConv> ktpTpAcConv[] = {
    {tpTpAcConv::tacAcordoColTrab, "A"},
    {tpTpAcConv::tacLegislacaoFederalEstadualMunicipalDistrital, "B"},
    {tpTpAcConv::tacConvencaoColTrab, "C"},
    {tpTpAcConv::tacSetencNormativa, "D"},
    {tpTpAcConv::tacConversaoLicenSaudeAcidTrabalho, "E"},
    {tpTpAcConv::tacOutrasVerbas, "F"},
};
// Two-digit codes "01" to "14" with "06" and "07" skipped, then "90" and "92". This table is built
// with pareada true and has no TabelaSequencial check.
constexpr TParConversao<tpIndSusp> ktpIndSusp[] = {
    {tpIndSusp::siLiminarMandadoSeguranca, "01"},
    {tpIndSusp::siDepositoJudicial, "02"},
    {tpIndSusp::siDepositoAdministrativo, "03"},
    {tpIndSusp::siAntecipacaoTutela, "04"},
    {tpIndSusp::siLiminarMedidaCautelar, "05"},
    {tpIndSusp::siSentencaMandadoSegurancaFavoravelContribuinte, "08"},
    {tpIndSusp::siSentencaAcaoOrdinariaFavContribuinteConfirmadaPeloTRF, "09"},
    {tpIndSusp::siAcordaoTRFFavoravelContribuinte, "10"},
    {tpIndSusp::siAcordaoSTJRecursoEspecialFavoravelContribuinte, "11"},
    {tpIndSusp::siAcordaoSTFRecursoExtraordinarioFavoravelContribuinte, "12"},
    {tpIndSusp::siSentenca1instanciaNaoTransitadaJulgadoEfeitoSusp, "13"},
    {tpIndSusp::siContestacaoAdministrativaFAP, "14"},
    {tpIndSusp::siDecisaoDefinitivaAFavorDoContribuinte, "90"},
    {tpIndSusp::siSemSuspensaoDaExigibilidade, "92"},
};
// Only "1" and "3" occur, so the codes skip "2".
constexpr TParConversao<tpTpInscAmbTab> ktpTpInscAmbTab[] = {
    {tpTpInscAmbTab::atCNPJ, "1"},
    {tpTpInscAmbTab::atCAEPF, "3"},
};
// Five single letters followed by the four pairs "AB" to "AE".
constexpr TParConversao<tpCnh> ktpCnh[] = {
    {tpCnh::cnA, "A"},   {tpCnh::cnB, "B"},   {tpCnh::cnC, "C"},   {tpCnh::cnD, "D"},   {tpCnh::cnE, "E"},
    {tpCnh::cnAB, "AB"}, {tpCnh::cnAC, "AC"}, {tpCnh::cnAD, "AD"}, {tpCnh::cnAE, "AE"},
};
// Twelve two-digit codes, "01" to "12", each with its leading zero.
constexpr TParConversao<tpClassTrabEstrang> ktpClassTrabEstrang[] = {
    {tpClassTrabEstrang::ctVistoPermanente, "01"},
    {tpClassTrabEstrang::ctVistoTemporario, "02"},
    {tpClassTrabEstrang::ctAsilado, "03"},
    {tpClassTrabEstrang::ctRefugiado, "04"},
    {tpClassTrabEstrang::ctSolicitanteRefugio, "05"},
    {tpClassTrabEstrang::ctResidentePaisFrontBrasil, "06"},
    {tpClassTrabEstrang::ctDefFisicoMais51Anos, "07"},
    {tpClassTrabEstrang::ctComResidenciaProvAnistiadoSituacaoIrregular, "08"},
    {tpClassTrabEstrang::ctPermanenciaBrasilRazaoFilhosOuConjugeBras, "09"},
    {tpClassTrabEstrang::ctBeneficiadoAcordoPaisesMercosul, "10"},
    {tpClassTrabEstrang::ctDependenteAgenteDiplomaticoOuConsular, "11"},
    {tpClassTrabEstrang::ctBeneficiadoTratadoAmizade, "12"},
};
// Two-digit codes "01" to "12" without "05" and "08", then tdAgregadoOutros at "99".
constexpr TParConversao<tpTpDep> ktpTpDep[] = {
    {tpTpDep::tdConjuge, "01"},
    {tpTpDep::tdCompanheiroComFilhoOuVivaMais5Anos, "02"},
    {tpTpDep::tdFilhoOuEnteado, "03"},
    {tpTpDep::tdFilhoOuEnteadoUniverOuEscolaTec, "04"},
    {tpTpDep::tdIrmaoNetoBisnetoGuardaJudicial, "06"},
    {tpTpDep::tdIrmaoNetoBisnetoUniverOuEscolaTecGuardaJudicial, "07"},
    {tpTpDep::tdPaisAvosBisavos, "09"},
    {tpTpDep::tdMenorPobreGuardaJudicial, "10"},
    {tpTpDep::tdPessoaIncapazTutorOuCurador, "11"},
    {tpTpDep::tdExConjuge, "12"},
    {tpTpDep::tdAgregadoOutros, "99"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpTpRegTrab> ktpTpRegTrab[] = {
    {tpTpRegTrab::trCLT, "1"},
    {tpTpRegTrab::trEstatutario, "2"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpTpRegPrev> ktpTpRegPrev[] = {
    {tpTpRegPrev::rpRGPS, "1"},
    {tpTpRegPrev::rpRPPS, "2"},
    {tpTpRegPrev::rpRPPE, "3"},
};
// Five codes, "1" to "5".
constexpr TParConversao<tpTpAdmissao> ktpTpAdmissao[] = {
    {tpTpAdmissao::taAdmissao, "1"},
    {tpTpAdmissao::taTransfEmpresaMesmoGrupoEconomico, "2"},
    {tpTpAdmissao::taTransfEmpresaConsorciadaOuDeConsorcio, "3"},
    {tpTpAdmissao::taTransfPorMotivoSucessaoIncorporacaoCisaoOuFuso, "4"},
    {tpTpAdmissao::taTransfEmpregadoDomesticoParaOutroRepresentanteMesmaFamiliar, "5"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpTpIndAdmissao> ktpTpIndAdmissao[] = {
    {tpTpIndAdmissao::iaNormal, "1"},
    {tpTpIndAdmissao::iaDecorrenteAcaoFiscal, "2"},
    {tpTpIndAdmissao::iaDecorrenteDecisaoJudicial, "3"},
};
// Four codes, "1" to "4".
constexpr TParConversao<tpTpRegJor> ktpTpRegJor[] = {
    {tpTpRegJor::rjSubmetidosHorarioTrabalho, "1"},
    {tpTpRegJor::rjAtividadeExtEspecificadaIncisoIArt62CLT, "2"},
    {tpTpRegJor::rjFuncoesEspecificadasIncisoIIArt62CLT, "3"},
    {tpTpRegJor::rjTeletrabalhoPrevistoIncisoIIIArt62CLT, "4"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpOpcFGTS> ktpOpcFGTS[] = {
    {tpOpcFGTS::ofOptante, "1"},
    {tpOpcFGTS::ofNaoOptante, "2"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpIndProvim> ktpIndProvim[] = {
    {tpIndProvim::ipNormal, "1"},
    {tpIndProvim::ipDecorrenteDecisaoJudicial, "2"},
};
// Codes "1" to "6", then tpOutros at "99".
constexpr TParConversao<tpTpProv> ktpTpProv[] = {
    {tpTpProv::tpNomeacaoCargoEfetivo, "1"},
    {tpTpProv::tpNomeacaoCargoComissao, "2"},
    {tpTpProv::tpIncorporacao, "3"},
    {tpTpProv::tpMatricula, "4"},
    {tpTpProv::tpReinclusao, "5"},
    {tpTpProv::tpDiplomacao, "6"},
    {tpTpProv::tpOutros, "99"},
};
// Seven codes, "1" to "7".
constexpr TParConversao<tpUndSalFixo> ktpUndSalFixo[] = {
    {tpUndSalFixo::sfPorHora, "1"},      {tpUndSalFixo::sfPorDia, "2"}, {tpUndSalFixo::sfPorSemana, "3"},
    {tpUndSalFixo::sfPorQuinzena, "4"},  {tpUndSalFixo::sfPorMes, "5"}, {tpUndSalFixo::sfPorTarefa, "6"},
    {tpUndSalFixo::sfNaoaplicavel, "7"},
};
// Two codes, "1" and "2"; these enumerators have no prefix.
constexpr TParConversao<tpTpContr> ktpTpContr[] = {
    {tpTpContr::PrazoIndeterminado, "1"},
    {tpTpContr::PrazoDeterminado, "2"},
};
// Codes "1", "2" and "3", then tjDemaisTiposJornada at "9".
constexpr TParConversao<tpTpJornada> ktpTpJornada[] = {
    {tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos, "1"},
    {tpTpJornada::tjJornada12x36, "2"},
    {tpTpJornada::tjJornadaComHorarioDiarioFixoFolgaVariavel, "3"},
    {tpTpJornada::tjDemaisTiposJornada, "9"},
};
// Eight codes, from diSegundaFeira "1" to diDiaVariavel "8".
constexpr TParConversao<tpTpDia> ktpTpDia[] = {
    {tpTpDia::diSegundaFeira, "1"}, {tpTpDia::diTercaFeira, "2"},  {tpTpDia::diQuartaFeira, "3"},
    {tpTpDia::diQuintaFeira, "4"},  {tpTpDia::diSextaFeira, "5"},  {tpTpDia::diSabado, "6"},
    {tpTpDia::diDomingo, "7"},      {tpTpDia::diDiaVariavel, "8"},
};
// Codes "0" to "4", then taDemissional at "8".
constexpr TParConversao<tpTpAso> ktpTpAso[] = {
    {tpTpAso::taAdmissional, "0"},     {tpTpAso::taPeriodico, "1"},          {tpTpAso::taRetornoAoTrabalho, "2"},
    {tpTpAso::taMudancaDeFuncao, "3"}, {tpTpAso::taMonitoracaoPontual, "4"}, {tpTpAso::taDemissional, "8"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpResAso> ktpResAso[] = {
    {tpResAso::raApto, "1"},
    {tpResAso::raInapto, "2"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpInterprExm> ktpInterprExm[] = {
    {tpInterprExm::ieEE, "1"},
    {tpInterprExm::ieSC, "2"},
    {tpInterprExm::ieSCMais, "3"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpOrdExame> ktpOrdExame[] = {
    {tpOrdExame::orReferencial, "1"},
    {tpOrdExame::oeSequencial, "2"},
};
// Four codes, "1" to "4".
constexpr TParConversao<tpIndResult> ktpIndResult[] = {
    {tpIndResult::irNormal, "1"},
    {tpIndResult::irAlterado, "2"},
    {tpIndResult::irEstavel, "3"},
    {tpIndResult::irAgravamento, "4"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpTpCat> ktpTpCat[] = {
    {tpTpCat::tcInicial, "1"},
    {tpTpCat::tcReabertura, "2"},
    {tpTpCat::tcComunicacaoObito, "3"},
};
// Nine codes, "1" to "9", in enum order.
constexpr TParConversao<tpTpRegistrador> ktpTpRegistrador[] = {
    {tpTpRegistrador::trEmpregador, "1"},
    {tpTpRegistrador::trCooperativa, "2"},
    {tpTpRegistrador::trSindicatoTrabAvulsosNaoPortuarios, "3"},
    {tpTpRegistrador::trOrgaoGestorMaoObra, "4"},
    {tpTpRegistrador::trEmpregado, "5"},
    {tpTpRegistrador::trDependenteEmpregado, "6"},
    {tpTpRegistrador::trEntidadeSindicalCompetente, "7"},
    {tpTpRegistrador::trMedicoAssistente, "8"},
    {tpTpRegistrador::trAutoridadePublica, "9"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpIniciatCAT> ktpIniciatCAT[] = {
    {tpIniciatCAT::icIniciativaEmpregador, "1"},
    {tpIniciatCAT::icOrdemJudicial, "2"},
    {tpIniciatCAT::icDeterminacaoOrgaoFiscalizador, "3"},
};
// Codes "1" to "5", then tlOutros at "9".
constexpr TParConversao<tpTpLocal> ktpTpLocal[] = {
    {tpTpLocal::tlEstabEmpregador, "1"}, {tpTpLocal::tlEmpresaOndeEmpregadorPrestaServico, "2"},
    {tpTpLocal::tlViaPublica, "3"},      {tpTpLocal::tlAreaRural, "4"},
    {tpTpLocal::tlEmbarcacao, "5"},      {tpTpLocal::tlOutros, "9"},
};
// Four codes, "0" to "3", with laNaoAplicavel at "0".
constexpr TParConversao<tpLateralidade> ktpLateralidade[] = {
    {tpLateralidade::laNaoAplicavel, "0"},
    {tpLateralidade::laEsquerda, "1"},
    {tpLateralidade::laDireita, "2"},
    {tpLateralidade::laAmbas, "3"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpIdeOC> ktpIdeOC[] = {
    {tpIdeOC::idCRM, "1"},
    {tpIdeOC::idCRO, "2"},
    {tpIdeOC::idRMS, "3"},
};
// Codes "1", "2", "4", "5" and "6"; no value pairs with "3".
constexpr TParConversao<tpTpAvPrevio> ktpTpAvPrevio[] = {
    {tpTpAvPrevio::tpAvPrevTrabDadoPeloEmpregadorAoEmpregadoRed2horasDiarias, "1"},
    {tpTpAvPrevio::tpAvPrevTrabDadoPeloEmpregadorAoEmpregadoRedDiasCorridos, "2"},
    {tpTpAvPrevio::tpAvPrevPeloEmpregadoNaoDispensadoDeSeuCumprimento, "4"},
    {tpTpAvPrevio::tpAvPrevTrabDadoPeloEmpregadorRuralComRed1DiaporSemana, "5"},
    {tpTpAvPrevio::tpAvPrevTrabDecorrenteDeAcordoEmpregadoEmpregador, "6"},
};
// Codes "1" to "3", then mcOutros at "9".
constexpr TParConversao<tpMtvCancAvPrevio> ktpMtvCancAvPrevio[] = {
    {tpMtvCancAvPrevio::mcReconsideracaoPrevistaArt489CLT, "1"},
    {tpMtvCancAvPrevio::mcDeterminacaoJudicial, "2"},
    {tpMtvCancAvPrevio::mcCumprimentoNormaLegal, "3"},
    {tpMtvCancAvPrevio::mcOutros, "9"},
};
// Codes "1" to "5", then trOutros at "9".
constexpr TParConversao<tpTpReint> ktpTpReint[] = {
    {tpTpReint::trReintegracaoDecisaoJudicial, "1"},
    {tpTpReint::trReintegracaoAnistiaLegal, "2"},
    {tpTpReint::trReversaoServidorPublico, "3"},
    {tpTpReint::trReconducaoServidorPublico, "4"},
    {tpTpReint::trReinclusoMilitar, "5"},
    {tpTpReint::trOutros, "9"},
};
// Each text joins "LEI", the number and the year with no separator, for example nrLEI6683_1979
// pairs with "LEI66831979".
constexpr TParConversao<tpNrLeiAnistia> ktpNrLeiAnistia[] = {
    {tpNrLeiAnistia::nrLEI6683_1979, "LEI66831979"},   {tpNrLeiAnistia::nrLEI8632_1993, "LEI86321993"},
    {tpNrLeiAnistia::nrLEI8878_1994, "LEI88781994"},   {tpNrLeiAnistia::nrLEI10559_2002, "LEI105592002"},
    {tpNrLeiAnistia::nrLEI10790_2003, "LEI107902003"}, {tpNrLeiAnistia::nrLEI11282_2006, "LEI112822006"},
};
// Four codes, "1" to "4".
constexpr TParConversao<tpTpContribSind> ktpTpContribSind[] = {
    {tpTpContribSind::csContribSindical, "1"},
    {tpTpContribSind::csContribAssociativa, "2"},
    {tpTpContribSind::csContribAssistencial, "3"},
    {tpTpContribSind::csContribConfederativa, "4"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpIndSubstPatrOpPort> ktpIndSubstPatrOpPort[] = {
    {tpIndSubstPatrOpPort::spIntegralmenteSubstituida, "1"},
    {tpIndSubstPatrOpPort::spParcialmenteSubstituida, "2"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpIdAquis> ktpIdAquis[] = {
    {tpIdAquis::iaAquiProducaoProdutorRuralPessoaFisSegEspGeral, "1"},
    {tpIdAquis::iaAquiProducaoProdutorRuralPessoaFisSegEspGeralEntPAA, "2"},
    {tpIdAquis::iaAquiProducaoProdutorRuralPessoaJurEntPAA, "3"},
};
// Only the codes "2", "3", "8" and "9" occur.
constexpr TParConversao<tpIndComerc> ktpIndComerc[] = {
    {tpIndComerc::icComProdPorProdRuralPFInclusiveSegEspEfetuadaDirVarejoConsFinal, "2"},
    {tpIndComerc::icComProdPorProdRuralPFSegEspVendasPJOuIntermPF, "3"},
    {tpIndComerc::icComProdPorPFSegEspEntProgAquiAliPAA, "8"},
    {tpIndComerc::icComProdMercadoExterno, "9"},
};
// Codes "1", "2", "3", "5", "6", "7" and "9"; "4" and "8" do not occur.
constexpr TParConversao<tpTpPgto> ktpTpPgto[] = {
    {tpTpPgto::tpPgtoRemun1200, "1"}, {tpTpPgto::tpPgtoResc2299, "2"},      {tpTpPgto::tpPgtoResc2399, "3"},
    {tpTpPgto::tpPgtoRemun1202, "5"}, {tpTpPgto::tpPgtoBenefPrev1207, "6"}, {tpTpPgto::tpPgtoFerias, "7"},
    {tpTpPgto::tpPgtoCompAnt, "9"},
};
// 30 two-digit codes from "01" to "34", with gaps such as "02", "04", "09" and "32".
constexpr TParConversao<tpMotivosAfastamento> ktpMotivosAfastamento[] = {
    {tpMotivosAfastamento::mtvAcidenteDoencaTrabalho, "01"},
    {tpMotivosAfastamento::mtvAcidenteDoencaNaoTrabalho, "03"},
    {tpMotivosAfastamento::mtvAfastLicencaRegimeProprioSemRemuneracao, "05"},
    {tpMotivosAfastamento::mtvAposentadoriaInvalidez, "06"},
    {tpMotivosAfastamento::mtvAcompanhamentoFamiliaEnfermo, "07"},
    {tpMotivosAfastamento::mtvAfastamentoEmpregadoConCuradorFGTS, "08"},
    {tpMotivosAfastamento::mtvAfastLicencaRegimeProprioComRemuneracao, "10"},
    {tpMotivosAfastamento::mtvCarcere, "11"},
    {tpMotivosAfastamento::mtvCargoEletivoCeletistasGeral, "12"},
    {tpMotivosAfastamento::mtvCargoEletivoServidorPublico, "13"},
    {tpMotivosAfastamento::mtvCessaoRequisicao, "14"},
    {tpMotivosAfastamento::mtvGozoFeriasRecesso, "15"},
    {tpMotivosAfastamento::mtvLicencaRemunerada, "16"},
    {tpMotivosAfastamento::mtvLicencaMaternidade120Dias, "17"},
    {tpMotivosAfastamento::mtvLicencaMaternidadeEmpresaCidada, "18"},
    {tpMotivosAfastamento::mtvLicencaMaternidadeAbortoNaoCriminoso, "19"},
    {tpMotivosAfastamento::mtvLicencaMaternidadeAdocaoGuardaJudicial, "20"},
    {tpMotivosAfastamento::mtvLicencaNaoRemunerada, "21"},
    {tpMotivosAfastamento::mtvMandatoEleitoralSemRemuneracao, "22"},
    {tpMotivosAfastamento::mtvMandatoEleitoralComRemuneracao, "23"},
    {tpMotivosAfastamento::mtvMandatoSindical, "24"},
    {tpMotivosAfastamento::mtvMulherVitimaViolencia, "25"},
    {tpMotivosAfastamento::mtvParticipacaoCNPS, "26"},
    {tpMotivosAfastamento::mtvQualificacao, "27"},
    {tpMotivosAfastamento::mtvRepresentanteSindical, "28"},
    {tpMotivosAfastamento::mtvServicoMilitar, "29"},
    {tpMotivosAfastamento::mtvSuspensaoDisciplinar, "30"},
    {tpMotivosAfastamento::mtvServidorPublicoDisponibilidade, "31"},
    {tpMotivosAfastamento::mtvLicencaMaternidade180Dias, "33"},
    {tpMotivosAfastamento::mtvInatividadetrabalhadorAvulso90Dias, "34"},
};
// Codes "1" to "3" for the first three values, followed by tpatNao.
constexpr TParConversao<tpTpAcidTransito> ktpTpAcidTransito[] = {
    {tpTpAcidTransito::tpatAtropelamento, "1"},
    {tpTpAcidTransito::tpatColisao, "2"},
    {tpTpAcidTransito::tpatOutros, "3"},
    {tpTpAcidTransito::tpatNao, ""},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpInfOnus> ktpInfOnus[] = {
    {tpInfOnus::ocCedente, "1"},
    {tpInfOnus::ocCessionario, "2"},
    {tpInfOnus::ocCedenteCessionario, "3"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpOnusRemun> ktpOnusRemun[] = {
    {tpOnusRemun::orEmpregador, "1"},
    {tpOnusRemun::orSindicato, "2"},
    {tpOnusRemun::orEmpregadorSindicato, "3"},
};
// Uses letters: neObrigatiorio is "O" and neNaoObrigatorio is "N".
constexpr TParConversao<tpNatEstagio> ktpNatEstagio[] = {
    {tpNatEstagio::neObrigatiorio, "O"},
    {tpNatEstagio::neNaoObrigatorio, "N"},
};
// Codes "1" to "4", then "8" and "9".
constexpr TParConversao<tpNivelEstagio> ktpNivelEstagio[] = {
    {tpNivelEstagio::nvFundamental, "1"}, {tpNivelEstagio::nvMedio, "2"},    {tpNivelEstagio::nvEnsinoProfis, "3"},
    {tpNivelEstagio::nvSuperior, "4"},    {tpNivelEstagio::nvEspecial, "8"}, {tpNivelEstagio::nvMaeSocial, "9"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpCaepf> ktpCaepf[] = {
    {tpCaepf::tcContrIndividual, "1"},
    {tpCaepf::tcProdRural, "2"},
    {tpCaepf::tcSegEspecial, "3"},
};
// Seven codes, "0" to "6", with rpNaoUtiliza at "0".
constexpr TParConversao<tpRegPt> ktpRegPt[] = {
    {tpRegPt::rpNaoUtiliza, "0"},
    {tpRegPt::rpManual, "1"},
    {tpRegPt::rpMecanico, "2"},
    {tpRegPt::rpEletronico, "3"},
    {tpRegPt::rpNaoEletronicoAlternativo, "4"},
    {tpRegPt::rpEletronicoAlternativo, "5"},
    {tpRegPt::rpEletronicoOutros, "6"},
};
// Three codes, "0" to "2".
constexpr TParConversao<tpContApr> ktpContApr[] = {
    {tpContApr::caDispensado, "0"},
    {tpContApr::caDispensadoParcialmente, "1"},
    {tpContApr::caObrigado, "2"},
};
// Codes "0", "1" and "2", then cpcdObrigado at "9".
constexpr TParConversao<tpContPCD> ktpContPCD[] = {
    {tpContPCD::cpcdDispensado, "0"},
    {tpContPCD::cpcdDispensadoParcialmente, "1"},
    {tpContPCD::cpcdExigibilidadeSuspensa, "2"},
    {tpContPCD::cpcdObrigado, "9"},
};
// Three codes, "1" to "3".
constexpr TParConversao<tpInclContr> ktpInclContr[] = {
    {tpInclContr::icLocaisSemFiliais, "1"},
    {tpInclContr::icEstudoDeMercado, "2"},
    {tpInclContr::icContratacaoSuperior3Meses, "3"},
};
// Two codes, "1" and "2".
constexpr TParConversao<tpPlanRP> ktpPlanRP[] = {
    {tpPlanRP::prpPlanoPrevidenciarioOuUnico, "1"},
    {tpPlanRP::prpPlanoFinanceiro, "2"},
};
// Codes "1" to "3", then maOutros at "9".
constexpr TParConversao<tpMtvAlt> ktpMtvAlt[] = {
    {tpMtvAlt::maPromocao, "1"},
    {tpMtvAlt::maReadaptacao, "2"},
    {tpMtvAlt::maAproveitamento, "3"},
    {tpMtvAlt::maOutros, "9"},
};
// Five codes, "0" to "4".
constexpr TParConversao<tpCumprParcialAviso> ktpCumprParcialAviso[] = {
    {tpCumprParcialAviso::cpaCumprimentoTotal, "0"},
    {tpCumprParcialAviso::cpaCumprimentoParcialNovoEmprego, "1"},
    {tpCumprParcialAviso::cpaCumprimentoParcialEmpregador, "2"},
    {tpCumprParcialAviso::cpaOutrasCumprimentoParcial, "3"},
    {tpCumprParcialAviso::cpaAvisoprevioIndenizadoNaoExigivel, "4"},
};
// Codes follow table order, not the hours in the names: tpLimitado30HorasSemanais is "2" and
// tpLimitado26HorasSemanais is "3".
constexpr TParConversao<tpTmpParc> ktpTmpParc[] = {
    {tpTmpParc::tpNaoeTempoParcial, "0"},
    {tpTmpParc::tpLimitado25HorasSemanais, "1"},
    {tpTmpParc::tpLimitado30HorasSemanais, "2"},
    {tpTmpParc::tpLimitado26HorasSemanais, "3"},
};
// 20 codes. Each text repeats the two digits of its enumerator, for example ct85 pairs with "85".
// This table is built with pareada true and has no TabelaSequencial check.
constexpr TParConversao<TpClassTrib> kTpClassTrib[] = {
    {TpClassTrib::ct00, "00"}, {TpClassTrib::ct01, "01"}, {TpClassTrib::ct02, "02"}, {TpClassTrib::ct03, "03"},
    {TpClassTrib::ct04, "04"}, {TpClassTrib::ct06, "06"}, {TpClassTrib::ct07, "07"}, {TpClassTrib::ct08, "08"},
    {TpClassTrib::ct09, "09"}, {TpClassTrib::ct10, "10"}, {TpClassTrib::ct11, "11"}, {TpClassTrib::ct13, "13"},
    {TpClassTrib::ct14, "14"}, {TpClassTrib::ct21, "21"}, {TpClassTrib::ct22, "22"}, {TpClassTrib::ct60, "60"},
    {TpClassTrib::ct70, "70"}, {TpClassTrib::ct80, "80"}, {TpClassTrib::ct85, "85"}, {TpClassTrib::ct99, "99"},
};

// Wraps a built-in array as a span of its N pairs together with the name and the flag, without
// copying. The spans point to namespace-scope constexpr arrays, so they stay valid for the whole
// run.
template <typename E, std::size_t N>
constexpr TTabelaConversao<E> Tabela(std::string_view nome, const TParConversao<E> (&pares)[N], bool pareada) {
    return TTabelaConversao<E>{nome, std::span<const TParConversao<E>>(pares, N), pareada};
}
// Overload for std::array; here only kTTipoEvento, the array derived from kEventos, goes through
// it.
template <typename E, std::size_t N>
constexpr TTabelaConversao<E> Tabela(std::string_view nome, const std::array<TParConversao<E>, N>& pares,
                                     bool pareada) {
    return TTabelaConversao<E>{nome, std::span<const TParConversao<E>>(pares), pareada};
}

} // namespace

// The parameter is only a tag that picks the overload, and its value is ignored, which is why
// Descricao calls it with E{}. The table is a function-local static constexpr, built at compile
// time and returned by reference.
const TTabelaConversao<TTipoEvento>& TabelaConversao(TTipoEvento) {
    static constexpr auto t = Tabela("TTipoEvento", kTTipoEvento, false);
    // Evaluated at compile time over the 50 derived pairs, so reordering kEventos in a way that
    // fails TabelaSequencial stops the build.
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TeSocialSchema>& TabelaConversao(TeSocialSchema) {
    // Checks the 53 schema pairs in the order listed above.
    static constexpr auto t = Tabela("TeSocialSchema", kTeSocialSchema, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TLayOut>& TabelaConversao(TLayOut) {
    static constexpr auto t = Tabela("TLayOut", kTLayOut, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TVersaoeSocial>& TabelaConversao(TVersaoeSocial) {
    static constexpr auto t = Tabela("TVersaoeSocial", kTVersaoeSocial, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TModoLancamento>& TabelaConversao(TModoLancamento) {
    static constexpr auto t = Tabela("TModoLancamento", kTModoLancamento, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
// taProducao, the ideEvento default, pairs with "1" in this table.
const TTabelaConversao<TpTpAmb>& TabelaConversao(TpTpAmb) {
    static constexpr auto t = Tabela("TpTpAmb", kTpTpAmb, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpSimNao>& TabelaConversao(tpSimNao) {
    static constexpr auto t = Tabela("tpSimNao", ktpSimNao, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TpProcEmi>& TabelaConversao(TpProcEmi) {
    static constexpr auto t = Tabela("TpProcEmi", kTpProcEmi, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpInsc>& TabelaConversao(tpTpInsc) {
    static constexpr auto t = Tabela("tpTpInsc", ktpTpInsc, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TpTpInscProp>& TabelaConversao(TpTpInscProp) {
    static constexpr auto t = Tabela("TpTpInscProp", kTpTpInscProp, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TpIndCoop>& TabelaConversao(TpIndCoop) {
    static constexpr auto t = Tabela("TpIndCoop", kTpIndCoop, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TpIndConstr>& TabelaConversao(TpIndConstr) {
    static constexpr auto t = Tabela("TpIndConstr", kTpIndConstr, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TpIndDesFolha>& TabelaConversao(TpIndDesFolha) {
    static constexpr auto t = Tabela("TpIndDesFolha", kTpIndDesFolha, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TpIndOptRegEletron>& TabelaConversao(TpIndOptRegEletron) {
    static constexpr auto t = Tabela("TpIndOptRegEletron", kTpIndOptRegEletron, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpAliqRat>& TabelaConversao(tpAliqRat) {
    static constexpr auto t = Tabela("tpAliqRat", ktpAliqRat, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpProc>& TabelaConversao(tpTpProc) {
    static constexpr auto t = Tabela("tpTpProc", ktpTpProc, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndAcordoIsencaoMulta>& TabelaConversao(tpIndAcordoIsencaoMulta) {
    static constexpr auto t = Tabela("tpIndAcordoIsencaoMulta", ktpIndAcordoIsencaoMulta, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TptpInscContratante>& TabelaConversao(TptpInscContratante) {
    static constexpr auto t = Tabela("TptpInscContratante", kTptpInscContratante, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
// All 27 pairs go through the same compile-time check as the shorter tables.
const TTabelaConversao<tpuf>& TabelaConversao(tpuf) {
    static constexpr auto t = Tabela("tpuf", ktpuf, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpCodIncCP>& TabelaConversao(tpCodIncCP) {
    // Built with pareada true and without the static_assert that the neighbouring overloads apply.
    static constexpr auto t = Tabela("tpCodIncCP", ktpCodIncCP, true);
    return t;
}
const TTabelaConversao<tpCodIncIRRF>& TabelaConversao(tpCodIncIRRF) {
    static constexpr auto t = Tabela("tpCodIncIRRF", ktpCodIncIRRF, false);
    // Checked even though its codes have gaps, such as "15" followed by "31".
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpCodIncFGTS>& TabelaConversao(tpCodIncFGTS) {
    static constexpr auto t = Tabela("tpCodIncFGTS", ktpCodIncFGTS, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpCodIncSIND>& TabelaConversao(tpCodIncSIND) {
    static constexpr auto t = Tabela("tpCodIncSIND", ktpCodIncSIND, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpExtDecisao>& TabelaConversao(tpExtDecisao) {
    static constexpr auto t = Tabela("tpExtDecisao", ktpExtDecisao, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpIntervalo>& TabelaConversao(tpTpIntervalo) {
    static constexpr auto t = Tabela("tpTpIntervalo", ktpTpIntervalo, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndSubstPatronalObra>& TabelaConversao(tpIndSubstPatronalObra) {
    static constexpr auto t = Tabela("tpIndSubstPatronalObra", ktpIndSubstPatronalObra, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpindAutoria>& TabelaConversao(tpindAutoria) {
    static constexpr auto t = Tabela("tpindAutoria", ktpindAutoria, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndMatProc>& TabelaConversao(tpIndMatProc) {
    static constexpr auto t = Tabela("tpIndMatProc", ktpIndMatProc, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndRetificacao>& TabelaConversao(tpIndRetificacao) {
    static constexpr auto t = Tabela("tpIndRetificacao", ktpIndRetificacao, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndApuracao>& TabelaConversao(tpIndApuracao) {
    static constexpr auto t = Tabela("tpIndApuracao", ktpIndApuracao, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndMV>& TabelaConversao(tpIndMV) {
    static constexpr auto t = Tabela("tpIndMV", ktpIndMV, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndSimples>& TabelaConversao(tpIndSimples) {
    static constexpr auto t = Tabela("tpIndSimples", ktpIndSimples, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpNatAtividade>& TabelaConversao(tpNatAtividade) {
    static constexpr auto t = Tabela("tpNatAtividade", ktpNatAtividade, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpTributo>& TabelaConversao(tpTpTributo) {
    static constexpr auto t = Tabela("tpTpTributo", ktpTpTributo, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpGrauExp>& TabelaConversao(tpGrauExp) {
    static constexpr auto t = Tabela("tpGrauExp", ktpGrauExp, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndNIF>& TabelaConversao(tpIndNIF) {
    static constexpr auto t = Tabela("tpIndNIF", ktpIndNIF, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIdeSubteto>& TabelaConversao(tpIdeSubteto) {
    static constexpr auto t = Tabela("tpIdeSubteto", ktpIdeSubteto, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndSitPF>& TabelaConversao(tpIndSitPF) {
    static constexpr auto t = Tabela("tpIndSitPF", ktpIndSitPF, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndSitPJ>& TabelaConversao(tpIndSitPJ) {
    static constexpr auto t = Tabela("tpIndSitPJ", ktpIndSitPJ, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpRubr>& TabelaConversao(tpTpRubr) {
    static constexpr auto t = Tabela("tpTpRubr", ktpTpRubr, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpSitCargo>& TabelaConversao(tpSitCargo) {
    static constexpr auto t = Tabela("tpSitCargo", ktpSitCargo, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpAcumCargo>& TabelaConversao(tpAcumCargo) {
    static constexpr auto t = Tabela("tpAcumCargo", ktpAcumCargo, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpContagemEsp>& TabelaConversao(tpContagemEsp) {
    static constexpr auto t = Tabela("tpContagemEsp", ktpContagemEsp, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpUtilizEPC>& TabelaConversao(tpUtilizEPC) {
    static constexpr auto t = Tabela("tpUtilizEPC", ktpUtilizEPC, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpUtilizEPI>& TabelaConversao(tpUtilizEPI) {
    static constexpr auto t = Tabela("tpUtilizEPI", ktpUtilizEPI, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpLocalAmb>& TabelaConversao(tpLocalAmb) {
    static constexpr auto t = Tabela("tpLocalAmb", ktpLocalAmb, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpAcConv>& TabelaConversao(tpTpAcConv) {
    static constexpr auto t = Tabela("tpTpAcConv", ktpTpAcConv, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndSusp>& TabelaConversao(tpIndSusp) {
    // Like tpCodIncCP and TpClassTrib, this table is built with pareada true and has no
    // static_assert.
    static constexpr auto t = Tabela("tpIndSusp", ktpIndSusp, true);
    return t;
}
const TTabelaConversao<tpTpInscAmbTab>& TabelaConversao(tpTpInscAmbTab) {
    static constexpr auto t = Tabela("tpTpInscAmbTab", ktpTpInscAmbTab, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpCnh>& TabelaConversao(tpCnh) {
    static constexpr auto t = Tabela("tpCnh", ktpCnh, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpClassTrabEstrang>& TabelaConversao(tpClassTrabEstrang) {
    static constexpr auto t = Tabela("tpClassTrabEstrang", ktpClassTrabEstrang, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpDep>& TabelaConversao(tpTpDep) {
    static constexpr auto t = Tabela("tpTpDep", ktpTpDep, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpRegTrab>& TabelaConversao(tpTpRegTrab) {
    static constexpr auto t = Tabela("tpTpRegTrab", ktpTpRegTrab, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpRegPrev>& TabelaConversao(tpTpRegPrev) {
    static constexpr auto t = Tabela("tpTpRegPrev", ktpTpRegPrev, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpAdmissao>& TabelaConversao(tpTpAdmissao) {
    static constexpr auto t = Tabela("tpTpAdmissao", ktpTpAdmissao, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpIndAdmissao>& TabelaConversao(tpTpIndAdmissao) {
    static constexpr auto t = Tabela("tpTpIndAdmissao", ktpTpIndAdmissao, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpRegJor>& TabelaConversao(tpTpRegJor) {
    static constexpr auto t = Tabela("tpTpRegJor", ktpTpRegJor, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpOpcFGTS>& TabelaConversao(tpOpcFGTS) {
    static constexpr auto t = Tabela("tpOpcFGTS", ktpOpcFGTS, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndProvim>& TabelaConversao(tpIndProvim) {
    static constexpr auto t = Tabela("tpIndProvim", ktpIndProvim, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpProv>& TabelaConversao(tpTpProv) {
    static constexpr auto t = Tabela("tpTpProv", ktpTpProv, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpUndSalFixo>& TabelaConversao(tpUndSalFixo) {
    static constexpr auto t = Tabela("tpUndSalFixo", ktpUndSalFixo, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpContr>& TabelaConversao(tpTpContr) {
    static constexpr auto t = Tabela("tpTpContr", ktpTpContr, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpJornada>& TabelaConversao(tpTpJornada) {
    static constexpr auto t = Tabela("tpTpJornada", ktpTpJornada, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpDia>& TabelaConversao(tpTpDia) {
    static constexpr auto t = Tabela("tpTpDia", ktpTpDia, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpAso>& TabelaConversao(tpTpAso) {
    static constexpr auto t = Tabela("tpTpAso", ktpTpAso, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpResAso>& TabelaConversao(tpResAso) {
    static constexpr auto t = Tabela("tpResAso", ktpResAso, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpInterprExm>& TabelaConversao(tpInterprExm) {
    static constexpr auto t = Tabela("tpInterprExm", ktpInterprExm, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpOrdExame>& TabelaConversao(tpOrdExame) {
    static constexpr auto t = Tabela("tpOrdExame", ktpOrdExame, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndResult>& TabelaConversao(tpIndResult) {
    static constexpr auto t = Tabela("tpIndResult", ktpIndResult, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpCat>& TabelaConversao(tpTpCat) {
    static constexpr auto t = Tabela("tpTpCat", ktpTpCat, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpRegistrador>& TabelaConversao(tpTpRegistrador) {
    static constexpr auto t = Tabela("tpTpRegistrador", ktpTpRegistrador, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIniciatCAT>& TabelaConversao(tpIniciatCAT) {
    static constexpr auto t = Tabela("tpIniciatCAT", ktpIniciatCAT, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpLocal>& TabelaConversao(tpTpLocal) {
    static constexpr auto t = Tabela("tpTpLocal", ktpTpLocal, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpLateralidade>& TabelaConversao(tpLateralidade) {
    static constexpr auto t = Tabela("tpLateralidade", ktpLateralidade, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIdeOC>& TabelaConversao(tpIdeOC) {
    static constexpr auto t = Tabela("tpIdeOC", ktpIdeOC, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpAvPrevio>& TabelaConversao(tpTpAvPrevio) {
    static constexpr auto t = Tabela("tpTpAvPrevio", ktpTpAvPrevio, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpMtvCancAvPrevio>& TabelaConversao(tpMtvCancAvPrevio) {
    static constexpr auto t = Tabela("tpMtvCancAvPrevio", ktpMtvCancAvPrevio, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpReint>& TabelaConversao(tpTpReint) {
    static constexpr auto t = Tabela("tpTpReint", ktpTpReint, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpNrLeiAnistia>& TabelaConversao(tpNrLeiAnistia) {
    static constexpr auto t = Tabela("tpNrLeiAnistia", ktpNrLeiAnistia, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpContribSind>& TabelaConversao(tpTpContribSind) {
    static constexpr auto t = Tabela("tpTpContribSind", ktpTpContribSind, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndSubstPatrOpPort>& TabelaConversao(tpIndSubstPatrOpPort) {
    static constexpr auto t = Tabela("tpIndSubstPatrOpPort", ktpIndSubstPatrOpPort, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIdAquis>& TabelaConversao(tpIdAquis) {
    static constexpr auto t = Tabela("tpIdAquis", ktpIdAquis, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpIndComerc>& TabelaConversao(tpIndComerc) {
    static constexpr auto t = Tabela("tpIndComerc", ktpIndComerc, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpPgto>& TabelaConversao(tpTpPgto) {
    static constexpr auto t = Tabela("tpTpPgto", ktpTpPgto, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpMotivosAfastamento>& TabelaConversao(tpMotivosAfastamento) {
    // Checks the 30 pairs of the afastamento table.
    static constexpr auto t = Tabela("tpMotivosAfastamento", ktpMotivosAfastamento, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTpAcidTransito>& TabelaConversao(tpTpAcidTransito) {
    static constexpr auto t = Tabela("tpTpAcidTransito", ktpTpAcidTransito, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpInfOnus>& TabelaConversao(tpInfOnus) {
    static constexpr auto t = Tabela("tpInfOnus", ktpInfOnus, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpOnusRemun>& TabelaConversao(tpOnusRemun) {
    static constexpr auto t = Tabela("tpOnusRemun", ktpOnusRemun, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpNatEstagio>& TabelaConversao(tpNatEstagio) {
    static constexpr auto t = Tabela("tpNatEstagio", ktpNatEstagio, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpNivelEstagio>& TabelaConversao(tpNivelEstagio) {
    static constexpr auto t = Tabela("tpNivelEstagio", ktpNivelEstagio, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpCaepf>& TabelaConversao(tpCaepf) {
    static constexpr auto t = Tabela("tpCaepf", ktpCaepf, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpRegPt>& TabelaConversao(tpRegPt) {
    static constexpr auto t = Tabela("tpRegPt", ktpRegPt, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpContApr>& TabelaConversao(tpContApr) {
    static constexpr auto t = Tabela("tpContApr", ktpContApr, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpContPCD>& TabelaConversao(tpContPCD) {
    static constexpr auto t = Tabela("tpContPCD", ktpContPCD, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpInclContr>& TabelaConversao(tpInclContr) {
    static constexpr auto t = Tabela("tpInclContr", ktpInclContr, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpPlanRP>& TabelaConversao(tpPlanRP) {
    static constexpr auto t = Tabela("tpPlanRP", ktpPlanRP, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpMtvAlt>& TabelaConversao(tpMtvAlt) {
    static constexpr auto t = Tabela("tpMtvAlt", ktpMtvAlt, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpCumprParcialAviso>& TabelaConversao(tpCumprParcialAviso) {
    static constexpr auto t = Tabela("tpCumprParcialAviso", ktpCumprParcialAviso, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<tpTmpParc>& TabelaConversao(tpTmpParc) {
    static constexpr auto t = Tabela("tpTmpParc", ktpTmpParc, false);
    static_assert(TabelaSequencial(t.pares));
    return t;
}
const TTabelaConversao<TpClassTrib>& TabelaConversao(TpClassTrib) {
    // The third table built with pareada true; like the other two, it skips the TabelaSequencial
    // check.
    static constexpr auto t = Tabela("TpClassTrib", kTpClassTrib, true);
    return t;
}

// Searches the 50 rows in order and returns the first match. Examples: teS1200 gives "evtRemun",
// teS2100 gives "S-2100", and teS5001 gives an empty string. A type absent from kEventos also
// gives an empty string.
std::string ElementoEvento(TTipoEvento tipo) {
    for (const auto& e : kEventos)
        if (e.tipo == tipo) return std::string(e.elemento);
    return {};
}

// Same search as ElementoEvento. teS1298 gives schevtReabreEvper, while teS1220 and the returned
// events give schErro, as does any type not in kEventos.
TeSocialSchema SchemaEvento(TTipoEvento tipo) {
    for (const auto& e : kEventos)
        if (e.tipo == tipo) return e.schema;
    return schErro;
}

// Converts through the schema table, so schevtReabreEvper gives "evtReabreEvPer".
std::string TextoSchema(TeSocialSchema schema) {
    return TextoDe(schema);
}

namespace {
// For each row, builds antes + element + depois and returns the first row whose target occurs
// anywhere in texto; ok reports whether any row matched. Example: for a text containing
// "<evtTabRubrica", the targets "<evtInfoEmpregador" and "<evtTabEstab" fail, then row 2 matches
// and the result is teS1010.
TTipoEvento ProcuraEvento(std::string_view texto, std::string_view antes, std::string_view depois, bool& ok) {
    // Stops before the rows with an empty element: for them the target would be just "<" or "[]",
    // which could match any text.
    for (std::size_t i = 0; i < kEventosComElemento; ++i) {
        std::string alvo;
        alvo.append(antes).append(kEventos[i].elemento).append(depois);
        if (texto.find(alvo) != std::string_view::npos) {
            ok = true;
            return kEventos[i].tipo;
        }
    }
    // When nothing matched, ok is false and the type of row 0 (teS1000) is returned, so callers
    // must test ok rather than the returned type.
    ok = false;
    return kEventos[0].tipo;
}
} // namespace

// Only "<" is added, so a tag that begins with a listed element also matches, and a match anywhere
// in the document counts. The earliest listed row that matches wins.
TTipoEvento TipoEventoDoXML(std::string_view xml, bool& ok) {
    return ProcuraEvento(xml, "<", "", ok);
}

// Both brackets are required, so "[evtDeslig]" gives teS2299, while a longer or shorter name
// inside brackets does not match that row.
TTipoEvento TipoEventoDaSecao(std::string_view texto, bool& ok) {
    return ProcuraEvento(texto, "[", "]", ok);
}

// Only ve02_04_02 maps to 2.0402; every other value falls to 2.0401.
double NumeroVersao(TVersaoeSocial versao) {
    return versao == TVersaoeSocial::ve02_04_02 ? 2.0402 : 2.0401;
}

// Covers both layouts. The return after the switch runs only for a value outside the two
// enumerators and gives schErro.
TeSocialSchema SchemaDoLayout(TLayOut layout) {
    switch (layout) {
    case TLayOut::LayEnvioLoteEventos:
        return schEnvioLoteEventos;
    case TLayOut::LayConsultaLoteEventos:
        return schConsultaLoteEventos;
    }
    return schErro;
}

namespace {
// Builds a type-erased description of the table for E: its name, its pair count (27 for tpuf), its
// pareada flag, and two captureless converters that work through int.
template <typename E> TDescricaoTabela Descricao() {
    const TTabelaConversao<E>& t = TabelaConversao(E{});
    // The first converter casts the int to E and returns TextoDe. The second converts the text
    // with ValorDe<E>, which sets ok, and casts the result back to int.
    return TDescricaoTabela{t.nome, t.pares.size(), t.pareada, [](int v) { return TextoDe(static_cast<E>(v)); },
                            [](std::string_view s, bool& ok) { return static_cast<int>(ValorDe<E>(s, ok)); }};
}
} // namespace

// The array is a function-local static, initialized once on the first call even when threads call
// concurrently. Later calls return a span over the same entries, in the order listed.
std::span<const TDescricaoTabela> TabelasDeConversao() {
    static const TDescricaoTabela tabelas[] = {
        Descricao<TTipoAmbiente>(),
        Descricao<TTipoEmissao>(),
        Descricao<TTipoEvento>(),
        Descricao<TeSocialSchema>(),
        Descricao<TLayOut>(),
        Descricao<TVersaoeSocial>(),
        Descricao<TModoLancamento>(),
        Descricao<TpTpAmb>(),
        Descricao<tpSimNao>(),
        Descricao<TpProcEmi>(),
        Descricao<tpTpInsc>(),
        Descricao<TpTpInscProp>(),
        Descricao<TpIndCoop>(),
        Descricao<TpIndConstr>(),
        Descricao<TpIndDesFolha>(),
        Descricao<TpIndOptRegEletron>(),
        Descricao<tpAliqRat>(),
        Descricao<tpTpProc>(),
        Descricao<tpIndAcordoIsencaoMulta>(),
        Descricao<TptpInscContratante>(),
        Descricao<tpuf>(),
        Descricao<tpCodIncCP>(),
        Descricao<tpCodIncIRRF>(),
        Descricao<tpCodIncFGTS>(),
        Descricao<tpCodIncSIND>(),
        Descricao<tpExtDecisao>(),
        Descricao<tpTpIntervalo>(),
        Descricao<tpIndSubstPatronalObra>(),
        Descricao<tpindAutoria>(),
        Descricao<tpIndMatProc>(),
        Descricao<tpIndRetificacao>(),
        Descricao<tpIndApuracao>(),
        Descricao<tpIndMV>(),
        Descricao<tpIndSimples>(),
        Descricao<tpNatAtividade>(),
        Descricao<tpTpTributo>(),
        Descricao<tpGrauExp>(),
        Descricao<tpIndNIF>(),
        Descricao<tpIdeSubteto>(),
        Descricao<tpIndSitPF>(),
        Descricao<tpIndSitPJ>(),
        Descricao<tpTpRubr>(),
        Descricao<tpSitCargo>(),
        Descricao<tpAcumCargo>(),
        Descricao<tpContagemEsp>(),
        Descricao<tpUtilizEPC>(),
        Descricao<tpUtilizEPI>(),
        Descricao<tpLocalAmb>(),
        Descricao<tpTpAcConv>(),
        Descricao<tpIndSusp>(),
        Descricao<tpTpInscAmbTab>(),
        Descricao<tpCnh>(),
        Descricao<tpClassTrabEstrang>(),
        Descricao<tpTpDep>(),
        Descricao<tpTpRegTrab>(),
        Descricao<tpTpRegPrev>(),
        Descricao<tpTpAdmissao>(),
        Descricao<tpTpIndAdmissao>(),
        Descricao<tpTpRegJor>(),
        Descricao<tpOpcFGTS>(),
        Descricao<tpIndProvim>(),
        Descricao<tpTpProv>(),
        Descricao<tpUndSalFixo>(),
        Descricao<tpTpContr>(),
        Descricao<tpTpJornada>(),
        Descricao<tpTpDia>(),
        Descricao<tpTpAso>(),
        Descricao<tpResAso>(),
        Descricao<tpInterprExm>(),
        Descricao<tpOrdExame>(),
        Descricao<tpIndResult>(),
        Descricao<tpTpCat>(),
        Descricao<tpTpRegistrador>(),
        Descricao<tpIniciatCAT>(),
        Descricao<tpTpLocal>(),
        Descricao<tpLateralidade>(),
        Descricao<tpIdeOC>(),
        Descricao<tpTpAvPrevio>(),
        Descricao<tpMtvCancAvPrevio>(),
        Descricao<tpTpReint>(),
        Descricao<tpNrLeiAnistia>(),
        Descricao<tpTpContribSind>(),
        Descricao<tpIndSubstPatrOpPort>(),
        Descricao<tpIdAquis>(),
        Descricao<tpIndComerc>(),
        Descricao<tpTpPgto>(),
        Descricao<tpMotivosAfastamento>(),
        Descricao<tpTpAcidTransito>(),
        Descricao<tpInfOnus>(),
        Descricao<tpOnusRemun>(),
        Descricao<tpNatEstagio>(),
        Descricao<tpNivelEstagio>(),
        Descricao<tpCaepf>(),
        Descricao<tpRegPt>(),
        Descricao<tpContApr>(),
        Descricao<tpContPCD>(),
        Descricao<tpInclContr>(),
        Descricao<tpPlanRP>(),
        Descricao<tpMtvAlt>(),
        Descricao<tpCumprParcialAviso>(),
        Descricao<tpTmpParc>(),
        Descricao<TpClassTrib>(),
    };
    // The span's size is deduced from the array, so adding a Descricao entry above lengthens the
    // result without any other change.
    return tabelas;
}

} // namespace tarvex
