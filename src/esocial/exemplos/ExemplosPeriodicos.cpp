/*
 * Fills the periodic events (S-1200 to S-1300) with fixed example values for November 2026, or for
 * the year 2026 in the annual case. Each example starts with CabecalhoPeriodico, which sets the
 * event and employer identification, then builds its groups with the Rubrica and NotaFiscal
 * helpers or by direct assignment. The ExemploPeriodico overloads pick the main example from the
 * static event class. AdicionaExemploPeriodico uses the TARVEX_EVENTOS_PERIODICOS list to turn a
 * type code into a new container entry filled by that overload. AdicionaExemplosPeriodicos runs
 * this over every periodic type, adds the extra S-1200 and S-1299 variants and counts what it
 * appended.
 */
#include "esocial/exemplos/ExemplosPeriodicos.h"

#include <stdexcept>

namespace tarvex {

namespace {

// Used as perApur of every monthly example and as a reference period in S-1210. NotaFiscal's fixed
// month and the compSemMovto literal in ExemploS1299 repeat this month, so all three must change
// together.
constexpr const char* PERIODO = "2026-11";
// Used only when CabecalhoPeriodico is called with tpIndApuracao::ipaAnual, as ExemploS1200Anual
// does.
constexpr const char* ANO = "2026";
// Identifies the worker of the no-contract S-1200 and also the beneficiary of S-1207.
constexpr const char* CPF_AUTONOMO = "98765432100";
constexpr const char* CNPJ_SINDICATO = "33683111000107";

// Every amount in the examples is written as decimal-point text and parsed here with
// Currency::DePonto, so the literals in the code read exactly as the values set.
Currency Valor(const char* texto) {
    return Currency::DePonto(texto);
}

// ideEvento and ideEmpregador of the examples; the rectification fields only where the event has them.
template <class TEvento>
void CabecalhoPeriodico(TEvento& e, tpIndRetificacao retificacao, const TDadosExemplo& d,
                        tpIndApuracao apuracao = tpIndApuracao::iapuMensal) {
    // The requires check is decided at compile time for each event class. Where IdeEvento has no
    // indRetif member the whole block is dropped, so the retificacao argument has no effect for
    // that class.
    if constexpr (requires { e.IdeEvento.indRetif; }) {
        e.IdeEvento.indRetif = retificacao;
        // NrRecibo is only assigned for a rectification; an original leaves it as the event
        // already had it.
        if (retificacao == tpIndRetificacao::ireRetificacao) e.IdeEvento.NrRecibo = RECIBO_EXEMPLO;
    }
    e.IdeEvento.IndApuracao = apuracao;
    // The annual indicator selects the year alone, and any other indicator selects the month. For
    // example, ExemploS1200Anual passes ipaAnual and gets perApur "2026", while the default gives
    // "2026-11".
    e.IdeEvento.perApur = apuracao == tpIndApuracao::ipaAnual ? ANO : PERIODO;
    e.IdeEvento.TpAmb = d.TpAmb;
    e.IdeEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.IdeEvento.VerProc = d.VerProc;
    e.IdeEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    // The employer is always identified by the CNPJ from the example data, the same number most
    // examples use as their own establishment.
    e.IdeEmpregador.NrInsc = d.CNPJ;
}

// Appends one pay item under table TAB01. qtd and unit are optional: a null pointer leaves qtdRubr
// or vrUnit unset, while vrRubr is always set. For example, "1010", "214.00", "10", "21.40" gives
// 10 units of 21.40, and vrRubr 214.00 is their product.
void Rubrica(TRubricaCollection& lista, const char* cod, const char* valor, const char* qtd = nullptr,
             const char* unit = nullptr) {
    TRubricaItem& r = lista.Add();
    r.codRubr = cod;
    r.ideTabRubr = "TAB01";
    if (qtd) r.qtdRubr = Valor(qtd);
    if (unit) r.vrUnit = Valor(unit);
    r.vrRubr = Valor(valor);
}

// Appends one invoice of series 1 dated on the given day of November 2026. The last four arguments
// are the gross value and the three deductions, as text for Valor.
void NotaFiscal(TColecao<TNfsItem>& lista, const char* nr, int dia, const char* bruto, const char* cp, const char* rat,
                const char* senar) {
    TNfsItem& n = lista.Add();
    n.serie = "1";
    n.nrDocto = nr;
    n.dtEmisNF = TDateTime::Data(2026, 11, dia);
    n.vlrBruto = Valor(bruto);
    n.vrCPDescPR = Valor(cp);
    n.vrRatDescPR = Valor(rat);
    n.vrSenarDesc = Valor(senar);
}

} // namespace

// Monthly S-1200 of the employee in CPF_EMPREGADO. It has one demonstrative split between the head
// office (d.CNPJ) and the branch (CNPJ_FILIAL), both under the same matricula.
void ExemploS1200(TEvtRemun& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    e.ideTrabalhador.cpfTrab = CPF_EMPREGADO;
    e.ideTrabalhador.nisTrab = "12345678919";
    // A second job in another company: its remuneration counts for the contribution ceiling.
    TInfoMV& mv = e.ideTrabalhador.infoMV();
    // With this indMV, the remunOutrEmpr entry carries the 3200.00 paid by the other employer.
    mv.indMV = tpIndMV::imvDescontadaoutras;
    TRemunOutrEmprItem& outra = mv.remunOutrEmpr.Add();
    outra.tpInsc = tpTpInsc::tiCNPJ;
    outra.nrInsc = "11444777000161";
    outra.codCateg = 101;
    outra.vlrRemunOE = Valor("3200.00");

    // "FOLHA-2026-11" names this month's payroll demonstrative; S-1210 refers to "FOLHA-2026-10",
    // the demonstrative of the month before.
    TDMDevS1200Item& dm = e.dmDev.Add();
    dm.ideDmDev = "FOLHA-2026-11";
    dm.codCateg = 101;
    TInfoPerApurS1200& apur = dm.infoPerApur();
    // Head office: salary, overtime, a night shift premium, the health plan and the social security.
    TIdeEstabLotS1200Item& matriz = apur.ideEstabLot.Add();
    matriz.tpInsc = tpTpInsc::tiCNPJ;
    matriz.nrInsc = d.CNPJ;
    matriz.codLotacao = "LOT001";
    TRemunPer1200CollectionItem& r1 = matriz.remunPerApur.Add();
    r1.matricula = "000123";
    Rubrica(r1.itensRemun, "1000", "1567.17");
    Rubrica(r1.itensRemun, "1010", "214.00", "10", "21.40");
    Rubrica(r1.itensRemun, "1020", "94.03", "20");
    // Item 9100 carries 128.90, the same amount given below as vrPgTit for the holder of the
    // health plan.
    Rubrica(r1.itensRemun, "9100", "128.90");
    Rubrica(r1.itensRemun, "9200", "171.53");
    TDetOperItem& plano = r1.infoSaudeColet().detOper.Add();
    plano.cnpjOper = "29309127000179";
    plano.regANS = "326305";
    plano.vrPgTit = Valor("128.90");
    TDetPlanoItem& dep = plano.detPlano.Add();
    dep.tpDep = tpTpDep::tdConjuge;
    dep.cpfDep = "98765432100";
    dep.nmDep = "ANA LUCIA PÉREZ";
    dep.dtNascto = TDateTime::Data(1990, 9, 30);
    // The spouse's share, 64.45, is half of the holder's 128.90.
    dep.vlrPgDep = Valor("64.45");
    r1.infoAgNocivo().grauExp = tpGrauExp::ge1;
    // Ten days in the branch, with the unhealthy work premium.
    TIdeEstabLotS1200Item& filial = apur.ideEstabLot.Add();
    filial.tpInsc = tpTpInsc::tiCNPJ;
    filial.nrInsc = CNPJ_FILIAL;
    filial.codLotacao = "LOT002";
    TRemunPer1200CollectionItem& r2 = filial.remunPerApur.Add();
    r2.matricula = "000123";
    Rubrica(r2.itensRemun, "1000", "783.58");
    Rubrica(r2.itensRemun, "1030", "151.80");
    // The branch gets a different exposure degree (ge2) than the head office (ge1), so the example
    // has two distinct infoAgNocivo values.
    r2.infoAgNocivo().grauExp = tpGrauExp::ge2;
}

// The thirteenth-salary S-1200 uses the annual period "2026" and its own demonstrative
// "13SAL-2026", only in the head office.
void ExemploS1200Anual(TEvtRemun& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d, tpIndApuracao::ipaAnual);
    e.ideTrabalhador.cpfTrab = CPF_EMPREGADO;
    e.ideTrabalhador.nisTrab = "12345678919";
    TDMDevS1200Item& dm = e.dmDev.Add();
    dm.ideDmDev = "13SAL-2026";
    dm.codCateg = 101;
    TIdeEstabLotS1200Item& matriz = dm.infoPerApur().ideEstabLot.Add();
    matriz.tpInsc = tpTpInsc::tiCNPJ;
    matriz.nrInsc = d.CNPJ;
    matriz.codLotacao = "LOT001";
    TRemunPer1200CollectionItem& r = matriz.remunPerApur.Add();
    r.matricula = "000123";
    // Item 5000 has a quantity of 12 and a value of 2350.75. Item 5010's 1175.38 is half of that
    // value, 1175.375, rounded to cents.
    Rubrica(r.itensRemun, "5000", "2350.75", "12");
    Rubrica(r.itensRemun, "5010", "1175.38");
    Rubrica(r.itensRemun, "9210", "205.76");
}

