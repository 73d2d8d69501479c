/*
 * Writes the body of an S-1260 event as nested XML: infoComProd and ideEstabel hold the rural
 * establishment's number, then each kind of sale with its total, its buyers and its suspending
 * lawsuits. The group objects stay open until the body callback returns, so each later element
 * lands inside the one opened before it.
 */
#include "esocial/events/esS1260.h"

#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

namespace {
// Upper bounds handed to wLista and GerarNfs for how many items each list may hold.
constexpr int MAX_TPCOMERC = 4;
constexpr int MAX_IDEADQUIR = 9999;
constexpr int MAX_NFS_S1260 = 999;
constexpr int MAX_INFOPROCJUD_S1260 = 10;
} // namespace

bool TEvtComProd::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1260, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            const TIdeEstabel& e = InfoComProd.IdeEstabel;
            TGrupoXML info(g, "infoComProd");
            TGrupoXML estab(g, "ideEstabel");
            g.wCampo(tcStr, "", "nrInscEstabRural", 11, 15, ocObrigatorio, e.nrInscEstabRural);
            // Both nested lists below are written inside each tpComerc item, buyers before
            // lawsuits.
            wLista(g, e.TpComerc, "tpComerc", MAX_TPCOMERC, "Lista de Comercialização", [&](const TTpComercItem& c) {
                g.wCampo(tcStr, "", "indComerc", 1, 1, ocObrigatorio, TextoDe(c.indComerc));
                g.wCampo(tcDe2, "", "vrTotCom", 1, 14, ocObrigatorio, c.vrTotCom);
                wLista(g, c.IdeAdquir, "ideAdquir", MAX_IDEADQUIR, "Lista de Adquirentes de Produção",
                       [&](const TIdeAdquirItem& a) {
                           g.wCampo(tcStr, "", "tpInsc", 1, 1, ocObrigatorio, TextoDe(a.tpInsc));
                           g.wCampo(tcStr, "", "nrInsc", 8, 15, ocObrigatorio, a.nrInsc);
                           g.wCampo(tcDe2, "", "vrComerc", 1, 14, ocObrigatorio, a.vrComerc);
                           // Invoices are written only when the optional nfs group was set; a
                           // buyer without it gets no nfs elements, and vrRetPR is not written
                           // here at all.
                           if (const TColecao<TNfsItem>* n = a.nfsSe()) GerarNfs(g, *n, MAX_NFS_S1260);
                       });
                wLista(g, c.InfoProcJud, "infoProcJud", MAX_INFOPROCJUD_S1260, "Lista de Informações de Processos",
                       [&](const TInfoProcJudS1260Item& j) {
                           g.wCampo(tcStr, "", "tpProc", 1, 1, ocObrigatorio, TextoDe(j.tpProc));
                           // The minimum and maximum length of nrProc depend on VersaoDF rather
                           // than being fixed here.
                           g.wCampo(tcStr, "", "nrProc", TamanhoMinimoProcesso(VersaoDF),
                                    TamanhoMaximoProcesso(VersaoDF), ocObrigatorio, j.nrProcJud);
                           g.wCampo(tcInt, "", "codSusp", 1, 14, ocObrigatorio, j.codSusp);
                           g.wCampo(tcDe2, "", "vrCPSusp", 1, 14, ocOpcional, j.vrCPSusp);
                           g.wCampo(tcDe2, "", "vrRatSusp", 1, 14, ocOpcional, j.vrRatSusp);
                           g.wCampo(tcDe2, "", "vrSenarSusp", 1, 14, ocOpcional, j.vrSenarSusp);
                       });
            });
        });
}

} // namespace tarvex
