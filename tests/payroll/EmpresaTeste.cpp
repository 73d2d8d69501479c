/*
 * Builds a payroll system on disk for tests: a temporary folder with the company FIRMA01 and
 * FIRMA0, both created from the same fixed list of tables and CDX tags. Each folder is seeded with
 * one record in DADOS and one in ES_1000. Tests then append, edit, locate and list records through
 * the engine. Inclui looks up the table in the same list so that appends also update its index
 * files. The destructor removes the whole folder.
 */
#include "payroll/EmpresaTeste.h"

#include "payroll/dbf/Conexao.h"
#include "payroll/dbf/Tabela.h"

#include <atomic>
#include <cctype>
#include <unistd.h>

namespace tarvex::teste {

namespace fs = std::filesystem;
using dbf::TDefCampo;
using dbf::TDefTag;

namespace {

// One tag and the CDX file that holds it; each tag in the list has its own file.
struct Indice {
    std::string arquivo;
    TDefTag tag;
};

struct DefTabela {
    std::string arquivo;
    std::vector<TDefCampo> campos;
    std::vector<Indice> indices;
};

// Text column of the given width.
TDefCampo C(const char* n, int t) {
    return {n, 'C', t, 0};
}
// Numeric column of the given width with no decimals.
TDefCampo N(const char* n, int t) {
    return {n, 'N', t, 0};
}
// Date column, always eight wide.
TDefCampo D(const char* n) {
    return {n, 'D', 8, 0};
}
Indice I(const char* arquivo, const char* tag, const char* expr) {
    return {arquivo, {tag, expr, "", false, false}};
}

// Built once on first call and shared by CriaTabelas, for the layout, and Inclui, for the index
// files to keep up to date.
const std::vector<DefTabela>& Tabelas() {
    static const std::vector<DefTabela> t = {
        {"DADOS.dbf",
         {C("EMPRESA", 40), C("CGC", 18), C("CNAE", 7), C("RESP_BU", 40), C("CPF_BU", 11), C("FONE_BU", 15),
          C("EMAIL_BU", 60), C("EDINI_TAB", 7), D("DT_INIES"), C("MES_FO", 7), C("ESOCIAL", 1), C("ARQ_ENT", 1),
          C("ARQ_EVE", 1), C("ARQ_FUN", 1), C("ARQ_HOR", 1), C("ARQ_SID", 1)},
         {}},
        {"ES_1000.dbf", {N("NO_REG", 6), C("CLASSTRIB", 2), C("NATJURID", 4), N("CDES_REG", 8)}, {}},
        {"ES_HIST.dbf",
         {N("COD_REG", 8), C("EVENTO", 10), C("TIPO", 30), N("TIPO_REG", 3), C("REGISTRO", 10), N("OPCAO", 1),
          D("DATA"), C("HORA", 8), C("PROTOCOLO", 35), C("VERS_LOTE", 20), C("PERAPUR", 7), C("COD_RET", 8),
          C("NR_RECIBO", 40), C("DESCRICAO", 200), C("ST_WEB", 1), C("MES_REF", 7), C("NR_ID", 40), C("STATUS", 10)},
         {I("ESCODHIS.CDX", "ESCODHIS", "COD_REG"),
          I("ESREGHIS.CDX", "ESREGHIS", "STR(TIPO_REG,3)+REGISTRO+STR(COD_REG,8)")}},
        {"ES_HINFB.dbf", {N("COD_REG", 8), C("CODIGO", 10)}, {I("ESCODHFB.CDX", "ESCODHFB", "COD_REG")}},
        {"ES_HINFC.dbf", {N("COD_REG", 8), C("CODIGO", 10)}, {I("ESCODHFC.CDX", "ESCODHFC", "COD_REG")}},
        {"ES_PROCJ.dbf", {N("COD_REG", 6), C("NRPROC", 20), N("CDES_REG", 8)}, {}},
        {"ES_PROFS.dbf", {C("CODIGO", 5)}, {}},
        {"ES_1005.dbf", {N("NO_REG", 6), N("CDES_REG", 8)}, {}},
        {"ES_1020.dbf", {N("NO_REG", 6), N("CDES_REG", 8)}, {}},
        {"FUNCIONA.dbf",
         {N("CODIGO_FUN", 6), C("NOME_FUN", 40), D("DATA_ADM"), N("CDES_REG", 8), C("REG_PRELIM", 40)},
         {I("FOCODFUN.CDX", "FOCODFUN", "CODIGO_FUN"), I("FODATFUN.CDX", "FODATFUN", "DTOS(DATA_ADM)"),
          I("FONOMFUN.CDX", "FONOMFUN", "NOME_FUN")}},
        {"FODEPEND.dbf", {N("CODIGO_FUN", 6), C("NOME_DEP", 40)}, {I("FOCODDEP.CDX", "FOCODDEP", "CODIGO_FUN")}},
        {"FUNAFA.dbf",
         {N("CODIGO_AFA", 6), N("CODIGO_FUN", 6), N("CDES_REG", 8)},
         {I("FOCODAFA.CDX", "FOCODAFA", "CODIGO_AFA"), I("FOFUNAFA.CDX", "FOFUNAFA", "CODIGO_FUN")}},
        {"FORECISA.dbf", {N("CODFUN_REC", 6), N("CDES_REG", 8)}, {I("FOCODREC.CDX", "FOCODREC", "CODFUN_REC")}},
        {"FO_AVISOP.dbf", {N("CODIGO_FUN", 6)}, {}},
        {"FOCADAUT.dbf", {N("CODCAD_AUT", 6), N("CDES_REG", 8)}, {I("FOCCDAUT.CDX", "FOCCDAUT", "CODCAD_AUT")}},
        {"FOAUTONO.dbf",
         {C("CODAUT_AUT", 5), C("NOME_AUT", 40), N("CDES_REG", 8)},
         {I("FOCODAUT.CDX", "FOCODAUT", "CODAUT_AUT"), I("FONOMAUT.CDX", "FONOMAUT", "NOME_AUT")}},
        {"SECAO.dbf", {N("CODIGO_SEC", 4), C("NOME_SEC", 30)}, {I("FOCODSEC.CDX", "FOCODSEC", "CODIGO_SEC")}},
        {"FOTABESC.dbf", {N("COD_ESC", 4), N("CDES_REG", 8)}, {}},
        {"FOENTIDA.dbf", {N("CODIGO_ENT", 4)}, {I("FOCODENT.CDX", "FOCODENT", "CODIGO_ENT")}},
        {"EVENTOS.dbf",
         {N("CODIGO_EVE", 4), C("DESCRI_EVE", 30), N("CDES_REG", 8)},
         {I("FOCODEVE.CDX", "FOCODEVE", "CODIGO_EVE"), I("FODESEVE.CDX", "FODESEVE", "DESCRI_EVE")}},
        {"FOPLANO.dbf", {N("CODIGO_EVE", 4)}, {I("FOCODPLA.CDX", "FOCODEVE", "CODIGO_EVE")}},
        {"FUNCAO.dbf",
         {N("COD_FUNC", 4), C("NOME_FUNC", 30), N("CDES_REG", 8)},
         {I("FOCODFC.CDX", "FOCODFC", "COD_FUNC"), I("FONOMFC.CDX", "FONOMFC", "NOME_FUNC")}},
        {"FOHORAR.dbf", {N("COD_HOR", 4)}, {I("FOCODHOR.CDX", "FOCODHOR", "COD_HOR")}},
        {"FOHORESC.dbf", {N("COD_HOR", 4), N("COD_ESC", 4), N("DIA_ESC", 1)}, {}},
        {"SINDICAT.dbf", {N("CODIGO_SID", 4)}, {I("FOCODSID.CDX", "FOCODSID", "CODIGO_SID")}},
    };
    return t;
}

fs::path PastaTemporaria(const std::string& nome) {
    // Atomic, so objects built in the same process with the same name get distinct folders. The
    // second "oraculos" in process 4242 gets "tarvex-oraculos-4242-1".
    static std::atomic<int> contador{0};
    fs::path p = fs::temp_directory_path() /
                 ("tarvex-" + nome + "-" + std::to_string(::getpid()) + "-" + std::to_string(contador++));
    // Leftovers from an earlier run are removed, then the folder is created empty.
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

} // namespace

// Each table is created, then opened once to add its tags and closed before the next table. Tables
// without indices are only created.
void EmpresaTeste::CriaTabelas(const fs::path& pasta) {
    fs::create_directories(pasta);
    for (const auto& t : Tabelas()) {
        dbf::TTabela::Cria(pasta / t.arquivo, t.campos);
        if (t.indices.empty()) continue;
        dbf::TTabela tab;
        tab.AbreArquivo(pasta / t.arquivo);
        for (const auto& i : t.indices)
            tab.CriaTag(i.arquivo, i.tag);
        tab.Close();
    }
}

// The tables must exist before Inclui can append to them. Both folders receive the same seed
// records.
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
        Inclui(pasta, "ES_1000.dbf", {{"NO_REG", 1}, {"CLASSTRIB", "99"}, {"NATJURID", "2062"}, {"CDES_REG", 0}});
    }
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
EmpresaTeste::~EmpresaTeste() {
    std::error_code ec;
    fs::remove_all(sistema, ec);
}

// Edits the first record of DADOS in FIRMA01 only. It relies on the record the constructor
// appended.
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

// Opens the table through a connection, with all of its tag files, so the appended record also
// enters every index.
void EmpresaTeste::Inclui(const fs::path& pasta, const std::string& tabela,
                          const std::map<std::string, dbf::TValor>& valores) {
    dbf::TConexao c(pasta);
    c.Connect();
    std::vector<std::string> indices;
    auto maiusculas = [](std::string x) {
        for (char& ch : x)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return x;
    };
    // Names are compared in upper case, so "foaUTONO.DBF" finds the FOAUTONO.dbf entry. A table
    // missing from the list opens with no index files.
    for (const auto& t : Tabelas())
        if (maiusculas(t.arquivo) == maiusculas(tabela))
            for (const auto& i : t.indices)
                indices.push_back(i.arquivo);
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
    // Only the first record that matches is read. When none matches, an empty TValor is returned
    // and the table is left to its destructor.
    if (!t.Locate(chave, std::vector<dbf::TValor>{valorChave})) return {};
    auto v = t.Campo(coluna).Valor();
    t.Close();
    return v;
}

// Reads every record in file order as column-name-to-text maps.
std::vector<std::map<std::string, std::string>> EmpresaTeste::Registros(const fs::path& pasta,
                                                                        const std::string& tabela) {
    std::vector<std::map<std::string, std::string>> r;
    dbf::TTabela t;
    t.AbreArquivo(pasta / tabela);
    for (t.First(); !t.Eof(); t.Next()) {
        std::map<std::string, std::string> m;
        for (int i = 0; i < t.FieldCount(); ++i)
            m[t.Campo(i).Nome()] = t.Campo(i).AsString();
        r.push_back(std::move(m));
    }
    return r;
}

} // namespace tarvex::teste
