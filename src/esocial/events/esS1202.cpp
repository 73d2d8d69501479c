/*
 * Builds the S-1202 remuneration XML for special-regime servants. It writes ideTrabalhador with
 * the dependants count and any lawsuits, then one dmDev per demonstrative. Each dmDev may hold a
 * current-period group and an earlier-period group made of laws, their periods and their
 * establishments. GerarIdeEstab serves both period kinds, and its flag picks the collection and
 * element name.
 */
#include "esocial/events/esS1202.h"

#include "common/Conversoes.h"

namespace tarvex {

namespace {

// Item-count caps passed to wLista for each list.
constexpr int MAX_DMDEV_S1202 = 99;
constexpr int MAX_IDEESTAB = 24;
constexpr int MAX_IDEADC_S1202 = 8;
constexpr int MAX_IDEPERIODO_S1202 = 200;
constexpr int MAX_REMUNPER_S1202 = 10;

// The flag drives three choices. With true it reads remunPerApur, names the element "remunPerApur"
// and may add infoSaudeColet. With false it reads remunPerAnt under that name and never writes the
// health-plan group.
void GerarIdeEstab(TGerador& g, const TColecao<TIdeEstabS1202Item>& lista, bool apuracao) {
    wLista(g, lista, "ideEstab", MAX_IDEESTAB, "Lista de Identificação de Estabelecimentos",
           [&](const TIdeEstabS1202Item& e) {
               g.wCampo(tcInt, "", "tpInsc", 1, 1, ocObrigatorio, StrToInt(TextoDe(e.tpInsc)));
               g.wCampo(tcStr, "", "nrInsc", 8, 15, ocObrigatorio, e.nrInsc);
               const std::string nome = apuracao ? "remunPerApur" : "remunPerAnt";
               wLista(g, apuracao ? e.remunPerApur : e.remunPerAnt, nome, MAX_REMUNPER_S1202, "Lista de " + nome,
                      [&](const TRemunPerS1202Item& r) {
                          g.wCampo(tcStr, "", "matricula", 1, 30, ocOpcional, r.matricula);
                          // Here codCateg is written per remuneration item, not per demonstrative
                          // as in S-1200.
                          g.wCampo(tcInt, "", "codCateg", 3, 3, ocObrigatorio, r.codCateg);
                          GerarItensRemun(g, r.itensRemun, "itensRemun");
                          if (apuracao)
                              if (const TInfoSaudeColet* s = r.infoSaudeColetSe()) GerarInfoSaudeColet(g, *s);
                      });
           });
}

} // namespace

bool TEvtRemunRPPS::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1202, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            {
                TGrupoXML ide(g, "ideTrabalhador");
                g.wCampo(tcStr, "", "cpfTrab", 11, 11, ocObrigatorio, ideTrabalhador.cpfTrab);
                g.wCampo(tcStr, "", "nisTrab", 1, 11, ocOpcional, ideTrabalhador.nisTrab);
                g.wCampo(tcInt, "", "qtdDepFP", 1, 2, ocOpcional, ideTrabalhador.qtdDepFP);
                if (const TColecao<TProcJudTrabItem>* p = ideTrabalhador.procJudTrabSe())
                    GerarProcJudTrab(g, *p, VersaoDF);
            }
            wLista(g, dmDev, "dmDev", MAX_DMDEV_S1202, "Lista de Identificação de Demostrativos",
                   [&](const TDMDevS1202Item& d) {
                       g.wCampo(tcStr, "", "ideDmDev", 1, 30, ocObrigatorio, d.ideDmDev);
                       if (const TInfoPerApurS1202* a = d.infoPerApurSe()) {
                           TGrupoXML apur(g, "infoPerApur");
                           GerarIdeEstab(g, a->ideEstab, true);
                       }
                       if (const TInfoPerAntS1202* a = d.infoPerAntSe()) {
                           TGrupoXML ant(g, "infoPerAnt");
                           wLista(g, a->ideADC, "ideADC", MAX_IDEADC_S1202, "Lista de Leis",
                                  [&](const TIdeADCS1202Item& adc) {
                                      // DtLei and nrLei are required, while DtEf is optional.
                                      g.wCampo(tcDat, "", "dtLei", 10, 10, ocObrigatorio, adc.DtLei);
                                      g.wCampo(tcStr, "", "nrLei", 1, 12, ocObrigatorio, adc.nrLei);
                                      g.wCampo(tcDat, "", "dtEf", 10, 10, ocOpcional, adc.DtEf);
                                      wLista(g, adc.idePeriodo, "idePeriodo", MAX_IDEPERIODO_S1202, "Lista de Periodos",
                                             [&](const TIdePeriodoS1202Item& p) {
                                                 g.wCampo(tcStr, "", "perRef", 4, 7, ocObrigatorio, p.perRef);
                                                 // Earlier-period establishments always take the
                                                 // remunPerAnt branch.
                                                 GerarIdeEstab(g, p.ideEstab, false);
                                             });
                                  });
                       }
                   });
        });
}

} // namespace tarvex
