// S-1005, establishments, from ES_1005.
#include "builders/RegistroBuilders.h"
#include "builders/TraducoesCodigos.h"
#include "builders/tabelas/BuildersTabelas.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

namespace {

// The kind of a RAT/FAP process: its number compared with "1" and "2"; no column of its own.
void ProcessoRatFap(const TLinhaFonte& es, const char* colNr, const char* colSusp, TProcAdmJud& (TAliqGilRat::*grupo)(),
                    TAliqGilRat& aliq) {
    const std::string nr = es.Texto(colNr);
    // A blank process number creates no group. Any other number creates it and writes nrProc and
    // codSusp, but tpProc is set only for "1" or "2".
    if (TextoVazio(nr)) return;
    TProcAdmJud& p = (aliq.*grupo)();
    if (nr == "1")
        p.tpProc = tpTpProc::tpAdministrativo;
    else if (nr == "2")
        p.tpProc = tpTpProc::tpJudicial;
    p.nrProc = nr;
    p.codSusp = es.Texto(colSusp);
}

} // namespace

void GeraS1005(TContextoBuilder& ctx, const TLinhaFonte& es) {
    TEvtTabEstab& e =
        Inicia<TEvtTabEstab>(ctx, TTipoEvento::teS1005, es, "Empresa/Departamento/Seção: " + es.Texto("NO_REG"));
    Cabecalho(ctx, e);

    TInfoEstab& info = e.infoEstab;
    info.IdeEstab.tpInsc = BuscaTipoInscricao(es.Texto("TPINSC"));
    info.IdeEstab.nrInsc = es.Texto("NRINSC");
    Validade(ctx, es, "INIVALID", "FIMVALID", info.IdeEstab.iniValid, info.IdeEstab.fimValid);

    TDadosEstab& dados = info.DadosEstab;
    dados.cnaePrep = es.Texto("CNAEPREP");
    TAliqGilRat& aliq = dados.aliqGilrat;
    // ALIQRAT 3 gives arat3 and 2 gives arat2; 1, 0 or any other value gives arat1.
    const int rat = LeInteiro(ctx, es, "ALIQRAT", "aliqGilrat.aliqRat");
    aliq.AliqRat = rat == 3 ? tpAliqRat::arat3 : (rat == 2 ? tpAliqRat::arat2 : tpAliqRat::arat1);
    aliq.Fap = LeValor(ctx, es, "FAP", "aliqGilrat.fap");
    // The adjusted rate is FAP times the integer read, not times the mapped enum: FAP 1.2 with
    // ALIQRAT 3 gives 3.6.
    aliq.AliqRatAjust = aliq.Fap * static_cast<std::int64_t>(rat);
    // The same helper fills the RAT group and then the FAP group, chosen by member pointer, each
    // from its own pair of columns.
    ProcessoRatFap(es, "R_NRPROC", "R_CODSUSP", &TAliqGilRat::ProcAdmJudRat, aliq);
    ProcessoRatFap(es, "F_NRPROC", "F_CODSUSP", &TAliqGilRat::ProcAdmJudFap, aliq);

    const std::string obra = es.Texto("INDSUBSPOB");
    // Only "1" or "2" creates the infoObra group; any other value leaves it out.
    if (obra == "1")
        dados.infoObra().indSubstPatrObra = tpIndSubstPatronalObra::ispPatronalSubstituida;
    else if (obra == "2")
        dados.infoObra().indSubstPatrObra = tpIndSubstPatronalObra::ispPatronalNaoSubstituida;

    const std::string regPt = es.Texto("REGPT");
    ctx.validacoes.AdicionaValidacao("Tipo de Ponto", regPt, "");
    // REGPT "0" to "6" maps by position to tpRegPt; its validation line is added whether or not it
    // maps.
    const int pt = Posicao(regPt, {"0", "1", "2", "3", "4", "5", "6"});
    if (pt >= 0) dados.infoTrab.regPt = static_cast<tpRegPt>(pt);

    TInfoApr& apr = dados.infoTrab.infoApr;
    const std::string contApr = es.Texto("APR_CONT");
    const int ca = Posicao(contApr, {"0", "1", "2"});
    if (ca >= 0) apr.contApr = static_cast<tpContApr>(ca);
    const std::string aprProc = es.Texto("APR_NRPROC");
    // The judicial process number is kept only when the apprentice indicator is "1" and the number
    // is not blank.
    if (contApr == "1" && !TextoVazio(aprProc)) apr.nrProcJud = aprProc;
    const std::string insEd = es.Texto("NRINS_ED");
    // contEntEd is "S" only when NRINS_ED has a value and CONTENTED is "S". In that case one
    // educational entity with that inscription is added.
    if (TextoVazio(insEd)) {
        apr.contEntEd = tpSimNao::tpNao;
    } else if (es.Texto("CONTENTED") == "S") {
        apr.contEntEd = tpSimNao::tpSim;
        apr.infoEntEduc.Add().nrInsc = insEd;
    } else {
        apr.contEntEd = tpSimNao::tpNao;
    }

    const std::string contPcd = es.Texto("PCD_CONT");
    const int cp = Posicao(contPcd, {"0", "1", "2", "9"});
    // The codes "0", "1", "2" and "9" map by position through the table, so "9" (index 3) is
    // cpcdObrigado; the infoPCD group is created only for these four.
    if (cp >= 0) {
        static const tpContPCD valores[] = {tpContPCD::cpcdDispensado, tpContPCD::cpcdDispensadoParcialmente,
                                            tpContPCD::cpcdExigibilidadeSuspensa, tpContPCD::cpcdObrigado};
        dados.infoTrab.infoPCD().contPCD = valores[cp];
        const std::string pcdProc = es.Texto("PCD_NRPROC");
        if (contPcd == "1" && !TextoVazio(pcdProc)) dados.infoTrab.infoPCD().nrProcJud = pcdProc;
    }

    ctx.validacoes.AdicionaValidacao("infoEstab.DadosEstab.cnaePrep", dados.cnaePrep, "");
    ctx.validacoes.AdicionaValidacao("infoEstab.DadosEstab.infoTrab.infoPCD.contPCD", contPcd, "");
    ctx.validacoes.AdicionaValidacao("infoEstab.DadosEstab.infoTrab.regPt", regPt, "");
}

// The Individual tab's line, "inscription - start of validity".
std::string DescricaoS1005(const TLinhaFonte& l) {
    return l.Texto("NRINSC") + " - " + l.Texto("INIVALID");
}

void CabecalhoS1005(const TLinhaFonte& l, TCabecalhoEmpresa& c) {
    c.nrInscEmpregador = l.Texto("NRINSC");
}

} // namespace tarvex::builders