// S-1200 of a worker with category 701 and no NIS. infoComplem carries the name, birth date, CBO
// and days worked, and no matricula is set on the pay item.
void ExemploS1200SemVinculo(TEvtRemun& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    e.ideTrabalhador.cpfTrab = CPF_AUTONOMO;
    TInfoComplem& c = e.ideTrabalhador.infoComplem();
    c.nmTrab = "RAFAEL DA CONCEIÇÃO";
    c.dtNascto = TDateTime::Data(1979, 3, 8);
    c.codCBO = "717020";
    c.natAtividade = tpNatAtividade::navUrbano;
    c.qtdDiasTrab = 6;
    TDMDevS1200Item& dm = e.dmDev.Add();
    dm.ideDmDev = "RPA-2026-11-07";
    dm.codCateg = 701;
    TIdeEstabLotS1200Item& estab = dm.infoPerApur().ideEstabLot.Add();
    estab.tpInsc = tpTpInsc::tiCNPJ;
    estab.nrInsc = d.CNPJ;
    estab.codLotacao = "LOT001";
    TRemunPer1200CollectionItem& r = estab.remunPerApur.Add();
    Rubrica(r.itensRemun, "3000", "1800.00");
    // Item 9201 (198.00) is the only deduction next to the 1800.00 fee.
    Rubrica(r.itensRemun, "9201", "198.00");
    // The collective agreement of October raised the fee of September.
    TIdeADCS1200Item& adc = dm.infoPerAnt().ideADC.Add();
    adc.dtAcConv = TDateTime::Data(2026, 10, 15);
    adc.tpAcConv = tpTpAcConv::tacConvencaoColTrab;
    adc.compAcConv = "2026-10";
    adc.dsc = "Convenção coletiva 2026/2027: reajuste de 6% retroativo a setembro";
    adc.remunSuc = tpSimNao::tpNao;
    TIdePeriodoS1200Item& per = adc.idePeriodo.Add();
    per.perRef = "2026-09";
    TIdeEstabLotS1200Item& ant = per.ideEstabLot.Add();
    ant.tpInsc = tpTpInsc::tiCNPJ;
    ant.nrInsc = d.CNPJ;
    ant.codLotacao = "LOT001";
    // The earlier-period item of 108.00 is 6% of the 1800.00 fee: 1800.00 × 0.06 = 108.00,
    // matching the rate in dsc.
    Rubrica(ant.remunPerAnt.Add().itensRemun, "3100", "108.00");
    // codCBO, natAtividade and qtdDiasTrab are repeated here with the same values as in
    // infoComplem, so both groups agree.
    TInfoComplCont& cont = dm.infoComplCont(); // written from 2.4.02
    cont.codCBO = "717020";
    cont.natAtividade = tpNatAtividade::navUrbano;
    cont.qtdDiasTrab = 6;
}

