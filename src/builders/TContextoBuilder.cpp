/*
 * Holds what every event builder shares: the validation list that turns missing or invalid values
 * into prefixed lines, the look-up of a row by key, and the steps that start and fill an event. A
 * builder calls IniciaEvento first. That call finds the event's registry line, points the
 * validation list at the event, registers the run row in the history and sets ctx.chave, which
 * Cabecalho then reads for Sequencial. The labelled readers LeInteiro, LeValor and LeData do not
 * let bad data escape: they report it through the list and return the type's empty value.
 */
#include "builders/TContextoBuilder.h"

#include "builders/RegistroBuilders.h"
#include "builders/TraducoesCodigos.h"
#include "common/Conversoes.h"
#include "common/Excecoes.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"

#include <limits>
#include <stdexcept>

namespace tarvex::builders {

namespace {

// Characters (not bytes) of a UTF-8 text: the blanks that replace a prefix line up on screen.
std::size_t Caracteres(const std::string& s) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "Seção" is 7 bytes and 5
    // characters.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// No value: null, blanks, or the empty date.
bool Vazio(const dbf::TValor& v) {
    // A number is never empty, so a zero counts as a value; a text of blanks or the empty date
    // counts as empty.
    if (v.Nulo()) return true;
    if (const auto* t = std::get_if<std::string>(&v.Dado())) return Trim(*t).empty();
    if (const auto* d = std::get_if<TDateTime>(&v.Dado())) return d->Vazia();
    return false;
}

void Invalido(TContextoBuilder& ctx, const std::string& rotulo, const std::string& texto) {
    // Valor is passed empty, so AdicionaValidacao always keeps the line.
    ctx.validacoes.AdicionaValidacao(rotulo, "", "inválido: " + texto);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The validation list

void TListaValidacoes::DefineEvento(const std::string& codigo, const std::string& descricao) {
    sEvento_Codigo = codigo;
    sEvento_Descricao = descricao;
}

bool TListaValidacoes::ExisteValidacao(const std::string& texto) const {
    // An empty text matches nothing, so with no event set no line counts as carrying the prefix.
    if (texto.empty()) return false;
    for (auto i = Linhas.rbegin(); i != Linhas.rend(); ++i)
        if (i->find(texto) != std::string::npos) return true;
    return false;
}

void TListaValidacoes::AdicionaValidacao(const std::string& campo, const std::string& valor,
                                         const std::string& descricao) {
    // Callers pass the field's value: a non-blank one means nothing is missing, and no line is
    // added.
    if (!Trim(valor).empty()) return;
    std::string prefixo;
    if (!sEvento_Codigo.empty()) prefixo = "Evento:" + sEvento_Codigo + " " + Trim(sEvento_Descricao) + " ";
    std::string linha = campo + (descricao.empty() ? std::string(" não informado") : " " + Trim(descricao));
    // The first line of an event carries the prefix; later ones get as many blanks as the prefix
    // has characters. With the description Função, "Evento:S-1030 Função " is 21 characters, so
    // the next line starts with 21 blanks. The prefix is looked for in every earlier line, so a
    // later event with the same code and description is indented too.
    if (ExisteValidacao(prefixo))
        linha = std::string(Caracteres(prefixo), ' ') + linha;
    else
        linha = prefixo + linha;
    // Each line is preceded by an empty entry in Linhas. sMsgErro gets only the text lines, each
    // ending in "\r".
    Linhas.emplace_back();
    Linhas.push_back(linha);
    sMsgErro += linha + "\r";
}

// ---------------------------------------------------------------------------------------------
// The frame

std::optional<TLinhaFonte> TContextoBuilder::Busca(const std::string& conjunto, const std::string& coluna,
                                                   const std::string& valor) {
    auto& ds = dm.Conjunto(conjunto);
    if (!ds.Active()) ds.Open();
    dbf::TValor v;
    // The dataset is opened if it was closed. The key text is first turned into a value of the
    // column; a key that does not convert, or a value with no matching row, gives nullopt.
    if (!payroll::ValorDeChave(ds, coluna, valor, v) || !ds.Locate(coluna, {v})) return std::nullopt;
    return TLinhaFonte::Le(ds);
}

int Operacao(const TContextoBuilder& ctx) {
    // Any value other than 1 or 2 counts as 0, which Modo treats as inclusion.
    return ctx.operacao == 1 || ctx.operacao == 2 ? ctx.operacao : 0;
}

TModoLancamento Modo(const TContextoBuilder& ctx) {
    const int op = Operacao(ctx);
    return op == 1 ? TModoLancamento::mlAlteracao
                   : (op == 2 ? TModoLancamento::mlExclusao : TModoLancamento::mlInclusao);
}

TeSocialEvento& IniciaEvento(TContextoBuilder& ctx, TTipoEvento tipo, const TLinhaFonte& linha,
                             const std::string& descricao, int tipoReg) {
    const TRegistroBuilder* r = RegistroDe(tipo, tipoReg);
    // A missing registry line is a programming error, not bad data, so it raises instead of adding
    // a validation line.
    if (!r) throw std::logic_error("Evento " + TextoDe(tipo) + " sem linha no registro de builders");
    const std::string chave = *r->chave ? linha.Texto(r->chave) : std::string();
    ctx.sEvento_Codigo = r->codigo;
    ctx.sEvento_Descricao = descricao;
    ctx.i_TIPO_REG = r->tipoReg;
    ctx.validacoes.DefineEvento(r->codigo, descricao);
    if (ctx.eMostraMsgAguarde && ctx.mostraAndamento) ctx.mostraAndamento("");

    auto& historico = ctx.dm.historico;
    if (r->unico) {
        // One per batch: the new event replaces the earlier one, and its run row goes with it, so
        // that the history never records an event that was not sent.
        for (std::size_t i = ctx.gerados.size(); i-- > 0;) {
            if (ctx.gerados[i].tipo != tipo) continue;
            historico.RemoveRegistroGerado(ctx.gerados[i].linha);
            for (auto& g : ctx.gerados)
                if (g.linha > ctx.gerados[i].linha) --g.linha;
            ctx.gerados.erase(ctx.gerados.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (auto* colecao = ctx.eventos.Colecao(tipo)) colecao->Clear();
    }
    // Taken before registering, so it is the index the new run row gets.
    const std::size_t linhaExecucao = historico.vt_esENVIO.Linhas().size();
    // A type below 0 (S-3000) is never registered. In that case, or when registration returns
    // false, ctx.chave comes from historico.Chave and the event is not tracked in gerados.
    const bool registrado =
        r->tipoReg >= 0 &&
        historico.RegistraEventoGerado(Operacao(ctx), ctx.retificacao, r->tipoReg, r->tipoTexto, r->codigo, chave);
    ctx.chave = registrado ? historico.vt_esENVIO.Linhas().back().REGISTRO : historico.Chave(r->tipoReg, chave);
    TeSocialEvento& e = ctx.eventos.Adicionar(tipo);
    if (registrado) ctx.gerados.push_back({linhaExecucao, tipo, &e});
    return e;
}

void Cabecalho(const TContextoBuilder& ctx, TEventoTabela& e, bool sequencial) {
    e.Id = "1";
    // StrToIntDef turns a key of "000123" into 123 and a non-numeric key into 0.
    if (sequencial) e.Sequencial = StrToIntDef(ctx.chave, 0);
    e.ideEvento.TpAmb = ctx.ambienteHomologacao ? TpTpAmb::taProducaoRestrita : TpTpAmb::taProducao;
    e.ideEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    e.ideEvento.VerProc = "1.0";
    e.ideEmpregador.TpInsc = tpTpInsc::tiCNPJ;
    e.ideEmpregador.NrInsc = BuscaInscricaoEmpregador(ctx);
    e.ModoLancamento = Modo(ctx);
}

void Validade(const TContextoBuilder& ctx, const TLinhaFonte& linha, const char* colIni, const char* colFim,
              std::string& iniValid, std::string& fimValid) {
    const std::string ini = linha.Texto(colIni);
    // An empty start falls back to ctx.iniValidTabelas. An empty end leaves fimValid as the caller
    // had it.
    iniValid = TextoVazio(ini) ? ctx.iniValidTabelas : ini;
    const std::string fim = linha.Texto(colFim);
    if (!TextoVazio(fim)) fimValid = fim;
}

namespace {

// What the labelled readers share: a column that could not be read, or a value that does not
// convert, is "<rotulo> inválido: <texto>"; an empty one "<rotulo> não informado" when required.
// Both give T's empty value.
template <typename T, typename Converte>
T LeRotulado(TContextoBuilder& ctx, const TLinhaFonte& linha, std::string_view coluna, const std::string& rotulo,
             bool obrigatorio, Converte converte) {
    // Checks in this order: read error, then empty value, then conversion. A conversion that gives
    // nullopt or raises EConvertError is reported as invalid with the value's text.
    if (const std::string* erro = linha.Erro(coluna)) {
        Invalido(ctx, rotulo, *erro);
        return T{};
    }
    const dbf::TValor& v = linha.Valor(coluna);
    if (Vazio(v)) {
        if (obrigatorio) ctx.validacoes.AdicionaValidacao(rotulo, "", "");
        return T{};
    }
    try {
        if (std::optional<T> r = converte(v)) return *r;
    } catch (const EConvertError&) {
    }
    Invalido(ctx, rotulo, v.AsString());
    return T{};
}

} // namespace

int LeInteiro(TContextoBuilder& ctx, const TLinhaFonte& linha, std::string_view coluna, const std::string& rotulo,
              bool obrigatorio) {
    return LeRotulado<int>(ctx, linha, coluna, rotulo, obrigatorio, [](const dbf::TValor& v) -> std::optional<int> {
        const std::int64_t n = v.AsInteger();
        // A value outside the int range, such as 3000000000, is reported as invalid and read as 0.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(n);
    });
}

Currency LeValor(TContextoBuilder& ctx, const TLinhaFonte& linha, std::string_view coluna, const std::string& rotulo,
                 bool obrigatorio) {
    return LeRotulado<Currency>(ctx, linha, coluna, rotulo, obrigatorio,
                                [](const dbf::TValor& v) { return std::optional<Currency>(v.AsCurrency()); });
}

TDateTime LeData(TContextoBuilder& ctx, const TLinhaFonte& linha, std::string_view coluna, const std::string& rotulo,
                 bool obrigatorio) {
    return LeRotulado<TDateTime>(ctx, linha, coluna, rotulo, obrigatorio,
                                 [](const dbf::TValor& v) { return std::optional<TDateTime>(v.AsDateTime()); });
}

tpSimNao SimNao(const std::string& texto) {
    // Only an exact "S" is yes; "s", " S" and "" are all no.
    return texto == "S" ? tpSimNao::tpSim : tpSimNao::tpNao;
}

int Posicao(const std::string& texto, std::initializer_list<const char*> lista) {
    // Returns the zero-based index of the first exact match, or -1 when there is none:
    // Posicao("B", {"A", "B"}) is 1.
    int i = 0;
    for (const char* c : lista) {
        if (texto == c) return i;
        ++i;
    }
    return -1;
}

} // namespace tarvex::builders
