/*
 * Writes the body of the S-1005 establishment table event into Gerador through TEvtTabEstab's two
 * generation hooks. GerarIdentificacao emits the ideEstab key fields and then their validity.
 * GerarDados walks infoEstab.DadosEstab and emits dadosEstab with its nested groups in a fixed
 * order. Optional groups are read only after their Inst() check returns true. GerarProcAdmJud is
 * the one writer for both process groups under aliqGilrat.
 */
#include "esocial/events/esS1005.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabEstab::GerarIdentificacao() {
    const TIdeEstab& ide = infoEstab.IdeEstab;
    TGrupoXML grupoIdeEstab(Gerador, "ideEstab");
    Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, ocObrigatorio, TextoDe(ide.tpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, ocObrigatorio, ide.nrInsc);
    // The validity bounds are handed over only after tpInsc and nrInsc have been written, while
    // grupoIdeEstab is still live.
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

// The tag name comes from the caller, so the same field layout serves both procAdmJudRat and
// procAdmJudFap.
void TEvtTabEstab::GerarProcAdmJud(const std::string& grupo, const TProcAdmJud& p) {
    TGrupoXML grupoProcesso(Gerador, grupo);
    Gerador.wCampo(tcStr, "", "tpProc", 1, 1, ocObrigatorio, TextoDe(p.tpProc));
    Gerador.wCampo(tcStr, "", "nrProc", 1, 20, ocObrigatorio, p.nrProc);
    // When TextoVazio reports codSusp as blank, the field is left out entirely rather than written
    // empty.
    if (!TextoVazio(p.codSusp)) Gerador.wCampo(tcStr, "", "codSusp", 1, 14, ocObrigatorio, p.codSusp);
}

void TEvtTabEstab::GerarDados() {
    TDadosEstab& d = infoEstab.DadosEstab;
    TGrupoXML grupoDadosEstab(Gerador, "dadosEstab");
    Gerador.wCampo(tcStr, "", "cnaePrep", 1, 7, ocObrigatorio, d.cnaePrep);

    TAliqGilRat& a = d.aliqGilrat;
    {
        // The enclosing braces end grupoAliqGilrat's lifetime before the infoCaepf and infoObra
        // group objects are created.
        TGrupoXML grupoAliqGilrat(Gerador, "aliqGilrat");
        Gerador.wCampo(tcStr, "", "aliqRat", 1, 1, ocObrigatorio, TextoDe(a.AliqRat));
        // fap and aliqRatAjust are written only when the employer's inscription type is CNPJ. For
        // any other type, both Currency values are ignored.
        if (ideEmpregador.TpInsc == tpTpInsc::tiCNPJ) {
            Gerador.wCampo(tcDe4, "", "fap", 1, 5, ocOpcional, a.Fap);
            Gerador.wCampo(tcDe4, "", "aliqRatAjust", 1, 5, ocOpcional, a.AliqRatAjust);
        }
        // Each process group is read only after its own Inst() check, so either, both or neither
        // may appear.
        if (a.ProcAdmJudRatInst()) GerarProcAdmJud("procAdmJudRat", a.ProcAdmJudRat());
        if (a.ProcAdmJudFapInst()) GerarProcAdmJud("procAdmJudFap", a.ProcAdmJudFap());
    }

    if (d.infoCaepfInst()) {
        TGrupoXML grupoInfoCaepf(Gerador, "infoCaepf");
        Gerador.wCampo(tcStr, "", "tpCaepf", 1, 1, ocObrigatorio, TextoDe(d.infoCaepf().tpCaepf));
    }
    if (d.infoObraInst()) {
        TGrupoXML grupoInfoObra(Gerador, "infoObra");
        Gerador.wCampo(tcStr, "", "indSubstPatrObra", 1, 1, ocObrigatorio, TextoDe(d.infoObra().indSubstPatrObra));
    }

    TInfoTrab& t = d.infoTrab;
    // grupoInfoTrab is not in its own block, so it stays live until the method returns, and the
    // infoApr and infoPCD objects are created within its lifetime.
    TGrupoXML grupoInfoTrab(Gerador, "infoTrab");
    // regPt is turned into text by TextoDe and then parsed by StrToInt, because this field is
    // written as an integer.
    Gerador.wCampo(tcInt, "", "regPt", 1, 1, ocObrigatorio, StrToInt(TextoDe(t.regPt)));
    {
        TGrupoXML grupoInfoApr(Gerador, "infoApr");
        Gerador.wCampo(tcStr, "", "contApr", 1, 1, ocObrigatorio, TextoDe(t.infoApr.contApr));
        Gerador.wCampo(tcStr, "", "nrProcJud", 1, 20, ocOpcional, t.infoApr.nrProcJud);
        // contEntEd is skipped only when contApr is caDispensado. Every other contApr value writes
        // it.
        if (t.infoApr.contApr != tpContApr::caDispensado)
            Gerador.wCampo(tcStr, "", "contEntEd", 1, 1, ocOpcional, TextoDe(t.infoApr.contEntEd));
        // Every entity in the collection is written, however many there are. The count check below
        // raises an alert but does not stop the output.
        for (int i = 0; i < t.infoApr.infoEntEduc.Count(); ++i) {
            TGrupoXML grupoInfoEntEduc(Gerador, "infoEntEduc");
            Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, ocObrigatorio, t.infoApr.infoEntEduc.Items(i).nrInsc);
        }
        // From 100 entities upward, AlertaOcorrencias is called with 99. For example, 120 entities
        // produce 120 infoEntEduc groups plus one call, while 99 entities produce no call.
        if (t.infoApr.infoEntEduc.Count() >= 100)
            AlertaOcorrencias(Gerador, "infoEntEduc", "Lista de Informações das Entidades Educativas", 99);
    }
    if (t.infoPCDInst()) {
        TGrupoXML grupoInfoPCD(Gerador, "infoPCD");
        Gerador.wCampo(tcInt, "", "contPCD", 1, 1, ocObrigatorio, StrToInt(TextoDe(t.infoPCD().contPCD)));
        Gerador.wCampo(tcStr, "", "nrProcJud", 0, 20, ocOpcional, t.infoPCD().nrProcJud);
    }
}

} // namespace tarvex