// S-1202 of a public servant. Unlike S-1200, codCateg sits on each remuneration item rather than
// on the demonstrative, and the establishment has only nrInsc.
void ExemploS1202(TEvtRemunRPPS& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    e.ideTrabalhador.cpfTrab = CPF_EMPREGADO;
    e.ideTrabalhador.nisTrab = "12345678919";
    // qtdDepFP is set to two dependants, next to a court case suspending IRRF.
    e.ideTrabalhador.qtdDepFP = 2;
    TProcJudTrabItem& proc = e.ideTrabalhador.procJudTrab().Add();
    proc.tpTrib = tpTpTributo::tptIRRF;
    proc.nrProcJud = "50012345620264036100";
    proc.codSusp = 1;
    TDMDevS1202Item& dm = e.dmDev.Add();
    dm.ideDmDev = "SERV-2026-11";
    TIdeEstabS1202Item& estab = dm.infoPerApur().ideEstab.Add();
    estab.nrInsc = d.CNPJ;
    TRemunPerS1202Item& r = estab.remunPerApur.Add();
    r.matricula = "SERV0451";
    r.codCateg = 301;
    Rubrica(r.itensRemun, "2000", "6890.00");
    Rubrica(r.itensRemun, "9300", "757.90");
    TIdeADCS1202Item& lei = dm.infoPerAnt().ideADC.Add();
    // The law dated 30 September takes effect on 1 August, so its difference is reported for
    // perRef "2026-08", the month of DtEf.
    lei.DtLei = TDateTime::Data(2026, 9, 30);
    lei.nrLei = "LC 1234/2026";
    lei.DtEf = TDateTime::Data(2026, 8, 1);
    TIdePeriodoS1202Item& per = lei.idePeriodo.Add();
    per.perRef = "2026-08";
    TIdeEstabS1202Item& ant = per.ideEstab.Add();
    ant.nrInsc = d.CNPJ;
    TRemunPerS1202Item& ra = ant.remunPerAnt.Add();
    ra.matricula = "SERV0451";
    ra.codCateg = 301;
    Rubrica(ra.itensRemun, "2100", "344.50");
}

