/*
 * Builds the S-1250 rural-production purchase XML. Inside infoAquisProd/ideEstabAdquir it writes
 * the acquirer's registration, then up to three purchase kinds. Each kind lists its producers, and
 * each producer has amounts, invoices and judicial processes. The process-number length range is
 * read from the layout version, and each list is bounded by its own cap.
 */
#include "esocial/events/esS1250.h"

#include "esocial/grupos/GruposVinculo.h"

namespace tarvex {

namespace {
constexpr int MAX_TPAQUIS = 3;
constexpr int MAX_IDEPRODUTOR = 9999;
constexpr int MAX_NFS = 9999;
constexpr int MAX_INFOPROCJUD = 10;
} // namespace

bool TEvtAqProd::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1250, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            const TIdeEstabAdquir& e = InfoAquisProd.IdeEstabAdquir;
            // Both group objects live until the lambda ends, so every tpAquis is nested in
            // ideEstabAdquir inside infoAquisProd.
            TGrupoXML info(g, "infoAquisProd");
            TGrupoXML estab(g, "ideEstabAdquir");
            g.wCampo(tcStr, "", "tpInscAdq", 1, 1, ocObrigatorio, TextoDe(e.tpInscAdq));
            // The 11..15 length range admits both an 11-character and a 14-character registration
            // number.
            g.wCampo(tcStr, "", "nrInscAdq", 11, 15, ocObrigatorio, e.nrInscAdq);
            wLista(g, e.TpAquis, "tpAquis", MAX_TPAQUIS, "Lista de Aquisições", [&](const TTpAquisItem& a) {
                g.wCampo(tcStr, "", "indAquis", 1, 1, ocObrigatorio, TextoDe(a.indAquis));
                g.wCampo(tcDe2, "", "vlrTotAquis", 1, 14, ocObrigatorio, a.vlrTotAquis);
                wLista(g, a.IdeProdutor, "ideProdutor", MAX_IDEPRODUTOR, "Lista de Produtores",
                       [&](const TIdeProdutorItem& p) {
                           g.wCampo(tcStr, "", "tpInscProd", 1, 1, ocObrigatorio, TextoDe(p.tpInscProd));
                           g.wCampo(tcStr, "", "nrInscProd", 11, 15, ocObrigatorio, p.nrInscProd);
                           g.wCampo(tcDe2, "", "vlrBruto", 1, 14, ocObrigatorio, p.vlrBruto);
                           g.wCampo(tcDe2, "", "vrCPDescPR", 1, 14, ocObrigatorio, p.vrCPDescPR);
                           g.wCampo(tcDe2, "", "vrRatDescPR", 1, 14, ocObrigatorio, p.vrRatDescPR);
                           g.wCampo(tcDe2, "", "vrSenarDesc", 1, 14, ocObrigatorio, p.vrSenarDesc);
                           // The invoices are written through GerarNfs with the MAX_NFS cap.
                           GerarNfs(g, p.Nfs, MAX_NFS);
                           wLista(g, p.InfoProcJud, "infoProcJud", MAX_INFOPROCJUD, "Lista de Processos Judiciais",
                                  [&](const TInfoProcJudS1250Item& j) {
                                      // The length bounds of the process number come from VersaoDF
                                      // through the two helpers, so the range follows the layout.
                                      g.wCampo(tcStr, "", "nrProcJud", TamanhoMinimoProcesso(VersaoDF),
                                               TamanhoMaximoProcesso(VersaoDF), ocObrigatorio, j.nrProcJud);
                                      // codSusp is written as an integer, 1 to 14 characters.
                                      g.wCampo(tcInt, "", "codSusp", 1, 14, ocObrigatorio, j.codSusp);
                                      g.wCampo(tcDe2, "", "vrCPNRet", 1, 14, ocObrigatorio, j.vrCPNRet);
                                      g.wCampo(tcDe2, "", "vrRatNRet", 1, 14, ocObrigatorio, j.vrRatNRet);
                                      g.wCampo(tcDe2, "", "vrSenarNRet", 1, 14, ocObrigatorio, j.vrSenarNRet);
                                  });
                       });
            });
        });
}

} // namespace tarvex
