/*
 * Writes the body of an S-1280 event from three optional groups; each is written only when set, in
 * the order contribution substitution, port operators, concurrent-activity factors, and an event
 * with none of them set has an empty body.
 */
#include "esocial/events/esS1280.h"

namespace tarvex {

namespace {
constexpr int MAX_OPPORTUARIO = 9999;
} // namespace

bool TEvtInfoComplPer::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS1280, IdeEmpregador, [this] { GerarIdeEvento3(IdeEvento); },
        [this] {
            TGerador& g = Gerador;
            if (const TInfoSubstPatr* s = InfoSubstPatrSe()) {
                TGrupoXML subst(g, "infoSubstPatr");
                g.wCampo(tcStr, "", "indSubstPatr", 1, 1, ocObrigatorio, TextoDe(s->indSubstPatr));
                // percRedContrib takes at most five characters with two decimals.
                g.wCampo(tcDe2, "", "percRedContrib", 1, 5, ocObrigatorio, s->percRedContrib);
            }
            if (const TColecao<TInfoSubstPatrOpPortItem>* p = InfoSubstPatrOpPortSe())
                wLista(g, *p, "infoSubstPatrOpPort", MAX_OPPORTUARIO, "Lista de Operadores Portuarios",
                       [&](const TInfoSubstPatrOpPortItem& o) {
                           // Each operator is one CNPJ of exactly 14 characters, up to 9999
                           // operators.
                           g.wCampo(tcStr, "", "cnpjOpPortuario", 14, 14, ocObrigatorio, o.cnpjOpPortuario);
                       });
            if (const TInfoAtivConcom* a = InfoAtivConcomSe()) {
                TGrupoXML concom(g, "infoAtivConcom");
                g.wCampo(tcDe4, "", "fatorMes", 1, 5, ocObrigatorio, a->fatorMes);
                g.wCampo(tcDe2, "", "fator13", 1, 5, ocObrigatorio, a->fator13);
            }
        });
}

} // namespace tarvex
