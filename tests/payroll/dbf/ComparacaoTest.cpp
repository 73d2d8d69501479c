// One comparison rule: a Locate answered through a tag and a Locate that walks the records find
// the same record for every kind of value (texts against numbers, extra zeros, case, blanks, null),
// also when the match must be the first one in another tag's order.
#include "payroll/dbf/Comparacao.h"
#include "common/Formatos.h"
#include "payroll/dbf/Tabela.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace tarvex;
using namespace tarvex::dbf;

namespace {

struct CasoComparacao {
    const char* nome;
    const char* coluna;
    TValor valor;
    std::optional<int> esperado; // SEQ of the record found (the first in SEQ order), none = not found
};

std::ostream& operator<<(std::ostream& o, const CasoComparacao& c) {
    return o << c.nome;
}

class LocateConcorda : public ::testing::TestWithParam<CasoComparacao> {
protected:
    void SetUp() override {
        AjustaFormatos();
        teste::SemSincronizacao();
        TTabela::Cria(pasta / "VALORES.dbf",
                      {{"SEQ", 'N', 4, 0}, {"NOME", 'C', 10, 0}, {"VALOR", 'N', 8, 2}, {"DATA", 'D', 8, 0}});
        con.SetPath(pasta.Caminho());
        tab = std::make_unique<TTabela>(con, "VALORES.dbf");
        tab->Open();
        tab->CriaTag("VALORES.CDX", {"SEQ", "SEQ", "", false, false});
        tab->CriaTag("VALORES.CDX", {"NOME", "UPPER(NOME)", "", false, false});
        tab->CriaTag("VALORES.CDX", {"VALOR", "VALOR", "", false, false});
        tab->CriaTag("VALORES.CDX", {"DATA", "DTOS(DATA)", "", false, false});
        // Physical order differs from SEQ order: the first match in SEQ order is not the first record.
        Inclui(3, "Ana", TValor(Currency::DeInteiro(15) / 10), TDateTime::Data(2024, 5, 1));
        Inclui(2, "ANA", TValor(Currency::DeInteiro(15) / 10), TDateTime::Data(2024, 5, 1));
        Inclui(5, "Bia", TValor(2), TDateTime());
        Inclui(4, "", TValor(), TDateTime::Data(2023, 1, 31));
        tab->SetActiveIndex("SEQ");
    }
    void Inclui(int seq, const char* nome, const TValor& valor, TDateTime data) {
        tab->Append();
        tab->Campo("SEQ").SetAsInteger(seq);
        tab->Campo("NOME").SetAsString(nome);
        if (!valor.Nulo()) tab->Campo("VALOR").SetValor(valor);
        if (!data.Vazia()) tab->Campo("DATA").SetAsDateTime(data);
        tab->Post();
    }
    std::optional<int> Achado(bool achou) {
        if (!achou) return std::nullopt;
        return static_cast<int>(tab->Campo("SEQ").AsInteger());
    }

