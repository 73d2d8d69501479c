// The engine's quick read paths give the answers of the general ones: index reads served from
// cached pages without the index lock see every change another writer made, number texts read
// without the general parser give its values and errors, and column text decoded through the
// per-page byte maps equals the code page conversion.
#include "common/CodePage.h"
#include "common/Currency.h"
#include "common/Formatos.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/Cdx.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/ExpressaoChave.h"
#include "payroll/dbf/Tabela.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tarvex;
using namespace tarvex::dbf;

namespace {

// ------------------------------------------------------------------ index reads and writers

class LeituraSemTravaTest : public ::testing::Test {
protected:
    static constexpr int kLinhas = 3000; // tens of leaves in the tag
    teste::TPastaTemporaria pasta;
    TConexao con;

    void SetUp() override {
        AjustaFormatos();
        teste::SemSincronizacao();
        TTabela::Cria(pasta / "ES_HIST.dbf", {{"COD_REG", 'N', 8, 0}, {"REGISTRO", 'C', 20, 0}});
        con.SetPath(pasta.Caminho());
        con.SetSincronizacao(false);
        TTabela t(con, "ES_HIST.dbf");
        t.Open();
        for (int i = 1; i <= kLinhas; ++i) {
            t.Append();
            t.Campo("COD_REG").SetAsInteger(i * 2); // even codes; odd ones are free
            t.Campo("REGISTRO").SetAsString("R" + std::to_string(i * 2));
            t.Post();
        }
        t.CriaTag("ESCODHIS.CDX", {"ESCODHIS", "COD_REG", "", false, false});
    }

    std::unique_ptr<TTabela> Abre() {
        auto t = std::make_unique<TTabela>(con, "ES_HIST.dbf", std::vector<std::string>{"ESCODHIS.CDX"}, "ESCODHIS");
        t->Open();
        return t;
    }
};

// A reader whose pages are all cached sees appends, edited keys and deletions made through
// another open of the table (another process's view of the same files) on its next seek,
// Locate and walk.
TEST_F(LeituraSemTravaTest, CacheQuenteVeAlteracoesDeOutraAbertura) {
    auto leitor = Abre();
    for (int i = 1; i <= kLinhas; ++i)
        ASSERT_TRUE(leitor->Seek(static_cast<double>(i * 2))); // every page cached
    {
        auto escritor = Abre();
        escritor->Append();
        escritor->Campo("COD_REG").SetAsInteger(4001);
        escritor->Campo("REGISTRO").SetAsString("NOVO");
        escritor->Post();
        ASSERT_TRUE(escritor->Seek(100.0));
        escritor->Edit();
        escritor->Campo("COD_REG").SetAsInteger(101);
        escritor->Post();
        ASSERT_TRUE(escritor->Seek(200.0));
        escritor->Delete();
    }
    EXPECT_TRUE(leitor->Seek(4001.0));
    EXPECT_EQ(leitor->Campo("REGISTRO").AsString(), "NOVO");
    EXPECT_FALSE(leitor->Seek(100.0));
    EXPECT_TRUE(leitor->Locate("COD_REG", 101));
    EXPECT_EQ(leitor->Campo("REGISTRO").AsString(), "R100");
    EXPECT_FALSE(leitor->Locate("COD_REG", 200));
    ASSERT_TRUE(leitor->Seek(198.0));
    leitor->Next();
    EXPECT_EQ(leitor->Campo("COD_REG").AsInteger(), 202); // the deleted 200 is skipped
    leitor->Next();
    EXPECT_EQ(leitor->Campo("COD_REG").AsInteger(), 204);
    EXPECT_TRUE(leitor->VerificaIndices().empty());
}

// A write that lands after a read without the lock began, and before that read needs a page it
// has not cached, makes the read start again under the lock: it then sees the write, never a mix
// of old and new pages.
TEST_F(LeituraSemTravaTest, EscritaDuranteALeituraFazARepetirComTrava) {
    const auto cdx = pasta / "ESCODHIS.CDX";
    TArquivoCdx leitor(cdx, true);
    TTagCdx* tag = leitor.Tag("ESCODHIS");
    ASSERT_NE(tag, nullptr);
    tag->SetPreenchimento('\0'); // numeric keys (the table sets this from the expression)
    TPosCdx p;
    // Caches the root and the first leaf only.
    ASSERT_TRUE(LeIndice(leitor, [&] { return tag->Busca(CodificaNumero(2), 0, p); }));

    const std::string chaveNova = CodificaNumero(5001); // near the end: a leaf not cached
    int execucoes = 0;
    bool achou = LeIndice(leitor, [&] {
        if (execucoes++ == 0) {
            // Another writer gets in after the read began.
            TArquivoCdx escritor(cdx, false);
            TArquivoCdx::TEscrita w(escritor);
            escritor.Tag("ESCODHIS")->SetPreenchimento('\0');
            escritor.Tag("ESCODHIS")->Insere(chaveNova, 9999);
            w.Confirma();
        }
        return tag->Busca(chaveNova, 0, p) && p.chave == chaveNova;
    });
    EXPECT_EQ(execucoes, 2);
    EXPECT_TRUE(achou);
    EXPECT_EQ(p.rec, 9999u);

    // Unchanged since: served from the cache, once.
    execucoes = 0;
    EXPECT_TRUE(LeIndice(leitor, [&] {
        ++execucoes;
        return tag->Busca(chaveNova, 0, p) && p.rec == 9999u;
    }));
    EXPECT_EQ(execucoes, 1);
}

// ------------------------------------------------------------------ number texts

struct CasoNumero {
    int tamanho, decimais;
    const char* texto;
};

class NumeroTest : public ::testing::TestWithParam<CasoNumero> {};

// The value (or the refusal) the general parser gives: integer for a whole number in a column
// without decimals, Currency up to four decimals (rounded half to even beyond).
std::optional<TValor::Variante> Esperado(const CasoNumero& c) {
    std::string t = c.texto;
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.empty()) return TValor::Variante(std::int64_t{0});
    auto cur = Currency::TentaParse(t, '.');
    if (!cur) return std::nullopt;
    if (c.decimais == 0 && cur->Bruto() % Currency::kEscala == 0)
        return TValor::Variante(static_cast<std::int64_t>(cur->Bruto() / Currency::kEscala));
    return TValor::Variante(*cur);
}

