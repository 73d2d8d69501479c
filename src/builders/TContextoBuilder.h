#pragma once
// The frame every builder works in. TContextoBuilder carries what the operator chose for the run
// (operation, rectification, environment), the employer's number and table defaults, the company
// record as a row value, the event container, the data module (run registration and look-ups), the
// validation list, the progress line and the clock of "today". The run owns one and reads back what
// the builders changed (the last event code and description, the record type, the group reset of
// the S-1000 removal case, and the events added with their run-table rows).
//
// The frame's functions do what every builder does the same way: the common start (what is being
// built, the progress line, the registration, the event added to its collection), the header of a
// table event, and the labelled readers, which turn an empty or malformed value into a validation
// line instead of ending the run.
//
// The validation list is reached through TValidacoes, so the run can keep its lines wherever its
// window shows them; TListaValidacoes is the plain implementation with the prefix rule.
// Not thread-safe: one run, one thread.
#include "builders/TLinhaFonte.h"
#include "common/Currency.h"
#include "common/TDateTime.h"
#include "esocial/eSocialEventos.h"
#include "esocial/events/esS1000.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::payroll {
class TDMeSocial;
}

namespace tarvex::builders {

// The most events one batch may carry (the service refuses larger batches).
inline constexpr int kMaxEventosLote = 50;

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

    // validacoes: an empty line before every entry, as the window shows them.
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

// An event added by the run, with its row of the run table (its Id goes there once generated).
struct TEventoGerado {
    std::size_t linha = 0;
    TTipoEvento tipo = TTipoEvento::teS1000;
    TeSocialEvento* evento = nullptr;
};

struct TContextoBuilder {
    TContextoBuilder(payroll::TDMeSocial& dm, TValidacoes& validacoes, TEventos& eventos)
        : dm(dm), validacoes(validacoes), eventos(eventos) {}

    payroll::TDMeSocial& dm; // run registration, look-ups
    TValidacoes& validacoes; // AdicionaValidacao
    TEventos& eventos;       // the run's event container

    // rdgOperacao index: 1 alteration, 2 exclusion, anything else inclusion.
    int operacao = 0;
    // Batch group index (0 tables, 1 non-periodic, 2 periodic); the S-1000 removal resets it to 0.
    int grupo = 0;
    bool retificacao = false; // "Retificação"
    std::string recibo;       // the receipt a rectification cites
    bool ambienteHomologacao = false;
    std::string nrInscEmpregador; // the employer's number (BuscaInscricaoEmpregador)
    std::string iniValidTabelas;  // default start of validity of the tables, "AAAA-MM"
    std::string nomeEmpresa;      // the company name
    bool excluirS1000 = false;    // "Excluir S1000"
    TSoftwareHouse softwareHouse; // the installation's supplier
    // The company record (DADOS), read once for the run.
    TLinhaFonte empresa;
    // "Today" for the builders; the run's clock (tests fix it).
    std::function<TDateTime()> hoje = [] { return TDateTime::Hoje(); };

    // Progress: MostraAndamento of the run (called only while eMostraMsgAguarde is true) and a
    // plain line of the wait dialog. Either may be empty.
    bool eMostraMsgAguarde = true;
    std::function<void(const std::string&)> mostraAndamento;
    std::function<void(const std::string&)> linhaAguarde;

    // Set by the common start of each builder.
    std::string sEvento_Codigo;
    std::string sEvento_Descricao;
    int i_TIPO_REG = 0;
    std::string chave; // the record's key as registered

    // The events the run added, in order.
    std::vector<TEventoGerado> gerados;

    // A row of another dataset by key (a look-up the builder asks for): the row of `conjunto`
    // whose `coluna` equals the key, read once; nothing when there is none. The look-up moves
    // that dataset's cursor: never ask it of the dataset being walked.
    std::optional<TLinhaFonte> Busca(const std::string& conjunto, const std::string& coluna, const std::string& chave);
};

// rdgOperacao: 1 alteration, 2 exclusion, any other index inclusion.
int Operacao(const TContextoBuilder& ctx);
TModoLancamento Modo(const TContextoBuilder& ctx);

// The common start of every builder: sets what is being built (event code, description, record
// type), writes the progress line, registers the event for the run with the record's key (the key
// column of the event's registry line, read from `linha`) and adds the event to its collection.
// `tipoReg` chooses among the record types of an event (0: its first).
TeSocialEvento& IniciaEvento(TContextoBuilder& ctx, TTipoEvento tipo, const TLinhaFonte& linha,
                             const std::string& descricao, int tipoReg = 0);
template <class TEvento>
TEvento& Inicia(TContextoBuilder& ctx, TTipoEvento tipo, const TLinhaFonte& linha, const std::string& descricao,
                int tipoReg = 0) {
    return static_cast<TEvento&>(IniciaEvento(ctx, tipo, linha, descricao, tipoReg));
}

// The header of a table event: identifier placeholder, the record key as sequence (none when
// `sequencial` is false: a random one), ideEvento, ideEmpregador and the operation.
void Cabecalho(const TContextoBuilder& ctx, TEventoTabela& e, bool sequencial = true);

// The validity of a table record: the company's default start when its own is blank; the end only
// when filled.
void Validade(const TContextoBuilder& ctx, const TLinhaFonte& linha, const char* colIni, const char* colFim,
              std::string& iniValid, std::string& fimValid);

// Labelled readers. A malformed value adds "<rotulo> inválido: <texto>" and gives 0 (an empty
// date); an empty one adds "<rotulo> não informado" when `obrigatorio`.
int LeInteiro(TContextoBuilder& ctx, const TLinhaFonte& linha, std::string_view coluna, const std::string& rotulo,
              bool obrigatorio = false);
Currency LeValor(TContextoBuilder& ctx, const TLinhaFonte& linha, std::string_view coluna, const std::string& rotulo,
                 bool obrigatorio = false);
TDateTime LeData(TContextoBuilder& ctx, const TLinhaFonte& linha, std::string_view coluna, const std::string& rotulo,
                 bool obrigatorio = true);
// "S" is yes, any other text no.
tpSimNao SimNao(const std::string& texto);

// Position of a text in a list of codes, or -1.
int Posicao(const std::string& texto, std::initializer_list<const char*> lista);

} // namespace tarvex::builders
