// S-1010, pay items, from EVENTOS and the company's CNPJ.
#include "builders/TraducoesCodigos.h"
#include "builders/tabelas/BuildersTabelas.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

void GeraS1010(TContextoBuilder& ctx, const TLinhaFonte& ev) {
    TEvtTabRubrica& e = Inicia<TEvtTabRubrica>(ctx, TTipoEvento::teS1010, ev, "Rubricas");
    Cabecalho(ctx, e);

    TInfoRubrica& info = e.InfoRubrica;
    info.ideRubrica.CodRubr = ev.Texto("CD_ESOCIAL");
    // The branch number of the company's CNPJ (its digits 9 to 12), however CGC is formatted.
    const std::string cgc = LimpaFormatacao(Trim(ctx.empresa.Texto("CGC")));
    // A blank CGC falls back to "0001"; otherwise four characters from position 9 of the
    // digits-only CGC are taken.
    info.ideRubrica.ideTabRubr = cgc.empty() ? std::string("0001") : SubTexto(cgc, 9, 4);
    Validade(ctx, ev, "INI_VALID", "FIM_VALID", info.ideRubrica.iniValid, info.ideRubrica.fimValid);

    TDadosRubrica& d = info.DadosRubrica;
    d.dscRubr = RemoveAcentos(ev.Texto("DESC_EVE"));
    d.natRubr = LeInteiro(ctx, ev, "NATRUBR", "natRubr", true);

    const std::string tpRubr = ev.Texto("TPRUBR");
    // A blank TPRUBR is derived from TIPO_EVE. "P" is an earning, "D" a deduction, and any other
    // value is a validation line with tpRubr left unset. A non-blank TPRUBR "1" to "4" maps by
    // position, and other values leave it unset.
    if (TextoVazio(tpRubr)) {
        const std::string tipo = ev.Texto("TIPO_EVE");
        if (tipo == "P")
            d.tpRubr = tpTpRubr::tpVencimento;
        else if (tipo == "D")
            d.tpRubr = tpTpRubr::tpDesconto;
        else
            ctx.validacoes.AdicionaValidacao("infoRubrica.DadosRubrica.tpRubr", "", " Não configurado no Folhix");
    } else {
        const int t = Posicao(tpRubr, {"1", "2", "3", "4"});
        if (t >= 0) d.tpRubr = static_cast<tpTpRubr>(t);
    }
    // Each incidence code is translated against the run's validation list, which receives any
    // rejection.
    d.codIncCP = CodIncCp(ctx.validacoes, ev.Texto("CODINCCP"));
    d.codIncIRRF = codIncIRRF(ctx.validacoes, ev.Texto("CODINCIRRF"));
    d.codIncFGTS = codIncFGTS(ctx.validacoes, ev.Texto("CODINCFGTS"));
    d.codIncSIND = codIncSIND(ctx.validacoes, ev.Texto("CODINCSIND"));
    d.observacao = ev.TextoOpcional("OBS");
}

// Only an explicit "N" marks a pay item inactive; a blank or absent STATUS_EVE counts as active.
bool RubricaAtiva(const TLinhaFonte& l) {
    return Trim(l.TextoOpcional("STATUS_EVE")) != "N";
}

std::string DescricaoS1010(const TLinhaFonte& l) {
    return l.Texto("DESC_EVE");
}

} // namespace tarvex::builders
