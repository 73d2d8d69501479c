// S-1070, lawsuits and administrative proceedings, from ES_PROCJ.
#include "builders/TraducoesCodigos.h"
#include "builders/tabelas/BuildersTabelas.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

void GeraS1070(TContextoBuilder& ctx, const TLinhaFonte& pj) {
    TEvtTabProcesso& e = Inicia<TEvtTabProcesso>(ctx, TTipoEvento::teS1070, pj, "Processos Judiciais");
    // The record's code as the Id's sequence, as the other table events do: the result of each
    // process of a batch then finds its own history row also by the Id's tail.
    Cabecalho(ctx, e);

    TInfoProcesso& info = e.InfoProcesso;
    const int tp = Posicao(pj.Texto("TPPROC"), {"1", "2", "3"});
    if (tp >= 0) info.ideProcesso.tpProc = static_cast<tpTpProc>(tp);
    info.ideProcesso.nrProc = pj.Texto("NRPROC");
    Validade(ctx, pj, "INI_VALID", "FIM_VALID", info.ideProcesso.iniValid, info.ideProcesso.fimValid);

    TDadosProc& d = info.dadosProc;
    const std::string autoria = pj.Texto("INDAUTORI");
    if (autoria == "1")
        d.indAutoria = tpindAutoria::iaProprioContribuinte;
    else if (autoria == "2")
        d.indAutoria = tpindAutoria::iaOutraEntidade;
    const int mat = LeInteiro(ctx, pj, "INDMATPRO", "dadosProc.indMatProc");
    if (mat >= 1 && mat <= 8)
        d.indMatProc = static_cast<tpIndMatProc>(mat - 1);
    else if (mat == 99)
        d.indMatProc = tpIndMatProc::impOutros;

    TDadosProcJud& jud = d.DadosProcJud();
    jud.UfVara = pj.Texto("UFVARA");
    jud.codMunic = LeInteiro(ctx, pj, "CODMUNIC", "dadosProcJud.codMunic");
    jud.idVara = pj.Texto("IDVARA");

    TInfoSusp& s = d.infoSusp().Add();
    s.codSusp = pj.Texto("CODSUSP");
    s.indSusp = BuscacodSupessaoProcessoJudicial(ctx.validacoes, pj.Texto("INDSUSP"));
    s.dtDecisao = LeData(ctx, pj, "DTDECISAO", "infoSusp.dtDecisao");
    s.indDeposito = SimNao(pj.Texto("INDDEPOS"));
}

std::string DescricaoS1070(const TLinhaFonte& l) {
    return l.Texto("CDES_REG");
}

} // namespace tarvex::builders
