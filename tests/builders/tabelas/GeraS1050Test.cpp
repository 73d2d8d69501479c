// S-1050: the schedule's fields from FOTABESC and its validation entries.
#include "builders/tabelas/BuildersTabelas.h"
#include "support/AmbienteBuilders.h"

namespace tarvex::builders::teste {
namespace {

// Each case rebuilds one S-1050 from the base FOTABESC row. It checks the header, the entries, the
// fields, the registration of type 50 and the description left in the context.
TEST_F(Builders, S1050CamposEValidacoes) {
    using E = TEvtTabHorTur;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& d = e.InfoHorContratual.dadosHorContratual;
             EXPECT_EQ(e.Sequencial, 1);
             EXPECT_EQ(e.InfoHorContratual.ideHorContratual.codHorContrat, "H1");
             // Times are expected as four digits with no separator.
             EXPECT_EQ(d.hrEntr, "0800");
             EXPECT_EQ(d.hrSaida, "1700");
             EXPECT_EQ(d.durJornada, 480);
             EXPECT_EQ(d.perHorFlexivel, tpSimNao::tpNao);
             ASSERT_EQ(d.horarioIntervalo.Count(), 1);
             EXPECT_EQ(d.horarioIntervalo.Items(0).tpInterv, tpTpIntervalo::tinHorarioFixo);
             EXPECT_EQ(d.horarioIntervalo.Items(0).durInterv, 60);
             EXPECT_EQ(d.horarioIntervalo.Items(0).iniInterv, "1200");
             EXPECT_EQ(d.horarioIntervalo.Items(0).termInterv, "1300");
         }},
        {"intervalo em branco e variavel",
         {{"TPINTERV", ""}, {"PERHORFLEX", "S"}},
         {},
         [](E& e) {
             auto& d = e.InfoHorContratual.dadosHorContratual;
             // PERHORFLEX "S" maps to tpSim, and a blank TPINTERV still yields one interval, of
             // the variable kind.
             EXPECT_EQ(d.perHorFlexivel, tpSimNao::tpSim);
             ASSERT_EQ(d.horarioIntervalo.Count(), 1);
             // Compare the "sem intervalo" case, where TPINTERV "0" leaves the interval list
             // empty.
             EXPECT_EQ(d.horarioIntervalo.Items(0).tpInterv, tpTpIntervalo::tinHorarioVariavel);
         }},
        {"sem intervalo",
         {{"TPINTERV", "0"}},
         {},
         [](E& e) { EXPECT_EQ(e.InfoHorContratual.dadosHorContratual.horarioIntervalo.Count(), 0); }},
        {"jornada zero",
         {{"DURJORNADA", 0}},
         {"InfoHorContratual.dadosHorContratual.durJornada  não informado"},
         nullptr},
        {"horas em branco",
         {{"ENT_01", "  :  "}, {"SAI_01", ""}},
         {"InfoHorContratual.dadosHorContratual.hrEntr  não informado",
          "InfoHorContratual.dadosHorContratual.hrSaida  não informado"},
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        GeraS1050(ctx, Linha("FOTABESC.dbf", BaseS1050(), c.linha));
        auto& e = Ev().Tabelas.S1050.Items(0).EvtTabHorContratual();
        ConfereCabecalho(e);
        // Entries must match exactly, including the two blanks before "não" in the S-1050
        // messages; an hour of "  :  " counts as blank.
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        ConfereRegistro(50, "FOTABESC", "S-1050", "1");
        // The builder leaves the table name and the key in sEvento_Descricao; Entradas uses that
        // text to strip the entry prefix.
        EXPECT_EQ(ctx.sEvento_Descricao, "Horarios(FOTABESC) 1");
    }
}

} // namespace
} // namespace tarvex::builders::teste
