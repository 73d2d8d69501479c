// S-1050, working schedules, from FOTABESC.
#include "builders/tabelas/BuildersTabelas.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

void GeraS1050(TContextoBuilder& ctx, const TLinhaFonte& esc) {
    TEvtTabHorTur& e =
        Inicia<TEvtTabHorTur>(ctx, TTipoEvento::teS1050, esc, "Horarios(FOTABESC) " + esc.Texto("COD_ESC"));
    Cabecalho(ctx, e);

    TInfoHorContratual& info = e.InfoHorContratual;
    info.ideHorContratual.codHorContrat = esc.Texto("CD_ESOCIAL");
    Validade(ctx, esc, "INI_VALID", "FIM_VALID", info.ideHorContratual.iniValid, info.ideHorContratual.fimValid);
    TDadosHorContratual& d = info.dadosHorContratual;
    // Entry and exit times are stored without their formatting, and a blank one is a validation
    // line below.
    d.hrEntr = LimpaFormatacao(esc.Texto("ENT_01"));
    d.hrSaida = LimpaFormatacao(esc.Texto("SAI_01"));
    d.durJornada = LeInteiro(ctx, esc, "DURJORNADA", "InfoHorContratual.dadosHorContratual.durJornada");
    d.perHorFlexivel = SimNao(esc.Texto("PERHORFLEX"));
    const std::string tpInterv = esc.Texto("TPINTERV");
    // Only TPINTERV "0" means no interval. Any other text adds one interval, fixed for "1" and
    // variable for anything else, blank included.
    if (tpInterv != "0") {
        THorarioIntervalo& h = d.horarioIntervalo.Add();
        h.tpInterv = tpInterv == "1" ? tpTpIntervalo::tinHorarioFixo : tpTpIntervalo::tinHorarioVariavel;
        h.durInterv = LeInteiro(ctx, esc, "DURINTERV", "InfoHorContratual.horarioIntervalo.durInterv");
        h.iniInterv = LimpaFormatacao(esc.Texto("INIINTERV"));
        h.termInterv = LimpaFormatacao(esc.Texto("TERMINTERV"));
    }

    ctx.validacoes.AdicionaValidacao("InfoHorContratual.dadosHorContratual.hrEntr ", d.hrEntr, "");
    ctx.validacoes.AdicionaValidacao("InfoHorContratual.dadosHorContratual.hrSaida ", d.hrSaida, "");
    // A workday duration of 0, whether blank or unreadable, is reported as missing.
    if (d.durJornada == 0) ctx.validacoes.AdicionaValidacao("InfoHorContratual.dadosHorContratual.durJornada ", "", "");
}

// The weekday of the schedule's TIPO and its hours; another TIPO leaves the description as it was.
std::string DescricaoS1050(const TLinhaFonte& l) {
    static const char* const dias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sabado"};
    // TIPO "1" to "7" indexes the table from Sunday, so "1" is Domingo and "7" Sabado.
    const int d = Posicao(l.TextoOpcional("TIPO"), {"1", "2", "3", "4", "5", "6", "7"});
    if (d < 0) return {};
    // TIPO "2" with ENT_01 "08:00" and SAI_01 "17:00" gives "Segunda 08:00 17:00".
    return std::string(dias[d]) + " " + l.Texto("ENT_01") + " " + l.Texto("SAI_01");
}

} // namespace tarvex::builders
