// The operator's run end to end: the sample company (with the test employer's CNPJ) opened in a
// session whose UI port records everything and whose clock only counts, the eSocial component aimed
// at esocial-sim (a separate process on a free port) by the service-address file it writes. The
// history, the source records and the totalizer tables are read back with fresh tables and with
// independent readers (python3-dbfread, Perl XBase).
#include "ExecucaoSim.h"
#include "app/TSessao.h"
#include "app/Visoes.h"
#include "builders/TLinhaFonte.h"
#include "common/CodePage.h"
#include "common/Documentos.h"
#include "common/TIniFile.h"
#include "common/eFuncoeseSocial.h"
#include "esocial/exemplos/ExemplosTrabalhadores.h"
#include "payroll/dbf/Tabela.h"
#include "payroll/exemplo/EmpresaExemplo.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteSim.h"
#include "support/AmbienteTeste.h"
#include "support/TPortaUIGravador.h"
#include "transmission/esRetConsultaLote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

namespace tarvex::app {
namespace {

namespace fs = std::filesystem;
using teste::Certificado;

using namespace teste_execucao;

// Each test has its own simulator: what one sends never makes another's events duplicates.
class GeracaoEnvio : public ::testing::Test {
protected:
    void SetUp() override {
        sim = std::make_unique<TSimulador>(std::string("sim-") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { sim.reset(); }
    std::unique_ptr<TSimulador> sim;
};

// Every table event of the sample company sent in the operator's order; each history row ends with
// its result, receipt and protocol, and each source record points at its history row.
TEST_F(GeracaoEnvio, TabelasDaEmpresaExemploEnviadasERegistradas) {
    Execucao e("tabelas", *sim);
    ASSERT_TRUE(e.abriu) << (e.porta.eventos.empty() ? "" : e.porta.eventos.back().texto);
    std::set<std::string> idsEnviados;
    for (const char* evento : {"S-1000", "S-1005", "S-1010", "S-1020", "S-1030", "S-1050", "S-1070"}) {
        SCOPED_TRACE(evento);
        EXPECT_EQ(e.Gera(evento), TFimGeracao::Concluido);
        EXPECT_TRUE(e.Form().validacoes.Linhas.empty()) << e.Form().validacoes.sMsgErro;
        EXPECT_TRUE(e.AguardeContem("Geração Finalizada.")) << e.porta.linhasAguarde.back();
        EXPECT_FALSE(e.Form().reciboAtual.empty());
        const auto ids = e.IdsEnviados();
        idsEnviados.insert(ids.begin(), ids.end());
    }
    // The single-user hold survives the receipts written to ES_1000.
    EXPECT_TRUE(e.sessao->DM().ES1000Travado());

    const auto hist = e.Novos();
    ASSERT_FALSE(hist.empty());
    std::set<std::string> eventos;
    std::map<std::pair<std::string, std::string>, std::string> codRegDe; // (TIPO_REG, REGISTRO) -> COD_REG
    for (const auto& h : hist) {
        SCOPED_TRACE(h.at("EVENTO") + " " + h.at("REGISTRO"));
        EXPECT_EQ(h.at("COD_RET"), "201");
        EXPECT_FALSE(h.at("NR_RECIBO").empty());
        EXPECT_FALSE(h.at("PROTOCOLO").empty());
        // The history row carries the Id of the event sent, and each Id is one row's.
        EXPECT_EQ(idsEnviados.count(h.at("NR_ID")), 1u) << h.at("NR_ID");
        eventos.insert(h.at("EVENTO"));
        codRegDe[{h.at("TIPO_REG"), h.at("REGISTRO")}] = h.at("COD_REG");
    }
    EXPECT_EQ(eventos, (std::set<std::string>{"S-1000", "S-1005", "S-1010", "S-1020", "S-1030", "S-1050", "S-1070"}));
    std::set<std::string> nrIds;
    for (const auto& h : hist)
        nrIds.insert(h.at("NR_ID"));
    EXPECT_EQ(nrIds.size(), hist.size());

    // Source records carry the COD_REG of their history row.
    struct Fonte {
        const char* arquivo;
        const char* chave;
        const char* tipoReg;
    };
    for (const Fonte f : {Fonte{"ES_1005.dbf", "NO_REG", "57"}, Fonte{"ES_PROCJ.dbf", "COD_REG", "55"},
                          Fonte{"ES_1020.dbf", "NO_REG", "47"}}) {
        SCOPED_TRACE(f.arquivo);
        for (const auto& r : e.Registros(f.arquivo)) {
            // The fifth section does not go to the government (SEFIP "N"): its lotação is not sent.
            if (std::string(f.arquivo) == "ES_1020.dbf" && r.at("CD_ESOCIAL") == "L5") {
                EXPECT_EQ(r.at("CDES_REG"), "0");
                continue;
            }
            auto i = codRegDe.find({f.tipoReg, r.at(f.chave)});
            ASSERT_NE(i, codRegDe.end()) << r.at(f.chave);
            EXPECT_EQ(r.at("CDES_REG"), i->second);
        }
    }

    // Independent readers see the same history through its file and its index.
    const auto py = teste::Executa("/usr/bin/python3 -c \"import dbfread,sys; t=dbfread.DBF(sys.argv[1]); "
                                   "print(sum(1 for r in t if str(r['COD_RET']).strip()=='201'))\" '" +
                                   (e.empresa / "ES_HIST.dbf").string() + "'");
    ASSERT_EQ(py.codigo, 0) << py.texto;
    std::size_t com201 = 0;
    for (const auto& h : e.Registros("ES_HIST.dbf"))
        com201 += Trim(h.at("COD_RET")) == "201";
    EXPECT_GE(com201, hist.size());
    EXPECT_EQ(std::stoul(py.texto), com201);
    const auto pl =
        teste::Executa("perl -MXBase -e '$t=new XBase(shift) or die XBase->errstr; "
                       "$c=$t->prepare_select_with_index([shift,\"ESCODHIS\"]) "
                       "or die $t->errstr; $n=0; while(my @r=$c->fetch){$n++} print $n' '" +
                       (e.empresa / "ES_HIST.dbf").string() + "' '" + (e.empresa / "ESCODHIS.CDX").string() + "'");
    ASSERT_EQ(pl.codigo, 0) << pl.texto;
    EXPECT_EQ(std::stoul(pl.texto), hist.size() + e.historicoInicial);

    // Nothing left to send: a second S-1070 run says so.
    EXPECT_EQ(e.Gera("S-1070"), TFimGeracao::SemEventos);
    EXPECT_TRUE(e.AguardeContem(">>> Sem Eventos para Enviar <<<"));
    EXPECT_TRUE(e.AguardeContem("Evento 1070 sem registros informados"));

    // A rectification cites the receipt it rectifies and is recorded as option 4.
    const std::string recibo = hist.back().at("NR_RECIBO");
    ASSERT_TRUE(ConfereRetificacao(e.porta, recibo));
    e.pedido.retificacao = true;
    e.pedido.recibo = recibo;
    e.pedido.operacao = 1;
    {
        auto& t = e.sessao->DM().Tabela("adst_ES_PROCJ");
        t.First();
        t.Edit();
        t.Campo("CDES_REG").SetAsInteger(0);
        t.Post();
    }
    // Table events carry no receipt of their own (no indRetif in their schemas): the run is
    // recorded as a rectification.
    e.Gera("S-1070");
    const auto depois = e.Novos();
    ASSERT_GT(depois.size(), hist.size());
    EXPECT_EQ(depois.back().at("OPCAO"), "4");
}

// The Individual tab (shortcut 4, a function): exactly the selected record is located, shown and
// sent, whatever row the table was left on; "Gerar" stays disabled after the send; opened again,
// the record has a receipt and goes as an alteration of it.
// A batch left without result (Fechar during its poll) blocks "Gerar" at the next start; the
// manual query that records its result lets the operator go on.
TEST_F(GeracaoEnvio, ConsultaComResultadoReabilitaGerar) {
    Execucao e("reabilita", *sim);
    ASSERT_TRUE(e.abriu);
    e.porta.aoBombear = [](TPortaUIGravador& p) { p.bSairConsulta = true; };
    EXPECT_EQ(e.Gera("S-1000"), TFimGeracao::SemResultado);
    e.porta.aoBombear = nullptr;
    const std::string protocolo = e.Form().protocoloAtual;
    ASSERT_FALSE(protocolo.empty());

    TSessao outra(e.porta, CriaCofreAusente(), e.sessao->form.ConfigInicio());
    e.sessao.reset(); // the single-user hold goes with the first session
    ASSERT_TRUE(outra.Abre({e.empresa.string(), "TESTE"}));
    outra.Ativa();
    EXPECT_FALSE(outra.form.janela.btnGerarHabilitado);
    outra.consulta.Consulta(protocolo);
    EXPECT_TRUE(outra.consulta.bResultadoFinal);
    EXPECT_TRUE(outra.form.janela.btnGerarHabilitado);
}

TEST_F(GeracaoEnvio, IndividualEnviaORegistroSelecionado) {
    Execucao e("individual", *sim, {"4", "00003"});
    ASSERT_TRUE(e.abriu);
    ASSERT_EQ(e.Gera("S-1000"), TFimGeracao::Concluido);
    const auto& ind = e.Form().janela.individual;
    EXPECT_TRUE(ind.encontrado);
    EXPECT_EQ(ind.codigo, "00003");
    EXPECT_EQ(ind.legenda, "Função - S-1030:");
    EXPECT_NE(ind.descricao, "Não Encontrado");
    EXPECT_FALSE(ind.recebido);
    EXPECT_FALSE(e.Form().janela.alteracaoExclusaoHabilitadas);
    EXPECT_TRUE(e.Form().janela.AbaVisivel(TAbaEventos::Individual));

    e.sessao->DM().Tabela("adst_FUNCAO").Last(); // the run must not build from where a table stands
    const std::size_t antes = e.Novos().size();
    EXPECT_EQ(e.GeraIndividual(), TFimGeracao::Concluido);
    auto novos = e.Novos();
    ASSERT_EQ(novos.size(), antes + 1);
    EXPECT_EQ(novos.back().at("EVENTO"), "S-1030");
    EXPECT_EQ(novos.back().at("REGISTRO"), "3");
    EXPECT_EQ(novos.back().at("OPCAO"), "1");
    EXPECT_EQ(novos.back().at("COD_RET"), "201");
    const std::string recibo = novos.back().at("NR_RECIBO");
    EXPECT_FALSE(e.Form().janela.btnGerarHabilitado);

    e.Form().eSocialEvento(e.Form().janela.eventoIndividual);
    EXPECT_TRUE(ind.recebido);
    EXPECT_EQ(ind.operacao, 1);
    EXPECT_EQ(ind.edRetificador, recibo);
    EXPECT_EQ(e.Form().reciboAtual, recibo);
    EXPECT_TRUE(e.Form().janela.alteracaoExclusaoHabilitadas);
    EXPECT_EQ(e.GeraIndividual(), TFimGeracao::Concluido);
    novos = e.Novos();
    ASSERT_EQ(novos.size(), antes + 2);
    EXPECT_EQ(novos.back().at("REGISTRO"), "3");
    EXPECT_EQ(novos.back().at("OPCAO"), "2");
}

// A selection that names no record (a code that does not exist, not a number, or nothing) shows
// "Não Encontrado", keeps "Gerar Arquivos e Enviar" disabled, and a run of it sends nothing.
TEST_F(GeracaoEnvio, IndividualNaoEncontrado) {
    for (const char* selecao : {"99", "abc", "123456"}) {
        SCOPED_TRACE(selecao);
        Execucao e(std::string("nao-encontrado-") + selecao, *sim, {"4", selecao});
        ASSERT_TRUE(e.abriu);
        const auto& ind = e.Form().janela.individual;
        EXPECT_FALSE(ind.encontrado);
        EXPECT_EQ(ind.descricao, "Não Encontrado");
        EXPECT_FALSE(e.Form().janela.btnGerarHabilitado);
        EXPECT_EQ(e.GeraIndividual(), TFimGeracao::SemEventos);
        EXPECT_TRUE(e.AguardeContem("Não Encontrado"));
        EXPECT_TRUE(e.Novos().empty());
    }
}

// Two events of one batch whose identifiers would be the same (the same sequence: process 1 and
// process 100001) are refused with a validation line before anything is signed or sent.
TEST_F(GeracaoEnvio, IdentificadoresRepetidosRecusados) {
    Execucao e("ids", *sim);
    ASSERT_TRUE(e.abriu);
    {
        auto& t = e.sessao->DM().Tabela("adst_ES_PROCJ");
        t.First();
        const builders::TLinhaFonte primeiro = builders::TLinhaFonte::Le(t);
        t.Append();
        for (const auto& c : t.Campos())
            t.Campo(c.nome).SetValor(primeiro.Valor(c.nome));
        t.Campo("COD_REG").SetAsInteger(100001);
        t.Post();
    }
    EXPECT_EQ(e.Gera("S-1070"), TFimGeracao::Validacoes);
    EXPECT_NE(e.Form().validacoes.sMsgErro.find("Identificador do evento repetido no lote (sequência 00001): "
                                                "S-1070 1 e S-1070 100001"),
              std::string::npos)
        << e.Form().validacoes.sMsgErro;
    EXPECT_TRUE(e.Novos().empty());
}

// An alteration of a validity the service never received is refused; its error text is recorded.
TEST_F(GeracaoEnvio, AlteracaoNuncaEnviadaRecusadaComTextoNoHistorico) {
    Execucao e("alteracao", *sim);
    ASSERT_TRUE(e.abriu);
    ASSERT_EQ(e.Gera("S-1000"), TFimGeracao::Concluido);
    e.pedido.operacao = 1;
    EXPECT_EQ(e.Gera("S-1070"), TFimGeracao::Concluido);
    auto hist = e.Novos();
    hist.erase(hist.begin()); // the S-1000
    ASSERT_FALSE(hist.empty());
    for (const auto& h : hist) {
        SCOPED_TRACE(h.at("COD_REG") + " " + h.at("EVENTO") + " " + h.at("REGISTRO") + " " + h.at("OPCAO"));
        EXPECT_NE(h.at("COD_RET"), "201");
        EXPECT_FALSE(h.at("COD_RET").empty());
        EXPECT_NE(h.at("DESCRICAO").find(" | "), std::string::npos) << h.at("DESCRICAO");
        EXPECT_TRUE(h.at("NR_RECIBO").empty());
    }
    for (const auto& r : e.Registros("ES_PROCJ.dbf"))
        EXPECT_EQ(r.at("CDES_REG"), "0");
}

// 100 unsent pay items go in runs of 48, 48 and 4; "Validar sem Enviar" builds all of them at once.
TEST_F(GeracaoEnvio, CemRubricasEmLotesDe48) {
    Execucao e("rubricas", *sim);
    ASSERT_TRUE(e.abriu);
    {
        exemplo::CompletaRubricas(e.sessao->DM().Tabela("adst_EVENTOS"), 100, 100);
        auto& q = e.sessao->DM().Consulta("adsq_Eventos");
        q.Close();
        q.Open();
    }
    ASSERT_EQ(e.Registros("EVENTOS.dbf").size(), 100u);
    ASSERT_EQ(e.Gera("S-1000"), TFimGeracao::Concluido);
    // Identifiers are employer, second and record code: the runs follow each other within a
    // second or so, and pay item 1 shares its code with the employer record.
    std::set<std::string> ids;
    auto anotaIds = [&](std::size_t quantos) {
        const auto lote = e.IdsEnviados();
        EXPECT_EQ(lote.size(), quantos);
        for (const auto& id : lote)
            EXPECT_TRUE(ids.insert(id).second) << "identificador repetido " << id;
    };
    anotaIds(1);

    e.pedido.somenteValidar = true;
    EXPECT_EQ(e.Gera("S-1010"), TFimGeracao::SomenteValidado);
    EXPECT_EQ(e.sessao->geracao.iNoEventos_Enviar, 100);
    EXPECT_TRUE(e.AguardeContem("Simulação sem enviar selecionado."));
    // The validation walked every pay item; the real runs still find them all.
    e.pedido.somenteValidar = false;

    for (int esperado : {48, 48, 4}) {
        SCOPED_TRACE(esperado);
        EXPECT_EQ(e.Gera("S-1010"), TFimGeracao::Concluido);
        EXPECT_EQ(e.sessao->geracao.iNoEventos_Enviar, esperado);
        EXPECT_TRUE(e.AguardeContem("Rubricas de:"));
        anotaIds(static_cast<std::size_t>(esperado));
    }
    std::size_t recebidos = 0;
    for (const auto& h : e.Novos()) {
        recebidos += h.at("EVENTO") == "S-1010" && h.at("COD_RET") == "201";
        EXPECT_EQ(h.at("COD_RET"), "201") << h.at("EVENTO") << " " << h.at("REGISTRO") << " " << h.at("DESCRICAO");
    }
    EXPECT_EQ(recebidos, 100u);
}

// Nothing ticked; "Validar sem Enviar" writes the files and sends nothing; S-1000 wins over S-1070.
TEST_F(GeracaoEnvio, SemEnvio) {
    Execucao e("sem-envio", *sim);
    ASSERT_TRUE(e.abriu);
    EXPECT_EQ(e.sessao->geracao.Gera({}), TFimGeracao::SemEventos);
    EXPECT_TRUE(e.AguardeContem(">>> Sem Eventos para Enviar <<<"));
    EXPECT_TRUE(e.AguardeContem("Não enviado, favor verificar o motivo"));

    // S-1070 and S-1000 asked together: one table family per run, the first one's.
    e.pedido.somenteValidar = true;
    EXPECT_EQ(e.Gera(std::vector<std::string>{"S-1070", "S-1000"}), TFimGeracao::SomenteValidado);
    for (const auto& r : e.sessao->DM().historico.vt_esENVIO.Linhas())
        EXPECT_EQ(r.EVENTO, "S-1000");
    // A payroll month for one run: its events carry it, the company keeps its own.
    const std::string mes = e.sessao->DM().sPerApur;
    e.pedido.periodo = "2023-11";
    EXPECT_EQ(e.Gera("S-1000"), TFimGeracao::SomenteValidado);
    EXPECT_EQ(e.sessao->DM().historico.vt_esENVIO.Linhas().at(0).PERAPUR, "2023-11");
    EXPECT_EQ(e.sessao->DM().sPerApur, mes);
    e.pedido.periodo.clear();
    EXPECT_EQ(e.porta.linhasAguarde.back(), "Simulação sem enviar selecionado.");
    std::size_t xmls = 0;
    for (const auto& a : fs::recursive_directory_iterator(e.empresa / "DocseSocial"))
        xmls += a.path().extension() == ".xml";
    EXPECT_GE(xmls, 1u);
    EXPECT_TRUE(e.Novos().empty());

    // The same record again within the second: a new second, so never the same identifier.
    auto idS1000 = [&] { return e.sessao->componente.Eventos.Colecao(TTipoEvento::teS1000)->Evento(0).Id; };
    const std::string primeiro = idS1000();
    EXPECT_EQ(e.Gera("S-1000"), TFimGeracao::SomenteValidado);
    EXPECT_EQ(idS1000().size(), 36u);
    EXPECT_NE(idS1000(), primeiro);
}

// A missing company value stops the run before anything is built or sent; the company-level lines
// of a later run carry no event code (never the one the run before built last).
TEST_F(GeracaoEnvio, ValidacoesParamOEnvio) {
    Execucao e("validacoes", *sim);
    ASSERT_TRUE(e.abriu);
    e.Form().cnaeEmpresa.clear();
    EXPECT_EQ(e.Gera("S-1000"), TFimGeracao::Validacoes);
    ASSERT_FALSE(e.Form().validacoes.Linhas.empty());
    EXPECT_NE(e.Form().validacoes.sMsgErro.find("CNAE não informado"), std::string::npos);
    EXPECT_EQ(e.Form().janela.PageControl1, pgValidacoes);
    EXPECT_TRUE(e.AguardeContem("Favor verificar as Validações."));
    EXPECT_TRUE(e.Novos().empty());

    e.Form().cnaeEmpresa = "1091101";
    EXPECT_EQ(e.Gera("S-1000"), TFimGeracao::Concluido);
    e.Form().cnaeEmpresa.clear();
    e.Gera("S-1005");
    ASSERT_GE(e.Form().validacoes.Linhas.size(), 2u);
    EXPECT_EQ(e.Form().validacoes.Linhas[1], "CNAE não informado");
}

// A batch still in processing at the last attempt: 50 queries, the waits of the long form, the
// closing line, and the history left without result.
TEST(GeracaoEnvioConsulta, SemResultadoAteAUltimaTentativa) {
    TSimulador lento("sim-lento", "3600000");
    Execucao e("lento", lento);
    ASSERT_TRUE(e.abriu);
    EXPECT_EQ(e.Gera("S-1070"), TFimGeracao::SemResultado);
    EXPECT_TRUE(e.AguardeContem("Consulta Protocolo abortada"));
    const auto msgs = e.porta.Textos("mensagem");
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), "Não houve rotorno da Consulta do Protocolo"), msgs.end());
    // One second before the send; 2 s after each of the 50 attempts; 2 s more before attempts 21-51.
    int doisSegundos = 0;
    for (int ms : e.esperas)
        doisSegundos += ms == 2000;
    EXPECT_EQ(doisSegundos, 50 + 31);
    ASSERT_FALSE(e.Novos().empty());
    for (const auto& h : e.Novos()) {
        EXPECT_FALSE(h.at("PROTOCOLO").empty());
        EXPECT_TRUE(h.at("COD_RET").empty());
    }
}

// "Fechar" during the polling stops it at once.
TEST(GeracaoEnvioConsulta, FecharInterrompe) {
    TSimulador lento("sim-fechar", "3600000");
    Execucao e("fechar", lento);
    ASSERT_TRUE(e.abriu);
    std::size_t pressionado = 0; // events recorded when "Fechar" was pressed
    e.porta.aoBombear = [&](TPortaUIGravador& p) {
        for (const auto& l : p.linhasAguarde)
            if (l.find("Consultando Tentativa:  3") != std::string::npos && !p.bSairConsulta) {
                p.bSairConsulta = true;
                pressionado = p.eventos.size();
            }
    };
    EXPECT_EQ(e.Gera("S-1070"), TFimGeracao::SemResultado);
    int tentativas = 0;
    for (const auto& t : e.porta.Textos("aguarde-substitui"))
        tentativas += t.rfind("Consultando Tentativa:", 0) == 0;
    EXPECT_LE(tentativas, 4);
    // One press ends it: the poll does not show the dialog again; only the closing lines do.
    ASSERT_GT(pressionado, 0u);
    int mostrado = 0;
    for (std::size_t i = pressionado; i < e.porta.eventos.size(); ++i)
        mostrado += e.porta.eventos[i].tipo == "aguarde-mostra";
    EXPECT_EQ(mostrado, 1);
}

// Failures queued in the simulator once the poll has begun (the send itself goes through).
std::function<void(TPortaUIGravador&)> FalhasNaConsulta(const TSimulador& sim,
                                                        std::vector<std::pair<std::string, int>> falhas) {
    return [&sim, falhas, feito = false](TPortaUIGravador& p) mutable {
        if (feito || p.linhasAguarde.empty() || p.linhasAguarde.back().rfind("Consultando Tentativa:", 0) != 0) return;
        feito = true;
        for (const auto& [nome, n] : falhas)
            sim.Falha(nome, n);
    };
}

// A server error (301) and a dropped connection during the query are not results: the poll goes on
// and records the real result when it comes.
TEST_F(GeracaoEnvio, Erro301EFalhaDeTransporteNaConsultaContinuam) {
    Execucao e("erro301", *sim);
    ASSERT_TRUE(e.abriu);
    ASSERT_EQ(e.Gera("S-1000"), TFimGeracao::Concluido);
    e.porta.eventos.clear();
    // The send takes the first mode only when queued after it: queue for the queries.
    e.sessao->componente.OnMensagem = nullptr;
    e.porta.aoBombear = FalhasNaConsulta(*sim, {{"erro301", 1}, {"reset", 1}});
    EXPECT_EQ(e.Gera("S-1070"), TFimGeracao::Concluido);
    int tentativas = 0;
    for (const auto& t : e.porta.Textos("aguarde-substitui"))
        tentativas += t.rfind("Consultando Tentativa:", 0) == 0;
    EXPECT_GE(tentativas, 3);
    ASSERT_FALSE(e.Novos().empty());
    for (const auto& h : e.Novos())
        EXPECT_EQ(h.at("COD_RET"), "201") << h.at("DESCRICAO");
}

// The service out of reach during the poll: each failure's reason shows in the wait dialog as it
// happens; three in a row end the poll with the reason and the batch's rows stay pending, two in a
// row do not.
TEST_F(GeracaoEnvio, FalhasSeguidasDeTransporteEncerramAConsulta) {
    struct Caso {
        int falhas;
        TFimGeracao fim;
    };
    for (const Caso c : {Caso{2, TFimGeracao::Concluido}, Caso{3, TFimGeracao::SemResultado}}) {
        SCOPED_TRACE(c.falhas);
        Execucao e("transporte" + std::to_string(c.falhas), *sim);
        ASSERT_TRUE(e.abriu);
        ASSERT_EQ(e.Gera("S-1000"), TFimGeracao::Concluido);
        e.porta.eventos.clear();
        e.sessao->componente.OnMensagem = nullptr;
        e.porta.aoBombear = FalhasNaConsulta(*sim, {{"reset", c.falhas}});
        EXPECT_EQ(e.Gera("S-1070"), c.fim);
        int falhas = 0;
        for (const auto& t : e.porta.Textos("aguarde-substitui"))
            falhas += t.rfind("Falha na consulta:", 0) == 0 && t.size() > 20;
        EXPECT_EQ(falhas, c.falhas);
        const auto msgs = e.porta.Textos("mensagem");
        const bool parou = std::any_of(msgs.begin(), msgs.end(), [](const std::string& m) {
            return m.find("interrompida após 3 falhas seguidas de comunicação") != std::string::npos &&
                   m.find("Falha na consulta:") != std::string::npos;
        });
        EXPECT_EQ(parou, c.fim == TFimGeracao::SemResultado);
        int s1070 = 0;
        for (const auto& h : e.Novos()) {
            if (Trim(h.at("EVENTO")) != "S-1070") continue;
            ++s1070;
            EXPECT_EQ(h.at("COD_RET"), c.fim == TFimGeracao::Concluido ? "201" : "") << h.at("DESCRICAO");
        }
        EXPECT_GT(s1070, 0);
    }
}

// The S-5001 of a processed S-1200 fills ES_HINFB and ES_HINFC for the history row once, however
// often the protocol is queried; a base that differs from what was withheld is pointed out.
TEST_F(GeracaoEnvio, S5001GravadoUmaVezPorLinhaDoHistorico) {
    Execucao e("s5001", *sim);
    ASSERT_TRUE(e.abriu);
    TRetConsultaLote r;
    r.Leitor.Arquivo =
        teste::LeArquivo(TARVEX_SOURCE_DIR "/tests/data/transmission/retornos/retorno-processamento.xml");
    ASSERT_TRUE(r.LerXml());
    const TEvtBasesTrab* s5001 = nullptr;
    for (const auto& ev : r.RetEventos)
        for (const auto& t : ev.tot)
            if (auto* b = dynamic_cast<const TEvtBasesTrab*>(t.Evento.get())) s5001 = b;
    ASSERT_NE(s5001, nullptr);

    auto& dm = e.sessao->DM();
    dm.sPerApur = "2024-05";
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 52, "Funcionário", "S-1200", "123"));
    ASSERT_TRUE(dm.historico.VT_Atualiza_Protocolo("201", "14/12/2026", "10:00:00", "1.2.202612.0000000000000000001",
                                                   "1.0", "ok"));
    const auto linha = dm.historico.Ultima();
    ASSERT_TRUE(linha);
    const std::string codReg = std::to_string(linha->codReg);

    e.sessao->consulta.MostraS5001(*s5001, linha);
    const auto bases = e.Registros("ES_HINFB.dbf");
    const auto contrib = e.Registros("ES_HINFC.dbf");
    EXPECT_FALSE(bases.empty());
    EXPECT_EQ(contrib.size(), s5001->infoCpCalc.size());
    for (const auto& b : bases) {
        EXPECT_EQ(b.at("COD_REG"), codReg);
        EXPECT_EQ(b.at("EVENTO"), "5001");
        EXPECT_EQ(b.at("TIPO_REG"), "52");
        EXPECT_EQ(b.at("REGISTRO"), "00123");
    }
    e.sessao->consulta.MostraS5001(*s5001, linha);
    EXPECT_EQ(e.Registros("ES_HINFB.dbf").size(), bases.size());
    EXPECT_EQ(e.Registros("ES_HINFC.dbf").size(), contrib.size());

    bool diferenca = false;
    for (const auto& c : s5001->infoCpCalc)
        diferenca = diferenca || c.vrCpSeg != c.vrDescSeg;
    bool mostrada = false;
    for (const auto& l : e.Form().retornoEventos)
        mostrada = mostrada || l.find(" ->Diferença") != std::string::npos;
    EXPECT_EQ(mostrada, diferenca);
}

