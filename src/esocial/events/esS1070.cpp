#include "esocial/events/esS1070.h"

#include "common/Conversoes.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
constexpr TTipoCampo tcInt = TTipoCampo::tcInt;
constexpr TTipoCampo tcDat = TTipoCampo::tcDat;
} // namespace

void TEvtTabProcesso::GerarIdentificacao() {
    const TIdeProcesso& ide = InfoProcesso.ideProcesso;
    Gerador.wGrupo("ideProcesso");
    Gerador.wCampo(tcStr, "", "tpProc", 1, 1, 1, TextoDe(ide.tpProc));
    Gerador.wCampo(tcStr, "", "nrProc", 1, 21, 1, ide.nrProc);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideProcesso");
}

void TEvtTabProcesso::GerarDados() {
    TDadosProc& d = InfoProcesso.dadosProc;
    Gerador.wGrupo("dadosProc");
    if (InfoProcesso.ideProcesso.tpProc == tpTpProc::tpJudicial)
        Gerador.wCampo(tcInt, "", "indAutoria", 1, 1, 1, StrToInt(TextoDe(d.indAutoria)));
    Gerador.wCampo(tcInt, "", "indMatProc", 1, 2, 1, StrToInt(TextoDe(d.indMatProc)));
    if (VersaoDF != TVersaoeSocial::ve02_04_01) Gerador.wCampo(tcStr, "", "observacao", 1, 255, 0, d.observacao);
    if (d.DadosProcJudInst()) {
        const TDadosProcJud& j = d.DadosProcJud();
        Gerador.wGrupo("dadosProcJud");
        Gerador.wCampo(tcStr, "", "ufVara", 2, 2, 1, j.UfVara);
        Gerador.wCampo(tcInt, "", "codMunic", 7, 7, 1, j.codMunic);
        Gerador.wCampo(tcStr, "", "idVara", 1, 4, 1, j.idVara);
        Gerador.wGrupo("/dadosProcJud");
    }
    if (d.infoSuspInst()) {
        const TColecao<TInfoSusp>& lista = d.infoSusp();
        for (int i = 0; i < lista.Count(); ++i) {
            const TInfoSusp& s = lista.Items(i);
            Gerador.wGrupo("infoSusp");
            Gerador.wCampo(tcStr, "", "codSusp", 1, 14, 1, s.codSusp);
            Gerador.wCampo(tcStr, "", "indSusp", 2, 2, 1, TextoDe(s.indSusp));
            Gerador.wCampo(tcDat, "", "dtDecisao", 10, 10, 1, s.dtDecisao);
            Gerador.wCampo(tcStr, "", "indDeposito", 1, 1, 1, TextoDe(s.indDeposito));
            Gerador.wGrupo("/infoSusp");
        }
        if (lista.Count() >= 100) AlertaOcorrencias("infoSusp", "Lista de Informações de Suspensão", 99);
    }
    Gerador.wGrupo("/dadosProc");
}

} // namespace tarvex
