// The batch envelope: the eleven example table events, signed with the test certificate, go into
// one batch that the official batch schema accepts (xmllint), each event byte for byte as signed
// and still verifiable by xmlsec1 once cut out of the batch.
#include "esocial/EeSocialException.h"
#include "esocial/exemplos/ExemplosTabelas.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"
#include "support/ErroEsperado.h"
#include "transmission/EDFeException.h"
#include "transmission/TeSocialComponente.h"
#include "transmission/eSocialLoteEventos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace tarvex {
namespace {

// The signed texts of every event of the containers, in container order.
std::vector<std::string> Assinados(TEventos& ev) {
    // Walks Iniciais and then Tabelas, each collection in the order Colecoes returns;
    // OnzeEventos... expects the batch to list the events in this same order.
    std::vector<std::string> r;
    for (TContainerEventos* c :
         {static_cast<TContainerEventos*>(&ev.Iniciais), static_cast<TContainerEventos*>(&ev.Tabelas)})
        for (TColecaoEventosBase* col : c->Colecoes())
            for (int i = 0; i < col->Count(); ++i)
                r.push_back(col->Evento(i).XML());
    return r;
}

class Lote : public ::testing::Test {
protected:
    // The component is shared by every test of the suite, so the eleven events are built and
    // signed only once.
    static inline std::unique_ptr<TeSocialComponente> c;
    static void SetUpTestSuite() {
        c = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
        // Salvar set to false keeps the generated documents from being written to disk.
        c->Configuracoes.Arquivos.Salvar = false;
        // AdicionaExemplosTabelas returns how many events it added; the suite needs exactly
        // eleven.
        ASSERT_EQ(AdicionaExemplosTabelas(c->Eventos, TModoLancamento::mlInclusao, TDadosExemplo{}), 11);
        // Generates and signs the XML of each event; the batches read these signed texts.
        c->Eventos.GerarXMLs();
    }
    static void TearDownTestSuite() { c.reset(); }
    // A batch over the shared component, with the same CNPJ for employer and transmitter.
    TLoteEventos NovoLote() {
        TLoteEventos l(*c);
        l.IdeEmpregador.NrInsc = "11222333000181";
        l.IdeTransmissor.NrInsc = "11222333000181";
        return l;
    }
};

TEST_F(Lote, OnzeEventosByteAByteValidamEAssinaturasConferem) {
    TLoteEventos lote = NovoLote();
    // Group 1 is the group that holds the table events.
    lote.GerarXML(1);
    ASSERT_EQ(lote.Count(), 11);

    const std::string arq = teste::ArquivoTemporario("lote-onze.xml");
    teste::GravaArquivo(arq, lote.XML);
    // xmllint checks the written batch against the batch schema; exit code 0 means valid, and its
    // output is printed on failure.
    const auto v = teste::Executa("xmllint --noout --schema '" TARVEX_SHARED_DIR
                                  "/schemas/lote/Envio/EnvioLoteEventos-v1_1_1.xsd' '" +
                                  arq + "' 2>&1");
    EXPECT_EQ(v.codigo, 0) << v.texto;

    // tpInsc 1 is the CNPJ case; the employer number appears as its first 8 digits while the
    // transmitter keeps all 14.
    EXPECT_EQ(lote.XML.rfind("<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\">"
                             "<envioLoteEventos grupo=\"1\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>"
                             "</ideEmpregador><ideTransmissor><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc>"
                             "</ideTransmissor><eventos>",
                             0),
              0u)
        << lote.XML.substr(0, 300);

    // Cut each evento out of the batch text as it stands and compare with what was signed.
    const auto assinados = Assinados(c->Eventos);
    ASSERT_EQ(assinados.size(), 11u);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < assinados.size(); ++i) {
        // Searching from the end of the previous event keeps the cut events in batch order.
        const auto ini = lote.XML.find("<evento Id=\"", pos);
        ASSERT_NE(ini, std::string::npos);
        // The event body starts after "> ", which ends the evento opening tag as the batch writes
        // it.
        const auto abre = lote.XML.find("> ", ini);
        const auto fim = lote.XML.find("</evento>", abre);
        // With abre at the '>', the content begins at abre + 2 and runs fim - abre - 2 characters,
        // up to "</evento>".
        const std::string recortado = lote.XML.substr(abre + 2, fim - abre - 2);
        std::string esperado = assinados[i];
        // The signed text may begin with an XML declaration; the batch holds the document without
        // it.
        if (esperado.rfind("<?xml", 0) == 0) esperado.erase(0, esperado.find("?>") + 2);
        EXPECT_EQ(recortado, esperado) << "evento " << i;
        // The Id attribute must equal the IDEvento that the batch item reports.
        EXPECT_EQ(lote.XML.substr(ini, abre - ini + 1),
                  "<evento Id=\"" + lote.Items(static_cast<int>(i)).IDEvento() + "\">");
        // Checks the signature of the cut text on its own, so a single changed byte in the batch
        // would fail.
        const auto s = teste::VerificaAssinatura(recortado);
        EXPECT_EQ(s.codigo, 0) << "evento " << i << ": " << s.texto;
        pos = fim;
    }
}