// A return message with characters the history's code page lacks keeps the receipt: the text is
// stored with their closest forms.
TEST_F(GeracaoEnvio, TextoForaDoCodePageGravadoAproximado) {
    Execucao e("codepage", *sim);
    ASSERT_TRUE(e.abriu);
    auto& dm = e.sessao->DM();
    ASSERT_TRUE(dm.historico.RegistraEventoGerado(0, false, 55, "Processos Jud", "S-1070", "1"));
    ASSERT_TRUE(dm.historico.VT_Atualiza_Protocolo("201", "14/12/2026", "10:00:00", "1.2.202612.0000000000000000002",
                                                   "1.0", "ok"));
    const std::string id = "ID1112223330000002026121410000000001";
    ASSERT_TRUE(dm.historico.Grava_Consulta_Protocolo(id, "1.2.202612.0000000000000000002", "201",
                                                      "1.2.0000000000000000077", "Recebido “com sucesso” – custo € 0"));
    const auto h = e.Registros("ES_HIST.dbf").back();
    EXPECT_EQ(h.at("NR_RECIBO"), "1.2.0000000000000000077");
    EXPECT_EQ(h.at("DESCRICAO"), "Recebido \"com sucesso\" - custo EUR 0");
}

TEST(FormataNumero, CasasDecimais) {
    const Currency v = Currency::DePonto("1234567.8912");
    const std::pair<int, const char*> casos[] = {{0, "1.234.568"},         {1, "1.234.567,9"},    {2, "1.234.567,89"},
                                                 {3, "1.234.567,891"},     {4, "1.234.567,8912"}, {5, "1.234.567,8912"},
                                                 {9, "1.234.567,89120000"}};
    for (const auto& [casas, esperado] : casos)
        EXPECT_EQ(TConsultaProtocolo::FormataNumero(casas, v), esperado) << casas;
}

