/*
 * Writes the S-1070 proceedings table event: ideProcesso with type, number and validity, then
 * dadosProc. What dadosProc contains depends on three things: the process type in ideProcesso, the
 * layout version in VersaoDF, and which optional groups were instanced.
 */
#include "esocial/events/esS1070.h"

#include "common/Conversoes.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabProcesso::GerarIdentificacao() {
    const TIdeProcesso& ide = InfoProcesso.ideProcesso;
    TGrupoXML grupoIdeProcesso(Gerador, "ideProcesso");
    Gerador.wCampo(tcStr, "", "tpProc", 1, 1, ocObrigatorio, TextoDe(ide.tpProc));
    Gerador.wCampo(tcStr, "", "nrProc", 1, 21, ocObrigatorio, ide.nrProc);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

void TEvtTabProcesso::GerarDados() {
    TDadosProc& d = InfoProcesso.dadosProc;
    TGrupoXML grupoDadosProc(Gerador, "dadosProc");
    // indAutoria is decided by the type in ideProcesso: only judicial proceedings write it.
    if (InfoProcesso.ideProcesso.tpProc == tpTpProc::tpJudicial)
        Gerador.wCampo(tcInt, "", "indAutoria", 1, 1, ocObrigatorio, StrToInt(TextoDe(d.indAutoria)));
    // The enum's text is parsed to an integer for this tcInt field of up to two digits.
    Gerador.wCampo(tcInt, "", "indMatProc", 1, 2, ocObrigatorio, StrToInt(TextoDe(d.indMatProc)));
    // observacao is skipped for layout ve02_04_01 and written for any other VersaoDF.
    if (VersaoDF != TVersaoeSocial::ve02_04_01)
        Gerador.wCampo(tcStr, "", "observacao", 1, 255, ocOpcional, d.observacao);
    // dadosProcJud is governed by its own Inst() check, not by tpProc.
    if (d.DadosProcJudInst()) {
        const TDadosProcJud& j = d.DadosProcJud();
        TGrupoXML grupoDadosProcJud(Gerador, "dadosProcJud");
        Gerador.wCampo(tcStr, "", "ufVara", 2, 2, ocObrigatorio, j.UfVara);
        Gerador.wCampo(tcInt, "", "codMunic", 7, 7, ocObrigatorio, j.codMunic);
        Gerador.wCampo(tcStr, "", "idVara", 1, 4, ocObrigatorio, j.idVara);
    }
    if (d.infoSuspInst()) {
        const TColecao<TInfoSusp>& lista = d.infoSusp();
        for (int i = 0; i < lista.Count(); ++i) {
            const TInfoSusp& s = lista.Items(i);
            TGrupoXML grupoInfoSusp(Gerador, "infoSusp");
            Gerador.wCampo(tcStr, "", "codSusp", 1, 14, ocObrigatorio, s.codSusp);
            Gerador.wCampo(tcStr, "", "indSusp", 2, 2, ocObrigatorio, TextoDe(s.indSusp));
            Gerador.wCampo(tcDat, "", "dtDecisao", 10, 10, ocObrigatorio, s.dtDecisao);
            Gerador.wCampo(tcStr, "", "indDeposito", 1, 1, ocObrigatorio, TextoDe(s.indDeposito));
        }
        // With 100 or more suspensions, the alert is raised with 99 after all suspensions have
        // been written.
        if (lista.Count() >= 100) AlertaOcorrencias(Gerador, "infoSusp", "Lista de Informações de Suspensão", 99);
    }
}

} // namespace tarvex
