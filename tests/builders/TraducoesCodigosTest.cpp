// The code translations: accepted codes, rejected codes with their validation line and default,
// and the look-ups in payroll tables.
#include "builders/TraducoesCodigos.h"
#include "common/Excecoes.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/dbf/Tabela.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace tarvex::builders {
namespace {

namespace fs = std::filesystem;

// The validation entries without the empty separator lines.
std::vector<std::string> Entradas(const TListaValidacoes& v) {
    // `Linhas` holds an empty separator line before each entry, e.g. three entries give six lines.
    std::vector<std::string> r;
    for (const auto& l : v.Linhas)
        if (!l.empty()) r.push_back(l);
    return r;
}

// Each test gets a fresh `val`, so a message seen in a test comes from that test's calls.
class Traducao : public ::testing::Test {
protected:
    TListaValidacoes val;
    // The single entry written, or "" when none.
    std::string Linha() const {
        auto e = Entradas(val);
        return e.empty() ? std::string() : e.back();
    }
};

TEST_F(Traducao, ClassTribAceitaOsCodigosListadosE05Da06) {
    for (const char* c : {"00", "01", "02", "03", "04", "07", "08", "09", "10", "11", "13", "14", "21", "22", "60",
                          "70", "80", "85", "99"})
        EXPECT_EQ(TextoDe(BuscaClassTrib(val, c)), c);
    // `"05"` is accepted but translated to `ct06` without a message. `"06"` itself is rejected: it
    // gets `ct00` and an entry made of the function name and the code.
    EXPECT_EQ(BuscaClassTrib(val, "05"), TpClassTrib::ct06);
    EXPECT_TRUE(val.Linhas.empty());
    EXPECT_EQ(BuscaClassTrib(val, "06"), TpClassTrib::ct00);
    EXPECT_EQ(Linha(), "BuscaClassTrib 06");
}

TEST_F(Traducao, UfAceitaOs27Estados) {
    const char* ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                         "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    for (const char* uf : ufs)
        EXPECT_EQ(TextoDe(Busca_UF(val, uf)), uf);
    EXPECT_TRUE(val.Linhas.empty()) << Linha();
}

TEST_F(Traducao, UfDesconhecidaPedeAoDesenvolvedorEDaMinas) {
    // Lower case, empty and padded codes are all rejected; no trimming or case folding happens.
    // The entry appends the code, so for `""` it ends at the colon.
    for (const char* uf : {"XX", "sp", "", " SP"}) {
        val.Clear();
        EXPECT_EQ(Busca_UF(val, uf), tpuf::ufMG) << uf;
        EXPECT_EQ(Linha(), std::string("Busca_UF Solicitar ao Desenvolvedor acrecentar a UF:") + uf);
    }
}

TEST_F(Traducao, HorarioDiaLeONumeroComDoisDigitos) {
    // The day number is compared as two digits, so `"3"` and `"03"` agree. A rejected `"9"` is
    // reported as `"09"` and falls back to Monday.
    EXPECT_EQ(BuscaHorarioDia(val, "3"), tpTpDia::diQuartaFeira);
    EXPECT_EQ(BuscaHorarioDia(val, "03"), tpTpDia::diQuartaFeira);
    EXPECT_EQ(BuscaHorarioDia(val, "1"), tpTpDia::diSegundaFeira);
    EXPECT_EQ(BuscaHorarioDia(val, "7"), tpTpDia::diDomingo);
    EXPECT_EQ(BuscaHorarioDia(val, "8"), tpTpDia::diDiaVariavel);
    EXPECT_TRUE(val.Linhas.empty());
    EXPECT_EQ(BuscaHorarioDia(val, "9"), tpTpDia::diSegundaFeira);
    EXPECT_EQ(Linha(), "BuscaHorarioDia 09");
    val.Clear();
    // `" / "` holds only punctuation and blanks, so it counts as not informed rather than invalid.
    EXPECT_EQ(BuscaHorarioDia(val, " / "), tpTpDia::diSegundaFeira);
    EXPECT_EQ(Linha(), "BuscaHorarioDia, Horario Turno/Dia   não informado");
    // Non-numeric text raises `EConvertError` instead of writing a validation line.
    EXPECT_THROW(BuscaHorarioDia(val, "seg"), EConvertError);
}

TEST_F(Traducao, RacaCorEEstadoCivil) {
    // `BuscaRacaCor` takes no list and never reports. An empty text gets 6, the same as `"9"`.
    const std::pair<const char*, int> raca[] = {{"1", 5}, {"2", 1}, {"4", 2}, {"6", 4}, {"8", 3}, {"9", 6}, {"", 6}};
    for (const auto& [t, r] : raca)
        EXPECT_EQ(BuscaRacaCor(t), r) << t;
    const std::pair<const char*, int> civil[] = {{"1", 2}, {"2", 1}, {"3", 5}, {"4", 3}, {"5", 4}};
    for (const auto& [t, r] : civil)
        EXPECT_EQ(BuscaEstadoCivil(val, t), r) << t;
    EXPECT_TRUE(val.Linhas.empty());
    // An unknown marital status returns 0 along with its entry.
    EXPECT_EQ(BuscaEstadoCivil(val, "6"), 0);
    EXPECT_EQ(Linha(), "BuscaEstadoCivil 6");
}

TEST_F(Traducao, CnhAparaBrancosEReportaOTextoOriginal) {
    // The category is trimmed before comparing. An unknown one falls back to `cnA`.
    EXPECT_EQ(Busca_Categoria_Cnh(val, " AB "), tpCnh::cnAB);
    EXPECT_EQ(Busca_Categoria_Cnh(val, "E"), tpCnh::cnE);
    EXPECT_TRUE(val.Linhas.empty());
    EXPECT_EQ(Busca_Categoria_Cnh(val, " F "), tpCnh::cnA);
    EXPECT_EQ(Linha(), "Busca_Categoria_Cnh F");
}

TEST_F(Traducao, EventoExclusao) {
    EXPECT_EQ(BuscaTipoEventoExclusao(val, "S2299"), TTipoEvento::teS2299);
    EXPECT_EQ(BuscaTipoEventoExclusao(val, "S1200"), TTipoEvento::teS1200);
    // The rural and port-worker payroll events the exclusion tab is prepared for.
    EXPECT_EQ(BuscaTipoEventoExclusao(val, "S1260"), TTipoEvento::teS1260);
    EXPECT_EQ(BuscaTipoEventoExclusao(val, "S1270"), TTipoEvento::teS1270);
    EXPECT_EQ(BuscaTipoEventoExclusao(val, "S1280"), TTipoEvento::teS1280);
    EXPECT_TRUE(val.Linhas.empty());
    // An event type with no translation falls back to `teS1000` and is reported as "Não
    // Configurado".
    EXPECT_EQ(BuscaTipoEventoExclusao(val, "S2399"), TTipoEvento::teS1000);
    EXPECT_EQ(Linha(), "BuscaTipoEventoExclusao S2399 Não Configurado");
}

TEST_F(Traducao, ListasFechadasRecusamCodigosForaDaLista) {
    EXPECT_EQ(TextoDe(BuscaTp1200iaPagAnt(val, "51")), "51");
    EXPECT_EQ(TextoDe(codIncFGTS(val, "91")), "91");
    EXPECT_EQ(TextoDe(codIncSIND(val, "31")), "31");
    EXPECT_EQ(TextoDe(Busca_TipoDesligamento(val, "5")), "5");
    EXPECT_EQ(TextoDe(BuscaTipoReintegracao(val, "9")), "9");
    EXPECT_TRUE(val.Linhas.empty()) << Linha();
    // A code outside a closed list yields the enum's value-initialised member.
    EXPECT_EQ(Busca_TipoDesligamento(val, "6"), tpTpAvPrevio{});
    EXPECT_EQ(Linha(), "Busca_TipoDesligamento 6");
    EXPECT_EQ(BuscaTp1200iaPagAnt(val, "12"), tpCodIncIRRF{});
    EXPECT_EQ(Linha(), "BuscaTp1200iaPagAnt 12");
}

TEST_F(Traducao, CodigosComPrefixoOuCaixaDiferenteSaoRecusados) {
    // The payroll code is compared as stored: no trimming, no case folding.
    CodIncCp(val, " 11");
    EXPECT_EQ(Linha(), "CodIncCp 11");
    val.Clear();
    BuscacodSupessaoProcessoJudicial(val, "1");
    EXPECT_EQ(Linha(), "BuscacodSupessaoProcessoJudicial 1");
    EXPECT_EQ(TextoDe(BuscacodSupessaoProcessoJudicial(val, "92")), "92");
}

TEST_F(Traducao, TraducoesSemValidacao) {
    // These translations take no list and choose a default silently, e.g. `"x"` becomes CNPJ.
    EXPECT_EQ(BuscaTipoJornada("9"), tpTpJornada::tjDemaisTiposJornada);
    EXPECT_EQ(BuscaTipoJornada("7"), tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos);
    EXPECT_EQ(BuscaPensaoAlimenticia("3"), tpPensaoAlim::paPercentualeValordePensaoAlimenticia);
    EXPECT_EQ(BuscaNaturezaAtividade("2"), tpNatAtividade::navRural);
    EXPECT_EQ(BuscaNaturezaAtividade("1"), tpNatAtividade::navUrbano);
    EXPECT_EQ(BuscaTipoInscricao("4"), tpTpInsc::tiCNO);
    EXPECT_EQ(BuscaTipoInscricao("x"), tpTpInsc::tiCNPJ);
    EXPECT_EQ(Busca_Tipo_Admissao(val, " "), tpTpAdmissao::taAdmissao);
    EXPECT_EQ(BuscaGrauInstrucao(val, "C"), "10");
    EXPECT_EQ(BuscaGrauExpAgNocivo(val, "08"), tpGrauExp::ge4);
    EXPECT_EQ(BuscaClassTrabEstrang(val, " 12 "), tpClassTrabEstrang::ctBeneficiadoTratadoAmizade);
    EXPECT_EQ(BuscaTpPgto1210(val, 9), tpTpPgto::tpPgtoCompAnt);
    EXPECT_TRUE(val.Linhas.empty()) << Linha();
    EXPECT_EQ(BuscatpIndSimples(val, "4"), tpIndSimples::idsNenhum);
    EXPECT_EQ(Linha(), "BuscatpIndSimples 4");
    EXPECT_EQ(BuscaClassTrabEstrang(val, "13"), tpClassTrabEstrang::ctVistoPermanente);
    EXPECT_EQ(Linha(), "BuscaTipoSalarioFixo 13");
    // Only some category codes count: `712` does, `721` does not.
    EXPECT_TRUE(Checa_Categoria_TSV("712"));
    EXPECT_FALSE(Checa_Categoria_TSV("721"));
}

TEST(TextoVazio, SoPontuacaoEBrancos) {
    // Only punctuation and blanks make a text empty; `"0"` is a value.
    EXPECT_TRUE(TextoVazio(" ./-:, "));
    EXPECT_TRUE(TextoVazio(""));
    EXPECT_FALSE(TextoVazio("0"));
}

// The prefix rule of the validation list.
TEST(ListaValidacoes, PrefixoNaPrimeiraLinhaDoEventoBrancosNasSeguintes) {
    TListaValidacoes v;
    // Before `DefineEvento`, an entry has no prefix. A blank value adds "não informado". A
    // non-blank value with an empty description, as for CNAE, adds no entry at all.
    v.AdicionaValidacao("UF", "", ""); // no event yet: no prefix
    v.AdicionaValidacao("CNAE", " 1 ", "");
    v.DefineEvento("S-1030", "Funções ");
    v.AdicionaValidacao("A", "", "");
    v.AdicionaValidacao("B", "  ", "descrição ");
    // The first entry of an event carries the `"Evento:"` prefix with code and description. The
    // next one is indented with 22 blanks instead.
    const std::vector<std::string> esperadas = {"UF não informado", "Evento:S-1030 Funções A não informado",
                                                std::string(22, ' ') + "B descrição"};
    EXPECT_EQ(Entradas(v), esperadas);
    EXPECT_EQ(v.Linhas.size(), 6u);
    // `sMsgErro` holds the entries only, each followed by a carriage return.
    EXPECT_EQ(v.sMsgErro, esperadas[0] + "\r" + esperadas[1] + "\r" + esperadas[2] + "\r");
    EXPECT_TRUE(v.ExisteValidacao("Funções"));
    EXPECT_FALSE(v.ExisteValidacao(""));
}

class TabelaPayroll : public ::testing::Test {
protected:
    // The folder name carries the process id, so test processes running at once do not share
    // files.
    fs::path pasta = fs::temp_directory_path() / ("tarvex-traducoes-" + std::to_string(::getpid()));
    void SetUp() override {
        // Leftovers from an earlier run are removed before the folder is recreated.
        fs::remove_all(pasta);
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }
};

TEST_F(TabelaPayroll, LotacaoDaSecao) {
    dbf::TTabela::Cria(pasta / "SECAO.dbf",
                       {{"CODIGO_SEC", 'N', 4, 0}, {"CD_ESOCIAL", 'C', 30, 0}, {"SEFIP", 'C', 1, 0}});
    dbf::TTabela t;
    t.AbreArquivo(pasta / "SECAO.dbf");
    const std::tuple<int, const char*, const char*> linhas[] = {{1, "L1", "N"}, {2, "L2", "S"}, {3, "L3", "S"}};
    for (const auto& [c, l, s] : linhas) {
        t.Append();
        t.Campo("CODIGO_SEC").SetAsInteger(c);
        t.Campo("CD_ESOCIAL").SetAsString(l);
        t.Campo("SEFIP").SetAsString(s);
        t.Post();
    }
    // Section 3 is found and is marked SEFIP, so its own code is returned. Section 1 is marked
    // `"N"`, so the first `"S"` section in table order answers. A missing section returns its code
    // text.
    EXPECT_EQ(BuscaLotacaoSecao(t, "3"), "L3");
    EXPECT_EQ(BuscaLotacaoSecao(t, "1"), "L2"); // first SEFIP section in table order
    EXPECT_EQ(BuscaLotacaoSecao(t, "9"), "9");
    t.First();
    t.Next();
    t.Edit();
    t.Campo("SEFIP").SetAsString("N");
    t.Post();
    t.Next();
    t.Edit();
    t.Campo("SEFIP").SetAsString("N");
    t.Post();
    // With no SEFIP section left, the search ends on the last record and returns its code.
    EXPECT_EQ(BuscaLotacaoSecao(t, "1"), "L3"); // none: the last section
}

TEST_F(TabelaPayroll, CodigoDaRubricaDeixaOCursorNoEvento) {
    dbf::TTabela::Cria(pasta / "EVENTOS.dbf", {{"CODIGO_EVE", 'N', 4, 0}, {"CD_ESOCIAL", 'C', 30, 0}});
    dbf::TTabela t;
    t.AbreArquivo(pasta / "EVENTOS.dbf");
    for (int c : {1, 50}) {
        t.Append();
        t.Campo("CODIGO_EVE").SetAsInteger(c);
        t.Campo("CD_ESOCIAL").SetAsString("R" + std::to_string(c));
        t.Post();
    }
    TListaValidacoes v;
    // A found code leaves the cursor on that record. A missing one returns `""` and writes one
    // entry.
    EXPECT_EQ(Busca_CodRubr(v, t, "50"), "R50");
    EXPECT_EQ(t.Campo("CODIGO_EVE").AsInteger(), 50);
    EXPECT_EQ(Busca_CodRubr(v, t, "7"), "");
    ASSERT_EQ(Entradas(v).size(), 1u);
    EXPECT_EQ(Entradas(v)[0], "Busca_CodRubr 7");
}

} // namespace
} // namespace tarvex::builders
