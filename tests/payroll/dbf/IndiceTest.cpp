// CDX indexes: creation, maintenance on Append/Edit through page splits, walks in both directions,
// seek, descending and FOR tags, the checker, and Perl XBase reading what we wrote.
#include "common/Formatos.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "support/Executa.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

using namespace tarvex;
using namespace tarvex::dbf;

namespace {

// Gets a first name, a surname and a number below 1000 from g, so a fixed seed always yields the
// same names. The moduli 16 and 7 are the lengths of the two arrays. The number makes most names
// distinct, but repeats can occur, and FONOMFUN then orders them by record number.
std::string NomeAleatorio(std::mt19937& g) {
    static const char* nomes[] = {"ANA",   "BRUNO", "CÉLIA", "DÉBORA", "ÉRICO", "FÁBIO",  "GUSTAVO", "HELENA",
                                  "ÍTALO", "JOÃO",  "LÚCIA", "MÁRCIO", "NÚBIA", "OTÁVIO", "PAULA",   "ZÉLIA"};
    static const char* sobrenomes[] = {"SILVA", "SOUZA", "CONCEIÇÃO", "ARAÚJO", "GONÇALVES", "LIMA", "ALVES"};
    return std::string(nomes[g() % 16]) + " " + sobrenomes[g() % 7] + " " + std::to_string(g() % 1000);
}

// Each test gets a fresh temporary folder holding FUNCIONA.dbf and five tags spread over three CDX
// files. The fixture opens that table through con with no tag list.
class IndiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AjustaFormatos();
        teste::SemSincronizacao();
        // The columns cover what the tags need: a numeric code, accented names for UPPER, a date
        // for DTOS, a section for the descending tag, and a status for the FOR condition.
        TTabela::Cria(pasta / "FUNCIONA.dbf", {{"CODIGO_FUN", 'N', 6, 0},
                                               {"NOME_FUN", 'C', 40, 0},
                                               {"ADMISSAO", 'D', 8, 0},
                                               {"SECAO", 'C', 4, 0},
                                               {"SITUACAO", 'C', 1, 0}});
        con.SetPath(pasta.Caminho());
        tab = std::make_unique<TTabela>(con, "FUNCIONA.dbf");
        tab->Open();
        // FOCODFUN has a plain numeric key, so its walk must give codes in numeric order.
        tab->CriaTag("FOCODFUN.CDX", {"FOCODFUN", "CODIGO_FUN", "", false, false});
        tab->CriaTag("FONOMFUN.CDX", {"FONOMFUN", "UPPER(NOME_FUN)", "", false, false});
        // This compound key is the DTOS text of ADMISSAO followed by the code padded to 6, so a
        // partial Seek on the leading year text finds the first admission of that year.
        tab->CriaTag("FODATFUN.CDX", {"FODATFUN", "DTOS(ADMISSAO)+STR(CODIGO_FUN,6)", "", false, false});
        // The last flag is true only here, which makes FOSECDES the descending tag. It shares
        // FODATFUN.CDX with FODATFUN and FOATIVOS.
        tab->CriaTag("FODATFUN.CDX", {"FOSECDES", "SECAO", "", false, true});
        // FOATIVOS holds only records whose SITUACAO is not 'D'. An Append or Edit must add or
        // drop its key as the condition changes.
        tab->CriaTag("FODATFUN.CDX", {"FOATIVOS", "CODIGO_FUN", "SITUACAO <> 'D'", false, false});
    }

    // Appends and posts one record, so every call exercises key maintenance in every open tag. The
    // default status "A" puts the record in FOATIVOS, and "D" leaves it out.
    void Inclui(int codigo, const std::string& nome, TDateTime adm, const std::string& secao, const char* sit = "A") {
        tab->Append();
        tab->Campo("CODIGO_FUN").SetAsInteger(codigo);
        tab->Campo("NOME_FUN").SetAsString(nome);
        tab->Campo("ADMISSAO").SetAsDateTime(adm);
        tab->Campo("SECAO").SetAsString(secao);
        tab->Campo("SITUACAO").SetAsString(sit);
        tab->Post();
    }

    // Makes the tag active, then walks First to Eof or Last to Bof and collects codes in visiting
    // order. It leaves the tag active and the cursor past the end, so callers reposition before
    // reading fields.
    std::vector<int64_t> Ordem(const std::string& tag, bool reverso = false) {
        tab->SetActiveIndex(tag);
        std::vector<int64_t> r;
        if (!reverso)
            for (tab->First(); !tab->Eof(); tab->Next())
                r.push_back(tab->Campo("CODIGO_FUN").AsInteger());
        else
            for (tab->Last(); !tab->Bof(); tab->Prior())
                r.push_back(tab->Campo("CODIGO_FUN").AsInteger());
        return r;
    }

    // Turns each problem the checker reports into a non-fatal failure, so the test goes on and
    // every problem is listed.
    void SemProblemas() {
        auto p = tab->VerificaIndices();
        for (const auto& x : p)
            ADD_FAILURE() << x.arquivo << " " << x.tag << ": " << x.descricao;
    }

    // Members are destroyed in reverse order of declaration: tab first, then con, then pasta.
    teste::TPastaTemporaria pasta;
    TConexao con;
    std::unique_ptr<TTabela> tab;
};

