// The employer and table event builders: fields filled from a made row, the validation entries for
// missing or unknown data, the run registration, and the XML of the built events checked by the
// official schemas; then every table event of the sample company, built without a validation line.
#include "builders/GeraTabelas.h"
#include "common/Excecoes.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/AmbienteEventos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace tarvex::builders {
namespace {

namespace fs = std::filesystem;
using dbf::TDefCampo;
using dbf::TValor;
using TLinha = std::map<std::string, TValor>;

// C declares a character column of width t. 'C', 'N' and 'D' are the dBase field type letters, and
// the last value is the decimal count.
TDefCampo C(const char* n, int t) {
    return {n, 'C', t, 0};
}
// N declares a numeric column; N("FAP", 6, 4) gives six positions, four of them decimals.
TDefCampo N(const char* n, int t, int d = 0) {
    return {n, 'N', t, d};
}
// D declares a date column fixed at eight positions, the width dBase uses for a YYYYMMDD date.
TDefCampo D(const char* n) {
    return {n, 'D', 8, 0};
}

// Rows are built when used: their dates and amounts must not depend on the order of static
// initialisation.
// A one-row table with the given columns, the base row changed by the case's values.
std::unique_ptr<dbf::TTabela> Fonte(const std::string& arquivo, const std::vector<TDefCampo>& campos, TLinha base,
                                    const TLinha& mudancas) {
    // The case's values replace or add to the base row by column name; base is taken by value, so
    // the caller's map is not changed.
    for (const auto& [k, v] : mudancas)
        base[k] = v;
    // Each table file is created under the given name in the folder NovaPasta returns for "fonte".
    const fs::path p = fs::path(teste::NovaPasta("fonte")) / arquivo;
    // The file is created with the schema, then opened by a fresh table object that the caller
    // owns.
    dbf::TTabela::Cria(p, campos);
    auto t = std::make_unique<dbf::TTabela>();
    t->AbreArquivo(p);
    // One record is appended, and every value of the merged row is written into it before Post.
    t->Append();
    for (const auto& [k, v] : base)
        t->Campo(k).SetValor(v);
    t->Post();
    // First leaves the only row current, which is the row the builders read.
    t->First();
    return t;
}

// NRREGETT is in the schema but not in the base row, so the company has no ETT number unless a
// case sets one.
const std::vector<TDefCampo> kDados = {C("EMPRESA", 60), C("CGC", 18), C("NRREGETT", 30)};
TLinha kDadosBase() {
    // With this CGC the S-1010 table id is expected as "0002"; a blank CGC gives "0001".
    return {{"EMPRESA", "Indústria Exemplo Ltda"}, {"CGC", "11.222.333/0002-62"}};
}

// The shared fixture holds the data module with its registration rows and the validation list. It
// also holds the builder context bound to both, the component whose events the builders fill, and
// the wait lines the context reports.
class Builders : public ::testing::Test {
protected:
    payroll::TDMeSocial dm;
    TListaValidacoes val;
    // ctx is built from dm and val, and members are initialised in declaration order, so both must
    // stay declared above it.
    TContextoBuilder ctx{dm, val};
    std::unique_ptr<TeSocialComponente> comp;
    std::vector<std::string> aguarde;

    void SetUp() override {
        // Every test starts on layout ve02_04_02; the schema test replaces comp with the layout it
        // is given.
        comp = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
        // ConfereRegistro expects this period as PERAPUR in every registration row.
        dm.sPerApur = "2024-05";
        // ConfereCabecalho expects this employer number in each header.
        ctx.nrInscEmpregador = "11222333000181";
        // This start of validity is used when a row gives none: the S-1000, S-1010 and S-1030
        // cases then expect "2017-12".
        ctx.iniValidTabelas = "2017-12";
        ctx.nomeEmpresa = "Indústria Exemplo Ltda";
        ctx.softwareHouse.CnpjSoftHouse = "11444777000161";
        ctx.softwareHouse.NmRazao = "Tarvex Sistemas Ltda";
        ctx.softwareHouse.NmCont = "Suporte Tarvex";
        ctx.softwareHouse.Telefone = "1132221111";
        ctx.softwareHouse.email = "suporte@tarvex.exemplo.com.br";
        // Wait lines are collected so the S-1000 exclusion test can compare them.
        ctx.linhaAguarde = [this](const std::string& l) { aguarde.push_back(l); };
    }

    // Ev reads comp on each call, so it follows comp when a test replaces it.
    TEventos& Ev() { return comp->Eventos; }

    // The validation entries without the event prefix (or the blanks that stand for it).
    std::vector<std::string> Entradas() const {
        // For code X and description "D  " the prefix is "Evento:X D ": the description's trailing
        // blanks are trimmed before the one separating blank is added.
        const std::string prefixo = "Evento:" + ctx.sEvento_Codigo + " " + Trim(ctx.sEvento_Descricao) + " ";
        std::vector<std::string> r;
        for (const auto& l : val.Linhas) {
            // Blank lines are dropped, such as the empty first line in
            // S1000ExcluirEmpregadorEmProducaoParaOLote.
            if (l.empty()) continue;
            // rfind from position 0 can only match at the start, so this is a starts-with test; a
            // line without the prefix is kept with its leading blanks removed.
            r.push_back(l.rfind(prefixo, 0) == 0 ? l.substr(prefixo.size()) : TrimLeft(l));
        }
        return r;
    }

    // The one run registration row of the case.
    void ConfereRegistro(int tipoReg, const std::string& tipo, const std::string& evento, const std::string& chave,
                         int opcao = 1) {
        // An ASSERT failure here returns only from this helper, and front() is read only after the
        // count is known to be one.
        ASSERT_EQ(dm.vt_esENVIO.RecordCount(), 1);
        const auto& r = dm.vt_esENVIO.Linhas().front();
        EXPECT_EQ(r.TIPO_REG, tipoReg);
        EXPECT_EQ(r.TIPO, tipo);
        EXPECT_EQ(r.EVENTO, evento);
        EXPECT_EQ(r.REGISTRO, chave);
        // opcao defaults to 1, the value the builds register when the test sets no operation.
        EXPECT_EQ(r.OPCAO, opcao);
        EXPECT_EQ(r.PERAPUR, "2024-05");
    }

    // Clears events, validation lines, registration rows and wait lines between cases; context
    // fields such as operacao, grupo or retificacao are left as they are.
    void Reinicia() {
        Ev().Clear();
        val.Clear();
        dm.vt_esENVIO.Clear();
        aguarde.clear();
    }