TEST(CodePage, AproximaOQueFalta) {
    EXPECT_EQ(AproximaCodePage("“Olá” – ação… €", TCodePage::cp850), "\"Olá\" - ação... EUR");
    EXPECT_EQ(AproximaCodePage("São João", TCodePage::cp437), "Sao Joao");
    EXPECT_EQ(AproximaCodePage("日本", TCodePage::cp1252), "??");
}

namespace periodo {

// The event files of the last run (the run empties the folder first): each validates against its
// official schema and its signature verifies with xmlsec1.
void ConfereArquivos(const fs::path& empresa, const char* raiz) {
    int n = 0;
    for (const auto& a : fs::recursive_directory_iterator(empresa / "DocseSocial")) {
        if (a.path().extension() != ".xml") continue;
        const std::string xml = teste::LeArquivo(a.path().string());
        // The event's own file (the batch and the answers that carry it are not).
        if (xml.find("envioLoteEventos") != std::string::npos || xml.find("retorno") != std::string::npos ||
            (xml.find(std::string("<") + raiz) == std::string::npos &&
             xml.find(std::string(":") + raiz) == std::string::npos))
            continue;
        ++n;
        SCOPED_TRACE(a.path().string());
        const auto v = teste::VerificaAssinatura(xml);
        EXPECT_EQ(v.codigo, 0) << v.texto;
        // The layout the event was written in, from its namespace (".../evtFechaEvPer/v02_04_02").
        const std::size_t ns = xml.find(std::string("/") + raiz + "/v");
        ASSERT_NE(ns, std::string::npos);
        const std::string versao = xml.substr(ns + std::string(raiz).size() + 2, 9);
        const auto x =
            teste::Executa("xmllint --noout --schema '" + teste::Esquema(versao, std::string(raiz) + ".xsd") + "' '" +
                           a.path().string() + "' 2>&1");
        EXPECT_EQ(x.codigo, 0) << x.texto;
    }
    EXPECT_GT(n, 0) << raiz;
}

} // namespace periodo

