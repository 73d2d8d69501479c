/*
 * Tests CaminhoLocal, which maps a Windows-style path onto a folder of this machine. Each test
 * builds a private tree under the temporary folder and points TARVEX_RAIZ at it through a
 * map-backed environment. It then compares the mapped path with the real folder, whose case
 * differs from the one written.
 */
#include "app/CaminhoLocal.h"
#include "common/Arquivos.h"
#include "support/AmbienteMapa.h"

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

using namespace tarvex;
using namespace tarvex::app;
namespace fs = std::filesystem;

namespace {

class Caminhos : public ::testing::Test {
protected:
    fs::path raiz;
    std::map<std::string, std::string> env;
    TLeAmbiente Ambiente() { return teste::AmbienteDoMapa(env); }
    void SetUp() override {
        // The process id keeps parallel runs apart, and remove_all clears what an earlier run with
        // the same id left.
        raiz = fs::temp_directory_path() / ("tarvex-caminhos-" + std::to_string(::getpid()));
        fs::remove_all(raiz);
        fs::create_directories(raiz / "quira" / "Firma9");
        fs::create_directories(raiz / "unidadeD" / "folha" / "firma01");
        env["TARVEX_RAIZ"] = raiz.string();
    }
    void TearDown() override { fs::remove_all(raiz); }
};

TEST_F(Caminhos, BarraInvertidaFicaSobARaizSemDiferencaDeCaixa) {
    // Each component is matched to the existing folder's real case, so QUIRA\FIRMA9 becomes
    // quira/Firma9. A trailing backslash gives the same path.
    EXPECT_EQ(CaminhoLocal("\\QUIRA\\FIRMA9", Ambiente()), raiz / "quira" / "Firma9");
    EXPECT_EQ(CaminhoLocal("\\QUIRA\\FIRMA9\\", Ambiente()), raiz / "quira" / "Firma9");
    // Folders that do not exist yet are kept as written.
    EXPECT_EQ(CaminhoLocal("\\QUIRA\\FIRMA0", Ambiente()), raiz / "quira" / "FIRMA0");
}

TEST_F(Caminhos, UnidadeUsaSuaPastaOuARaiz) {
    // Without TARVEX_UNIDADE_D the drive prefix is dropped and the path goes under the root. Once
    // it is set, a lower-case d: maps under that folder instead.
    EXPECT_EQ(CaminhoLocal("C:\\QUIRA\\FIRMA9", Ambiente()), raiz / "quira" / "Firma9");
    env["TARVEX_UNIDADE_D"] = (raiz / "unidadeD").string();
    EXPECT_EQ(CaminhoLocal("d:\\FOLHA\\FIRMA01\\", Ambiente()), raiz / "unidadeD" / "folha" / "firma01");
}

TEST_F(Caminhos, CaminhoLocalAbsolutoNaoPassaPelaRaiz) {
    // Builds raiz's own absolute path and upper-cases its ASCII letters, so the mapping must
    // resolve every component by case against the real tree.
    const std::string maiusculo = "/" + raiz.relative_path().string();
    std::string u = maiusculo;
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    EXPECT_EQ(CaminhoLocal(u + "/QUIRA/FIRMA9", Ambiente()), raiz / "quira" / "Firma9");
}

// Folders that differ only in case: the exact one is used when it exists; otherwise taking either
// would be a guess, so the mapping refuses and names both.
TEST_F(Caminhos, PastasQueDiferemSoNaCaixa) {
    // Adds FIRMA9 beside Firma9, so firma9 matches both folders only without regard to case.
    fs::create_directories(raiz / "quira" / "FIRMA9");
    EXPECT_EQ(CaminhoLocal("\\QUIRA\\Firma9", Ambiente()), raiz / "quira" / "Firma9");
    EXPECT_EQ(CaminhoLocal("\\QUIRA\\FIRMA9", Ambiente()), raiz / "quira" / "FIRMA9");
    EXPECT_THROW(CaminhoLocal("\\QUIRA\\firma9", Ambiente()), tarvex::ENomeAmbiguo);
}

TEST_F(Caminhos, SemRaizDefinidaUsaABarra) {
    // With no variables at all the path is placed under "/", and folders that do not exist keep
    // their written case.
    env.clear();
    EXPECT_EQ(CaminhoLocal("\\NAO_EXISTE_TARVEX\\FIRMA9", Ambiente()), fs::path("/NAO_EXISTE_TARVEX/FIRMA9"));
}

} // namespace
