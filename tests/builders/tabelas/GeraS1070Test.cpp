// S-1070: the proceeding's fields from ES_PROCJ and its validation entries.
#include "builders/tabelas/BuildersTabelas.h"
#include "support/AmbienteBuilders.h"

namespace tarvex::builders::teste {
namespace {

// Each case rebuilds one S-1070 from the base ES_PROCJ row. It checks the header, the entries, the
// fields and the registration of type 55, which is keyed by the same number as Sequencial.
TEST_F(Builders, S1070CamposEValidacoes) {
    using E = TEvtTabProcesso;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& i = e.InfoProcesso;
             EXPECT_EQ(e.Sequencial, 5); // COD_REG: its result finds its own history row
             EXPECT_EQ(i.ideProcesso.tpProc, tpTpProc::tpJudicial);
             EXPECT_EQ(i.ideProcesso.nrProc, "00012345620194036100");
             // The base row has no FIM_VALID, so the end of validity stays empty.
             EXPECT_EQ(i.ideProcesso.fimValid, "");
             EXPECT_EQ(i.dadosProc.indAutoria, tpindAutoria::iaProprioContribuinte);
             EXPECT_EQ(i.dadosProc.indMatProc, tpIndMatProc::impTributaria);
             // A judicial process carries the court group; ASSERT stops the check before it reads
             // a group that is not there.
             ASSERT_TRUE(i.dadosProc.DadosProcJudInst());
             EXPECT_EQ(i.dadosProc.DadosProcJud().UfVara, "SP");
             EXPECT_EQ(i.dadosProc.DadosProcJud().codMunic, 3550308);
             ASSERT_EQ(i.dadosProc.infoSusp().Count(), 1);
             auto& s = i.dadosProc.infoSusp().Items(0);
             EXPECT_EQ(s.codSusp, "1");
             // The suspension indicator is compared through its text form, which keeps the leading
             // zero of "01".
             EXPECT_EQ(TextoDe(s.indSusp), "01");
             // The decision date is kept as a date value equal to the one placed in the row.
             EXPECT_EQ(s.dtDecisao, TDateTime::Data(2019, 3, 15));
             EXPECT_EQ(s.indDeposito, tpSimNao::tpNao);
             EXPECT_EQ(i.dadosProc.observacao, "");
         }},
        {"fim de validade",
         {{"FIM_VALID", "2020-12"}},
         {},
         [](E& e) {
             EXPECT_EQ(e.InfoProcesso.ideProcesso.iniValid, "2019-03");
             EXPECT_EQ(e.InfoProcesso.ideProcesso.fimValid, "2020-12");
         }},
        {"administrativo de outra entidade",
         {{"TPPROC", "1"}, {"INDAUTORI", "2"}, {"INDMATPRO", 99}, {"INDDEPOS", "S"}},
         {},
         [](E& e) {
             auto& i = e.InfoProcesso;
             // TPPROC "1" maps to administrative, INDAUTORI "2" to another entity and INDMATPRO 99
             // to the "other" subject.
             EXPECT_EQ(i.ideProcesso.tpProc, tpTpProc::tpAdministrativo);
             EXPECT_EQ(i.dadosProc.indAutoria, tpindAutoria::iaOutraEntidade);
             EXPECT_EQ(i.dadosProc.indMatProc, tpIndMatProc::impOutros);
             // The court group stays instanced here even for an administrative process.
             EXPECT_TRUE(i.dadosProc.DadosProcJudInst());
             EXPECT_EQ(i.dadosProc.infoSusp().Items(0).indDeposito, tpSimNao::tpSim);
         }},
        {"suspensao recusada", {{"INDSUSP", "7"}}, {"BuscacodSupessaoProcessoJudicial 7"}, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        GeraS1070(ctx, Linha("ES_PROCJ.dbf", BaseS1070(), c.linha));
        auto& e = Ev().Tabelas.S1070.Items(0).EvtTabProcesso();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        ConfereRegistro(55, "Processos Jud", "S-1070", "5");
    }
}

// An empty decision date is a validation line (it used to end the run with the event half built).
TEST_F(Builders, S1070DataDaDecisaoEmBrancoEhUmaValidacao) {
    // A default-constructed TDateTime leaves the date column empty. The build must not throw, must
    // still add the event, and must leave one entry naming the field.
    EXPECT_NO_THROW(GeraS1070(ctx, Linha("ES_PROCJ.dbf", BaseS1070(), {{"DTDECISAO", TDateTime()}})));
    EXPECT_EQ(Ev().Tabelas.S1070.Count(), 1);
    EXPECT_EQ(Entradas(), std::vector<std::string>{"infoSusp.dtDecisao não informado"});
}

} // namespace
} // namespace tarvex::builders::teste
