/*
 * Test support for the payroll table-event builders. Linha writes a one-row DBF table using a
 * registered table structure and reads that row back as a TLinhaFonte. The BaseS10xx functions
 * return fixed column values keyed by field name. The Builders fixture fixes the employer, the
 * period and the software-house data in SetUp. Entradas, ConfereRegistro and ConfereCabecalho then
 * check the validation lines, the single history record and the event header, and Reinicia clears
 * per-run state so one test can build again.
 */
#include "support/AmbienteBuilders.h"

#include "common/eFuncoeseSocial.h"
#include "payroll/EstruturaTabelas.h"
#include "payroll/dbf/Tabela.h"

#include <algorithm>
#include <filesystem>

namespace tarvex::builders::teste {

namespace fs = std::filesystem;

// Only base values pass through the DBF file. Mudancas are applied to the row after it is read
// back, and a column missing from that row is accepted only when it is listed in opcionais;
// otherwise Linha throws.
TLinhaFonte Linha(const std::string& arquivo, const TLinha& base, const TLinha& mudancas,
                  const std::vector<std::string>& opcionais) {
    // An unknown table name throws before any folder or file is created.
    const payroll::TEstruturaTabela* e = payroll::EstruturaTabela(arquivo);
    if (!e) throw std::runtime_error("tabela fora das estruturas: " + arquivo);
    // Each call creates its table under the folder that NovaPasta returns for "fonte", using the
    // file name the structure registers.
    const fs::path p = fs::path(tarvex::teste::NovaPasta("fonte")) / e->arquivo;
    dbf::TTabela::Cria(p, e->campos);
    dbf::TTabela t;
    t.AbreArquivo(p);
    t.Append();
    for (const auto& [k, v] : base)
        t.Campo(k).SetValor(v);
    // Post commits the appended row, and First moves the cursor back to it so that TLinhaFonte::Le
    // reads that row.
    t.Post();
    t.First();
    TLinhaFonte l = TLinhaFonte::Le(t);
    for (const auto& [k, v] : mudancas) {
        if (!l.Tem(k) && std::find(opcionais.begin(), opcionais.end(), k) == opcionais.end())
            throw std::runtime_error("coluna " + k + " fora da estrutura de " + arquivo);
        l.Define(k, v);
    }
    return l;
}

// Each BaseS10xx row mixes strings, integers and library types such as Currency and TDateTime,
// according to the column.
TLinha BaseS1000() {
    return {{"NO_REG", 1},
            {"CLASSTRIB", "99"},
            {"NATJURID", "2062"},
            {"INDCOOP", "0"},
            {"INDCONSTR", "0"},
            {"INDDESFOL", "0"},
            {"INDOPREGP", "0"},
            {"INDENTED", "N"},
            {"INDETT", "N"},
            {"NMCTT", "Márcia Simões"},
            {"CPFCTT", "52998224725"},
            {"FONEFIXO", "1134567890"},
            {"EMAIL", "rh@exemplo.com.br"},
            {"INDSITPJ", "0"},
            {"INIVALID", "2018-01"}};
}

TLinha BaseS1005() {
    return {{"NO_REG", 2},           {"TPINSC", "1"},  {"NRINSC", "11222333000181"},      {"INIVALID", "2018-01"},
            {"CNAEPREP", "1091101"}, {"ALIQRAT", 2},   {"FAP", Currency::DePonto("1.5")}, {"REGPT", "3"},
            {"APR_CONT", "2"},       {"PCD_CONT", "9"}};
}

TLinha BaseS1010() {
    return {{"CODIGO_EVE", 7},      {"DESC_EVE", "Salário Família"},
            {"TIPO_EVE", "P"},      {"TPRUBR", "1"},
            {"CD_ESOCIAL", "R007"}, {"INI_VALID", "2018-01"},
            {"NATRUBR", "1409"},    {"CODINCCP", "11"},
            {"CODINCIRRF", "11"},   {"CODINCFGTS", "11"},
            {"CODINCSIND", "00"}};
}

TLinha BaseS1020() {
    return {{"NO_REG", 3},     {"CD_ESOCIAL", "L3"}, {"INIVALID", "2018-01"},
            {"TP_LOTA", "01"}, {"FPAS", "507"},      {"CDTERC", "0079"}};
}

TLinha BaseS1030() {
    return {{"COD_FUNC", 4}, {"DESC_FUNC", "Técnico de Manutenção"}, {"CBO_FUNC", "313110"}, {"CD_ESOCIAL", "F4"}};
}

TLinha BaseS1050() {
    // DURJORNADA agrees with the schedule: 08:00 to 17:00 is 540 minutes, minus the 60-minute
    // interval from 12:00 to 13:00, giving 480.
    return {{"COD_ESC", 1},      {"CD_ESOCIAL", "H1"},   {"INI_VALID", "2018-01"}, {"ENT_01", "08:00"},
            {"SAI_01", "17:00"}, {"DURJORNADA", 480},    {"PERHORFLEX", "N"},      {"TPINTERV", "1"},
            {"DURINTERV", 60},   {"INIINTERV", "12:00"}, {"TERMINTERV", "13:00"}};
}

TLinha BaseS1070() {
    return {{"COD_REG", 5},           {"TPPROC", "2"},       {"NRPROC", "00012345620194036100"},
            {"INI_VALID", "2019-03"}, {"INDAUTORI", "1"},    {"INDMATPRO", 1},
            {"UFVARA", "SP"},         {"CODMUNIC", 3550308}, {"IDVARA", "12"},
            {"CODSUSP", "1"},         {"INDSUSP", "01"},     {"DTDECISAO", TDateTime::Data(2019, 3, 15)},
            {"INDDEPOS", "N"}};
}

// ConfereRegistro expects the period 2024-05 set here, and ConfereCabecalho expects this
// nrInscEmpregador.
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
    // The empresa CGC has the same first eight digits as nrInscEmpregador but a different
    // establishment part.
    ctx.empresa = Linha("DADOS.dbf", {{"EMPRESA", "Indústria Exemplo Ltda"}, {"CGC", "11.222.333/0002-62"}});
    // The callback captures this and appends each progress line to aguarde, which Reinicia clears.
    ctx.linhaAguarde = [this](const std::string& l) { aguarde.push_back(l); };
}

