/*
 * Builds the XML of the unhealthy-work and special-retirement event. After the worker's link, each
 * of the two optional condition sets is written only when it is present. One shared writer emits
 * the start, change and end of each set.
 */
#include "esocial/events/esS2241.h"

namespace tarvex {

bool TEvtInsApo::GerarXML() {
    return GerarDocumento(
        TTipoEvento::teS2241, IdeEmpregador, [this] { GerarIdeEvento2(IdeEvento); },
        [this] {
            GerarIdeVinculo(Gerador, IdeVinculo, TFormaIdeVinculo::fiNisOpcional);
            if (const TCondicoesInsApo* c = InsalPericSe()) GerarCondicoes(*c, "insalPeric", "InsalPeric");
            if (const TCondicoesInsApo* c = AposentEspSe()) GerarCondicoes(*c, "aposentEsp", "AposentEsp");
        });
}

void TEvtInsApo::GerarCondicoes(const TCondicoesInsApo& c, const std::string& grupo, const std::string& sufixo) {
    TGrupoXML g(Gerador, grupo);
    // The schema spells the environment list of a change in lower case.
    auto condicao = [&](const TCondicaoInsApo& x, const std::string& prefixo, const std::string& campoData,
                        const std::string& tagAmb, bool comFatores) {
        // A condition with an empty date is skipped whole.
        if (x.data.SoData().Vazia()) return;
        // The group name joins prefix and suffix, so the start of InsalPeric becomes iniInsalPeric
        // and the end of AposentEsp becomes fimAposentEsp.
        TGrupoXML cond(Gerador, prefixo + sufixo);
        Gerador.wCampo(tcDat, "", campoData, 10, 10, ocObrigatorio, x.data);
        wLista(Gerador, x.infoAmb, tagAmb, 99, "Lista de Informações Ambientais", [&](const TInfoAmbInsApoItem& a) {
            Gerador.wCampo(tcStr, "", "codAmb", 1, 30, ocObrigatorio, a.codAmb);
            if (comFatores)
                wLista(Gerador, a.fatRisco, "fatRisco", 999, "Lista de Fatores de Riscos",
                       [&](const TFatRiscoInsApoItem& f) {
                           Gerador.wCampo(tcStr, "", "codFatRis", 4, 10, ocObrigatorio, f.codFatRis);
                       });
        });
    };
    condicao(c.ini, "ini", "dtIniCondicao", "infoAmb", true);
    condicao(c.alt, "alt", "dtAltCondicao", "infoamb", true);
    // The end passes false, so its environments carry codes only and any fatRisco items they hold
    // are ignored.
    condicao(c.fim, "fim", "dtFimCondicao", "infoAmb", false);
}

} // namespace tarvex
