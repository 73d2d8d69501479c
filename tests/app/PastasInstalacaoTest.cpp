#include "app/PastasInstalacao.h"
#include "support/AmbienteMapa.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <unistd.h>

using namespace tarvex;
using namespace tarvex::app;
namespace fs = std::filesystem;

namespace {

// A machine in a temporary folder: a build folder (build/bin), an installed program (usr/bin beside
// usr/share), a home folder, and an environment of our own.
class PastasInstalacao : public ::testing::Test {
protected:
    fs::path raiz, build, usr, home;
    std::map<std::string, std::string> env;

    TLeAmbiente Ambiente() { return teste::AmbienteDoMapa(env); }
    void SetUp() override {
        raiz = fs::temp_directory_path() / ("tarvex-pastas-" + std::to_string(::getpid()));
        fs::remove_all(raiz);
        build = raiz / "build" / "bin";
        usr = raiz / "usr";
        home = raiz / "home" / "ana";
        for (const fs::path& p : {build, usr / "bin", usr / "share", home})
            fs::create_directories(p);
        env["HOME"] = home.string();
        env["XDG_DATA_DIRS"] = (raiz / "local" / "share").string() + ":" + (usr / "share").string();
    }
    void TearDown() override { fs::remove_all(raiz); }

    static void Esquemas(const fs::path& pasta) {
        fs::create_directories(pasta);
        std::ofstream(pasta / kEsquemaMarcador) << "<xs:schema/>";
    }
};

TEST_F(PastasInstalacao, ProgramaInstaladoEstaNumBinAoLadoDeShare) {
    EXPECT_TRUE(ProgramaInstalado(usr / "bin"));
    EXPECT_TRUE(ProgramaInstalado(usr / "bin" / ""));
    EXPECT_FALSE(ProgramaInstalado(build)); // build/bin has no build/share
    EXPECT_FALSE(ProgramaInstalado(raiz / "opt" / "tarvex"));
}

TEST_F(PastasInstalacao, ProgramaNaSuaPastaGuardaTudoAoLado) {
    EXPECT_EQ(PastaIniPadrao(build, Ambiente()), build);
    EXPECT_EQ(PastaCopiasXmlPadrao(build, Ambiente()), build);
    EXPECT_EQ(PastaEsquemasImportacao(build, Ambiente()), build / "Schemas");
    EXPECT_EQ(PastasEsquemasCandidatas(build, Ambiente()).front(), build / "Schemas");
    // Its own folder wins over the user's as soon as it holds the schemas.
    Esquemas(home / ".local/share/tarvex/Schemas");
    EXPECT_EQ(PastaEsquemasPadrao(build, Ambiente()), home / ".local/share/tarvex/Schemas");
    Esquemas(build / "Schemas");
    EXPECT_EQ(PastaEsquemasPadrao(build, Ambiente()), build / "Schemas");
}

TEST_F(PastasInstalacao, ProgramaInstaladoSegueOXdg) {
    const fs::path bin = usr / "bin";
    EXPECT_EQ(PastaIniPadrao(bin, Ambiente()), home / ".config/tarvex");
    EXPECT_EQ(PastaCopiasXmlPadrao(bin, Ambiente()), home / ".cache/tarvex");
    env["XDG_CONFIG_HOME"] = (raiz / "cfg").string();
    env["XDG_CACHE_HOME"] = (raiz / "cache").string();
    EXPECT_EQ(PastaIniPadrao(bin, Ambiente()), raiz / "cfg" / "tarvex");
    EXPECT_EQ(PastaCopiasXmlPadrao(bin, Ambiente()), raiz / "cache" / "tarvex");
    // A relative XDG value is ignored.
    env["XDG_CONFIG_HOME"] = "cfg";
    EXPECT_EQ(PastaIniPadrao(bin, Ambiente()), home / ".config/tarvex");
    // The settings folder of the environment wins over everything.
    env["TARVEX_PASTA_INI"] = (raiz / "ini").string();
    EXPECT_EQ(PastaIniPadrao(bin, Ambiente()), raiz / "ini");
    EXPECT_EQ(PastaIniPadrao(build, Ambiente()), raiz / "ini");
}

TEST_F(PastasInstalacao, EsquemasDoUsuarioAntesDosDoSistema) {
    const fs::path bin = usr / "bin";
    const fs::path usuario = home / ".local/share/tarvex/Schemas";
    const fs::path sistema = usr / "share/tarvex/Schemas";
    // The installation's folder once, although XDG_DATA_DIRS names it too; never the program's own.
    const std::vector<fs::path> esperadas = {usuario, sistema, raiz / "local/share/tarvex/Schemas"};
    EXPECT_EQ(PastasEsquemasCandidatas(bin, Ambiente()), esperadas);

    // Nothing imported yet: the folder named is where an import would go.
    EXPECT_EQ(PastaEsquemasPadrao(bin, Ambiente()), PastaEsquemasImportacao(bin, Ambiente()));
    Esquemas(raiz / "local/share/tarvex/Schemas");
    EXPECT_EQ(PastaEsquemasPadrao(bin, Ambiente()), raiz / "local/share/tarvex/Schemas");
    Esquemas(sistema);
    EXPECT_EQ(PastaEsquemasPadrao(bin, Ambiente()), sistema);
    // A user's folder without the batch schema (an empty or half-copied one) does not hide the system's.
    fs::create_directories(usuario);
    EXPECT_EQ(PastaEsquemasPadrao(bin, Ambiente()), sistema);
    Esquemas(usuario);
    EXPECT_EQ(PastaEsquemasPadrao(bin, Ambiente()), usuario);
    // The environment's folder alone, whatever it holds.
    env["TARVEX_PASTA_ESQUEMAS"] = (raiz / "fixa").string();
    EXPECT_EQ(PastasEsquemasCandidatas(bin, Ambiente()), std::vector<fs::path>{raiz / "fixa"});
    EXPECT_EQ(PastaEsquemasPadrao(bin, Ambiente()), raiz / "fixa");
    EXPECT_EQ(PastaEsquemasImportacao(bin, Ambiente()), raiz / "fixa");
}

TEST_F(PastasInstalacao, PastasDeDadosDoXdgSemValorOuRelativas) {
    env.erase("XDG_DATA_DIRS");
    auto c = PastasEsquemasCandidatas(build, Ambiente());
    EXPECT_EQ(c, (std::vector<fs::path>{build / "Schemas", home / ".local/share/tarvex/Schemas",
                                        "/usr/local/share/tarvex/Schemas", "/usr/share/tarvex/Schemas"}));
    env["XDG_DATA_DIRS"] = "relativa::" + (raiz / "d").string() + "/";
    env["XDG_DATA_HOME"] = (raiz / "dados").string();
    c = PastasEsquemasCandidatas(build, Ambiente());
    EXPECT_EQ(c, (std::vector<fs::path>{build / "Schemas", raiz / "dados/tarvex/Schemas", raiz / "d/tarvex/Schemas"}));
}

TEST_F(PastasInstalacao, ImportacaoNaPastaDoSistemaSoQuandoPodeGravar) {
    const fs::path bin = usr / "bin";
    // This user can create usr/share/tarvex (the administrator, on a real machine). The program
    // folder may come with a trailing separator.
    EXPECT_EQ(PastaEsquemasImportacao(bin, Ambiente()), usr / "share/tarvex/Schemas");
    EXPECT_EQ(PastaEsquemasImportacao(bin / "", Ambiente()), usr / "share/tarvex/Schemas");
    EXPECT_EQ(PastasEsquemasCandidatas(bin / "", Ambiente()), PastasEsquemasCandidatas(bin, Ambiente()));
    EXPECT_EQ(PastaEsquemasImportacao(build / "", Ambiente()), build / "Schemas");
    // When it cannot be created (here a file is in the way), the user's own folder.
    std::ofstream(usr / "share" / "tarvex") << "";
    EXPECT_FALSE(PastaGravavel(usr / "share/tarvex/Schemas"));
    EXPECT_EQ(PastaEsquemasImportacao(bin, Ambiente()), home / ".local/share/tarvex/Schemas");
}

TEST_F(PastasInstalacao, PastaDoProgramaSemPermissaoDeGravacao) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const fs::path opt = raiz / "opt" / "tarvex";
    Esquemas(opt / "Schemas");
    fs::permissions(opt, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(PastaIniPadrao(opt, Ambiente()), home / ".config/tarvex");
    EXPECT_EQ(PastaCopiasXmlPadrao(opt, Ambiente()), home / ".cache/tarvex");
    // Schemas an administrator left beside it are still read; an import goes to the user's folder.
    EXPECT_EQ(PastaEsquemasPadrao(opt, Ambiente()), opt / "Schemas");
    EXPECT_EQ(PastaEsquemasImportacao(opt, Ambiente()), home / ".local/share/tarvex/Schemas");
    fs::permissions(opt, fs::perms::owner_write, fs::perm_options::add);
}

} // namespace
