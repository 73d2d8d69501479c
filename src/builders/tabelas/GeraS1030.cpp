// S-1030, positions, from FUNCAO.
#include "builders/tabelas/BuildersTabelas.h"
#include "common/eFuncoeseSocial.h"

namespace tarvex::builders {

// The position code, validity, accent-free name and CBO are copied as they stand; apart from
// Validade, this builder adds no validation lines of its own.
void GeraS1030(TContextoBuilder& ctx, const TLinhaFonte& fc) {
    TEvtTabCargo& e = Inicia<TEvtTabCargo>(ctx, TTipoEvento::teS1030, fc, "Funções ");
    Cabecalho(ctx, e);
    e.InfoCargo.IdeCargo.CodCargo = fc.Texto("CD_ESOCIAL");
    Validade(ctx, fc, "INI_VALID", "FIM_VALID", e.InfoCargo.IdeCargo.iniValid, e.InfoCargo.IdeCargo.fimValid);
    e.InfoCargo.DadosCargo.nmCargo = RemoveAcentos(fc.Texto("DESC_FUNC"));
    e.InfoCargo.DadosCargo.codCBO = fc.Texto("CBO_FUNC");
}

// Both the code and the description must be non-blank for the function to be walked.
bool FuncaoDescrita(const TLinhaFonte& l) {
    return !TextoVazio(l.Texto("COD_FUNC")) && !TextoVazio(l.Texto("DESC_FUNC"));
}

std::string DescricaoS1030(const TLinhaFonte& l) {
    return l.Texto("DESC_FUNC");
}

} // namespace tarvex::builders