// The period closed by an accepted S-1299 (S-5011 shown), a second closing of it refused until an
// S-1298 reopens it; S-1295, S-1298 and S-1299 in one run each with its own receipt on its own
// history row; an S-3000 citing a receipt never issued refused and recorded with OPCAO 3. Every
// saved file valid by its schema and signed.
TEST_F(GeracaoEnvio, PeriodoFechadoReabertoEExclusaoRecusada) {
    Execucao e("periodo", *sim);
    ASSERT_TRUE(e.abriu);
    ASSERT_EQ(e.Gera("S-1000"), TFimGeracao::Concluido);
    e.pedido.periodo = "2024-05";
    e.pedido.fechamento = {false, false, false, false, false, false, true, "2024-04"};
    auto ultimas = [&](std::size_t n) {
        auto h = e.Novos();
        return std::vector<std::map<std::string, std::string>>(h.end() - static_cast<std::ptrdiff_t>(n), h.end());
    };

    ASSERT_EQ(e.Gera("S-1299"), TFimGeracao::Concluido) << e.Form().validacoes.sMsgErro;
    periodo::ConfereArquivos(e.empresa, "evtFechaEvPer");
    auto h = ultimas(1);
    EXPECT_EQ(h[0].at("EVENTO"), "S-1299");
    EXPECT_EQ(h[0].at("COD_RET"), "201") << h[0].at("DESCRICAO");
    EXPECT_FALSE(h[0].at("NR_RECIBO").empty());
    EXPECT_EQ(h[0].at("PERAPUR"), "2024-05");
    bool s5011 = false;
    for (const auto& l : e.Form().statusConsulta)
        s5011 = s5011 || l.find("Id.(5011)") != std::string::npos;
    EXPECT_TRUE(s5011);

    // Closed: another closing of the period is refused.
    ASSERT_EQ(e.Gera("S-1299"), TFimGeracao::Concluido);
    h = ultimas(1);
    EXPECT_NE(h[0].at("COD_RET"), "201");
    EXPECT_NE(h[0].at("DESCRICAO").find("fechado"), std::string::npos) << h[0].at("DESCRICAO");
    EXPECT_TRUE(h[0].at("NR_RECIBO").empty());

    // Contingency, reopening and closing in one run: three rows, three receipts.
    ASSERT_EQ(e.Gera(std::vector<std::string>{"S-1299", "S-1295", "S-1298"}), TFimGeracao::Concluido);
    h = ultimas(3);
    std::set<std::string> recibos;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(h[i].at("EVENTO"));
        EXPECT_EQ(h[i].at("EVENTO"), std::vector<std::string>({"S-1295", "S-1298", "S-1299"})[i]);
        EXPECT_EQ(h[i].at("COD_RET"), "201") << h[i].at("DESCRICAO");
        recibos.insert(h[i].at("NR_RECIBO"));
    }
    EXPECT_EQ(recibos.size(), 3u);
    periodo::ConfereArquivos(e.empresa, "evtTotConting");
    periodo::ConfereArquivos(e.empresa, "evtReabreEvPer");

    // An exclusion citing a receipt the service never issued.
    e.pedido.exclusao = builders::TExclusao{"S2200", "1.2.0000000000000099999", "52998224725", "12345678901", 51, "1"};
    ASSERT_EQ(e.Gera(std::vector<std::string>{}), TFimGeracao::Concluido) << e.Form().validacoes.sMsgErro;
    periodo::ConfereArquivos(e.empresa, "evtExclusao");
    h = ultimas(1);
    EXPECT_EQ(h[0].at("EVENTO"), "S-2200");
    EXPECT_EQ(h[0].at("OPCAO"), "3");
    EXPECT_EQ(h[0].at("REGISTRO"), "00001");
    EXPECT_NE(h[0].at("COD_RET"), "201");
    EXPECT_NE(h[0].at("DESCRICAO").find("1.2.0000000000000099999"), std::string::npos) << h[0].at("DESCRICAO");
}