    // The header every builder fills.
    static void ConfereCabecalho(TEventoTabela& e, TModoLancamento modo = TModoLancamento::mlInclusao) {
        // Before XML generation the Id is "1"; the schema test expects 36 characters once GerarXML
        // has run.
        EXPECT_EQ(e.Id, "1");
        EXPECT_EQ(e.ideEvento.TpAmb, TpTpAmb::taProducao);
        EXPECT_EQ(e.ideEvento.ProcEmi, TpProcEmi::peAplicEmpregador);
        EXPECT_EQ(e.ideEvento.VerProc, "1.0");
        EXPECT_EQ(e.ideEmpregador.TpInsc, tpTpInsc::tiCNPJ);
        EXPECT_EQ(e.ideEmpregador.NrInsc, "11222333000181");
        // modo defaults to inclusion, and every caller in this file uses that default.
        EXPECT_EQ(e.ModoLancamento, modo);
    }
};

// One table case: nome goes to SCOPED_TRACE, linha overrides the base row, and entradas are the
// expected entries in order. A null confere skips the field checks.
template <class TEvento> struct TCaso {
    const char* nome;
    TLinha linha;
    std::vector<std::string> entradas;
    std::function<void(TEvento&)> confere;
};

// ---------------------------------------------------------------- S-1000

const std::vector<TDefCampo> k1000 = {N("NO_REG", 6),    C("CLASSTRIB", 2), C("NATJURID", 4),  C("INDCOOP", 1),
                                      C("INDCONSTR", 1), C("INDDESFOL", 1), C("INDOPREGP", 1), C("INDENTED", 1),
                                      C("INDETT", 1),    C("NRREGETT", 30), C("NMCTT", 70),    C("CPFCTT", 11),
                                      C("FONEFIXO", 13), C("FONECEL", 13),  C("EMAIL", 60),    C("INDSITPJ", 1),
                                      C("INDSITPF", 1),  C("INIVALID", 7),  C("FIMVALID", 7)};
// NRREGETT, INDSITPF and FIMVALID are left blank here; the cases set them when needed.
TLinha k1000Base() {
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

// Each case builds one S-1000 from its ES_1000 row and the company row, then checks the header,
// the entries, the fields and the registration of type 56.
TEST_F(Builders, S1000CamposEValidacoes) {
    using E = TevtInfoEmpregador;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& i = e.infoEmpregador.infoCadastro;
             EXPECT_EQ(e.Sequencial, 1);
             EXPECT_EQ(e.infoEmpregador.idePeriodo.IniValid, "2018-01");
             EXPECT_EQ(e.infoEmpregador.idePeriodo.FimValid, "");
             EXPECT_EQ(i.NmRazao, "Indústria Exemplo Ltda");
             EXPECT_EQ(i.ClassTrib, TpClassTrib::ct99);
             EXPECT_EQ(i.NatJurid, "2062");
             // INDCONSTR "0" maps to a non-construction company; in the next case a blank maps to
             // a construction company.
             EXPECT_EQ(i.IndConstr, TpIndConstr::iconNaoeConstrutora);
             EXPECT_EQ(i.IndEtt, tpSimNao::tpNao);
             EXPECT_EQ(i.Contato.CpfCtt, "52998224725");
             ASSERT_EQ(i.SoftwareHouse.Count(), 1);
             EXPECT_EQ(i.SoftwareHouse.Items(0).CnpjSoftHouse, "11444777000161");
             // INDSITPJ "0" instances the PJ situation group and leaves the PF one absent.
             EXPECT_TRUE(i.InfoComplementares.SituacaoPJInst());
             EXPECT_FALSE(i.InfoComplementares.SituacaoPFInst());
         }},
        {"construtora em branco",
         {{"INDCONSTR", ""}, {"INDCOOP", "2"}, {"INDDESFOL", "1"}, {"INDOPREGP", "1"}, {"INDENTED", "S"}},
         {},
         [](E& e) {
             auto& i = e.infoEmpregador.infoCadastro;
             EXPECT_EQ(i.IndConstr, TpIndConstr::iconEmpresaConstrutora);
             EXPECT_EQ(i.IndCoop, TpIndCoop::icCooperativadeProducao);
             EXPECT_EQ(i.IndDesFolha, TpIndDesFolha::idfEmpresaenquadradanosArt7_9);
             EXPECT_EQ(i.IndOptRegEletron, TpIndOptRegEletron::iorOptoupeloregistro);
             EXPECT_EQ(i.IndEntEd, tpSimNao::tpSim);
         }},
        {"situacao PJ desconhecida",
         {{"INDSITPJ", "9"}, {"INDSITPF", "1"}},
         {},
         [](E& e) {
             // An unknown INDSITPJ "9" gives neither group, even with INDSITPF set; the PF group
             // appears only when INDSITPJ is blank.
             EXPECT_FALSE(e.infoEmpregador.infoCadastro.InfoComplementares.SituacaoPJInst());
             EXPECT_FALSE(e.infoEmpregador.infoCadastro.InfoComplementares.SituacaoPFInst());
         }},
        {"pessoa fisica",
         {{"INDSITPJ", ""}, {"INDSITPF", "1"}},
         {},
         [](E& e) {
             auto& c = e.infoEmpregador.infoCadastro.InfoComplementares;
             EXPECT_FALSE(c.SituacaoPJInst());
             ASSERT_TRUE(c.SituacaoPFInst());
             EXPECT_EQ(c.SituacaoPF().IndSitPF, tpIndSitPF::isPFEncerrEspolio);
         }},
        {"validade padrao e fim",
         {{"INIVALID", " / "}, {"FIMVALID", "2024-12"}},
         {},
         [](E& e) {
             // " / " counts as blank, so the start falls back to ctx.iniValidTabelas.
             EXPECT_EQ(e.infoEmpregador.idePeriodo.IniValid, "2017-12");
             EXPECT_EQ(e.infoEmpregador.idePeriodo.FimValid, "2024-12");
         }},
        {"ett sem registro na empresa",
         {{"INDETT", "S"}, {"NRREGETT", "ETT-123"}},
         {},
         [](E& e) {
             EXPECT_EQ(e.infoEmpregador.infoCadastro.IndEtt, tpSimNao::tpSim);
             // The ETT flag is taken, but with no NRREGETT in the company row the number stays
             // empty.
             EXPECT_EQ(e.infoEmpregador.infoCadastro.nrRegEtt, "");
         }},
        {"contato e natureza ausentes",
         {{"NMCTT", ""}, {"CPFCTT", ""}, {"NATJURID", ""}},
         {"NmCtt não informado", "CpfCtt não informado", "NatJurid não informado"},
         nullptr},
        {"classificacao recusada",
         {{"CLASSTRIB", "06"}},
         {"BuscaClassTrib 06"},
         [](E& e) { EXPECT_EQ(e.infoEmpregador.infoCadastro.ClassTrib, TpClassTrib::ct00); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        auto es = Fonte("ES_1000.dbf", k1000, k1000Base(), c.linha);
        auto dados = Fonte("DADOS.dbf", kDados, kDadosBase(), {});
        // The build returns true even in the cases that produce entries, so a validation entry
        // does not fail it.
        ASSERT_TRUE(GeraS1000(ctx, Ev(), *es, *dados));
        ASSERT_EQ(Ev().Iniciais.S1000.Count(), 1);
        auto& e = Ev().Iniciais.S1000.Items(0).evtInfoEmpregador();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        // Key "1" is the row's NO_REG.
        ConfereRegistro(56, "Empresa", "S-1000", "1");
    }
}

TEST_F(Builders, S1000NumeroEttSoComRegistroNaEmpresa) {
    auto es = Fonte("ES_1000.dbf", k1000, k1000Base(), {{"INDETT", "S"}, {"NRREGETT", "ETT-123"}});
    // The company's NRREGETT, even surrounded by blanks, lets the ES_1000 number through; the
    // company text itself is not used.
    auto dados = Fonte("DADOS.dbf", kDados, kDadosBase(), {{"NRREGETT", "  ETT  "}});
    GeraS1000(ctx, Ev(), *es, *dados);
    EXPECT_EQ(Ev().Iniciais.S1000.Items(0).evtInfoEmpregador().infoEmpregador.infoCadastro.nrRegEtt, "ETT-123");
}

// Across these tests OPCAO is 1, 2 and 3 for operacao 0, 1 and 2, and 4 for a rectification that
// is not an exclusion.
TEST_F(Builders, S1000UmSoPorLoteERetificacaoNoRegistro) {
    auto es = Fonte("ES_1000.dbf", k1000, k1000Base(), {});
    auto dados = Fonte("DADOS.dbf", kDados, kDadosBase(), {});
    ctx.retificacao = true;
    GeraS1000(ctx, Ev(), *es, *dados);
    GeraS1000(ctx, Ev(), *es, *dados);
    // The second build adds no second S-1000 to the batch but still writes its own registration
    // row.
    EXPECT_EQ(Ev().Iniciais.S1000.Count(), 1);
    ASSERT_EQ(dm.vt_esENVIO.RecordCount(), 2);
    EXPECT_EQ(dm.vt_esENVIO.Linhas()[0].OPCAO, 4);
    ctx.operacao = 2; // an exclusion is never a rectification
    GeraS1000(ctx, Ev(), *es, *dados);
    // The third build writes the third row with OPCAO 3 and turns the single batched event into an
    // exclusion.
    EXPECT_EQ(dm.vt_esENVIO.Linhas()[2].OPCAO, 3);
    EXPECT_EQ(Ev().Iniciais.S1000.Items(0).evtInfoEmpregador().ModoLancamento, TModoLancamento::mlExclusao);
}

TEST_F(Builders, S1000ExcluirEmpregadorNaProducaoRestrita) {
    // CLASSTRIB "06" alone gives a validation entry in S1000CamposEValidacoes; here it gives none.
    auto es = Fonte("ES_1000.dbf", k1000, k1000Base(), {{"CLASSTRIB", "06"}});
    auto dados = Fonte("DADOS.dbf", kDados, kDadosBase(), {});
    ctx.excluirS1000 = true;
    ctx.ambienteHomologacao = true;
    ctx.operacao = 1;
    ctx.grupo = 2;
    GeraS1000(ctx, Ev(), *es, *dados);
    auto& e = Ev().Iniciais.S1000.Items(0).evtInfoEmpregador();
    // The name is replaced by a fixed text and the classification by ct00, whatever the row holds.
    EXPECT_EQ(e.infoEmpregador.infoCadastro.NmRazao, "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita");
    EXPECT_EQ(e.infoEmpregador.infoCadastro.ClassTrib, TpClassTrib::ct00);
    EXPECT_EQ(e.ideEvento.TpAmb, TpTpAmb::taProducaoRestrita);
    // This event keeps the operation it was registered with; the next ones start from inclusion.
    EXPECT_EQ(e.ModoLancamento, TModoLancamento::mlAlteracao);
    // operacao 1 gives OPCAO 2.
    EXPECT_EQ(dm.vt_esENVIO.Linhas()[0].OPCAO, 2);
    // The builder clears operacao and grupo after this build.
    EXPECT_EQ(ctx.operacao, 0);
    EXPECT_EQ(ctx.grupo, 0);
    EXPECT_EQ(aguarde, std::vector<std::string>{"Esta operação pode falhar se tiver Consulta de Protocolo Pendentes"});
    EXPECT_TRUE(val.Linhas.empty());
    // The XML must still be generated; on failure the text produced so far is printed.
    EXPECT_NO_THROW(e.GerarXML()) << e.Gerador.ArquivoFormatoXML;
}

// With ambienteHomologacao not set, the run gets a blank line and an NmRazao entry, and sMsgErro
// holds that entry followed by a carriage return.
TEST_F(Builders, S1000ExcluirEmpregadorEmProducaoParaOLote) {
    auto es = Fonte("ES_1000.dbf", k1000, k1000Base(), {});
    auto dados = Fonte("DADOS.dbf", kDados, kDadosBase(), {});
    ctx.excluirS1000 = true;
    GeraS1000(ctx, Ev(), *es, *dados);
    const std::vector<std::string> linhas = {"", "Evento:S-1000 Empresa Raiz:1 NmRazao não informado"};
    EXPECT_EQ(val.Linhas, linhas);
    EXPECT_EQ(val.sMsgErro, linhas[1] + "\r");
}

// ---------------------------------------------------------------- S-1005

const std::vector<TDefCampo> k1005 = {N("NO_REG", 6),     C("TPINSC", 1),     C("NRINSC", 14),   C("INIVALID", 7),
                                      C("FIMVALID", 7),   C("CNAEPREP", 7),   N("ALIQRAT", 1),   N("FAP", 6, 4),
                                      C("R_NRPROC", 20),  C("R_CODSUSP", 14), C("F_NRPROC", 20), C("F_CODSUSP", 14),
                                      C("INDSUBSPOB", 1), C("REGPT", 1),      C("APR_CONT", 1),  C("APR_NRPROC", 20),
                                      C("NRINS_ED", 14),  C("CONTENTED", 1),  C("PCD_CONT", 1),  C("PCD_NRPROC", 20)};
// The adjusted rate is the RAT times the FAP: 2 × 1.5 = 3 with this row, and 3 × 1.5 = 4.5 in the
// RAT 3 case.
TLinha k1005Base() {
    return {{"NO_REG", 2},           {"TPINSC", "1"},  {"NRINSC", "11222333000181"},      {"INIVALID", "2018-01"},
            {"CNAEPREP", "1091101"}, {"ALIQRAT", 2},   {"FAP", Currency::DePonto("1.5")}, {"REGPT", "3"},
            {"APR_CONT", "2"},       {"PCD_CONT", "9"}};
}

TEST_F(Builders, S1005CamposEValidacoes) {
    using E = TEvtTabEstab;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& d = e.infoEstab.DadosEstab;
             EXPECT_EQ(e.Sequencial, 2);
             EXPECT_EQ(e.infoEstab.IdeEstab.tpInsc, tpTpInsc::tiCNPJ);
             EXPECT_EQ(e.infoEstab.IdeEstab.nrInsc, "11222333000181");
             EXPECT_EQ(d.aliqGilrat.AliqRat, tpAliqRat::arat2);
             EXPECT_EQ(d.aliqGilrat.AliqRatAjust, Currency::DeInteiro(3));
             // With no R_NRPROC the RAT process group is absent, and with no INDSUBSPOB there is
             // no construction group.
             EXPECT_FALSE(d.aliqGilrat.ProcAdmJudRatInst());
             EXPECT_FALSE(d.infoObraInst());
             // REGPT "3" maps to electronic, APR_CONT "2" to obliged, and PCD_CONT "9" to obliged
             // with the PCD group present. A PCD_CONT of "5" leaves the group out, and a blank one
             // adds an entry.
             EXPECT_EQ(d.infoTrab.regPt, tpRegPt::rpEletronico);
             EXPECT_EQ(d.infoTrab.infoApr.contApr, tpContApr::caObrigado);
             EXPECT_EQ(d.infoTrab.infoApr.contEntEd, tpSimNao::tpNao);
             ASSERT_TRUE(d.infoTrab.infoPCDInst());
             EXPECT_EQ(d.infoTrab.infoPCD().contPCD, tpContPCD::cpcdObrigado);
         }},
        {"fim de validade",
         {{"FIMVALID", "2019-12"}},
         {},
         [](E& e) {
             EXPECT_EQ(e.infoEstab.IdeEstab.iniValid, "2018-01");
             EXPECT_EQ(e.infoEstab.IdeEstab.fimValid, "2019-12");
         }},
        {"pcd parcial com processo",
         {{"PCD_CONT", "1"}, {"PCD_NRPROC", "00012345620194036100"}},
         {},
         [](E& e) {
             auto& p = e.infoEstab.DadosEstab.infoTrab.infoPCD();
             EXPECT_EQ(p.contPCD, tpContPCD::cpcdDispensadoParcialmente);
             EXPECT_EQ(p.nrProcJud, "00012345620194036100");
         }},
        {"pcd desconhecido",
         {{"PCD_CONT", "5"}},
         {},
         [](E& e) { EXPECT_FALSE(e.infoEstab.DadosEstab.infoTrab.infoPCDInst()); }},
        {"pcd em branco", {{"PCD_CONT", ""}}, {"infoEstab.DadosEstab.infoTrab.infoPCD.contPCD não informado"}, nullptr},
        {"ponto em branco",
         {{"REGPT", ""}},
         {"Tipo de Ponto não informado", "infoEstab.DadosEstab.infoTrab.regPt não informado"},
         nullptr},
        {"cnae em branco", {{"CNAEPREP", ""}}, {"infoEstab.DadosEstab.cnaePrep não informado"}, nullptr},
        {"rat 3 com processos, obra, entidade educativa",
         {{"ALIQRAT", 3},
          {"R_NRPROC", "2"},
          {"R_CODSUSP", "77"},
          {"F_NRPROC", "00012345620194036100"},
          {"INDSUBSPOB", "2"},
          {"APR_CONT", "1"},
          {"APR_NRPROC", "1234"},
          {"NRINS_ED", "11444777000161"},
          {"CONTENTED", "S"}},
         {},
         [](E& e) {
             auto& d = e.infoEstab.DadosEstab;
             EXPECT_EQ(d.aliqGilrat.AliqRat, tpAliqRat::arat3);
             EXPECT_EQ(d.aliqGilrat.AliqRatAjust, Currency::DePonto("4.5"));
             ASSERT_TRUE(d.aliqGilrat.ProcAdmJudRatInst());
             EXPECT_EQ(d.aliqGilrat.ProcAdmJudRat().tpProc, tpTpProc::tpJudicial);
             EXPECT_EQ(d.aliqGilrat.ProcAdmJudRat().codSusp, "77");
             ASSERT_TRUE(d.aliqGilrat.ProcAdmJudFapInst());
             EXPECT_EQ(d.aliqGilrat.ProcAdmJudFap().nrProc, "00012345620194036100");
             ASSERT_TRUE(d.infoObraInst());
             EXPECT_EQ(d.infoObra().indSubstPatrObra, tpIndSubstPatronalObra::ispPatronalNaoSubstituida);
             EXPECT_EQ(d.infoTrab.infoApr.nrProcJud, "1234");
             EXPECT_EQ(d.infoTrab.infoApr.contEntEd, tpSimNao::tpSim);
             ASSERT_EQ(d.infoTrab.infoApr.infoEntEduc.Count(), 1);
             EXPECT_EQ(d.infoTrab.infoApr.infoEntEduc.Items(0).nrInsc, "11444777000161");
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        auto es = Fonte("ES_1005.dbf", k1005, k1005Base(), c.linha);
        // S-1005 reads only its own row; no company table is passed.
        ASSERT_TRUE(GeraS1005(ctx, Ev(), *es));
        auto& e = Ev().Iniciais.S1005.Items(0).EvtTabEstab();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        // Key "2" is the row's NO_REG.
        ConfereRegistro(57, "Estabelecimentos/CEI", "S-1005", "2");
    }
}