TEST_P(NumeroTest, MesmoValorOuMesmoErroDoLeitorGeral) {
    const auto& c = GetParam();
    TCampoDbf campo;
    campo.def = {"VALOR", 'N', c.tamanho, c.decimais};
    campo.offset = 1;
    std::string texto = c.texto;
    ASSERT_LE(texto.size(), static_cast<std::size_t>(c.tamanho));
    std::string registro = " " + std::string(static_cast<std::size_t>(c.tamanho) - texto.size(), ' ') + texto;
    auto esperado = Esperado(c);
    if (!esperado) {
        EXPECT_THROW(ValorDoCampo(campo, registro.data(), TCodePage::cp850, nullptr, "T.dbf"), EDbfErro);
        return;
    }
    TValor v = ValorDoCampo(campo, registro.data(), TCodePage::cp850, nullptr, "T.dbf");
    EXPECT_EQ(v.Dado().index(), esperado->index()) << c.texto;
    EXPECT_TRUE(v.Dado() == *esperado) << c.texto << " -> " << v.AsString();
}

INSTANTIATE_TEST_SUITE_P(
    Textos, NumeroTest,
    ::testing::Values(CasoNumero{8, 0, "1"}, CasoNumero{8, 0, "-1"}, CasoNumero{8, 0, "+7"}, CasoNumero{8, 0, "-0"},
                      CasoNumero{8, 0, "3.00"}, CasoNumero{8, 0, "1.5"}, CasoNumero{8, 2, "5."}, CasoNumero{8, 2, ".5"},
                      CasoNumero{8, 2, "-.5"}, CasoNumero{12, 2, "1234567.89"}, CasoNumero{12, 4, "0.0001"},
                      CasoNumero{12, 4, "-12.3456"}, CasoNumero{12, 2, "1.23456"}, CasoNumero{12, 2, "1.00005"},
                      CasoNumero{12, 2, "2.00015"}, CasoNumero{15, 0, "99999999999999"},
                      CasoNumero{16, 0, "999999999999999"}, CasoNumero{20, 0, "12345678901234567890"},
                      CasoNumero{20, 4, "-92233720368547.5807"}, CasoNumero{20, 4, "922337203685477.5807"},
                      CasoNumero{8, 0, "1.2.3"}, CasoNumero{8, 0, "-"}, CasoNumero{8, 0, "."}, CasoNumero{8, 0, "1-"},
                      CasoNumero{8, 0, "1 2"}, CasoNumero{8, 0, "***"}, CasoNumero{8, 2, "1,5"}));

// ------------------------------------------------------------------ column text

class TextoTest : public ::testing::TestWithParam<TCodePage> {};

TEST_P(TextoTest, CadaByteComoNaConversaoDoCodePage) {
    TCodePage cp = GetParam();
    std::string bytes;
    for (int b = 0x20; b <= 0xFF; ++b)
        bytes.push_back(static_cast<char>(b));
    bytes += "abc  "; // trailing blanks are not part of the value
    TCampoDbf campo;
    campo.def = {"NOME", 'C', static_cast<int>(bytes.size()), 0};
    campo.offset = 1;
    std::string registro = " " + bytes;
    EXPECT_EQ(ValorDoCampo(campo, registro.data(), cp, nullptr, "T.dbf").AsString(),
              ParaUtf8(bytes.substr(0, bytes.size() - 2), cp));
}

INSTANTIATE_TEST_SUITE_P(Paginas, TextoTest,
                         ::testing::Values(TCodePage::cp437, TCodePage::cp850, TCodePage::cp1252, TCodePage::cp852,
                                           TCodePage::cp866, TCodePage::cp1250, TCodePage::cp1251));

} // namespace
