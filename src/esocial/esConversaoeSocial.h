#pragma once
// The eSocial enumerations of layout 2.4 and their code texts. The event model stores every coded
// field as one of these values; the writers emit TextoDe(value) as a text field and the readers
// turn texts back with ValorDe<E>(text, ok). Every enumeration has one data table in
// esConversaoeSocial.cpp (see TabelaConversao.h for the plain and paired forms). Also: the event
// types with their element names and schemas, the schemas, the layout versions, the web-service
// operations and a few types without code texts.
//
//   TextoDe(tpSimNao::tpSim)              -> "S"
//   bool ok; ValorDe<tpSimNao>("n", ok)   -> tpSimNao::tpNao, ok true (case ignored)
//   ValorDe<tpSimNao>("X", ok)            -> tpSimNao::tpSim, ok false (first value)
#include "esocial/TabelaConversao.h"
#include "esocial/xmlConversao.h"

#include <span>
#include <string>
#include <string_view>

namespace tarvex {

// Event types. Text "S-" + the four digits; the first 44 also have an element name and a schema.
enum class TTipoEvento {
    teS1000,
    teS1005,
    teS1010,
    teS1020,
    teS1030,
    teS1035,
    teS1040,
    teS1050,
    teS1060,
    teS1070,
    teS1080,
    teS2100,
    teS1200,
    teS1202,
    teS1207,
    teS1210,
    teS1220,
    teS1250,
    teS1260,
    teS1270,
    teS1280,
    teS1295,
    teS1298,
    teS1299,
    teS1300,
    teS2190,
    teS2200,
    teS2205,
    teS2206,
    teS2210,
    teS2220,
    teS2230,
    teS2240,
    teS2241,
    teS2250,
    teS2260,
    teS2298,
    teS2299,
    teS2300,
    teS2305,
    teS2306,
    teS2399,
    teS2400,
    teS3000,
    teS4000,
    teS4999,
    teS5001,
    teS5002,
    teS5011,
    teS5012
};

// Schemas used for validation. The schema text is the name without "sch" (schevtTabRubrica gives
// evtTabRubrica); schevtReabreEvper gives evtReabreEvPer, the spelling of the official schema file
// (file names are case-sensitive).
enum class TeSocialSchema {
    schErro,
    schConsultaLoteEventos,
    schEnvioLoteEventos,
    schevtAdesao,
    schevtAdmissao,
    schevtAdmPrelim,
    schevtAfastTemp,
    schevtAltCadastral,
    schevtAltContratual,
    schevtAqProd,
    schevtAvPrevio,
    schevtBasesTrab,
    schevtBenPrRP,
    schevtCadInicial,
    schevtCAT,
    schevtCdBenPrRP,
    schevtComProd,
    schevtContratAvNP,
    schevtContrSindPatr,
    schevtConvInterm,
    schevtCS,
    schevtDeslig,
    schevtExclusao,
    schevtExpRisco,
    schevtFechaEvPer,
    schevtInfoComplPer,
    schevtInfoEmpregador,
    schevtInsApo,
    schevtIrrf,
    schevtIrrfBenef,
    schevtMonit,
    schevtPgtos,
    schevtReabreEvper,
    schevtReintegr,
    schevtRemun,
    schevtRmnRPPS,
    schevtTabAmbiente,
    schevtTabCargo,
    schevtTabCarreira,
    schevtTabEstab,
    schevtTabFuncao,
    schevtTabHorTur,
    schevtTabLotacao,
    schevtTabOperPort,
    schevtTabProcesso,
    schevtTabRubrica,
    schevtTotConting,
    schevtTSVAltContr,
    schevtTSVInicio,
    schevtTSVTermino,
    schRetornoEnvioLoteEventos,
    schRetornoEvento,
    schRetornoProcessamentoLote
};

// Web-service operations.
enum class TLayOut { LayEnvioLoteEventos, LayConsultaLoteEventos };

// Layout versions; the text forms namespaces and schema file names.
enum class TVersaoeSocial { ve02_04_01, ve02_04_02 };

// Operation of a table event; the texts are the names of the groups that wrap its body.
enum class TModoLancamento { mlInclusao, mlAlteracao, mlExclusao };

// Kind of employer (no code texts); steers the employer number in event ids and ideEmpregador.
enum class TEmpregador {
    tePessoaJuridica,
    teOrgaoPublico,
    tePessoaFisica,
    teOrgaoPublicoExecutivoFederal,
    teOrgaoPublicoLegislativoFederal,
    teOrgaoPublicoJudiciarioFederal,
    teOrgaoPublicoAutonomoFederal
};

// Status of the component while it works (no code texts).
enum class TStatuseSocial { stIdle, stEnvLoteEventos, stConsultaLote };

// The four kinds of exchanged documents (no code texts).
enum class TeSocialEventos { eseEnvioLote, eseRetornoLote, eseEnvioConsulta, eseRetornoConsulta };

// Present in the model, never written (no code texts).
enum class tpOrigemAltAfast { oaaPorIniciativaDoEmpregador, oaaRevisaoAdministrativa, oaaDeterminacaoJudicial };
enum class tpPensaoAlim {
    paNaoExistePensaoAlimenticia,
    paPercentualDePensaoAlimenticia,
    paValorDePensaoAlimenticia,
    paPercentualeValordePensaoAlimenticia
};

// Domain enumerations, each with the eSocial field(s) written from it.
// tpAmb
enum class TpTpAmb { taProducao, taProducaoRestrita };
// every yes/no field (e.g. indEtt, depIRRF, cadIni)
enum class tpSimNao { tpSim, tpNao };
// procEmi
enum class TpProcEmi { peAplicEmpregador, peAplicGovernamental };
// tpInsc, tpInscAdq, tpInscProd
enum class tpTpInsc { tiCNPJ, tiCPF, tiCAEPF, tiCNO };
// tpInscProp
enum class TpTpInscProp { tpCNPJ, tpCPF };
// indCoop
enum class TpIndCoop { icNaoecooperativa, icCooperativadeTrabalho, icCooperativadeProducao, icOutrasCooperativas };
// indConstr
enum class TpIndConstr { iconNaoeConstrutora, iconEmpresaConstrutora };
// indDesFolha
enum class TpIndDesFolha { idfNaoAplicavel, idfEmpresaenquadradanosArt7_9 };
// indOptRegEletron
enum class TpIndOptRegEletron { iorNaooptou, iorOptoupeloregistro };
// aliqRat
enum class tpAliqRat { arat1, arat2, arat3 };
// tpProc
enum class tpTpProc { tpAdministrativo, tpJudicial, tpINSS, tpFAP };
// indAcordoIsenMulta
enum class tpIndAcordoIsencaoMulta { iaiSemacordo, iaiComacordo };
// tpInscContrat
enum class TptpInscContratante { icCNPJ, icCPF };
// uf, ufCRM, ufCnh, ufConsClasse, ufOC
enum class tpuf {
    ufAC,
    ufAL,
    ufAP,
    ufAM,
    ufBA,
    ufCE,
    ufDF,
    ufES,
    ufGO,
    ufMA,
    ufMT,
    ufMS,
    ufMG,
    ufPA,
    ufPB,
    ufPR,
    ufPE,
    ufPI,
    ufRJ,
    ufRN,
    ufRS,
    ufRO,
    ufRR,
    ufSC,
    ufSP,
    ufSE,
    ufTO
};
// codIncCP
enum class tpCodIncCP {
    cicNaoeBasedeCalculo,
    cicNaoeBasedeCalculoAcordoInternacionalPrevidenciaSocial,
    cicBasedeCalculodoSalariodeContribuicaoMensal,
    cicBasedeCalculodaContribPrevsobre13oSalario,
    cicBasedeCalculodaContribExclusivaEmpregadorMensal,
    cicBasedeCalculodaContribExclusivaEmpregador13oSalario,
    cicBasedeCalculodaContribExclusivaSeguradoMensal,
    cicBasedeCalculodaContribExclusivaSegurado13oSalario,
    cicBasedeCalculodaContribPrevSalMaternidade,
    cicBasedeCalculodaContribPrevSalMaternidade13oSalario,
    ciBasedeCalcContribPrevAuxilioDoencaRegPropriodePrevSocial,
    ciBasedeCalcContribPrevAuxDoenca13oSalDoencaRegPropPrevSocial,
    cicBasedeCalculodaContribMaternidadeINSS,
    cicBasedeCalculodaContribMaternidade13INSS,
    cicContribuicaoDescontadadoSegurado,
    cicContribuicaoDescontadadoSegurado13oSalario,
    cicContribuicaoDescontadadoSeguradoSEST,
    cicContribuicaoDescontadadoSeguradoSENAT,
    cicSalarioFamilia,
    ciComplementodeSalMinRegimePropriodePrevSocial,
    cicIncidsuspensajudicialBCSCMensal,
    cicIncidsuspensajudicialBC13oSalario,
    cicIncidsuspensajudicialBCSalMaternidade,
    cicIncidsuspensajudicialBCSalMaternidade13oSalario,
    cicIncidExclusivaEmpregadorMensal,
    cicIncidExclusivaEmpregador13osalario,
    cicIncidExclusivaEmpregadorSalMaternidade,
    cicIncidExclusivaEmpregadorSalMaternidade13oSalario
};
// codIncIRRF, tpBcIRRF
enum class tpCodIncIRRF {
    ciiNaoeBasedeCalculo,
    ciiNaoeBasedeCalculoAcordoInternacional,
    ciiOutrasVerbasNaoConsideradas,
    ciiBasedeCalculoIRRFRemMensal,
    ciiBasedeCalculoIRRF13oSalario,
    ciiBasedeCalculoIRRFFerias,
    ciiBasedeCalculoIRRFPLR,
    ciiBasedeCalculoIRRFRRA,
    ciiValorIRRFRemMensal,
    ciiValorIRRF13oSalario,
    ciiValorIRRFFerias,
    ciiValorIRRFPLR,
    ciiValorIRRFPLRRRA,
    ciPrevSocialOficialRemMensal,
    ciPrevSocialOficial13Salario,
    ciPrevSocialOficialFerias,
    ciPrevSocialOficialRRA,
    ciPrevPrivadaSalarioMensal,
    ciPrevPrivada13Salario,
    ciPensaoAlimenticiaRemMensal,
    ciPensaoAlimenticia13Salario,
    ciPensaoAlimenticiaFerias,
    ciPensaoAlimenticiaPLR,
    ciPensaoAlimenticiaRRA,
    ciFundoAposentadoriaProgIndFAPIRemMensal,
    ciFundoAposentadoriaProgIndFAPI13Salario,
    ciFundacaoPrevCompServidorPubFederalFunprespRemMensal,
    ciFundacaoPrevCompServidorPubFederalFunpresp13Salario,
    ciParcelaIsenta65AnosRemMensal,
    ciParcelaIsenta65Anos13Salario,
    ciDiaria,
    ciAjudaDeCusto,
    ciIndenizacaoRescisaoContratoInclusiveAtituloPDV,
    ciAbonoPecuniario,
    ciPensaoAposOureformaPorMolestiaGraveOuAcidServicoRemMensal,
    ciPensaoAposOureformaPorMolestiaGraveOuAcidServico13Salario,
    ciValPagosATitOuSocioMicroEmpOuEmpPeqPorteExcProLaboreEAlugueis,
    ciOutros,
    ciDepositoJudicial,
    ciCompJudicialAnoCalendario,
    ciCompJudicialAnosAnteriores,
    ciiIncidenciasuspensajudicialBCIRRF,
    ciiIncidenciasuspensajudicialBCIRRF13Salario,
    ciiIncidenciasuspensajudicialBCIRRFFerias,
    ciiIncidenciasuspensajudicialBCIRRFPLR,
    ciiIncidenciasuspensajudicialBCIRRFRRA
};
// codIncFGTS
enum class tpCodIncFGTS {
    cdfNaoeBasedeCalculo,
    cdfBasedeCalculoFGTS,
    cdfBasedeCalculoFGTS13Sal,
    cdfBasedeCalculoFGTSRescisorio,
    cdfIncidenciadecisaojudicial
};
// codIncSIND
enum class tpCodIncSIND {
    cisNaoebasedecalculo,
    cisBasedecalculo,
    cisValorlaboraldescontada,
    cisIncidenciasuspensajudicial
};
// extDecisao
enum class tpExtDecisao { edContribPatronais, edContribPatronaisSegurados };
// tpInterv
enum class tpTpIntervalo { tinHorarioFixo, tinHorarioVariavel };
// indSubstPatrObra
enum class tpIndSubstPatronalObra { ispPatronalSubstituida, ispPatronalNaoSubstituida };
// (not written by the events of this system)
enum class tpindAutoria { iaProprioContribuinte, iaOutraEntidade };
// (not written by the events of this system)
enum class tpIndMatProc {
    impTributaria,
    impAutorizacaoTrabalhadorMenor,
    impDispensaPCD,
    impDispensaAprendiz,
    impSegurancaoeSaudeTrabalhador,
    impConversaoLicencaSaudeAcidenteTrabalho,
    impFGTS,
    impContribuicaoSindical,
    impOutros
};
// indRetif
enum class tpIndRetificacao { ireOriginal, ireRetificacao };
// indApuracao
enum class tpIndApuracao { iapuMensal, ipaAnual };
// indMV
enum class tpIndMV { imvDescontadaempregador, imvDescontadaoutras, imvSobrelimite };
// indSimples
enum class tpIndSimples { idsNenhum, idsIntegralmente, idsNaosubstituida, idsConcomitante };
// natAtividade
enum class tpNatAtividade { navNaoInformar, navUrbano, navRural };
// tpTrib
enum class tpTpTributo { tptIRRF, tptPrevidenciaria, tptFGTS, tptContribSind };
// grauExp
enum class tpGrauExp { ge1, ge2, ge3, ge4 };
// indNIF
enum class tpIndNIF { infBeneficiaNIF, infDispensadoNIF, infPaisnaoNIF };
// (not written by the events of this system)
enum class tpIdeSubteto { isExecutivo, isLegislativo, isJudiciario, isTodosPoderes };
// indSitPF
enum class tpIndSitPF { isPFSitNormal, isPFEncerrEspolio, isPFSaidaPaisCaraterPermanente };
// indSitPJ
enum class tpIndSitPJ { isPJSitNormal, isPJExtincao, isPJFusao, isPJCisao, isPJIncorporacao };
// tpRubr
enum class tpTpRubr { tpVencimento, tpDesconto, tpInformativa, tpInformativaDedutora };
// sitCargo
enum class tpSitCargo { scCriacao, scExtincao, scReestruturacao };
// acumCargo
enum class tpAcumCargo { acNaoAcumulavel, acProfSaude, acProfessor, acTecCientifico };
// contagemEsp
enum class tpContagemEsp {
    ceNao,
    ceProfInfantilFundamentalMedio,
    ceProfEnsSuperiorMagistradoMembroMinisPublicoTribContas,
    ceAtividadedeRisco
};
// (not written by the events of this system)
enum class tpUtilizEPC { uEPCNaoAplica, uEPCNaoUtilizado, uEPCUtilizado };
// (not written by the events of this system)
enum class tpUtilizEPI { uEPINaoAplica, uEPINaoUtilizado, uEPIUtilizado };
// localAmb
enum class tpLocalAmb { laEstabProprioEmpregador, laEstabTerceiro };
// tpAcConv
enum class tpTpAcConv {
    tacAcordoColTrab,
    tacLegislacaoFederalEstadualMunicipalDistrital,
    tacConvencaoColTrab,
    tacSetencNormativa,
    tacConversaoLicenSaudeAcidTrabalho,
    tacOutrasVerbas
};
// indSusp
enum class tpIndSusp {
    siLiminarMandadoSeguranca,
    siDepositoJudicial,
    siDepositoAdministrativo,
    siAntecipacaoTutela,
    siLiminarMedidaCautelar,
    siSentencaMandadoSegurancaFavoravelContribuinte,
    siSentencaAcaoOrdinariaFavContribuinteConfirmadaPeloTRF,
    siAcordaoTRFFavoravelContribuinte,
    siAcordaoSTJRecursoEspecialFavoravelContribuinte,
    siAcordaoSTFRecursoExtraordinarioFavoravelContribuinte,
    siSentenca1instanciaNaoTransitadaJulgadoEfeitoSusp,
    siContestacaoAdministrativaFAP,
    siDecisaoDefinitivaAFavorDoContribuinte,
    siSemSuspensaoDaExigibilidade
};
// tpInsc
enum class tpTpInscAmbTab { atCNPJ, atCAEPF };
// categoriaCnh
enum class tpCnh { cnA, cnB, cnC, cnD, cnE, cnAB, cnAC, cnAD, cnAE };
// classTrabEstrang
enum class tpClassTrabEstrang {
    ctVistoPermanente,
    ctVistoTemporario,
    ctAsilado,
    ctRefugiado,
    ctSolicitanteRefugio,
    ctResidentePaisFrontBrasil,
    ctDefFisicoMais51Anos,
    ctComResidenciaProvAnistiadoSituacaoIrregular,
    ctPermanenciaBrasilRazaoFilhosOuConjugeBras,
    ctBeneficiadoAcordoPaisesMercosul,
    ctDependenteAgenteDiplomaticoOuConsular,
    ctBeneficiadoTratadoAmizade
};
// tpDep
enum class tpTpDep {
    tdConjuge,
    tdCompanheiroComFilhoOuVivaMais5Anos,
    tdFilhoOuEnteado,
    tdFilhoOuEnteadoUniverOuEscolaTec,
    tdIrmaoNetoBisnetoGuardaJudicial,
    tdIrmaoNetoBisnetoUniverOuEscolaTecGuardaJudicial,
    tdPaisAvosBisavos,
    tdMenorPobreGuardaJudicial,
    tdPessoaIncapazTutorOuCurador,
    tdExConjuge,
    tdAgregadoOutros
};
// tpRegTrab
enum class tpTpRegTrab { trCLT, trEstatutario };
// tpRegPrev
enum class tpTpRegPrev { rpRGPS, rpRPPS, rpRPPE };
// tpAdmissao
enum class tpTpAdmissao {
    taAdmissao,
    taTransfEmpresaMesmoGrupoEconomico,
    taTransfEmpresaConsorciadaOuDeConsorcio,
    taTransfPorMotivoSucessaoIncorporacaoCisaoOuFuso,
    taTransfEmpregadoDomesticoParaOutroRepresentanteMesmaFamiliar
};
// indAdmissao
enum class tpTpIndAdmissao { iaNormal, iaDecorrenteAcaoFiscal, iaDecorrenteDecisaoJudicial };
// tpRegJor
enum class tpTpRegJor {
    rjSubmetidosHorarioTrabalho,
    rjAtividadeExtEspecificadaIncisoIArt62CLT,
    rjFuncoesEspecificadasIncisoIIArt62CLT,
    rjTeletrabalhoPrevistoIncisoIIIArt62CLT
};
// opcFGTS
enum class tpOpcFGTS { ofOptante, ofNaoOptante };
// indProvim
enum class tpIndProvim { ipNormal, ipDecorrenteDecisaoJudicial };
// tpProv
enum class tpTpProv {
    tpNomeacaoCargoEfetivo,
    tpNomeacaoCargoComissao,
    tpIncorporacao,
    tpMatricula,
    tpReinclusao,
    tpDiplomacao,
    tpOutros
};
// undSalFixo
enum class tpUndSalFixo { sfPorHora, sfPorDia, sfPorSemana, sfPorQuinzena, sfPorMes, sfPorTarefa, sfNaoaplicavel };
// tpContr
enum class tpTpContr { PrazoIndeterminado, PrazoDeterminado };
// tpJornada
enum class tpTpJornada {
    tjJornadaComHorarioDiarioFolgaFixos,
    tjJornada12x36,
    tjJornadaComHorarioDiarioFixoFolgaVariavel,
    tjDemaisTiposJornada
};
// dia
enum class tpTpDia {
    diSegundaFeira,
    diTercaFeira,
    diQuartaFeira,
    diQuintaFeira,
    diSextaFeira,
    diSabado,
    diDomingo,
    diDiaVariavel
};
// tpAso
enum class tpTpAso {
    taAdmissional,
    taPeriodico,
    taRetornoAoTrabalho,
    taMudancaDeFuncao,
    taMonitoracaoPontual,
    taDemissional
};
// resAso
enum class tpResAso { raApto, raInapto };
// (not written by the events of this system)
enum class tpInterprExm { ieEE, ieSC, ieSCMais };
// (not written by the events of this system)
enum class tpOrdExame { orReferencial, oeSequencial };
// (not written by the events of this system)
enum class tpIndResult { irNormal, irAlterado, irEstavel, irAgravamento };
// tpCat
enum class tpTpCat { tcInicial, tcReabertura, tcComunicacaoObito };
// tpRegistrador
enum class tpTpRegistrador {
    trEmpregador,
    trCooperativa,
    trSindicatoTrabAvulsosNaoPortuarios,
    trOrgaoGestorMaoObra,
    trEmpregado,
    trDependenteEmpregado,
    trEntidadeSindicalCompetente,
    trMedicoAssistente,
    trAutoridadePublica
};
// iniciatCAT
enum class tpIniciatCAT { icIniciativaEmpregador, icOrdemJudicial, icDeterminacaoOrgaoFiscalizador };
// tpLocal
enum class tpTpLocal {
    tlEstabEmpregador,
    tlEmpresaOndeEmpregadorPrestaServico,
    tlViaPublica,
    tlAreaRural,
    tlEmbarcacao,
    tlOutros
};
// lateralidade
enum class tpLateralidade { laNaoAplicavel, laEsquerda, laDireita, laAmbas };
// ideOC
enum class tpIdeOC { idCRM, idCRO, idRMS };
// tpAvPrevio
enum class tpTpAvPrevio {
    tpAvPrevTrabDadoPeloEmpregadorAoEmpregadoRed2horasDiarias,
    tpAvPrevTrabDadoPeloEmpregadorAoEmpregadoRedDiasCorridos,
    tpAvPrevPeloEmpregadoNaoDispensadoDeSeuCumprimento,
    tpAvPrevTrabDadoPeloEmpregadorRuralComRed1DiaporSemana,
    tpAvPrevTrabDecorrenteDeAcordoEmpregadoEmpregador
};
// mtvCancAvPrevio
enum class tpMtvCancAvPrevio {
    mcReconsideracaoPrevistaArt489CLT,
    mcDeterminacaoJudicial,
    mcCumprimentoNormaLegal,
    mcOutros
};
// tpReint
enum class tpTpReint {
    trReintegracaoDecisaoJudicial,
    trReintegracaoAnistiaLegal,
    trReversaoServidorPublico,
    trReconducaoServidorPublico,
    trReinclusoMilitar,
    trOutros
};
// nrLeiAnistia
enum class tpNrLeiAnistia {
    nrLEI6683_1979,
    nrLEI8632_1993,
    nrLEI8878_1994,
    nrLEI10559_2002,
    nrLEI10790_2003,
    nrLEI11282_2006
};
// tpContribSind
enum class tpTpContribSind { csContribSindical, csContribAssociativa, csContribAssistencial, csContribConfederativa };
// indSubstPatr
enum class tpIndSubstPatrOpPort { spIntegralmenteSubstituida, spParcialmenteSubstituida };
// indAquis
enum class tpIdAquis {
    iaAquiProducaoProdutorRuralPessoaFisSegEspGeral,
    iaAquiProducaoProdutorRuralPessoaFisSegEspGeralEntPAA,
    iaAquiProducaoProdutorRuralPessoaJurEntPAA
};
// indComerc
enum class tpIndComerc {
    icComProdPorProdRuralPFInclusiveSegEspEfetuadaDirVarejoConsFinal,
    icComProdPorProdRuralPFSegEspVendasPJOuIntermPF,
    icComProdPorPFSegEspEntProgAquiAliPAA,
    icComProdMercadoExterno
};
// tpPgto
enum class tpTpPgto {
    tpPgtoRemun1200,
    tpPgtoResc2299,
    tpPgtoResc2399,
    tpPgtoRemun1202,
    tpPgtoBenefPrev1207,
    tpPgtoFerias,
    tpPgtoCompAnt
};
// codMotAfast
enum class tpMotivosAfastamento {
    mtvAcidenteDoencaTrabalho,
    mtvAcidenteDoencaNaoTrabalho,
    mtvAfastLicencaRegimeProprioSemRemuneracao,
    mtvAposentadoriaInvalidez,
    mtvAcompanhamentoFamiliaEnfermo,
    mtvAfastamentoEmpregadoConCuradorFGTS,
    mtvAfastLicencaRegimeProprioComRemuneracao,
    mtvCarcere,
    mtvCargoEletivoCeletistasGeral,
    mtvCargoEletivoServidorPublico,
    mtvCessaoRequisicao,
    mtvGozoFeriasRecesso,
    mtvLicencaRemunerada,
    mtvLicencaMaternidade120Dias,
    mtvLicencaMaternidadeEmpresaCidada,
    mtvLicencaMaternidadeAbortoNaoCriminoso,
    mtvLicencaMaternidadeAdocaoGuardaJudicial,
    mtvLicencaNaoRemunerada,
    mtvMandatoEleitoralSemRemuneracao,
    mtvMandatoEleitoralComRemuneracao,
    mtvMandatoSindical,
    mtvMulherVitimaViolencia,
    mtvParticipacaoCNPS,
    mtvQualificacao,
    mtvRepresentanteSindical,
    mtvServicoMilitar,
    mtvSuspensaoDisciplinar,
    mtvServidorPublicoDisponibilidade,
    mtvLicencaMaternidade180Dias,
    mtvInatividadetrabalhadorAvulso90Dias
};
// tpAcidTransito
enum class tpTpAcidTransito { tpatAtropelamento, tpatColisao, tpatOutros, tpatNao };
// infOnus
enum class tpInfOnus { ocCedente, ocCessionario, ocCedenteCessionario };
// infOnusRemun
enum class tpOnusRemun { orEmpregador, orSindicato, orEmpregadorSindicato };
// natEstagio
enum class tpNatEstagio { neObrigatiorio, neNaoObrigatorio };
// nivEstagio
enum class tpNivelEstagio { nvFundamental, nvMedio, nvEnsinoProfis, nvSuperior, nvEspecial, nvMaeSocial };
// tpCaepf
enum class tpCaepf { tcContrIndividual, tcProdRural, tcSegEspecial };
// (not written by the events of this system)
enum class tpRegPt {
    rpNaoUtiliza,
    rpManual,
    rpMecanico,
    rpEletronico,
    rpNaoEletronicoAlternativo,
    rpEletronicoAlternativo,
    rpEletronicoOutros
};
// contApr
enum class tpContApr { caDispensado, caDispensadoParcialmente, caObrigado };
// (not written by the events of this system)
enum class tpContPCD { cpcdDispensado, cpcdDispensadoParcialmente, cpcdExigibilidadeSuspensa, cpcdObrigado };
// (not written by the events of this system)
enum class tpInclContr { icLocaisSemFiliais, icEstudoDeMercado, icContratacaoSuperior3Meses };
// tpPlanRP
enum class tpPlanRP { prpPlanoPrevidenciarioOuUnico, prpPlanoFinanceiro };
// (not written by the events of this system)
enum class tpMtvAlt { maPromocao, maReadaptacao, maAproveitamento, maOutros };
// indCumprParc
enum class tpCumprParcialAviso {
    cpaCumprimentoTotal,
    cpaCumprimentoParcialNovoEmprego,
    cpaCumprimentoParcialEmpregador,
    cpaOutrasCumprimentoParcial,
    cpaAvisoprevioIndenizadoNaoExigivel
};
// tmpParc
enum class tpTmpParc {
    tpNaoeTempoParcial,
    tpLimitado25HorasSemanais,
    tpLimitado30HorasSemanais,
    tpLimitado26HorasSemanais
};
// classTrib
enum class TpClassTrib {
    ct00,
    ct01,
    ct02,
    ct03,
    ct04,
    ct06,
    ct07,
    ct08,
    ct09,
    ct10,
    ct11,
    ct13,
    ct14,
    ct21,
    ct22,
    ct60,
    ct70,
    ct80,
    ct85,
    ct99
};

// Conversion tables (found by TextoDe / ValorDe).
const TTabelaConversao<TTipoEvento>& TabelaConversao(TTipoEvento);
const TTabelaConversao<TeSocialSchema>& TabelaConversao(TeSocialSchema);
const TTabelaConversao<TLayOut>& TabelaConversao(TLayOut);
const TTabelaConversao<TVersaoeSocial>& TabelaConversao(TVersaoeSocial);
const TTabelaConversao<TModoLancamento>& TabelaConversao(TModoLancamento);
const TTabelaConversao<TpTpAmb>& TabelaConversao(TpTpAmb);
const TTabelaConversao<tpSimNao>& TabelaConversao(tpSimNao);
const TTabelaConversao<TpProcEmi>& TabelaConversao(TpProcEmi);
const TTabelaConversao<tpTpInsc>& TabelaConversao(tpTpInsc);
const TTabelaConversao<TpTpInscProp>& TabelaConversao(TpTpInscProp);
const TTabelaConversao<TpIndCoop>& TabelaConversao(TpIndCoop);
const TTabelaConversao<TpIndConstr>& TabelaConversao(TpIndConstr);
const TTabelaConversao<TpIndDesFolha>& TabelaConversao(TpIndDesFolha);
const TTabelaConversao<TpIndOptRegEletron>& TabelaConversao(TpIndOptRegEletron);
const TTabelaConversao<tpAliqRat>& TabelaConversao(tpAliqRat);
const TTabelaConversao<tpTpProc>& TabelaConversao(tpTpProc);
const TTabelaConversao<tpIndAcordoIsencaoMulta>& TabelaConversao(tpIndAcordoIsencaoMulta);
const TTabelaConversao<TptpInscContratante>& TabelaConversao(TptpInscContratante);
const TTabelaConversao<tpuf>& TabelaConversao(tpuf);
const TTabelaConversao<tpCodIncCP>& TabelaConversao(tpCodIncCP);
const TTabelaConversao<tpCodIncIRRF>& TabelaConversao(tpCodIncIRRF);
const TTabelaConversao<tpCodIncFGTS>& TabelaConversao(tpCodIncFGTS);
const TTabelaConversao<tpCodIncSIND>& TabelaConversao(tpCodIncSIND);
const TTabelaConversao<tpExtDecisao>& TabelaConversao(tpExtDecisao);
const TTabelaConversao<tpTpIntervalo>& TabelaConversao(tpTpIntervalo);
const TTabelaConversao<tpIndSubstPatronalObra>& TabelaConversao(tpIndSubstPatronalObra);
const TTabelaConversao<tpindAutoria>& TabelaConversao(tpindAutoria);
const TTabelaConversao<tpIndMatProc>& TabelaConversao(tpIndMatProc);
const TTabelaConversao<tpIndRetificacao>& TabelaConversao(tpIndRetificacao);
const TTabelaConversao<tpIndApuracao>& TabelaConversao(tpIndApuracao);
const TTabelaConversao<tpIndMV>& TabelaConversao(tpIndMV);
const TTabelaConversao<tpIndSimples>& TabelaConversao(tpIndSimples);
const TTabelaConversao<tpNatAtividade>& TabelaConversao(tpNatAtividade);
const TTabelaConversao<tpTpTributo>& TabelaConversao(tpTpTributo);
const TTabelaConversao<tpGrauExp>& TabelaConversao(tpGrauExp);
const TTabelaConversao<tpIndNIF>& TabelaConversao(tpIndNIF);
const TTabelaConversao<tpIdeSubteto>& TabelaConversao(tpIdeSubteto);
const TTabelaConversao<tpIndSitPF>& TabelaConversao(tpIndSitPF);
const TTabelaConversao<tpIndSitPJ>& TabelaConversao(tpIndSitPJ);
const TTabelaConversao<tpTpRubr>& TabelaConversao(tpTpRubr);
const TTabelaConversao<tpSitCargo>& TabelaConversao(tpSitCargo);
const TTabelaConversao<tpAcumCargo>& TabelaConversao(tpAcumCargo);
const TTabelaConversao<tpContagemEsp>& TabelaConversao(tpContagemEsp);
const TTabelaConversao<tpUtilizEPC>& TabelaConversao(tpUtilizEPC);
const TTabelaConversao<tpUtilizEPI>& TabelaConversao(tpUtilizEPI);
const TTabelaConversao<tpLocalAmb>& TabelaConversao(tpLocalAmb);
const TTabelaConversao<tpTpAcConv>& TabelaConversao(tpTpAcConv);
const TTabelaConversao<tpIndSusp>& TabelaConversao(tpIndSusp);
const TTabelaConversao<tpTpInscAmbTab>& TabelaConversao(tpTpInscAmbTab);
const TTabelaConversao<tpCnh>& TabelaConversao(tpCnh);
const TTabelaConversao<tpClassTrabEstrang>& TabelaConversao(tpClassTrabEstrang);
const TTabelaConversao<tpTpDep>& TabelaConversao(tpTpDep);
const TTabelaConversao<tpTpRegTrab>& TabelaConversao(tpTpRegTrab);
const TTabelaConversao<tpTpRegPrev>& TabelaConversao(tpTpRegPrev);
const TTabelaConversao<tpTpAdmissao>& TabelaConversao(tpTpAdmissao);
const TTabelaConversao<tpTpIndAdmissao>& TabelaConversao(tpTpIndAdmissao);
const TTabelaConversao<tpTpRegJor>& TabelaConversao(tpTpRegJor);
const TTabelaConversao<tpOpcFGTS>& TabelaConversao(tpOpcFGTS);
const TTabelaConversao<tpIndProvim>& TabelaConversao(tpIndProvim);
const TTabelaConversao<tpTpProv>& TabelaConversao(tpTpProv);
const TTabelaConversao<tpUndSalFixo>& TabelaConversao(tpUndSalFixo);
const TTabelaConversao<tpTpContr>& TabelaConversao(tpTpContr);
const TTabelaConversao<tpTpJornada>& TabelaConversao(tpTpJornada);
const TTabelaConversao<tpTpDia>& TabelaConversao(tpTpDia);
const TTabelaConversao<tpTpAso>& TabelaConversao(tpTpAso);
const TTabelaConversao<tpResAso>& TabelaConversao(tpResAso);
const TTabelaConversao<tpInterprExm>& TabelaConversao(tpInterprExm);
const TTabelaConversao<tpOrdExame>& TabelaConversao(tpOrdExame);
const TTabelaConversao<tpIndResult>& TabelaConversao(tpIndResult);
const TTabelaConversao<tpTpCat>& TabelaConversao(tpTpCat);
const TTabelaConversao<tpTpRegistrador>& TabelaConversao(tpTpRegistrador);
const TTabelaConversao<tpIniciatCAT>& TabelaConversao(tpIniciatCAT);
const TTabelaConversao<tpTpLocal>& TabelaConversao(tpTpLocal);
const TTabelaConversao<tpLateralidade>& TabelaConversao(tpLateralidade);
const TTabelaConversao<tpIdeOC>& TabelaConversao(tpIdeOC);
const TTabelaConversao<tpTpAvPrevio>& TabelaConversao(tpTpAvPrevio);
const TTabelaConversao<tpMtvCancAvPrevio>& TabelaConversao(tpMtvCancAvPrevio);
const TTabelaConversao<tpTpReint>& TabelaConversao(tpTpReint);
const TTabelaConversao<tpNrLeiAnistia>& TabelaConversao(tpNrLeiAnistia);
const TTabelaConversao<tpTpContribSind>& TabelaConversao(tpTpContribSind);
const TTabelaConversao<tpIndSubstPatrOpPort>& TabelaConversao(tpIndSubstPatrOpPort);
const TTabelaConversao<tpIdAquis>& TabelaConversao(tpIdAquis);
const TTabelaConversao<tpIndComerc>& TabelaConversao(tpIndComerc);
const TTabelaConversao<tpTpPgto>& TabelaConversao(tpTpPgto);
const TTabelaConversao<tpMotivosAfastamento>& TabelaConversao(tpMotivosAfastamento);
const TTabelaConversao<tpTpAcidTransito>& TabelaConversao(tpTpAcidTransito);
const TTabelaConversao<tpInfOnus>& TabelaConversao(tpInfOnus);
const TTabelaConversao<tpOnusRemun>& TabelaConversao(tpOnusRemun);
const TTabelaConversao<tpNatEstagio>& TabelaConversao(tpNatEstagio);
const TTabelaConversao<tpNivelEstagio>& TabelaConversao(tpNivelEstagio);
const TTabelaConversao<tpCaepf>& TabelaConversao(tpCaepf);
const TTabelaConversao<tpRegPt>& TabelaConversao(tpRegPt);
const TTabelaConversao<tpContApr>& TabelaConversao(tpContApr);
const TTabelaConversao<tpContPCD>& TabelaConversao(tpContPCD);
const TTabelaConversao<tpInclContr>& TabelaConversao(tpInclContr);
const TTabelaConversao<tpPlanRP>& TabelaConversao(tpPlanRP);
const TTabelaConversao<tpMtvAlt>& TabelaConversao(tpMtvAlt);
const TTabelaConversao<tpCumprParcialAviso>& TabelaConversao(tpCumprParcialAviso);
const TTabelaConversao<tpTmpParc>& TabelaConversao(tpTmpParc);
const TTabelaConversao<TpClassTrib>& TabelaConversao(TpClassTrib);

// Element name of an event under eSocial (empty for the returned events S-4000 to S-5012).
std::string ElementoEvento(TTipoEvento tipo);
// Schema of an event (schErro when it has none).
TeSocialSchema SchemaEvento(TTipoEvento tipo);
// Schema text of a schema value (schevtTabRubrica gives evtTabRubrica).
std::string TextoSchema(TeSocialSchema schema);
// The event whose element appears in an XML text ("<" + element name), trying the event types in
// declaration order; teS1000 and ok false when none does.
TTipoEvento TipoEventoDoXML(std::string_view xml, bool& ok);
// The same for a settings text ("[" + element name + "]").
TTipoEvento TipoEventoDaSecao(std::string_view texto, bool& ok);
// Version number given to the web-service layer (2.0401, 2.0402).
double NumeroVersao(TVersaoeSocial versao);
// Schema of a web-service operation.
TeSocialSchema SchemaDoLayout(TLayOut layout);

// Every conversion table, with the value as an int, for generic checks (round trips, listings).
struct TDescricaoTabela {
    std::string_view nome;
    std::size_t total;
    bool pareada;
    std::string (*texto)(int valor);
    int (*valor)(std::string_view texto, bool& ok);
};
std::span<const TDescricaoTabela> TabelasDeConversao();

} // namespace tarvex
