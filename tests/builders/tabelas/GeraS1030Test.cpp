// S-1030: the position's fields from FUNCAO.
#include "builders/tabelas/BuildersTabelas.h"
#include "support/AmbienteBuilders.h"

namespace tarvex::builders::teste {
namespace {

// FIM_VALID is copied as given and the start comes out as "2017-12". The name is expected without
// accents, and no validation line may appear.
TEST_F(Builders, S1030Campos) {
    GeraS1030(ctx, Linha("FUNCAO.dbf", BaseS1030(), {{"FIM_VALID", "2023-06"}}));
    auto& e = Ev().Tabelas.S1030.Items(0).EvtTabCargo();
    ConfereCabecalho(e);
    EXPECT_EQ(e.Sequencial, 4);
    EXPECT_EQ(e.InfoCargo.IdeCargo.CodCargo, "F4");
    EXPECT_EQ(e.InfoCargo.IdeCargo.iniValid, "2017-12");
    EXPECT_EQ(e.InfoCargo.IdeCargo.fimValid, "2023-06");
    EXPECT_EQ(e.InfoCargo.DadosCargo.nmCargo, "Tecnico de Manutencao");
    EXPECT_EQ(e.InfoCargo.DadosCargo.codCBO, "313110");
    EXPECT_TRUE(val.Linhas.empty());
    // The type text "Funções " ends with a blank, which the exact comparison requires.
    ConfereRegistro(48, "Funções ", "S-1030", "4");
}

} // namespace
} // namespace tarvex::builders::teste
