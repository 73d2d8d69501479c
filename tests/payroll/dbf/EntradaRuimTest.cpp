// Damaged and unexpected files: a clear error naming the file and the problem, never a crash and
// never a write.
#include "common/Formatos.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/Cdx.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace tarvex;
using namespace tarvex::dbf;

namespace {

// Reads the whole file as raw bytes; the test compares these strings before and after the damaged
// run.
std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}
// Replaces the file with exactly the given bytes, truncating anything the old file had beyond
// them.
void Grava(const std::filesystem::path& p, const std::string& s) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << s;
}

// One damaged input: estraga edits both files' bytes in place, and the resulting error must
// mention arquivo and contain trecho.
struct CasoRuim {
    const char* nome;
    const char* arquivo; // the file named in the message
    const char* trecho;  // part of the message
    std::function<void(std::string& dbf, std::string& cdx)> estraga;
};

class EntradaRuimTest : public ::testing::TestWithParam<CasoRuim> {};

// Builds a three-row table with one tag, damages the saved bytes, then opens it, reads every row
// and appends one. Some step must throw EDbfErro, and afterwards both files must still hold the
// damaged bytes, so any write at all, the append included, fails the test.
TEST_P(EntradaRuimTest, ErroClaroSemGravar) {
    AjustaFormatos();
    teste::SemSincronizacao();
    teste::TPastaTemporaria pasta;
    TTabela::Cria(pasta / "FUNCAO.dbf", {{"COD_FUNC", 'N', 4, 0}, {"NOME_FC", 'C', 20, 0}});
    TConexao con(pasta.Caminho());
    {
        // This table goes out of scope before the files are read, so the bytes read next are those
        // left after it is closed.
        TTabela t(con, "FUNCAO.dbf");
        t.Open();
        for (int i = 1; i <= 3; ++i) {
            t.Append();
            t.Campo("COD_FUNC").SetAsInteger(i);
            t.Campo("NOME_FC").SetAsString("FUNÇÃO " + std::to_string(i));
            t.Post();
        }
        t.CriaTag("FOCODFC.CDX", {"FOCODFC", "COD_FUNC", "", false, false});
    }
    std::string dbf = Le(pasta / "FUNCAO.dbf"), cdx = Le(pasta / "FOCODFC.CDX");
    GetParam().estraga(dbf, cdx);
    Grava(pasta / "FUNCAO.dbf", dbf);
    Grava(pasta / "FOCODFC.CDX", cdx);
    try {
        // Opens with the damaged tag active, so index damage can surface during open, navigation
        // or the append.
        TTabela t(con, "FUNCAO.dbf", {"FOCODFC.CDX"}, "FOCODFC");
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            t.Campo("NOME_FC").AsString();
        t.Append();
        t.Campo("COD_FUNC").SetAsInteger(4);
        t.Post();
        // Reached only when no step threw.
        ADD_FAILURE() << "no error";
    } catch (const EDbfErro& e) {
        std::string m = e.what();
        EXPECT_NE(m.find(GetParam().arquivo), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().trecho), std::string::npos) << m;
    }
    // The comparison is with the damaged bytes, not with the files as first written.
    EXPECT_TRUE(Le(pasta / "FUNCAO.dbf") == dbf) << "the table was written";
    EXPECT_TRUE(Le(pasta / "FOCODFC.CDX") == cdx) << "the index was written";
}

// Writes v little-endian into the four bytes starting at p; p + 3 must lie inside s.
void PoeU32(std::string& s, std::size_t p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[p + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// The header of the only tag, right after the file header in the files we write.
std::size_t CabecalhoTag(const std::string&) {
    // Returns the same offset whatever the contents; it fits the files created above, which hold a
    // single tag.
    return 1024;
}

// The table cases follow the standard DBF header: record count at byte 4, header length at bytes
// 8–9, record length at 10–11, 32-byte field descriptors from byte 32 with the type at offset 11,
// and a terminator after the last one, at byte 96 with these two fields. Resizing to 20 cuts
// inside the 32-byte header, 700 cuts inside the tag header at 1024, and the root set to
// 0x00100000 points 1 MiB in.
INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaRuimTest,
    ::testing::Values(
        CasoRuim{"Truncado", "FUNCAO.dbf", "truncado", [](std::string& d, std::string&) { d.resize(20); }},
        CasoRuim{"TipoDesconhecido", "FUNCAO.dbf", "tipo desconhecido",
                 [](std::string& d, std::string&) { d[32 + 11] = 'X'; }},
        CasoRuim{"ContagemMaiorQueOArquivo", "FUNCAO.dbf", "não confere com o tamanho",
                 [](std::string& d, std::string&) { PoeU32(d, 4, 1000); }},
        CasoRuim{"CabecalhoAlemDoArquivo", "FUNCAO.dbf", "cabeçalho",
                 [](std::string& d, std::string&) { d[8] = '\xFF', d[9] = '\x7F'; }},
        CasoRuim{"TamanhoDoRegistro", "FUNCAO.dbf", "tamanho do registro",
                 [](std::string& d, std::string&) { d[10] = 30; }},
        CasoRuim{"SemTerminador", "FUNCAO.dbf", "descritor", [](std::string& d, std::string&) { d[32 + 64] = 'A'; }},
        CasoRuim{"IndiceTruncado", "FOCODFC.CDX", "truncado", [](std::string&, std::string& c) { c.resize(700); }},
        CasoRuim{"ExpressaoDesconhecida", "FOCODFC.CDX", "não reconhecida",
                 [](std::string&, std::string& c) {
                     // Overwrites the expression text 512 bytes into the tag header with an
                     // unknown function, its terminating zero included (the loop runs to e.size()
                     // inclusive), then stores 14, the text length plus the terminator, at offset
                     // 510.
                     std::string e = "FOO(COD_FUNC)";
                     std::size_t p = CabecalhoTag(c) + 512;
                     for (std::size_t i = 0; i <= e.size(); ++i)
                         c[p + i] = i < e.size() ? e[i] : '\0';
                     c[CabecalhoTag(c) + 510] = static_cast<char>(e.size() + 1);
                 }},
        CasoRuim{"RaizForaDoArquivo", "FOCODFC.CDX", "fora do arquivo",
                 [](std::string&, std::string& c) { PoeU32(c, CabecalhoTag(c), 0x00100000); }},
        CasoRuim{"AtributoDePaginaInvalido", "FOCODFC.CDX", "atributo",
                 [](std::string&, std::string& c) {
                     // Takes the root page offset from the tag header's first two bytes and puts 9
                     // in the first byte of that page, which the reader must reject as a page
                     // attribute.
                     std::uint32_t raiz = static_cast<unsigned char>(c[CabecalhoTag(c)]) |
                                          (static_cast<unsigned char>(c[CabecalhoTag(c) + 1]) << 8);
                     c[raiz] = 9;
                 }},
        CasoRuim{"ChaveNumericaDeTamanhoErrado", "FOCODFC.CDX", "tamanho de chave",
                 [](std::string&, std::string& c) { c[CabecalhoTag(c) + 12] = 6; }}),
    [](const ::testing::TestParamInfo<CasoRuim>& i) { return std::string(i.param.nome); });

} // namespace