// ---------------------------------------------------------------- S-1010

const std::vector<TDefCampo> k1010 = {N("CODIGO_EVE", 4),  C("DESC_EVE", 40),  C("TIPO_EVE", 1),   C("TPRUBR", 1),
                                      C("CD_ESOCIAL", 30), C("INI_VALID", 7),  C("FIM_VALID", 7),  C("NATRUBR", 4),
                                      C("CODINCCP", 2),    C("CODINCIRRF", 2), C("CODINCFGTS", 2), C("CODINCSIND", 2),
                                      C("OBS", 60)};
// OBS is not in the base row, so observacao is empty unless a case sets it.
TLinha k1010Base() {
    return {{"CODIGO_EVE", 7},      {"DESC_EVE", "Salário Família"},
            {"TIPO_EVE", "P"},      {"TPRUBR", "1"},
            {"CD_ESOCIAL", "R007"}, {"INI_VALID", "2018-01"},
            {"NATRUBR", "1409"},    {"CODINCCP", "11"},
            {"CODINCIRRF", "11"},   {"CODINCFGTS", "11"},
            {"CODINCSIND", "00"}};
}

TEST_F(Builders, S1010CamposEValidacoes) {
    using E = TEvtTabRubrica;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {{"OBS", "Pago com a folha"}},
         {},
         [](E& e) {
             auto& i = e.InfoRubrica;
             EXPECT_EQ(e.Sequencial, 7);
             EXPECT_EQ(i.ideRubrica.CodRubr, "R007");
             EXPECT_EQ(i.ideRubrica.ideTabRubr, "0002");
             EXPECT_EQ(i.ideRubrica.iniValid, "2018-01");
             // The accents of "Salário Família" are removed from the description.
             EXPECT_EQ(i.DadosRubrica.dscRubr, "Salario Familia");
             EXPECT_EQ(i.DadosRubrica.natRubr, 1409);
             // TPRUBR "1" maps to vencimento. A blank TPRUBR falls back to TIPO_EVE, where "D"
             // gives desconto and "X" gives an entry; a set TPRUBR wins over TIPO_EVE.
             EXPECT_EQ(i.DadosRubrica.tpRubr, tpTpRubr::tpVencimento);
             EXPECT_EQ(TextoDe(i.DadosRubrica.codIncCP), "11");
             EXPECT_EQ(TextoDe(i.DadosRubrica.codIncIRRF), "11");
             EXPECT_EQ(TextoDe(i.DadosRubrica.codIncFGTS), "11");
             EXPECT_EQ(TextoDe(i.DadosRubrica.codIncSIND), "00");
             EXPECT_EQ(i.DadosRubrica.observacao, "Pago com a folha");
         }},
        {"tipo pelo evento da folha",
         {{"TPRUBR", ""}, {"TIPO_EVE", "D"}},
         {},
         [](E& e) { EXPECT_EQ(e.InfoRubrica.DadosRubrica.tpRubr, tpTpRubr::tpDesconto); }},
        {"tipo informativo dedutor",
         {{"TPRUBR", "4"}, {"TIPO_EVE", "X"}},
         {},
         [](E& e) { EXPECT_EQ(e.InfoRubrica.DadosRubrica.tpRubr, tpTpRubr::tpInformativaDedutora); }},
        {"tipo nao configurado",
         {{"TPRUBR", ""}, {"TIPO_EVE", "X"}},
         {"infoRubrica.DadosRubrica.tpRubr Não configurado no Folhix"},
         nullptr},
        {"natureza em branco",
         {{"NATRUBR", ""}},
         {"natRubr não informado"},
         [](E& e) { EXPECT_EQ(e.InfoRubrica.DadosRubrica.natRubr, 0); }},
        {"incidencias recusadas",
         {{"CODINCFGTS", "92"}, {"CODINCSIND", "12"}},
         {"codIncFGTS 92", "codIncSIND 12"},
         nullptr},
        {"fim de validade e inicio padrao",
         {{"INI_VALID", ""}, {"FIM_VALID", "2020-12"}},
         {},
         [](E& e) {
             // A blank INI_VALID falls back to ctx.iniValidTabelas.
             EXPECT_EQ(e.InfoRubrica.ideRubrica.iniValid, "2017-12");
             EXPECT_EQ(e.InfoRubrica.ideRubrica.fimValid, "2020-12");
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        auto ev = Fonte("EVENTOS.dbf", k1010, k1010Base(), c.linha);
        auto dados = Fonte("DADOS.dbf", kDados, kDadosBase(), {});
        // The company row is passed for its CGC, which decides the table id.
        ASSERT_TRUE(GeraS1010(ctx, Ev(), *ev, *dados));
        auto& e = Ev().Tabelas.S1010.Items(0).EvtTabRubrica();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        // Registration key "7" is CODIGO_EVE, the same number as Sequencial.
        ConfereRegistro(49, "Rubricas", "S-1010", "7");
    }
}