// The S-1207 items have their own item type, not TRubricaCollection, so they are filled field by
// field instead of through Rubrica.
void ExemploS1207(TEvtBenPrRP& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    e.ideBenef.cpfBenef = CPF_AUTONOMO;
    TDMDevS1207Item& dm = e.dmDev.Add();
    dm.tpBenef = 1; // retirement
    dm.nrBenefic = "APOS-2019-00871";
    dm.ideDmDev = "BEN-2026-11";
    TItensS1207Item& i = dm.itens.Add();
    i.codRubr = "4000";
    i.ideTabRubr = "TAB01";
    i.vrRubr = Valor("5432.10");
    TItensS1207Item& ir = dm.itens.Add();
    ir.codRubr = "9400";
    ir.ideTabRubr = "TAB01";
    ir.vrRubr = Valor("412.33");
}

// S-1210 of CPF_EMPREGADO with four payments, one per InfoPgto entry, each with its own date,
// TpPgto and detail group.
void ExemploS1210(TEvtPgtos& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    TIdeBenef& b = e.IdeBenef;
    b.CpfBenef = CPF_EMPREGADO;
    b.deps().vrDedDep = Valor("379.18");
    // The salary of October, with alimony withheld, and the advance of November.
    TInfoPgtoItem& salario = b.InfoPgto.Add();
    salario.DtPgto = TDateTime::Data(2026, 11, 5);
    salario.TpPgto = tpTpPgto::tpPgtoRemun1200;
    salario.IndResBr = tpSimNao::tpSim;
    TdetPgtoFlItem& fl = salario.detPgtoFl().Add();
    fl.perRef = "2026-10";
    fl.ideDmDev = "FOLHA-2026-10";
    fl.indPagtoTt = tpSimNao::tpSim;
    fl.vrLiq = Valor("1987.44");
    fl.nrRecArq = "1.1.0000000000098765432";
    // Paid in full (indPagtoTt tpSim), so the withheld items go in retPagtoTot. Here the alimony
    // item of 470.15 equals the vlrPensao of its single beneficiary.
    TRubricaComPensaoItem& pensao = fl.retPagtoTot().Add();
    pensao.codRubr = "9500";
    pensao.ideTabRubr = "TAB01";
    pensao.vrRubr = Valor("470.15");
    TPenAlimItem& alim = pensao.penAlim().Add();
    alim.cpfBenef = "11144477735";
    alim.dtNasctoBenef = TDateTime::Data(2015, 6, 20);
    alim.nmBenefic = "PEDRO PÉREZ";
    alim.vlrPensao = Valor("470.15");
    TdetPgtoFlItem& adiant = salario.detPgtoFl().Add();
    adiant.perRef = PERIODO;
    adiant.ideDmDev = "ADIANT-2026-11";
    // The advance is partial (indPagtoTt tpNao), so its item goes in infoPgtoParc instead of
    // retPagtoTot, with the same 940.30 as vrLiq.
    adiant.indPagtoTt = tpSimNao::tpNao;
    adiant.vrLiq = Valor("940.30");
    TRubricaItem& parc = adiant.infoPgtoParc().Add();
    parc.matricula = "000123"; // written from 2.4.02
    parc.codRubr = "1100";
    parc.ideTabRubr = "TAB01";
    parc.vrRubr = Valor("940.30");
    // Holidays starting on 16 November.
    TInfoPgtoItem& ferias = b.InfoPgto.Add();
    ferias.DtPgto = TDateTime::Data(2026, 11, 13);
    ferias.TpPgto = tpTpPgto::tpPgtoFerias;
    ferias.IndResBr = tpSimNao::tpSim;
    TDetPgtoFerItem& fer = ferias.detPgtoFer().Add();
    fer.codCateg = 101;
    fer.matricula = "000123";
    fer.dtIniGoz = TDateTime::Data(2026, 11, 16);
    // Twenty days of holiday from 16 November, the same count as qtdRubr on item 6000.
    fer.qtDias = 20;
    fer.vrLiq = Valor("1843.71");
    TRubricaComPensaoItem& fr = fer.detRubrFer.Add();
    fr.codRubr = "6000";
    fr.ideTabRubr = "TAB01";
    fr.qtdRubr = Valor("20");
    fr.vrRubr = Valor("2090.03");
    TRubricaComPensaoItem& terco = fer.detRubrFer.Add();
    terco.codRubr = "6010";
    terco.ideTabRubr = "TAB01";
    // The one-third holiday bonus: 2090.03 / 3 = 696.676…, which rounds to 696.68.
    terco.vrRubr = Valor("696.68");
    // A difference of an earlier year paid now.
    TInfoPgtoItem& anterior = b.InfoPgto.Add();
    anterior.DtPgto = TDateTime::Data(2026, 11, 20);
    anterior.TpPgto = tpTpPgto::tpPgtoCompAnt;
    anterior.IndResBr = tpSimNao::tpSim;
    // An earlier-period payment carries only the IRRF base and its type per category, without pay
    // items.
    TDetPgtoAntItem& ant = anterior.detPgtoAnt().Add();
    ant.codCateg = 101;
    TInfoPgtoAntItem& ia = ant.infoPgtoAnt.Add();
    ia.tpBcIRRF = tpCodIncIRRF::ciiBasedeCalculoIRRFRemMensal;
    ia.vrBcIRRF = Valor("612.40");
    // The profit share sent abroad while the worker lived in Argentina.
    TInfoPgtoItem& exterior = b.InfoPgto.Add();
    exterior.DtPgto = TDateTime::Data(2026, 11, 25);
    exterior.TpPgto = tpTpPgto::tpPgtoRemun1200;
    // This is the only payment with IndResBr tpNao, and so the only one that fills IdePgtoExt with
    // the NIF and the address abroad.
    exterior.IndResBr = tpSimNao::tpNao;
    TdetPgtoFlItem& plr = exterior.detPgtoFl().Add();
    plr.perRef = PERIODO;
    plr.ideDmDev = "PLR-2026";
    plr.indPagtoTt = tpSimNao::tpSim;
    plr.vrLiq = Valor("3150.00");
    TPgtoExt& ext = exterior.IdePgtoExt();
    ext.idePais.codPais = "063";
    ext.idePais.indNIF = tpIndNIF::infBeneficiaNIF;
    ext.idePais.nifBenef = "20123456789";
    ext.endExt.dscLograd = "AVENIDA PELLEGRINI";
    ext.endExt.nrLograd = "1250";
    ext.endExt.bairro = "CENTRO";
    ext.endExt.nmCid = "ROSARIO";
    ext.endExt.codPostal = "S2000";
}

