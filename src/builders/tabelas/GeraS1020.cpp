// S-1020, tax allocation units (lotações), from ES_1020.
#include "builders/tabelas/BuildersTabelas.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

void GeraS1020(TContextoBuilder& ctx, const TLinhaFonte& es) {
    ctx.eMostraMsgAguarde = true;
    TevtTabLotacao& e = Inicia<TevtTabLotacao>(ctx, TTipoEvento::teS1020, es, "S-1020:" + es.Texto("NO_REG"));
    Cabecalho(ctx, e);

    TInfoLotacao& info = e.infoLotacao;
    info.ideLotacao.codLotacao = es.Texto("CD_ESOCIAL");
    Validade(ctx, es, "INIVALID", "FIMVALID", info.ideLotacao.iniValid, info.ideLotacao.fimValid);
    TDadosLotacao& d = info.dadosLotacao;
    d.tpLotacao = es.Texto("TP_LOTA");
    const std::string nrIns = es.Texto("O_NRINS");
    // The other inscription is written only when O_NRINS has a value, and its type only when
    // O_TPINS is "1" to "4" (mapped by position).
    if (!TextoVazio(nrIns)) {
        d.nrInsc = nrIns;
        const int t = Posicao(es.Texto("O_TPINS"), {"1", "2", "3", "4"});
        if (t >= 0) d.tpInsc = static_cast<tpTpInsc>(t);
    }
    d.fPasLotacao.Fpas = es.Texto("FPAS");
    d.fPasLotacao.codTercs = es.Texto("CDTERC");
    const std::string susp = es.Texto("CDTERC_SUS");
    // codTercsSusp is left out when CDTERC_SUS is blank.
    if (!TextoVazio(susp)) d.fPasLotacao.codTercsSusp = susp;

    // FPAS, third-party code and lotação type are required; a blank one is a validation line.
    ctx.validacoes.AdicionaValidacao("DadosLotacao.Fpas", d.fPasLotacao.Fpas, "");
    ctx.validacoes.AdicionaValidacao("DadosLotacao.codTercs", d.fPasLotacao.codTercs, "");
    ctx.validacoes.AdicionaValidacao("DadosLotacao.tpLotacao", d.tpLotacao, "");
}

// Both tests use trimmed values, so "S " qualifies but a row with blank CD_ESOCIAL never does.
bool SecaoDoGoverno(const TLinhaFonte& l) {
    return Trim(l.Texto("SEFIP")) == "S" && !Trim(l.Texto("CD_ESOCIAL")).empty();
}

std::string DescricaoS1020(const TLinhaFonte& l) {
    return l.TextoOpcional("NRINSC");
}

} // namespace tarvex::builders