TEST_F(Builders, S1010EmpresaSemCnpjUsaTabela0001) {
    auto ev = Fonte("EVENTOS.dbf", k1010, k1010Base(), {});
    // The company row holds only a blank CGC.
    auto dados = Fonte("DADOS.dbf", kDados, {{"CGC", ""}}, {});
    GeraS1010(ctx, Ev(), *ev, *dados);
    EXPECT_EQ(Ev().Tabelas.S1010.Items(0).EvtTabRubrica().InfoRubrica.ideRubrica.ideTabRubr, "0001");
}

TEST_F(Builders, S1010NaturezaNaoNumericaInterrompeComOEventoJaAdicionado) {
    auto ev = Fonte("EVENTOS.dbf", k1010, k1010Base(), {{"NATRUBR", "12a"}});
    auto dados = Fonte("DADOS.dbf", kDados, kDadosBase(), {});
    // A non-numeric NATRUBR throws EConvertError out of the builder, and by then the event is
    // already in the batch and its registration row written.
    EXPECT_THROW(GeraS1010(ctx, Ev(), *ev, *dados), EConvertError);
    EXPECT_EQ(Ev().Tabelas.S1010.Count(), 1);
    EXPECT_EQ(dm.vt_esENVIO.RecordCount(), 1);
}

