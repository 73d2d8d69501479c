// S-1010: the pay item's fields from EVENTOS and the company's CNPJ, and its validation entries.
#include "builders/tabelas/BuildersTabelas.h"
#include "support/AmbienteBuilders.h"

namespace tarvex::builders::teste {
namespace {

// Each case builds one S-1010 from the base EVENTOS row with the case's columns overridden. It
// then compares the validation entries, with their event prefix removed, and runs the event field
// check when the case has one.
TEST_F(Builders, S1010CamposEValidacoes) {
    using E = TEvtTabRubrica;
    // A case is its trace name, the overriding columns, the entries expected in order and an
    // optional check; a null check leaves only the entries, header and registration to verify.
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {{"OBS", "Pago com a folha"}},
         {},
         [](E& e) {
             auto& i = e.InfoRubrica;
             EXPECT_EQ(e.Sequencial, 7);
             EXPECT_EQ(i.ideRubrica.CodRubr, "R007");
             // With the company's CNPJ set, the table id is "0002";
             // S1010EmpresaSemCnpjUsaTabela0001 expects "0001" once CGC is blank.
             EXPECT_EQ(i.ideRubrica.ideTabRubr, "0002");
             EXPECT_EQ(i.ideRubrica.iniValid, "2018-01");
             EXPECT_EQ(i.DadosRubrica.dscRubr, "Salario Familia");
             // natRubr is held as a number and compared with 1409, while the incidence codes below
             // are compared through their text form, which keeps leading zeros such as "00".
             EXPECT_EQ(i.DadosRubrica.natRubr, 1409);
             EXPECT_EQ(i.DadosRubrica.tpRubr, tpTpRubr::tpVencimento);
             EXPECT_EQ(TextoDe(i.DadosRubrica.codIncCP), "11");
             EXPECT_EQ(TextoDe(i.DadosRubrica.codIncIRRF), "11");
             EXPECT_EQ(TextoDe(i.DadosRubrica.codIncFGTS), "11");
             EXPECT_EQ(TextoDe(i.DadosRubrica.codIncSIND), "00");
             EXPECT_EQ(i.DadosRubrica.observacao, "Pago com a folha");
         }},
        {"tipo pelo evento da folha",
         {{"TPRUBR", ""}, {"TIPO_EVE", "D"}},
         {},
         [](E& e) { EXPECT_EQ(e.InfoRubrica.DadosRubrica.tpRubr, tpTpRubr::tpDesconto); }},
        {"tipo informativo dedutor",
         {{"TPRUBR", "4"}, {"TIPO_EVE", "X"}},
         {},
         [](E& e) { EXPECT_EQ(e.InfoRubrica.DadosRubrica.tpRubr, tpTpRubr::tpInformativaDedutora); }},
        {"tipo nao configurado",
         {{"TPRUBR", ""}, {"TIPO_EVE", "X"}},
         {"infoRubrica.DadosRubrica.tpRubr Não configurado no Folhix"},
         nullptr},
        {"natureza em branco",
         {{"NATRUBR", ""}},
         {"natRubr não informado"},
         [](E& e) { EXPECT_EQ(e.InfoRubrica.DadosRubrica.natRubr, 0); }},
        {"incidencias recusadas",
         {{"CODINCFGTS", "92"}, {"CODINCSIND", "12"}},
         {"codIncFGTS 92", "codIncSIND 12"},
         nullptr},
        {"fim de validade e inicio padrao",
         {{"INI_VALID", ""}, {"FIM_VALID", "2020-12"}},
         {},
         [](E& e) {
             // A blank INI_VALID gives the start "2017-12", while FIM_VALID is copied unchanged.
             EXPECT_EQ(e.InfoRubrica.ideRubrica.iniValid, "2017-12");
             EXPECT_EQ(e.InfoRubrica.ideRubrica.fimValid, "2020-12");
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from Reinicia, since Items(0) and the single registration row checked
        // below must belong to this case alone.
        Reinicia();
        GeraS1010(ctx, Linha("EVENTOS.dbf", BaseS1010(), c.linha, {"OBS"}));
        auto& e = Ev().Tabelas.S1010.Items(0).EvtTabRubrica();
        ConfereCabecalho(e);
        // The whole vector is compared, so the number, order and exact text of the entries all
        // matter; an empty expectation means the build added none.
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        // The registration key "7" is the same number the event carries as Sequencial.
        ConfereRegistro(49, "Rubricas", "S-1010", "7");
    }
}

TEST_F(Builders, S1010EmpresaSemCnpjUsaTabela0001) {
    // Only the company's CGC is blanked; the EVENTOS row keeps its base values.
    ctx.empresa.Define("CGC", "");
    GeraS1010(ctx, Linha("EVENTOS.dbf", BaseS1010()));
    EXPECT_EQ(Ev().Tabelas.S1010.Items(0).EvtTabRubrica().InfoRubrica.ideRubrica.ideTabRubr, "0001");
}

// A malformed number is a validation line naming the field and the text, not the end of the run.
TEST_F(Builders, S1010NaturezaNaoNumericaEhUmaValidacao) {
    // The build must not throw: the event and its one registration row still exist, and the only
    // entry names the field and the raw text "12a".
    EXPECT_NO_THROW(GeraS1010(ctx, Linha("EVENTOS.dbf", BaseS1010(), {{"NATRUBR", "12a"}})));
    EXPECT_EQ(Ev().Tabelas.S1010.Count(), 1);
    EXPECT_EQ(dm.historico.vt_esENVIO.RecordCount(), 1);
    EXPECT_EQ(Entradas(), std::vector<std::string>{"natRubr inválido: 12a"});
}

} // namespace
} // namespace tarvex::builders::teste
