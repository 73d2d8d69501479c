#include "app/TPaginaHistorico.h"
#include "builders/RegistroBuilders.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/Tabela.h"
#include "support/EmpresaTeste.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tarvex;
using namespace tarvex::app;
using teste::EmpresaTeste;

namespace {

struct LinhaHist {
    int codReg;
    const char* evento;
    const char* periodo;
    TDateTime data;
    const char* codRet;
    const char* recibo;
};

// Rows written out of COD_REG order (physical order is not the page's order), dates that sort
// differently as text, and codes 9 and 10 (text order would put 10 first).
const LinhaHist kLinhas[] = {
    {10, "S-1010", "2024-05", TDateTime::Data(2024, 5, 2), "201", "1.1.10"},
    {9, "S-1000", "2024-05", TDateTime::Data(2024, 6, 1), "201", "1.1.9"},
    {2, "S-1010", "2024-06", TDateTime::Data(2025, 1, 3), "", ""},
    {3, "S-1020", "2024-06", TDateTime::Data(2024, 12, 30), "401", ""},
    {1, "S-1010", "2024-05", TDateTime::Data(2024, 2, 1), "", ""},
};

class PaginaHistorico : public ::testing::Test {
protected:
    EmpresaTeste emp;
    payroll::TDMeSocial dm;

    void SetUp() override {
        for (const auto& l : kLinhas)
            emp.Inclui(emp.empresa, "ES_HIST.dbf",
                       {{"COD_REG", l.codReg},
                        {"EVENTO", l.evento},
                        {"TIPO", "Tabela"},
                        {"TIPO_REG", 49},
                        {"REGISTRO", std::to_string(l.codReg)},
                        {"OPCAO", 1},
                        {"DATA", l.data},
                        {"PROTOCOLO", "1.2.202406.000000000000000000" + std::to_string(l.codReg)},
                        {"PERAPUR", l.periodo},
                        {"COD_RET", l.codRet},
                        {"NR_RECIBO", l.recibo},
                        {"DESCRICAO", "linha " + std::to_string(l.codReg)}});
        dm.historico.DefineTipos(builders::TiposRegistro());
        dm.adsceSocial_EMPRESA.SetPath(emp.empresa);
        dm.adsceSocial_EMPRESA.Connect();
        dm.adst_ES_HIST().Open();
    }

