// S-1000: the employer's fields from ES_1000 and the company, its validation entries, one S-1000 per
// batch, and the removal of the employer from the restricted production base.
#include "builders/tabelas/BuildersTabelas.h"
#include "support/AmbienteBuilders.h"

namespace tarvex::builders::teste {
namespace {

// Each case's field changes are laid over the BaseS1000 row of ES_1000.dbf; with no changes the
// base row alone is built, which is what the "completo" case checks.
TLinhaFonte S1000(const TLinha& mudancas = {}) {
    return Linha("ES_1000.dbf", BaseS1000(), mudancas);
}

// Each case gives the field changes, the validation entries expected in that order, and an
// optional check of the built event; a case with nullptr checks only its entries.
TEST_F(Builders, S1000CamposEValidacoes) {
    using E = TevtInfoEmpregador;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& i = e.infoEmpregador.infoCadastro;
             EXPECT_EQ(e.Sequencial, 1);
             // The base row's start of validity; the "validade padrao e fim" case shows that a
             // blank " / " INIVALID gives 2017-12 instead.
             EXPECT_EQ(e.infoEmpregador.idePeriodo.IniValid, "2018-01");
             EXPECT_EQ(e.infoEmpregador.idePeriodo.FimValid, "");
             EXPECT_EQ(i.NmRazao, "Indústria Exemplo Ltda");
             EXPECT_EQ(i.ClassTrib, TpClassTrib::ct99);
             EXPECT_EQ(i.NatJurid, "2062");
             EXPECT_EQ(i.IndConstr, TpIndConstr::iconNaoeConstrutora);
             EXPECT_EQ(i.IndEtt, tpSimNao::tpNao);
             EXPECT_EQ(i.Contato.CpfCtt, "52998224725");
             ASSERT_EQ(i.SoftwareHouse.Count(), 1);
             EXPECT_EQ(i.SoftwareHouse.Items(0).CnpjSoftHouse, "11444777000161");
             // In the base row only the legal-entity situation group is present; the individual
             // one stays absent.
             EXPECT_TRUE(i.InfoComplementares.SituacaoPJInst());
             EXPECT_FALSE(i.InfoComplementares.SituacaoPFInst());
         }},
        {"construtora em branco",
         {{"INDCONSTR", ""}, {"INDCOOP", "2"}, {"INDDESFOL", "1"}, {"INDOPREGP", "1"}, {"INDENTED", "S"}},
         {},
         [](E& e) {
             auto& i = e.infoEmpregador.infoCadastro;
             // A blank INDCONSTR maps to the construction-company value, not to the "not a
             // construction company" value of the base row.
             EXPECT_EQ(i.IndConstr, TpIndConstr::iconEmpresaConstrutora);
             EXPECT_EQ(i.IndCoop, TpIndCoop::icCooperativadeProducao);
             EXPECT_EQ(i.IndDesFolha, TpIndDesFolha::idfEmpresaenquadradanosArt7_9);
             EXPECT_EQ(i.IndOptRegEletron, TpIndOptRegEletron::iorOptoupeloregistro);
             EXPECT_EQ(i.IndEntEd, tpSimNao::tpSim);
         }},
        {"situacao PJ desconhecida",
         {{"INDSITPJ", "9"}, {"INDSITPF", "1"}},
         {},
         [](E& e) {
             // The unknown INDSITPJ "9" builds no legal-entity group, and INDSITPF "1" still
             // builds no individual group while INDSITPJ is filled; the next case, with INDSITPJ
             // blank, does build it.
             EXPECT_FALSE(e.infoEmpregador.infoCadastro.InfoComplementares.SituacaoPJInst());
             EXPECT_FALSE(e.infoEmpregador.infoCadastro.InfoComplementares.SituacaoPFInst());
         }},
        {"pessoa fisica",
         {{"INDSITPJ", ""}, {"INDSITPF", "1"}},
         {},
         [](E& e) {
             auto& c = e.infoEmpregador.infoCadastro.InfoComplementares;
             EXPECT_FALSE(c.SituacaoPJInst());
             ASSERT_TRUE(c.SituacaoPFInst());
             EXPECT_EQ(c.SituacaoPF().IndSitPF, tpIndSitPF::isPFEncerrEspolio);
         }},
        {"validade padrao e fim",
         {{"INIVALID", " / "}, {"FIMVALID", "2024-12"}},
         {},
         [](E& e) {
             // A date field holding only " / " counts as blank and falls back to 2017-12, while
             // the end of validity is taken as given.
             EXPECT_EQ(e.infoEmpregador.idePeriodo.IniValid, "2017-12");
             EXPECT_EQ(e.infoEmpregador.idePeriodo.FimValid, "2024-12");
         }},
        {"ett sem registro na empresa",
         {{"INDETT", "S"}, {"NRREGETT", "ETT-123"}},
         {},
         [](E& e) {
             EXPECT_EQ(e.infoEmpregador.infoCadastro.IndEtt, tpSimNao::tpSim);
             // The number stays empty because the company record has no NRREGETT; ES_1000's own
             // value is not enough, as the next test shows.
             EXPECT_EQ(e.infoEmpregador.infoCadastro.nrRegEtt, "");
         }},
        {"contato e natureza ausentes",
         {{"NMCTT", ""}, {"CPFCTT", ""}, {"NATJURID", ""}},
         {"NmCtt não informado", "CpfCtt não informado", "NatJurid não informado"},
         nullptr},
        {"classificacao recusada",
         {{"CLASSTRIB", "06"}},
         {"BuscaClassTrib 06"},
         [](E& e) { EXPECT_EQ(e.infoEmpregador.infoCadastro.ClassTrib, TpClassTrib::ct00); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Reinicia clears events, entries and history rows, so each case starts from one S-1000.
        Reinicia();
        GeraS1000(ctx, S1000(c.linha));
        ASSERT_EQ(Ev().Iniciais.S1000.Count(), 1);
        auto& e = Ev().Iniciais.S1000.Items(0).evtInfoEmpregador();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        // Registered under record type 56, "Empresa", with key "1".
        ConfereRegistro(56, "Empresa", "S-1000", "1");
    }
}

TEST_F(Builders, S1000NumeroEttSoComRegistroNaEmpresa) {
    // The company's value works only as a gate: once it is filled, the number comes from ES_1000
    // ("ETT-123"), not from the company's "  ETT  ".
    ctx.empresa.Define("NRREGETT", "  ETT  ");
    GeraS1000(ctx, S1000({{"INDETT", "S"}, {"NRREGETT", "ETT-123"}}));
    EXPECT_EQ(Ev().Iniciais.S1000.Items(0).evtInfoEmpregador().infoEmpregador.infoCadastro.nrRegEtt, "ETT-123");
}

// A batch carries one S-1000: a second one replaces the first, and the first's run row goes with it
// (the history never records an event that was not sent).
TEST_F(Builders, S1000UmSoPorLoteERetificacaoNoRegistro) {
    ctx.retificacao = true;
    GeraS1000(ctx, S1000());
    // NO_REG 2 makes the second event's key "2", which shows that the remaining run row belongs to
    // the replacing event.
    GeraS1000(ctx, S1000({{"NO_REG", 2}}));
    EXPECT_EQ(Ev().Iniciais.S1000.Count(), 1);
    ASSERT_EQ(dm.historico.vt_esENVIO.RecordCount(), 1);
    EXPECT_EQ(dm.historico.iNoEventos_Enviar, 1);
    // With retificacao set, the row's OPCAO is 4; iNoEventos_Enviar stays 1 because the replaced
    // event's row was taken away.
    EXPECT_EQ(dm.historico.vt_esENVIO.Linhas()[0].OPCAO, 4);
    EXPECT_EQ(dm.historico.vt_esENVIO.Linhas()[0].REGISTRO, "2");
    ASSERT_EQ(ctx.gerados.size(), 1u);
    // The generated list points at the surviving event, not at the replaced one.
    EXPECT_EQ(ctx.gerados[0].evento, &Ev().Iniciais.S1000.Items(0).evtInfoEmpregador());
    ctx.operacao = 2; // an exclusion is never a rectification
    GeraS1000(ctx, S1000());
    ASSERT_EQ(dm.historico.vt_esENVIO.RecordCount(), 1);
    // Operation 2 gives OPCAO 3 and exclusion mode even though retificacao is still true.
    EXPECT_EQ(dm.historico.vt_esENVIO.Linhas()[0].OPCAO, 3);
    EXPECT_EQ(Ev().Iniciais.S1000.Items(0).evtInfoEmpregador().ModoLancamento, TModoLancamento::mlExclusao);
}

// In restricted production the removal replaces the name with the fixed marker and the
// classification with ct00, so the refused "06" produces no validation line.
TEST_F(Builders, S1000ExcluirEmpregadorNaProducaoRestrita) {
    ctx.excluirS1000 = true;
    ctx.ambienteHomologacao = true;
    ctx.operacao = 1;
    ctx.grupo = 2;
    GeraS1000(ctx, S1000({{"CLASSTRIB", "06"}}));
    auto& e = Ev().Iniciais.S1000.Items(0).evtInfoEmpregador();
    EXPECT_EQ(e.infoEmpregador.infoCadastro.NmRazao, "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita");
    EXPECT_EQ(e.infoEmpregador.infoCadastro.ClassTrib, TpClassTrib::ct00);
    EXPECT_EQ(e.ideEvento.TpAmb, TpTpAmb::taProducaoRestrita);
    // This event keeps the operation it was registered with; the next ones start from inclusion.
    EXPECT_EQ(e.ModoLancamento, TModoLancamento::mlAlteracao);
    // Operation 1 is registered as OPCAO 2, and after that operation and group go back to 0 for
    // the events that follow.
    EXPECT_EQ(dm.historico.vt_esENVIO.Linhas()[0].OPCAO, 2);
    EXPECT_EQ(ctx.operacao, 0);
    EXPECT_EQ(ctx.grupo, 0);
    EXPECT_EQ(aguarde, std::vector<std::string>{"Esta operação pode falhar se tiver Consulta de Protocolo Pendentes"});
    EXPECT_TRUE(val.Linhas.empty());
    EXPECT_NO_THROW(e.GerarXML()) << e.Gerador.ArquivoFormatoXML;
}

// Without the homologation flag the removal is reported as a validation instead: a leading empty
// line, then the entry, and sMsgErro holds the entry followed by "\r".
TEST_F(Builders, S1000ExcluirEmpregadorEmProducaoParaOLote) {
    ctx.excluirS1000 = true;
    GeraS1000(ctx, S1000());
    const std::vector<std::string> linhas = {"", "Evento:S-1000 Empresa Raiz:1 NmRazao não informado"};
    EXPECT_EQ(val.Linhas, linhas);
    EXPECT_EQ(val.sMsgErro, linhas[1] + "\r");
}

} // namespace
} // namespace tarvex::builders::teste
