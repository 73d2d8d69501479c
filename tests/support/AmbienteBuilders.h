#pragma once
// What the builder tests share: source rows made from the one table layout (a one-row table of
// EstruturaTabelas, read back as the builder gets it), a builder frame over a fresh data module
// with the registry's record types, a signing component, and the checks every builder's case makes
// (its validation entries, its run registration, the header of a table event).
#include "builders/RegistroBuilders.h"
#include "builders/TContextoBuilder.h"
#include "builders/TLinhaFonte.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/Valor.h"
#include "support/AmbienteEventos.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvex::builders::teste {

using TLinha = std::map<std::string, dbf::TValor>;

// A row of a table file of the layout: `base` written into a one-row table made from the layout
// (so every name must be one of the layout's columns), read back, then the case's `mudancas` put
// over it. A change may name a column the layout lacks only when `opcionais` lists it (a column
// some installations have).
TLinhaFonte Linha(const std::string& arquivo, const TLinha& base, const TLinha& mudancas = {},
                  const std::vector<std::string>& opcionais = {});

// The base row of each table builder's cases: every required value filled, no validation line.
TLinha BaseS1000();
TLinha BaseS1005();
TLinha BaseS1010();
TLinha BaseS1020();
TLinha BaseS1030();
TLinha BaseS1050();
TLinha BaseS1070();

class Builders : public ::testing::Test {
protected:
    payroll::TDMeSocial dm;
    TListaValidacoes val;
    std::unique_ptr<TeSocialComponente> comp = tarvex::teste::NovoComponente(TVersaoeSocial::ve02_04_02);
    TContextoBuilder ctx{dm, val, comp->Eventos};
    std::vector<std::string> aguarde;

    void SetUp() override;
    TEventos& Ev() { return comp->Eventos; }
    // The operator's and the company's values of the fixture's frame into another one.
    void CopiaEscolhas(TContextoBuilder& para) const;
    // The validation entries without the event prefix (or the blanks that stand for it).
    std::vector<std::string> Entradas() const;
    // The one run registration row of the case.
    void ConfereRegistro(int tipoReg, const std::string& tipo, const std::string& evento, const std::string& chave,
                         int opcao = 1);
    void Reinicia();
    // The header every table builder fills.
    static void ConfereCabecalho(TEventoTabela& e, TModoLancamento modo = TModoLancamento::mlInclusao);
};

// A table-driven case of one builder: the row changes, the validation entries expected and what
// else to check on the event.
template <class TEvento> struct TCaso {
    const char* nome;
    TLinha linha;
    std::vector<std::string> entradas;
    std::function<void(TEvento&)> confere;
};

} // namespace tarvex::builders::teste
