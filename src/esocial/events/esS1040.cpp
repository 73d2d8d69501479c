#include "esocial/events/esS1040.h"

namespace tarvex {

void TEvtTabFuncao::GerarIdentificacao() {
    const TIdeFuncao& ide = InfoFuncao.IdeFuncao;
    Gerador.wGrupo("ideFuncao");
    Gerador.wCampo(TTipoCampo::tcStr, "", "codFuncao", 1, 30, 1, ide.codFuncao);
    GerarValidade(ide.iniValid, ide.fimValid);
    Gerador.wGrupo("/ideFuncao");
}

void TEvtTabFuncao::GerarDados() {
    const TDadosFuncao& d = InfoFuncao.DadosFuncao;
    Gerador.wGrupo("dadosFuncao");
    Gerador.wCampo(TTipoCampo::tcStr, "", "dscFuncao", 1, 100, 1, d.dscFuncao);
    Gerador.wCampo(TTipoCampo::tcStr, "", "codCBO", 1, 6, 1, d.codCBO);
    Gerador.wGrupo("/dadosFuncao");
}

} // namespace tarvex
