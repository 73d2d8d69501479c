// S-1020: the lotação's fields from ES_1020, its validation entries and its progress line.
#include "builders/tabelas/BuildersTabelas.h"
#include "support/AmbienteBuilders.h"

namespace tarvex::builders::teste {
namespace {

// Each case rebuilds one S-1020 from the base ES_1020 row with its overrides, then checks the
// header, the entries, the fields and the registration row of type 47.
TEST_F(Builders, S1020CamposEValidacoes) {
    using E = TevtTabLotacao;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& i = e.infoLotacao;
             EXPECT_EQ(e.Sequencial, 3);
             EXPECT_EQ(i.ideLotacao.codLotacao, "L3");
             EXPECT_EQ(i.dadosLotacao.tpLotacao, "01");
             EXPECT_EQ(i.dadosLotacao.fPasLotacao.Fpas, "507");
             EXPECT_EQ(i.dadosLotacao.fPasLotacao.codTercs, "0079");
             // The base row sets no suspended third-party code and no inscription of another
             // party, so both fields stay empty.
             EXPECT_EQ(i.dadosLotacao.fPasLotacao.codTercsSusp, "");
             EXPECT_EQ(i.dadosLotacao.nrInsc, "");
         }},
        {"inscricao em branco ignora o tipo",
         {{"O_TPINS", "4"}},
         {},
         [](E& e) {
             // O_TPINS "4" is ignored while O_NRINS is blank, so tpInsc keeps CNPJ.
             EXPECT_EQ(e.infoLotacao.dadosLotacao.nrInsc, "");
             EXPECT_EQ(e.infoLotacao.dadosLotacao.tpInsc, tpTpInsc::tiCNPJ);
         }},
        {"inscricao de outro",
         {{"O_NRINS", "52998224725"}, {"O_TPINS", "2"}, {"CDTERC_SUS", "0064"}},
         {},
         [](E& e) {
             // With a number present, O_TPINS "2" maps to CPF and the number is copied unchanged.
             EXPECT_EQ(e.infoLotacao.dadosLotacao.nrInsc, "52998224725");
             EXPECT_EQ(e.infoLotacao.dadosLotacao.tpInsc, tpTpInsc::tiCPF);
             EXPECT_EQ(e.infoLotacao.dadosLotacao.fPasLotacao.codTercsSusp, "0064");
         }},
        {"fpas terceiros e tipo ausentes",
         {{"FPAS", ""}, {"CDTERC", ""}, {"TP_LOTA", ""}},
         {"DadosLotacao.Fpas não informado", "DadosLotacao.codTercs não informado",
          "DadosLotacao.tpLotacao não informado"},
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        GeraS1020(ctx, Linha("ES_1020.dbf", BaseS1020(), c.linha));
        auto& e = Ev().Tabelas.S1020.Items(0).EvtTabLotacao();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        // The registration uses "S-1020" both as its type text and as its event name.
        ConfereRegistro(47, "S-1020", "S-1020", "3");
    }
}

TEST_F(Builders, S1000ES1020MostramAndamentoOsDemaisSoQuandoPedido) {
    int chamadas = 0;
    ctx.mostraAndamento = [&](const std::string&) { ++chamadas; };
    // The flag starts false so the test can see the S-1020 build set it back to true.
    ctx.eMostraMsgAguarde = false;
    // The S-1030 build must leave mostraAndamento uncalled; the S-1020 build right after it calls
    // it exactly once.
    GeraS1030(ctx, Linha("FUNCAO.dbf", {{"COD_FUNC", 1}}));
    EXPECT_EQ(chamadas, 0);
    GeraS1020(ctx, Linha("ES_1020.dbf", BaseS1020()));
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(ctx.eMostraMsgAguarde);
}

} // namespace
} // namespace tarvex::builders::teste
