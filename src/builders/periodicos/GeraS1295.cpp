// S-1295: the request of the contingency totals of the run's period, with the person responsible.
#include "builders/periodicos/BuildersPeriodicos.h"

namespace tarvex::builders {

void GeraS1295(TContextoBuilder& ctx, const TLinhaFonte& linha) {
    // A periodic event: it goes in a periodic batch whatever the group was.
    ctx.grupo = 2;
    TEvtTotConting& e = Inicia<TEvtTotConting>(ctx, TTipoEvento::teS1295, linha, "xxx:");
    CabecalhoPeriodo(ctx, e, e.IdeEvento, e.IdeEmpregador);
    ResponsavelInformacao(ctx, e.IdeRespInf);
}

} // namespace tarvex::builders
