#pragma once
// The narrow context a builder works with: what the operator chose for the run (operation,
// rectification, environment), the employer's number and table defaults, the data module with the
// payroll tables, the validation list and the progress line. The workflow owns one per run and
// reads back what the builders changed (the last event code and description, the record type, and
// the operation/group reset of the S-1000 removal case).
//
// The validation list is reached through TValidacoes, so the workflow can keep its lines wherever
// its window shows them; TListaValidacoes is the plain implementation with the prefix rule.
// Not thread-safe: one run, one thread.
#include "esocial/events/esS1000.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvex::payroll {
class TDMeSocial;
}

namespace tarvex::builders {

// Receives the missing or rejected values found while building.
class TValidacoes {
public:
    virtual ~TValidacoes() = default;
    // Records a missing value: nothing when `valor`, trimmed, is not empty.
    virtual void AdicionaValidacao(const std::string& campo, const std::string& valor,
                                   const std::string& descricao) = 0;
    // The event being built, used as the prefix of the lines that follow.
    virtual void DefineEvento(const std::string& codigo, const std::string& descricao) = 0;
};

// The validation list with the prefix rule: the first line of an event carries
// "Evento:" + code + " " + description + " ", the following ones as many blanks instead.
class TListaValidacoes : public TValidacoes {
public:
    void AdicionaValidacao(const std::string& campo, const std::string& valor, const std::string& descricao) override;
    void DefineEvento(const std::string& codigo, const std::string& descricao) override;
    // True when a line contains the text (searched from the last line back); never for "".
    bool ExisteValidacao(const std::string& texto) const;

    // memo_Validacoes: an empty line before every entry, as the window shows them.
    std::vector<std::string> Linhas;
    // The same entries, each ended by a carriage return; a run sends only while this is blank.
    std::string sMsgErro;
    std::string sEvento_Codigo;
    std::string sEvento_Descricao;

    void Clear() {
        Linhas.clear();
        sMsgErro.clear();
    }
};

// Operation of the radio group "Operação": the item index.
enum class TOperacao { Inclusao = 0, Alteracao = 1, Exclusao = 2 };

struct TContextoBuilder {
    TContextoBuilder(payroll::TDMeSocial& dm, TValidacoes& validacoes) : dm(dm), validacoes(validacoes) {}

    payroll::TDMeSocial& dm; // payroll tables, run registration
    TValidacoes& validacoes; // AdicionaValidacao

    // rdgOperacao index: 1 alteration, 2 exclusion, anything else inclusion.
    int operacao = 0;
    // rdgGrupo index (0 tables, 1 non-periodic, 2 periodic); the S-1000 removal resets it to 0.
    int grupo = 0;
    bool retificacao = false; // chb_Retificacao
    std::string recibo;       // edRecibo: the receipt a rectification cites
    bool ambienteHomologacao = false;
    std::string nrInscEmpregador; // edt_IDEMPREGADO (BuscaInscricaoEmpregador)
    std::string iniValidTabelas;  // edt_INI_VALIDAD_TABELAS, "AAAA-MM"
    std::string nomeEmpresa;      // edt_EMPRESANOME
    bool excluirS1000 = false;    // chkS1000Excluir
    TSoftwareHouse softwareHouse; // the installation's supplier

    // Progress: MostraAndamento of the workflow (called only while eMostraMsgAguarde is true) and a
    // plain line of the wait dialog. Either may be empty.
    bool eMostraMsgAguarde = true;
    std::function<void(const std::string&)> mostraAndamento;
    std::function<void(const std::string&)> linhaAguarde;

    // Set by each builder.
    std::string sEvento_Codigo;
    std::string sEvento_Descricao;
    int i_TIPO_REG = 0;
};

} // namespace tarvex::builders