// ---------------------------------------------------------------- S-1020

const std::vector<TDefCampo> k1020 = {N("NO_REG", 6),  C("CD_ESOCIAL", 30), C("INIVALID", 7), C("FIMVALID", 7),
                                      C("TP_LOTA", 2), C("O_NRINS", 14),    C("O_TPINS", 1),  C("FPAS", 3),
                                      C("CDTERC", 4),  C("CDTERC_SUS", 4)};
// O_NRINS, O_TPINS and CDTERC_SUS are blank in the base row, so the lotação carries no other
// inscription and no suspended code.
TLinha k1020Base() {
    return {{"NO_REG", 3},     {"CD_ESOCIAL", "L3"}, {"INIVALID", "2018-01"},
            {"TP_LOTA", "01"}, {"FPAS", "507"},      {"CDTERC", "0079"}};
}

TEST_F(Builders, S1020CamposEValidacoes) {
    using E = TevtTabLotacao;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& i = e.infoLotacao;
             EXPECT_EQ(e.Sequencial, 3);
             EXPECT_EQ(i.ideLotacao.codLotacao, "L3");
             EXPECT_EQ(i.dadosLotacao.tpLotacao, "01");
             EXPECT_EQ(i.dadosLotacao.fPasLotacao.Fpas, "507");
             EXPECT_EQ(i.dadosLotacao.fPasLotacao.codTercs, "0079");
             EXPECT_EQ(i.dadosLotacao.fPasLotacao.codTercsSusp, "");
             EXPECT_EQ(i.dadosLotacao.nrInsc, "");
         }},
        {"inscricao em branco ignora o tipo",
         {{"O_TPINS", "4"}},
         {},
         [](E& e) {
             EXPECT_EQ(e.infoLotacao.dadosLotacao.nrInsc, "");
             EXPECT_EQ(e.infoLotacao.dadosLotacao.tpInsc, tpTpInsc::tiCNPJ);
         }},
        {"inscricao de outro",
         {{"O_NRINS", "52998224725"}, {"O_TPINS", "2"}, {"CDTERC_SUS", "0064"}},
         {},
         [](E& e) {
             EXPECT_EQ(e.infoLotacao.dadosLotacao.nrInsc, "52998224725");
             EXPECT_EQ(e.infoLotacao.dadosLotacao.tpInsc, tpTpInsc::tiCPF);
             EXPECT_EQ(e.infoLotacao.dadosLotacao.fPasLotacao.codTercsSusp, "0064");
         }},
        {"fpas terceiros e tipo ausentes",
         {{"FPAS", ""}, {"CDTERC", ""}, {"TP_LOTA", ""}},
         {"DadosLotacao.Fpas não informado", "DadosLotacao.codTercs não informado",
          "DadosLotacao.tpLotacao não informado"},
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        auto es = Fonte("ES_1020.dbf", k1020, k1020Base(), c.linha);
        // S-1020 reads only its own row.
        ASSERT_TRUE(GeraS1020(ctx, Ev(), *es));
        auto& e = Ev().Tabelas.S1020.Items(0).EvtTabLotacao();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        // The type text and the event name are both "S-1020".
        ConfereRegistro(47, "S-1020", "S-1020", "3");
    }
}

