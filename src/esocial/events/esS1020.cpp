/*
 * Writes the S-1020 tax allocation unit event: ideLotacao with codLotacao and validity, then
 * dadosLotacao with the inscription, the fpasLotacao group and an optional infoEmprParcial. Which
 * parts appear is decided by the data itself. The deciding values are the numeric value of
 * tpLotacao, whether the third-party process list has items, and whether NrInscContrat is filled.
 */
#include "esocial/events/esS1020.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TevtTabLotacao::GerarIdentificacao() {
    const TIdeLotacao& ide = infoLotacao.ideLotacao;
    TGrupoXML grupoIdeLotacao(Gerador, "ideLotacao");
    Gerador.wCampo(tcStr, "", "codLotacao", 1, 30, ocObrigatorio, ide.codLotacao);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

void TevtTabLotacao::GerarDados() {
    const TDadosLotacao& d = infoLotacao.dadosLotacao;
    TGrupoXML grupoDadosLotacao(Gerador, "dadosLotacao");
    Gerador.wCampo(tcStr, "", "tpLotacao", 2, 2, ocObrigatorio, d.tpLotacao);
    // tpLotacao is stored as two-digit text and is parsed here so the range test below can compare
    // numbers.
    const int tipo = StrToInt(d.tpLotacao);
    // tpInsc is written only for codes 2 through 9. For example, "03" parses to 3 and writes it,
    // while "01" (1) and "10" (10) skip it. nrInsc below is passed in every case.
    if (tipo >= 2 && tipo <= 9) Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, ocOpcional, TextoDe(d.tpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, ocOpcional, d.nrInsc);

    const TFPasLotacao& f = d.fPasLotacao;
    {
        TGrupoXML grupoFpasLotacao(Gerador, "fpasLotacao");
        Gerador.wCampo(tcStr, "", "fpas", 1, 3, ocObrigatorio, f.Fpas);
        Gerador.wCampo(tcStr, "", "codTercs", 1, 4, ocObrigatorio, f.codTercs);
        Gerador.wCampo(tcStr, "", "codTercsSusp", 1, 4, ocOpcional, f.codTercsSusp);
        const TColecao<TProcJudTerceiro>& procs = f.infoProcJudTerceiros.procJudTerceiro;
        // The infoProcJudTerceiros group object is created only when there is at least one item.
        if (procs.Count() > 0) {
            TGrupoXML grupoInfoProcJudTerceiros(Gerador, "infoProcJudTerceiros");
            for (int i = 0; i < procs.Count(); ++i) {
                const TProcJudTerceiro& p = procs.Items(i);
                TGrupoXML grupoProcJudTerceiro(Gerador, "procJudTerceiro");
                Gerador.wCampo(tcStr, "", "codTerc", 1, 4, ocObrigatorio, p.codTerc);
                Gerador.wCampo(tcStr, "", "nrProcJud", 1, 20, ocObrigatorio, p.nrProcJud);
                if (!TextoVazio(p.codSusp)) Gerador.wCampo(tcInt, "", "codSusp", 1, 14, ocObrigatorio, p.codSusp);
            }
            // With 100 or more items, the alert is raised with 99 after all items have been
            // written.
            if (procs.Count() >= 100)
                AlertaOcorrencias(Gerador, "procJudTerceiro", "Lista de Processos Judic. Terceiros", 99);
        }
    }

    const TInfoEmprParcial& e = d.infoEmprParcial;
    // A non-empty NrInscContrat is the only switch for infoEmprParcial. Once it is on, all four
    // fields are written as mandatory, whatever their contents.
    if (!e.NrInscContrat.empty()) {
        TGrupoXML grupoInfoEmprParcial(Gerador, "infoEmprParcial");
        Gerador.wCampo(tcStr, "", "tpInscContrat", 1, 1, ocObrigatorio, TextoDe(e.tpInscContrat));
        Gerador.wCampo(tcStr, "", "nrInscContrat", 1, 14, ocObrigatorio, e.NrInscContrat);
        Gerador.wCampo(tcStr, "", "tpInscProp", 1, 1, ocObrigatorio, TextoDe(e.tpInscProp));
        Gerador.wCampo(tcStr, "", "nrInscProp", 1, 14, ocObrigatorio, e.nrInscProp);
    }
}

} // namespace tarvex
