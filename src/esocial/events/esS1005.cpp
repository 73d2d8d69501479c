#include "esocial/events/esS1005.h"

#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex {

namespace {
constexpr TTipoCampo tcStr = TTipoCampo::tcStr;
constexpr TTipoCampo tcInt = TTipoCampo::tcInt;
constexpr TTipoCampo tcDe4 = TTipoCampo::tcDe4;
} // namespace

void TEvtTabEstab::GerarIdentificacao() {
    const TIdeEstab& ide = infoEstab.IdeEstab;
    Gerador.wGrupo("ideEstab");
    Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 1, TextoDe(ide.tpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 1, ide.nrInsc);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideEstab");
}

void TEvtTabEstab::GerarProcAdmJud(const std::string& grupo, const TProcAdmJud& p) {
    Gerador.wGrupo(grupo);
    Gerador.wCampo(tcStr, "", "tpProc", 1, 1, 1, TextoDe(p.tpProc));
    Gerador.wCampo(tcStr, "", "nrProc", 1, 20, 1, p.nrProc);
    if (!TextoVazio(p.codSusp)) Gerador.wCampo(tcStr, "", "codSusp", 1, 14, 1, p.codSusp);
    Gerador.wGrupo("/" + grupo);
}

void TEvtTabEstab::GerarDados() {
    TDadosEstab& d = infoEstab.DadosEstab;
    Gerador.wGrupo("dadosEstab");
    Gerador.wCampo(tcStr, "", "cnaePrep", 1, 7, 1, d.cnaePrep);

    TAliqGilRat& a = d.aliqGilrat;
    Gerador.wGrupo("aliqGilrat");
    Gerador.wCampo(tcStr, "", "aliqRat", 1, 1, 1, TextoDe(a.AliqRat));
    if (ideEmpregador.TpInsc == tpTpInsc::tiCNPJ) {
        Gerador.wCampo(tcDe4, "", "fap", 1, 5, 0, a.Fap);
        Gerador.wCampo(tcDe4, "", "aliqRatAjust", 1, 5, 0, a.AliqRatAjust);
    }
    if (a.ProcAdmJudRatInst()) GerarProcAdmJud("procAdmJudRat", a.ProcAdmJudRat());
    if (a.ProcAdmJudFapInst()) GerarProcAdmJud("procAdmJudFap", a.ProcAdmJudFap());
    Gerador.wGrupo("/aliqGilrat");

    if (d.infoCaepfInst()) {
        Gerador.wGrupo("infoCaepf");
        Gerador.wCampo(tcStr, "", "tpCaepf", 1, 1, 1, TextoDe(d.infoCaepf().tpCaepf));
        Gerador.wGrupo("/infoCaepf");
    }
    if (d.infoObraInst()) {
        Gerador.wGrupo("infoObra");
        Gerador.wCampo(tcStr, "", "indSubstPatrObra", 1, 1, 1, TextoDe(d.infoObra().indSubstPatrObra));
        Gerador.wGrupo("/infoObra");
    }

    TInfoTrab& t = d.infoTrab;
    Gerador.wGrupo("infoTrab");
    Gerador.wCampo(tcInt, "", "regPt", 1, 1, 1, StrToInt(TextoDe(t.regPt)));
    Gerador.wGrupo("infoApr");
    Gerador.wCampo(tcStr, "", "contApr", 1, 1, 1, TextoDe(t.infoApr.contApr));
    Gerador.wCampo(tcStr, "", "nrProcJud", 1, 20, 0, t.infoApr.nrProcJud);
    if (t.infoApr.contApr != tpContApr::caDispensado)
        Gerador.wCampo(tcStr, "", "contEntEd", 1, 1, 0, TextoDe(t.infoApr.contEntEd));
    for (int i = 0; i < t.infoApr.infoEntEduc.Count(); ++i) {
        Gerador.wGrupo("infoEntEduc");
        Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 1, t.infoApr.infoEntEduc.Items(i).nrInsc);
        Gerador.wGrupo("/infoEntEduc");
    }
    if (t.infoApr.infoEntEduc.Count() >= 100)
        AlertaOcorrencias("infoEntEduc", "Lista de Informações das Entidades Educativas", 99);
    Gerador.wGrupo("/infoApr");
    if (t.infoPCDInst()) {
        Gerador.wGrupo("infoPCD");
        Gerador.wCampo(tcInt, "", "contPCD", 1, 1, 1, StrToInt(TextoDe(t.infoPCD().contPCD)));
        Gerador.wCampo(tcStr, "", "nrProcJud", 0, 20, 0, t.infoPCD().nrProcJud);
        Gerador.wGrupo("/infoPCD");
    }
    Gerador.wGrupo("/infoTrab");

    Gerador.wGrupo("/dadosEstab");
}

} // namespace tarvex
