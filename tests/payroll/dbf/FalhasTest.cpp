// Faults through the file-system seam. A power cut at every write point of a small run (appends,
// edits, a reindex): the table opens, every row confirmed before the cut is there, and the checker
// says "sound" or "index needs rebuild" (only for rows of the interrupted run) with the rebuild
// then sound. A full disk, a short write, a failed write or a failed sync make Post fail, return
// the dataset to browse state and leave every file byte-identical.
#include "common/Formatos.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "support/DbfReais.h"
#include "support/Executa.h"
#include "support/PastaTemporaria.h"
#include "support/SistemaFalho.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace tarvex;
using namespace tarvex::dbf;
namespace fs = std::filesystem;
using teste::TSistemaFalho;

namespace {

const std::vector<std::string> kIndicesHist{"ESCODHIS.CDX", "ESREGHIS.CDX"};
constexpr int kBase = 60;

class FalhasTest : public ::testing::Test {
protected:
    void SetUp() override {
        AjustaFormatos();
        TAmbienteDbf semSync;
        semSync.sincroniza = false;
        TTabela::Cria(modelo / "ES_HIST.dbf",
                      {{"COD_REG", 'N', 8, 0}, {"TIPO_REG", 'N', 3, 0}, {"REGISTRO", 'C', 20, 0}}, TCodePage::cp850,
                      semSync);
        TConexao con(modelo.Caminho());
        con.SetSincronizacao(false);
        TTabela t(con, "ES_HIST.dbf");
        t.Open();
        t.CriaTag("ESCODHIS.CDX", {"ESCODHIS", "COD_REG", "", false, false});
        t.CriaTag("ESREGHIS.CDX", {"ESREGHIS", "STR(TIPO_REG,3)+REGISTRO", "", false, false});
        for (int i = 1; i <= kBase; ++i)
            Inclui(t, i);
    }

    static void Inclui(TTabela& t, int cod) {
        t.Append();
        t.Campo("COD_REG").SetAsInteger(cod);
        t.Campo("TIPO_REG").SetAsInteger(51 + cod % 3);
        t.Campo("REGISTRO").SetAsString("FUNCIONARIO " + std::to_string(cod % 7));
        t.Post();
    }

    // A fresh copy of the model table.
    void Copia(const teste::TPastaTemporaria& destino) {
        for (const auto& e : fs::directory_iterator(modelo.Caminho()))
            fs::copy_file(e.path(), destino / e.path().filename().string(), fs::copy_options::overwrite_existing);
    }

    // What a run confirmed: codes appended and codes edited (new value) whose Post returned.
    struct TConfirmado {
        std::set<int> incluidos;
        std::map<int, std::string> alterados;
    };

    enum class TRodada { Inclusao, Alteracao, Reindexacao };

    static void Executa(const fs::path& pasta, TSistemaArquivos& sa, TRodada r, TConfirmado& c) {
        TConexao con(pasta);
        con.SetSistemaArquivos(sa);
        con.SetSincronizacao(true);
        TTabela t(con, "ES_HIST.dbf", kIndicesHist, "ESCODHIS");
        t.Open();
        switch (r) {
        case TRodada::Inclusao:
            for (int cod = 1000; cod < 1003; ++cod) {
                Inclui(t, cod);
                c.incluidos.insert(cod);
            }
            break;
        case TRodada::Alteracao:
            for (int cod : {5, 40}) {
                ASSERT_TRUE(t.Locate("COD_REG", cod));
                t.Edit();
                t.Campo("COD_REG").SetAsInteger(cod + 500);
                t.Campo("REGISTRO").SetAsString("ALTERADO");
                t.Post();
                c.alterados[cod + 500] = "ALTERADO";
            }
            break;
        case TRodada::Reindexacao:
            t.Reindex();
            break;
        }
    }

    teste::TPastaTemporaria modelo;
};

class FalhasTestQueda : public FalhasTest, public ::testing::WithParamInterface<int> {};

TEST_P(FalhasTestQueda, CadaPontoDeGravacaoDeUmaRodadaPequena) {
    auto rodada = static_cast<TRodada>(GetParam());
    int pontos;
    {
        teste::TPastaTemporaria p;
        Copia(p);
        TSistemaFalho contador;
        TConfirmado c;
        Executa(p.Caminho(), contador, rodada, c);
        pontos = contador.Pontos();
    }
    ASSERT_GT(pontos, 3);
    for (int n = 1; n <= pontos; ++n) {
        SCOPED_TRACE("queda no ponto " + std::to_string(n) + " de " + std::to_string(pontos));
        teste::TPastaTemporaria p;
        Copia(p);
        TSistemaFalho sa(TSistemaFalho::TFalha::Queda, n);
        TConfirmado c;
        try {
            Executa(p.Caminho(), sa, rodada, c);
            ADD_FAILURE() << "a rodada terminou sem a queda";
        } catch (const EDbfErro&) {
        }
        ASSERT_TRUE(sa.Caiu());

        TConexao con(p.Caminho());
        TTabela t(con, "ES_HIST.dbf", kIndicesHist);
        ASSERT_NO_THROW(t.Open());
        std::map<int, std::string> linhas;
        for (t.First(); !t.Eof(); t.Next())
            linhas[static_cast<int>(t.Campo("COD_REG").AsInteger())] = t.Campo("REGISTRO").AsString();
        for (int cod = 1; cod <= kBase; ++cod) {
            if (cod != 5 && cod != 40) {
                EXPECT_TRUE(linhas.count(cod)) << "falta a linha " << cod;
            }
        }
        for (int cod : c.incluidos)
            EXPECT_TRUE(linhas.count(cod)) << "falta a linha confirmada " << cod;
        for (const auto& [cod, reg] : c.alterados)
            EXPECT_EQ(linhas[cod], reg) << "alteração confirmada perdida: " << cod;

        auto problemas = t.VerificaIndices();
        TSituacaoIndices s = Situacao(problemas);
        if (rodada == TRodada::Reindexacao) {
            // The rebuilt file replaces the old one whole: either is sound.
            EXPECT_EQ(s, TSituacaoIndices::Integros);
        } else {
            ASSERT_NE(s, TSituacaoIndices::TabelaDanificada);
        }
        if (s == TSituacaoIndices::ReindexarNecessario) {
            t.Reindex();
            EXPECT_EQ(Situacao(t.VerificaIndices()), TSituacaoIndices::Integros);
        }
        for (const auto& x : problemas)
            EXPECT_EQ(x.tipo, TTipoProblema::Indice) << x.descricao;
    }
}

INSTANTIATE_TEST_SUITE_P(Rodadas, FalhasTestQueda, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == 0 ? "Inclusao" : i.param == 1 ? "Alteracao" : "Reindexacao");
                         });

