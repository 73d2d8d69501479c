#pragma once
// A connection to the remote history database (MariaDB Connector/C) and its prepared statements.
// TConexaoMysql owns the MYSQL handle and TComandoMysql the MYSQL_STMT handle, each from the moment
// it is made until destruction; both are move-only. Every value reaches the server as a bound
// parameter; only identifiers that the caller has already restricted (table names) are ever part
// of a statement's text.
//
// Failures throw EMysqlErro with the library's message (never the password). Not thread-safe: one
// connection per thread.
#include "common/SenhaProtegida.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct st_mysql;
struct st_mysql_stmt;

namespace tarvex::payroll {

class EMysqlErro : public std::runtime_error {
public:
    explicit EMysqlErro(const std::string& m, unsigned codigo = 0) : std::runtime_error(m), codigo_(codigo) {}
    // The server's or the library's error number (0 when not from the library).
    unsigned Codigo() const { return codigo_; }

private:
    unsigned codigo_;
};

// Where and as whom to connect. The password stays scrambled; it is revealed only for the moment
// of the connection.
struct TParametrosMysql {
    std::string servidor; // host name or address
    unsigned porta = 3306;
    std::string banco;
    std::string usuario;
    TSenhaProtegida senha;
    // A PEM file of the certificate authority of the server. Empty: TLS is used when the server
    // offers it (against eavesdropping only). Set: TLS is required and the server's certificate and
    // name are checked against it.
    std::string caTls;
    int limiteSegundos = 10; // connect, read and write time limits
};

// A date for a DATE column (all zeros = the zero date).
struct TDataMysql {
    int ano = 0, mes = 0, dia = 0;
};
// A bound value: NULL, an integer, a text (UTF-8) or a date.
using TValorMysql = std::variant<std::monostate, std::int64_t, std::string, TDataMysql>;

class TComandoMysql {
public:
    TComandoMysql(TComandoMysql&&) noexcept;
    TComandoMysql& operator=(TComandoMysql&&) noexcept;
    TComandoMysql(const TComandoMysql&) = delete;
    TComandoMysql& operator=(const TComandoMysql&) = delete;
    ~TComandoMysql();

    // Runs the statement with one value per "?" and returns the affected row count.
    std::uint64_t Executa(const std::vector<TValorMysql>& valores);

private:
    friend class TConexaoMysql;
    explicit TComandoMysql(st_mysql_stmt* stmt) : stmt_(stmt) {}
    st_mysql_stmt* stmt_ = nullptr;
};

class TConexaoMysql {
public:
    TConexaoMysql() = default;
    TConexaoMysql(TConexaoMysql&&) noexcept;
    TConexaoMysql& operator=(TConexaoMysql&&) noexcept;
    TConexaoMysql(const TConexaoMysql&) = delete;
    TConexaoMysql& operator=(const TConexaoMysql&) = delete;
    ~TConexaoMysql();

    // Connects with compression on, UTF-8 (utf8mb4) texts and the time limits of the parameters.
    // A connection already open is closed first.
    void Conecta(const TParametrosMysql& p);
    void Desconecta();
    bool Conectado() const { return mysql_ != nullptr; }
    // The TLS cipher in use, empty without TLS.
    std::string CifraTls() const;

    // A statement without parameters (DDL, transaction control).
    void ExecutaDireto(const std::string& sql);
    TComandoMysql Prepara(const std::string& sql);
    // Names of the tables of the current database.
    std::vector<std::string> Tabelas();

    void IniciaTransacao();
    void Confirma();
    // Rolls back; a broken connection is not an error here (the server drops the transaction).
    void Desfaz() noexcept;

private:
    [[noreturn]] void Falha(const std::string& onde);
    st_mysql* mysql_ = nullptr;
};

// True when a TCP connection to servidor:porta opens within the time limit (the address is
// resolved first). Never throws.
bool ServidorAlcancavel(const std::string& servidor, unsigned porta, int limiteMilissegundos);

} // namespace tarvex::payroll
