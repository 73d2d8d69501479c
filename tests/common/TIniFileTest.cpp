/*
 * Checks TIniFile against real files in a temporary folder. It covers defaults for a missing file,
 * case-insensitive names, and rewriting that keeps comments and order. It also covers reading
 * Windows-1252 files as UTF-8, and the errors for multi-line values and a missing folder. Changes
 * stay in memory until UpdateFile writes the file.
 */
#include "common/TIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tarvex;
namespace fs = std::filesystem;

namespace {

struct PastaTemp {
    fs::path p;
    PastaTemp() {
        // The process id and test name keep parallel runs and separate tests from sharing a
        // folder; the destructor removes the folder and all its contents.
        p = fs::temp_directory_path() / ("tarvex-ini-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(p);
    }
    ~PastaTemp() { fs::remove_all(p); }
};

std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(TIniFile, ArquivoAusenteDaOsPadroes) {
    PastaTemp t;
    TIniFile ini((t.p / "nao-existe.ini").string());
    EXPECT_EQ(ini.ReadString("A", "B", "padrao"), "padrao");
    EXPECT_FALSE(ini.SectionExists("A"));
}

TEST(TIniFile, LeSemDiferencaDeCaixaEPreservaOResto) {
    PastaTemp t;
    auto arq = t.p / "x.ini";
    std::ofstream(arq, std::ios::binary)
        << "; comentário\r\n[DADOS_\\QUIRA\\FIRMA9]\r\nUF = SP \r\n\r\n[Outra]\r\nK=v=w\r\n";
    TIniFile ini(arq.string());
    EXPECT_EQ(ini.ReadString("dados_\\quira\\firma9", "uf", ""), "SP");
    EXPECT_EQ(ini.ReadString("OUTRA", "K", ""), "v=w");
    ini.WriteString("DADOS_\\QUIRA\\FIRMA9", "IDTRANSMISSOR", "11222333000181");
    ini.WriteString("Nova", "X", "ação");
    ini.UpdateFile();
    // The spaced value is trimmed and written back as UF=SP. The new key goes at the end of its
    // section, before the blank line, and the new section goes at the end of the file, all with
    // CRLF line ends.
    EXPECT_EQ(Le(arq), "; comentário\r\n[DADOS_\\QUIRA\\FIRMA9]\r\nUF=SP\r\nIDTRANSMISSOR=11222333000181\r\n\r\n"
                       "[Outra]\r\nK=v=w\r\n[Nova]\r\nX=ação\r\n");
    // No temporary file is left beside the ini after the write.
    EXPECT_FALSE(fs::exists(arq.string() + ".tmp"));
}

TEST(TIniFile, ArquivoAnsiDoWindowsViraUtf8) {
    PastaTemp t;
    auto arq = t.p / "ansi.ini";
    std::ofstream(arq, std::ios::binary) << "[S]\r\nNOME=Jo\xE3o \x80\r\n";
    // These bytes are not valid UTF-8, so they are read as Windows-1252.
    EXPECT_EQ(TIniFile(arq.string()).ReadString("S", "NOME", ""), "João €");
}

TEST(TIniFile, ValorComQuebraDeLinhaERecusado) {
    PastaTemp t;
    TIniFile ini((t.p / "q.ini").string());
    EXPECT_THROW(ini.WriteString("S", "K", "a\nb"), std::runtime_error);
}

TEST(TIniFile, PastaInexistenteNaGravacaoDaErroClaro) {
    PastaTemp t;
    TIniFile ini((t.p / "sub" / "x.ini").string());
    ini.WriteString("S", "K", "v");
    // WriteString only changes memory, so the missing folder only surfaces when UpdateFile writes.
    EXPECT_THROW(ini.UpdateFile(), std::runtime_error);
}