TEST_F(Builders, S1000ES1020MostramAndamentoOsDemaisSoQuandoPedido) {
    int chamadas = 0;
    ctx.mostraAndamento = [&](const std::string&) { ++chamadas; };
    ctx.eMostraMsgAguarde = false;
    // A FUNCAO row with only COD_FUNC is enough for this check; the entries it may produce are not
    // examined.
    auto fc = Fonte("FUNCAO.dbf",
                    {N("COD_FUNC", 4), C("DESC_FUNC", 40), C("CBO_FUNC", 6), C("CD_ESOCIAL", 30), C("INI_VALID", 7),
                     C("FIM_VALID", 7)},
                    {{"COD_FUNC", 1}}, {});
    GeraS1030(ctx, Ev(), *fc);
    EXPECT_EQ(chamadas, 0);
    auto es = Fonte("ES_1020.dbf", k1020, k1020Base(), {});
    GeraS1020(ctx, Ev(), *es);
    EXPECT_EQ(chamadas, 1);
    // The S-1020 build sets eMostraMsgAguarde back to true.
    EXPECT_TRUE(ctx.eMostraMsgAguarde);
}

// ---------------------------------------------------------------- S-1030

const std::vector<TDefCampo> k1030 = {N("COD_FUNC", 4),    C("DESC_FUNC", 40), C("CBO_FUNC", 6),
                                      C("CD_ESOCIAL", 30), C("INI_VALID", 7),  C("FIM_VALID", 7)};
// There is no INI_VALID, so the start comes from ctx.iniValidTabelas.
TLinha k1030Base() {
    return {{"COD_FUNC", 4}, {"DESC_FUNC", "Técnico de Manutenção"}, {"CBO_FUNC", "313110"}, {"CD_ESOCIAL", "F4"}};
}

TEST_F(Builders, S1030Campos) {
    auto fc = Fonte("FUNCAO.dbf", k1030, k1030Base(), {{"FIM_VALID", "2023-06"}});
    ASSERT_TRUE(GeraS1030(ctx, Ev(), *fc));
    auto& e = Ev().Tabelas.S1030.Items(0).EvtTabCargo();
    ConfereCabecalho(e);
    EXPECT_EQ(e.Sequencial, 4);
    EXPECT_EQ(e.InfoCargo.IdeCargo.CodCargo, "F4");
    EXPECT_EQ(e.InfoCargo.IdeCargo.iniValid, "2017-12");
    EXPECT_EQ(e.InfoCargo.IdeCargo.fimValid, "2023-06");
    // The accents of the base name are removed.
    EXPECT_EQ(e.InfoCargo.DadosCargo.nmCargo, "Tecnico de Manutencao");
    EXPECT_EQ(e.InfoCargo.DadosCargo.codCBO, "313110");
    EXPECT_TRUE(val.Linhas.empty());
    // The type text "Funções " ends with a blank, which the comparison keeps.
    ConfereRegistro(48, "Funções ", "S-1030", "4");
}

// ---------------------------------------------------------------- S-1050

const std::vector<TDefCampo> k1050 = {N("COD_ESC", 4),  C("CD_ESOCIAL", 30), C("INI_VALID", 7),  C("FIM_VALID", 7),
                                      C("ENT_01", 5),   C("SAI_01", 5),      N("DURJORNADA", 4), C("PERHORFLEX", 1),
                                      C("TPINTERV", 1), N("DURINTERV", 4),   C("INIINTERV", 5),  C("TERMINTERV", 5)};
// Times are written with a colon; the event holds them as four digits, so "08:00" becomes "0800".
TLinha k1050Base() {
    return {{"COD_ESC", 1},      {"CD_ESOCIAL", "H1"},   {"INI_VALID", "2018-01"}, {"ENT_01", "08:00"},
            {"SAI_01", "17:00"}, {"DURJORNADA", 480},    {"PERHORFLEX", "N"},      {"TPINTERV", "1"},
            {"DURINTERV", 60},   {"INIINTERV", "12:00"}, {"TERMINTERV", "13:00"}};
}

TEST_F(Builders, S1050CamposEValidacoes) {
    using E = TEvtTabHorTur;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& d = e.InfoHorContratual.dadosHorContratual;
             EXPECT_EQ(e.Sequencial, 1);
             EXPECT_EQ(e.InfoHorContratual.ideHorContratual.codHorContrat, "H1");
             EXPECT_EQ(d.hrEntr, "0800");
             EXPECT_EQ(d.hrSaida, "1700");
             EXPECT_EQ(d.durJornada, 480);
             // PERHORFLEX "N" maps to tpNao and TPINTERV "1" to a fixed interval.
             EXPECT_EQ(d.perHorFlexivel, tpSimNao::tpNao);
             ASSERT_EQ(d.horarioIntervalo.Count(), 1);
             EXPECT_EQ(d.horarioIntervalo.Items(0).tpInterv, tpTpIntervalo::tinHorarioFixo);
             EXPECT_EQ(d.horarioIntervalo.Items(0).durInterv, 60);
             EXPECT_EQ(d.horarioIntervalo.Items(0).iniInterv, "1200");
             EXPECT_EQ(d.horarioIntervalo.Items(0).termInterv, "1300");
         }},
        {"intervalo em branco e variavel",
         {{"TPINTERV", ""}, {"PERHORFLEX", "S"}},
         {},
         [](E& e) {
             auto& d = e.InfoHorContratual.dadosHorContratual;
             EXPECT_EQ(d.perHorFlexivel, tpSimNao::tpSim);
             ASSERT_EQ(d.horarioIntervalo.Count(), 1);
             // A blank TPINTERV still gives one interval, of the variable kind, while "0" gives
             // none.
             EXPECT_EQ(d.horarioIntervalo.Items(0).tpInterv, tpTpIntervalo::tinHorarioVariavel);
         }},
        {"sem intervalo",
         {{"TPINTERV", "0"}},
         {},
         [](E& e) { EXPECT_EQ(e.InfoHorContratual.dadosHorContratual.horarioIntervalo.Count(), 0); }},
        {"jornada zero",
         {{"DURJORNADA", 0}},
         {"InfoHorContratual.dadosHorContratual.durJornada  não informado"},
         nullptr},
        {"horas em branco",
         {{"ENT_01", "  :  "}, {"SAI_01", ""}},
         {"InfoHorContratual.dadosHorContratual.hrEntr  não informado",
          "InfoHorContratual.dadosHorContratual.hrSaida  não informado"},
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        auto esc = Fonte("FOTABESC.dbf", k1050, k1050Base(), c.linha);
        ASSERT_TRUE(GeraS1050(ctx, Ev(), *esc));
        auto& e = Ev().Tabelas.S1050.Items(0).EvtTabHorContratual();
        ConfereCabecalho(e);
        // Entries must match exactly, including the two blanks before "não" in the S-1050
        // messages; an hour of "  :  " counts as blank.
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        ConfereRegistro(50, "FOTABESC", "S-1050", "1");
        // The builder leaves the table name and the key in sEvento_Descricao.
        EXPECT_EQ(ctx.sEvento_Descricao, "Horarios(FOTABESC) 1");
    }
}