// S-1250 with one acquisition kind whose vlrTotAquis, 48250.00, is the sum of both producers:
// 30000.00 + 18250.00.
void ExemploS1250(TEvtAqProd& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    TIdeEstabAdquir& est = e.InfoAquisProd.IdeEstabAdquir;
    est.tpInscAdq = tpTpInsc::tiCNPJ;
    est.nrInscAdq = d.CNPJ;
    TTpAquisItem& a = est.TpAquis.Add();
    a.indAquis = tpIdAquis::iaAquiProducaoProdutorRuralPessoaFisSegEspGeral;
    a.vlrTotAquis = Valor("48250.00");
    TIdeProdutorItem& p1 = a.IdeProdutor.Add();
    p1.tpInscProd = tpTpInsc::tiCPF;
    p1.nrInscProd = "52998224725";
    p1.vlrBruto = Valor("30000.00");
    p1.vrCPDescPR = Valor("360.00");
    p1.vrRatDescPR = Valor("30.00");
    p1.vrSenarDesc = Valor("60.00");
    // The two invoices add up to the producer's totals: 18000 + 12000 = 30000 gross, 216 + 144 =
    // 360, 18 + 12 = 30 and 24 + 36 = 60 for the three deductions.
    NotaFiscal(p1.Nfs, "4512", 3, "18000.00", "216.00", "18.00", "36.00");
    NotaFiscal(p1.Nfs, "4530", 17, "12000.00", "144.00", "12.00", "24.00");
    TIdeProdutorItem& p2 = a.IdeProdutor.Add();
    p2.tpInscProd = tpTpInsc::tiCPF;
    p2.nrInscProd = "11144477735";
    p2.vlrBruto = Valor("18250.00");
    // The second producer has nothing withheld. Its court case holds back the same rates as the
    // first producer's: 219.00, 18.25 and 36.50 are 1.2%, 0.1% and 0.2% of 18250.00.
    TInfoProcJudS1250Item& j = p2.InfoProcJud.Add();
    j.nrProcJud = "50098765420264047100";
    j.codSusp = 2;
    j.vrCPNRet = Valor("219.00");
    j.vrRatNRet = Valor("18.25");
    j.vrSenarNRet = Valor("36.50");
}