// An accepted admission excluded by S-3000 typed on the exclusion tab: the exclusion is
// registered for the employee the receipt was issued to (OPCAO 3), is accepted, puts the employee
// back among those not sent and leaves nothing to rectify; the service no longer counts the
// admission, so a second exclusion of it is refused, the refusal on its own history row.
TEST_F(GeracaoEnvio, AdmissaoAceitaExcluidaPorS3000) {
    Execucao e("exclusao-aceita", *sim);
    ASSERT_TRUE(e.abriu);
    ASSERT_EQ(e.Gera("S-1000"), TFimGeracao::Concluido);
    auto& dm = e.sessao->DM();
    auto& h = dm.historico;
    const auto funcionario = [&] {
        for (const auto& f : e.Registros("FUNCIONA.dbf"))
            if (f.at("CODIGO_FUN") == "00001") return f;
        ADD_FAILURE() << "employee 00001";
        return std::map<std::string, std::string>{};
    };
    const std::string cpf = SoNumeros(funcionario().at("CPF_FUN"));
    const std::string nis = funcionario().at("NO_PIS_FUN");

    // The employee's admission, sent and recorded as a run records it: its run row with the
    // event's Id, the batch's history row, the receipt from the protocol query.
    auto& comp = e.sessao->componente;
    comp.Eventos.Clear();
    h.LimpaExecucao();
    ASSERT_TRUE(h.RegistraEventoGerado(0, false, 51, "Funcionário", "S-2200", "00001"));
    TEvtAdmissao& adm = comp.Eventos.NaoPeriodicos.S2200.Add().EvtAdmissao();
    ExemploS2200(adm, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    adm.Trabalhador.CpfTrab = cpf;
    // Sent by hand, past the run's guard against repeated identifiers: a sequence of its own, or
    // within the S-1000's second it would repeat that event's identifier.
    adm.Sequencial = 2;
    comp.Eventos.GerarXMLs();
    h.DefineIdEvento(0, adm.Id);
    comp.Enviar(2);
    const TRetEnvioLote& envio = *comp.WebServices.EnvioLote.RetEnvioLote;
    ASSERT_EQ(envio.Status.cdResposta, 201) << envio.Status.descResposta;
    ASSERT_TRUE(h.VT_Atualiza_Protocolo("201", "15/12/2026", "10:00:00", envio.DadosRecLote.Protocolo, "1.0", "ok"));
    comp.Eventos.Clear();
    e.sessao->consulta.Consulta(envio.DadosRecLote.Protocolo);
    const auto admissao = h.BuscaUltimoCD_Es_Hist(51, "00001");
    ASSERT_TRUE(admissao) << JuntaLinhas(e.Form().retornoEventos);
    const std::string recibo = admissao->nrRecibo;
    EXPECT_EQ(funcionario().at("CDES_REG"), std::to_string(admissao->codReg));
    EXPECT_EQ(h.BuscaUltimoCod_Es_Hist(51, "00001"), admissao->codReg);

    e.pedido.exclusao = builders::TExclusao{"S2200", recibo, cpf, nis, 0, ""};
    ASSERT_EQ(e.Gera(std::vector<std::string>{}), TFimGeracao::Concluido) << e.Form().validacoes.sMsgErro;
    periodo::ConfereArquivos(e.empresa, "evtExclusao");
    auto ultima = e.Novos().back();
    EXPECT_EQ(ultima.at("EVENTO"), "S-2200");
    EXPECT_EQ(ultima.at("TIPO_REG"), "51");
    EXPECT_EQ(ultima.at("REGISTRO"), "00001");
    EXPECT_EQ(ultima.at("OPCAO"), "3");
    EXPECT_EQ(ultima.at("COD_RET"), "201") << ultima.at("DESCRICAO");
    EXPECT_FALSE(ultima.at("NR_RECIBO").empty());
    EXPECT_NE(ultima.at("NR_RECIBO"), recibo);
    EXPECT_EQ(funcionario().at("CDES_REG"), "0");
    EXPECT_EQ(h.BuscaUltimoCod_Es_Hist(51, "00001"), 0) << "nothing left to rectify";

    ASSERT_EQ(e.Gera(std::vector<std::string>{}), TFimGeracao::Concluido) << e.Form().validacoes.sMsgErro;
    ultima = e.Novos().back();
    EXPECT_EQ(ultima.at("OPCAO"), "3");
    EXPECT_NE(ultima.at("COD_RET"), "201");
    EXPECT_TRUE(ultima.at("NR_RECIBO").empty());
    EXPECT_NE(ultima.at("DESCRICAO").find("exclu"), std::string::npos) << ultima.at("DESCRICAO");
}

} // namespace
} // namespace tarvex::app