struct TCasoFalha {
    const char* nome;
    TSistemaFalho::TFalha falha;
    bool inclusao;
};

class FalhasTestErro : public FalhasTest, public ::testing::WithParamInterface<TCasoFalha> {};

// Every write point (or every sync) of one Post fails in turn: Post reports the failure, the
// dataset is back in browse state with no record lock, and no file changed by a single byte.
TEST_P(FalhasTestErro, PostFalhaEDeixaOsArquivosComoEstavam) {
    const TCasoFalha& caso = GetParam();
    int pontos;
    {
        teste::TPastaTemporaria p;
        Copia(p);
        TSistemaFalho contador;
        TConexao con(p.Caminho());
        con.SetSistemaArquivos(contador);
        con.SetSincronizacao(true); // the sync points are counted, whatever the process default
        TTabela t(con, "ES_HIST.dbf", kIndicesHist, "ESCODHIS");
        t.Open();
        int antes = contador.Pontos(), sincAntes = contador.Sincronias();
        if (caso.inclusao) {
            Inclui(t, 2000);
        } else {
            ASSERT_TRUE(t.Locate("COD_REG", 7));
            t.Edit();
            t.Campo("COD_REG").SetAsInteger(7000);
            t.Post();
        }
        pontos = caso.falha == TSistemaFalho::TFalha::Sincronia ? contador.Sincronias() - sincAntes
                                                                : contador.Pontos() - antes;
    }
    ASSERT_GT(pontos, 1);
    for (int n = 1; n <= pontos; ++n) {
        SCOPED_TRACE("falha no ponto " + std::to_string(n) + " de " + std::to_string(pontos));
        teste::TPastaTemporaria p;
        Copia(p);
        std::map<std::string, std::string> antes;
        for (const auto& e : fs::directory_iterator(p.Caminho()))
            antes[e.path().filename().string()] = teste::Bytes(e.path());
        TSistemaFalho sa(caso.falha, n);
        TConexao con(p.Caminho());
        con.SetSistemaArquivos(sa);
        con.SetSincronizacao(true);
        {
            TTabela t(con, "ES_HIST.dbf", kIndicesHist, "ESCODHIS");
            t.Open();
            // Opening writes nothing: point n of the Post is point n from here.
            ASSERT_EQ(sa.Pontos(), 0);
            try {
                if (caso.inclusao) {
                    Inclui(t, 2000);
                } else {
                    ASSERT_TRUE(t.Locate("COD_REG", 7));
                    t.Edit();
                    t.Campo("COD_REG").SetAsInteger(7000);
                    t.Post();
                }
                ADD_FAILURE() << "Post informou sucesso";
            } catch (const EDbfErro& e) {
                EXPECT_EQ(e.Tipo(), TTipoErroDbf::ES) << e.what();
            }
            EXPECT_TRUE(sa.Falhou());
            EXPECT_EQ(t.State(), TEstado::dsBrowse);
            t.Close();
        }
        for (const auto& [nome, bytes] : antes)
            EXPECT_TRUE(teste::Bytes(p / nome) == bytes) << nome << " mudou";
        // The record lock was released and the table still takes the same write.
        TConexao posix(p.Caminho());
        TTabela t(posix, "ES_HIST.dbf", kIndicesHist, "ESCODHIS");
        t.Open();
        ASSERT_TRUE(t.Locate("COD_REG", 7));
        t.Edit();
        t.Cancel();
        EXPECT_EQ(t.RecordCount(), kBase);
        EXPECT_EQ(Situacao(t.VerificaIndices()), TSituacaoIndices::Integros);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhasTestErro,
    ::testing::Values(TCasoFalha{"InclusaoDiscoCheio", TSistemaFalho::TFalha::SemEspaco, true},
                      TCasoFalha{"InclusaoEscritaCurta", TSistemaFalho::TFalha::EscritaCurta, true},
                      TCasoFalha{"InclusaoSincroniaFalha", TSistemaFalho::TFalha::Sincronia, true},
                      TCasoFalha{"AlteracaoErroDeEscrita", TSistemaFalho::TFalha::Escrita, false},
                      TCasoFalha{"AlteracaoSincroniaFalha", TSistemaFalho::TFalha::Sincronia, false}),
    [](const ::testing::TestParamInfo<TCasoFalha>& i) { return std::string(i.param.nome); });

} // namespace