// S-1260 with two sale kinds totalling 36000.00. The retail sale has no buyer, while the sale to a
// company names one buyer with one invoice for the whole 27600.00.
void ExemploS1260(TEvtComProd& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    TIdeEstabel& est = e.InfoComProd.IdeEstabel;
    est.nrInscEstabRural = d.CNPJ;
    TTpComercItem& varejo = est.TpComerc.Add();
    varejo.indComerc = tpIndComerc::icComProdPorProdRuralPFInclusiveSegEspEfetuadaDirVarejoConsFinal;
    varejo.vrTotCom = Valor("8400.00");
    TTpComercItem& pj = est.TpComerc.Add();
    pj.indComerc = tpIndComerc::icComProdPorProdRuralPFSegEspVendasPJOuIntermPF;
    pj.vrTotCom = Valor("27600.00");
    TIdeAdquirItem& adq = pj.IdeAdquir.Add();
    adq.tpInsc = tpTpInsc::tiCNPJ;
    adq.nrInsc = "11444777000161";
    adq.vrComerc = Valor("27600.00");
    NotaFiscal(adq.nfs(), "882", 9, "27600.00", "331.20", "27.60", "55.20");
    TInfoProcJudS1260Item& j = pj.InfoProcJud.Add();
    j.tpProc = tpTpProc::tpJudicial;
    j.nrProcJud = "50045678920264036100";
    j.codSusp = 3;
    // The suspended contribution equals the invoice's vrCPDescPR, 331.20, which is 1.2% of
    // 27600.00.
    j.vrCPSusp = Valor("331.20");
}

