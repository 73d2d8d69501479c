// The event base and the containers: identifiers, signing back ends, validation failures, the XML
// setter, saving, and the conditional groups of the table events.
#include "esocial/EeSocialException.h"
#include "esocial/exemplos/ExemplosTabelas.h"
#include "support/AmbienteEventos.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Substring check used by most assertions on generated XML and messages.
bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

// Each test gets a new component from NovoComponente, so it has its own save folder and the
// 02_04_02 layout. The digits of emissao, 20261214050709, appear in every expected identifier
// below.
class EventoBase : public ::testing::Test {
protected:
    std::unique_ptr<TeSocialComponente> comp = teste::NovoComponente(TVersaoeSocial::ve02_04_02);
    TEventos& ev() { return comp->Eventos; }
    const TDateTime emissao = TDateTime::DataHora(2026, 12, 14, 5, 7, 9);
};

// --- identifier ---

struct TCasoChave {
    // One identifier case: the employer kind set on the configuration, the number as typed, the
    // sequence passed in, and the exact expected result.
    TEmpregador tipo;
    std::string numero;
    int sequencial;
    std::string esperado;
};

class ChaveEsocial : public EventoBase, public ::testing::WithParamInterface<TCasoChave> {};

// The expected identifier is ID, one inscription-type digit, 14 characters of number, the 14
// digits of the emission instant and 5 of sequence: 2+1+14+14+5 = 36.
TEST_P(ChaveEsocial, FormaDoIdentificador) {
    const TCasoChave& c = GetParam();
    // Only the configuration changes between cases. The event itself is the same S-1010 each time,
    // so any difference in the identifier comes from the employer kind and the number.
    comp->Configuracoes.Geral.TipoEmpregador = c.tipo;
    auto& e = ev().Tabelas.S1010.Add().EvtTabRubrica();
    const std::string id = e.GerarChaveEsocial(emissao, c.numero, c.sequencial);
    EXPECT_EQ(id, c.esperado);
    EXPECT_EQ(id.size(), 36u);
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, ChaveEsocial,
    ::testing::Values(
        // CNPJ: root and six zeros; CPF: its first 8 digits and zeros (default employer kind)
        TCasoChave{TEmpregador::tePessoaJuridica, "11222333000181", 42, "ID1112223330000002026121405070900042"},
        TCasoChave{TEmpregador::tePessoaJuridica, "12345678909", 7, "ID2123456780000002026121405070900007"},
        // a formatted number: the digits among its first 8 characters, and not 14 characters long
        TCasoChave{TEmpregador::teOrgaoPublico, "11.222.333/0001-81", 1, "ID2112223000000002026121405070900001"},
        // other kinds: every digit, zero-filled to 14
        TCasoChave{TEmpregador::tePessoaFisica, "12345678909", 99999, "ID2123456789090002026121405070999999"},
        // the last five digits of a longer sequence
        TCasoChave{TEmpregador::tePessoaJuridica, "11222333000181", 123456, "ID1112223330000002026121405070923456"}));

// With sequence 0, the last five digits are expected to vary, while the 31-character prefix stays
// fixed. Over 50 calls the test requires more than one distinct value and never 99999.
TEST_F(EventoBase, SequenciaZeroSorteiaCincoDigitos) {
    auto& e = ev().Tabelas.S1010.Add().EvtTabRubrica();
    std::set<std::string> vistas;
    for (int i = 0; i < 50; ++i) {
        const std::string id = e.GerarChaveEsocial(emissao, "11222333000181", 0);
        ASSERT_TRUE(std::regex_match(id, std::regex("ID11122233300000020261214050709\\d{5}"))) << id;
        EXPECT_NE(id.substr(31), "99999");
        vistas.insert(id.substr(31));
    }
    EXPECT_GT(vistas.size(), 1u);
}

// The same instant and number give the same 31-character prefix, so only the sequence tells two
// events of one second apart.
TEST_F(EventoBase, DoisEventosNoMesmoSegundoDiferemSoNaSequencia) {
    auto& a = ev().Tabelas.S1010.Add().EvtTabRubrica();
    auto& b = ev().Tabelas.S1010.Add().EvtTabRubrica();
    const std::string ia = a.GerarChaveEsocial(emissao, "11222333000181", 1);
    const std::string ib = b.GerarChaveEsocial(emissao, "11222333000181", 2);
    EXPECT_EQ(ia.substr(0, 31), ib.substr(0, 31));
    EXPECT_NE(ia.substr(31), ib.substr(31));
}

