#include "esocial/events/esS1020.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
constexpr TTipoCampo tcInt = TTipoCampo::tcInt;
} // namespace

void TevtTabLotacao::GerarIdentificacao() {
    const TIdeLotacao& ide = infoLotacao.ideLotacao;
    Gerador.wGrupo("ideLotacao");
    Gerador.wCampo(tcStr, "", "codLotacao", 1, 30, 1, ide.codLotacao);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideLotacao");
}

void TevtTabLotacao::GerarDados() {
    const TDadosLotacao& d = infoLotacao.dadosLotacao;
    Gerador.wGrupo("dadosLotacao");
    Gerador.wCampo(tcStr, "", "tpLotacao", 2, 2, 1, d.tpLotacao);
    const int tipo = StrToInt(d.tpLotacao);
    if (tipo >= 2 && tipo <= 9) Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 0, TextoDe(d.tpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 0, d.nrInsc);

    const TFPasLotacao& f = d.fPasLotacao;
    Gerador.wGrupo("fpasLotacao");
    Gerador.wCampo(tcStr, "", "fpas", 1, 3, 1, f.Fpas);
    Gerador.wCampo(tcStr, "", "codTercs", 1, 4, 1, f.codTercs);
    Gerador.wCampo(tcStr, "", "codTercsSusp", 1, 4, 0, f.codTercsSusp);
    const TColecao<TProcJudTerceiro>& procs = f.infoProcJudTerceiros.procJudTerceiro;
    if (procs.Count() > 0) {
        Gerador.wGrupo("infoProcJudTerceiros");
        for (int i = 0; i < procs.Count(); ++i) {
            const TProcJudTerceiro& p = procs.Items(i);
            Gerador.wGrupo("procJudTerceiro");
            Gerador.wCampo(tcStr, "", "codTerc", 1, 4, 1, p.codTerc);
            Gerador.wCampo(tcStr, "", "nrProcJud", 1, 20, 1, p.nrProcJud);
            if (!TextoVazio(p.codSusp)) Gerador.wCampo(tcInt, "", "codSusp", 1, 14, 1, p.codSusp);
            Gerador.wGrupo("/procJudTerceiro");
        }
        if (procs.Count() >= 100) AlertaOcorrencias("procJudTerceiro", "Lista de Processos Judic. Terceiros", 99);
        Gerador.wGrupo("/infoProcJudTerceiros");
    }
    Gerador.wGrupo("/fpasLotacao");

    const TInfoEmprParcial& e = d.infoEmprParcial;
    if (!e.NrInscContrat.empty()) {
        Gerador.wGrupo("infoEmprParcial");
        Gerador.wCampo(tcStr, "", "tpInscContrat", 1, 1, 1, TextoDe(e.tpInscContrat));
        Gerador.wCampo(tcStr, "", "nrInscContrat", 1, 14, 1, e.NrInscContrat);
        Gerador.wCampo(tcStr, "", "tpInscProp", 1, 1, 1, TextoDe(e.tpInscProp));
        Gerador.wCampo(tcStr, "", "nrInscProp", 1, 14, 1, e.nrInscProp);
        Gerador.wGrupo("/infoEmprParcial");
    }

    Gerador.wGrupo("/dadosLotacao");
}

} // namespace tarvex