// Shuffled inserts of 700 keys force page splits in every tag, and the test then checks order,
// walks, edits, seeks and the checker.
TEST_F(IndiceTest, ManutencaoComDivisoesDePaginaMantemOrdemEVerificador) {
    // A fixed seed makes the shuffle, names and dates the same on every run.
    std::mt19937 g(7);
    std::map<int, std::string> nomes;
    std::vector<int> codigos(700);
    for (int i = 0; i < 700; ++i)
        codigos[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(codigos.begin(), codigos.end(), g);
    tab->Close();
    // Reopens with all three CDX files listed and FOCODFUN active, so each Append below must
    // maintain all five tags.
    tab = std::make_unique<TTabela>(
        con, "FUNCIONA.dbf", std::vector<std::string>{"FOCODFUN.CDX", "FONOMFUN.CDX", "FODATFUN.CDX"}, "FOCODFUN");
    tab->Open();
    // Tags come per file in the listed order. Within FODATFUN.CDX the expected list is in name
    // order (FOATIVOS, FODATFUN, FOSECDES), not in the order the tags were created.
    EXPECT_EQ(tab->Tags(), (std::vector<std::string>{"FOCODFUN", "FONOMFUN", "FOATIVOS", "FODATFUN", "FOSECDES"}));
    for (int c : codigos) {
        nomes[c] = NomeAleatorio(g);
        // Every day stays in 1..28, so each date is valid. For example, c=350 gives 2010-03-15,
        // section "0" and status "D". The multiples of 5 (140 of the 700 codes) get "D".
        Inclui(c, nomes[c], TDateTime::Data(2000 + c % 20, 1 + c % 12, 1 + c % 28), std::to_string(c % 7),
               c % 5 == 0 ? "D" : "A");
    }
    SemProblemas();
    std::vector<int64_t> esperado;
    for (int i = 1; i <= 700; ++i)
        esperado.push_back(i);
    // Each code from 1 to 700 is inserted once, so the forward walk must be exactly 1..700.
    EXPECT_EQ(Ordem("FOCODFUN"), esperado);
    std::reverse(esperado.begin(), esperado.end());
    EXPECT_EQ(Ordem("FOCODFUN", true), esperado);

    // Edits that move keys, including to the extremes.
    tab->SetActiveIndex("FOCODFUN");
    // A numeric tag is sought with a double.
    ASSERT_TRUE(tab->Seek(350.0));
    tab->Edit();
    // The edit moves the key to 999, past every other code, and moves the name to the front of the
    // name order.
    tab->Campo("CODIGO_FUN").SetAsInteger(999);
    tab->Campo("NOME_FUN").SetAsString("AAAAA PRIMEIRO");
    tab->Post();
    // After Post the cursor stays on the edited record, which is now last in FOCODFUN, so one Next
    // reaches Eof.
    EXPECT_EQ(tab->Campo("CODIGO_FUN").AsInteger(), 999);
    tab->Next();
    EXPECT_TRUE(tab->Eof());
    nomes.erase(350);
    nomes[999] = "AAAAA PRIMEIRO";
    SemProblemas();
    auto cod = Ordem("FOCODFUN");
    ASSERT_EQ(cod.size(), 700u);
    EXPECT_EQ(cod.back(), 999);
    EXPECT_TRUE(std::is_sorted(cod.begin(), cod.end()));
    EXPECT_EQ(std::count(cod.begin(), cod.end(), 350), 0);

    // Name order (upper case of CP850 bytes, then record number).
    auto porNome = Ordem("FONOMFUN");
    // "AAAAA" sorts before every generated name, since those names all start with letters from A
    // to Z and "ANA" loses to it on the second letter.
    EXPECT_EQ(porNome.front(), 999);
    EXPECT_EQ(porNome.size(), 700u);

    // Descending tag: sections in decreasing order.
    tab->SetActiveIndex("FOSECDES");
    // "9999" is above every section "0".."6", so the first comparison passes. Each later section
    // must not exceed the one before it.
    std::string anterior = "9999";
    for (tab->First(); !tab->Eof(); tab->Next()) {
        std::string s = tab->Campo("SECAO").AsString();
        EXPECT_LE(s, anterior);
        anterior = s;
    }
    // FOR tag: only the records that satisfy it.
    auto ativos = Ordem("FOATIVOS");
    // The 140 records marked "D" stay out, including the one edited from 350, because its status
    // was not changed.
    EXPECT_EQ(ativos.size(), 700u - 140u);
    for (auto c : ativos)
        EXPECT_NE(c % 5 == 0 && c != 999, true) << c;

    // Date + code tag.
    tab->SetActiveIndex("FODATFUN");
    // The partial text key "2003" matches the leading year of FODATFUN keys.
    ASSERT_TRUE(tab->Seek(std::string("2003")));
    EXPECT_EQ(tab->Campo("ADMISSAO").AsDateTime().Ano(), 2003);
    // 1999 is below every year used (2000–2019). The expected Eof shows that a failed Seek does
    // not stop on the nearest key.
    EXPECT_FALSE(tab->Seek(std::string("1999")));
    EXPECT_TRUE(tab->Eof());

    // Reindex gives the same orders and a sound file.
    auto antes = Ordem("FONOMFUN");
    // A rebuild from the records must give the same name order, including ties broken by record
    // number.
    tab->Reindex();
    EXPECT_EQ(Ordem("FONOMFUN"), antes);
    SemProblemas();
}

TEST_F(IndiceTest, SeekELocatePeloIndice) {
    // Record 10 "JOSÉ" and record 30 "josé" have equal UPPER keys, so FONOMFUN orders them by
    // record number.
    Inclui(10, "JOSÉ", TDateTime::Data(2020, 1, 1), "01");
    Inclui(20, "ÁGUEDA", TDateTime::Data(2021, 1, 1), "02");
    Inclui(30, "josé", TDateTime::Data(2022, 1, 1), "03");
    tab->SetActiveIndex("FONOMFUN");
    // A partial key matches the first key that starts with it.
    ASSERT_TRUE(tab->Seek(std::string("JOS")));
    EXPECT_EQ(tab->Campo("CODIGO_FUN").AsInteger(), 10);
    tab->Next();
    EXPECT_EQ(tab->Campo("CODIGO_FUN").AsInteger(), 30); // UPPER("josé") = "JOSÉ"
    // Locate through the UPPER tag still compares case-sensitively.
    EXPECT_TRUE(tab->Locate("NOME_FUN", "josé"));
    EXPECT_EQ(tab->Campo("CODIGO_FUN").AsInteger(), 30);
    // Locate compares field values exactly, so the unaccented "JOSE" matches no record.
    EXPECT_FALSE(tab->Locate("NOME_FUN", "JOSE"));
    tab->SetActiveIndex("FOCODFUN");
    EXPECT_TRUE(tab->Locate("CODIGO_FUN", 20));
    EXPECT_EQ(tab->Campo("NOME_FUN").AsString(), "ÁGUEDA");
    tab->Next();
    EXPECT_EQ(tab->Campo("CODIGO_FUN").AsInteger(), 30); // the cursor continues in the active order
    // Seek also takes the key as a list of values.
    EXPECT_TRUE(tab->Seek(std::vector<TValor>{TValor(30)}));
    // Several matches: Locate answers with the first one in the active order, whichever tag it used.
    Inclui(40, "ZECA", TDateTime::Data(2023, 1, 1), "04");
    // Two records share code 40. ZECA comes first in record order and ABEL comes first in name
    // order.
    Inclui(40, "ABEL", TDateTime::Data(2023, 1, 1), "04");
    tab->SetActiveIndex("FONOMFUN");
    ASSERT_TRUE(tab->Locate("CODIGO_FUN", 40));
    EXPECT_EQ(tab->Campo("NOME_FUN").AsString(), "ABEL");
    tab->Next();
    // ÁGUEDA is not between them, because its accented first letter sorts by its CP850 byte, after
    // the plain letters.
    EXPECT_EQ(tab->Campo("NOME_FUN").AsString(), "JOSÉ");
    // An empty name clears the active tag, so Locate returns the first match in record order.
    tab->SetActiveIndex("");
    ASSERT_TRUE(tab->Locate("CODIGO_FUN", 40));
    EXPECT_EQ(tab->Campo("NOME_FUN").AsString(), "ZECA");
    tab->SetActiveIndex("FOCODFUN");
    EXPECT_FALSE(tab->Seek(25.0));
    // Selecting a tag that does not exist throws EDbfErro.
    EXPECT_THROW(tab->SetActiveIndex("NAOEXISTE"), EDbfErro);
}

// Perl XBase reads the tags we wrote: tag list, keys and record numbers in order.
TEST_F(IndiceTest, PerlXBaseLeAsTagsNaMesmaOrdem) {
    // Codes drawn below 100000 can repeat, so comparing with Perl also checks the order of equal
    // keys.
    std::mt19937 g(11);
    for (int i = 0; i < 400; ++i)
        Inclui(static_cast<int>(g() % 100000), NomeAleatorio(g), TDateTime::Data(1990 + i % 30, 1 + i % 12, 1 + i % 27),
               "S" + std::to_string(i % 9));
    SemProblemas();
    // index_dump must list all three tags stored in FODATFUN.CDX. Merging stderr puts any error in
    // the failure message.
    std::string lista =
        teste::ExecutaSaida("cd '" + pasta.Caminho().string() + "' && index_dump -type=char FODATFUN.CDX 2>&1").texto;
    EXPECT_NE(lista.find("FODATFUN"), std::string::npos) << lista;
    EXPECT_NE(lista.find("FOSECDES"), std::string::npos) << lista;
    EXPECT_NE(lista.find("FOATIVOS"), std::string::npos) << lista;

    // Runs a Perl XBase one-liner that prints the record number of each key in tag order, one per
    // line. A line that is not a number, such as a Perl error, makes std::stoul throw.
    auto dump = [&](const std::string& arq, const std::string& tag, const std::string& tipo) {
        std::string cmd = "cd '" + pasta.Caminho().string() +
                          "' && perl -MXBase::Index -e '$i=XBase::Index->new($ARGV[0],tag=>$ARGV[1],type=>$ARGV[2]) "
                          "or die XBase::Index->errstr; $i->prepare_select; "
                          "while(my($k,$r)=$i->fetch){print \"$r\\n\"}' " +
                          arq + " " + tag + " " + tipo + " 2>&1";
        std::istringstream in(teste::ExecutaSaida(cmd).texto);
        std::vector<std::uint32_t> r;
        std::string linha;
        while (std::getline(in, linha))
            r.push_back(static_cast<std::uint32_t>(std::stoul(linha)));
        return r;
    };
    // Our own walk of the tag, as record numbers, for direct comparison with Perl's.
    auto nossa = [&](const std::string& tag) {
        tab->SetActiveIndex(tag);
        std::vector<std::uint32_t> r;
        for (tab->First(); !tab->Eof(); tab->Next())
            r.push_back(tab->RecNo());
        return r;
    };
    EXPECT_EQ(dump("FONOMFUN.CDX", "FONOMFUN", "char"), nossa("FONOMFUN"));
    EXPECT_EQ(dump("FODATFUN.CDX", "FODATFUN", "char"), nossa("FODATFUN"));
    // FOCODFUN is read with type "N" because its keys are numeric. The text tags use "char".
    EXPECT_EQ(dump("FOCODFUN.CDX", "FOCODFUN", "N"), nossa("FOCODFUN"));
    auto desc = nossa("FOSECDES");
    std::reverse(desc.begin(), desc.end());
    // Descending tags are stored ascending: the reader (which ignores the flag) sees the reverse
    // walk, up to the order of equal keys.
    auto xb = dump("FODATFUN.CDX", "FOSECDES", "char");
    ASSERT_EQ(xb.size(), desc.size());
    // Sections rather than record numbers are compared, since equal sections may come in a
    // different record order.
    tab->SetActiveIndex("");
    std::vector<std::string> secXb, secNossa;
    for (auto r : xb)
        tab->GoTo(r), secXb.push_back(tab->Campo("SECAO").AsString());
    for (auto r : desc)
        tab->GoTo(r), secNossa.push_back(tab->Campo("SECAO").AsString());
    EXPECT_EQ(secXb, secNossa);
}

TEST_F(IndiceTest, ChavesForaDaNossaOrdemSaoRelatadasENaoAlteradas) {
    // The names are "NOME 1" to "NOME 5", all stored as plain bytes in the FONOMFUN leaf.
    for (int i = 1; i <= 5; ++i)
        Inclui(i, "NOME " + std::to_string(i), TDateTime::Data(2020, 1, i), "01");
    tab->Close();
    // Swap two record numbers' keys in the FONOMFUN leaf: the keys no longer match their records.
    auto caminho = pasta / "FONOMFUN.CDX";
    std::string bytes;
    {
        std::ifstream f(caminho, std::ios::binary);
        bytes.assign((std::istreambuf_iterator<char>(f)), {});
    }
    std::string antes = bytes;
    // Find the "NOME 1" key bytes and change the '1' to '9': order breaks (9 before 2).
    auto p = bytes.find("NOME 1");
    ASSERT_NE(p, std::string::npos);
    bytes[p + 5] = '9';
    {
        std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
        f << bytes;
    }
    // Only FONOMFUN.CDX is opened, so the checker and Post see only the damaged tag.
    TTabela t(con, "FUNCIONA.dbf", {"FONOMFUN.CDX"}, "FONOMFUN");
    t.Open();
    auto problemas = t.VerificaIndices();
    ASSERT_FALSE(problemas.empty());
    bool ordem = false;
    for (auto& x : problemas)
        ordem |= x.descricao.find("ordem") != std::string::npos;
    EXPECT_TRUE(ordem);
    t.Append();
    t.Campo("CODIGO_FUN").SetAsInteger(6);
    t.Campo("NOME_FUN").SetAsString("NOME 6");
    // Post must refuse to write into a tag found out of order. Cancel then drops the appended
    // record.
    EXPECT_THROW(t.Post(), EDbfErro);
    t.Cancel();
    std::ifstream f(caminho, std::ios::binary);
    std::string depois((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(depois, bytes); // not a byte changed
    // Reindex rebuilds the keys from the records, after which the checker reports nothing.
    t.Reindex();
    EXPECT_TRUE(t.VerificaIndices().empty());
}

} // namespace
