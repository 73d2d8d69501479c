/*
 * Builds the XML of a worker's termination: the worker's link, then infoDeslig, whose optional
 * fields depend on the termination reason and the layout version. GerarInfoDeslig writes the
 * reason-driven fields first, then the severance amounts, the quarantine and the FGTS-backed
 * loans, in that order. Under 2.4.01 the loans collapse into one group, and under other layouts
 * each loan gets its own. Any standard exception is raised again as a runtime_error prefixed with
 * the employee's registration number.
 */
#include "esocial/events/esS2299.h"

#include "common/Conversoes.h"

#include <stdexcept>

namespace tarvex {

// An item counts as a loan when it is flagged yes, or when its institution or its contract number
// has non-blank text, so a filled contract number alone is enough.
bool TConsigFGTSItem::Emprestimo() const {
    return idConsig == tpSimNao::tpSim || !Trim(insConsig).empty() || !Trim(nrContr).empty();
}

bool TEvtDeslig::GerarXML() {
    try {
        return GerarDocumento(
            TTipoEvento::teS2299, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
            [this] {
                GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisObrigatorio);
                GerarInfoDeslig();
            });
    } catch (const std::exception& e) {
        // Only the what() text of the caught exception is kept.
        throw std::runtime_error("Matricula Funcionário: " + IdeVinculo.matricula + "\r\n" + e.what());
    }
}

void TEvtDeslig::GerarInfoDeslig() {
    const TInfoDeslig& d = InfoDeslig;
    const bool v01 = VersaoDF == TVersaoeSocial::ve02_04_01;
    TGrupoXML info(Gerador, "infoDeslig");
    Gerador.wCampo(tcStr, "", "mtvDeslig", 2, 2, ocObrigatorio, d.mtvDeslig);
    Gerador.wCampo(tcDat, "", "dtDeslig", 10, 10, ocObrigatorio, d.dtDeslig);
    Gerador.wCampo(tcStr, "", "indPagtoAPI", 1, 1, ocObrigatorio, TextoDe(d.indPagtoAPI));
    if (d.indPagtoAPI == tpSimNao::tpSim) Gerador.wCampo(tcDat, "", "dtProjFimAPI", 10, 10, ocOpcional, d.dtProjFimAPI);
    Gerador.wCampo(tcInt, "", "pensAlim", 1, 1, ocObrigatorio, static_cast<int>(d.pensAlim));
    Gerador.wCampo(tcDe2, "", "percAliment", 1, 5, ocOpcional, d.percAliment);
    Gerador.wCampo(tcDe2, "", "vrAlim", 1, 14, ocOpcional, d.vrAlim);
    // Trimmed so that a reason such as " 09" still matches the code tests below, while mtvDeslig
    // above received the untrimmed text.
    const std::string motivo = Trim(d.mtvDeslig);
    if (motivo == "09" || motivo == "10") Gerador.wCampo(tcStr, "", "nrCertObito", 32, 32, ocOpcional, d.nrCertObito);
    if (motivo == "17")
        Gerador.wCampo(tcStr, "", "nrProcTrab", TamanhoMinimoProcesso(VersaoDF), TamanhoMaximoProcesso(VersaoDF),
                       ocOpcional, d.nrProcTrab);
    Gerador.wCampo(tcStr, "", "indCumprParc", 1, 1, ocObrigatorio, TextoDe(d.indCumprParc));
    // 2.4.01 takes one free-text observacao. Other layouts take qtdDiasInterm when it is positive,
    // plus the observations list.
    if (v01) {
        Gerador.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, d.Observacao);
    } else {
        if (d.QtdDiasInterm > 0) Gerador.wCampo(tcInt, "", "qtdDiasInterm", 1, 2, ocOpcional, d.QtdDiasInterm);
        GerarObservacoes(Gerador, d.observacoes);
    }
    // A non-numeric reason becomes 0 and matches no succession code, while "11" becomes 11, which
    // does.
    const int codMotivo = StrToIntDef(motivo, 0);
    const bool sucessao = codMotivo == 11 || codMotivo == 12 || codMotivo == 13 || codMotivo == 25 || codMotivo == 28 ||
                          codMotivo == 29 || codMotivo == 30;
    if (sucessao && !Trim(d.SucessaoVinc.CnpjEmpSucessora).empty()) {
        TGrupoXML suc(Gerador, "sucessaoVinc");
        // The minimum length is 14 under 2.4.01 and 8 otherwise.
        Gerador.wCampo(tcStr, "", "cnpjSucessora", v01 ? 14 : 8, 14, ocObrigatorio, d.SucessaoVinc.CnpjEmpSucessora);
    }
    // transfTit needs both reason 34 and a non-blank substitute CPF.
    if (motivo == "34" && !Trim(d.transfTit.cpfSubstituto).empty()) {
        TGrupoXML transf(Gerador, "transfTit");
        Gerador.wCampo(tcStr, "", "cpfSubstituto", 11, 11, ocObrigatorio, d.transfTit.cpfSubstituto);
        Gerador.wCampo(tcDat, "", "dtNascto", 10, 10, ocObrigatorio, d.transfTit.dtNascto);
    }
    // verbasResc is written only when the optional group exists, while the quarantine and the
    // loans follow regardless.
    if (const TVerbasRescS2299* v = d.VerbasRescSe()) GerarVerbasResc(*v);
    GerarQuarentena(Gerador, d.Quarentena);
    GerarConsigFGTS();
}

