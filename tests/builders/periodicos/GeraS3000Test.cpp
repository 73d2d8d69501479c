// S-3000 from the exclusion tab (the identification each excluded type carries, its validation
// lines and its registration for the prepared record) and the hand-over of the operation
// "Exclusão": over the sample company's history, an accepted event's record excluded, the
// exclusion's result recorded, the record back among those not sent.
#include "builders/periodicos/BuildersPeriodicos.h"
#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/AmbienteBuilders.h"

#include <filesystem>

namespace tarvex::builders::teste {
namespace {

namespace fs = std::filesystem;

struct TCasoExclusao {
    const char* nome;
    TExclusao x;
    TTipoEvento tpEvento;
    const char* cpf;
    const char* nis;
    const char* perApur; // "" = no period group
    int sequencial;      // -1: drawn at random (0)
    std::vector<std::string> entradas;
    // The registration: event code, record type, key.
    const char* evento;
    int tipoReg;
    const char* chave;
};

TEST_F(Builders, S3000DaAbaExclusao) {
    using T = TTipoEvento;
    const std::string rec = "1.2.0000000000000000007";
    const std::vector<TCasoExclusao> casos = {
        {"admissão",
         {"S2200", rec, "529.982.247-25", "12345678901", 51, "12"},
         T::teS2200,
         "52998224725",
         "12345678901",
         "",
         12,
         {},
         "S-2200",
         51,
         "00012"},
        {"admissão sem CPF nem NIS",
         {"S2200", rec, "", "", 51, "12"},
         T::teS2200,
         "",
         "",
         "",
         12,
         {"Evento 3000 NrINsc não informado", "Evento 3000 CPF não informado"},
         "S-2200",
         51,
         "00012"},
        {"registro preliminar: CPF sem NIS",
         {"S2190", rec, "52998224725", "12345678901", 78, "7"},
         T::teS2190,
         "52998224725",
         "",
         "",
         7,
         {},
         "S-2190",
         78,
         "00007"},
        {"registro preliminar sem CPF",
         {"S2190", rec, "", "", 78, "7"},
         T::teS2190,
         "",
         "",
         "",
         7,
         {"Evento 3000 CPF não informado"},
         "S-2190",
         78,
         "00007"},
        {"remuneração: trabalhador e período",
         {"S-1200", rec, "52998224725", "12345678901", 52, "3"},
         T::teS1200,
         "52998224725",
         "12345678901",
         "2024-05",
         3,
         {},
         "S-1200",
         52,
         "00003"},
        {"pagamento: CPF e período, sem NIS",
         {"S1210", rec, "52998224725", "12345678901", 53, "3"},
         T::teS1210,
         "52998224725",
         "",
         "2024-05",
         3,
         {},
         "S-1210",
         53,
         "00003"},
        {"aquisição rural: só o período",
         {"S1250", rec, "52998224725", "1", 76, "4"},
         T::teS1250,
         "",
         "",
         "2024-05",
         0,
         {},
         "S-1250",
         76,
         "4"},
        {"comercialização rural",
         {"S1260", rec, "", "", 77, "4"},
         T::teS1260,
         "",
         "",
         "2024-05",
         0,
         {},
         "S-1260",
         77,
         "4"},
        {"avulsos não portuários",
         {"S1270", rec, "", "", 73, "4"},
         T::teS1270,
         "",
         "",
         "2024-05",
         0,
         {},
         "S-1270",
         73,
         "4"},
        {"complementares", {"S1280", rec, "", "", 74, "4"}, T::teS1280, "", "", "2024-05", 0, {}, "S-1280", 74, "4"},
        {"CPF com dígitos de menos",
         {"S2206", rec, "529.982.247-2", "1", 59, "5"},
         T::teS2206,
         "",
         "1",
         "",
         5,
         {"Evento 3000 CPF inválido: 529.982.247-2", "Evento 3000 CPF não informado"},
         "S-2206",
         59,
         "00005"},
        {"tipo não aceito",
         {"S2399", rec, "52998224725", "1", 0, ""},
         T::teS1000,
         "52998224725",
         "1",
         "",
         0,
         {"BuscaTipoEventoExclusao S2399 Não Configurado"},
         "S-3000",
         0,
         ""},
        {"sem tipo nem recibo",
         {"", "", "52998224725", "1", 0, ""},
         T::teS1000,
         "52998224725",
         "1",
         "",
         0,
         {"Evento 3000 não foi Informado Tipo de Evento não informado", "Evento 3000 Nr. Recibo não informado"},
         "S-3000",
         0,
         ""},
        // An event without a line of its own is registered under the S-3000's code; S-1202 is
        // identified by its worker alone.
        {"evento sem registro",
         {"S1202", rec, "52998224725", "1", 0, "9"},
         T::teS1202,
         "52998224725",
         "1",
         "",
         9,
         {},
         "S-3000",
         0,
         "9"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        ctx.operacao = 0; // whatever "Operação" shows, an exclusion
        ctx.retificacao = true;
        ctx.exclusao = c.x;
        GeraS3000(ctx, {});
        ASSERT_EQ(Ev().NaoPeriodicos.S3000.Count(), 1);
        auto& e = Ev().NaoPeriodicos.S3000.Items(0).EvtExclusao();
        const TInfoExclusao& i = e.InfoExclusao;
        EXPECT_EQ(i.tpEvento, c.tpEvento);
        EXPECT_EQ(i.nrRecEvt, c.x.recibo);
        EXPECT_EQ(i.IdeTrabalhador.cpfTrab, c.cpf);
        EXPECT_EQ(i.IdeTrabalhador.nisTrab, c.nis);
        EXPECT_EQ(i.IdeFolhaPagto.perApur, c.perApur);
        EXPECT_EQ(e.Sequencial, c.sequencial);
        EXPECT_EQ(e.Id, "");
        EXPECT_EQ(e.IdeEmpregador.NrInsc, "11222333000181");
        EXPECT_EQ(Entradas(), c.entradas);
        EXPECT_EQ(ctx.grupo, 1);
        ASSERT_EQ(dm.historico.vt_esENVIO.RecordCount(), 1);
        const auto& r = dm.historico.vt_esENVIO.Linhas().front();
        EXPECT_EQ(r.EVENTO, c.evento);
        EXPECT_EQ(r.TIPO_REG, c.tipoReg);
        EXPECT_EQ(r.REGISTRO, c.chave);
        EXPECT_EQ(r.OPCAO, 3);
    }
}

// The annual period (13th salary) reaches the exclusion of a payroll event.
TEST_F(Builders, S3000PeriodoAnual) {
    dm.sPerApur = "2023";
    ctx.exclusao = {"S1200", "1.2.1", "52998224725", "12345678901", 52, "3"};
    GeraS3000(ctx, {});
    const auto& f = Ev().NaoPeriodicos.S3000.Items(0).EvtExclusao().InfoExclusao.IdeFolhaPagto;
    EXPECT_EQ(f.indApuracao, tpIndApuracao::ipaAnual);
    EXPECT_EQ(f.perApur, "2023");
}

// The sample company's history and payroll, opened as a run opens them.
class ExclusaoHistorico : public Builders {
protected:
    void SetUp() override {
        Builders::SetUp();
        const fs::path sistema = tarvex::teste::NovaPasta("exclusao");
        exemplo::CriaEmpresaExemplo(sistema);
        dm.adsceSocial_EMPRESA.SetPath(sistema / "FIRMA01");
        dm.adsceSocial_TABELAS.SetPath(sistema / "FIRMA0");
        dm.adsceSocial_EMPRESA.Connect();
        dm.adsceSocial_TABELAS.Connect();
        dm.adst_DADOS().Open();
        dm.adst_S1000().Open();
        ASSERT_TRUE(dm.AbreTabelas());
    }
    // The employee of the code as the builders get it.
    TLinhaFonte Funcionario(const std::string& codigo) {
        auto l = ctx.Busca("adst_FUNCIONARIOS", "CODIGO_FUN", codigo);
        if (!l) throw std::runtime_error("funcionário " + codigo);
        return *l;
    }
    // The run's rows sent in one batch and the event's result recorded, as the run and the query
    // do: the receipt goes to the history row and marks the record.
    void Aceito(const std::string& protocolo, const std::string& recibo) {
        auto& h = dm.historico;
        const std::string id = "ID1112223330001812024050110000000" + protocolo.substr(protocolo.size() - 3);
        h.DefineIdEvento(0, id);
        ASSERT_TRUE(h.VT_Atualiza_Protocolo("201", "01/05/2024", "10:00:00", protocolo, "sim", "ok"));
        ASSERT_TRUE(h.Grava_Consulta_Protocolo(id, protocolo, "201", recibo, "Sucesso.").has_value());
        Reinicia();
    }
};

// An accepted admission (S-2200) excluded through the hand-over: the S-3000 cites its receipt and
// the employee's CPF and NIS, is registered as the employee's S-2200 with OPCAO 3; accepted, it
// puts the employee back among those not sent, and a second exclusion has no receipt to cite.
TEST_F(ExclusaoHistorico, AdmissaoExcluidaVoltaANaoEnviada) {
    const TRegistroBuilder& r = *RegistroDe(TTipoEvento::teS2200);
    auto& h = dm.historico;
    ASSERT_TRUE(h.RegistraEventoGerado(0, false, 51, "Funcionário", "S-2200", "00001"));
    Aceito("P-001", "1.2.0000000000000000101");
    const TLinhaFonte fu = Funcionario("00001");
    const long long codAdmissao = fu.Valor("CDES_REG").AsInteger();
    EXPECT_GT(codAdmissao, 0);

    ctx.operacao = static_cast<int>(TOperacao::Exclusao);
    Constroi(ctx, r, fu);
    EXPECT_TRUE(val.Linhas.empty()) << val.sMsgErro;
    EXPECT_EQ(Ev().Count(), 1);
    ASSERT_EQ(Ev().NaoPeriodicos.S3000.Count(), 1);
    const auto& e = Ev().NaoPeriodicos.S3000.Items(0).EvtExclusao();
    EXPECT_EQ(e.InfoExclusao.tpEvento, TTipoEvento::teS2200);
    EXPECT_EQ(e.InfoExclusao.nrRecEvt, "1.2.0000000000000000101");
    EXPECT_EQ(e.InfoExclusao.IdeTrabalhador.cpfTrab, SoNumeros(fu.Texto("CPF_FUN")));
    EXPECT_EQ(e.InfoExclusao.IdeTrabalhador.nisTrab, Trim(fu.Texto("NO_PIS_FUN")));
    EXPECT_EQ(e.Sequencial, 1);
    ConfereRegistro(51, "Funcionário", "S-2200", "00001", 3);
    // The exclusion's own history row takes its result.
    ASSERT_EQ(ctx.gerados.size(), 1u);
    Aceito("P-002", "1.2.0000000000000000102");

    EXPECT_EQ(Funcionario("00001").Valor("CDES_REG").AsInteger(), 0);
    const auto ultimo = h.BuscaUltimoCD_Es_Hist(51, "00001");
    ASSERT_TRUE(ultimo.has_value());
    EXPECT_EQ(ultimo->opcao, 3);
    EXPECT_EQ(ultimo->nrRecibo, "1.2.0000000000000000102");
    EXPECT_EQ(h.BuscaUltimoCod_Es_Hist(51, "00001"), 0);

    ctx.operacao = static_cast<int>(TOperacao::Exclusao);
    Constroi(ctx, r, Funcionario("00001"));
    EXPECT_EQ(Entradas(), std::vector<std::string>{"Evento 3000 Nr. Recibo não informado"});
}

// The preliminary registration (S-2190) keeps its receipt in REG_PRELIM: its exclusion's receipt
// goes there too, and CDES_REG is left as it was.
TEST_F(ExclusaoHistorico, RegistroPreliminarGuardaOReciboDaExclusao) {
    const TRegistroBuilder& r = *RegistroDe(TTipoEvento::teS2190);
    const long long cdes = Funcionario("00002").Valor("CDES_REG").AsInteger();
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 78, "Funcionário", "S-2190", "00002"));
    Aceito("P-011", "1.2.0000000000000000201");
    EXPECT_EQ(Trim(Funcionario("00002").Texto("REG_PRELIM")), "1.2.0000000000000000201");

    ctx.operacao = static_cast<int>(TOperacao::Exclusao);
    Constroi(ctx, r, Funcionario("00002"));
    EXPECT_TRUE(val.Linhas.empty()) << val.sMsgErro;
    const auto& e = Ev().NaoPeriodicos.S3000.Items(0).EvtExclusao();
    EXPECT_EQ(e.InfoExclusao.nrRecEvt, "1.2.0000000000000000201");
    EXPECT_EQ(e.InfoExclusao.IdeTrabalhador.nisTrab, "");
    ConfereRegistro(78, "Funcionário", "S-2190", "00002", 3);
    Aceito("P-012", "1.2.0000000000000000202");
    EXPECT_EQ(Trim(Funcionario("00002").Texto("REG_PRELIM")), "1.2.0000000000000000202");
    EXPECT_EQ(Funcionario("00002").Valor("CDES_REG").AsInteger(), cdes);
}

} // namespace
} // namespace tarvex::builders::teste
