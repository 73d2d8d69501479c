// "Envia Lote" and "Consulta Protocolo Lote" against esocial-sim: the sample company's initial load
// family by family, in full batches, each batch queried and recorded; what the history file says
// afterwards (read with fresh tables) is the oracle of what was sent, in which batches and in
// which order.
#include "ExecucaoSim.h"
#include "app/TLoteTabelas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvex::app {
namespace {

using namespace teste_execucao;

// Adds functions (codes from 7) until FUNCAO holds `total` rows, through the session's table so
// that its index files are kept.
void CompletaFuncoesLote(Execucao& e, int total) {
    auto& t = e.sessao->DM().Tabela("adst_FUNCAO");
    int existentes = 0;
    for (t.First(); !t.Eof(); t.Next())
        ++existentes;
    for (int c = existentes + 1; c <= total; ++c) {
        t.Append();
        t.Campo("COD_FUNC").SetAsInteger(c);
        t.Campo("DESC_FUNC").SetAsString("Função " + std::to_string(c));
        t.Campo("CBO_FUNC").SetAsString("411010");
        t.Campo("CD_ESOCIAL").SetAsString("F" + std::to_string(c));
        t.Campo("INI_VALID").SetAsString("2018-01");
        t.Campo("CARGO").SetAsString("N");
        t.Campo("CDES_REG").SetAsInteger(0);
        t.Post();
    }
    t.First();
}

std::vector<std::string> TodasAsFamilias() {
    std::vector<std::string> r;
    for (const auto& f : FamiliasLote())
        r.push_back(f.codigo);
    return r;
}

const TResultadoFamilia* Familia(const TResumoLote& r, const std::string& codigo) {
    for (const auto& f : r.familias)
        if (f.codigo == codigo) return &f;
    return nullptr;
}

// Sizes of the batches of one event in the history, in protocol order of appearance.
std::vector<std::size_t> Lotes(const std::vector<std::map<std::string, std::string>>& hist, const std::string& evento) {
    std::vector<std::string> ordem;
    std::map<std::string, std::size_t> n;
    for (const auto& h : hist) {
        if (h.at("EVENTO") != evento) continue;
        if (n[h.at("PROTOCOLO")]++ == 0) ordem.push_back(h.at("PROTOCOLO"));
    }
    std::vector<std::size_t> r;
    for (const auto& p : ordem)
        r.push_back(n[p]);
    return r;
}

class LoteTabelas : public ::testing::Test {
protected:
    void SetUp() override {
        sim = std::make_unique<TSimulador>(std::string("lote-") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { sim.reset(); }
    TResumoLote Envia(Execucao& e, std::vector<std::string> familias, bool somenteValidar = false) {
        TPedidoLote p;
        p.familias = std::move(familias);
        p.somenteValidar = somenteValidar;
        e.porta.linhasAguarde.clear();
        e.porta.eventos.clear();
        return e.sessao->lote.Bnt_Lote_TabelasClick(p);
    }
    std::unique_ptr<TSimulador> sim;
};

TEST(FamiliasLote, NaOrdemDaAbaComAsCaixasDoRegistro) {
    const auto f = FamiliasLote();
    std::vector<std::string> codigos, caixas;
    for (const auto& x : f) {
        codigos.push_back(x.codigo);
        caixas.push_back(x.caixa);
    }
    EXPECT_EQ(codigos, (std::vector<std::string>{"S-1000", "S-1005", "S-1020", "S-1030", "S-1050", "S-1010", "S-2200",
                                                 "S-2300", "S-2230", "S-1200", "S-1210"}));
    EXPECT_EQ(caixas.front(), "c_Lote_1000");
    EXPECT_EQ(caixas.back(), "c_Lote_1210");
    for (const auto& x : f) {
        EXPECT_TRUE(x.ordem > 6 || x.temBuilder) << x.codigo;
    }
}

// The whole load: validated without a send first, then sent family by family (120 functions as
// 50, 50 and 20), every event receipted once; a second run finds nothing to send.
TEST_F(LoteTabelas, CargaInicialCompletaEDepoisNada) {
    Execucao e("lote-carga", *sim);
    ASSERT_TRUE(e.abriu);
    CompletaFuncoesLote(e, 120);

    const auto validado = Envia(e, TodasAsFamilias(), true);
    EXPECT_EQ(validado.fim, TFimLote::SomenteValidado);
    EXPECT_EQ(validado.Lotes(), 0);
    ASSERT_NE(Familia(validado, "S-1030"), nullptr);
    EXPECT_EQ(Familia(validado, "S-1030")->eventos, 120);
    EXPECT_TRUE(e.Novos().empty());
    EXPECT_FALSE(e.AguardeContem("Lote enviado"));
    EXPECT_TRUE(e.AguardeContem("Simulação sem enviar selecionado."));

    // The validation walked FUNCAO and EVENTOS; the real load still finds every row.
    const auto resumo = Envia(e, TodasAsFamilias());
    EXPECT_EQ(resumo.fim, TFimLote::Concluido) << e.Form().validacoes.sMsgErro;
    EXPECT_TRUE(e.AguardeContem("Lote enviado"));
    EXPECT_TRUE(e.AguardeContem("Geração Finalizada."));
    for (const auto& f : resumo.familias) {
        EXPECT_TRUE(f.semBuilder || f.recibos == f.lotes) << f.codigo << " " << f.recibos << "/" << f.lotes;
    }

    const auto hist = e.Novos();
    ASSERT_FALSE(hist.empty());
    std::set<std::pair<std::string, std::string>> registros;
    std::vector<std::string> ordemEventos;
    for (const auto& h : hist) {
        SCOPED_TRACE(h.at("EVENTO") + " " + h.at("REGISTRO"));
        EXPECT_EQ(h.at("COD_RET"), "201") << h.at("DESCRICAO");
        EXPECT_FALSE(h.at("NR_RECIBO").empty());
        EXPECT_TRUE(registros.insert({h.at("TIPO_REG"), h.at("REGISTRO")}).second) << "enviado duas vezes";
        if (ordemEventos.empty() || ordemEventos.back() != h.at("EVENTO")) ordemEventos.push_back(h.at("EVENTO"));
    }
    // The families in the tab's order, each one whole before the next.
    EXPECT_EQ(ordemEventos, (std::vector<std::string>{"S-1000", "S-1005", "S-1020", "S-1030", "S-1050", "S-1010"}));
    EXPECT_EQ(Lotes(hist, "S-1030"), (std::vector<std::size_t>{50, 50, 20}));
    std::size_t funcoes = 0;
    for (const auto& r : e.Registros("FUNCAO.dbf"))
        funcoes += r.at("CDES_REG") != "0" && !r.at("CDES_REG").empty();
    EXPECT_EQ(funcoes, 120u);

    const auto segunda = Envia(e, TodasAsFamilias());
    EXPECT_EQ(segunda.Lotes(), 0);
    EXPECT_EQ(e.Novos().size(), hist.size());
    EXPECT_FALSE(e.AguardeContem("Lote enviado"));
}

// Refused events (no S-1000 accepted yet: every other event is refused) are sent once per pass:
// 120 functions are three batches, not a loop.
TEST_F(LoteTabelas, RecusadoNaoReenviadoNaMesmaPassagem) {
    Execucao e("lote-recusa", *sim);
    ASSERT_TRUE(e.abriu);
    CompletaFuncoesLote(e, 120);
    const auto resumo = Envia(e, {"S-1030"});
    EXPECT_EQ(resumo.fim, TFimLote::Concluido);
    const auto hist = e.Novos();
    EXPECT_EQ(hist.size(), 120u);
    EXPECT_EQ(Lotes(hist, "S-1030"), (std::vector<std::size_t>{50, 50, 20}));
    for (const auto& h : hist)
        EXPECT_NE(h.at("COD_RET"), "201") << h.at("REGISTRO");
    EXPECT_TRUE(e.AguardeContem("Lote enviado"));
}

// "Fechar" while the first function batch is polled ends the chain; that batch keeps its protocol
// and "Consulta Protocolo Lote" records its result later.
TEST_F(LoteTabelas, FecharInterrompeEConsultaLoteRecupera) {
    Execucao e("lote-fechar", *sim);
    ASSERT_TRUE(e.abriu);
    CompletaFuncoesLote(e, 120);
    ASSERT_EQ(Envia(e, {"S-1000"}).fim, TFimLote::Concluido);
    e.porta.aoBombear = [](TPortaUIGravador& p) { p.bSairConsulta = true; };
    const auto resumo = Envia(e, {"S-1030", "S-1050"});
    e.porta.aoBombear = nullptr;
    EXPECT_EQ(resumo.fim, TFimLote::Interrompido);
    EXPECT_EQ(resumo.Lotes(), 1);
    EXPECT_TRUE(e.AguardeContem("Envio do Lote interrompido"));
    auto hist = e.Novos();
    EXPECT_EQ(Lotes(hist, "S-1030"), (std::vector<std::size_t>{50}));
    EXPECT_TRUE(Lotes(hist, "S-1050").empty());
    EXPECT_EQ(ProtocolosPendentes(e.sessao->DM()).size(), 1u);

    EXPECT_EQ(e.sessao->lote.btn_Consulta_Protocolo_loteClick(), 1);
    EXPECT_TRUE(ProtocolosPendentes(e.sessao->DM()).empty());
    hist = e.Novos();
    for (const auto& h : hist)
        EXPECT_EQ(h.at("COD_RET"), "201") << h.at("EVENTO") << " " << h.at("REGISTRO");
    EXPECT_EQ(e.Form().retornoEventos.front(), "Consulta Lote:");
    EXPECT_EQ(e.Form().retornoEventos.back(), "Consulta Lote Finalizada:");
    // With "Validar sem Enviar" the button does nothing.
    EXPECT_EQ(e.sessao->lote.btn_Consulta_Protocolo_loteClick(true), 0);
}

} // namespace
} // namespace tarvex::app
