/*
 * Fills TEventos with fixed sample data for the non-periodic events of a cycle. Each ExemplosSxxxx
 * function adds one or more events to its type's collection, most of them starting with
 * CabecalhoTrabalhador and sharing the employee set by VinculoEmpregado. AdicionaExemplosCiclo
 * picks the function for one event type and returns pointers to the events it added. Its other
 * overload runs every type in TiposCiclo and counts the events. When rectifications are asked for,
 * S-3000 is skipped through TemRetificacaoCiclo.
 */
#include "esocial/exemplos/ExemplosCiclo.h"

#include <stdexcept>

namespace tarvex {

namespace {

// The employee of the registration examples (S-2200) and the director of S-2300.
constexpr const char* NIS_EMPREGADO = "12345678919";
// Together with CPF_EMPREGADO and NIS_EMPREGADO, this registration number forms the employee's
// link in every example that calls VinculoEmpregado.
constexpr const char* MATRICULA_EMPREGADO = "000123";
// Used as the CPF of the worker whose term ends in the S-2399 example.
constexpr const char* CPF_DIRETOR = "52998224725";
// A court case number of 20 digits, valid in both layout versions.
constexpr const char* PROCESSO_EXEMPLO = "00012345620264036100";

// Fills the shared employee's link. codCateg is set to 101 only when comCategoria is true, as in
// the S-2230 examples, and is left as it was otherwise.
void VinculoEmpregado(TIdeVinculo& v, bool comCategoria) {
    v.cpfTrab = CPF_EMPREGADO;
    v.nisTrab = NIS_EMPREGADO;
    v.matricula = MATRICULA_EMPREGADO;
    if (comCategoria) v.codCateg = 101;
}

// Appends one pay item with the fixed table id RUBR. A null qtd leaves qtdRubr unset, and both
// numbers are read from text with a dot as the decimal point. For example, ("0002", nullptr,
// "2585.83") gives an item that carries only its value.
void RubricaCiclo(TRubricaCollection& lista, const char* codigo, const char* qtd, const char* valor) {
    TRubricaItem& r = lista.Add();
    r.codRubr = codigo;
    r.ideTabRubr = "RUBR";
    if (qtd) r.qtdRubr = Currency::DePonto(qtd);
    r.vrRubr = Currency::DePonto(valor);
}

// Appends an establishment identified by a CNPJ with lotação LOT001 and returns it. Callers can
// then change the lotação (the branch gets LOT002) or add pay items to it.
TIdeEstabLotItem& Estabelecimento(TColecao<TIdeEstabLotItem>& lista, const std::string& cnpj) {
    TIdeEstabLotItem& e = lista.Add();
    e.tpInsc = tpTpInsc::tiCNPJ;
    e.nrInsc = cnpj;
    e.codLotacao = "LOT001";
    return e;
}

} // namespace

// Only S-3000 has no rectification example, and the looping overload of AdicionaExemplosCiclo
// skips it when rectifications are requested.
bool TemRetificacaoCiclo(TTipoEvento tipo) {
    return tipo != TTipoEvento::teS3000;
}

// A work accident report. The worker is named by CPF and NIS only, without a registration number,
// and the place is the employer's own CNPJ from the sample data.
void ExemplosS2210(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TEvtCAT& e = ev.NaoPeriodicos.S2210.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    e.IdeRegistrador.tpRegistrador = tpTpRegistrador::trEmpregador;
    e.IdeTrabalhador.cpfTrab = CPF_EMPREGADO;
    e.IdeTrabalhador.nisTrab = NIS_EMPREGADO;
    TCat& c = e.Cat;
    // A fall from a ladder in the stock room.
    c.dtAcid = TDateTime::Data(2027, 4, 14);
    c.tpAcid = "1.0.01";
    c.hrAcid = "1030";
    c.hrsTrabAntesAcid = "0230";
    c.tpCat = tpTpCat::tcInicial;
    c.indCatObito = tpSimNao::tpNao;
    c.indComunPolicia = tpSimNao::tpNao;
    c.codSitGeradora = 200004300; // fall from a height
    c.iniciatCAT = tpIniciatCAT::icIniciativaEmpregador;
    c.observacao = "Queda de escada durante a reposição do estoque";
    c.localAcidente.tpLocal = tpTpLocal::tlEstabEmpregador;
    c.localAcidente.dscLocal = "Almoxarifado do térreo";
    c.localAcidente.dscLograd = "RUA DOS PINHEIROS";
    c.localAcidente.nrLograd = "1200";
    c.localAcidente.codMunic = 3550308;
    c.localAcidente.uf = "SP";
    c.localAcidente.cnpjLocalAcid = d.CNPJ;
    TParteAtingidaItem& parte = c.parteAtingida.Add();
    parte.codParteAting = 753030000; // ankle
    parte.lateralidade = tpLateralidade::laDireita;
    c.agenteCausador.Add().codAgntCausador = 302010600; // ladder
    TAtestadoCAT& a = c.atestado();
    a.codCNES = "2077485";
    a.dtAtendimento = TDateTime::Data(2027, 4, 14);
    a.hrAtendimento = "1150";
    a.indInternacao = tpSimNao::tpNao;
    a.durTrat = 15;
    a.indAfast = tpSimNao::tpSim;
    a.dscLesao = 702035000; // sprain
    a.diagProvavel = "Entorse do tornozelo direito";
    a.codCID = "S934";
    a.Emitente.nmEmit = "DR. PAULO RIBEIRO";
    a.Emitente.ideOC = tpIdeOC::idCRM;
    a.Emitente.nrOc = "654321";
    a.Emitente.ufOC = "SP";
}

// A periodic health exam with a fit result and one audiometry item whose result is given, so
// comResultado is true and indResult is filled.
void ExemplosS2220(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TevtMonit& e = ev.NaoPeriodicos.S2220.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    VinculoEmpregado(e.IdeVinculo, false);
    TAso& a = e.Aso;
    a.dtAso = TDateTime::Data(2027, 11, 26);
    a.tpAso = tpTpAso::taPeriodico;
    a.resAso = tpResAso::raApto;
    TExameItem& x = a.exame.Add();
    x.dtExm = TDateTime::Data(2027, 11, 24);
    x.procRealizado = 281; // audiometry
    x.obsProc = "Audiometria tonal de rotina";
    x.interprExm = tpInterprExm::ieEE;
    x.ordExame = tpOrdExame::oeSequencial;
    // Monitoring starts on 1 December 2026, the same start date used for the conditions in the
    // S-2240 and S-2241 examples.
    x.dtIniMonit = TDateTime::Data(2026, 12, 1);
    x.comResultado = true;
    x.indResult = tpIndResult::irEstavel;
    x.respMonit.nisResp = "12056412547";
    x.respMonit.nrConsClasse = "123456";
    x.respMonit.ufConsClasse = "SP";
    TIdeServSaude& s = a.ideServSaude;
    s.frmCtt = "Telefone 11 3333-4444";
    s.email = "sesmt@example.com";
    s.medico.nmMed = "DRA. CARLA MENDES";
    s.medico.crm.nrCRM = "123456";
    s.medico.crm.ufCRM = tpuf::ufSP;
}

// One environment with noise as its only risk factor, an EPI in use and no EPC, and one person
// responsible from the start of 2026.
void ExemplosS2240(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TEvtExpRisco& e = ev.NaoPeriodicos.S2240.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    VinculoEmpregado(e.IdeVinculo, false);
    TCondicaoExpRisco& ini = e.infoExpRisco.iniExpRisco;
    ini.data = TDateTime::Data(2026, 12, 1);
    TInfoAmbExpItem& amb = ini.infoAmb.Add();
    amb.codAmb = "AMB01";
    amb.dscAtivDes = "Operação de empilhadeira no depósito";
    TFatRiscoItem& ruido = amb.fatRisco.Add();
    ruido.codFatRis = "02.01.001"; // noise
    ruido.intConc = "87 dB(A)";
    ruido.tecMedicao = "Dosimetria NHO 01";
    ruido.epcEpi.utilizEPC = tpUtilizEPC::uEPCNaoUtilizado;
    ruido.epcEpi.utilizEPI = tpUtilizEPI::uEPIUtilizado;
    TEpiItem& protetor = ruido.epcEpi.epi.Add();
    protetor.caEPI = "5745";
    TRespRegItem& r = e.infoExpRisco.respReg.Add();
    r.dtIni = TDateTime::Data(2026, 1, 1);
    r.nisResp = "12056412547";
    r.nrOc = "5063012345";
    r.ufOC = "SP";
}

// Builds two condition sets. InsalPeric gets a start and a change in March, and AposentEsp gets
// only a start, all with the same risk factor code.
void ExemplosS2241(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TEvtInsApo& e = ev.NaoPeriodicos.S2241.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    VinculoEmpregado(e.IdeVinculo, false);
    // Unhealthy work from the start; the environment changes in March.
    TCondicoesInsApo& ins = e.InsalPeric();
    ins.ini.data = TDateTime::Data(2026, 12, 1);
    TInfoAmbInsApoItem& a = ins.ini.infoAmb.Add();
    a.codAmb = "AMB01";
    a.fatRisco.Add().codFatRis = "02.01.001";
    ins.alt.data = TDateTime::Data(2027, 3, 1);
    TInfoAmbInsApoItem& b = ins.alt.infoAmb.Add();
    b.codAmb = "AMB02";
    b.fatRisco.Add().codFatRis = "02.01.001";
    TCondicoesInsApo& apo = e.AposentEsp();
    apo.ini.data = TDateTime::Data(2026, 12, 1);
    TInfoAmbInsApoItem& c = apo.ini.infoAmb.Add();
    c.codAmb = "AMB01";
    c.fatRisco.Add().codFatRis = "02.01.001";
}

// Only iniBeneficio is filled. Because idQuota is set, GerarDadosBeneficio writes infoPenMorte
// with the given cpfInst.
void ExemplosS2400(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TEvtCdBenPrRP& e = ev.NaoPeriodicos.S2400.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    auto& b = e.IdeBenef;
    b.cpfBenef = "11144477735";
    b.nmBenefic = "MARIA APARECIDA SOUZA";
    b.dadosNasc.dtNascto = TDateTime::Data(1958, 8, 14);
    b.dadosNasc.codMunic = 3550308;
    b.dadosNasc.UF = "SP";
    b.dadosNasc.PaisNascto = "105";
    b.dadosNasc.PaisNac = "105";
    b.dadosNasc.NmMae = "JOANA SOUZA";
    TBrasil& end = b.endereco.Brasil;
    end.TpLograd = "R";
    end.DscLograd = "RUA AUGUSTA";
    end.NrLograd = "1500";
    end.Bairro = "CONSOLAÇÃO";
    end.Cep = "01304001";
    end.CodMunic = 3550308;
    end.UF = tpuf::ufSP;
    TInfoBeneficio& i = e.InfoBeneficio;
    i.tpPlanRP = tpPlanRP::prpPlanoPrevidenciarioOuUnico;
    // A survivor's pension quota after the death of a retired servant.
    TDadosBeneficio& ini = i.iniBeneficio;
    ini.tpBenef = 21;
    ini.nrBenefic = "PEN-2027-00042";
    ini.dtIniBenef = TDateTime::Data(2027, 2, 1);
    ini.vrBenef = Currency::DePonto("4873.22");
    ini.infoPenMorte.idQuota = "QUOTA-1";
    ini.infoPenMorte.cpfInst = "52998224725";
}

// Adds three S-2230 events. The first starts a leave with one medical certificate, the second ends
// that leave for the same employee, and the third starts a maternity leave for a second worker
// whose link is set by hand with category 101.
void ExemplosS2230(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    {
        // Flu: 20 days away, the first 15 paid by the employer.
        TEvtAfastTemp& e = ev.NaoPeriodicos.S2230.Add().Evento();
        CabecalhoTrabalhador(e, retificacao, d);
        VinculoEmpregado(e.IdeVinculo, true);
        TiniAfastamento& i = e.infoAfastamento.iniAfastamento;
        i.DtIniAfast = TDateTime::Data(2027, 4, 5);
        i.codMotAfast = tpMotivosAfastamento::mtvAcidenteDoencaNaoTrabalho;
        i.infoMesmoMtv = tpSimNao::tpNao;
        i.Observacao = "Afastamento por doença com atestado de 20 dias";
        TinfoAtestadoItem& at = i.infoAtestado().Add();
        at.codCID = "J11";
        at.qtDiasAfast = 20;
        TEmitente& emit = at.Emitente();
        emit.nmEmit = "DRA. CARLA MENDES";
        emit.ideOC = tpIdeOC::idCRM;
        emit.nrOc = "123456";
        emit.ufOC = "SP";
    }
    {
        // The same leave ends: the worker is back on the 25th.
        TEvtAfastTemp& e = ev.NaoPeriodicos.S2230.Add().Evento();
        CabecalhoTrabalhador(e, retificacao, d);
        VinculoEmpregado(e.IdeVinculo, true);
        // Only the end date is filled in this event, and its start group is left untouched.
        e.infoAfastamento.fimAfastamento.dtTermAfast = TDateTime::Data(2027, 4, 24);
    }
    {
        TEvtAfastTemp& e = ev.NaoPeriodicos.S2230.Add().Evento();
        CabecalhoTrabalhador(e, retificacao, d);
        e.IdeVinculo.cpfTrab = "98765432100";
        e.IdeVinculo.nisTrab = "17033259504";
        e.IdeVinculo.matricula = "000087";
        e.IdeVinculo.codCateg = 101;
        TiniAfastamento& i = e.infoAfastamento.iniAfastamento;
        i.DtIniAfast = TDateTime::Data(2027, 5, 3);
        i.codMotAfast = tpMotivosAfastamento::mtvLicencaMaternidade120Dias;
        i.Observacao = "Licença-maternidade a partir do parto";
    }
}

// Adds two S-2250 events: a worked notice for the shared employee, and a cancellation of notice
// for the second worker.
void ExemplosS2250(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    {
        TEvtAvPrevio& e = ev.NaoPeriodicos.S2250.Add().Evento();
        CabecalhoTrabalhador(e, retificacao, d);
        VinculoEmpregado(e.IdeVinculo, false);
        TDetAvPrevio& a = e.InfoAvPrevio.DetAvPrevio;
        a.dtAvPrv = TDateTime::Data(2027, 6, 1);
        // Counting inclusively, 1 June to 3 July is 30 plus 3 days, which gives the 33 days named
        // in the observation.
        a.dtPrevDeslig = TDateTime::Data(2027, 7, 3);
        a.tpAvPrevio = tpTpAvPrevio::tpAvPrevTrabDadoPeloEmpregadorAoEmpregadoRed2horasDiarias;
        a.observacao = "Aviso prévio trabalhado de 33 dias";
    }
    {
        // The employer reconsiders a notice given the week before.
        TEvtAvPrevio& e = ev.NaoPeriodicos.S2250.Add().Evento();
        CabecalhoTrabalhador(e, retificacao, d);
        e.IdeVinculo.cpfTrab = "98765432100";
        e.IdeVinculo.nisTrab = "17033259504";
        e.IdeVinculo.matricula = "000087";
        e.InfoAvPrevio.DetAvPrevio.dtAvPrv = TDateTime::Data(2027, 6, 1); // held, not written
        TCancAvPrevio& c = e.InfoAvPrevio.CancAvPrevio;
        c.dtCancAvPrv = TDateTime::Data(2027, 6, 8);
        c.observacao = "Reconsideração aceita pela empregada";
        c.mtvCancAvPrevio = tpMtvCancAvPrevio::mcReconsideracaoPrevistaArt489CLT;
    }
}

// An intermittent work call for two weekend days, with payment expected on 19 March and the work
// place given as a Brazilian address.
void ExemplosS2260(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TEvtConvInterm& e = ev.NaoPeriodicos.S2260.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    e.IdeVinculo.cpfTrab = "11144477735";
    e.IdeVinculo.nisTrab = "12056412547";
    e.IdeVinculo.matricula = "000210";
    TInfoConvInterm& i = e.InfoConvInterm;
    i.codConv = "CONV-2027-0042";
    i.dtInicio = TDateTime::Data(2027, 3, 13);
    i.dtFim = TDateTime::Data(2027, 3, 14);
    i.dtPrevPgto = TDateTime::Data(2027, 3, 19);
    i.jornada.codHorContrat = "HOR0800";
    i.jornada.dscJornada = "Sábado e domingo, das 8h às 17h com uma hora de intervalo";
    i.localTrab.indLocal = "2"; // away from the employer's establishments
    TBrasil& l = i.localTrab.localTrabInterm;
    l.TpLograd = "AV";
    l.DscLograd = "AVENIDA OLAVO FONTOURA";
    l.NrLograd = "1209";
    l.Complemento = "PAVILHÃO 2";
    l.Bairro = "SANTANA";
    l.Cep = "02012021";
    l.CodMunic = 3550308;
    l.UF = tpuf::ufSP;
}

// A reinstatement by court decision for the second worker. It uses the 20-digit case number that
// the S-2299 court case item also uses.
void ExemplosS2298(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TEvtReintegr& e = ev.NaoPeriodicos.S2298.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    e.IdeVinculo.cpfTrab = "98765432100";
    e.IdeVinculo.nisTrab = "17033259504";
    e.IdeVinculo.matricula = "000087";
    TInfoReintegr& r = e.InfoReintegr;
    r.tpReint = tpTpReint::trReintegracaoDecisaoJudicial;
    r.nrProcJud = PROCESSO_EXEMPLO;
    r.nrLeiAnistia = tpNrLeiAnistia::nrLEI10559_2002; // not written for a court decision
    r.dtEfetRetorno = TDateTime::Data(2027, 9, 1);
    r.dtEfeito = TDateTime::Data(2027, 2, 15);
    r.indPagtoJuizo = tpSimNao::tpNao;
}

// One termination of the shared employee. It carries severance pay items for the current period
// and for an earlier agreement, a court case item and one FGTS loan. Observacao and observacoes
// carry the same text, so the sample serves both layout versions.
void ExemplosS2299(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TEvtDeslig& e = ev.NaoPeriodicos.S2299.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    VinculoEmpregado(e.IdeVinculo, false);
    TInfoDeslig& i = e.InfoDeslig;
    i.mtvDeslig = "02"; // dismissal without cause by the employer
    i.dtDeslig = TDateTime::Data(2027, 7, 3);
    i.indPagtoAPI = tpSimNao::tpNao;
    i.pensAlim = tpPensaoAlim::paPercentualDePensaoAlimenticia;
    i.percAliment = Currency::DePonto("20");
    i.indCumprParc = tpCumprParcialAviso::cpaCumprimentoTotal;
    i.Observacao = "Dispensa sem justa causa com aviso trabalhado";
    i.observacoes.Add().observacao = "Dispensa sem justa causa com aviso trabalhado";
    i.SucessaoVinc.CnpjEmpSucessora = "33683111000107"; // not written for this reason

    // VerbasResc() gives the optional severance group, and dmDev gets a single pay statement.
    TVerbasRescS2299& v = i.VerbasResc();
    TDMDevCollectionItem& dm = v.dmDev.Add();
    dm.ideDmDev = "RESC-000123-2027";
    // The worker spent the month in two establishments.
    TIdeEstabLotItem& matriz = Estabelecimento(dm.infoPerApur().ideEstabLot, d.CNPJ);
    RubricaCiclo(matriz.detVerbas, "0001", "30", "1508.61");
    RubricaCiclo(matriz.detVerbas, "0002", nullptr, "2585.83");
    matriz.infoAgNocivo().grauExp = tpGrauExp::ge1;
    TDetOperItem& plano = matriz.infoSaudeColet().detOper.Add();
    plano.cnpjOper = "33683111000107";
    plano.regANS = "326305";
    plano.vrPgTit = Currency::DePonto("185.4");
    // The branch uses CNPJ_FILIAL and moves to lotação LOT002 after Estabelecimento has set
    // LOT001.
    TIdeEstabLotItem& filial = Estabelecimento(dm.infoPerApur().ideEstabLot, CNPJ_FILIAL);
    filial.codLotacao = "LOT002";
    RubricaCiclo(filial.detVerbas, "0001", "3", "258.58");
    // The collective agreement of May raised the wages of April and May.
    TIdeADCItem& adc = dm.infoPerAnt().ideADC.Add();
    adc.dtAcConv = TDateTime::Data(2027, 5, 20);
    adc.tpAcConv = tpTpAcConv::tacConvencaoColTrab;
    adc.compAcConv = "2027-05";
    adc.dtEfAcConv = TDateTime::Data(2027, 4, 1);
    adc.dsc = "Diferenças salariais da convenção coletiva 2027";
    // Each of the two periods gets its own idePeriodo with one employer establishment and item
    // 0003 of 77.57, so the agreement adds 155.14 across April and May.
    for (const char* periodo : {"2027-04", "2027-05"}) {
        TIdePeriodoS2299Item& p = adc.idePeriodo.Add();
        p.perRef = periodo;
        RubricaCiclo(Estabelecimento(p.ideEstabLot, d.CNPJ).detVerbas, "0003", nullptr, "77.57");
    }
    TProcJudTrabItem& proc = v.procJudTrab.Add();
    proc.tpTrib = tpTpTributo::tptIRRF;
    proc.nrProcJud = PROCESSO_EXEMPLO;
    proc.codSusp = 1;

    // All three loan fields are filled, with idConsig set to yes.
    TConsigFGTSItem& consig = i.consigFGTS.Add();
    consig.idConsig = tpSimNao::tpSim;
    consig.insConsig = "00104";
    consig.nrContr = "202700004567";
}

// The director's end of term. It has one pay statement in one establishment holding two items
// without quantity, and a quarantine end date six months after the end date.
void ExemplosS2399(TEventos& ev, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    TEvtTSVTermino& e = ev.NaoPeriodicos.S2399.Add().Evento();
    CabecalhoTrabalhador(e, retificacao, d);
    e.IdeTrabSemVInc.cpfTrab = CPF_DIRETOR;
    e.IdeTrabSemVInc.nisTrab = "10987654321";
    e.IdeTrabSemVInc.codCateg = 721;
    TInfoTSVTermino& t = e.InfoTSVTermino;
    t.dtTerm = TDateTime::Data(2027, 11, 30);
    t.mtvDesligTSV = "02"; // end of the term
    TDMDevS2399Item& dm = t.verbasResc.dmDev.Add();
    dm.ideDmDev = "TERM-721-2027";
    TIdeEstabLotItem& estab = Estabelecimento(dm.ideEstabLot, d.CNPJ);
    RubricaCiclo(estab.detVerbas, "0004", nullptr, "18500.50");
    RubricaCiclo(estab.detVerbas, "0005", nullptr, "6166.83");
    t.quarentena.dtFimQuar = TDateTime::Data(2028, 5, 30);
}

// The rectification indicator parameter has no name and is not read. The header is set field by
// field, taking TpAmb and VerProc from the sample data, instead of through CabecalhoTrabalhador.
void ExemplosS3000(TEventos& ev, tpIndRetificacao, const TDadosExemplo& d) {
    {
        TEvtExclusao& e = ev.NaoPeriodicos.S3000.Add().Evento();
        e.IdeEvento.TpAmb = d.TpAmb;
        e.IdeEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
        e.IdeEvento.VerProc = d.VerProc;
        e.IdeEmpregador.TpInsc = tpTpInsc::tiCNPJ;
        e.IdeEmpregador.NrInsc = d.CNPJ;
        TInfoExclusao& x = e.InfoExclusao;
        // Excludes a monthly S-1200 of March 2027, so GerarXML writes both the worker and the pay
        // period.
        x.tpEvento = TTipoEvento::teS1200;
        x.nrRecEvt = "1.1.0000000000098765432";
        x.IdeTrabalhador.cpfTrab = CPF_EMPREGADO;
        x.IdeTrabalhador.nisTrab = NIS_EMPREGADO;
        x.IdeFolhaPagto.indApuracao = tpIndApuracao::iapuMensal;
        x.IdeFolhaPagto.perApur = "2027-03";
    }
    {
        TEvtExclusao& e = ev.NaoPeriodicos.S3000.Add().Evento();
        e.IdeEvento.TpAmb = d.TpAmb;
        e.IdeEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
        e.IdeEvento.VerProc = d.VerProc;
        e.IdeEmpregador.TpInsc = tpTpInsc::tiCNPJ;
        e.IdeEmpregador.NrInsc = d.CNPJ;
        TInfoExclusao& x = e.InfoExclusao;
        // Excludes an S-2230 that has only a CPF and no period, so GerarXML writes ideTrabalhador
        // alone.
        x.tpEvento = TTipoEvento::teS2230;
        x.nrRecEvt = "1.2.0000000000087654321";
        x.IdeTrabalhador.cpfTrab = CPF_EMPREGADO;
    }
}

// Builds the examples of one type and returns pointers to the events just added. A type without an
// example function raises std::invalid_argument naming that type.
std::vector<TeSocialEvento*> AdicionaExemplosCiclo(TEventos& ev, TTipoEvento tipo, tpIndRetificacao retificacao,
                                                   const TDadosExemplo& d) {
    // The events the example function adds are the last items of the type's collection.
    auto novos = [&](auto& colecao, auto exemplo) {
        // Counting before and after the call works because every example function only appends.
        // For S-2230 the count grows by three, so three pointers come back.
        const int antes = colecao.Count();
        exemplo(ev, retificacao, d);
        std::vector<TeSocialEvento*> r;
        for (int i = antes; i < colecao.Count(); ++i)
            r.push_back(&colecao.Items(i).Evento());
        return r;
    };
    switch (tipo) {
    case TTipoEvento::teS2210:
        return novos(ev.NaoPeriodicos.S2210, ExemplosS2210);
    case TTipoEvento::teS2220:
        return novos(ev.NaoPeriodicos.S2220, ExemplosS2220);
    case TTipoEvento::teS2240:
        return novos(ev.NaoPeriodicos.S2240, ExemplosS2240);
    case TTipoEvento::teS2241:
        return novos(ev.NaoPeriodicos.S2241, ExemplosS2241);
    case TTipoEvento::teS2400:
        return novos(ev.NaoPeriodicos.S2400, ExemplosS2400);
    case TTipoEvento::teS2230:
        return novos(ev.NaoPeriodicos.S2230, ExemplosS2230);
    case TTipoEvento::teS2250:
        return novos(ev.NaoPeriodicos.S2250, ExemplosS2250);
    case TTipoEvento::teS2260:
        return novos(ev.NaoPeriodicos.S2260, ExemplosS2260);
    case TTipoEvento::teS2298:
        return novos(ev.NaoPeriodicos.S2298, ExemplosS2298);
    case TTipoEvento::teS2299:
        return novos(ev.NaoPeriodicos.S2299, ExemplosS2299);
    case TTipoEvento::teS2399:
        return novos(ev.NaoPeriodicos.S2399, ExemplosS2399);
    case TTipoEvento::teS3000:
        return novos(ev.NaoPeriodicos.S3000, ExemplosS3000);
    default:
        throw std::invalid_argument("Evento sem exemplo: " + TextoDe(tipo));
    }
}

// Adds the examples of every type in TiposCiclo and returns the total number of events added. If a
// type in TiposCiclo has no case in the switch, the single-type overload's exception passes
// through.
int AdicionaExemplosCiclo(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    int n = 0;
    for (TTipoEvento tipo : TiposCiclo) {
        // In a rectification run, types refused by TemRetificacaoCiclo are left out, and S-3000 is
        // the only one it refuses.
        if (retificacao == tpIndRetificacao::ireRetificacao && !TemRetificacaoCiclo(tipo)) continue;
        n += static_cast<int>(AdicionaExemplosCiclo(eventos, tipo, retificacao, d).size());
    }
    return n;
}

} // namespace tarvex
