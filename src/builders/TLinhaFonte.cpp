/*
 * TLinhaFonte builds a row snapshot. Le copies every column of a data set's current row, storing
 * either its value or, when reading it throws, the exception's message. Define overwrites or
 * appends one column. The readers find columns by name through Procura, and Exige turns a missing
 * column into EDbfErro naming the column and the row's origin.
 */
#include "builders/TLinhaFonte.h"

#include "common/eFuncoeseSocial.h"
#include "esocial/TabelaConversao.h"
#include "payroll/dbf/ConjuntoDados.h"
#include "payroll/dbf/ExcecoesDbf.h"

namespace tarvex::builders {

TLinhaFonte TLinhaFonte::Le(dbf::TConjuntoDados& dados) {
    TLinhaFonte l;
    l.origem_ = dados.Nome();
    const auto& campos = dados.Campos();
    l.colunas_.reserve(campos.size());
    for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
        TColuna c{campos[static_cast<std::size_t>(i)].nome, {}, std::nullopt};
        // A failing read keeps the column with an empty value and its message, so one malformed
        // field does not stop the rest of the row being read.
        try {
            c.valor = dados.LeValor(i);
        } catch (const std::exception& e) {
            c.erro = e.what();
        }
        l.colunas_.push_back(std::move(c));
    }
    return l;
}

void TLinhaFonte::Define(std::string_view coluna, dbf::TValor valor) {
    for (auto& c : colunas_)
        if (MesmoTexto(c.nome, coluna)) {
            c.valor = std::move(valor);
            // Clearing the error makes a column that failed to read become readable once it is
            // defined again.
            c.erro.reset();
            return;
        }
    // A new column's name is stored upper case, as the nome field expects.
    colunas_.push_back({Maiusculas(std::string(coluna)), std::move(valor), std::nullopt});
}

const TLinhaFonte::TColuna* TLinhaFonte::Procura(std::string_view coluna) const {
    for (const auto& c : colunas_)
        if (MesmoTexto(c.nome, coluna)) return &c;
    return nullptr;
}

const TLinhaFonte::TColuna& TLinhaFonte::Exige(std::string_view coluna) const {
    const TColuna* c = Procura(coluna);
    if (!c) throw dbf::EDbfErro("Campo " + std::string(coluna) + " não encontrado em " + origem_);
    return *c;
}

const dbf::TValor& TLinhaFonte::Valor(std::string_view coluna) const {
    return Exige(coluna).valor;
}

std::string TLinhaFonte::Texto(std::string_view coluna) const {
    const TColuna& c = Exige(coluna);
    // An unreadable column gives "" rather than its empty value's text, and Erro tells the two
    // cases apart.
    return c.erro ? std::string() : c.valor.AsString();
}

std::string TLinhaFonte::TextoOpcional(std::string_view coluna) const {
    return Tem(coluna) ? Texto(coluna) : std::string();
}

const std::string* TLinhaFonte::Erro(std::string_view coluna) const {
    const TColuna& c = Exige(coluna);
    return c.erro ? &*c.erro : nullptr;
}

} // namespace tarvex::builders