    static std::vector<long long> Codigos(const TPaginaHistorico& p) {
        std::vector<long long> c;
        for (int i = 0; i < p.Linhas(); ++i)
            c.push_back(p.CodReg(i));
        return c;
    }
    static int Coluna(const TPaginaHistorico& p, const std::string& nome) {
        const auto& c = p.Colunas();
        return static_cast<int>(std::find(c.begin(), c.end(), nome) - c.begin());
    }
};

// The page shows what the old grid showed (same columns, same texts, COD_REG order), read cell by
// cell from the file.
TEST_F(PaginaHistorico, MesmasColunasETextosDaVisaoCompleta) {
    TPaginaHistorico p(dm);
    p.Recarrega();
    const payroll::TVisaoHistorico v = dm.historico.Visao();
    EXPECT_EQ(p.Colunas(), v.colunas);
    ASSERT_EQ(p.Linhas(), static_cast<int>(v.linhas.size()));
    EXPECT_EQ(Codigos(p), v.codigos);
    for (int i = 0; i < p.Linhas(); ++i)
        for (int j = 0; j < static_cast<int>(v.colunas.size()); ++j)
            EXPECT_EQ(p.Texto(i, j), v.linhas[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
                << i << "," << j;
    EXPECT_EQ(p.Eventos(), (std::vector<std::string>{"S-1000", "S-1010", "S-1020"}));
    EXPECT_EQ(p.Periodos(), (std::vector<std::string>{"2024-05", "2024-06"}));
}

struct CasoFiltro {
    const char* nome;
    TFiltroHistorico filtro;
    std::vector<long long> codigos;
    TResumoHistorico resumo;
};

TEST_F(PaginaHistorico, FiltroESituacoesEResumo) {
    const CasoFiltro casos[] = {
        {"todas", {}, {1, 2, 3, 9, 10}, {5, 2, 1, 2}},
        {"evento", {"S-1010", "", std::nullopt}, {1, 2, 10}, {3, 1, 0, 2}},
        {"periodo", {"", "2024-06", std::nullopt}, {2, 3}, {2, 0, 1, 1}},
        {"recusados", {"", "", TSituacaoHistorico::Recusado}, {3}, {1, 0, 1, 0}},
        {"pendentes de um periodo", {"S-1010", "2024-05", TSituacaoHistorico::Pendente}, {1}, {1, 0, 0, 1}},
        {"aceitos", {"", "", TSituacaoHistorico::Aceito}, {9, 10}, {2, 2, 0, 0}},
        {"nada", {"S-2200", "", std::nullopt}, {}, {}},
    };
    TPaginaHistorico p(dm);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        p.DefineFiltro(c.filtro);
        EXPECT_EQ(Codigos(p), c.codigos);
        EXPECT_EQ(p.Resumo(), c.resumo);
        // The lists of the filter come from the whole history, whatever is shown.
        EXPECT_EQ(p.Eventos().size(), 3u);
    }
    p.DefineFiltro({});
    EXPECT_EQ(p.LinhaResumo(), "Enviados: 5   Aceitos: 2   Recusados: 1   Pendentes: 2");
    EXPECT_EQ(p.Situacao(p.LinhaDe(3)), TSituacaoHistorico::Recusado);
    EXPECT_EQ(p.LinhaDe(77), -1);
}

TEST_F(PaginaHistorico, OrdemPeloTipoDaColuna) {
    TPaginaHistorico p(dm);
    p.Recarrega();
    struct Caso {
        const char* coluna;
        bool crescente;
        std::vector<long long> codigos;
    };
    const Caso casos[] = {
        {"COD_REG", false, {10, 9, 3, 2, 1}},   // numbers by value: 10 after 9
        {"DATA", true, {1, 10, 9, 3, 2}},       // dates by date, not by "dd/mm/yyyy"
        {"EVENTO", true, {9, 1, 2, 10, 3}},     // ties in COD_REG order
        {"NR_RECIBO", false, {9, 10, 1, 2, 3}}, // texts as written
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        p.Ordena(Coluna(p, c.coluna), c.crescente);
        EXPECT_EQ(Codigos(p), c.codigos);
    }
    // The order outlives a reload and a filter.
    p.Ordena(Coluna(p, "DATA"), false);
    p.DefineFiltro({"S-1010", "", std::nullopt});
    EXPECT_EQ(Codigos(p), (std::vector<long long>{2, 10, 1}));
    p.Ordena(-1, true);
    EXPECT_EQ(Codigos(p), (std::vector<long long>{1, 2, 10}));
}

// The page reads through its own handle: a run standing on a row, even with an edit open, keeps
// its row and its edit however the page is read.
TEST_F(PaginaHistorico, NaoMoveOCursorDoHistorico) {
    auto& hist = dm.adst_ES_HIST();
    ASSERT_TRUE(hist.Locate("COD_REG", dbf::TValor(3)));
    hist.Edit();
    hist.Campo("DESCRICAO").SetAsString("em edição");
    TPaginaHistorico p(dm);
    p.Recarrega();
    p.Ordena(Coluna(p, "DATA"), true);
    for (int i = 0; i < p.Linhas(); ++i)
        p.Texto(i, Coluna(p, "DESCRICAO"));
    EXPECT_EQ(hist.State(), dbf::TEstado::dsEdit);
    EXPECT_EQ(hist.Campo("COD_REG").AsInteger(), 3);
    EXPECT_EQ(p.Texto(p.LinhaDe(3), Coluna(p, "DESCRICAO")), "linha 3") << "the edit is not posted";
    hist.Cancel();
}

// A result recorded through the history shows after a reload: state, summary and cells.
TEST_F(PaginaHistorico, RecargaMostraOResultadoGravado) {
    TPaginaHistorico p(dm);
    p.Recarrega();
    ASSERT_EQ(p.Situacao(p.LinhaDe(2)), TSituacaoHistorico::Pendente);
    ASSERT_TRUE(dm.historico.Grava_Consulta_Protocolo("", "1.2.202406.0000000000000000002", "201", "1.1.2", "ok"));
    p.Recarrega();
    EXPECT_EQ(p.Situacao(p.LinhaDe(2)), TSituacaoHistorico::Aceito);
    EXPECT_EQ(p.Resumo(), (TResumoHistorico{5, 3, 1, 1}));
    EXPECT_EQ(p.Texto(p.LinhaDe(2), Coluna(p, "NR_RECIBO")), "1.1.2");
    // A closed history: an empty page.
    dm.adst_ES_HIST().Close();
    p.Recarrega();
    EXPECT_EQ(p.Linhas(), 0);
    EXPECT_EQ(p.Texto(0, 0), "");
}

} // namespace