void TEvtDeslig::GerarVerbasResc(const TVerbasRescS2299& v) {
    // When VerbasRescComDemonstrativo, given the dmDev count, returns false, verbasResc is left
    // out whole.
    if (!VerbasRescComDemonstrativo(Gerador, v, v.dmDev.Count())) return;
    TGrupoXML verbas(Gerador, "verbasResc");
    wLista(Gerador, v.dmDev, "dmDev", MAXIMO_DMDEV, "Lista de Demonstrativos", [&](const TDMDevCollectionItem& dm) {
        Gerador.wCampo(tcStr, "", "ideDmDev", 1, 30, ocObrigatorio, dm.ideDmDev);
        if (const TInfoPerApurS2299* apur = dm.infoPerApurSe()) {
            TGrupoXML g(Gerador, "infoPerApur");
            GerarIdeEstabLotAte(Gerador, apur->ideEstabLot, 24, true);
        }
        if (const TInfoPerAntS2299* ant = dm.infoPerAntSe()) {
            TGrupoXML g(Gerador, "infoPerAnt");
            wLista(Gerador, ant->ideADC, "ideADC", 8, "Lista de Identificação de ADC", [&](const TIdeADCItem& adc) {
                Gerador.wCampo(tcDat, "", "dtAcConv", 10, 10, ocObrigatorio, adc.dtAcConv);
                Gerador.wCampo(tcStr, "", "tpAcConv", 1, 1, ocObrigatorio, TextoDe(adc.tpAcConv));
                Gerador.wCampo(tcStr, "", "compAcConv", 7, 7, ocOpcional, adc.compAcConv);
                Gerador.wCampo(tcDat, "", "dtEfAcConv", 10, 10, ocObrigatorio, adc.dtEfAcConv);
                Gerador.wCampo(tcStr, "", "dsc", 3, 255, ocObrigatorio, adc.dsc);
                wLista(Gerador, adc.idePeriodo, "idePeriodo", 180, "Lista de Identificação de Periodos",
                       [&](const TIdePeriodoS2299Item& p) {
                           Gerador.wCampo(tcStr, "", "perRef", 7, 7, ocObrigatorio, p.perRef);
                           GerarIdeEstabLotAte(Gerador, p.ideEstabLot, 24, false);
                       });
            });
        }
        wLista(Gerador, dm.infoTrabInterm, "infoTrabInterm", 99, "Lista de Trabalhos Intermitente",
               [&](const TInfoTrabIntermDesligItem& t) {
                   Gerador.wCampo(tcStr, "", "codConv", 1, 30, ocObrigatorio, t.codConv);
               });
    });
    GerarVerbasRescComum(Gerador, v, VersaoDF);
    // procCS is written only outside 2.4.01 and only with a non-blank court process number.
    if (VersaoDF != TVersaoeSocial::ve02_04_01 && !Trim(v.ProcCS.nrProcJud).empty()) {
        TGrupoXML proc(Gerador, "procCS");
        Gerador.wCampo(tcStr, "", "nrProcJud", TamanhoMinimoProcesso(VersaoDF), TamanhoMaximoProcesso(VersaoDF),
                       ocObrigatorio, v.ProcCS.nrProcJud);
    }
}

void TEvtDeslig::GerarConsigFGTS() {
    const TColecao<TConsigFGTSItem>& lista = InfoDeslig.consigFGTS;
    if (VersaoDF == TVersaoeSocial::ve02_04_01) {
        // One group, always: whether there is a loan, and the first one.
        const TConsigFGTSItem* emprestimo = nullptr;
        int emprestimos = 0;
        for (int i = 0; i < lista.Count(); ++i)
            if (lista.Items(i).Emprestimo()) {
                if (!emprestimo) emprestimo = &lista.Items(i);
                ++emprestimos;
            }
        // Example: the items [no loan, loan A, loan B] give idConsig yes, A's institution and
        // contract, and the alert below for two loans.
        TGrupoXML grupo(Gerador, "consigFGTS");
        Gerador.wCampo(tcStr, "", "idConsig", 1, 1, ocObrigatorio,
                       TextoDe(emprestimo ? tpSimNao::tpSim : tpSimNao::tpNao));
        if (emprestimo) {
            Gerador.wCampo(tcStr, "", "insConsig", 1, 5, ocOpcional, emprestimo->insConsig);
            Gerador.wCampo(tcStr, "", "nrContr", 1, 15, ocOpcional, emprestimo->nrContr);
        }
        // Loans after the first are dropped from the XML, and the alert is raised with 1 as the
        // allowed count.
        if (emprestimos > 1)
            AlertaOcorrencias(Gerador, "consigFGTS",
                              "Informações sobre operação de crédito consignado com garantia de FGTS", 1);
        return;
    }
    // Other layouts write one group per loan, and none when there is no loan. Items that are not
    // loans are skipped.
    int emprestimos = 0;
    for (int i = 0; i < lista.Count(); ++i) {
        const TConsigFGTSItem& c = lista.Items(i);
        if (!c.Emprestimo()) continue;
        ++emprestimos;
        TGrupoXML grupo(Gerador, "consigFGTS");
        // Here the institution and contract are required, unlike the optional pair written under
        // 2.4.01.
        Gerador.wCampo(tcStr, "", "insConsig", 1, 5, ocObrigatorio, c.insConsig);
        Gerador.wCampo(tcStr, "", "nrContr", 1, 15, ocObrigatorio, c.nrContr);
    }
    // Every loan is still written when there are more than 9, so ten loans give ten groups plus
    // this alert.
    if (emprestimos > 9)
        AlertaOcorrencias(Gerador, "consigFGTS",
                          "Informações sobre operação de crédito consignado com garantia de FGTS", 9);
}

} // namespace tarvex
