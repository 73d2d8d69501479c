/*
 * Builds the XML of a worker's exposure to hazards: the worker's link, then infoExpRisco with the
 * start and change of conditions, the end of conditions and the people responsible for the
 * records. GerarCondicao writes the start and the change in the same shape, environment by
 * environment, down to each hazard's collective and personal protection. The end carries only
 * environment codes.
 */
#include "esocial/events/esS2240.h"

namespace tarvex {

bool TEvtExpRisco::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2240, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisOpcional);
            const TInfoExpRisco& i = infoExpRisco;
            TGrupoXML info(Gerador, "infoExpRisco");
            // The start and the change share one writer that differs only in the group and date
            // tags. Either one is skipped when its date is empty.
            GerarCondicao(i.iniExpRisco, "iniExpRisco", "dtIniCondicao");
            GerarCondicao(i.altExpRisco, "altExpRisco", "dtAltCondicao");
            // The end group appears only with a date. Its environments list codes only, with no
            // activities or hazards.
            if (!i.fimExpRisco.dtFimCondicao.SoData().Vazia()) {
                TGrupoXML fim(Gerador, "fimExpRisco");
                Gerador.wCampo(tcDat, "", "dtFimCondicao", 10, 10, ocObrigatorio, i.fimExpRisco.dtFimCondicao);
                wLista(
                    Gerador, i.fimExpRisco.infoAmb, "infoAmb", 99, "Lista de Informações Ambientais",
                    [&](const TFimAmbItem& a) { Gerador.wCampo(tcStr, "", "codAmb", 1, 30, ocObrigatorio, a.codAmb); });
            }
            // The responsible people are written even when no condition group is, and they always
            // come after the condition groups.
            wLista(Gerador, i.respReg, "respReg", 9, "Lista de Responsáveis pelo registro", [&](const TRespRegItem& r) {
                Gerador.wCampo(tcDat, "", "dtIni", 10, 10, ocObrigatorio, r.dtIni);
                Gerador.wCampo(tcDat, "", "dtFim", 10, 10, ocOpcional, r.dtFim);
                Gerador.wCampo(tcStr, "", "nisResp", 11, 11, ocObrigatorio, r.nisResp);
                Gerador.wCampo(tcStr, "", "nrOc", 3, 14, ocObrigatorio, r.nrOc);
                Gerador.wCampo(tcStr, "", "ufOC", 2, 2, ocOpcional, r.ufOC);
            });
        });
}

void TEvtExpRisco::GerarCondicao(const TCondicaoExpRisco& c, const std::string& grupo, const std::string& campoData) {
    // An empty date writes nothing, not even the group tag.
    if (c.data.SoData().Vazia()) return;
    TGrupoXML g(Gerador, grupo);
    Gerador.wCampo(tcDat, "", campoData, 10, 10, ocObrigatorio, c.data);
    wLista(Gerador, c.infoAmb, "infoAmb", 99, "Lista de Informações Ambientais", [&](const TInfoAmbExpItem& a) {
        Gerador.wCampo(tcStr, "", "codAmb", 1, 30, ocObrigatorio, a.codAmb);
        {
            // The block closes infoAtiv before the hazard list opens, so fatRisco follows it as a
            // sibling.
            TGrupoXML ativ(Gerador, "infoAtiv");
            Gerador.wCampo(tcStr, "", "dscAtivDes", 3, 999, ocObrigatorio, a.dscAtivDes);
        }
        wLista(Gerador, a.fatRisco, "fatRisco", 999, "Lista de Fatores de Riscos", [&](const TFatRiscoItem& f) {
            Gerador.wCampo(tcStr, "", "codFatRis", 4, 10, ocObrigatorio, f.codFatRis);
            Gerador.wCampo(tcStr, "", "intConc", 1, 15, ocOpcional, f.intConc);
            Gerador.wCampo(tcStr, "", "tecMedicao", 2, 40, ocOpcional, f.tecMedicao);
            const TEpcEpi& p = f.epcEpi;
            // epcEpi is opened for every hazard, even when both of its lists are empty, and its
            // two usage flags are written as required fields.
            TGrupoXML epcEpi(Gerador, "epcEpi");
            Gerador.wCampo(tcStr, "", "utilizEPC", 1, 1, ocObrigatorio, TextoDe(p.utilizEPC));
            Gerador.wCampo(tcStr, "", "utilizEPI", 1, 1, ocObrigatorio, TextoDe(p.utilizEPI));
            wLista(Gerador, p.epc, "epc", 50, "Lista de EPC", [&](const TEpcItem& e) {
                Gerador.wCampo(tcStr, "", "dscEpc", 3, 70, ocObrigatorio, e.dscEpc);
                Gerador.wCampo(tcStr, "", "eficEpc", 1, 1, ocOpcional, e.eficEpc);
            });
            wLista(Gerador, p.epi, "epi", 50, "Lista de EPI", [&](const TEpiItem& e) {
                Gerador.wCampo(tcStr, "", "caEPI", 1, 20, ocOpcional, e.caEPI);
                // Unlike eficEpc, the EPI flags are enums written as required, so every EPI item
                // carries all six of them.
                Gerador.wCampo(tcStr, "", "eficEpi", 1, 1, ocObrigatorio, TextoDe(e.eficEpi));
                Gerador.wCampo(tcStr, "", "medProtecao", 1, 1, ocObrigatorio, TextoDe(e.medProtecao));
                Gerador.wCampo(tcStr, "", "condFuncto", 1, 1, ocObrigatorio, TextoDe(e.condFuncto));
                Gerador.wCampo(tcStr, "", "przValid", 1, 1, ocObrigatorio, TextoDe(e.przValid));
                Gerador.wCampo(tcStr, "", "periodicTroca", 1, 1, ocObrigatorio, TextoDe(e.periodicTroca));
                Gerador.wCampo(tcStr, "", "higienizacao", 1, 1, ocObrigatorio, TextoDe(e.higienizacao));
            });
        });
    });
}

} // namespace tarvex