// ---------------------------------------------------------------- S-1070

const std::vector<TDefCampo> k1070 = {N("COD_REG", 6),   C("TPPROC", 1),    C("NRPROC", 20),   C("INI_VALID", 7),
                                      C("FIM_VALID", 7), C("INDAUTORI", 1), N("INDMATPRO", 2), C("UFVARA", 2),
                                      N("CODMUNIC", 7),  C("IDVARA", 4),    C("CODSUSP", 14),  C("INDSUSP", 2),
                                      D("DTDECISAO"),    C("INDDEPOS", 1)};
// COD_REG 5 becomes both the Sequencial and the registration key.
TLinha k1070Base() {
    return {{"COD_REG", 5},           {"TPPROC", "2"},       {"NRPROC", "00012345620194036100"},
            {"INI_VALID", "2019-03"}, {"INDAUTORI", "1"},    {"INDMATPRO", 1},
            {"UFVARA", "SP"},         {"CODMUNIC", 3550308}, {"IDVARA", "12"},
            {"CODSUSP", "1"},         {"INDSUSP", "01"},     {"DTDECISAO", TDateTime::Data(2019, 3, 15)},
            {"INDDEPOS", "N"}};
}

TEST_F(Builders, S1070CamposEValidacoes) {
    using E = TEvtTabProcesso;
    const std::vector<TCaso<E>> casos = {
        {"completo",
         {},
         {},
         [](E& e) {
             auto& i = e.InfoProcesso;
             EXPECT_EQ(e.Sequencial, 5); // COD_REG: its result finds its own history row
             EXPECT_EQ(i.ideProcesso.tpProc, tpTpProc::tpJudicial);
             EXPECT_EQ(i.ideProcesso.nrProc, "00012345620194036100");
             // The base row has no FIM_VALID, so the end stays empty.
             EXPECT_EQ(i.ideProcesso.fimValid, "");
             EXPECT_EQ(i.dadosProc.indAutoria, tpindAutoria::iaProprioContribuinte);
             EXPECT_EQ(i.dadosProc.indMatProc, tpIndMatProc::impTributaria);
             ASSERT_TRUE(i.dadosProc.DadosProcJudInst());
             EXPECT_EQ(i.dadosProc.DadosProcJud().UfVara, "SP");
             EXPECT_EQ(i.dadosProc.DadosProcJud().codMunic, 3550308);
             ASSERT_EQ(i.dadosProc.infoSusp().Count(), 1);
             auto& s = i.dadosProc.infoSusp().Items(0);
             EXPECT_EQ(s.codSusp, "1");
             // The text form keeps the leading zero of "01".
             EXPECT_EQ(TextoDe(s.indSusp), "01");
             EXPECT_EQ(s.dtDecisao, TDateTime::Data(2019, 3, 15));
             EXPECT_EQ(s.indDeposito, tpSimNao::tpNao);
             EXPECT_EQ(i.dadosProc.observacao, "");
         }},
        {"fim de validade",
         {{"FIM_VALID", "2020-12"}},
         {},
         [](E& e) {
             EXPECT_EQ(e.InfoProcesso.ideProcesso.iniValid, "2019-03");
             EXPECT_EQ(e.InfoProcesso.ideProcesso.fimValid, "2020-12");
         }},
        {"administrativo de outra entidade",
         {{"TPPROC", "1"}, {"INDAUTORI", "2"}, {"INDMATPRO", 99}, {"INDDEPOS", "S"}},
         {},
         [](E& e) {
             auto& i = e.InfoProcesso;
             EXPECT_EQ(i.ideProcesso.tpProc, tpTpProc::tpAdministrativo);
             EXPECT_EQ(i.dadosProc.indAutoria, tpindAutoria::iaOutraEntidade);
             // INDMATPRO 99 maps to impOutros, and the court group is kept even for an
             // administrative process.
             EXPECT_EQ(i.dadosProc.indMatProc, tpIndMatProc::impOutros);
             EXPECT_TRUE(i.dadosProc.DadosProcJudInst());
             EXPECT_EQ(i.dadosProc.infoSusp().Items(0).indDeposito, tpSimNao::tpSim);
         }},
        {"suspensao recusada", {{"INDSUSP", "7"}}, {"BuscacodSupessaoProcessoJudicial 7"}, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        auto pj = Fonte("ES_PROCJ.dbf", k1070, k1070Base(), c.linha);
        ASSERT_TRUE(GeraS1070(ctx, Ev(), *pj));
        auto& e = Ev().Tabelas.S1070.Items(0).EvtTabProcesso();
        ConfereCabecalho(e);
        EXPECT_EQ(Entradas(), c.entradas);
        if (c.confere) c.confere(e);
        ConfereRegistro(55, "Processos Jud", "S-1070", "5");
    }
}

TEST_F(Builders, S1070DataDaDecisaoEmBrancoInterrompe) {
    auto pj = Fonte("ES_PROCJ.dbf", k1070, k1070Base(), {{"DTDECISAO", TDateTime()}});
    // An empty decision date throws EConvertError after the event has been added.
    EXPECT_THROW(GeraS1070(ctx, Ev(), *pj), EConvertError);
    EXPECT_EQ(Ev().Tabelas.S1070.Count(), 1);
}

// ---------------------------------------------------------------- schemas

// Every builder's event from its base row, in each operation, signed and accepted by the official
// schema of both layout versions.
class BuildersEsquema : public Builders, public ::testing::WithParamInterface<std::tuple<int, TVersaoeSocial>> {};

// For each operation and layout, every builder runs once on its base row, with overrides that fill
// optional groups. Each resulting event must produce XML with no alerts and a 36-character Id.
TEST_P(BuildersEsquema, EventosConstruidosValidamPeloEsquemaOficial) {
    const auto [operacao, versao] = GetParam();
    // comp is replaced after SetUp with the layout under test, and Ev follows it.
    comp = teste::NovoComponente(versao);
    // The operation is set once, before the seven builds.
    ctx.operacao = operacao;
    auto dados = Fonte("DADOS.dbf", kDados, kDadosBase(), {});
    auto s1000 = Fonte("ES_1000.dbf", k1000, k1000Base(), {});
    // These overrides fill the PCD, RAT process and construction groups so their XML is checked as
    // well.
    auto s1005 = Fonte("ES_1005.dbf", k1005, k1005Base(),
                       {{"PCD_CONT", "1"},
                        {"PCD_NRPROC", "00012345620194036100"},
                        {"R_NRPROC", "1234567"},
                        {"R_CODSUSP", "1"},
                        {"INDSUBSPOB", "1"}});
    auto s1010 = Fonte("EVENTOS.dbf", k1010, k1010Base(), {{"OBS", "Observação"}});
    auto s1020 = Fonte("ES_1020.dbf", k1020, k1020Base(), {{"O_NRINS", "11444777000161"}, {"O_TPINS", "1"}});
    auto s1030 = Fonte("FUNCAO.dbf", k1030, k1030Base(), {});
    auto s1050 = Fonte("FOTABESC.dbf", k1050, k1050Base(), {});
    auto s1070 = Fonte("ES_PROCJ.dbf", k1070, k1070Base(), {{"FIM_VALID", "2030-12"}});
    GeraS1000(ctx, Ev(), *s1000, *dados);
    GeraS1005(ctx, Ev(), *s1005);
    GeraS1010(ctx, Ev(), *s1010, *dados);
    GeraS1020(ctx, Ev(), *s1020);
    GeraS1030(ctx, Ev(), *s1030);
    GeraS1050(ctx, Ev(), *s1050);
    GeraS1070(ctx, Ev(), *s1070);
    // The streamed message is built only when the check fails.
    EXPECT_TRUE(val.Linhas.empty()) << val.sMsgErro;
    // Seven events in all, one per builder, across the two containers.
    ASSERT_EQ(Ev().Count(), 7);
    // Both containers are cast to their common base so one initializer list can hold them.
    for (auto* c : {static_cast<TContainerEventos*>(&Ev().Iniciais), static_cast<TContainerEventos*>(&Ev().Tabelas)})
        for (auto* col : c->Colecoes())
            for (int i = 0; i < col->Count(); ++i) {
                TeSocialEvento& e = col->Evento(i);
                SCOPED_TRACE(TextoDe(col->TipoEvento()));
                ASSERT_NO_THROW(e.GerarXML()) << e.Gerador.ArquivoFormatoXML;
                // gtest builds the failure message only when the check fails, so front() is read
                // only when the alert list is not empty.
                EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << e.Gerador.ListaDeAlertas.front();
                // After GerarXML the Id has 36 characters instead of the "1" the builders set.
                EXPECT_EQ(e.Id.size(), 36u);
            }
}

// Three operations by two layouts give six runs of the schema test.
INSTANTIATE_TEST_SUITE_P(Operacoes, BuildersEsquema,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)));

