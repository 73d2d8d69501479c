/*
 * Builds the S-1200 remuneration XML. The body writer emits ideTrabalhador, then one dmDev per
 * demonstrative. Each dmDev is written with its current-period and earlier-period establishment
 * lists, and both share GerarIdeEstabLot1200 and GerarRemunPer. The layout version, read from
 * VersaoDF, decides where CBO, natAtividade, days worked and intermittent call-ups are placed.
 * Helpers in the anonymous namespace take the generator and the version explicitly rather than
 * reading event state.
 */
#include "esocial/events/esS1200.h"

#include "common/Conversoes.h"

namespace tarvex {

namespace {

// Upper bounds on each list's item count, passed to wLista together with the element name and a
// description.
constexpr int MAX_DMDEV = 99;
constexpr int MAX_IDEESTABLOT = 500;
constexpr int MAX_IDEADC = 8;
constexpr int MAX_IDEPERIODO = 180;
constexpr int MAX_REMUNPER = 8;
constexpr int MAX_INFOTRABINTERM = 99;

// True only for layout 2.4.01; any other value, including 2.4.02, takes the later placement of the
// version-dependent fields.
bool Versao01(TVersaoeSocial v) {
    return v == TVersaoeSocial::ve02_04_01;
}

// Writes each call-up as an infoTrabInterm element holding only the required codConv, 1 to 30
// characters.
void GerarInfoTrabInterm(TGerador& g, const TInfoTrabIntermCollection& lista) {
    wLista(g, lista, "infoTrabInterm", MAX_INFOTRABINTERM, "Lista de Informações de Convocação",
           [&](const TInfoTrabIntermItem& i) { g.wCampo(tcStr, "", "codConv", 1, 30, ocObrigatorio, i.codConv); });
}

void GerarNatAtividade(TGerador& g, tpNatAtividade nat) {
    // navNaoInformar marks "not given", so the element is skipped rather than written. Any other
    // value is written as its 1..1 TextoDe code.
    if (nat != tpNatAtividade::navNaoInformar) g.wCampo(tcStr, "", "natAtividade", 1, 1, ocOpcional, TextoDe(nat));
}

// remunPerApur or remunPerAnt (the list's name); infoSaudeColet belongs to remunPerApur only.
void GerarRemunPer(TGerador& g, const TColecao<TRemunPer1200CollectionItem>& lista, const std::string& nome,
                   TVersaoeSocial versao) {
    // The list name decides the variant. Only "remunPerApur" allows infoSaudeColet, so a call with
    // "remunPerAnt" drops that group even when it is set.
    const bool apuracao = nome == "remunPerApur";
    wLista(g, lista, nome, MAX_REMUNPER, "Lista de " + nome, [&](const TRemunPer1200CollectionItem& r) {
        g.wCampo(tcStr, "", "matricula", 1, 30, ocOpcional, r.matricula);
        if (r.indSimples != tpIndSimples::idsNenhum)
            g.wCampo(tcStr, "", "indSimples", 1, 1, ocOpcional, TextoDe(r.indSimples));
        GerarItensRemun(g, r.itensRemun, "itensRemun");
        if (apuracao)
            if (const TInfoSaudeColet* s = r.infoSaudeColetSe()) GerarInfoSaudeColet(g, *s);
        if (const TInfoAgNocivo* a = r.infoAgNocivoSe()) GerarInfoAgNocivo(g, *a);
        // From 2.4.02 on, intermittent call-ups go inside each remuneration item. With 2.4.01 the
        // dmDev writer emits them instead, so each layout writes them only once.
        if (!Versao01(versao)) GerarInfoTrabInterm(g, r.infoTrabInterm);
    });
}

// ideEstabLot of the period (with qtdDiasAv and remunPerApur) or of an earlier period.
void GerarIdeEstabLot1200(TGerador& g, const TColecao<TIdeEstabLotS1200Item>& lista, bool apuracao,
                          TVersaoeSocial versao) {
    wLista(g, lista, "ideEstabLot", MAX_IDEESTABLOT,
           apuracao ? "Lista de Estabelecimentos/Locação" : "Lista de Estabelecimento/Lotação",
           [&](const TIdeEstabLotS1200Item& e) {
               // The field is typed tcInt, so the enum's text code is converted back to an integer
               // before writing.
               g.wCampo(tcInt, "", "tpInsc", 1, 1, ocObrigatorio, StrToInt(TextoDe(e.tpInsc)));
               g.wCampo(tcStr, "", "nrInsc", 8, 15, ocObrigatorio, e.nrInsc);
               g.wCampo(tcStr, "", "codLotacao", 1, 30, ocObrigatorio, e.codLotacao);
               // Only the current-period variant writes qtdDiasAv and reads remunPerApur. The
               // earlier-period variant reads remunPerAnt from the same item type and ignores the
               // other collection.
               if (apuracao) {
                   g.wCampo(tcInt, "", "qtdDiasAv", 1, 2, ocOpcional, e.qtdDiasAv);
                   GerarRemunPer(g, e.remunPerApur, "remunPerApur", versao);
               } else
                   GerarRemunPer(g, e.remunPerAnt, "remunPerAnt", versao);
           });
}

} // namespace

// Passes GerarDocumento the event type, the employer, a writer for ideEvento and a writer for the
// event body.
bool TEvtRemun::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1200, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            // Computed once from VersaoDF, so every version branch in the body agrees.
            const bool v01 = Versao01(VersaoDF);
            {
                const TeS1200IdeTrabalhador& t = ideTrabalhador;
                TGrupoXML ide(g, "ideTrabalhador");
                g.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, t.cpfTrab);
                g.wCampo(tcStr, "", "nisTrab", 1, 11, ocOpcional, t.nisTrab);
                if (const TInfoMV* mv = t.infoMVSe()) GerarInfoMV(g, *mv);
                if (const TInfoComplem* c = t.infoComplemSe()) {
                    TGrupoXML complem(g, "infoComplem");
                    g.wCampo(tcStr, "", "nmTrab", 2, 70, ocObrigatorio, c->nmTrab);
                    g.wCampo(tcDat, "", "dtNascto", 10, 10, ocObrigatorio, c->dtNascto);
                    // With 2.4.01 these three fields belong to infoComplem. In later layouts they
                    // are written per dmDev in infoComplCont.
                    if (v01) {
                        g.wCampo(tcStr, "", "codCBO", 4, 6, ocObrigatorio, c->codCBO);
                        GerarNatAtividade(g, c->natAtividade);
                        g.wCampo(tcInt, "", "qtdDiasTrab", 1, 2, ocOpcional, c->qtdDiasTrab);
                    }
                    if (const TSucessaoVincS1200* s = c->sucessaoVincSe()) {
                        TGrupoXML sucessao(g, "sucessaoVinc");
                        // The minimum length depends on the version: 14 for 2.4.01 and 8
                        // otherwise, with 14 as the maximum in both. For example, an 8-character
                        // value is in range only outside 2.4.01.
                        g.wCampo(tcStr, "", "cnpjEmpregAnt", v01 ? 14 : 8, 14, ocObrigatorio, s->cnpjEmpregAnt);
                        g.wCampo(tcStr, "", "matricAnt", 1, 30, ocOpcional, s->matricAnt);
                        g.wCampo(tcDat, "", "dtAdm", 10, 10, ocObrigatorio, s->dtAdm);
                        g.wCampo(tcStr, "", "observacao", 3, 255, ocOpcional, s->observacao);
                    }
                }
                if (const TColecao<TProcJudTrabItem>* p = t.procJudTrabSe()) GerarProcJudTrab(g, *p, VersaoDF);
                // infoInterm exists only from 2.4.02, so a value set under 2.4.01 is not written.
                if (!v01)
                    if (const TinfoInterm* i = t.infoIntermSe()) {
                        TGrupoXML interm(g, "infoInterm");
                        g.wCampo(tcInt, "", "qtdDiasInterm", 1, 2, ocObrigatorio, i->qtdDiasInterm);
                    }
            }
            wLista(g, dmDev, "dmDev", MAX_DMDEV, "Lista de Demostrativo de Valores", [&](const TDMDevS1200Item& d) {
                g.wCampo(tcStr, "", "ideDmDev", 1, 30, ocObrigatorio, d.ideDmDev);
                g.wCampo(tcInt, "", "codCateg", 3, 3, ocObrigatorio, d.codCateg);
                // A dmDev may carry both period groups. The current period is written first, and
                // its ideEstabLot items take the qtdDiasAv/remunPerApur branch.
                if (const TInfoPerApurS1200* a = d.infoPerApurSe()) {
                    TGrupoXML apur(g, "infoPerApur");
                    GerarIdeEstabLot1200(g, a->ideEstabLot, true, VersaoDF);
                }
                if (const TInfoPerAntS1200* a = d.infoPerAntSe()) {
                    TGrupoXML ant(g, "infoPerAnt");
                    wLista(g, a->ideADC, "ideADC", MAX_IDEADC, "Lista de Identificação de Instrumentos",
                           [&](const TIdeADCS1200Item& adc) {
                               g.wCampo(tcDat, "", "dtAcConv", 10, 10, ocOpcional, adc.dtAcConv);
                               g.wCampo(tcStr, "", "tpAcConv", 1, 1, ocObrigatorio, TextoDe(adc.tpAcConv));
                               g.wCampo(tcStr, "", "compAcConv", 7, 7, ocOpcional, adc.compAcConv);
                               g.wCampo(tcDat, "", "dtEfAcConv", 10, 10, ocOpcional, adc.dtEfAcConv);
                               g.wCampo(tcStr, "", "dsc", 3, 255, ocObrigatorio, adc.dsc);
                               g.wCampo(tcStr, "", "remunSuc", 1, 1, ocObrigatorio, TextoDe(adc.remunSuc));
                               // Each earlier period pairs its perRef with establishment items
                               // written through the remunPerAnt branch (apuracao false).
                               wLista(g, adc.idePeriodo, "idePeriodo", MAX_IDEPERIODO, "Lista de Periodos",
                                      [&](const TIdePeriodoS1200Item& p) {
                                          g.wCampo(tcStr, "", "perRef", 4, 7, ocObrigatorio, p.perRef);
                                          GerarIdeEstabLot1200(g, p.ideEstabLot, false, VersaoDF);
                                      });
                           });
                }
                // These two branches exclude each other by version: 2.4.01 writes the call-ups
                // here, and later layouts write infoComplCont instead.
                if (v01) GerarInfoTrabInterm(g, d.infoTrabInterm);
                if (!v01)
                    if (const TInfoComplCont* c = d.infoComplContSe()) {
                        TGrupoXML cont(g, "infoComplCont");
                        g.wCampo(tcStr, "", "codCBO", 4, 6, ocObrigatorio, c->codCBO);
                        GerarNatAtividade(g, c->natAtividade);
                        g.wCampo(tcInt, "", "qtdDiasTrab", 1, 2, ocOpcional, c->qtdDiasTrab);
                    }
            });
        });
}

} // namespace tarvex
