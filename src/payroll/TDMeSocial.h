#pragma once
// TDMeSocial: the data module. One instance for the whole run; it owns the three payroll
// connections (company folder, shared tables folder "FIRMA0", system folder), every table and query
// of the catalogue and the submission history (THistoricoEnvios).
//
// The catalogue is data (CatalogoDMeSocial): each dataset's name, kind, file or SQL text, index
// files, active index, parameters, the connection it starts on and the placement family whose flag
// of DADOS may move it to the shared folder. Datasets are created closed; AbreEmpresa (app layer)
// sets the connection paths and opens DADOS and ES_1000, then AbreTabelas applies the placement
// flags and opens the start datasets in their fixed order.
//
// Failures: the routines that the program reports with its standard message call OnErro with the
// exception's text (the app layer wraps it into "Situação Atípica encontrado no Sistema" and shows
// it) and return false. Not thread-safe: used from the thread that drives the form model.
#include "common/TDateTime.h"
#include "payroll/THistoricoEnvios.h"
#include "payroll/dbf/Conexao.h"
#include "payroll/dbf/ConjuntoDados.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/sql/Consulta.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvex::payroll {

// A text cut to a column's width, in characters of the UTF-8 text the tables hold.
void CortaNaLargura(std::string& s, int largura);

enum class TTipoConjunto { Tabela, Consulta };
enum class TConexaoDM { Empresa, Compartilhada };
// Placement families: each is moved by one single-character flag of DADOS ("S" = shared folder).
enum class TFamilia { Nenhuma, ARQ_ENT, ARQ_EVE, ARQ_FUN, ARQ_HOR, ARQ_SID };

struct TItemCatalogo {
    std::string nome; // adst_/adsq_/ADSq_ name
    TTipoConjunto tipo = TTipoConjunto::Tabela;
    TConexaoDM conexao = TConexaoDM::Empresa; // connection before the flags are applied
    TFamilia familia = TFamilia::Nenhuma;
    std::string arquivoOuSql;            // table file name, or the SQL text of a query
    std::vector<std::string> indices;    // index files of a table
    std::string indiceAtivo;             // active index of a table ("" = physical order)
    std::vector<std::string> parametros; // named parameters of a query
    bool inicio = false;                 // opened by AbreTabelas
};

// Every table and query of the program, in catalogue order.
const std::vector<TItemCatalogo>& CatalogoDMeSocial();
// The placement flags in the order AbreTabelas applies them, with their column names.
const std::array<std::pair<TFamilia, const char*>, 5>& FlagsLocalizacao();
// The start datasets in the order AbreTabelas opens them.
const std::vector<std::string>& OrdemAbreTabelas();

class TDMeSocial {
public:
    // DataModuleCreate: every dataset created closed on its starting connection; the run table
    // active and empty; the connections disconnected.
    TDMeSocial();
    // DataModuleDestroy: closes every dataset (an edit in progress is cancelled, releasing the
    // single-user hold) and disconnects the company and shared connections.
    ~TDMeSocial();
    TDMeSocial(const TDMeSocial&) = delete;
    TDMeSocial& operator=(const TDMeSocial&) = delete;

    // Connections.
    dbf::TConexao adsceSocial_EMPRESA; // the company folder
    dbf::TConexao adsceSocial_TABELAS; // the shared tables folder
    dbf::TConexao adsc_RAIZ;           // the system folder

    // Values of the run shared with the workflow.
    std::string sPerApur;             // period of assessment "YYYY-MM"
    std::string sNomeCopia = "00001"; // installation code, five characters
    std::string sNomeTabelaDocumento; // "ES_HIST_" + installation code (web export)
    bool bChecatabelas = false;

    // Receives the exception text of every failure the routines report themselves.
    std::function<void(const std::string&)> OnErro;

    // Datasets of the catalogue by name. An unknown name is a programming error: std::out_of_range.
    dbf::TConjuntoDados& Conjunto(const std::string& nome);
    dbf::TTabela& Tabela(const std::string& nome);
    sql::TConsulta& Consulta(const std::string& nome);
    // The connection a dataset currently uses.
    const dbf::TConexao* ConexaoDe(const std::string& nome) const;
    bool ExisteConjunto(const std::string& nome) const { return conjuntos_.count(nome) != 0; }

    dbf::TTabela& adst_DADOS() { return Tabela("adst_DADOS"); }
    dbf::TTabela& adst_S1000() { return Tabela("adst_S1000"); }
    dbf::TTabela& adst_ES_HIST() { return Tabela("adst_ES_HIST"); }

    // Closes every dataset of a connection (or of both payroll connections) and disconnects it.
    void FechaConexao(dbf::TConexao& conexao);
    void FechaConexoes();

    // Step 1 of AbreTabelas: reads the five flags of the current DADOS record, in order, and sets
    // the connection of every dataset of each family ("S": shared folder; anything else: company).
    // Datasets are closed before they move. Throws when DADOS lacks a flag column.
    void AplicaFlagsLocalizacao();
    // Applies the flags, then opens the start datasets in order. The first failure stops the
    // sequence, is reported through OnErro and gives false.
    bool AbreTabelas();

    // The single-user hold: the first ES_1000 record in edit state for the whole run. True when
    // the table is in edit state afterwards; an edit refused because another process holds the
    // record gives false. An empty ES_1000 throws EDbfErro naming the table.
    bool TravaES1000();
    bool ES1000Travado() { return adst_S1000().State() == dbf::TEstado::dsEdit; }
    // Lets go of the hold for a while: ES_1000's first record is posted (when this process holds
    // it) so the table can move, and the hold is taken again when the scope ends, however it ends.
    // A hold that cannot be taken again is reported through OnErro.
    class TTravaLiberada {
    public:
        explicit TTravaLiberada(TDMeSocial& dm);
        ~TTravaLiberada();
        TTravaLiberada(const TTravaLiberada&) = delete;
        TTravaLiberada& operator=(const TTravaLiberada&) = delete;

    private:
        TDMeSocial& dm_;
        bool travado_;
    };

    // The submission history: the run table, ES_HIST, the marks of the source records, the
    // totalizer rows.
    THistoricoEnvios historico{*this};

private:
    struct TEntrada {
        const TItemCatalogo* item;
        std::unique_ptr<dbf::TConjuntoDados> dados;
        dbf::TConexao* conexao = nullptr;
    };
    void Reporta(const std::exception& e);
    void DefineConexao(TEntrada& e, dbf::TConexao& c);

    std::map<std::string, TEntrada> conjuntos_;
};

// Writes a text into a column by the column's type: a character column gets the text cut to its
// width, a numeric column its integer or decimal value, a date column the date of the short format;
// an empty text clears the column.
void EscreveTexto(dbf::TCampo campo, const std::string& texto);
// The Locate value of a text for a column: a number for numeric columns (nothing when the text is
// not a number), the text otherwise.
bool ValorDeChave(dbf::TConjuntoDados& dados, const std::string& coluna, const std::string& texto, dbf::TValor& valor);

} // namespace tarvex::payroll
