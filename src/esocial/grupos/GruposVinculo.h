/*
 * Holds the data tree of one employment link, rooted at TVinculo, with every group held by value;
 * GruposVinculo.cpp walks it in member order. Both regime objects always exist, and TpRegTrab
 * picks the one that is written. The default values are set so that an untouched optional group is
 * skipped: an empty key string, a zero hipLeg or a date left empty. Callers fill the fields and
 * then pass the root to GerarVinculo together with the event kind and the version.
 */
#pragma once
// The employment link and the contract shared by S-2200, S-2206 and the lifecycle events: data
// classes and their group writers. Every group object is owned by its parent and exists from its
// construction; a writer decides from the values whether its group is written.
#include "common/Currency.h"
#include "esocial/grupos/GruposTrabalhador.h"

#include <string>

namespace tarvex {

// This is the common base for the inscription groups (tomador, estabelecimento, aprend, local
// geral). All of them are written by one helper as tpInsc plus nrInsc.
class TInscricaoGrupo {
public:
    tpTpInsc TpInsc = tpTpInsc::tiCNPJ;
    std::string NrInsc;
};

class TFGTS {
public:
    // With this default (optant), dtOpcFGTS is written. For any other choice, only opcFGTS is
    // written.
    tpOpcFGTS OpcFGTS = tpOpcFGTS::ofOptante;
    TDateTime DtOpcFGTS;
};

class TIdeTomadorServ : public TInscricaoGrupo {
public:
    // This group nests inside the service taker and is written only when its NrInsc is filled.
    TInscricaoGrupo ideEstabVinc;
};

class TIdeTrabSubstituidoItem {
public:
    std::string CpfTrabSubst;
};
using TIdeTrabSubstituidoCollection = TColecao<TIdeTrabSubstituidoItem>;

class TTrabTemporario {
public:
    // Any positive value makes trabTemporario appear, while 0 leaves the whole group and its lists
    // out.
    int hipLeg = 0;
    std::string justContr;
    tpInclContr tpinclContr = tpInclContr::icLocaisSemFiliais;
    std::string justProrr;
    TIdeTomadorServ IdeTomadorServ;
    TIdeTrabSubstituidoCollection IdeTrabSubstituido;
};

// It adds no fields. It exists as a separate type for the aprend group, which is written only when
// NrInsc is filled.
class TAprend : public TInscricaoGrupo {};

class TInfoCeletista {
public:
    TDateTime DtAdm;
    tpTpAdmissao TpAdmissao = tpTpAdmissao::taAdmissao;
    tpTpIndAdmissao IndAdmissao = tpTpIndAdmissao::iaNormal;
    // This default, together with TVinculo's default trCLT, means horContratual is written unless
    // one of them is changed.
    tpTpRegJor TpRegJor = tpTpRegJor::rjSubmetidosHorarioTrabalho;
    tpNatAtividade NatAtividade = tpNatAtividade::navNaoInformar;
    int dtBase = 0; // month 1-12, 0 = none
    std::string cnpjSindCategProf;
    TFGTS FGTS;
    TTrabTemporario TrabTemporario;
    TAprend aprend;
};

class TInfoDecJud {
public:
    std::string nrProcJud;
};

class TInfoEstatutario {
public:
    tpIndProvim IndProvim = tpIndProvim::ipNormal;
    tpTpProv TpProv = tpTpProv::tpNomeacaoCargoEfetivo;
    TDateTime DtNomeacao;
    TDateTime DtPosse;
    TDateTime DtExercicio;
    ::tarvex::tpPlanRP tpPlanRP = ::tarvex::tpPlanRP::prpPlanoPrevidenciarioOuUnico;
    TInfoDecJud infoDecJud;
};

// Both regimes are held, but only the one matching TVinculo::TpRegTrab is written.
class TInfoRegimeTrab {
public:
    TInfoCeletista InfoCeletista;
    TInfoEstatutario InfoEstatutario;
};

class TRemuneracao {
public:
    Currency VrSalFx;
    tpUndSalFixo UndSalFixo = tpUndSalFixo::sfPorMes;
    // Written only when UndSalFixo is sfNaoaplicavel.
    std::string DscSalVar;
};

class TDuracao {
public:
    // With this default, no dtTerm or clauAssec is written.
    tpTpContr TpContr = tpTpContr::PrazoIndeterminado;
    TDateTime dtTerm;
    tpSimNao clauAssec = tpSimNao::tpNao;
};

class TLocalTrabGeral : public TInscricaoGrupo {
public:
    std::string DescComp;
};

class TLocalTrabalho {
public:
    TLocalTrabGeral LocalTrabGeral;
    // Written under the localTrabDom tag, and only when TpLograd is filled.
    TBrasil LocalTrabDom;
};

class THorarioItem {
public:
    tpTpDia Dia = tpTpDia::diSegundaFeira;
    std::string CodHorContrat;
};

class THorContratual {
public:
    Currency QtdHrsSem; // hours a week, 0 = not given
    tpTpJornada TpJornada = tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos;
    std::string DscTpJorn;
    tpTmpParc tmpParc = tpTmpParc::tpNaoeTempoParcial;
    // Each entry gives a day and a schedule code, and the entries are passed to wLista with 99.
    TColecao<THorarioItem> horario;
};

class TFiliacaoSindicalItem {
public:
    std::string CnpjSindTrab;
};

class TObservacaoItem {
public:
    std::string observacao;
};

class TAlvaraJudicial {
public:
    std::string NrProcJud;
};

class TInfoContrato {
public:
    std::string CodCargo;
    std::string CodFuncao;
    // Always written, as a 3-digit integer.
    int CodCateg = 0;
    std::string codCarreira;
    TDateTime dtIngrCarr;
    TRemuneracao Remuneracao;
    TDuracao Duracao;
    TLocalTrabalho LocalTrabalho;
    THorContratual HorContratual;
    // Passed to wLista with 2.
    TColecao<TFiliacaoSindicalItem> FiliacaoSindical;
    TAlvaraJudicial AlvaraJudicial;
    TColecao<TObservacaoItem> observacoes;
};

class TSucessaoVinc {
public:
    // This is the key of sucessaoVinc: when it is empty, none of the other fields here are
    // written.
    std::string cnpjEmpregAnt;
    std::string CnpjEmpSucessora;
    std::string MatricAnt;
    TDateTime dtTransf;
    std::string Observacao;
};

class TtransfDom {
public:
    // This is the key of transfDom: when it is empty, the group is left out.
    std::string cpfSubstituido;
    std::string matricAnt;
    TDateTime dtTransf;
};

class TAfastamento {
public:
    // If this date is empty, no afastamento is written, whatever codMotAfast holds.
    TDateTime DtIniAfast;
    tpMotivosAfastamento codMotAfast = tpMotivosAfastamento::mtvAcidenteDoencaTrabalho;
};

class TDesligamento {
public:
    TDateTime DtDeslig;
};

// The root of the link. Matricula and TpRegTrab appear only in the complete events, while S-2206
// writes tpRegPrev alone. TpRegTrab also picks the regime group and decides, with the working-day
// regime, whether horContratual is written.
class TVinculo {
public:
    std::string Matricula;
    tpTpRegTrab TpRegTrab = tpTpRegTrab::trCLT;
    tpTpRegPrev TpRegPrev = tpTpRegPrev::rpRGPS;
    std::string NrRecInfPrelim;
    tpSimNao cadIni = tpSimNao::tpNao;
    TInfoRegimeTrab InfoRegimeTrab;
    TInfoContrato InfoContrato;
    TSucessaoVinc SucessaoVinc;
    TtransfDom transfDom;
    TAfastamento Afastamento;
    TDesligamento Desligamento;
};

// vinculo of the admission (complete) or of S-2206 (tpRegPrev only).
void GerarVinculo(TGerador& g, const TVinculo& v, TEventoTrabalhador evento, TVersaoeSocial versao);
// infoRegimeTrab: exactly one of infoCeletista (the labour-code regime) or infoEstatutario.
void GerarInfoRegimeTrab(TGerador& g, const TVinculo& v, TVersaoeSocial versao);
void GerarInfoCeletista(TGerador& g, const TInfoCeletista& c, TVersaoeSocial versao);
void GerarInfoEstatutario(TGerador& g, const TInfoEstatutario& e, TVersaoeSocial versao);
void GerarAprend(TGerador& g, const TAprend& a);
// infoContrato; horContratual only when horContratual is true (the regime's working-hours rule).
void GerarInfoContrato(TGerador& g, const TInfoContrato& c, TEventoTrabalhador evento, bool horContratual,
                       TVersaoeSocial versao);
// The contents of infoContrato, for an event that adds its own groups at the end.
void GerarCamposInfoContrato(TGerador& g, const TInfoContrato& c, TEventoTrabalhador evento, bool horContratual,
                             TVersaoeSocial versao);
void GerarRemuneracao(TGerador& g, const TRemuneracao& r);
void GerarDuracao(TGerador& g, const TDuracao& d, TEventoTrabalhador evento);
void GerarLocalTrabalho(TGerador& g, const TLocalTrabalho& l);
void GerarHorContratual(TGerador& g, const THorContratual& h);
void GerarFiliacaoSindical(TGerador& g, const TColecao<TFiliacaoSindicalItem>& lista);
void GerarAlvaraJudicial(TGerador& g, const TAlvaraJudicial& a, TVersaoeSocial versao);
void GerarObservacoes(TGerador& g, const TColecao<TObservacaoItem>& lista);
void GerarSucessaoVinc(TGerador& g, const TSucessaoVinc& s);
void GerarTransfDom(TGerador& g, const TtransfDom& t);
void GerarAfastamento(TGerador& g, const TAfastamento& a);
void GerarDesligamento(TGerador& g, const TDesligamento& d);

// The size of a process number (nrProcJud, nrProc, alvaraJudicial, infoDecJud) in the version.
int TamanhoMinimoProcesso(TVersaoeSocial versao);
int TamanhoMaximoProcesso(TVersaoeSocial versao);

} // namespace tarvex