// ---------------------------------------------------------------- sample company

// Every table row of the sample company, built as the run walks them, gives no validation line and
// events that pass the official schemas; at most 50 events make one batch.
TEST_F(Builders, EmpresaExemploSemValidacoes) {
    // The sample company is created in a fresh folder, then the two connections are pointed at its
    // FIRMA01 and FIRMA0 folders.
    const fs::path sistema = teste::NovaPasta("exemplo");
    exemplo::CriaEmpresaExemplo(sistema);
    std::vector<std::string> erros;
    // Errors from the data module are collected so the final check can show the first one.
    dm.OnErro = [&](const std::string& m) { erros.push_back(m); };
    dm.adsceSocial_EMPRESA.SetPath(sistema / "FIRMA01");
    dm.adsceSocial_TABELAS.SetPath(sistema / "FIRMA0");
    dm.adsceSocial_EMPRESA.Connect();
    dm.adsceSocial_TABELAS.Connect();
    // DADOS and S1000 are opened before AbreTabelas is called.
    dm.adst_DADOS().Open();
    dm.adst_S1000().Open();
    ASSERT_TRUE(dm.AbreTabelas()) << erros.front();

    auto& dados = dm.adst_DADOS();
    // The context is filled from the company row in place of SetUp's values, and ESOCIAL "H" turns
    // on homologation.
    ctx.nrInscEmpregador = dados.Campo("CGC").AsString();
    ctx.nomeEmpresa = dados.Campo("EMPRESA").AsString();
    ctx.iniValidTabelas = dados.Campo("EDINI_TAB").AsString();
    ctx.ambienteHomologacao = dados.Campo("ESOCIAL").AsString() == "H";

    // These overloads take no table: each family names a data set that dm.Conjunto resolves, and
    // its builder is given no row.
    const std::vector<std::pair<const char*, bool (*)(TContextoBuilder&, TEventos&)>> familias = {
        {"adst_S1000", GeraS1000},    {"adst_S1005", GeraS1005},  {"adsq_Eventos", GeraS1010},
        {"adst_S1020", GeraS1020},    {"adst_FUNCAO", GeraS1030}, {"adsq_FOTABESC", GeraS1050},
        {"adst_ES_PROCJ", GeraS1070},
    };
    for (const auto& [conjunto, gera] : familias) {
        SCOPED_TRACE(conjunto);
        // Each family starts from an empty batch and an empty registration list.
        Reinicia();
        auto& ds = dm.Conjunto(conjunto);
        int n = 0;
        // At most kMaxEventosLote rows are built; the loop only moves the data set's cursor, and n
        // counts the rows built.
        for (ds.First(); !ds.Eof() && n < kMaxEventosLote; ds.Next(), ++n)
            ASSERT_TRUE(gera(ctx, Ev()));
        // The sample company must have at least one row in each family.
        EXPECT_GT(n, 0);
        EXPECT_TRUE(val.Linhas.empty()) << val.sMsgErro;
        // There is one registration row per row built.
        EXPECT_EQ(dm.vt_esENVIO.RecordCount(), n);
        // This family's batch must generate its XML without throwing.
        ASSERT_NO_THROW(Ev().GerarXMLs());
    }
    // As in the alert check, front() is read only when the check fails, that is, when errors were
    // collected.
    EXPECT_TRUE(erros.empty()) << erros.front();
}

} // namespace
} // namespace tarvex::builders
