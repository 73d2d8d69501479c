/*
 * Helpers and a fixture for the builder tests. `Linha` turns a table name and column values into a
 * `TLinhaFonte`. It creates a one-row dBase file from the registered layout in a folder from
 * `NovaPasta`, writes the base values, reads the row back, then applies the changes.
 * `Builders::SetUp` fills `dm` and `ctx` with a fixed employer, period and software house. The
 * checks then read what a builder left in the history (`vt_esENVIO`) and the validation list.
 * `Reinicia` clears one build's output so several builds can run in one test.
 */
#include "AmbienteBuilders.h"

#include "common/eFuncoeseSocial.h"
#include "payroll/EstruturaTabelas.h"
#include "payroll/dbf/Tabela.h"

#include <algorithm>
#include <filesystem>

namespace tarvex::builders::teste {

namespace fs = std::filesystem;

TLinhaFonte Linha(const std::string& arquivo, const TLinha& base, const TLinha& mudancas,
                  const std::vector<std::string>& opcionais) {
    const payroll::TEstruturaTabela* e = payroll::EstruturaTabela(arquivo);
    if (!e) throw std::runtime_error("tabela fora das estruturas: " + arquivo);
    const fs::path p = fs::path(tarvex::teste::NovaPasta("fonte")) / e->arquivo;
    dbf::TTabela::Cria(p, e->campos);
    dbf::TTabela t;
    t.AbreArquivo(p);
    t.Append();
    for (const auto& [k, v] : base)
        t.Campo(k).SetValor(v);
    t.Post();
    t.First();
    // The row is read back after `Post`, so the builder sees the values as the table stored them,
    // not as they were given.
    TLinhaFonte l = TLinhaFonte::Le(t);
    for (const auto& [k, v] : mudancas) {
        // A change may touch only a column the row has or one listed in `opcionais`. Any other
        // name throws, so a misspelt column fails the test instead of being silently added.
        if (!l.Tem(k) && std::find(opcionais.begin(), opcionais.end(), k) == opcionais.end())
            throw std::runtime_error("coluna " + k + " fora da estrutura de " + arquivo);
        l.Define(k, v);
    }
    return l;
}

void Builders::SetUp() {
    dm.historico.DefineTipos(TiposRegistro());
    dm.sPerApur = "2024-05";
    ctx.nrInscEmpregador = "11222333000181";
    ctx.iniValidTabelas = "2017-12";
    ctx.nomeEmpresa = "Indústria Exemplo Ltda";
    ctx.softwareHouse.CnpjSoftHouse = "11444777000161";
    ctx.softwareHouse.NmRazao = "Tarvex Sistemas Ltda";
    ctx.softwareHouse.NmCont = "Suporte Tarvex";
    ctx.softwareHouse.Telefone = "1132221111";
    ctx.softwareHouse.email = "suporte@tarvex.exemplo.com.br";
    ctx.empresa = Linha("DADOS.dbf", {{"EMPRESA", "Indústria Exemplo Ltda"}, {"CGC", "11.222.333/0002-62"}});
    // The lambda captures `this`, so progress lines sent through `ctx` land in the fixture's
    // `aguarde`. `ctx` must not be used after the fixture is gone.
    ctx.linhaAguarde = [this](const std::string& l) { aguarde.push_back(l); };
}

// Copies only the chosen settings. Per-build output such as `gerados` is left as it is in `para`.
void Builders::CopiaEscolhas(TContextoBuilder& para) const {
    para.operacao = ctx.operacao;
    para.nrInscEmpregador = ctx.nrInscEmpregador;
    para.iniValidTabelas = ctx.iniValidTabelas;
    para.nomeEmpresa = ctx.nomeEmpresa;
    para.softwareHouse = ctx.softwareHouse;
    para.empresa = ctx.empresa;
    para.linhaAguarde = ctx.linhaAguarde;
}

std::vector<std::string> Builders::Entradas() const {
    // For example, with code `S-1030` and description `"Funções "`, the prefix is `"Evento:S-1030
    // Funções "`.
    const std::string prefixo = "Evento:" + ctx.sEvento_Codigo + " " + Trim(ctx.sEvento_Descricao) + " ";
    std::vector<std::string> r;
    for (const auto& l : val.Linhas) {
        if (l.empty()) continue;
        // The first line of an event has its prefix cut off. Later lines start with blanks, which
        // are trimmed, so both kinds reduce to the bare entry text.
        r.push_back(l.rfind(prefixo, 0) == 0 ? l.substr(prefixo.size()) : TrimLeft(l));
    }
    return r;
}

void Builders::ConfereRegistro(int tipoReg, const std::string& tipo, const std::string& evento,
                               const std::string& chave, int opcao) {
    // `ASSERT` stops the test here, so `front()` is never called on an empty list.
    ASSERT_EQ(dm.historico.vt_esENVIO.RecordCount(), 1);
    const auto& r = dm.historico.vt_esENVIO.Linhas().front();
    EXPECT_EQ(r.TIPO_REG, tipoReg);
    EXPECT_EQ(r.TIPO, tipo);
    EXPECT_EQ(r.EVENTO, evento);
    EXPECT_EQ(r.REGISTRO, chave);
    EXPECT_EQ(r.OPCAO, opcao);
    // Matches the `sPerApur` set in `SetUp`.
    EXPECT_EQ(r.PERAPUR, "2024-05");
}

// Settings from `SetUp` are kept; only what a build produced is cleared.
void Builders::Reinicia() {
    Ev().Clear();
    val.Clear();
    dm.historico.LimpaExecucao();
    ctx.gerados.clear();
    aguarde.clear();
}

void Builders::ConfereCabecalho(TEventoTabela& e, TModoLancamento modo) {
    EXPECT_EQ(e.Id, "1");
    EXPECT_EQ(e.ideEvento.TpAmb, TpTpAmb::taProducao);
    EXPECT_EQ(e.ideEvento.ProcEmi, TpProcEmi::peAplicEmpregador);
    EXPECT_EQ(e.ideEvento.VerProc, "1.0");
    EXPECT_EQ(e.ideEmpregador.TpInsc, tpTpInsc::tiCNPJ);
    EXPECT_EQ(e.ideEmpregador.NrInsc, "11222333000181");
    EXPECT_EQ(e.ModoLancamento, modo);
}

} // namespace tarvex::builders::teste