TEST_F(Lote, EmpregadorCpfInteiroETransmissorCpf) {
    // Built directly, so the CNPJ values of NovoLote do not apply.
    TLoteEventos lote(*c);
    lote.IdeEmpregador.TpInsc = tpTpInsc::tiCPF;
    lote.IdeEmpregador.NrInsc = "12345678909";
    lote.IdeTransmissor.TpInsc = tpTpInsc::tiCPF;
    lote.IdeTransmissor.NrInsc = "98765432100";
    // Loads one S-1000 document from text.
    lote.LoadFromString(teste::EventoS1000());
    const std::string x = lote.MontarXML(1);
    // A CPF employer keeps all 11 digits with tpInsc 2, unlike the 8-digit cut applied to a CNPJ.
    EXPECT_NE(x.find("<ideEmpregador><tpInsc>2</tpInsc><nrInsc>12345678909</nrInsc></ideEmpregador>"),
              std::string::npos);
    EXPECT_NE(x.find("<ideTransmissor><tpInsc>2</tpInsc><nrInsc>98765432100</nrInsc></ideTransmissor>"),
              std::string::npos);
}

TEST_F(Lote, LoadFromStringSeparaDocumentosSemQuebras) {
    TLoteEventos lote(*c);
    const std::string um = teste::EventoS1000();
    // Two documents separated by CRLFs and spaces become two items; trailing text that never
    // closes is ignored, and the load still returns true.
    EXPECT_TRUE(lote.LoadFromString(um + "\r\n\r\n  " + um + "\r\nresto sem fim"));
    ASSERT_EQ(lote.Count(), 2);
    EXPECT_EQ(lote.Items(0).XML(), um);
    EXPECT_EQ(lote.Items(1).XML(), um);
    // A text whose only document never closes loads nothing and returns false.
    EXPECT_FALSE(TLoteEventos(*c).LoadFromString("<eSocial>sem fim"));
}

TEST_F(Lote, LoadFromFileMarcaOArquivo) {
    const std::string arq = teste::ArquivoTemporario("dois-eventos.xml");
    teste::GravaArquivo(arq, teste::EventoS1000() + "\n" + teste::EventoS1000());
    TLoteEventos lote(*c);
    EXPECT_TRUE(lote.LoadFromFile(arq));
    ASSERT_EQ(lote.Count(), 2);
    // Items loaded from a file record its path in NomeArq.
    EXPECT_EQ(lote.Items(1).NomeArq, arq);
    // A path that does not exist returns false rather than raising.
    EXPECT_FALSE(lote.LoadFromFile(arq + ".nao-existe"));
}

struct TCasoId {
    const char* xml;
    const char* id;
};
class IdEvento : public ::testing::TestWithParam<TCasoId> {};
TEST_P(IdEvento, DigitosDaJanela) {
    // An item with no component, built only to read its Id.
    TItemLoteEventos item(nullptr);
    item.SetXML(GetParam().xml);
    EXPECT_EQ(item.IDEvento(), GetParam().id);
}
// The attribute name is case-sensitive: id gives an empty result. The window is 38 characters from
// the start of the value. The 36-character Id plus the quote and the 7 fill it; the quote is left
// out and the 7 joins the Id.
INSTANTIATE_TEST_SUITE_P(Lote, IdEvento,
                         ::testing::Values(TCasoId{"<e Id=\"ID1112223330000002026121405000000001\"></e>",
                                                   "ID1112223330000002026121405000000001"},
                                           // digits right after the closing quote fall inside the 38-character window
                                           TCasoId{"<e Id=\"ID1112223330000002026121405000000001\"7></e>",
                                                   "ID11122233300000020261214050000000017"},
                                           TCasoId{"<e id=\"ID1\"></e>", ""}, TCasoId{"<e Id=\"ID12\"/>", "ID12"}));

