/*
 * Reads the four totalizer documents. SetXml stores a new text in XML and Leitor.Arquivo and calls
 * LerXML. LerXML loads that text, finds the root whose name the subclass gives through Raiz(),
 * keeps its Id attribute and hands the root to the subclass's Le, which fills the members.
 * CriaTotalizador turns a type code into a new reader that stays empty until SetXml is called.
 */
#include "transmission/esTotalizadores.h"

#include "esocial/TabelaConversao.h"
#include "transmission/NoXml.h"
#include "transmission/esRetEnvioLote.h"

namespace tarvex {

namespace {

// Narrows Inteiro's result to int for the codes and indicators stored as int.
int Int(const TNo& no, std::string_view campo) {
    return static_cast<int>(no.Inteiro(campo));
}

// Used by every reader, so each totalizer's IdeEvento is filled from the same three child
// elements.
void LeIdeEvento(const TNo& ide, TIdeEventoTotalizador& r) {
    r.nrRecArqBase = ide.Texto("nrRecArqBase");
    r.IndApuracao = ValorDe<tpIndApuracao>(ide.Texto("indApuracao"));
    r.perApur = ide.Texto("perApur");
}

} // namespace

// An identical text returns at once, so assigning the same document again neither re-reads it nor
// appends its lists a second time. A different text is read on top of the current members: scalars
// are overwritten, but no Le clears its vectors, so they grow.
void TTotalizadorBase::SetXml(const std::string& v) {
    if (v == XML) return;
    XML = v;
    // LerXML reads Leitor.Arquivo, not XML, so this must be set before the call.
    Leitor.Arquivo = v;
    // The result is dropped, so XML holds the new text even when the read fails.
    LerXML();
}

bool TTotalizadorBase::LerXML() {
    try {
        TDocumentoXml doc;
        if (!doc.Carrega(Leitor.Arquivo)) return false;
        const TNo raiz = doc.Raiz().Busca(Raiz());
        if (!raiz) return false;
        // Id is written before Le, so a throw inside Le still leaves the new Id while LerXML
        // returns false.
        Id = raiz.Atributo("Id");
        Le(raiz);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TEvtBasesTrab::Le(const TNo& raiz) {
    LeIdeEvento(raiz.Filho("ideEvento"), IdeEvento);
    retorno::LeInscricao(raiz.Filho("ideEmpregador"), IdeEmpregador);
    const TNo trab = raiz.Filho("ideTrabalhador");
    cpfTrab = trab.Texto("cpfTrab");
    // procJudTrab lives under ideTrabalhador, while infoCpCalc is read directly under the root.
    for (const TNo& p : trab.Filhos("procJudTrab"))
        procJudTrab.push_back({p.Texto("nrProcJud"), Int(p, "codSusp")});
    for (const TNo& c : raiz.Filhos("infoCpCalc"))
        infoCpCalc.push_back({c.Texto("tpCR"), c.Decimal("vrCpSeg"), c.Decimal("vrDescSeg")});
    // Only the ideEstabLot groups inside infoCp are kept; infoCp itself contributes nothing else.
    for (const TNo& e : raiz.Filho("infoCp").Filhos("ideEstabLot")) {
        // The reference is used only until the next iteration. Inner loops append to estab's own
        // vectors, never to infoCp, so it stays valid.
        auto& estab = infoCp.emplace_back();
        estab.tpInsc = ValorDe<tpTpInsc>(e.Texto("tpInsc"));
        estab.nrInsc = e.Texto("nrInsc");
        estab.codLotacao = e.Texto("codLotacao");
        for (const TNo& c : e.Filhos("infoCategIncid")) {
            auto& cat = estab.infoCategIncid.emplace_back();
            cat.matricula = c.Texto("matricula");
            cat.codCateg = Int(c, "codCateg");
            cat.indSimples = ValorDe<tpIndSimples>(c.Texto("indSimples"));
            // Brace lists fill fields in declaration order. The values must follow TInfoBaseCS
            // (ind13, tpValor, valor) and TCalcTerc (tpCR, vrCsSegTerc, vrDescTerc).
            for (const TNo& b : c.Filhos("infoBaseCS"))
                cat.infoBaseCS.push_back({Int(b, "ind13"), Int(b, "tpValor"), b.Decimal("valor")});
            for (const TNo& t : c.Filhos("calcTerc"))
                cat.calcTerc.push_back({Int(t, "tpCR"), t.Decimal("vrCsSegTerc"), t.Decimal("vrDescTerc")});
        }
    }
}

void TEvtIrrfBenef::Le(const TNo& raiz) {
    LeIdeEvento(raiz.Filho("ideEvento"), IdeEvento);
    retorno::LeInscricao(raiz.Filho("ideEmpregador"), IdeEmpregador);
    cpfTrab = raiz.Filho("ideTrabalhador").Texto("cpfTrab");
    // vrDedDep is the only value kept from infoDep.
    vrDedDep = raiz.Filho("infoDep").Decimal("vrDedDep");
    for (const TNo& i : raiz.Filhos("infoIrrf")) {
        auto& info = infoIrrf.emplace_back();
        info.codCateg = Int(i, "codCateg");
        info.indResBr = i.Texto("indResBr");
        for (const TNo& b : i.Filhos("basesIrrf"))
            info.basesIrrf.push_back({Int(b, "tpValor"), b.Decimal("valor")});
        for (const TNo& r : i.Filhos("irrf"))
            info.irrf.push_back({r.Texto("tpCR"), r.Decimal("vrIrrfDesc")});
        // The group is optional. Only when the node is present does existe become true. Otherwise
        // the default TIdePgtoExt, with existe false and empty texts, stays in place.
        if (const TNo ext = i.Filho("idePgtoExt")) {
            auto& e = info.idePgtoExt;
            e.existe = true;
            // idePais and endExt are read without a presence check of their own.
            const TNo pais = ext.Filho("idePais");
            e.codPais = pais.Texto("codPais");
            e.indNIF = ValorDe<tpIndNIF>(pais.Texto("indNIF"));
            e.nifBenef = pais.Texto("nifBenef");
            const TNo end = ext.Filho("endExt");
            e.dscLograd = end.Texto("dscLograd");
            e.nrLograd = end.Texto("nrLograd");
            e.complem = end.Texto("complem");
            e.bairro = end.Texto("bairro");
            e.nmCid = end.Texto("nmCid");
            e.codPostal = end.Texto("codPostal");
        }
    }
}

void TEvtCS::Le(const TNo& raiz) {
    LeIdeEvento(raiz.Filho("ideEvento"), IdeEvento);
    retorno::LeInscricao(raiz.Filho("ideEmpregador"), IdeEmpregador);
    const TNo cs = raiz.Filho("infoCS");
    nrRecArqBase = cs.Texto("nrRecArqBase");
    indExistInfo = Int(cs, "indExistInfo");
    // The order must match TInfoCPSeg: vrDescCP first, then vrCpSeg.
    const TNo seg = cs.Filho("infoCPSeg");
    infoCPSeg = {seg.Decimal("vrDescCP"), seg.Decimal("vrCpSeg")};
    const TNo contrib = cs.Filho("infoContrib");
    infoContrib.classTrib = contrib.Texto("classTrib");
    // The infoPJ values and the nested infoAtConc factors are flattened into infoContrib alongside
    // classTrib.
    const TNo pj = contrib.Filho("infoPJ");
    infoContrib.indCoop = Int(pj, "indCoop");
    infoContrib.indConstr = Int(pj, "indConstr");
    infoContrib.indSubstPatr = Int(pj, "indSubstPatr");
    infoContrib.percRedContrib = pj.Decimal("percRedContrib");
    const TNo conc = pj.Filho("infoAtConc");
    infoContrib.fatorMes = conc.Decimal("fatorMes");
    infoContrib.fator13 = conc.Decimal("fator13");

    for (const TNo& e : cs.Filhos("ideEstab")) {
        auto& estab = ideEstab.emplace_back();
        estab.tpInsc = ValorDe<tpTpInsc>(e.Texto("tpInsc"));
        estab.nrInsc = e.Texto("nrInsc");
        const TNo ie = e.Filho("infoEstab");
        estab.infoEstab.cnaePrep = ie.Texto("cnaePrep");
        estab.infoEstab.aliqRat = ValorDe<tpAliqRat>(ie.Texto("aliqRat"));
        estab.infoEstab.fap = ie.Decimal("fap");
        estab.infoEstab.aliqRatAjust = ie.Decimal("aliqRatAjust");
        // The single indicator of the optional infoComplObra child is stored directly in
        // TInfoEstab.
        estab.infoEstab.indSubstPatrObra = Int(ie.Filho("infoComplObra"), "indSubstPatrObra");
        for (const TNo& l : e.Filhos("ideLotacao")) {
            auto& lot = estab.ideLotacao.emplace_back();
            lot.codLotacao = l.Texto("codLotacao");
            lot.fpas = Int(l, "fpas");
            lot.codTercs = l.Texto("codTercs");
            lot.codTercsSusp = l.Texto("codTercsSusp");
            for (const TNo& t : l.Filhos("infoTercSusp"))
                lot.infoTercSusp.push_back(t.Texto("codTerc"));
            const TNo parc = l.Filho("infoEmprParcial");
            // TInfoEmprParcial declares its two ints before its two strings, so the values go in
            // that order and not in document order.
            lot.infoEmprParcial = {Int(parc, "tpInscContrat"), Int(parc, "tpInscProp"), parc.Texto("nrInscContrat"),
                                   parc.Texto("nrInscProp")};
            const TNo port = l.Filho("dadosOpPort");
            lot.dadosOpPort = {port.Texto("cnpjOpPortuario"), ValorDe<tpAliqRat>(port.Texto("aliqRat")),
                               port.Decimal("fap"), port.Decimal("aliqRatAjust")};
            for (const TNo& b : l.Filhos("basesRemun")) {
                auto& br = lot.basesRemun.emplace_back();
                br.indIncid = Int(b, "indIncid");
                br.codCateg = Int(b, "codCateg");
                const TNo cp = b.Filho("basesCp");
                // Fourteen values in TBasesCp's declaration order. Swapping two names here
                // silently swaps the amounts.
                br.basesCp = {cp.Decimal("vrBcCp00"),     cp.Decimal("vrBcCp15"),     cp.Decimal("vrBcCp20"),
                              cp.Decimal("vrBcCp25"),     cp.Decimal("vrSuspBcCp00"), cp.Decimal("vrSuspBcCp15"),
                              cp.Decimal("vrSuspBcCp20"), cp.Decimal("vrSuspBcCp25"), cp.Decimal("vrDescSest"),
                              cp.Decimal("vrCalcSest"),   cp.Decimal("vrDescSenat"),  cp.Decimal("vrCalcSenat"),
                              cp.Decimal("vrSalFam"),     cp.Decimal("vrSalMat")};
            }
            const TNo av = l.Filho("basesAvNPort");
            lot.basesAvNPort = {av.Decimal("vrBcCp00"), av.Decimal("vrBcCp15"), av.Decimal("vrBcCp20"),
                                av.Decimal("vrBcCp25"), av.Decimal("vrBcCp13"), av.Decimal("vrBcFgts"),
                                av.Decimal("vrDescCP")};
            for (const TNo& s : l.Filhos("infoSubstPatrOpPort"))
                lot.infoSubstPatrOpPort.push_back(s.Texto("cnpjOpPortuario"));
        }
        // Eleven values following TBasesAquis: indAquis, then the ten Currency fields in
        // declaration order.
        for (const TNo& a : e.Filhos("basesAquis"))
            estab.basesAquis.push_back({Int(a, "indAquis"), a.Decimal("vlrAquis"), a.Decimal("vrCPDescPR"),
                                        a.Decimal("vrCPNRet"), a.Decimal("vrRatNRet"), a.Decimal("vrSenarNRet"),
                                        a.Decimal("vrCPCalcPR"), a.Decimal("vrRatDescPR"), a.Decimal("vrRatCalcPR"),
                                        a.Decimal("vrSenarDesc"), a.Decimal("vrSenarCalc")});
        for (const TNo& c : e.Filhos("basesComerc"))
            estab.basesComerc.push_back({Int(c, "indComerc"), c.Decimal("vrBcComPR"), c.Decimal("vrCPSusp"),
                                         c.Decimal("vrRatSusp"), c.Decimal("vrSenarSusp")});
        for (const TNo& c : e.Filhos("infoCREstab"))
            estab.infoCREstab.push_back({Int(c, "tpCR"), c.Decimal("vrCR"), c.Decimal("vrSuspCR")});
    }
    // This list sits at infoCS level, apart from each establishment's infoCREstab. Here tpCR is
    // kept as text, while TInfoCREstab stores it as int.
    for (const TNo& c : cs.Filhos("infoCRContrib"))
        infoCRContrib.push_back({c.Texto("tpCR"), c.Decimal("vrCR"), c.Decimal("vrCRSusp")});
}

void TEvtIrrf::Le(const TNo& raiz) {
    LeIdeEvento(raiz.Filho("ideEvento"), IdeEvento);
    retorno::LeInscricao(raiz.Filho("ideEmpregador"), IdeEmpregador);
    const TNo info = raiz.Filho("infoIRRF");
    nrRecArqBase = info.Texto("nrRecArqBase");
    indExistInfo = Int(info, "indExistInfo");
    for (const TNo& c : info.Filhos("infoCRContrib"))
        infoCRContrib.push_back({c.Texto("tpCR"), c.Decimal("vrCR")});
}

// Comparison is exact and case-sensitive, so "s5001" or "S-5001" returns nullptr. The caller owns
// the result.
std::unique_ptr<TTotalizadorBase> CriaTotalizador(const std::string& tipo) {
    if (tipo == "S5001") return std::make_unique<TEvtBasesTrab>();
    if (tipo == "S5002") return std::make_unique<TEvtIrrfBenef>();
    if (tipo == "S5011") return std::make_unique<TEvtCS>();
    if (tipo == "S5012") return std::make_unique<TEvtIrrf>();
    return nullptr;
}

} // namespace tarvex
