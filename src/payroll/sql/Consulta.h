#pragma once
// TConsulta: an SQL query over the DBF tables of a connection's folder, read with the same cursor
// operations as a table. The statement runs in SQLite with our tables as read-only virtual
// tables; the tables it names resolve against the folder (any case). Parameters are written
// ":name" and set by name (any case) as text or integer before Open.
//
//   TConsulta q(empresa);
//   q.SetSQL("select * from ES1210 WHERE PERAPUR =:xPerApur AND CPF = :xCPF");
//   q.ParamByName("xPerApur").SetAsString("2024-05");
//   q.ParamByName("xCPF").SetAsString("12345678909");
//   q.Open();
//   for (q.First(); !q.Eof(); q.Next()) ...
//
// Open runs the statement and keeps the result rows; the query owns them until Close. Result
// columns keep the type of the table column they come from (a date column reads AsDateTime);
// computed columns (SUM, constants) are numbers or texts.
#include "payroll/dbf/Conexao.h"
#include "payroll/dbf/ConjuntoDados.h"
#include "payroll/dbf/Valor.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvex::sql {

class TConsulta;

// A named parameter: holds the value assigned to it.
class TParametro {
public:
    explicit TParametro(std::string nome) : nome_(std::move(nome)) {}
    const std::string& Nome() const { return nome_; }
    void SetAsString(const std::string& v) { valor_ = dbf::TValor(v); }
    void SetAsInteger(std::int64_t v) { valor_ = dbf::TValor(static_cast<long long>(v)); }
    void SetValor(const dbf::TValor& v) { valor_ = v; }
    const dbf::TValor& Valor() const { return valor_; }

private:
    std::string nome_;
    dbf::TValor valor_;
};

class TConsulta : public dbf::TConjuntoDados {
public:
    TConsulta();
    explicit TConsulta(dbf::TConexao& conexao, std::string sql = {});
    ~TConsulta() override;

    void SetConexao(dbf::TConexao* conexao) { conexao_ = conexao; }
    // Changing the text closes the query and forgets the parameter values.
    void SetSQL(const std::string& sql);
    const std::string& SQL() const { return sql_; }
    // The parameter of that name (created on first use; case-insensitive).
    TParametro& ParamByName(const std::string& nome);

    void Open() override;
    void Close() override;
    dbf::TEstado State() const override;
    std::string Nome() const override { return "consulta"; }

    void First() override;
    void Next() override;
    void Last() override;
    void Prior() override;
    bool Eof() const override;
    bool Bof() const override;
    int RecordCount() override;
    const std::vector<dbf::TDefCampo>& Campos() const override;
    dbf::TValor LeValor(int campo) const override;
    bool CampoVazio(int campo) const override;

    struct Impl;

private:
    dbf::TConexao* conexao_ = nullptr;
    std::string sql_;
    std::vector<TParametro> params_;
    std::unique_ptr<Impl> impl_;
};

} // namespace tarvex::sql
