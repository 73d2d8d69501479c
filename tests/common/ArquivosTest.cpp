// The one rule for names in the suite's folders: exact name first, else the one case variant, two
// case variants an error naming both.
#include "common/Arquivos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace tarvex;
namespace fs = std::filesystem;

namespace {

class AchaNome : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("tarvex-arquivos-" + std::to_string(::getpid()));
        fs::remove_all(pasta);
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }
    void Cria(const std::string& nome) { std::ofstream(pasta / nome) << nome; }
    fs::path pasta;
};

TEST_F(AchaNome, NomeExatoVenceAsVariantes) {
    Cria("FUNCIONA.DBF");
    Cria("funciona.dbf");
    Cria("Funciona.Dbf");
    EXPECT_EQ(AchaNomeSemCaixa(pasta, "funciona.dbf"), "funciona.dbf");
    EXPECT_EQ(AchaNomeSemCaixa(pasta, "FUNCIONA.DBF"), "FUNCIONA.DBF");
}

TEST_F(AchaNome, UmaVarianteEAchada) {
    Cria("FoCodFun.cdx");
    EXPECT_EQ(AchaNomeSemCaixa(pasta, "FOCODFUN.CDX"), "FoCodFun.cdx");
    EXPECT_EQ(AchaNomeSemCaixa(pasta, "FONOMFUN.CDX"), std::nullopt);
    EXPECT_EQ(AchaNomeSemCaixa(pasta / "nao-existe", "FOCODFUN.CDX"), std::nullopt);
}

TEST_F(AchaNome, DuasVariantesSemOExatoSaoErro) {
    fs::create_directories(pasta / "firma01");
    fs::create_directories(pasta / "Firma01");
    try {
        AchaNomeSemCaixa(pasta, "FIRMA01");
        FAIL() << "sem erro";
    } catch (const ENomeAmbiguo& e) {
        EXPECT_EQ(e.Primeiro(), "Firma01");
        EXPECT_EQ(e.Segundo(), "firma01");
        EXPECT_NE(std::string(e.what()).find("Firma01 e firma01"), std::string::npos) << e.what();
    }
    EXPECT_EQ(AchaNomeSemCaixa(pasta, "firma01"), "firma01");
}

// The settings folder of a user who never ran Tarvex: new folders are private, folders that exist
// keep their modes.
using PastaPrivada = AchaNome;

TEST_F(PastaPrivada, CriadaComOsPaisSoParaOUsuario) {
    fs::permissions(pasta, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const fs::path p = pasta / "home" / ".config" / "tarvex";
    CriaPastaPrivada(p);
    ASSERT_TRUE(fs::is_directory(p));
    for (const fs::path& nova : {p, p.parent_path(), p.parent_path().parent_path()})
        EXPECT_EQ(fs::status(nova).permissions() & fs::perms::all, fs::perms::owner_all) << nova;
    EXPECT_EQ(fs::status(pasta).permissions() & fs::perms::all, fs::perms(0755));
    std::ofstream(p / "Tarvex.ini") << "[x]";
    CriaPastaPrivada(p); // already there: nothing changes
    EXPECT_TRUE(fs::exists(p / "Tarvex.ini"));
}

} // namespace
