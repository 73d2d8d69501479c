// The table builders together: every builder's event from a base row, in each operation, signed
// and accepted by the official schema of both layout versions; then every table row of the sample
// company, taken as the run's registry walks them, built without a validation line.
#include "builders/tabelas/BuildersTabelas.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/AmbienteBuilders.h"

#include <filesystem>

namespace tarvex::builders::teste {
namespace {

namespace fs = std::filesystem;

class BuildersEsquema : public Builders, public ::testing::WithParamInterface<std::tuple<int, TVersaoeSocial>> {};

TEST_P(BuildersEsquema, EventosConstruidosValidamPeloEsquemaOficial) {
    const auto [operacao, versao] = GetParam();
    auto componente = tarvex::teste::NovoComponente(versao);
    TContextoBuilder b(dm, val, componente->Eventos);
    ctx.operacao = operacao;
    CopiaEscolhas(b);
    GeraS1000(b, Linha("ES_1000.dbf", BaseS1000()));
    GeraS1005(b, Linha("ES_1005.dbf", BaseS1005(),
                       {{"PCD_CONT", "1"},
                        {"PCD_NRPROC", "00012345620194036100"},
                        {"R_NRPROC", "1234567"},
                        {"R_CODSUSP", "1"},
                        {"INDSUBSPOB", "1"}}));
    GeraS1010(b, Linha("EVENTOS.dbf", BaseS1010(), {{"OBS", "Observação"}}, {"OBS"}));
    GeraS1020(b, Linha("ES_1020.dbf", BaseS1020(), {{"O_NRINS", "11444777000161"}, {"O_TPINS", "1"}}));
    GeraS1030(b, Linha("FUNCAO.dbf", BaseS1030()));
    GeraS1050(b, Linha("FOTABESC.dbf", BaseS1050()));
    GeraS1070(b, Linha("ES_PROCJ.dbf", BaseS1070(), {{"FIM_VALID", "2030-12"}}));
    EXPECT_TRUE(val.Linhas.empty()) << val.sMsgErro;
    TEventos& ev = componente->Eventos;
    ASSERT_EQ(ev.Count(), 7);
    EXPECT_EQ(b.gerados.size(), 7u);
    for (auto* c : {static_cast<TContainerEventos*>(&ev.Iniciais), static_cast<TContainerEventos*>(&ev.Tabelas)})
        for (auto* col : c->Colecoes())
            for (int i = 0; i < col->Count(); ++i) {
                TeSocialEvento& e = col->Evento(i);
                SCOPED_TRACE(TextoDe(col->TipoEvento()));
                ASSERT_NO_THROW(e.GerarXML()) << e.Gerador.ArquivoFormatoXML;
                EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << e.Gerador.ListaDeAlertas.front();
                EXPECT_EQ(e.Id.size(), 36u);
            }
}

INSTANTIATE_TEST_SUITE_P(Operacoes, BuildersEsquema,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02)));

// Every table row of the sample company, given to its builder as the registry's walk gives it (the
// walked dataset, the source row located by the walk's column), gives no validation line and
// events that pass the official schemas; at most 50 events make one batch.
TEST_F(Builders, EmpresaExemploSemValidacoes) {
    const fs::path sistema = tarvex::teste::NovaPasta("exemplo");
    exemplo::CriaEmpresaExemplo(sistema);
    std::vector<std::string> erros;
    dm.OnErro = [&](const std::string& m) { erros.push_back(m); };
    dm.adsceSocial_EMPRESA.SetPath(sistema / "FIRMA01");
    dm.adsceSocial_TABELAS.SetPath(sistema / "FIRMA0");
    dm.adsceSocial_EMPRESA.Connect();
    dm.adsceSocial_TABELAS.Connect();
    dm.adst_DADOS().Open();
    dm.adst_S1000().Open();
    ASSERT_TRUE(dm.AbreTabelas()) << erros.front();

    auto& dados = dm.adst_DADOS();
    ctx.empresa = TLinhaFonte::Le(dados);
    ctx.nrInscEmpregador = dados.Campo("CGC").AsString();
    ctx.nomeEmpresa = dados.Campo("EMPRESA").AsString();
    ctx.iniValidTabelas = dados.Campo("EDINI_TAB").AsString();
    ctx.ambienteHomologacao = dados.Campo("ESOCIAL").AsString() == "H";

    for (const auto& r : RegistroBuilders()) {
        if (!r.TemBuilder()) continue;
        SCOPED_TRACE(r.codigo);
        Reinicia();
        auto& fonte = dm.Conjunto(r.conjunto);
        auto& percurso = r.percurso.conjunto ? dm.Conjunto(r.percurso.conjunto) : fonte;
        int n = 0;
        for (percurso.First(); !percurso.Eof() && n < kMaxEventosLote; percurso.Next()) {
            const TLinhaFonte l = TLinhaFonte::Le(percurso);
            if (r.percurso.elegivel && !r.percurso.elegivel(l)) continue;
            if (r.percurso.localizaPor) {
                dbf::TValor v;
                ASSERT_TRUE(payroll::ValorDeChave(fonte, r.percurso.localizaPor, l.Texto(r.percurso.localizaPor), v));
                if (!fonte.Locate(r.percurso.localizaPor, {v})) continue;
                r.gera(ctx, TLinhaFonte::Le(fonte));
            } else {
                r.gera(ctx, l);
            }
            ++n;
        }
        EXPECT_GT(n, 0);
        EXPECT_TRUE(val.Linhas.empty()) << val.sMsgErro;
        EXPECT_EQ(dm.historico.vt_esENVIO.RecordCount(), r.unico ? 1 : n);
        ASSERT_NO_THROW(Ev().GerarXMLs());
    }
    EXPECT_TRUE(erros.empty()) << erros.front();
}

} // namespace
} // namespace tarvex::builders::teste
