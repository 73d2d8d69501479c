// S-1005: the establishment's fields from ES_1005 and its validation entries.
#include "builders/tabelas/BuildersTabelas.h"
#include "support/AmbienteBuilders.h"

namespace tarvex::builders::teste {
namespace {

// Each case gives the changes to BaseS1005's row, the expected entries in order, and an optional
// check; nullptr cases check only the entries.
TEST_F(Builders, S1005CamposEValidacoes) {
    using E = TEvtTabEstab;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& d = e.infoEstab.DadosEstab;
             EXPECT_EQ(e.Sequencial, 2);
             EXPECT_EQ(e.infoEstab.IdeEstab.tpInsc, tpTpInsc::tiCNPJ);
             EXPECT_EQ(e.infoEstab.IdeEstab.nrInsc, "11222333000181");
             EXPECT_EQ(d.aliqGilrat.AliqRat, tpAliqRat::arat2);
             // The base row's adjusted rate is the whole number 3; the rat 3 case yields 4.5 from
             // its own row.
             EXPECT_EQ(d.aliqGilrat.AliqRatAjust, Currency::DeInteiro(3));
             EXPECT_FALSE(d.aliqGilrat.ProcAdmJudRatInst());
             EXPECT_FALSE(d.infoObraInst());
             EXPECT_EQ(d.infoTrab.regPt, tpRegPt::rpEletronico);
             EXPECT_EQ(d.infoTrab.infoApr.contApr, tpContApr::caObrigado);
             EXPECT_EQ(d.infoTrab.infoApr.contEntEd, tpSimNao::tpNao);
             // The base row fills the disabled-worker group, with hiring required.
             ASSERT_TRUE(d.infoTrab.infoPCDInst());
             EXPECT_EQ(d.infoTrab.infoPCD().contPCD, tpContPCD::cpcdObrigado);
         }},
        {"fim de validade",
         {{"FIMVALID", "2019-12"}},
         {},
         [](E& e) {
             // Setting FIMVALID leaves the base start of validity, 2018-01, as it was.
             EXPECT_EQ(e.infoEstab.IdeEstab.iniValid, "2018-01");
             EXPECT_EQ(e.infoEstab.IdeEstab.fimValid, "2019-12");
         }},
        {"pcd parcial com processo",
         {{"PCD_CONT", "1"}, {"PCD_NRPROC", "00012345620194036100"}},
         {},
         [](E& e) {
             auto& p = e.infoEstab.DadosEstab.infoTrab.infoPCD();
             // PCD_CONT "1" maps to partially dispensed, and the process number is copied as
             // given.
             EXPECT_EQ(p.contPCD, tpContPCD::cpcdDispensadoParcialmente);
             EXPECT_EQ(p.nrProcJud, "00012345620194036100");
         }},
        {"pcd desconhecido",
         {{"PCD_CONT", "5"}},
         {},
         [](E& e) { EXPECT_FALSE(e.infoEstab.DadosEstab.infoTrab.infoPCDInst()); }},
        {"pcd em branco", {{"PCD_CONT", ""}}, {"infoEstab.DadosEstab.infoTrab.infoPCD.contPCD não informado"}, nullptr},
        {"ponto em branco",
         {{"REGPT", ""}},
         {"Tipo de Ponto não informado", "infoEstab.DadosEstab.infoTrab.regPt não informado"},
         nullptr},
        {"cnae em branco", {{"CNAEPREP", ""}}, {"infoEstab.DadosEstab.cnaePrep não informado"}, nullptr},
        {"rat 3 com processos, obra, entidade educativa",
         {{"ALIQRAT", 3},
          {"R_NRPROC", "2"},
          {"R_CODSUSP", "77"},
          {"F_NRPROC", "00012345620194036100"},
          {"INDSUBSPOB", "2"},
          {"APR_CONT", "1"},
          {"APR_NRPROC", "1234"},
          {"NRINS_ED", "11444777000161"},
          {"CONTENTED", "S"}},
         {},
         [](E& e) {
             // With ALIQRAT 3 both process groups and the construction group are built, and one
             // educational entity is listed from NRINS_ED.
             auto& d = e.infoEstab.DadosEstab;
             EXPECT_EQ(d.aliqGilrat.AliqRat, tpAliqRat::arat3);
             EXPECT_EQ(d.aliqGilrat.AliqRatAjust, Currency::DePonto("4.5"));
             ASSERT_TRUE(d.aliqGilrat.ProcAdmJudRatInst());
             EXPECT_EQ(d.aliqGilrat.ProcAdmJudRat().tpProc, tpTpProc::tpJudicial);
             EXPECT_EQ(d.aliqGilrat.ProcAdmJudRat().codSusp, "77");
             ASSERT_TRUE(d.aliqGilrat.ProcAdmJudFapInst());
             EXPECT_EQ(d.aliqGilrat.ProcAdmJudFap().nrProc, "00012345620194036100");
             ASSERT_TRUE(d.infoObraInst());
             EXPECT_EQ(d.infoObra().indSubstPatrObra, tpIndSubstPatronalObra::ispPatronalNaoSubstituida);
             EXPECT_EQ(d.infoTrab.infoApr.nrProcJud, "1234");
             EXPECT_EQ(d.infoTrab.infoApr.contEntEd, tpSimNao::tpSim);
             ASSERT_EQ(d.infoTrab.infoApr.infoEntEduc.Count(), 1);
             EXPECT_EQ(d.infoTrab.infoApr.infoEntEduc.Items(0).nrInsc, "11444777000161");
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        // Reinicia before each build keeps events and entries from carrying over between cases.
        GeraS1005(ctx, Linha("ES_1005.dbf", BaseS1005(), c.linha));
        auto& e = Ev().Iniciais.S1005.Items(0).EvtTabEstab();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        // Registered under record type 57, "Estabelecimentos/CEI", with key "2".
        ConfereRegistro(57, "Estabelecimentos/CEI", "S-1005", "2");
    }
}

} // namespace
} // namespace tarvex::builders::teste
