#pragma once
// TExportaWeb: the copy of the submission history to the installation's remote database (the web
// connection UC and the export routines of the data module). The rows of ES_HIST that have a
// return code and are not yet marked are loaded into the installation's table "ES_HIST_" + code
// and then marked locally with ST_WEB "S". The remote table and LOGHISTORICO are created when
// missing.
//
// The load is one transaction that first removes the rows already there for the same
// installation, employer and COD_REG, so a load broken half-way, or a crash between the remote
// commit and the local marking, never leaves a row twice; the local marks are written only after
// the commit. Texts longer than their remote column are cut to it.
//
// Connection settings (host, port, database, user, password, optional CA of the server) come in
// already read; this layer never reads the settings file or the keyring. The table name comes
// from the installation code and must be "ES_HIST_" + five letters or digits.
//
// Borrows the data module (its query adsq_ES_HISTExporta, the table ES_HIST, sNomeTabelaDocumento
// and bChecatabelas); not thread-safe.
#include "payroll/TDMeSocial.h"
#include "payroll/web/ConexaoMysql.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvex::payroll {

// One column of a remote table, in creation order.
struct TColunaWeb {
    const char* nome;
    const char* definicao; // SQL type and nullability
    char tipo;             // 'C' text, 'I' integer, 'D' date, 'A' numbered by the database, 'X' not loaded
    int largura;           // characters of a text column
    bool nulo;             // NULL allowed
};

// What one export did (for the command line and the tests).
struct TResumoExportaWeb {
    std::vector<std::string> tabelasCriadas;
    int linhasCarregadas = 0;
    int linhasMarcadas = 0;
    std::string cifraTls; // empty without TLS
};

class TExportaWeb {
public:
    static constexpr const char* kSemInternet = "Você esta sem conexão com a Internet, Sem Internet";
    static constexpr const char* kConsultaExporta = "adsq_ES_HISTExporta";

    TExportaWeb(TDMeSocial& dm, TParametrosMysql parametros);

    // Failures reported with the standard message (receives the text after its header).
    std::function<void(const std::string&)> OnErro;
    // Plain operator messages.
    std::function<void(const std::string&)> OnMensagem;
    // Time limit of the reachability test.
    int limiteAlcanceMs = 3000;

    static const std::vector<TColunaWeb>& ColunasHistorico();
    static const std::vector<TColunaWeb>& ColunasLogHistorico();
    // The creation scripts, one line per column.
    static std::string ScriptTabelaHistorico(const std::string& nomeTabela);
    static std::string ScriptLogHistorico();
    // True for "ES_HIST_" + five letters or digits.
    static bool NomeTabelaValido(const std::string& nomeTabela);

    // Builds and opens the export query: every ES_HIST row with a return code not yet marked, with
    // the installation code, the employer's id and the company name in front (bound values).
    sql::TConsulta& AbreConsultaExporta(const std::string& nomeCopia, const std::string& idEmpregador,
                                        const std::string& empresa);
    sql::TConsulta& ConsultaExporta() { return dm_.Consulta(kConsultaExporta); }

    // A real reachability test of the configured server (TCP, short time limit).
    bool ChecaConectadoInternet();
    // Connects UC with bChecatabelas set (the after-connect step prepares the tables). False after
    // an error, reported through OnErro.
    bool AbreTabelasBD();
    void UCAfterConnect();
    void Cria_Tabela_BD_Mysql();
    // Loads the export query into the remote table in one transaction. False after an error.
    bool ExportaDadosWeb();
    // Reachability, connection, load, then the local marks. True when some row was marked. UC is
    // disconnected on every way out; a failure of the marking itself reaches the caller.
    bool Exporta_Es_Hist_Web();

    TConexaoMysql UC;
    TResumoExportaWeb resumo;

private:
    void Reporta(const std::string& texto);
    std::vector<TValorMysql> LinhaRemota(sql::TConsulta& q) const;

    TDMeSocial& dm_;
    TParametrosMysql parametros_;
};

} // namespace tarvex::payroll
