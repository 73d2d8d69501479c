/*
 * Copies ES_HIST rows that have a return code and are not yet marked into the installation's
 * remote table, then marks them locally. Exporta_Es_Hist_Web drives the whole run. It first checks
 * that the server is reachable, then AbreTabelasBD connects and has UCAfterConnect create missing
 * tables, ExportaDadosWeb loads the query's rows in one transaction, and finally the loaded rows
 * get ST_WEB "S". Row values come from LinhaRemota in the order of ColunasHistorico, which also
 * fixes the column list and the key of the DELETE. Progress is recorded in resumo, and failures go
 * to OnErro.
 */
#include "payroll/web/TExportaWeb.h"

#include "common/Utf8.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/sql/Consulta.h"

#include <algorithm>
#include <cctype>

namespace tarvex::payroll {

namespace {

// With 450 rows the load runs three DELETE/INSERT pairs: rows 0–199, 200–399 and 400–449.
constexpr std::size_t kLinhasPorComando = 200;

// Cuts a UTF-8 text to a number of characters (a varchar's width counts characters).
std::string Corta(const std::string& s, int largura) {
    if (largura <= 0 || utf8::Tamanho(s) <= static_cast<std::size_t>(largura)) return s;
    // Deslocamento gives the byte offset of the character at that position, so a multi-byte
    // character is never split; for example, "Situação" cut to 5 gives "Situa".
    return s.substr(0, utf8::Deslocamento(s, static_cast<std::size_t>(largura)));
}

// The comparison ignores ASCII case, so a listed "es_hist_a1b2c" counts as "ES_HIST_A1B2C".
bool MesmoNome(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Builds "CREATE TABLE name (", one "NAME definition," line per column, then "PRIMARY KEY
// (NO_REG)" and the closing charset clause.
std::string Script(const std::string& abertura, const std::vector<TColunaWeb>& colunas) {
    std::string s = abertura + "\n";
    for (const auto& c : colunas)
        s += std::string(c.nome) + " " + c.definicao + ",\n";
    s += "PRIMARY KEY (NO_REG)\n";
    // Texts travel as UTF-8; the table keeps them so whatever the database's default.
    s += ") DEFAULT CHARSET=utf8mb4";
    return s;
}

// Disconnects UC however the export leaves.
class DesconectaAoSair {
public:
    explicit DesconectaAoSair(TConexaoMysql& c) : c_(c) {}
    ~DesconectaAoSair() { c_.Desconecta(); }
    DesconectaAoSair(const DesconectaAoSair&) = delete;
    DesconectaAoSair& operator=(const DesconectaAoSair&) = delete;

private:
    TConexaoMysql& c_;
};

} // namespace

// The order is load order: the first three loaded columns (NO_COPIA, CNPJ_CPF, COD_REG) are the
// key that ExportaDadosWeb takes from each row. NO_REG is skipped, leaving 19 values per row.
const std::vector<TColunaWeb>& TExportaWeb::ColunasHistorico() {
    static const std::vector<TColunaWeb> colunas = {
        {"NO_REG", "MEDIUMINT NOT NULL AUTO_INCREMENT", 'A', 0, false},
        {"NO_COPIA", "varchar(6) NOT NULL", 'C', 6, false},
        {"CNPJ_CPF", "varchar(14) NOT NULL", 'C', 14, false},
        {"COD_REG", "INT(14) NOT NULL", 'I', 0, false},
        {"EMPRESA", "varchar(60) NOT NULL", 'C', 60, false},
        {"EVENTO", "varchar(15) NOT NULL", 'C', 15, false},
        {"TIPO", "varchar(15) NOT NULL", 'C', 15, false},
        {"TIPO_REG", "INT(14) NOT NULL", 'I', 0, false},
        {"REGISTRO", "varchar(06) NOT NULL", 'C', 6, false},
        {"OPCAO", "varchar(01) NOT NULL", 'C', 1, false},
        {"DATA", "date NOT NULL", 'D', 0, false},
        {"HORA", "varchar(08) NOT NULL", 'C', 8, false},
        {"MES_REF", "varchar(07) NULL", 'C', 7, true},
        {"PROTOCOLO", "varchar(35) NULL", 'C', 35, true},
        {"COD_RET", "varchar(05) NULL", 'C', 5, true},
        {"NR_RECIBO", "varchar(35) NULL", 'C', 35, true},
        {"NR_ID", "varchar(40) NULL", 'C', 40, true},
        {"VERS_LOTE", "varchar(15) NULL", 'C', 15, true},
        {"DESCRICAO", "varchar(200) NULL", 'C', 200, true},
        {"STATUS", "char(1) NULL", 'C', 1, true},
    };
    return colunas;
}

const std::vector<TColunaWeb>& TExportaWeb::ColunasLogHistorico() {
    // Every column is 'X', so this table is only created here and never loaded.
    static const std::vector<TColunaWeb> colunas = {
        {"NO_REG", "MEDIUMINT NOT NULL AUTO_INCREMENT", 'X', 0, false},
        {"CNPJ_EMP", "VARCHAR(18) NOT NULL", 'X', 18, false},
        {"COPIA", "VARCHAR(06) NOT NULL", 'X', 6, false},
        {"RAZAO", "VARCHAR(100) NOT NULL", 'X', 100, false},
        {"COMPUTADOR", "VARCHAR(20) NOT NULL", 'X', 20, false},
        {"USUARIO", "VARCHAR(20) NOT NULL", 'X', 20, false},
        {"TOT_EDOCS", "DOUBLE NOT NULL", 'X', 0, false},
        {"TOT_ENVIADOS", "INTEGER NOT NULL", 'X', 0, false},
        {"HISTORICO", "varchar(200) NULL", 'X', 200, true},
        {"DTHRENVIO", "TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP", 'X', 0, false},
        {"STATUS", "char(1) NULL", 'X', 1, true},
    };
    return colunas;
}

bool TExportaWeb::NomeTabelaValido(const std::string& nomeTabela) {
    const std::string prefixo = "ES_HIST_";
    // The name goes into SQL text, so only "ES_HIST_" plus exactly five upper-case letters or
    // digits (13 characters) passes; "ES_HIST_a1b2c" fails.
    if (nomeTabela.size() != prefixo.size() + 5 || nomeTabela.compare(0, prefixo.size(), prefixo) != 0) return false;
    for (std::size_t i = prefixo.size(); i < nomeTabela.size(); ++i) {
        const char c = nomeTabela[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

std::string TExportaWeb::ScriptTabelaHistorico(const std::string& nomeTabela) {
    if (!NomeTabelaValido(nomeTabela)) throw EMysqlErro("Nome de tabela web inválido: " + nomeTabela);
    return Script("CREATE TABLE " + nomeTabela + " (", ColunasHistorico());
}

std::string TExportaWeb::ScriptLogHistorico() {
    return Script("CREATE TABLE LOGHISTORICO    (", ColunasLogHistorico());
}

TExportaWeb::TExportaWeb(TDMeSocial& dm, TParametrosMysql parametros) : dm_(dm), parametros_(std::move(parametros)) {}

void TExportaWeb::Reporta(const std::string& texto) {
    if (OnErro) OnErro(texto);
}

sql::TConsulta& TExportaWeb::AbreConsultaExporta(const std::string& nomeCopia, const std::string& idEmpregador,
                                                 const std::string& empresa) {
    auto& q = ConsultaExporta();
    // The query is closed before its text and parameters change.
    q.Close();
    // Blank columns may read as NULL: the tests say what they mean for both.
    q.SetSQL("SELECT :xNoCopia as NO_COPIA, :xCnpjCpf as CNPJ_CPF, :xEmpresa as EMPRESA, HIST.* from ES_HIST HIST "
             "WHERE TRIM(COALESCE(HIST.COD_RET,''))<>'' AND COALESCE(HIST.ST_WEB,'')<>'S'");
    q.ParamByName("xNoCopia").SetAsString(nomeCopia);
    q.ParamByName("xCnpjCpf").SetAsString(idEmpregador);
    q.ParamByName("xEmpresa").SetAsString(empresa);
    q.Open();
    return q;
}

bool TExportaWeb::ChecaConectadoInternet() {
    return ServidorAlcancavel(parametros_.servidor, parametros_.porta, limiteAlcanceMs);
}

bool TExportaWeb::AbreTabelasBD() {
    // The flag tells UCAfterConnect to prepare the tables; it is cleared on both the success and
    // failure paths.
    dm_.bChecatabelas = true;
    try {
        UC.Conecta(parametros_);
        resumo.cifraTls = UC.CifraTls();
        UCAfterConnect();
        dm_.bChecatabelas = false;
        return true;
    } catch (const std::exception& e) {
        dm_.bChecatabelas = false;
        // A connection that opened but failed while creating tables is closed, so the object never
        // stays half-prepared.
        UC.Desconecta();
        Reporta(e.what());
        return false;
    }
}

void TExportaWeb::UCAfterConnect() {
    const bool checa = dm_.bChecatabelas;
    // The flag is cleared before the creation, so it does not stay set if the creation throws.
    dm_.bChecatabelas = false;
    if (checa) Cria_Tabela_BD_Mysql();
}

void TExportaWeb::Cria_Tabela_BD_Mysql() {
    const std::string nome = dm_.sNomeTabelaDocumento;
    // The table list is read once and serves both existence checks.
    const std::vector<std::string> tabelas = UC.Tabelas();
    auto existe = [&](const std::string& t) {
        for (const auto& x : tabelas)
            if (MesmoNome(x, t)) return true;
        return false;
    };
    if (!existe(nome)) {
        UC.ExecutaDireto(ScriptTabelaHistorico(nome));
        resumo.tabelasCriadas.push_back(nome);
    }
    if (!existe("LOGHISTORICO")) {
        UC.ExecutaDireto(ScriptLogHistorico());
        resumo.tabelasCriadas.push_back("LOGHISTORICO");
    }
}

std::vector<TValorMysql> TExportaWeb::LinhaRemota(sql::TConsulta& q) const {
    std::vector<TValorMysql> valores;
    for (const auto& c : ColunasHistorico()) {
        if (c.tipo == 'A' || c.tipo == 'X') continue;
        const int i = q.IndiceCampo(c.nome);
        // A column the history lacks: NULL where allowed, else the type's blank.
        if (i < 0) {
            if (c.nulo)
                valores.emplace_back(std::monostate{});
            else if (c.tipo == 'I')
                valores.emplace_back(std::int64_t{0});
            else if (c.tipo == 'D')
                valores.emplace_back(TDataMysql{});
            else
                valores.emplace_back(std::string());
            continue;
        }
        auto campo = q.Campo(i);
        switch (c.tipo) {
        case 'I':
            valores.emplace_back(campo.AsInteger());
            break;
        case 'D': {
            const TDateTime d = campo.AsDateTime();
            // An empty local date becomes the zero date, which the NOT NULL DATA column accepts.
            if (d.Vazia()) {
                valores.emplace_back(TDataMysql{});
            } else {
                const TDataHora x = d.Decodifica();
                valores.emplace_back(TDataMysql{x.ano, x.mes, x.dia});
            }
            break;
        }
        default: {
            const char t = campo.Tipo();
            // Numeric fields without decimals are sent as integer digits, so a value of 42 becomes
            // "42".
            std::string texto = (t == 'N' || t == 'F' || t == 'I') && campo.Def().decimais == 0
                                    ? std::to_string(campo.AsInteger())
                                    : campo.AsString();
            valores.emplace_back(Corta(texto, c.largura));
        }
        }
    }
    return valores;
}

bool TExportaWeb::ExportaDadosWeb() {
    try {
        auto& q = ConsultaExporta();
        // With no rows the server is not touched and the call still succeeds.
        if (q.RecordCount() > 0) {
            const std::string nome = dm_.sNomeTabelaDocumento;
            // The name is checked again because it is placed inside the statement text.
            if (!NomeTabelaValido(nome)) throw EMysqlErro("Nome de tabela web inválido: " + nome);
            std::string colunas, marcas;
            for (const auto& c : ColunasHistorico()) {
                if (c.tipo == 'A' || c.tipo == 'X') continue;
                colunas += std::string(colunas.empty() ? "" : ", ") + c.nome;
                marcas += marcas.empty() ? "?" : ", ?";
            }
            std::vector<std::vector<TValorMysql>> linhas;
            // All rows are read before the transaction starts, so a local read error never leaves
            // a remote transaction open.
            for (q.First(); !q.Eof(); q.Next())
                linhas.push_back(LinhaRemota(q));
            UC.IniciaTransacao();
            try {
                // A few statements per block of rows: the database may be far away. Rows of an
                // earlier load whose marks were lost are replaced, never doubled.
                for (std::size_t ini = 0; ini < linhas.size(); ini += kLinhasPorComando) {
                    const std::size_t fim = std::min(linhas.size(), ini + kLinhasPorComando);
                    std::string chaves, tuplas;
                    std::vector<TValorMysql> valoresChave, valores;
                    for (std::size_t i = ini; i < fim; ++i) {
                        chaves += std::string(i == ini ? "" : ", ") + "(?, ?, ?)";
                        tuplas += std::string(i == ini ? "" : ", ") + "(" + marcas + ")";
                        // NO_COPIA, CNPJ_CPF and COD_REG lead the column list.
                        valoresChave.insert(valoresChave.end(), linhas[i].begin(), linhas[i].begin() + 3);
                        valores.insert(valores.end(), linhas[i].begin(), linhas[i].end());
                    }
                    // Deleting the same (NO_COPIA, CNPJ_CPF, COD_REG) keys first lets the load be
                    // repeated without duplicate rows.
                    UC.Prepara("DELETE FROM `" + nome + "` WHERE (NO_COPIA, CNPJ_CPF, COD_REG) IN (" + chaves + ")")
                        .Executa(valoresChave);
                    UC.Prepara("INSERT INTO `" + nome + "` (" + colunas + ") VALUES " + tuplas).Executa(valores);
                }
                const int carregadas = static_cast<int>(linhas.size());
                UC.Confirma();
                // The counter changes only after a successful commit.
                resumo.linhasCarregadas += carregadas;
            } catch (...) {
                // Any failure rolls back, and rethrowing lets the outer catch report it and return
                // false.
                UC.Desfaz();
                throw;
            }
        }
        return true;
    } catch (const std::exception& e) {
        Reporta(std::string("ExportaDadosWeb\r") + e.what());
        return false;
    }
}

bool TExportaWeb::Exporta_Es_Hist_Web() {
    if (!ChecaConectadoInternet()) {
        // An unreachable server is an operator message, not an error report.
        if (OnMensagem) OnMensagem(kSemInternet);
        return false;
    }
    // UC is disconnected on every way out, including a throw while marking.
    DesconectaAoSair desconecta(UC);
    bool marcou = false;
    if (AbreTabelasBD() && ExportaDadosWeb()) {
        // Only what the committed load holds is marked.
        UC.Desconecta();
        auto& q = ConsultaExporta();
        auto& hist = dm_.adst_ES_HIST();
        for (q.First(); !q.Eof(); q.Next()) {
            const auto codReg = static_cast<long long>(q.Campo("COD_REG").AsInteger());
            // Rows no longer found by COD_REG in ES_HIST are skipped.
            if (!hist.Locate("COD_REG", dbf::TValor(codReg))) continue;
            hist.Edit();
            try {
                hist.Campo("ST_WEB").SetAsString("S");
                hist.Post();
            } catch (...) {
                // A failed post cancels the edit so the table does not stay in edit mode, and the
                // error goes on to the caller.
                hist.Cancel();
                throw;
            }
            marcou = true;
            ++resumo.linhasMarcadas;
        }
    }
    return marcou;
}

} // namespace tarvex::payroll