void ExemploS1270(TEvtContratAvNP& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    TRemunAvNPItem& r = e.remunAvNp.Add();
    r.tpInsc = tpTpInsc::tiCNPJ;
    r.nrInsc = d.CNPJ;
    r.codLotacao = "LOT003";
    // The rate bases 15, 20 and 25 are set to zero explicitly.
    r.vrBcCp00 = Valor("15230.00");
    r.vrBcCp15 = Valor("0");
    r.vrBcCp20 = Valor("0");
    r.vrBcCp25 = Valor("0");
    r.vrBcCp13 = Valor("1269.17");
    // vrBcFgts adds the monthly and thirteenth bases: 15230.00 + 1269.17 = 16499.17.
    r.vrBcFgts = Valor("16499.17");
    r.vrDescCP = Valor("1675.30");
}

void ExemploS1280(TEvtInfoComplPer& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    TInfoSubstPatr& s = e.InfoSubstPatr();
    s.indSubstPatr = tpIndSubstPatrOpPort::spParcialmenteSubstituida;
    s.percRedContrib = Valor("37.50");
    // Add() appends the port-operator entry and the CNPJ is assigned to it in the same expression.
    e.InfoSubstPatrOpPort().Add().cnpjOpPortuario = "11444777000161";
    TInfoAtivConcom& a = e.InfoAtivConcom();
    a.fatorMes = Valor("0.6523");
    a.fator13 = Valor("0.65");
}

void ExemploS1295(TEvtTotConting& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    e.IdeRespInf.nmResp = "MARCIA REGINA SOUZA";
    e.IdeRespInf.cpfResp = "52998224725";
    e.IdeRespInf.telefone = "1133224455";
    e.IdeRespInf.email = "dp@example.com";
}

void ExemploS1298(TEvtReabreEvPer& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    // S-1298 carries only the event and employer identification.
    CabecalhoPeriodico(e, retificacao, d);
}

// movimento selects one of the six indicators in the order of the array below, which must match
// the 0-to-5 order given in the header. Any value outside 0 to 5, such as -1, leaves all six
// tpNao.
void ExemploS1299(TEvtFechaEvPer& e, tpIndRetificacao retificacao, const TDadosExemplo& d, int movimento) {
    CabecalhoPeriodico(e, retificacao, d);
    e.IdeRespInf.nmResp = "MARCIA REGINA SOUZA";
    e.IdeRespInf.cpfResp = "52998224725";
    e.IdeRespInf.telefone = "1133224455";
    TInfoFech& f = e.InfoFech;
    tpSimNao* indicadores[] = {&f.evtRemun,   &f.evtPgtos,       &f.evtAqProd,
                               &f.evtComProd, &f.evtContratAvNP, &f.evtInfoComplPer};
    for (int i = 0; i < 6; ++i)
        *indicadores[i] = i == movimento ? tpSimNao::tpSim : tpSimNao::tpNao;
    f.compSemMovto = "2026-11"; // written only without movement
}

void ExemploS1300(TEvtContrSindPatr& e, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    CabecalhoPeriodico(e, retificacao, d);
    TContribSindItem& c = e.ContribSind.Add();
    c.cnpjSindic = CNPJ_SINDICATO;
    c.tpContribSind = tpTpContribSind::csContribAssistencial;
    c.vlrContribSind = Valor("1250.00");
    TContribSindItem& c2 = e.ContribSind.Add();
    c2.cnpjSindic = CNPJ_SINDICATO;
    c2.tpContribSind = tpTpContribSind::csContribConfederativa;
    c2.vlrContribSind = Valor("480.00");
}

// Returns true for every type except these three, including types that are not periodic.
bool TemRetificacaoPeriodico(TTipoEvento tipo) {
    return tipo != TTipoEvento::teS1295 && tipo != TTipoEvento::teS1298 && tipo != TTipoEvento::teS1299;
}

