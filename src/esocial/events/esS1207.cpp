/*
 * Builds the S-1207 benefits XML. It writes ideBenef with the beneficiary's CPF, then one dmDev
 * per benefit, each with its type, benefit number, demonstrative id and a list of pay items. Every
 * field is required, and the two caps bound the demonstratives and the items per demonstrative.
 */
#include "esocial/events/esS1207.h"

namespace tarvex {

namespace {
constexpr int MAX_DMDEV_S1207 = 99;
constexpr int MAX_ITENS = 99;
} // namespace

bool TEvtBenPrRP::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1207, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            {
                TGrupoXML ide(g, "ideBenef");
                g.wCampo(tcStr, "", "cpfBenef", 11, 11, ocObrigatorio, ideBenef.cpfBenef);
            }
            wLista(g, dmDev, "dmDev", MAX_DMDEV_S1207, "Lista de Demostrativos", [&](const TDMDevS1207Item& d) {
                // tpBenef is written as an integer with a fixed length of 2.
                g.wCampo(tcInt, "", "tpBenef", 2, 2, ocObrigatorio, d.tpBenef);
                g.wCampo(tcStr, "", "nrBenefic", 3, 20, ocObrigatorio, d.nrBenefic);
                g.wCampo(tcStr, "", "ideDmDev", 1, 30, ocObrigatorio, d.ideDmDev);
                wLista(g, d.itens, "itens", MAX_ITENS, "Lista de Detalhamento de Valores",
                       [&](const TItensS1207Item& i) {
                           g.wCampo(tcStr, "", "codRubr", 1, 30, ocObrigatorio, i.codRubr);
                           g.wCampo(tcStr, "", "ideTabRubr", 1, 8, ocObrigatorio, i.ideTabRubr);
                           // vrRubr is typed tcDe2, a value with two decimals, up to 14
                           // characters.
                           g.wCampo(tcDe2, "", "vrRubr", 1, 14, ocObrigatorio, i.vrRubr);
                       });
            });
        });
}

} // namespace tarvex
