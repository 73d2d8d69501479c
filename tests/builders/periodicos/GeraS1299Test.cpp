// S-1295, S-1298 and S-1299: the run's period (monthly or annual), the person responsible, the
// closing indicators and the period without movement, their registration and batch group, the
// questions of their boxes; each event signed and accepted by the official schema.
#include "builders/periodicos/BuildersPeriodicos.h"
#include "support/AmbienteBuilders.h"

namespace tarvex::builders::teste {
namespace {

TLinha Responsavel() {
    return {{"EMPRESA", "Indústria Exemplo Ltda"}, {"CGC", "11.222.333/0002-62"}, {"RESP_BU", "Márcia Simões"},
            {"CPF_BU", "529.982.247-25"},          {"FONE_BU", "(11) 3456-7890"}, {"EMAIL_BU", "rh@exemplo.com.br"}};
}

class Periodicos : public Builders {
protected:
    void SetUp() override {
        Builders::SetUp();
        ctx.empresa = Linha("DADOS.dbf", Responsavel());
    }
};

struct TCasoFechamento {
    const char* nome;
    TFechamento f;
    const char* esperado; // evtRemun..evtInfoComplPer, then compSemMovto
    std::vector<std::string> entradas;
};

TEST_F(Periodicos, S1299IndicadoresECompetenciaSemMovimento) {
    const std::vector<TCasoFechamento> casos = {
        {"como a janela abre", {}, "SSNNNN ", {}},
        {"sem movimento", {false, false, false, false, false, false, true, "2024-03"}, "NNNNNN2024-03", {}},
        // With an indicator ticked the last period with movement is kept (the writer leaves it out).
        {"sem movimento com remuneração",
         {true, false, false, false, false, false, true, "2024-03"},
         "SNNNNN2024-03",
         {}},
        {"todos", {true, true, true, true, true, true, false, ""}, "SSSSSS ", {}},
        {"competência digitada errada",
         {false, false, false, false, false, false, true, "03/2024"},
         "NNNNNN03/2024",
         {"Competência sem movimento inválida (AAAA-MM): 03/2024"}},
        {"competência em branco",
         {false, false, false, false, false, false, true, ""},
         "NNNNNN ",
         {"Competência sem movimento não informada (AAAA-MM)"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Reinicia();
        ctx.fechamento = c.f;
        ctx.grupo = 0;
        GeraS1299(ctx, {});
        ASSERT_EQ(Ev().Periodicos.S1299.Count(), 1);
        auto& e = Ev().Periodicos.S1299.Items(0).EvtFechaEvPer();
        const TInfoFech& i = e.InfoFech;
        std::string s;
        for (tpSimNao v : {i.evtRemun, i.evtPgtos, i.evtAqProd, i.evtComProd, i.evtContratAvNP, i.evtInfoComplPer})
            s += TextoDe(v);
        s += i.compSemMovto.empty() ? " " : i.compSemMovto;
        EXPECT_EQ(s, c.esperado);
        EXPECT_EQ(Entradas(), c.entradas);
        EXPECT_EQ(ctx.grupo, 2);
        ConfereRegistro(0, "Fechamento S-1299", "S-1299", "");
    }
}

// The common start of the three, for a monthly and an annual period; the responsible person of the
// company record with the telephone cleaned (parentheses kept) and the CPF without its formatting.
TEST_F(Periodicos, CabecalhoResponsavelEPeriodoAnual) {
    using F = void (*)(TContextoBuilder&, const TLinhaFonte&);
    struct TCaso {
        const char* codigo;
        F gera;
        const char* tipo;
    };
    for (const auto& [codigo, gera, tipo] :
         {TCaso{"S-1295", GeraS1295, "Contigência S-1295"}, TCaso{"S-1298", GeraS1298, "Reabertura Periódicos"},
          TCaso{"S-1299", GeraS1299, "Fechamento S-1299"}}) {
        for (const char* periodo : {"2024-05", "2024"}) {
            SCOPED_TRACE(std::string(codigo) + " " + periodo);
            Reinicia();
            dm.sPerApur = periodo;
            ctx.grupo = 0; // a tables batch before: the period events go in a periodic one
            gera(ctx, {});
            EXPECT_EQ(ctx.grupo, 2);
            EXPECT_TRUE(val.Linhas.empty()) << val.sMsgErro;
            ASSERT_EQ(ctx.gerados.size(), 1u);
            TeSocialEvento& ev = *ctx.gerados[0].evento;
            EXPECT_EQ(ev.Id, "1");
            EXPECT_EQ(ev.Sequencial, 0);
            const TIdeEvento4* ide = nullptr;
            const TIdeRespInf* resp = nullptr;
            if (auto* e = dynamic_cast<TEvtTotConting*>(&ev)) ide = &e->IdeEvento, resp = &e->IdeRespInf;
            if (auto* e = dynamic_cast<TEvtReabreEvPer*>(&ev)) ide = &e->IdeEvento;
            if (auto* e = dynamic_cast<TEvtFechaEvPer*>(&ev)) ide = &e->IdeEvento, resp = &e->IdeRespInf;
            ASSERT_NE(ide, nullptr);
            EXPECT_EQ(ide->perApur, periodo);
            EXPECT_EQ(ide->IndApuracao,
                      std::string(periodo).size() == 4 ? tpIndApuracao::ipaAnual : tpIndApuracao::iapuMensal);
            EXPECT_EQ(ide->VerProc, "1.0");
            if (resp) {
                EXPECT_EQ(resp->nmResp, "Márcia Simões");
                EXPECT_EQ(resp->cpfResp, "52998224725");
                EXPECT_EQ(resp->telefone, "(11)34567890");
                EXPECT_EQ(resp->email, "rh@exemplo.com.br");
            }
            const auto& r = dm.historico.vt_esENVIO.Linhas().at(0);
            EXPECT_EQ(r.EVENTO, codigo);
            EXPECT_EQ(r.TIPO, tipo);
            EXPECT_EQ(r.TIPO_REG, 0);
            EXPECT_EQ(r.REGISTRO, "");
            EXPECT_EQ(r.PERAPUR, periodo);
        }
    }
}

// A responsible CPF that is not eleven digits once unformatted is a validation line (the schema
// used to end the run); a blank one is left to the start-of-run check.
TEST_F(Periodicos, CpfDoResponsavelMalformadoEhValidacao) {
    for (const auto& [cpf, entradas] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"529.982.247-2", {"Dados da Empresa, CPF Responsavel inválido: 529.982.247-2"}},
             {"5299822472x", {"Dados da Empresa, CPF Responsavel inválido: 5299822472x"}},
             {"", {}}}) {
        SCOPED_TRACE(cpf);
        Reinicia();
        TLinha d = Responsavel();
        d["CPF_BU"] = cpf;
        ctx.empresa = Linha("DADOS.dbf", d);
        GeraS1295(ctx, {});
        EXPECT_EQ(Entradas(), entradas);
    }
}

TEST(Confirmacoes, TextosDasPerguntas) {
    EXPECT_EQ(ConfirmacaoS1298("2024-05"),
              "Deseja reabrir movimento do  período 2024-05 já encerrado, possibilitando o envio de retificações ou "
              "novos eventos periódicos.\r\r\rConfirma a Reabertura da Folha do mês: 2024-05");
    const std::string s = ConfirmacaoS1299("2024-05");
    EXPECT_EQ(s.rfind("Destina-se a informar ao ambiente do eSocial", 0), 0u);
    EXPECT_NE(s.find("S-1200 a S-1280.\r\rA aceitação"), std::string::npos);
    EXPECT_NE(s.find("pelo eSocial.\r\r\rConfirma o Fechamento da Folha do mês: 2024-05"), std::string::npos);
}

// Every period event and an S-3000 of each identification, monthly and annual, in both layout
// versions: signed, and accepted by the official schema.
class PeriodicosEsquema : public Periodicos,
                          public ::testing::WithParamInterface<std::tuple<const char*, TVersaoeSocial>> {};

TEST_P(PeriodicosEsquema, EventosValidamPeloEsquemaOficial) {
    const auto [periodo, versao] = GetParam();
    auto componente = tarvex::teste::NovoComponente(versao);
    TContextoBuilder b(dm, val, componente->Eventos);
    CopiaEscolhas(b);
    dm.sPerApur = periodo;
    GeraS1295(b, {});
    GeraS1298(b, {});
    b.fechamento = {false, false, false, false, false, false, true, "2024-03"};
    GeraS1299(b, {});
    for (const char* evento : {"S1200", "S1210", "S1250", "S2200", "S2190"}) {
        b.exclusao = {evento, "1.2.0000000000000000001", "529.982.247-25", "12345678901", 0, "12"};
        GeraS3000(b, {});
    }
    EXPECT_TRUE(val.Linhas.empty()) << val.sMsgErro;
    ASSERT_EQ(componente->Eventos.Count(), 8);
    for (auto* c : {static_cast<TContainerEventos*>(&componente->Eventos.Periodicos),
                    static_cast<TContainerEventos*>(&componente->Eventos.NaoPeriodicos)})
        for (auto* col : c->Colecoes())
            for (int i = 0; i < col->Count(); ++i) {
                TeSocialEvento& e = col->Evento(i);
                SCOPED_TRACE(TextoDe(col->TipoEvento()) + " " + std::to_string(i));
                ASSERT_NO_THROW(e.GerarXML()) << e.Gerador.ArquivoFormatoXML;
                EXPECT_EQ(e.Id.size(), 36u);
            }
}

INSTANTIATE_TEST_SUITE_P(Periodos, PeriodicosEsquema,
                         ::testing::Combine(::testing::Values("2024-05", "2024"),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)));

} // namespace
} // namespace tarvex::builders::teste