// An Id that is already 36 characters long comes through GerarXML unchanged and is written as the
// event element's Id attribute.
TEST_F(EventoBase, IdentificadorDe36CaracteresEhMantido) {
    auto& e = ev().Tabelas.S1010.Add().EvtTabRubrica();
    ExemploS1010(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    e.Id = "ID1112223330000002020010100000012345";
    ASSERT_NO_THROW(e.GerarXML());
    EXPECT_EQ(e.Id, "ID1112223330000002020010100000012345");
    EXPECT_TRUE(Contem(e.XML(), "<evtTabRubrica Id=\"ID1112223330000002020010100000012345\">"));

    // a shorter placeholder is replaced and the record number becomes the sequence
    auto& f = ev().Tabelas.S1010.Add().EvtTabRubrica();
    ExemploS1010(f, TModoLancamento::mlInclusao, TDadosExemplo{});
    f.Id = "X";
    f.Sequencial = 1234567;
    ASSERT_NO_THROW(f.GerarXML());
    // Sequencial 1234567 keeps only its last five digits, 34567. The 14 timestamp digits between
    // the prefix and the sequence come from the moment of generation, so the pattern leaves them
    // open.
    EXPECT_TRUE(std::regex_match(f.Id, std::regex("ID111222333000000\\d{14}34567"))) << f.Id;
}

// --- signing ---

TEST_F(EventoBase, BackEndsSemSHA256SaoRecusados) {
    auto& e = ev().Tabelas.S1040.Add().EvtTabFuncao();
    // With no SSL library, the crypto-library check fails first. Once OpenSSL is chosen, the
    // message moves on to the XML signing library, which shows the two checks run in that order.
    comp->SSL.SetSSLLib(TSSLLib::libNone);
    try {
        e.Assinar("<eSocial/>", "evtTabFuncao");
        FAIL();
    } catch (const EeSocialException& x) {
        EXPECT_STREQ(x.what(), "Necessário DigestMethod Algorithm SHA256. use cryOpenSSL ou cryWinCrypt na "
                               "propriedade SSLCryptLib.");
    }
    // OpenSSL passes the crypto check, but the signing library is left as it was and now fails.
    comp->SSL.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    try {
        e.Assinar("<eSocial/>", "evtTabFuncao");
        FAIL();
    } catch (const EeSocialException& x) {
        EXPECT_STREQ(x.what(), "Necessário DigestMethod Algorithm SHA256. use xsXmlSec ou xsLibXml2 na "
                               "propriedade SSLXmlSignLib.");
    }
    // through GerarXML the same text arrives as a plain exception
    comp->SSL.SetSSLLib(TSSLLib::libNone);
    // The example data is filled in so GerarXML gets as far as signing, where the unsupported back
    // end fails.
    ExemploS1040(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    try {
        e.GerarXML();
        FAIL();
    } catch (const EeSocialException&) {
        FAIL() << "expected a plain exception";
    } catch (const std::exception& x) {
        EXPECT_TRUE(Contem(x.what(), "SSLCryptLib"));
    }
}

// SetXML on an unsigned document signs it and reads its Id back. A document that already has a
// signature is stored as it is, and its Id is not read.
TEST_F(EventoBase, XMLNaoAssinadoEhAssinadoLidoEValidado) {
    auto& origem = ev().Tabelas.S1030.Add().EvtTabCargo();
    ExemploS1030(origem, TModoLancamento::mlInclusao, TDadosExemplo{});
    ASSERT_NO_THROW(origem.GerarXML());
    // Gerador.ArquivoFormatoXML holds the text before signing; XML() returns the signed text.
    const std::string semAssinatura = origem.Gerador.ArquivoFormatoXML;
    ASSERT_FALSE(Contem(semAssinatura, "Signature"));

    auto& e = ev().Tabelas.S1030.Add().EvtTabCargo();
    ASSERT_NO_THROW(e.SetXML(semAssinatura));
    EXPECT_EQ(e.Id, origem.Id);
    // The enveloped signature follows right after the closing event element.
    EXPECT_TRUE(Contem(e.XML(), "</evtTabCargo><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
    EXPECT_EQ(teste::VerificaAssinatura(e.XML()).codigo, 0);

    // an already signed text is kept as it is
    auto& g = ev().Tabelas.S1030.Add().EvtTabCargo();
    g.SetXML(origem.XML());
    EXPECT_EQ(g.XML(), origem.XML());
    EXPECT_TRUE(g.Id.empty());
}

// --- validation failures ---

TEST_F(EventoBase, CampoObrigatorioVazioGeraAlertaEEsquemaRecusaComDetalhe) {
    auto& e = ev().Tabelas.S1010.Add().EvtTabRubrica();
    ExemploS1010(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    // A description of blanks counts as missing. The generator writes an empty <dscRubr/> and one
    // alert, and the schema then rejects the event.
    e.InfoRubrica.DadosRubrica.dscRubr = "   ";
    try {
        e.GerarXML();
        FAIL();
    } catch (const std::exception& x) {
        const std::string msg = x.what();
        // rfind with position 0 tests for a prefix. The thrown text carries the full schema detail
        // because ExibirErroSchema defaults to true.
        EXPECT_EQ(msg.rfind("Falha na validação dos dados do evento: evtTabRubrica-v02_04_02\r\n\r\n", 0), 0u) << msg;
        EXPECT_TRUE(Contem(msg, "dscRubr")) << msg;
        EXPECT_EQ(msg, e.ErroValidacaoCompleto);
    }
    ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(Contem(e.Gerador.ListaDeAlertas[0], "<dadosRubrica> ID:/dscRubr() - Nenhum valor informado."))
        << e.Gerador.ListaDeAlertas[0];
    EXPECT_TRUE(Contem(e.Gerador.ArquivoFormatoXML, "<dscRubr/>"));

    // the failing document is kept beside the saved events
    const std::string erro =
        teste::LeArquivo(comp->Configuracoes.Arquivos.PathSalvar() + "evtTabRubrica-v02_04_02_error.xml");
    EXPECT_EQ(erro.rfind(e.XML() + "\r\n<!--Falha na validação dos dados do evento: ", 0), 0u);
    EXPECT_TRUE(Contem(erro, "dscRubr"));
    EXPECT_EQ(erro.substr(erro.size() - 3), "-->");
}

TEST_F(EventoBase, SemExibirErroSchemaSoAMensagemCurta) {
    // With ExibirErroSchema off, the exception carries only the short first line, while
    // ErroValidacaoCompleto still keeps the schema detail.
    comp->Configuracoes.Geral.ExibirErroSchema = false;
    auto& e = ev().Tabelas.S1010.Add().EvtTabRubrica();
    ExemploS1010(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    e.InfoRubrica.DadosRubrica.codIncCP = static_cast<tpCodIncCP>(999); // no code text: empty field
    try {
        e.GerarXML();
        FAIL();
    } catch (const std::exception& x) {
        EXPECT_STREQ(x.what(), "Falha na validação dos dados do evento: evtTabRubrica-v02_04_02\r\n");
    }
    EXPECT_EQ(e.ErroValidacao, "Falha na validação dos dados do evento: evtTabRubrica-v02_04_02\r\n");
    EXPECT_GT(e.ErroValidacaoCompleto.size(), e.ErroValidacao.size());
}

TEST_F(EventoBase, EsquemaAusenteNaoCulpaOEvento) {
    // A missing schema is a fault of the installation: raised with the schema's name, never
    // reported as a validation failure of the event, and no "_error" file is written.
    comp->Configuracoes.Arquivos.SetPathSchemas(teste::NovaPasta("vazia"));
    auto& e = ev().Tabelas.S1040.Add().EvtTabFuncao();
    ExemploS1040(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    try {
        e.GerarXML();
        FAIL();
    } catch (const std::exception& x) {
        EXPECT_FALSE(Contem(x.what(), "Falha na validação dos dados do evento")) << x.what();
        // The file looked up is named <event>-<version>.xsd, the naming PastaEsquemas gives the
        // copied schemas.
        EXPECT_TRUE(Contem(x.what(), "evtTabFuncao-v02_04_02.xsd\r\nNão encontrado")) << x.what();
    }
    EXPECT_TRUE(e.ErroValidacao.empty());
}

// --- the ideEvento forms used by the worker and periodic events ---

class TEventoFormas : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;
    // This stub is never called; the class exists only to reach the protected ideEvento writers.
    bool GerarXML() override { return false; }
    // Clears the generator text first, so each call returns only the block the chosen writer
    // emits. Forms 1 to 3 use the same TIdeEvento3; form 4 and any other value use the
    // TIdeEvento4.
    std::string Forma(int forma) {
        Gerador.ArquivoFormatoXML.clear();
        TIdeEvento3 ide;
        ide.TpAmb = TpTpAmb::taProducaoRestrita;
        ide.VerProc = "Tarvex";
        ide.indRetif = tpIndRetificacao::ireRetificacao;
        ide.NrRecibo = "1.2.0000000000000000001";
        ide.perApur = "2026-11";
        TIdeEvento4 ide4;
        ide4.IndApuracao = tpIndApuracao::ipaAnual;
        ide4.perApur = "2026";
        ide4.VerProc = "Tarvex";
        switch (forma) {
        case 1:
            GerarIdeEvento(ide);
            break;
        case 2:
            GerarIdeEvento2(ide);
            break;
        case 3:
            GerarIdeEvento3(ide);
            break;
        default:
            GerarIdeEvento4(ide4);
            break;
        }
        return Gerador.ArquivoFormatoXML;
    }
};

TEST_F(EventoBase, FormasDeIdeEvento) {
    TEventoFormas e(*comp);
    // Form 1 writes only the environment, the emission process and the version. Form 2 adds the
    // rectification pair, and form 3 also adds the period.
    EXPECT_EQ(e.Forma(1), "<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento>");
    EXPECT_EQ(e.Forma(2), "<ideEvento><indRetif>2</indRetif><nrRecibo>1.2.0000000000000000001</nrRecibo>"
                          "<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento>");
    // ide never assigns an apuration indicator, yet 1 is written, which is the default this block
    // shows.
    EXPECT_EQ(e.Forma(3), "<ideEvento><indRetif>2</indRetif><nrRecibo>1.2.0000000000000000001</nrRecibo>"
                          "<indApuracao>1</indApuracao><perApur>2026-11</perApur><tpAmb>2</tpAmb>"
                          "<procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento>");
    // perApur of an annual period has 4 characters, which the schemas allow: no alert
    EXPECT_EQ(e.Forma(4), "<ideEvento><indApuracao>2</indApuracao><perApur>2026</perApur><tpAmb>1</tpAmb>"
                          "<procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento>");
    // Alerts are not cleared between calls, so an empty list means none of the four forms raised
    // one.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty());
}

// --- saving and containers ---

TEST_F(EventoBase, DuasRubricasSalvas) {
    auto& a = ev().Tabelas.S1010.Add().EvtTabRubrica();
    auto& b = ev().Tabelas.S1010.Add().EvtTabRubrica();
    ExemploS1010(a, TModoLancamento::mlInclusao, TDadosExemplo{});
    ExemploS1010(b, TModoLancamento::mlInclusao, TDadosExemplo{});
    b.InfoRubrica.ideRubrica.CodRubr = "0002";
    // GerarXMLs builds and signs every event. SaveToFiles then writes one file per event, named
    // from the Id without its ID prefix, the event code and the event's index.
    ev().GerarXMLs();
    ev().SaveToFiles();

    const std::string pasta = comp->Configuracoes.Arquivos.PathSalvar();
    std::set<std::string> arquivos;
    for (const auto& f : fs::directory_iterator(pasta))
        arquivos.insert(f.path().filename().string());
    const auto digitos = [](const std::string& id) { return id.substr(2); };
    // Signing writes the file named after the event element, which ends up holding the last event.
    // The indexed names start at 0 in container order.
    const std::set<std::string> esperados = {"evtTabRubrica.xml", digitos(a.Id) + "-S-1010-0.xml",
                                             digitos(b.Id) + "-S-1010-1.xml"};
    EXPECT_EQ(arquivos, esperados);
    EXPECT_EQ(teste::LeArquivo(pasta + "evtTabRubrica.xml"), b.XML()); // the last signed
    EXPECT_EQ(teste::LeArquivo(pasta + digitos(a.Id) + "-S-1010-0.xml"), a.XML());
    EXPECT_EQ(teste::VerificaAssinatura(teste::LeArquivo(pasta + digitos(b.Id) + "-S-1010-1.xml")).codigo, 0);

    // Gerados records each saved event, with PathNome lacking the .xml extension.
    ASSERT_EQ(ev().Gerados.Count(), 2);
    EXPECT_EQ(ev().Gerados.Items(1).TipoEvento, TTipoEvento::teS1010);
    EXPECT_EQ(ev().Gerados.Items(1).PathNome, pasta + digitos(b.Id) + "-S-1010-1");
    EXPECT_EQ(ev().Gerados.Items(1).XML, b.XML());
}

TEST_F(EventoBase, SemSalvarNenhumArquivoDeAssinatura) {
    // With Salvar off, not even the file written at signing appears, so the save folder stays
    // empty.
    comp->Configuracoes.Arquivos.Salvar = false;
    auto& a = ev().Tabelas.S1040.Add().EvtTabFuncao();
    ExemploS1040(a, TModoLancamento::mlInclusao, TDadosExemplo{});
    a.GerarXML();
    EXPECT_TRUE(fs::is_empty(comp->Configuracoes.Arquivos.PathSalvar()));
}

TEST_F(EventoBase, ContainersContamLimpamEGeramNaOrdem) {
    comp->Configuracoes.Arquivos.Salvar = false;
    // The tables example adds 11 events in exclusion mode. One more S-1005 makes 3 initial and 9
    // table events, 12 in all.
    EXPECT_EQ(AdicionaExemplosTabelas(ev(), TModoLancamento::mlExclusao, TDadosExemplo{}), 11);
    AdicionaExemplo(ev(), TTipoEvento::teS1005, TModoLancamento::mlInclusao, TDadosExemplo{});
    EXPECT_EQ(ev().Iniciais.Count(), 3);
    EXPECT_EQ(ev().Tabelas.Count(), 9);
    EXPECT_EQ(ev().Count(), 12);
    ev().GerarXMLs();
    ev().SaveToFiles();
    ASSERT_EQ(ev().Gerados.Count(), 12);
    // Generation follows the containers: the initial events first, then the tables by event
    // number. The second S-1005 gets index 1 in its file name.
    const TTipoEvento ordem[] = {TTipoEvento::teS1000, TTipoEvento::teS1005, TTipoEvento::teS1005,
                                 TTipoEvento::teS1010, TTipoEvento::teS1020, TTipoEvento::teS1030,
                                 TTipoEvento::teS1035, TTipoEvento::teS1040, TTipoEvento::teS1050,
                                 TTipoEvento::teS1060, TTipoEvento::teS1070, TTipoEvento::teS1080};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ev().Gerados.Items(i).TipoEvento, ordem[i]) << i;
    EXPECT_TRUE(Contem(ev().Gerados.Items(2).PathNome, "-S-1005-1"));

    // Clearing the tables leaves the 3 initial events; Clear on the whole set also empties
    // Gerados.
    ev().Tabelas.Clear();
    EXPECT_EQ(ev().Count(), 3);
    ev().Clear();
    EXPECT_EQ(ev().Count(), 0);
    EXPECT_EQ(ev().Gerados.Count(), 0);
}

// GerarXMLs stops at the first failing event. The S-1030 before it keeps its XML, and the S-1040
// after it is never generated.
TEST_F(EventoBase, FalhaDeUmEventoInterrompeGerarXMLs) {
    comp->Configuracoes.Arquivos.Salvar = false;
    ExemploS1030(ev().Tabelas.S1030.Add().EvtTabCargo(), TModoLancamento::mlInclusao, TDadosExemplo{});
    auto& ruim = ev().Tabelas.S1030.Add().EvtTabCargo();
    ExemploS1030(ruim, TModoLancamento::mlInclusao, TDadosExemplo{});
    // An empty CBO code makes this second S-1030 fail.
    ruim.InfoCargo.DadosCargo.codCBO = "";
    auto& depois = ev().Tabelas.S1040.Add().EvtTabFuncao();
    ExemploS1040(depois, TModoLancamento::mlInclusao, TDadosExemplo{});
    EXPECT_THROW(ev().GerarXMLs(), std::runtime_error);
    EXPECT_FALSE(ev().Tabelas.S1030.Items(0).EvtTabCargo().XML().empty());
    EXPECT_TRUE(depois.XML().empty());
}

// --- conditional groups of the table events (generator text) ---

class GruposCondicionais : public EventoBase {
protected:
    // Saving is off, so these tests look only at the generated text and write no files.
    void SetUp() override { comp->Configuracoes.Arquivos.Salvar = false; }
};

// In exclusion mode only the identification group is written inside infoRubrica; the data group is
// left out.
TEST_F(GruposCondicionais, ExclusaoDeRubricaLevaSoAIdentificacao) {
    auto& e = ev().Tabelas.S1010.Add().EvtTabRubrica();
    ExemploS1010(e, TModoLancamento::mlExclusao, TDadosExemplo{});
    ASSERT_NO_THROW(e.GerarXML());
    EXPECT_TRUE(std::regex_search(e.XML(), std::regex("<infoRubrica><exclusao><ideRubrica><codRubr>0001</codRubr>"
                                                      "<ideTabRubr>RUBR</ideTabRubr><iniValid>2026-01</iniValid>"
                                                      "</ideRubrica></exclusao></infoRubrica>")));
    EXPECT_FALSE(Contem(e.XML(), "dadosRubrica"));
}

// In alteration mode the novaValidade group is written only once its accessor has been called,
// even if nothing is assigned to it.
TEST_F(GruposCondicionais, NovaValidadeSoQuandoLida) {
    auto& sem = ev().Tabelas.S1010.Add().EvtTabRubrica();
    ExemploS1010(sem, TModoLancamento::mlInclusao, TDadosExemplo{});
    sem.ModoLancamento = TModoLancamento::mlAlteracao;
    ASSERT_NO_THROW(sem.GerarXML());
    EXPECT_TRUE(Contem(sem.XML(), "<alteracao><ideRubrica>"));
    EXPECT_FALSE(Contem(sem.XML(), "novaValidade"));

    // only read, never assigned: the group appears (and, empty, fails the schema)
    auto& lida = ev().Tabelas.S1010.Add().EvtTabRubrica();
    ExemploS1010(lida, TModoLancamento::mlInclusao, TDadosExemplo{});
    lida.ModoLancamento = TModoLancamento::mlAlteracao;
    // Reading novaValidade creates the group, and novaValidadeInst reports that it now exists.
    EXPECT_FALSE(lida.InfoRubrica.novaValidadeInst());
    (void)lida.InfoRubrica.novaValidade();
    EXPECT_TRUE(lida.InfoRubrica.novaValidadeInst());
    EXPECT_THROW(lida.GerarXML(), std::runtime_error);
    // The created group is written with an empty iniValid, which fails validation.
    EXPECT_TRUE(Contem(lida.Gerador.ArquivoFormatoXML, "</dadosRubrica><novaValidade><iniValid/></novaValidade>"));
}

// For a CPF employer, nrInsc and the Id keep only the first 8 digits, S-1000 leaves out the
// legal-entity fields, and S-1005 leaves out fap and the adjusted rate.
TEST_F(GruposCondicionais, EmpregadorCPFSemCamposDePessoaJuridica) {
    TDadosExemplo d;
    auto& s1000 = ev().Iniciais.S1000.Add().evtInfoEmpregador();
    ExemploS1000(s1000, TModoLancamento::mlInclusao, d);
    s1000.ideEmpregador.TpInsc = tpTpInsc::tiCPF;
    s1000.ideEmpregador.NrInsc = "12345678909";
    ASSERT_NO_THROW(s1000.GerarXML());
    for (const char* tag : {"natJurid", "indCoop", "indConstr", "indEntEd"})
        EXPECT_FALSE(Contem(s1000.XML(), tag)) << tag;
    EXPECT_TRUE(Contem(s1000.XML(), "<ideEmpregador><tpInsc>2</tpInsc><nrInsc>12345678</nrInsc></ideEmpregador>"));
    // ID, type 2, 12345678 and six zeros: 17 characters.
    EXPECT_EQ(s1000.Id.substr(0, 17), "ID212345678000000");

    auto& s1005 = ev().Iniciais.S1005.Add().EvtTabEstab();
    ExemploS1005(s1005, TModoLancamento::mlInclusao, d);
    s1005.ideEmpregador.TpInsc = tpTpInsc::tiCPF;
    s1005.ideEmpregador.NrInsc = "12345678909";
    ASSERT_NO_THROW(s1005.GerarXML());
    EXPECT_TRUE(Contem(s1005.XML(), "<aliqGilrat><aliqRat>1</aliqRat><procAdmJudFap>"));
    EXPECT_FALSE(Contem(s1005.XML(), "<fap>"));
    EXPECT_FALSE(Contem(s1005.XML(), "aliqRatAjust"));

    // the CNPJ employer writes them
    auto& cnpj = ev().Iniciais.S1005.Add().EvtTabEstab();
    ExemploS1005(cnpj, TModoLancamento::mlInclusao, d);
    ASSERT_NO_THROW(cnpj.GerarXML());
    EXPECT_TRUE(Contem(cnpj.XML(), "<aliqRat>1</aliqRat><fap>1.0000</fap><aliqRatAjust>1.0000</aliqRatAjust>"));
}

TEST_F(GruposCondicionais, TipoDeLotacaoDecideTpInsc) {
    // Each call adds a new S-1020 with tpInsc set to CNPJ, and returns the text generated for the
    // given lotação type and number.
    auto gera = [&](const std::string& tipo, const std::string& nrInsc) {
        auto& e = ev().Tabelas.S1020.Add().EvtTabLotacao();
        ExemploS1020(e, TModoLancamento::mlInclusao, TDadosExemplo{});
        e.infoLotacao.dadosLotacao.tpLotacao = tipo;
        e.infoLotacao.dadosLotacao.tpInsc = tpTpInsc::tiCNPJ;
        e.infoLotacao.dadosLotacao.nrInsc = nrInsc;
        e.GerarXML();
        return e.XML();
    };
    // For type 01, tpInsc is not written even though it is set.
    const std::string l01 = gera("01", "");
    EXPECT_TRUE(Contem(l01, "<tpLotacao>01</tpLotacao><fpasLotacao>"));
    const std::string l03 = gera("03", "11444777000161");
    EXPECT_TRUE(Contem(l03, "<tpLotacao>03</tpLotacao><tpInsc>1</tpInsc><nrInsc>11444777000161</nrInsc>"));
    // Type 01 with a number writes nrInsc but still no tpInsc.
    auto& e = ev().Tabelas.S1020.Add().EvtTabLotacao();
    ExemploS1020(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    e.infoLotacao.dadosLotacao.tpLotacao = "01";
    e.infoLotacao.dadosLotacao.nrInsc = "11444777000161";
    ASSERT_NO_THROW(e.GerarXML());
    EXPECT_TRUE(Contem(e.XML(), "<tpLotacao>01</tpLotacao><nrInsc>11444777000161</nrInsc>"));

    auto& ruim = ev().Tabelas.S1020.Add().EvtTabLotacao();
    ExemploS1020(ruim, TModoLancamento::mlInclusao, TDadosExemplo{});
    // XX is not a lotação type the generator accepts, so GerarXML throws.
    ruim.infoLotacao.dadosLotacao.tpLotacao = "XX";
    EXPECT_THROW(ruim.GerarXML(), std::runtime_error);
}

TEST_F(GruposCondicionais, InfoOPSemSiafiEInfoComplementaresVazio) {
    auto& e = ev().Iniciais.S1000.Add().evtInfoEmpregador();
    ExemploS1000(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    TInfoCadastro& c = e.infoEmpregador.infoCadastro;
    // Setting a field of infoEnte creates InfoOp, yet e's XML carries no infoOP.
    c.InfoOp().infoEnte().nmEnte = "MUNICIPIO";
    ASSERT_TRUE(c.InfoOpInst());
    // no situacaoPJ: a fresh S-1000 with an empty infoComplementares
    auto& f = ev().Iniciais.S1000.Add().evtInfoEmpregador();
    ExemploS1000(f, TModoLancamento::mlInclusao, TDadosExemplo{});
    f.infoEmpregador.infoCadastro.InfoOp();
    f.infoEmpregador.infoCadastro.InfoComplementares = TInfoComplementares{};
    ASSERT_NO_THROW(e.GerarXML());
    ASSERT_NO_THROW(f.GerarXML());
    EXPECT_FALSE(Contem(e.XML(), "infoOP"));
    // An empty infoComplementares is still written, as an empty element right after softwareHouse.
    EXPECT_TRUE(Contem(f.XML(), "</softwareHouse><infoComplementares></infoComplementares></infoCadastro>"));
}

TEST_F(GruposCondicionais, ObservacaoDoProcessoSoNaVersao02_04_02) {
    // The version is read from the configuration at generation time, so one component serves both
    // versions. observacao appears only with 02_04_02.
    for (TVersaoeSocial v : {TVersaoeSocial::ve02_04_01, TVersaoeSocial::ve02_04_02}) {
        comp->Configuracoes.Geral.VersaoDF = v;
        auto& e = ev().Tabelas.S1070.Add().EvtTabProcesso();
        ExemploS1070(e, TModoLancamento::mlInclusao, TDadosExemplo{});
        ASSERT_NO_THROW(e.GerarXML());
        EXPECT_EQ(Contem(e.XML(), "<observacao>"), v == TVersaoeSocial::ve02_04_02);
        EXPECT_TRUE(Contem(e.XML(), "<dadosProc><indAutoria>1</indAutoria><indMatProc>1</indMatProc>"));
    }
}

TEST_F(GruposCondicionais, ListasAcimaDoMaximoAlertam) {
    auto& e = ev().Tabelas.S1060.Add().EvtTabAmbiente();
    ExemploS1060(e, TModoLancamento::mlInclusao, TDadosExemplo{});
    // The 999 factors added to the example's own pass the limit of 999, which gives a single alert
    // and a failing schema check.
    for (int i = 0; i < 999; ++i)
        e.infoAmbiente.dadosAmbiente.fatorRisco.Add().codFatRis = "09.01.001";
    EXPECT_THROW(e.GerarXML(), std::runtime_error);
    ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(Contem(e.Gerador.ListaDeAlertas[0], "/fatorRisco(Lista de Fator de Risco) - Número de ocorrências "
                                                    "maior que o máximo permitido - Máximo 999."))
        << e.Gerador.ListaDeAlertas[0];

    auto& s = ev().Iniciais.S1000.Add().evtInfoEmpregador();
    ExemploS1000(s, TModoLancamento::mlInclusao, TDadosExemplo{});
    for (int i = 0; i < 99; ++i)
        s.infoEmpregador.infoCadastro.SoftwareHouse.Add() = s.infoEmpregador.infoCadastro.SoftwareHouse.Items(0);
    EXPECT_THROW(s.GerarXML(), std::runtime_error);
    ASSERT_EQ(s.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(Contem(s.Gerador.ListaDeAlertas[0], "(Lista de Software House) - Número de ocorrências maior que o "
                                                    "máximo permitido - Máximo 99."));
}

// --- folder of the saved events ---

struct TCasoPasta {
    // Switches for each subfolder option, and the path expected below the base.
    bool cnpj, modelo, ano, mes, dia, literal;
    std::string sufixo;
};

class PastaEventos : public ::testing::TestWithParam<TCasoPasta> {};

// Subfolders nest in a fixed order. Case 2 gives CNPJ digits, year, then month; case 3 gives
// eSocial, year and month joined as 202603 (month is on because day is), day, then eSocial again.
// GetPatheSocial also creates the folder.
TEST_P(PastaEventos, SubpastasNaOrdem) {
    const TCasoPasta& c = GetParam();
    const std::string base = teste::NovaPasta("pastas");
    TConfiguracoeseSocial conf(base);
    // The trailing space is dropped: with no option on, the result is exactly base.
    conf.Arquivos.SetPathSalvar(base + " ");
    conf.Arquivos.SepararPorCNPJ = c.cnpj;
    conf.Arquivos.SepararPorModelo = c.modelo;
    conf.Arquivos.SepararPorAno = c.ano;
    conf.Arquivos.SetSepararPorMes(c.mes);
    conf.Arquivos.SetSepararPorDia(c.dia);
    conf.Arquivos.AdicionarLiteral = c.literal;
    const std::string p = conf.Arquivos.GetPatheSocial("11.222.333/0001-81", TDateTime::Data(2026, 3, 7));
    EXPECT_EQ(p, base + c.sufixo);
    EXPECT_TRUE(fs::is_directory(p));
}

INSTANTIATE_TEST_SUITE_P(
    Opcoes, PastaEventos,
    ::testing::Values(TCasoPasta{false, false, false, false, false, false, ""},
                      TCasoPasta{true, false, true, true, false, false, "11222333000181/2026/03/"},
                      TCasoPasta{false, true, false, false, true, true, "eSocial/202603/07/eSocial/"},
                      TCasoPasta{false, false, true, false, false, true, "2026/eSocial/"}),
    [](const ::testing::TestParamInfo<TCasoPasta>& i) { return "Caso" + std::to_string(i.index); });

// The default paths come from the root given to the constructor. Setting day separation turns
// month separation on, and turning month off turns day off too.
TEST(ConfiguracoeseSocial, Padroes) {
    TConfiguracoeseSocial conf("/opt/tarvex");
    EXPECT_EQ(conf.Arquivos.PathSalvar(), "/opt/tarvex/Docs/");
    EXPECT_EQ(conf.Arquivos.PathSchemas(), "/opt/tarvex/Schemas/");
    EXPECT_TRUE(conf.Arquivos.Salvar);
    EXPECT_EQ(conf.Geral.VersaoDF, TVersaoeSocial::ve02_04_01);
    EXPECT_EQ(conf.Geral.TipoEmpregador, TEmpregador::tePessoaJuridica);
    EXPECT_TRUE(conf.Geral.ExibirErroSchema);
    conf.Arquivos.SetSepararPorDia(true);
    EXPECT_TRUE(conf.Arquivos.SepararPorMes());
    conf.Arquivos.SetSepararPorMes(false);
    EXPECT_FALSE(conf.Arquivos.SepararPorDia());
}

} // namespace
} // namespace tarvex
