// S-3000: the exclusion of an event the service accepted, by its type and receipt, with the worker
// or the payroll period that identify it. From the exclusion tab it is registered for the record
// the tab was prepared for (the excluded event's code, record type and key, OPCAO 3), so that its
// result is recorded on its own history row and marks the record again as not sent.
#include "builders/RegistroBuilders.h"
#include "builders/TraducoesCodigos.h"
#include "builders/periodicos/BuildersPeriodicos.h"
#include "common/Conversoes.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"

namespace tarvex::builders {

namespace {

using T = TTipoEvento;

// The events identified by the period of the payroll they belong to.
bool DoPeriodo(T t) {
    return t == T::teS1200 || t == T::teS1210 || t == T::teS1250 || t == T::teS1260 || t == T::teS1270 ||
           t == T::teS1280 || t == T::teS1300;
}

// The registry line the exclusion is registered for: the excluded event's (of the record type the
// tab prepared, when given), or the S-3000's own when the event has none.
const TRegistroBuilder& LinhaDoExcluido(const TExclusao& x) {
    const TRegistroBuilder* r = RegistroDoCodigo(x.evento);
    if (r && x.tipoReg > 0) r = RegistroDe(r->tipo, x.tipoReg);
    if (!r || r->tipoReg < 0) r = RegistroDe(T::teS3000);
    return *r;
}

} // namespace

void GeraS3000(TContextoBuilder& ctx, const TLinhaFonte&) {
    const TExclusao& x = ctx.exclusao;
    // The list's code (S2200); S-2200 is taken too.
    std::string evento = Maiusculas(Trim(x.evento));
    std::erase(evento, '-');
    // An exclusion is always OPCAO 3, whatever "Operação" shows.
    ctx.operacao = static_cast<int>(TOperacao::Exclusao);
    ctx.grupo = 1;
    auto& e = static_cast<TEvtExclusao&>(IniciaRegistrado(ctx, LinhaDoExcluido(x), T::teS3000, x.chave, "Exclusão"));
    auto& v = ctx.validacoes;
    if (evento.empty()) v.AdicionaValidacao("Evento 3000 não foi Informado Tipo de Evento", "", "");

    e.Id.clear(); // generated with the XML
    e.IdeEvento.TpAmb = ctx.ambienteHomologacao ? TpTpAmb::taProducaoRestrita : TpTpAmb::taProducao;
    e.IdeEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.IdeEvento.VerProc = "1.0";
    e.IdeEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.IdeEmpregador.NrInsc = BuscaInscricaoEmpregador(ctx);

    TInfoExclusao& i = e.InfoExclusao;
    i.tpEvento = evento.empty() ? T::teS1000 : BuscaTipoEventoExclusao(v, evento);
    i.nrRecEvt = Trim(x.recibo);
    // Without the receipt the service could not tell which event goes.
    v.AdicionaValidacao("Evento 3000 Nr. Recibo", i.nrRecEvt, "");

    const T t = i.tpEvento;
    const bool doTrabalhador = !DoPeriodo(t) || t == T::teS1200 || t == T::teS1210;
    if (DoPeriodo(t)) {
        const std::string periodo = Trim(ctx.dm.sPerApur);
        i.IdeFolhaPagto.indApuracao = IndApuracao(periodo);
        i.IdeFolhaPagto.perApur = periodo;
    }
    if (!doTrabalhador) return; // a random sequence: the record is not a worker
    e.Sequencial = StrToIntDef(ctx.chave, 0);
    i.IdeTrabalhador.cpfTrab = CpfSemFormatacao(ctx, "Evento 3000 CPF", x.cpf);
    if (t != T::teS1210 && t != T::teS2190) {
        i.IdeTrabalhador.nisTrab = Trim(x.nis);
        v.AdicionaValidacao("Evento 3000 NrINsc", i.IdeTrabalhador.nisTrab, "");
    }
    // The worker's CPF identifies the event (a blank one would fail the schema when written).
    v.AdicionaValidacao("Evento 3000 CPF", i.IdeTrabalhador.cpfTrab, "");
}

} // namespace tarvex::builders
