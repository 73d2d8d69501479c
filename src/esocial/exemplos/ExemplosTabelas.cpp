/*
 * Fills each table event (S-1000 to S-1080) with fixed example values for one operation. Every
 * ExemploS10xx function writes the shared header through CabecalhoTabela. It then fills the
 * entry's identification, with a validity starting at INICIO_VALIDADE, and then the data group.
 * Only for an alteration does it also fill the novaValidade group. AdicionaExemplo maps a
 * TTipoEvento to its function through the event-list macros, creating the event in its container
 * first, and AdicionaExemplosTabelas runs it over TiposTabela. The worker examples refer to the
 * codes set here (CARGO01, FUNC01, HOR0800), so those codes only stay consistent when both files
 * change together.
 */
#include "esocial/exemplos/ExemplosTabelas.h"

#include <iterator>
#include <stdexcept>

namespace tarvex {

namespace {

// This is the header common to the table events, which carry the operation in ModoLancamento
// instead of a rectification flag. The emitting process is always the employer's application, and
// the employer is always identified by CNPJ with the number taken from d. As a template it serves
// any event class that has members with these names.
template <class TEvento> void CabecalhoTabela(TEvento& e, TModoLancamento modo, const TDadosExemplo& d) {
    e.ModoLancamento = modo;
    e.ideEvento.TpAmb = d.TpAmb;
    e.ideEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.ideEvento.VerProc = d.VerProc;
    e.ideEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.ideEmpregador.NrInsc = d.CNPJ;
}

// Both validities are year-month texts of seven characters, the exact length GerarValidade writes
// for iniValid and fimValid. The new validity is a later month than the initial one.
constexpr const char* NOVA_VALIDADE = "2026-07";
constexpr const char* INICIO_VALIDADE = "2026-01";

} // namespace

void ExemploS1000(TevtInfoEmpregador& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoEmpregador& info = e.infoEmpregador;
    // S-1000 keeps its validity in the idePeriodo group, while the other tables put iniValid
    // inside their identification group.
    info.idePeriodo.IniValid = INICIO_VALIDADE;
    TInfoCadastro& c = info.infoCadastro;
    c.NmRazao = "EMPRESA EXEMPLO LTDA";
    c.ClassTrib = TpClassTrib::ct99;
    c.NatJurid = "2062";
    c.IndCoop = TpIndCoop::icNaoecooperativa;
    c.IndConstr = TpIndConstr::iconNaoeConstrutora;
    c.IndDesFolha = TpIndDesFolha::idfNaoAplicavel;
    c.IndOptRegEletron = TpIndOptRegEletron::iorOptoupeloregistro;
    c.IndEntEd = tpSimNao::tpNao;
    c.IndEtt = tpSimNao::tpNao;
    c.Contato.NmCtt = "JOSÉ DA SILVA";
    c.Contato.CpfCtt = "12345678909";
    c.Contato.FoneFixo = "1133334444";
    c.Contato.Email = "rh@empresa-exemplo.com.br";
    // Add appends an item to the collection and returns a reference to it, so the fields below
    // fill that single software-house entry.
    TSoftwareHouse& s = c.SoftwareHouse.Add();
    s.CnpjSoftHouse = "11444777000161";
    s.NmRazao = "SOFTWARE DE FOLHA LTDA";
    s.NmCont = "MARIA SOUZA";
    s.Telefone = "1132221111";
    // The PJ situation group is reached through an accessor call rather than a plain member, like
    // the other parenthesised groups in these examples.
    c.InfoComplementares.SituacaoPJ().IndSitPJ = tpIndSitPJ::isPJSitNormal;
    // The novaValidade accessor is reached only for an alteration, so inclusions and exclusions
    // leave that group untouched. The same test closes every example in this file.
    if (modo == TModoLancamento::mlAlteracao) info.novaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1005(TEvtTabEstab& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoEstab& info = e.infoEstab;
    info.IdeEstab.tpInsc = tpTpInsc::tiCNPJ;
    // The establishment is registered under the same CNPJ as the employer in the header.
    info.IdeEstab.nrInsc = d.CNPJ;
    info.IdeEstab.iniValid = INICIO_VALIDADE;
    TDadosEstab& de = info.DadosEstab;
    de.cnaePrep = "6201501";
    de.aliqGilrat.AliqRat = tpAliqRat::arat1;
    // The rates are given as texts with a decimal point to Currency::DePonto, not as
    // floating-point literals.
    de.aliqGilrat.Fap = Currency::DePonto("1.0000");
    de.aliqGilrat.AliqRatAjust = Currency::DePonto("1.0000");
    TProcAdmJud& proc = de.aliqGilrat.ProcAdmJudFap();
    proc.tpProc = tpTpProc::tpJudicial;
    proc.nrProc = "00012345620264036100";
    proc.codSusp = "1";
    de.infoTrab.regPt = tpRegPt::rpEletronico;
    de.infoTrab.infoApr.contApr = tpContApr::caObrigado;
    de.infoTrab.infoApr.contEntEd = tpSimNao::tpSim;
    de.infoTrab.infoApr.infoEntEduc.Add().nrInsc = "33683111000107";
    de.infoTrab.infoPCD().contPCD = tpContPCD::cpcdObrigado;
    if (modo == TModoLancamento::mlAlteracao) info.NovaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1010(TEvtTabRubrica& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoRubrica& info = e.InfoRubrica;
    info.ideRubrica.CodRubr = "0001";
    info.ideRubrica.ideTabRubr = "RUBR";
    info.ideRubrica.iniValid = INICIO_VALIDADE;
    TDadosRubrica& r = info.DadosRubrica;
    r.dscRubr = "SALÁRIO BASE MENSAL";
    r.natRubr = 1000;
    r.tpRubr = tpTpRubr::tpVencimento;
    r.codIncCP = tpCodIncCP::cicBasedeCalculodoSalariodeContribuicaoMensal;
    r.codIncIRRF = tpCodIncIRRF::ciiBasedeCalculoIRRFRemMensal;
    r.codIncFGTS = tpCodIncFGTS::cdfBasedeCalculoFGTS;
    r.codIncSIND = tpCodIncSIND::cisBasedecalculo;
    r.observacao = "Salário contratual do mês";
    // IdeProcessoCP is reached through an accessor, while IdeProcessoIRRF below is a plain
    // collection member. Each gets exactly one process.
    TIdeProcessoCP& cp = r.IdeProcessoCP().Add();
    cp.tpProc = tpTpProc::tpJudicial;
    cp.nrProc = "00012345620264036100";
    cp.ExtDecisao = tpExtDecisao::edContribPatronais;
    cp.codSusp = "1";
    TProcesso& irrf = r.IdeProcessoIRRF.Add();
    irrf.nrProc = "00098765420264036100";
    irrf.codSusp = "2";
    if (modo == TModoLancamento::mlAlteracao) info.novaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1020(TevtTabLotacao& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoLotacao& info = e.infoLotacao;
    info.ideLotacao.codLotacao = "LOT001";
    info.ideLotacao.iniValid = INICIO_VALIDADE;
    TDadosLotacao& l = info.dadosLotacao;
    l.tpLotacao = "01";
    l.fPasLotacao.Fpas = "515";
    l.fPasLotacao.codTercs = "0115";
    TProcJudTerceiro& p = l.fPasLotacao.infoProcJudTerceiros.procJudTerceiro.Add();
    p.codTerc = "0002";
    p.nrProcJud = "00012345620264036100";
    p.codSusp = "1";
    if (modo == TModoLancamento::mlAlteracao) info.novaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1030(TEvtTabCargo& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoCargo& info = e.InfoCargo;
    info.IdeCargo.CodCargo = "CARGO01";
    info.IdeCargo.iniValid = INICIO_VALIDADE;
    info.DadosCargo.nmCargo = "ANALISTA DE DEPARTAMENTO PESSOAL";
    info.DadosCargo.codCBO = "413105";
    if (modo == TModoLancamento::mlAlteracao) info.NovaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1035(TEvtTabCarreira& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoCarreira& info = e.InfoCarreira;
    info.ideCarreira.codCarreira = "CARR01";
    info.ideCarreira.iniValid = INICIO_VALIDADE;
    info.dadosCarreira.dscCarreira = "CARREIRA DE APOIO ADMINISTRATIVO";
    info.dadosCarreira.leiCarr = "1234/2020";
    info.dadosCarreira.dtLeiCarr = TDateTime::Data(2020, 3, 15);
    info.dadosCarreira.sitCarr = tpSitCargo::scCriacao;
    if (modo == TModoLancamento::mlAlteracao) info.NovaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1040(TEvtTabFuncao& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoFuncao& info = e.InfoFuncao;
    info.IdeFuncao.codFuncao = "FUNC01";
    info.IdeFuncao.iniValid = INICIO_VALIDADE;
    info.DadosFuncao.dscFuncao = "COORDENADOR DE FOLHA DE PAGAMENTO";
    info.DadosFuncao.codCBO = "252405";
    if (modo == TModoLancamento::mlAlteracao) info.NovaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1050(TEvtTabHorTur& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoHorContratual& info = e.InfoHorContratual;
    info.ideHorContratual.codHorContrat = "HOR0800";
    info.ideHorContratual.iniValid = INICIO_VALIDADE;
    TDadosHorContratual& h = info.dadosHorContratual;
    h.hrEntr = "0800";
    h.hrSaida = "1700";
    // The duration follows from the times set here. From entry to exit is 9 hours, or 540 minutes,
    // and taking off the 60-minute interval set below leaves 480.
    h.durJornada = 480;
    h.perHorFlexivel = tpSimNao::tpNao;
    THorarioIntervalo& i = h.horarioIntervalo.Add();
    i.tpInterv = tpTpIntervalo::tinHorarioFixo;
    i.durInterv = 60;
    i.iniInterv = "1200";
    i.termInterv = "1300";
    if (modo == TModoLancamento::mlAlteracao) info.novaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1060(TEvtTabAmbiente& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoAmbiente& info = e.infoAmbiente;
    info.ideAmbiente.codAmb = "AMB01";
    info.ideAmbiente.iniValid = INICIO_VALIDADE;
    TDadosAmbiente& a = info.dadosAmbiente;
    a.dscAmb = "ESCRITÓRIO ADMINISTRATIVO COM AR CONDICIONADO";
    a.localAmb = tpLocalAmb::laEstabProprioEmpregador;
    a.tpInsc = tpTpInscAmbTab::atCNPJ;
    a.nrInsc = d.CNPJ;
    // There is a single risk factor entry, and the environment's registration reuses the employer
    // CNPJ.
    a.fatorRisco.Add().codFatRis = "09.01.001";
    if (modo == TModoLancamento::mlAlteracao) info.novaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1070(TEvtTabProcesso& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoProcesso& info = e.InfoProcesso;
    info.ideProcesso.tpProc = tpTpProc::tpJudicial;
    info.ideProcesso.nrProc = "00012345620264036100";
    info.ideProcesso.iniValid = INICIO_VALIDADE;
    TDadosProc& p = info.dadosProc;
    p.indAutoria = tpindAutoria::iaProprioContribuinte;
    p.indMatProc = tpIndMatProc::impTributaria;
    p.observacao = "Mandado de segurança sobre contribuições de terceiros";
    // Only the judicial data group is filled, matching the judicial tpProc of the identification.
    TDadosProcJud& j = p.DadosProcJud();
    j.UfVara = "SP";
    j.codMunic = 3550308;
    j.idVara = "12";
    // Suspension code "1" under this process number is the one that the processes in S-1005,
    // S-1010 (contributions) and S-1020 cite.
    TInfoSusp& s = p.infoSusp().Add();
    s.codSusp = "1";
    s.indSusp = tpIndSusp::siLiminarMandadoSeguranca;
    s.dtDecisao = TDateTime::Data(2026, 1, 10);
    s.indDeposito = tpSimNao::tpNao;
    if (modo == TModoLancamento::mlAlteracao) info.novaValidade().IniValid = NOVA_VALIDADE;
}

void ExemploS1080(TEvtTabOperPort& e, TModoLancamento modo, const TDadosExemplo& d) {
    CabecalhoTabela(e, modo, d);
    TInfoOperPortuario& info = e.InfoOperPortuario;
    info.ideOperPortuario.cnpjOpPortuario = "11444777000161";
    info.ideOperPortuario.iniValid = INICIO_VALIDADE;
    info.dadosOperPortuario.aliqRat = tpAliqRat::arat2;
    info.dadosOperPortuario.fap = Currency::DePonto("0.5000");
    info.dadosOperPortuario.aliqRatAjust = Currency::DePonto("1.0000");
    if (modo == TModoLancamento::mlAlteracao) info.novaValidade().IniValid = NOVA_VALIDADE;
}

// Each case generated by TARVEX_EXEMPLO_TABELA adds a new item to the event's container and passes
// its Evento to ExemploS<code>. It then returns the filled event as a TeSocialEvento reference.
// The cases come from the same lists as TiposTabela, so an event added to those lists needs a
// matching Exemplo function or the build fails.
TeSocialEvento& AdicionaExemplo(TEventos& ev, TTipoEvento tipo, TModoLancamento modo, const TDadosExemplo& d) {
    switch (tipo) {
#define TARVEX_EXEMPLO_TABELA(Container, Codigo, Classe, Acessor)                                                      \
    case TTipoEvento::te##Codigo: {                                                                                    \
        Classe& evento = ev.Container.Codigo.Add().Evento();                                                           \
        Exemplo##Codigo(evento, modo, d);                                                                              \
        return evento;                                                                                                 \
    }
        TARVEX_EVENTOS_INICIAIS(TARVEX_EXEMPLO_TABELA)
        TARVEX_EVENTOS_TABELAS(TARVEX_EXEMPLO_TABELA)
#undef TARVEX_EXEMPLO_TABELA
    default:
        // Types outside the initial and table lists throw before anything is added, naming the
        // type through TextoDe.
        throw std::invalid_argument("Evento sem exemplo: " + TextoDe(tipo));
    }
}

// Every type in TiposTabela has a case in AdicionaExemplo, so each pass adds exactly one event. If
// a call throws, the events already added stay in the container.
int AdicionaExemplosTabelas(TEventos& eventos, TModoLancamento modo, const TDadosExemplo& d) {
    for (TTipoEvento tipo : TiposTabela)
        AdicionaExemplo(eventos, tipo, modo, d);
    // The count is simply the array's length, since no type is skipped.
    return static_cast<int>(std::size(TiposTabela));
}

} // namespace tarvex
