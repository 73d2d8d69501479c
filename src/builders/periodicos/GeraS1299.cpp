// S-1299: the closing of the periodic events of the run's period: which kinds of periodic event
// the period has (the periodic tab's boxes), or, when it has none, the last period with movement.
#include "builders/periodicos/BuildersPeriodicos.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

namespace {

tpSimNao Indicador(bool marcado) {
    return marcado ? tpSimNao::tpSim : tpSimNao::tpNao;
}

// "AAAA-MM" with a month from 01 to 12.
bool AnoMes(const std::string& p) {
    if (p.size() != 7 || p[4] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
        if (p[i] < '0' || p[i] > '9') return false;
    const int mes = (p[5] - '0') * 10 + (p[6] - '0');
    return mes >= 1 && mes <= 12;
}

} // namespace

void GeraS1299(TContextoBuilder& ctx, const TLinhaFonte& linha) {
    ctx.grupo = 2;
    TEvtFechaEvPer& e = Inicia<TEvtFechaEvPer>(ctx, TTipoEvento::teS1299, linha, "Fechamento:");
    CabecalhoPeriodo(ctx, e, e.IdeEvento, e.IdeEmpregador);
    ResponsavelInformacao(ctx, e.IdeRespInf);

    const TFechamento& f = ctx.fechamento;
    TInfoFech& i = e.InfoFech;
    i.evtRemun = Indicador(f.remun);
    i.evtPgtos = Indicador(f.pgtos);
    i.evtAqProd = Indicador(f.aqProd);
    i.evtComProd = Indicador(f.comProd);
    i.evtContratAvNP = Indicador(f.contratAvNP);
    i.evtInfoComplPer = Indicador(f.infoComplPer);
    if (f.semMovimento) {
        // Written only when every indicator is "N"; a typo is a validation line, not a schema
        // failure that ends the run.
        i.compSemMovto = Trim(f.mesSemMovimento);
        const bool escrito = !(f.remun || f.pgtos || f.aqProd || f.comProd || f.contratAvNP || f.infoComplPer);
        if (escrito && !AnoMes(i.compSemMovto))
            ctx.validacoes.AdicionaValidacao("Competência sem movimento", "",
                                             i.compSemMovto.empty() ? "não informada (AAAA-MM)"
                                                                    : "inválida (AAAA-MM): " + i.compSemMovto);
    }
}

std::string ConfirmacaoS1299(const std::string& periodo) {
    return "Destina-se a informar ao ambiente do eSocial o encerramento da transmissão dos eventos periódicos, no "
           "período de apuração. Neste momento são consolidadas todas as informações prestadasnos eventos S-1200 a "
           "S-1280.\r\rA aceitação deste evento pelo eSocial, após processadas asdevidas validações, conclui a "
           "totalização das bases de cálculorelativas à remuneração dos trabalhadores e possibilita a integração com "
           "a respectiva DCTF.Apos o Envio , as guias de recolhimento poderáo ser geradas pelo eSocial.\r\r\r"
           "Confirma o Fechamento da Folha do mês: " +
           periodo;
}

} // namespace tarvex::builders