// The main examples by event class, for the dispatch from the event list.
void ExemploPeriodico(TEvtRemun& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1200(e, r, d);
}
void ExemploPeriodico(TEvtRemunRPPS& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1202(e, r, d);
}
void ExemploPeriodico(TEvtBenPrRP& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1207(e, r, d);
}
void ExemploPeriodico(TEvtPgtos& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1210(e, r, d);
}
void ExemploPeriodico(TEvtAqProd& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1250(e, r, d);
}
void ExemploPeriodico(TEvtComProd& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1260(e, r, d);
}
void ExemploPeriodico(TEvtContratAvNP& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1270(e, r, d);
}
void ExemploPeriodico(TEvtInfoComplPer& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1280(e, r, d);
}
void ExemploPeriodico(TEvtTotConting& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1295(e, r, d);
}
void ExemploPeriodico(TEvtReabreEvPer& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1298(e, r, d);
}
void ExemploPeriodico(TEvtFechaEvPer& e, tpIndRetificacao r, const TDadosExemplo& d) {
    // The dispatch uses the default movimento 0, so the main S-1299 has movement only in evtRemun.
    ExemploS1299(e, r, d);
}
void ExemploPeriodico(TEvtContrSindPatr& e, tpIndRetificacao r, const TDadosExemplo& d) {
    ExemploS1300(e, r, d);
}

// Each entry of TARVEX_EVENTOS_PERIODICOS becomes one case: it appends a new event to that type's
// container, fills it through the overload for its class and returns a reference to that event.
// Any other type throws std::invalid_argument with the type's text.
TeSocialEvento& AdicionaExemploPeriodico(TEventos& ev, TTipoEvento tipo, tpIndRetificacao retificacao,
                                         const TDadosExemplo& d) {
    switch (tipo) {
#define TARVEX_EXEMPLO_PERIODICO(Container, Codigo, Classe, Acessor)                                                   \
    case TTipoEvento::te##Codigo: {                                                                                    \
        Classe& evento = ev.Container.Codigo.Add().Evento();                                                           \
        ExemploPeriodico(evento, retificacao, d);                                                                      \
        return evento;                                                                                                 \
    }
        TARVEX_EVENTOS_PERIODICOS(TARVEX_EXEMPLO_PERIODICO)
#undef TARVEX_EXEMPLO_PERIODICO
    default:
        throw std::invalid_argument("Evento sem exemplo: " + TextoDe(tipo));
    }
}

// The count is the number of types kept by the loop plus 2, plus 6 more when the mode is original.
int AdicionaExemplosPeriodicos(TEventos& eventos, tpIndRetificacao retificacao, const TDadosExemplo& d) {
    int n = 0;
    for (TTipoEvento tipo : TiposPeriodico) {
        // In rectification mode the types without indRetif are skipped, so no event of theirs is
        // added.
        if (retificacao == tpIndRetificacao::ireRetificacao && !TemRetificacaoPeriodico(tipo)) continue;
        AdicionaExemploPeriodico(eventos, tipo, retificacao, d);
        ++n;
    }
    TPeriodicos& p = eventos.Periodicos;
    // These two S-1200 variants are always added in both modes, after any S-1200 the loop
    // appended.
    ExemploS1200Anual(p.S1200.Add().EvtRemun(), retificacao, d);
    ExemploS1200SemVinculo(p.S1200.Add().EvtRemun(), retificacao, d);
    n += 2;
    // The extra S-1299 events exist only as originals, because S-1299 has no rectification.
    if (retificacao == tpIndRetificacao::ireOriginal) {
        // The main S-1299 has movement in evtRemun; one more per other indicator and one without movement.
        for (int movimento : {1, 2, 3, 4, 5, -1}) {
            // Index 0 is left out of the list because the loop's main S-1299 already covers
            // evtRemun.
            ExemploS1299(p.S1299.Add().EvtFechaEvPer(), retificacao, d, movimento);
            ++n;
        }
    }
    return n;
}

} // namespace tarvex
