// The writing kit and the event list, through the fake signer: exact texts, no certificate.
#include "esocial/EeSocialException.h"
#include "esocial/EscritaXML.h"
#include "esocial/exemplos/ExemplosTabelas.h"
#include "support/TAssinadorFalso.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvex {
namespace {

// A class with one optional group, declared through TARVEX_GRUPO_OPCIONAL, so that the test below
// can check when the group comes into being. The test uses three members that the macro gives:
// novaValidade() reads or creates the group, novaValidadeInst() tells whether it exists, and
// novaValidadeSe() returns a pointer to it or null.
class TOpcionais {
public:
    TARVEX_GRUPO_OPCIONAL(TIdePeriodo, novaValidade);
};

// Optional fields that hold an empty string or a zero are left out, while the obligatory "nome" is
// written. So the expected text has neither "apelido" nor "codMunic".
TEST(EscritaXML, GrupoFechaASiMesmoComOuSemAtributos) {
    TGerador g;
    {
        // Each TGrupoXML opens its tag when it is built and closes it when it leaves the inner
        // scope. The closing tag carries only the name, as "</evtX>", without the "Id" attribute.
        // The groups must go out of scope before the text is compared.
        TGrupoXML raiz(g, "evtX Id=\"ID1\"");
        TGrupoXML dentro(g, "dados");
        g.wCampo(tcStr, "", "nome", 1, 10, ocObrigatorio, "ANA");
        g.wCampo(tcStr, "", "apelido", 1, 10, ocOpcional, "");
        g.wCampo(tcInt, "", "codMunic", 7, 7, ocOpcional, 0);
    }
    EXPECT_EQ(g.ArquivoFormatoXML, "<evtX Id=\"ID1\"><dados><nome>ANA</nome></dados></evtX>");
}

// wLista writes every item even when the list has more items than the maximum. It then adds one
// alert for each call that went over the maximum.
TEST(EscritaXML, ListaEscreveTodosOsItensEAlertaAcimaDoMaximo) {
    TColecao<TIdePeriodo> lista;
    for (int i = 0; i < 3; ++i)
        lista.Add().IniValid = "2026-0" + std::to_string(i + 1);
    TGerador g;
    auto escreve = [&](const TIdePeriodo& p) { g.wCampo(tcStr, "", "iniValid", 7, 7, ocObrigatorio, p.IniValid); };
    // Three items against a maximum of three stay within the limit, so no alert is raised.
    wLista(g, lista, "periodo", 3, "Lista de Períodos", escreve);
    EXPECT_TRUE(g.ListaDeAlertas.empty());
    // The same generator is used again, so this second pass is appended to the first. Three items
    // against a maximum of two are all written, and one alert is added.
    wLista(g, lista, "periodo", 2, "Lista de Períodos", escreve);
    EXPECT_EQ(g.ArquivoFormatoXML.find("<periodo><iniValid>2026-01</iniValid></periodo><periodo>"), 0u);
    // Every date such as "2026-01" has seven characters, so every item's text has the same length.
    // The whole text is 2 passes × 3 items × that length.
    EXPECT_EQ(g.ArquivoFormatoXML.size(),
              2 * 3 * std::string("<periodo><iniValid>2026-01</iniValid></periodo>").size());
    ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
    EXPECT_NE(g.ListaDeAlertas[0].find("periodo(Lista de Períodos) - Número de ocorrências maior que o máximo "
                                       "permitido - Máximo 2"),
              std::string::npos)
        << g.ListaDeAlertas[0];
}

// The group exists only after novaValidade() has been called once. Before that call, the presence
// test is false and the pointer form gives null.
TEST(EscritaXML, GrupoOpcionalSoExisteDepoisDaPrimeiraLeitura) {
    TOpcionais o;
    EXPECT_FALSE(o.novaValidadeInst());
    EXPECT_EQ(o.novaValidadeSe(), nullptr);
    o.novaValidade().IniValid = "2026-07";
    EXPECT_TRUE(o.novaValidadeInst());
    ASSERT_NE(o.novaValidadeSe(), nullptr);
    EXPECT_EQ(o.novaValidadeSe()->IniValid, "2026-07");
}

// --- the event list ---

TEST(ListaEventos, CadaTipoTemColecaoElementoEEsquema) {
    // This test walks TiposEventos and adds one event of each type.
    teste::TComponenteFalso comp;
    std::set<TTipoEvento> vistos;
    for (TTipoEvento tipo : TiposEventos) {
        // set::insert gives false for a value already in the set, so a type listed twice fails
        // here.
        EXPECT_TRUE(vistos.insert(tipo).second) << TextoDe(tipo);
        TColecaoEventosBase* c = comp.Eventos.Colecao(tipo);
        ASSERT_NE(c, nullptr) << TextoDe(tipo);
        EXPECT_EQ(c->TipoEvento(), tipo);
        // Adicionar must put the new event into the collection found just above. After the call,
        // that collection holds exactly one event.
        comp.Eventos.Adicionar(tipo);
        EXPECT_EQ(c->Count(), 1);
        EXPECT_FALSE(ElementoEvento(tipo).empty());
        EXPECT_NE(SchemaEvento(tipo), TeSocialSchema::schErro) << TextoDe(tipo);
    }
    // Each type was added once, so the list's total equals the number of entries in TiposEventos.
    EXPECT_EQ(comp.Eventos.Count(), static_cast<int>(std::size(TiposEventos)));
    // teS5001 has no collection, and adding an event of that type throws EeSocialException.
    EXPECT_EQ(comp.Eventos.Colecao(TTipoEvento::teS5001), nullptr);
    EXPECT_THROW(comp.Eventos.Adicionar(TTipoEvento::teS5001), EeSocialException);
}

TEST(ListaEventos, GeracaoESalvamentoNaOrdemDaLista) {
    teste::TComponenteFalso comp;
    // SaveToFiles writes files, so the save folder points into the test's temporary directory.
    comp.Configuracoes.Arquivos.SetPathSalvar(::testing::TempDir() + "lista-eventos");
    // The examples are added in the reverse order of TiposTabela. The checks below expect Gerados
    // to come out in TiposTabela's own order.
    for (auto it = std::rbegin(TiposTabela); it != std::rend(TiposTabela); ++it)
        AdicionaExemplo(comp.Eventos, *it, TModoLancamento::mlInclusao, TDadosExemplo{});
    comp.Eventos.GerarXMLs();
    comp.Eventos.SaveToFiles();
    ASSERT_EQ(comp.Eventos.Gerados.Count(), static_cast<int>(std::size(TiposTabela)));
    for (int i = 0; i < comp.Eventos.Gerados.Count(); ++i) {
        EXPECT_EQ(comp.Eventos.Gerados.Items(i).TipoEvento, TiposTabela[i]);
        // Each generated XML must contain the fake signer's marker.
        EXPECT_NE(comp.Eventos.Gerados.Items(i).XML.find(teste::ASSINATURA_FALSA), std::string::npos);
    }
}

// --- a table event through the fake signer ---

TEST(EventoTabelaTextoExato, ExclusaoDeCargo) {
    // The version is fixed so that the namespace and the schema file name in the expected text are
    // fixed too.
    teste::TComponenteFalso comp(TVersaoeSocial::ve02_04_01);
    auto& e = comp.Eventos.Tabelas.S1030.Add().EvtTabCargo();
    ExemploS1030(e, TModoLancamento::mlExclusao, TDadosExemplo{});
    // A fixed Id replaces the one set by the example, so that the whole text can be compared
    // exactly.
    e.Id = teste::ID_FIXO;
    ASSERT_TRUE(e.GerarXML());
    // The expected text has the fake signature appended after the event element and inside the
    // eSocial root.
    EXPECT_EQ(e.XML(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                   "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtTabCargo/v02_04_01\">"
                                   "<evtTabCargo Id=\"") +
                           teste::ID_FIXO +
                           "\"><ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento>"
                           "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"
                           "<infoCargo><exclusao><ideCargo><codCargo>CARGO01</codCargo><iniValid>2026-01</iniValid>"
                           "</ideCargo></exclusao></infoCargo></evtTabCargo>" +
                           teste::ASSINATURA_FALSA + "</eSocial>");
    EXPECT_EQ(comp.assinador.NameSpace, "http://www.esocial.gov.br/schema/evt/evtTabCargo/v02_04_01");
    // Only the part after the last '/' is compared, so the folder that holds the schemas does not
    // matter.
    EXPECT_EQ(comp.assinador.UltimoSchema.substr(comp.assinador.UltimoSchema.rfind('/') + 1),
              "evtTabCargo-v02_04_01.xsd");
}

// The example gives one educational entity and the loop adds 99 more, 100 in all. With a maximum
// of 99, all 100 must be written and exactly one alert raised.
TEST(EventoTabelaTextoExato, EntidadesEducativasAcimaDoMaximoSaoTodasEscritasComOAlerta) {
    teste::TComponenteFalso comp;
    auto& e = comp.Eventos.Iniciais.S1005.Add().EvtTabEstab();
    ExemploS1005(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    for (int i = 1; i < 100; ++i)
        e.infoEstab.DadosEstab.infoTrab.infoApr.infoEntEduc.Add().nrInsc = "33683111000107";
    e.Id = teste::ID_FIXO;
    ASSERT_TRUE(e.GerarXML());
    std::size_t n = 0;
    // Each search starts one character after the previous hit, so every "<infoEntEduc>" is counted
    // once.
    for (auto p = e.XML().find("<infoEntEduc>"); p != std::string::npos; p = e.XML().find("<infoEntEduc>", p + 1))
        ++n;
    EXPECT_EQ(n, 100u);
    ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(e.Gerador.ListaDeAlertas[0].find("infoEntEduc(Lista de Informações das Entidades Educativas) - Número de "
                                               "ocorrências maior que o máximo permitido - Máximo 99"),
              std::string::npos)
        << e.Gerador.ListaDeAlertas[0];
}

} // namespace
} // namespace tarvex
