// Payroll table subcommands: dbf listar/incluir/verificar/reindexar, sql, empresa-exemplo.
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "cli/Progresso.h"
#include "payroll/EstruturaTabelas.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "payroll/sql/Consulta.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>

namespace tarvex::cli {
namespace {

namespace fs = std::filesystem;
using dbf::TTabela;

// Index files for a table: the table layout's that exist beside it, plus those given on the command
// line (paths from the current folder). Giving files adds to the set; it never narrows it, so that
// a write maintains every index the table is known to have. The structural index opens with the
// table; a file named twice is opened once.
std::vector<std::string> Indices(const fs::path& arquivo, const std::vector<std::string>& dados) {
    // Collects absolute paths, so each index is located correctly whatever folder the table sits
    // in.
    std::vector<std::string> r;
    // The layout is looked up by the table's file name alone. When no layout is known, only the
    // files given on the command line are used.
    if (const auto* estrutura = payroll::EstruturaTabela(arquivo.filename().string())) {
        // A bare file name has an empty parent path, so the table's folder falls back to the
        // current folder.
        dbf::TConexao pasta(arquivo.parent_path().empty() ? fs::path(".") : arquivo.parent_path());
        for (const auto& i : estrutura->ArquivosIndice()) {
            std::error_code ec;
            // The error_code form of exists reports false instead of throwing, so an index that
            // cannot be checked counts as absent and is simply left out.
            if (fs::exists(pasta.Caminho(i, ".cdx"), ec)) r.push_back(fs::absolute(pasta.Caminho(i, ".cdx")).string());
        }
    }
    for (const auto& d : dados) {
        std::error_code ec;
        // If absolute fails, p stays empty and the exists check below reports the file as not
        // found, naming it as the user typed it.
        fs::path p = fs::absolute(d, ec);
        if (!fs::exists(p, ec))
            throw dbf::EDbfErro("Arquivo de índice " + d + " não encontrado", dbf::TTipoErroDbf::NaoEncontrado);
        r.push_back(p.string());
    }
    return r;
}

// Turns tabs, carriage returns and newlines into spaces, so a value such as "a\tb" prints as "a
// b". Each record then stays on one line and in its column.
std::string Celula(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

// Prints any data set, a table or a query result, as tab-separated text. The first line holds the
// field names, then there is one line per record.
void Imprime(dbf::TConjuntoDados& d) {
    const auto& campos = d.Campos();
    for (std::size_t i = 0; i < campos.size(); ++i)
        std::cout << (i ? "\t" : "") << campos[i].nome;
    std::cout << "\n";
    // First() rewinds before the loop, so all records are printed even if the cursor was moved
    // earlier.
    for (d.First(); !d.Eof(); d.Next()) {
        for (int i = 0; i < d.FieldCount(); ++i)
            std::cout << (i ? "\t" : "") << Celula(d.Campo(i).AsString());
        std::cout << "\n";
    }
}

// Runs a command body so that CLI11's own errors pass through unchanged. Any other std::exception
// is printed as "Erro: <message>" on the error output and turned into a CLI11 RuntimeError with
// exit code 1.
template <class F> void Executa(F f) {
    try {
        f();
    } catch (const CLI::Error&) {
        throw;
    } catch (const std::exception& e) {
        std::cerr << "Erro: " << e.what() << "\n";
        throw CLI::RuntimeError(1);
    }
}

// Options for every subcommand registered here. listar, incluir, verificar and reindexar all bind
// ARQUIVO and --indice to the same arquivo and indices fields. The defaults of funcionarios and
// semente are the ones the help text announces.
struct TOpcoesDbf {
    std::string arquivo;
    std::string ordem;
    std::vector<std::string> indices;
    std::vector<std::string> valores;
    std::string pasta;
    std::string sql;
    std::vector<std::string> params;
    int funcionarios = 20;
    unsigned semente = 2024;
};

} // namespace

void RegistraComandosDbf(CLI::App& app) {
    // Held by shared_ptr because the callbacks run after parsing, long after this function has
    // returned, and each lambda keeps the options alive.
    auto o = std::make_shared<TOpcoesDbf>();
    auto* dbfCmd = app.add_subcommand("dbf", "Tabelas DBF da folha: listar, incluir, verificar, reindexar");
    // The dbf command does nothing by itself: one of its subcommands must be named.
    dbfCmd->require_subcommand(1);

    auto* listar = dbfCmd->add_subcommand("listar", "Lista os registros (texto separado por tabulações)");
    listar->add_option("ARQUIVO", o->arquivo, "Tabela DBF")->required();
    listar->add_option("--ordem", o->ordem, "Tag do índice que dá a ordem")->option_text("TAG");
    listar->add_option("--indice", o->indices, "Arquivo de índice CDX")->option_text("ARQUIVO");
    listar->callback([o] {
        Executa([&] {
            TTabela t;
            // An empty --ordem is passed as given, and the table decides the order.
            t.AbreArquivo(o->arquivo, Indices(o->arquivo, o->indices), o->ordem);
            Imprime(t);
        });
    });

    auto* incluir = dbfCmd->add_subcommand("incluir", "Inclui um registro; os índices são mantidos");
    incluir->add_option("ARQUIVO", o->arquivo, "Tabela DBF")->required();
    incluir->add_option("VALORES", o->valores, "Valores do registro, cada um como CAMPO=VALOR")->required();
    incluir->add_option("--indice", o->indices, "Arquivo de índice CDX")->option_text("ARQUIVO");
    incluir->callback([o] {
        Executa([&] {
            TTabela t;
            t.AbreArquivo(o->arquivo, Indices(o->arquivo, o->indices));
            // Append opens a new record, the named fields are filled, and Post writes it. Fields
            // not named keep whatever Append gave them.
            t.Append();
            for (const auto& v : o->valores) {
                // The split is at the first '=', so "OBS=a=b" sets field OBS to "a=b". A value
                // with no '=' is refused before Post, and nothing is written.
                auto p = v.find('=');
                if (p == std::string::npos) throw dbf::EDbfErro("valor sem '=': " + v);
                t.Campo(v.substr(0, p)).SetAsString(v.substr(p + 1));
            }
            t.Post();
            // After Post, RecNo is the number of the record just added.
            std::cout << "Registro " << t.RecNo() << " incluído\n";
        });
    });

    auto* verificar = dbfCmd->add_subcommand("verificar", "Verifica os índices da tabela");
    verificar->add_option("ARQUIVO", o->arquivo, "Tabela DBF")->required();
    verificar->add_option("--indice", o->indices, "Arquivo de índice CDX")->option_text("ARQUIVO");
    verificar->callback([o] {
        Executa([&] {
            TTabela t;
            t.AbreArquivo(o->arquivo, Indices(o->arquivo, o->indices));
            auto problemas = t.VerificaIndices();
            // Tags the checker could not check are named and counted apart: the summary claims only
            // the checks that happened. A table with tags this program does not write is not
            // rebuilt here (the rebuild would be refused, or re-sort a tag for its writer).
            std::set<std::pair<std::string, std::string>> naoVerificadas;
            bool reconstroi = true;
            for (const auto& p : problemas) {
                std::cout << p.arquivo << (p.tag.empty() ? "" : " tag " + p.tag) << ": " << p.descricao << "\n";
                // Only TagNaoMantida marks a tag as not checked. A read-only tag was checked, but
                // it still blocks the suggestion to run dbf reindexar.
                if (p.tipo == dbf::TTipoProblema::TagNaoMantida) naoVerificadas.insert({p.arquivo, p.tag});
                if (p.tipo == dbf::TTipoProblema::TagNaoMantida || p.tipo == dbf::TTipoProblema::TagSomenteLeitura)
                    reconstroi = false;
            }
            // Worked case: 5 tags with 2 not maintained gives verificadas 3 and prints "Tags não
            // verificadas: 2 de 5". When no tag was checked, this line is skipped and the Integros
            // branch says so instead.
            const std::size_t total = t.Tags().size(), verificadas = total - naoVerificadas.size();
            if (!naoVerificadas.empty() && verificadas > 0)
                std::cout << "Tags não verificadas: " << naoVerificadas.size() << " de " << total << "\n";
            // Only damage fails the check.
            switch (dbf::Situacao(problemas)) {
            case dbf::TSituacaoIndices::Integros:
                // With zero tags at all, this takes the else branch and reports "Índices íntegros:
                // 0 tags".
                if (verificadas == 0 && total > 0)
                    std::cout << "Nenhuma tag verificada: " << total << " tags não mantidas\n";
                else
                    std::cout << "Índices íntegros: " << verificadas << " tags"
                              << (naoVerificadas.empty() ? "" : " verificadas") << "\n";
                break;
            case dbf::TSituacaoIndices::ReindexarNecessario:
                // Flushed so that the problem lines already written reach the output before the
                // failure message.
                std::cout.flush();
                if (!reconstroi)
                    Falha("Os índices precisam ser reconstruídos pelo programa que os gravou (há tags que o dbf "
                          "reindexar não reconstrói)");
                Falha("Os índices precisam ser reconstruídos (dbf reindexar)");
            case dbf::TSituacaoIndices::TabelaDanificada:
                std::cout.flush();
                Falha("A tabela está danificada");
            }
        });
    });

    auto* reindexar = dbfCmd->add_subcommand("reindexar", "Reconstrói todas as tags dos índices da tabela");
    reindexar->add_option("ARQUIVO", o->arquivo, "Tabela DBF")->required();
    reindexar->add_option("--indice", o->indices, "Arquivo de índice CDX")->option_text("ARQUIVO");
    reindexar->callback([o] {
        Executa([&] {
            TTabela t;
            t.AbreArquivo(o->arquivo, Indices(o->arquivo, o->indices));
            {
                // The progress display lives only for the Reindex call. The inner scope ends it
                // before the result line is printed.
                TProgresso progresso("Reindexando " + o->arquivo);
                t.Reindex();
            }
            std::cout << "Reindexadas " << t.Tags().size() << " tags\n";
        });
    });

    auto* sql = app.add_subcommand("sql", "Executa uma consulta SQL sobre as tabelas de uma pasta");
    // NaoVazio rejects an empty folder or query at parse time, before any connection is opened.
    sql->add_option("PASTA", o->pasta, "Pasta das tabelas")->required()->check(NaoVazio());
    sql->add_option("SQL", o->sql, "Comando SELECT")->required()->check(NaoVazio());
    sql->add_option("--param", o->params, "Parâmetro :nome da consulta (número inteiro ou texto)")
        ->option_text("NOME=VALOR");
    sql->callback([o] {
        Executa([&] {
            // The connection must be connected before the query is built on it.
            dbf::TConexao con(o->pasta);
            con.Connect();
            sql::TConsulta q(con, o->sql);
            for (const auto& p : o->params) {
                auto i = p.find('=');
                if (i == std::string::npos) throw dbf::EDbfErro("parâmetro sem '=': " + p);
                std::string v = p.substr(i + 1);
                // A value becomes an integer parameter only if it is all digits after an optional
                // leading '-', is not a lone "-", and has no leading zero. It must also be shorter
                // than 19 characters, so stoll cannot overflow. So "5000" and "-12" are integers,
                // while "007" and "00099" stay text and keep their zeros.
                bool inteiro = !v.empty() && v.size() < 19 &&
                               v.find_first_not_of("0123456789", v[0] == '-' ? 1 : 0) == std::string::npos &&
                               v != "-" && !(v.size() > 1 && v[0] == '0');
                if (inteiro)
                    q.ParamByName(p.substr(0, i)).SetAsInteger(std::stoll(v));
                else
                    q.ParamByName(p.substr(0, i)).SetAsString(v);
            }
            q.Open();
            Imprime(q);
        });
    });

    auto* ex = app.add_subcommand("empresa-exemplo", "Cria a pasta do sistema com FIRMA0 e a empresa FIRMA01");
    ex->add_option("PASTA", o->pasta, "Pasta do sistema a criar (nova ou vazia)")->required()->check(NaoVazio());
    // Inteiro rejects out-of-range counts during parsing, so CriaEmpresaExemplo never sees them.
    ex->add_option("--funcionarios", o->funcionarios, "Número de funcionários, de 1 a 1000000 (padrão 20)")
        ->option_text("N")
        ->check(Inteiro(1, 1000000));
    ex->add_option("--semente", o->semente, "Semente dos dados: a mesma semente gera os mesmos dados (padrão 2024)")
        ->option_text("N")
        ->check(Inteiro(0, 4294967295LL));
    ex->callback([o] {
        // A folder that already holds files is refused before anything is written: creating the
        // company there would mix its tables with what is there or stop half way.
        std::error_code ec;
        if (fs::exists(o->pasta, ec)) {
            if (!fs::is_directory(o->pasta, ec)) Falha("A pasta " + o->pasta + " é um arquivo; informe uma pasta nova");
            // If the folder cannot be opened, the iterator equals the end iterator with ec set. It
            // then passes this emptiness test and is caught by the ec check below.
            if (fs::directory_iterator(o->pasta, ec) != fs::directory_iterator())
                Falha("A pasta " + o->pasta + " já existe e não está vazia; informe uma pasta nova ou vazia");
            if (ec) Falha("Não foi possível ler a pasta " + o->pasta + ": " + ec.message());
        }
        // The folder checks above run outside Executa, so their messages are not prefixed with
        // "Erro:".
        Executa([&] {
            exemplo::TOpcoesExemplo op;
            op.funcionarios = o->funcionarios;
            op.semente = o->semente;
            {
                TProgresso progresso("Criando a empresa de exemplo");
                exemplo::CriaEmpresaExemplo(o->pasta, op);
            }
            // The company is reported as the FIRMA01 folder inside the system folder just created.
            std::cout << "Empresa de exemplo criada em " << (fs::path(o->pasta) / "FIRMA01").string() << "\n";
        });
    });
    // These examples are added to each subcommand's help text.
    Exemplos(ex, {"empresa-exemplo /tmp/quira --funcionarios 50",
                  "empresa-exemplo /srv/QUIRA   # depois: TARVEX_RAIZ=/srv tarvex-cli abrir '\\QUIRA\\FIRMA01'"});
    Exemplos(sql, {"sql /tmp/quira/FIRMA01 \"SELECT CODIGO_FUN, NOME_FUN FROM FUNCIONA WHERE SAL_CONT > :minimo\" "
                   "--param minimo=5000"});
    Exemplos(listar, {"dbf listar /tmp/quira/FIRMA01/FUNCIONA.dbf --ordem FOCODFUN"});
    Exemplos(incluir, {"dbf incluir /tmp/quira/FIRMA01/FUNCIONA.dbf CODIGO_FUN=00099 NOME_FUN=\"Ana Souza\""});
    Exemplos(verificar, {"dbf verificar /tmp/quira/FIRMA01/FUNCIONA.dbf"});
    Exemplos(reindexar, {"dbf reindexar /tmp/quira/FIRMA01/FUNCIONA.dbf"});
    Exemplos(dbfCmd, {"dbf listar /tmp/quira/FIRMA01/FUNCIONA.dbf", "dbf verificar /tmp/quira/FIRMA01/FUNCIONA.dbf"});
}

} // namespace tarvex::cli
