/*
 * Builds a throw-away payroll installation in a fresh temporary folder. The constructor creates
 * every layout table, with its index tags, in both the company folder and the shared folder, then
 * seeds one DADOS and one ES_1000 record in each through Inclui. Dados, Inclui, Le and Registros
 * each work on a table object of their own, opened for that call. This lets a test read back, with
 * a fresh table, what an earlier call wrote. The destructor removes the whole system folder and
 * ignores any error.
 */
#include "support/EmpresaTeste.h"

#include "payroll/EstruturaTabelas.h"
#include "payroll/dbf/Conexao.h"
#include "payroll/dbf/Tabela.h"

#include <atomic>
#include <unistd.h>

namespace tarvex::teste {

namespace fs = std::filesystem;

namespace {

// A throw-away company is not synced file by file.
dbf::TAmbienteDbf SemSincronizacao() {
    dbf::TAmbienteDbf a;
    a.sincroniza = false;
    return a;
}

// The name joins the given name, the process id and a per-process counter, e.g.
// "tarvex-empresa-1234-0" then "tarvex-empresa-1234-1". The atomic counter keeps two installations
// of one process apart even when they share a name, and remove_all clears a leftover folder with
// the same name.
fs::path PastaTemporaria(const std::string& nome) {
    static std::atomic<int> contador{0};
    fs::path p = fs::temp_directory_path() /
                 ("tarvex-" + nome + "-" + std::to_string(::getpid()) + "-" + std::to_string(contador++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

} // namespace

// Each table is created first. Only when its layout declares indices is it reopened to add each
// tag to its index file, so tables without indices skip the reopen.
void EmpresaTeste::CriaTabelas(const fs::path& pasta) {
    fs::create_directories(pasta);
    for (const auto& t : payroll::EstruturasTabelas()) {
        dbf::TTabela::Cria(pasta / t.arquivo, t.campos, TCodePage::cp850, SemSincronizacao());
        if (t.indices.empty()) continue;
        dbf::TTabela tab;
        tab.SetAmbiente(SemSincronizacao());
        tab.AbreArquivo(pasta / t.arquivo);
        for (const auto& i : t.indices)
            tab.CriaTag(i.arquivo, i.tag);
        tab.Close();
    }
}

// Both folders get the same tables and the same two seed records, so code that reads the shared
// folder finds the same company data as the company folder.
EmpresaTeste::EmpresaTeste(const std::string& nome) {
    sistema = PastaTemporaria(nome);
    empresa = sistema / "FIRMA01";
    firma0 = sistema / "FIRMA0";
    CriaTabelas(empresa);
    CriaTabelas(firma0);
    for (const auto& pasta : {empresa, firma0}) {
        Inclui(pasta, "DADOS.dbf",
               {{"EMPRESA", "COMERCIAL EXEMPLO LTDA"},
                {"CGC", "11222333000181"},
                {"CNAE", "4711302"},
                {"RESP_BU", "MARIA DA SILVA"},
                {"CPF_BU", "52998224725"},
                {"FONE_BU", "31-3333-4444"},
                {"EMAIL_BU", "folha@exemplo.com.br"},
                {"EDINI_TAB", ""},
                {"DT_INIES", TDateTime::Data(2018, 7, 1)},
                {"MES_FO", "05/2024"},
                {"ESOCIAL", "H"},
                {"ARQ_ENT", "N"},
                {"ARQ_EVE", "N"},
                {"ARQ_FUN", "N"},
                {"ARQ_HOR", "N"},
                {"ARQ_SID", "N"}});
        Inclui(pasta, "ES_1000.dbf",
               {{"NO_REG", 1},
                {"NMRAZAO", "COMERCIAL EXEMPLO LTDA"},
                {"NRINSC", "11222333000181"},
                {"CLASSTRIB", "99"},
                {"NATJURID", "2062"},
                {"CDES_REG", 0}});
    }
}

EmpresaTeste::~EmpresaTeste() {
    std::error_code ec;
    fs::remove_all(sistema, ec);
}

// Only the company folder's DADOS is edited; the copy in firma0 keeps the constructor's values.
// Columns left out of the map keep what they had.
void EmpresaTeste::Dados(const std::map<std::string, dbf::TValor>& valores) {
    dbf::TTabela t;
    t.AbreArquivo(empresa / "DADOS.dbf");
    t.First();
    t.Edit();
    for (const auto& [c, v] : valores)
        t.Campo(c).SetValor(v);
    t.Post();
    t.Close();
}

void EmpresaTeste::Inclui(const fs::path& pasta, const std::string& tabela,
                          const std::map<std::string, dbf::TValor>& valores) {
    // The table is opened through a connection with the index files of the layout named `tabela`,
    // so the append also writes its keys. A table with no known layout is opened with no index
    // files.
    dbf::TConexao c(pasta);
    c.Connect();
    std::vector<std::string> indices;
    if (const auto* e = payroll::EstruturaTabela(tabela)) indices = e->ArquivosIndice();
    dbf::TTabela t(c, tabela, indices);
    t.Open();
    t.Append();
    for (const auto& [col, v] : valores)
        t.Campo(col).SetValor(v);
    t.Post();
    t.Close();
}

dbf::TValor EmpresaTeste::Le(const fs::path& pasta, const std::string& tabela, const std::string& chave,
                             const dbf::TValor& valorChave, const std::string& coluna) {
    dbf::TTabela t;
    t.AbreArquivo(pasta / tabela);
    // When no record has `valorChave` in column `chave`, an empty TValor comes back.
    if (!t.Locate(chave, std::vector<dbf::TValor>{valorChave})) return {};
    auto v = t.Campo(coluna).Valor();
    t.Close();
    return v;
}

std::vector<std::map<std::string, std::string>> EmpresaTeste::Registros(const fs::path& pasta,
                                                                        const std::string& tabela) {
    std::vector<std::map<std::string, std::string>> r;
    dbf::TTabela t;
    t.AbreArquivo(pasta / tabela);
    for (t.First(); !t.Eof(); t.Next()) {
        std::map<std::string, std::string> m;
        // Every column becomes text through AsString, keyed by the column's name.
        for (int i = 0; i < t.FieldCount(); ++i)
            m[t.Campo(i).Nome()] = t.Campo(i).AsString();
        r.push_back(std::move(m));
    }
    return r;
}

} // namespace tarvex::teste
