/*
 * Writes the S-1040 function table event: ideFuncao with codFuncao and validity, then dadosFuncao
 * with the description and CBO code.
 */
#include "esocial/events/esS1040.h"
#include "esocial/EscritaXML.h"
#include "esocial/grupos/GruposComuns.h"

namespace tarvex {

void TEvtTabFuncao::GerarIdentificacao() {
    const TIdeFuncao& ide = InfoFuncao.IdeFuncao;
    TGrupoXML grupoIdeFuncao(Gerador, "ideFuncao");
    Gerador.wCampo(TTipoCampo::tcStr, "", "codFuncao", 1, 30, 1, ide.codFuncao);
    GerarValidade(Gerador, ide.iniValid, ide.fimValid);
}

void TEvtTabFuncao::GerarDados() {
    const TDadosFuncao& d = InfoFuncao.DadosFuncao;
    TGrupoXML grupoDadosFuncao(Gerador, "dadosFuncao");
    Gerador.wCampo(TTipoCampo::tcStr, "", "dscFuncao", 1, 100, 1, d.dscFuncao);
    Gerador.wCampo(TTipoCampo::tcStr, "", "codCBO", 1, 6, 1, d.codCBO);
}

} // namespace tarvex