// Only employer and configuration fields are copied; event code, description and gerados stay
// unchanged in the target.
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
    // Example: code "S-1000" and description " Info " give the prefix "Evento:S-1000 Info ", so
    // the line "Evento:S-1000 Info campo X" becomes "campo X". Lines without the prefix are only
    // left-trimmed, and empty lines are skipped.
    const std::string prefixo = "Evento:" + ctx.sEvento_Codigo + " " + Trim(ctx.sEvento_Descricao) + " ";
    std::vector<std::string> r;
    for (const auto& l : val.Linhas) {
        if (l.empty()) continue;
        r.push_back(l.rfind(prefixo, 0) == 0 ? l.substr(prefixo.size()) : TrimLeft(l));
    }
    return r;
}

void Builders::ConfereRegistro(int tipoReg, const std::string& tipo, const std::string& evento,
                               const std::string& chave, int opcao) {
    // The ASSERT ends the check unless there is exactly one record, so front() is never reached on
    // an empty table.
    ASSERT_EQ(dm.historico.vt_esENVIO.RecordCount(), 1);
    const auto& r = dm.historico.vt_esENVIO.Linhas().front();
    EXPECT_EQ(r.TIPO_REG, tipoReg);
    EXPECT_EQ(r.TIPO, tipo);
    EXPECT_EQ(r.EVENTO, evento);
    EXPECT_EQ(r.REGISTRO, chave);
    EXPECT_EQ(r.OPCAO, opcao);
    EXPECT_EQ(r.PERAPUR, "2024-05");
}

void Builders::Reinicia() {
    // The employer context set in SetUp is kept, so a second build in the same test reuses it.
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
