/*
 * Builds the S-1210 payments XML. Inside ideBenef it writes the optional dependant deduction and
 * one infoPgto per payment. Each payment may carry sheet, benefit, holiday and earlier-period
 * detail, plus foreign-payment data. Two rules gate what is written besides presence: the payment
 * kind for detPgtoFl and the residence flag for the address abroad. The layout version decides
 * whether matricula appears in holiday detail and in the detPgtoFl partial-payment items.
 */
#include "esocial/events/esS1210.h"

namespace tarvex {

namespace {

constexpr int MAX_INFOPGTO = 60;
constexpr int MAX_DETPGTOFL = 200;
constexpr int MAX_PGTOPARC = 99; // infoPgtoParc and retPgtoTot
constexpr int MAX_DETPGTOFER = 5;
constexpr int MAX_DETPGTOANT = 99;
constexpr int MAX_INFOPGTOANT = 99;

// The payment kinds whose demonstratives are detailed in detPgtoFl.
bool DetalhaFolha(tpTpPgto tp) {
    // Only these four payment kinds return true. For any other TpPgto, detPgtoFl is skipped even
    // when it is filled.
    return tp == tpTpPgto::tpPgtoRemun1200 || tp == tpTpPgto::tpPgtoResc2299 || tp == tpTpPgto::tpPgtoResc2399 ||
           tp == tpTpPgto::tpPgtoRemun1202;
}

} // namespace

bool TEvtPgtos::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1210, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            // True for every layout except 2.4.01.
            const bool v02 = VersaoDF != TVersaoeSocial::ve02_04_01;
            // This group object is not enclosed in a block, so it lives until the lambda ends. The
            // deps group and every infoPgto are therefore nested inside ideBenef.
            TGrupoXML benef(g, "ideBenef");
            g.wCampo(tcStr, "", "cpfBenef", 11, 11, ocObrigatorio, IdeBenef.CpfBenef);
            if (const TDeps* d = IdeBenef.depsSe()) {
                TGrupoXML deps(g, "deps");
                g.wCampo(tcDe2, "", "vrDedDep", 1, 14, ocObrigatorio, d->vrDedDep);
            }
            wLista(g, IdeBenef.InfoPgto, "infoPgto", MAX_INFOPGTO, "Lista de Informações de Pagamento",
                   [&](const TInfoPgtoItem& p) {
                       g.wCampo(tcDat, "", "dtPgto", 10, 10, ocObrigatorio, p.DtPgto);
                       g.wCampo(tcStr, "", "tpPgto", 1, 2, ocObrigatorio, TextoDe(p.TpPgto));
                       g.wCampo(tcStr, "", "indResBr", 1, 1, ocObrigatorio, TextoDe(p.IndResBr));
                       // detPgtoFl needs both a set collection and a payment kind accepted by
                       // DetalhaFolha.
                       if (const TColecao<TdetPgtoFlItem>* fl = p.detPgtoFlSe(); fl && DetalhaFolha(p.TpPgto))
                           wLista(g, *fl, "detPgtoFl", MAX_DETPGTOFL, "Lista de Detalhamento de Pagamento",
                                  [&](const TdetPgtoFlItem& d) {
                                      g.wCampo(tcStr, "", "perRef", 4, 7, ocOpcional, d.perRef);
                                      g.wCampo(tcStr, "", "ideDmDev", 1, 30, ocObrigatorio, d.ideDmDev);
                                      // The element is named indPgtoTt, while the value comes from
                                      // the member indPagtoTt.
                                      g.wCampo(tcStr, "", "indPgtoTt", 1, 1, ocObrigatorio, TextoDe(d.indPagtoTt));
                                      g.wCampo(tcDe2, "", "vrLiq", 1, 14, ocObrigatorio, d.vrLiq);
                                      g.wCampo(tcStr, "", "nrRecArq", 1, 40, ocOpcional, d.nrRecArq);
                                      // Totals are written with pension detail through
                                      // GerarRubricasComPensao, under the element name retPgtoTot.
                                      if (const TRubricaComPensaoCollection* r = d.retPagtoTotSe())
                                          GerarRubricasComPensao(g, *r, "retPgtoTot");
                                      if (const TRubricaCollection* r = d.infoPgtoParcSe())
                                          GerarItensRemun(g, *r, "infoPgtoParc", MAX_PGTOPARC, v02);
                                  });
                       if (const TDetPgtoBenPr* b = p.detPgtoBenPrSe()) {
                           TGrupoXML benPr(g, "detPgtoBenPr");
                           g.wCampo(tcStr, "", "perRef", 4, 7, ocObrigatorio, b->perRef);
                           g.wCampo(tcStr, "", "ideDmDev", 1, 30, ocObrigatorio, b->ideDmDev);
                           g.wCampo(tcStr, "", "indPgtoTt", 1, 1, ocObrigatorio, TextoDe(b->indPgtoTt));
                           g.wCampo(tcDe2, "", "vrLiq", 1, 14, ocObrigatorio, b->vrLiq);
                           if (const TRubricaCollection* r = b->retPgtoTotSe())
                               GerarItensRemun(g, *r, "retPgtoTot", MAX_PGTOPARC);
                           if (const TRubricaCollection* r = b->infoPgtoParcSe())
                               GerarItensRemun(g, *r, "infoPgtoParc", MAX_PGTOPARC);
                       }
                       if (const TColecao<TDetPgtoFerItem>* fer = p.detPgtoFerSe())
                           wLista(g, *fer, "detPgtoFer", MAX_DETPGTOFER, "Lista de Detalhamento de Pagamento",
                                  [&](const TDetPgtoFerItem& f) {
                                      g.wCampo(tcInt, "", "codCateg", 3, 3, ocObrigatorio, f.codCateg);
                                      // matricula is written only when v02 is true, so it is
                                      // omitted under 2.4.01.
                                      if (v02) g.wCampo(tcStr, "", "matricula", 1, 30, ocObrigatorio, f.matricula);
                                      g.wCampo(tcDat, "", "dtIniGoz", 10, 10, ocObrigatorio, f.dtIniGoz);
                                      g.wCampo(tcInt, "", "qtDias", 1, 2, ocObrigatorio, f.qtDias);
                                      g.wCampo(tcDe2, "", "vrLiq", 1, 14, ocObrigatorio, f.vrLiq);
                                      GerarRubricasComPensao(g, f.detRubrFer, "detRubrFer");
                                  });
                       if (const TColecao<TDetPgtoAntItem>* ant = p.detPgtoAntSe())
                           wLista(g, *ant, "detPgtoAnt", MAX_DETPGTOANT, "Lista de Detalhamento de Pagamento Anterior",
                                  [&](const TDetPgtoAntItem& a) {
                                      g.wCampo(tcInt, "", "codCateg", 3, 3, ocObrigatorio, a.codCateg);
                                      wLista(g, a.infoPgtoAnt, "infoPgtoAnt", MAX_INFOPGTOANT,
                                             "Lista de Detalhamento de Pagamento", [&](const TInfoPgtoAntItem& i) {
                                                 g.wCampo(tcStr, "", "tpBcIRRF", 2, 2, ocObrigatorio,
                                                          TextoDe(i.tpBcIRRF));
                                                 g.wCampo(tcDe2, "", "vrBcIRRF", 1, 14, ocObrigatorio, i.vrBcIRRF);
                                             });
                                  });
                       // A set IdePgtoExt is written only when IndResBr is tpNao. With tpSim it is
                       // omitted.
                       if (const TPgtoExt* ext = p.IdePgtoExtSe(); ext && p.IndResBr == tpSimNao::tpNao)
                           GerarIdePgtoExt(g, ext->idePais, ext->endExt);
                   });
        });
}

} // namespace tarvex