TEST_F(Lote, LoteVazioOuDeOutroGrupoOuGrandeDemaisERecusado) {
    // A fresh component that holds no events.
    auto vazio = std::make_unique<TeSocialComponente>(teste::NovaPasta("vazio"));
    vazio->Configuracoes.Arquivos.SetPathSchemas(teste::PastaEsquemas());
    TLoteEventos l0(*vazio);
    // When there is nothing signed to send, generation raises with this exact text.
    EXPECT_EQ(teste::MensagemDoErro<EeSocialException>([&] { l0.GerarXML(1); }),
              "Lote sem eventos: não há evento assinado para enviar");

    // A batch with the eleven table events, asked for group 2 below.
    TLoteEventos l1 = NovoLote();
    EXPECT_NE(teste::MensagemDoErro<EeSocialException>([&] {
                  // The S-1000 is named as not belonging to group 2.
                  l1.GerarXML(2);
              }).find("(S-1000) não pertence ao grupo 2 do lote"),
              std::string::npos);
    // 4 is not an accepted batch group.
    EXPECT_NE(teste::MensagemDoErro<EeSocialException>([&] { l1.GerarXML(4); }).find("Grupo de lote inválido"),
              std::string::npos);

    // 55 events in the containers: more than one batch may carry.
    auto muitos = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
    // Salvar set to false keeps the generated documents from being written to disk.
    muitos->Configuracoes.Arquivos.Salvar = false;
    // Five rounds of the eleven examples: 5 × 11 = 55 events.
    for (int i = 0; i < 5; ++i)
        AdicionaExemplosTabelas(muitos->Eventos, TModoLancamento::mlInclusao, TDadosExemplo{});
    for (TContainerEventos* ct : {static_cast<TContainerEventos*>(&muitos->Eventos.Iniciais),
                                  static_cast<TContainerEventos*>(&muitos->Eventos.Tabelas)})
        for (TColecaoEventosBase* col : ct->Colecoes())
            for (int i = 0; i < col->Count(); ++i)
                col->Evento(i).SetXML(Assinados(c->Eventos)[0]);
    TLoteEventos l2(*muitos);
    // 55 is over the limit of 50, and the message gives both numbers.
    EXPECT_EQ(teste::MensagemDoErro<EeSocialException>([&] { l2.GerarXML(1); }),
              "Lote com 55 eventos: o máximo por lote é 50");
}

TEST_F(Lote, EsquemaDoLoteAusenteLevantaSemCulparOLote) {
    // A separate component, so changing its schema path leaves the shared one untouched.
    auto outro = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
    outro->Configuracoes.Arquivos.Salvar = false;
    AdicionaExemplo(outro->Eventos, TTipoEvento::teS1000, TModoLancamento::mlInclusao, TDadosExemplo{});
    outro->Eventos.GerarXMLs();
    // Schemas are pointed at an empty folder after the event is signed, so only the lookup of the
    // batch schema fails.
    outro->Configuracoes.Arquivos.SetPathSchemas(teste::NovaPasta("sem-esquemas"));
    TLoteEventos l(*outro);
    l.IdeEmpregador.NrInsc = "11222333000181";
    l.IdeTransmissor.NrInsc = "11222333000181";
    // The missing schema raises EDFeException naming the file, not an EeSocialException about the
    // batch.
    try {
        l.GerarXML(1);
        FAIL() << "sem exceção";
    } catch (const EDFeException& e) {
        EXPECT_NE(std::string(e.what()).find("EnvioLoteEventos-v1_1_1.xsd\r\nNão encontrado"), std::string::npos);
    }
}

TEST_F(Lote, ErroDeEsquemaDoLote) {
    TLoteEventos l(*c);
    l.IdeEmpregador.NrInsc = "123"; // shorter than any registration
    l.IdeTransmissor.NrInsc = "11222333000181";
    // The schema failure raises with this prefix.
    const std::string e = teste::MensagemDoErro<EeSocialException>([&] { l.GerarXML(1); });
    EXPECT_EQ(e.rfind("Houve erro na validação do Lote: ", 0), 0u) << e;
    // With ExibirErroSchema off, the same invalid batch generates without raising.
    c->Configuracoes.Geral.ExibirErroSchema = false;
    EXPECT_NO_THROW(l.GerarXML(1));
    // Restored because the component is shared by the other tests of the suite.
    c->Configuracoes.Geral.ExibirErroSchema = true;
}

} // namespace
} // namespace tarvex
