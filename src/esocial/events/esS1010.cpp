#include "esocial/events/esS1010.h"

#include "common/eFuncoeseSocial.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
constexpr TTipoCampo tcInt = TTipoCampo::tcInt;
} // namespace

void TEvtTabRubrica::GerarIdentificacao() {
    const TIdeRubrica& ide = InfoRubrica.ideRubrica;
    Gerador.wGrupo("ideRubrica");
    Gerador.wCampo(tcStr, "", "codRubr", 1, 30, 1, ide.CodRubr);
    if (!ide.ideTabRubr.empty()) Gerador.wCampo(tcStr, "", "ideTabRubr", 1, 8, 1, ide.ideTabRubr);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideRubrica");
}

void TEvtTabRubrica::GerarProcessos(const std::string& grupo, const TColecao<TProcesso>& lista) {
    for (int i = 0; i < lista.Count(); ++i) {
        const TProcesso& p = lista.Items(i);
        Gerador.wGrupo(grupo);
        Gerador.wCampo(tcStr, "", "nrProc", 1, 21, 1, p.nrProc);
        if (!TextoVazio(p.codSusp)) Gerador.wCampo(tcStr, "", "codSusp", 1, 14, 1, p.codSusp);
        Gerador.wGrupo("/" + grupo);
    }
    if (lista.Count() >= 100) AlertaOcorrencias(grupo, "Lista de Processos: " + grupo, 99);
}

void TEvtTabRubrica::GerarDados() {
    TDadosRubrica& d = InfoRubrica.DadosRubrica;
    Gerador.wGrupo("dadosRubrica");
    Gerador.wCampo(tcStr, "", "dscRubr", 1, 100, 1, d.dscRubr);
    Gerador.wCampo(tcInt, "", "natRubr", 1, 4, 1, d.natRubr);
    Gerador.wCampo(tcStr, "", "tpRubr", 1, 1, 1, TextoDe(d.tpRubr));
    Gerador.wCampo(tcStr, "", "codIncCP", 2, 2, 1, TextoDe(d.codIncCP));
    Gerador.wCampo(tcStr, "", "codIncIRRF", 2, 2, 1, TextoDe(d.codIncIRRF));
    Gerador.wCampo(tcStr, "", "codIncFGTS", 2, 2, 1, TextoDe(d.codIncFGTS));
    Gerador.wCampo(tcStr, "", "codIncSIND", 2, 2, 1, TextoDe(d.codIncSIND));
    Gerador.wCampo(tcStr, "", "observacao", 0, 255, 0, d.observacao);

    if (d.IdeProcessoCPInst()) {
        const TColecao<TIdeProcessoCP>& lista = d.IdeProcessoCP();
        for (int i = 0; i < lista.Count(); ++i) {
            const TIdeProcessoCP& p = lista.Items(i);
            Gerador.wGrupo("ideProcessoCP");
            Gerador.wCampo(tcStr, "", "tpProc", 1, 1, 1, TextoDe(p.tpProc));
            Gerador.wCampo(tcStr, "", "nrProc", 1, 20, 1, p.nrProc);
            Gerador.wCampo(tcStr, "", "extDecisao", 1, 1, 1, TextoDe(p.ExtDecisao));
            if (!TextoVazio(p.codSusp)) Gerador.wCampo(tcStr, "", "codSusp", 1, 14, 1, p.codSusp);
            Gerador.wGrupo("/ideProcessoCP");
        }
        if (lista.Count() >= 100) AlertaOcorrencias("ideProcessoCP", "Lista de Processos", 99);
    }
    GerarProcessos("ideProcessoIRRF", d.IdeProcessoIRRF);
    GerarProcessos("ideProcessoFGTS", d.IdeProcessoFGTS);
    GerarProcessos("ideProcessoSIND", d.IdeProcessoSIND);

    Gerador.wGrupo("/dadosRubrica");
}

} // namespace tarvex