    teste::TPastaTemporaria pasta;
    TConexao con;
    std::unique_ptr<TTabela> tab;
};

TEST_P(LocateConcorda, PelaTagEPelaVarredura) {
    const auto& c = GetParam();
    auto pelaTag = Achado(tab->Locate(c.coluna, c.valor));
    auto pelaVarredura = Achado(tab->TConjuntoDados::Locate(c.coluna, std::vector<TValor>{c.valor}));
    EXPECT_EQ(pelaTag, pelaVarredura);
    EXPECT_EQ(pelaTag, c.esperado);
}

const Currency kUmEMeio = Currency::DeInteiro(15) / 10;

INSTANTIATE_TEST_SUITE_P(Valores, LocateConcorda,
                         ::testing::Values(CasoComparacao{"MoedaContraColuna", "VALOR", TValor(kUmEMeio), 2},
                                           CasoComparacao{"TextoComZeroAMais", "VALOR", TValor("1,50"), 2},
                                           CasoComparacao{"TextoComPonto", "VALOR", TValor("1.5"), 2},
                                           CasoComparacao{"Fracionario", "VALOR", TValor(1.5), 2},
                                           CasoComparacao{"InteiroContraDecimais", "VALOR", TValor(2), 5},
                                           CasoComparacao{"TextoQueNaoENumero", "VALOR", TValor("abc"), std::nullopt},
                                           CasoComparacao{"DecimaisDemais", "VALOR", TValor("1,505"), std::nullopt},
                                           CasoComparacao{"NuloNaoEZero", "VALOR", TValor(), std::nullopt},
                                           CasoComparacao{"ZeroNaColunaEmBranco", "VALOR", TValor(0), 4},
                                           CasoComparacao{"TextoExato", "NOME", TValor("Ana"), 3},
                                           CasoComparacao{"CaixaConta", "NOME", TValor("ana"), std::nullopt},
                                           CasoComparacao{"MaiusculasExatas", "NOME", TValor("ANA"), 2},
                                           CasoComparacao{"BrancoAoFimConta", "NOME", TValor("Ana "), std::nullopt},
                                           CasoComparacao{"BrancoAoInicioConta", "NOME", TValor(" Ana"), std::nullopt},
                                           CasoComparacao{"TextoVazio", "NOME", TValor(""), 4},
                                           CasoComparacao{"TextoMaiorQueAColuna", "NOME", TValor("Ana Beatriz Souza"),
                                                          std::nullopt},
                                           CasoComparacao{"Data", "DATA", TValor(TDateTime::Data(2024, 5, 1)), 2},
                                           CasoComparacao{"DataEmTexto", "DATA", TValor("01/05/2024"), 2},
                                           CasoComparacao{"DataIsoEmTexto", "DATA", TValor("2023-01-31"), 4},
                                           CasoComparacao{"DataNula", "DATA", TValor(), 5}),
                         [](const auto& i) { return std::string(i.param.nome); });

// A tag whose key begins with some of the searched columns (type and code of a history-like
// table, then its sequence) answers through the keys with that beginning: the same record as a
// walk, for codes that begin another code, another type, an extra column and no match.
TEST(LocatePeloInicioDaChave, ConcordaComAVarredura) {
    AjustaFormatos();
    teste::SemSincronizacao();
    teste::TPastaTemporaria pasta;
    TTabela::Cria(pasta / "HIST.dbf",
                  {{"SEQ", 'N', 4, 0}, {"TIPO", 'N', 3, 0}, {"COD", 'C', 10, 0}, {"PER", 'C', 7, 0}});
    TConexao con;
    con.SetPath(pasta.Caminho());
    TTabela t(con, "HIST.dbf");
    t.Open();
    t.CriaTag("HIST.CDX", {"REG", "STR(TIPO,3)+COD+STR(SEQ,4)", "", false, false});
    const struct {
        int seq, tipo;
        const char* cod;
        const char* per;
    } linhas[] = {{7, 49, "101", "2024-05"}, {2, 49, "10", "2024-04"}, {5, 49, "101", "2024-04"},
                  {3, 4, "101", "2024-04"},  {9, 49, "1", "2024-04"},  {1, 49, "101", "2024-06"}};
    for (const auto& l : linhas) {
        t.Append();
        t.Campo("SEQ").SetAsInteger(l.seq);
        t.Campo("TIPO").SetAsInteger(l.tipo);
        t.Campo("COD").SetAsString(l.cod);
        t.Campo("PER").SetAsString(l.per);
        t.Post();
    }
    t.SetActiveIndex("REG");
    const struct {
        const char* colunas;
        std::vector<TValor> valores;
        std::optional<int> esperado; // SEQ found, the first in REG order
    } casos[] = {{"TIPO;COD", {TValor(49), TValor("101")}, 1},
                 {"COD;TIPO", {TValor("10"), TValor(49)}, 2},
                 {"TIPO;COD", {TValor(49), TValor("1")}, 9},
                 {"TIPO;COD", {TValor(4), TValor("101")}, 3},
                 {"TIPO;COD", {TValor(49), TValor("303")}, std::nullopt},
                 {"TIPO;COD;PER", {TValor(49), TValor("101"), TValor("2024-04")}, 5},
                 {"TIPO;COD;PER", {TValor(49), TValor("101"), TValor("2024-07")}, std::nullopt},
                 {"TIPO;PER", {TValor(49), TValor("2024-06")}, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.colunas);
        auto seq = [&](bool achou) {
            return achou ? std::optional<int>(static_cast<int>(t.Campo("SEQ").AsInteger())) : std::nullopt;
        };
        const auto pelaTag = seq(t.Locate(c.colunas, c.valores));
        const auto pelaVarredura = seq(t.TConjuntoDados::Locate(c.colunas, c.valores));
        EXPECT_EQ(pelaTag, c.esperado);
        EXPECT_EQ(pelaVarredura, c.esperado);
    }
}

// The rule itself, for the cases a tag cannot answer (no tag reads the column).
TEST(ValoresIguais, NoTipoDaColuna) {
    AjustaFormatos();
    EXPECT_TRUE(ValoresIguais(TValor(kUmEMeio), TValor("1,50")));
    EXPECT_TRUE(ValoresIguais(TValor(kUmEMeio), TValor(1.5)));
    EXPECT_FALSE(ValoresIguais(TValor(kUmEMeio), TValor("1,5x")));
    EXPECT_FALSE(ValoresIguais(TValor("1,5"), TValor("1,50"))); // a text column compares texts
    EXPECT_TRUE(ValoresIguais(TValor(""), TValor()));
    EXPECT_FALSE(ValoresIguais(TValor(TDateTime::Data(2024, 5, 1)), TValor("31/02/2024")));
}

} // namespace
