// S-1298: the reopening of the periodic events of the run's period, already closed, so that they
// may be rectified or new ones sent.
#include "builders/periodicos/BuildersPeriodicos.h"

namespace tarvex::builders {

void GeraS1298(TContextoBuilder& ctx, const TLinhaFonte& linha) {
    ctx.grupo = 2;
    TEvtReabreEvPer& e = Inicia<TEvtReabreEvPer>(ctx, TTipoEvento::teS1298, linha, "Reabertura:");
    CabecalhoPeriodo(ctx, e, e.IdeEvento, e.IdeEmpregador);
}

std::string ConfirmacaoS1298(const std::string& periodo) {
    return "Deseja reabrir movimento do  período " + periodo +
           " já encerrado, possibilitando o envio de retificações ou novos eventos periódicos.\r\r\r"
           "Confirma a Reabertura da Folha do mês: " +
           periodo;
}

} // namespace tarvex::builders
