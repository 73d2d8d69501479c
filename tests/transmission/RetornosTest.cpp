// The readers of the returned documents, on fixtures that the official return and totalizer
// schemas accept (checked here with xmllint), and on variants in other letter case.
#include "support/AmbienteTeste.h"
#include "transmission/esRetConsultaLote.h"
#include "transmission/esRetEnvioLote.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>

namespace tarvex {
namespace {

// Folder of the fixture documents read by these tests.
const std::string kPasta = TARVEX_SOURCE_DIR "/tests/data/transmission/retornos/";
// Folder of the batch schemas: receipt, processing and per-event return.
const std::string kLote = TARVEX_SHARED_DIR "/schemas/lote/";
// Folder of the event schemas, which holds the totalizer schemas.
const std::string kEventos = TARVEX_SHARED_DIR "/schemas/v02_04_02/";

std::string Fixture(const std::string& nome) {
    // Reads a fixture by file name from kPasta.
    return teste::LeArquivo(kPasta + nome);
}

Currency D(const char* t) {
    // Builds a Currency from decimal text with a dot, as in "2500.55".
    return Currency::DePonto(t);
}

// Every element name of a document in upper case (attributes and texts kept).
std::string NomesEmMaiusculas(const std::string& xml) {
    // Copies the text byte by byte and upper-cases only the name after '<' or '</', ending it at
    // whitespace, '>' or '/'. For example, "<ns2:a x=\"1\">t</ns2:a>" becomes "<NS2:A
    // x=\"1\">t</NS2:A>", so the prefix is upper-cased too.
    std::string r;
    std::size_t i = 0;
    while (i < xml.size()) {
        r += xml[i];
        // Tags that start with '<?' or '<!' are copied unchanged.
        if (xml[i] == '<' && i + 1 < xml.size() && xml[i + 1] != '?' && xml[i + 1] != '!') {
            std::size_t j = i + 1;
            // Copies the slash of a closing tag before the name is upper-cased.
            if (xml[j] == '/') r += xml[j++];
            while (j < xml.size() && !std::isspace(static_cast<unsigned char>(xml[j])) && xml[j] != '>' &&
                   xml[j] != '/')
                r += static_cast<char>(std::toupper(static_cast<unsigned char>(xml[j++])));
            // Resumes at the character that ended the name, so attributes and text are copied as
            // they are.
            i = j;
            continue;
        }
        ++i;
    }
    return r;
}

// A fixture, an XPath that picks a fragment, and the schema that fragment must validate against.
struct TCasoEsquema {
    const char* fixture;
    const char* xpath; // empty: the whole file
    const char* esquema;
};

class FixturesRetorno : public ::testing::TestWithParam<TCasoEsquema> {};

TEST_P(FixturesRetorno, ValidamNoEsquemaOficial) {
    const auto& c = GetParam();
    const std::string arquivo = kPasta + c.fixture;
    std::string cmd;
    // An empty xpath validates the whole file; otherwise the first xmllint extracts the fragment
    // and the second validates it from standard input ("-").
    if (std::string(c.xpath).empty())
        cmd = "xmllint --noout --schema '" + std::string(c.esquema) + "' '" + arquivo + "' 2>&1";
    else
        cmd = "xmllint --xpath \"" + std::string(c.xpath) + "\" '" + arquivo + "' | xmllint --noout --schema '" +
              c.esquema + "' - 2>&1";
    // Executa returns the exit code and the combined output of the command.
    const auto s = teste::Executa(cmd);
    EXPECT_EQ(s.codigo, 0) << s.texto;
    // Besides the exit code, the output must contain xmllint's "validates" report.
    EXPECT_NE(s.texto.find("validates"), std::string::npos) << s.texto;
}

// Schema paths for the receipt, the processing result, the per-event return and the four
// totalizers.
const std::string kEnvio = kLote + "RetornoEnvio/RetornoEnvioLoteEventos-v1_1_0.xsd";
const std::string kProc = kLote + "RetornoProcessamento/RetornoProcessamentoLote-v1_3_0.xsd";
const std::string kEvt = kLote + "RetornoEvento/RetornoEvento-v1_2_0.xsd";
const std::string kS5001 = kEventos + "evtBasesTrab.xsd";
const std::string kS5002 = kEventos + "evtIrrfBenef.xsd";
const std::string kS5011 = kEventos + "evtCS.xsd";
const std::string kS5012 = kEventos + "evtIrrf.xsd";

// The content of the retornoEvento of the n-th evento, matched by local name so that any namespace
// or prefix fits.
#define EVT(n) "(//*[local-name()='evento'])[" #n "]/*[local-name()='retornoEvento']/*"
// The content of each tot whose tipo attribute equals t.
#define TOT(t) "//*[local-name()='tot'][@tipo='" t "']/*"

// Whole documents come first, then the three event returns and the four totalizers cut out of the
// processing result.
INSTANTIATE_TEST_SUITE_P(Retornos, FixturesRetorno,
                         ::testing::Values(TCasoEsquema{"retorno-envio-aceito.xml", "", kEnvio.c_str()},
                                           TCasoEsquema{"retorno-envio-ocorrencias-ns2.xml", "", kEnvio.c_str()},
                                           TCasoEsquema{"retorno-processamento.xml", "", kProc.c_str()},
                                           TCasoEsquema{"retorno-processamento-em-andamento.xml", "", kProc.c_str()},
                                           TCasoEsquema{"retorno-processamento-protocolo-desconhecido.xml", "",
                                                        kProc.c_str()},
                                           TCasoEsquema{"retorno-processamento.xml", EVT(1), kEvt.c_str()},
                                           TCasoEsquema{"retorno-processamento.xml", EVT(2), kEvt.c_str()},
                                           TCasoEsquema{"retorno-processamento.xml", EVT(3), kEvt.c_str()},
                                           TCasoEsquema{"retorno-processamento.xml", TOT("S5001"), kS5001.c_str()},
                                           TCasoEsquema{"retorno-processamento.xml", TOT("S5002"), kS5002.c_str()},
                                           TCasoEsquema{"retorno-processamento.xml", TOT("S5011"), kS5011.c_str()},
                                           TCasoEsquema{"retorno-processamento.xml", TOT("S5012"), kS5012.c_str()}));

// --- receipt ---

class RetEnvio : public ::testing::TestWithParam<bool> {
protected:
    // The fixture, or the same document with every element name upper-cased.
    std::string Documento(const std::string& nome) {
        const std::string x = Fixture(nome);
        // When the parameter is true, each test reads the upper-cased copy, so the reader must
        // match names regardless of case.
        return GetParam() ? NomesEmMaiusculas(x) : x;
    }
};

TEST_P(RetEnvio, Aceito) {
    TRetEnvioLote r;
    // The reader takes the document text from Leitor.Arquivo, and LerXml fills the fields.
    r.Leitor.Arquivo = Documento("retorno-envio-aceito.xml");
    ASSERT_TRUE(r.LerXml());
    // Accepted receipt: code 201.
    EXPECT_EQ(r.Status.cdResposta, 201);
    EXPECT_EQ(r.Status.descResposta, "Lote Recebido com Sucesso.");
    EXPECT_EQ(r.IdeEmpregador.TpInsc, tpTpInsc::tiCNPJ);
    // The employer number is kept as text exactly as the document gives it.
    EXPECT_EQ(r.IdeEmpregador.NrInsc, "11222333");
    EXPECT_EQ(r.IdeTransmissor.NrInsc, "11222333000181");
    EXPECT_EQ(r.DadosRecLote.Protocolo, "1.2.202612.0000000000000000123");
    EXPECT_EQ(r.DadosRecLote.versaoAplicRecepcao, "1.5.0");
    // Reception date and time are read into a date value, shown here formatted.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", r.DadosRecLote.dhRecepcao), "14/12/2026 09:10:11");
}

TEST_P(RetEnvio, PrefixoNS2ETresOcorrenciasEmOrdem) {
    TRetEnvioLote r;
    // A rejected receipt whose elements carry an ns2 prefix.
    r.Leitor.Arquivo = Documento("retorno-envio-ocorrencias-ns2.xml");
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.Status.cdResposta, 401);
    EXPECT_EQ(r.IdeEmpregador.TpInsc, tpTpInsc::tiCPF);
    EXPECT_EQ(r.IdeEmpregador.NrInsc, "12345678909");
    // A rejected receipt (401) carries no protocol.
    EXPECT_TRUE(r.DadosRecLote.Protocolo.empty());
    ASSERT_EQ(r.Status.Ocorrencias.size(), 3u);
    EXPECT_EQ(r.Status.Ocorrencias[0].Codigo, 129);
    // Entities in the text are decoded into the characters they stand for.
    EXPECT_EQ(r.Status.Ocorrencias[0].Descricao, "Primeira & única <ocorrência>");
    EXPECT_EQ(r.Status.Ocorrencias[0].Tipo, 1);
    EXPECT_EQ(r.Status.Ocorrencias[0].Localizacao, "/eSocial/envioLoteEventos/ideEmpregador");
    EXPECT_EQ(r.Status.Ocorrencias[1].Codigo, 130);
    EXPECT_EQ(r.Status.Ocorrencias[1].Tipo, 2);
    // The second occurrence has an empty location.
    EXPECT_EQ(r.Status.Ocorrencias[1].Localizacao, "");
    EXPECT_EQ(r.Status.Ocorrencias[2].Codigo, 131);
}

// Test names end in Maiusculas or ComoNoEsquema instead of a parameter index.
INSTANTIATE_TEST_SUITE_P(Caixa, RetEnvio, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Maiusculas" : "ComoNoEsquema"; });

TEST(RetEnvioInvalido, DocumentoRuimDeixaReciboVazio) {
    // Cases: empty text, an HTML page, a document cut off mid-element, and a DOCTYPE that declares
    // an external entity.
    for (const std::string& x : {std::string(), std::string("<html><body>503</body></html>"),
                                 std::string("<eSocial><retornoEnvioLoteEventos><status><cdResposta>201"),
                                 std::string("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>")}) {
        TRetEnvioLote r;
        r.Leitor.Arquivo = x;
        // Each case makes LerXml return false and leaves the status code at 0 and the protocol
        // empty.
        EXPECT_FALSE(r.LerXml()) << x;
        EXPECT_EQ(r.Status.cdResposta, 0);
        EXPECT_TRUE(r.DadosRecLote.Protocolo.empty());
    }
}

// --- batch result ---

class RetConsulta : public ::testing::TestWithParam<bool> {
protected:
    // Each test gets a freshly read result, read again in SetUp.
    TRetConsultaLote r;
    void SetUp() override {
        const std::string x = Fixture("retorno-processamento.xml");
        r.Leitor.Arquivo = GetParam() ? NomesEmMaiusculas(x) : x;
        // A fatal failure in SetUp skips the test body, so no test runs on a result that failed to
        // read.
        ASSERT_TRUE(r.LerXml());
    }
};

TEST_P(RetConsulta, LoteEEventos) {
    // A finished batch: 201 with an estimated time of 0.
    EXPECT_EQ(r.Status.cdResposta, 201);
    EXPECT_EQ(r.Status.tempoEstimadoConclusao, 0);
    EXPECT_EQ(r.DadosRecLote.Protocolo, "1.2.202612.0000000000000000123");
    EXPECT_EQ(r.DadosProcLote.versaoAplicProcLote, "2.1.0");
    EXPECT_EQ(r.IdeTransmissor.NrInsc, "11222333000181");
    // Three event returns, in document order.
    ASSERT_EQ(r.RetEventos.size(), 3u);

    const auto& e1 = r.RetEventos[0];
    EXPECT_EQ(e1.IDEvento, "ID1112223330000002026121409100000001");
    EXPECT_FALSE(e1.evtDupl);
    // tpAmb is read into its enum value.
    EXPECT_EQ(e1.Recepcao.tpAmb, TpTpAmb::taProducaoRestrita);
    EXPECT_EQ(e1.Recepcao.versaoAplicRecepcao, "1.5.0");
    EXPECT_EQ(e1.Recepcao.Protocolo, "1.2.202612.0000000000000000123");
    EXPECT_EQ(e1.Processamento.cdResposta, 201);
    EXPECT_EQ(e1.Processamento.descResposta, "Sucesso.");
    EXPECT_EQ(e1.Processamento.versaoAplicProcLote, "2.1.0");
    // Processing date and time are read into a date value.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", e1.Processamento.dhProcessamento), "14/12/2026 09:12:13");
    EXPECT_EQ(e1.Recibo.nrRecibo, "1.2.0000000000000000001");
    EXPECT_EQ(e1.Recibo.Hash, "q1w2e3r4t5y6u7i8o9p0=");

    // An event with errors: three occurrences in order, no receipt, an empty contract.
    const auto& e2 = r.RetEventos[1];
    EXPECT_EQ(e2.Processamento.cdResposta, 401);
    // The occurrences keep the order of the document.
    ASSERT_EQ(e2.Processamento.Ocorrencias.size(), 3u);
    EXPECT_EQ(e2.Processamento.Ocorrencias[0].Codigo, 1001);
    EXPECT_EQ(e2.Processamento.Ocorrencias[0].Localizacao, "/eSocial/evtTabRubrica");
    EXPECT_EQ(e2.Processamento.Ocorrencias[1].Tipo, 2);
    EXPECT_EQ(e2.Processamento.Ocorrencias[2].Descricao, "Terceira");
    EXPECT_TRUE(e2.Recibo.nrRecibo.empty());
    EXPECT_TRUE(e2.Recibo.Hash.empty());
    // Contract groups the event lacks leave empty fields rather than failing.
    EXPECT_TRUE(e2.Recibo.Contrato.trabalhador.cpfTrab.empty());
    EXPECT_TRUE(e2.Recibo.Contrato.HorContratual.horario.empty());
    // The event with errors has no totalizers either.
    EXPECT_TRUE(e2.tot.empty());

    EXPECT_TRUE(r.RetEventos[2].evtDupl); // xs:boolean "1"
    EXPECT_EQ(r.RetEventos[2].Recibo.nrRecibo, "1.2.0000000000000000003");
}

TEST_P(RetConsulta, ContratoComZerosEGruposProfundos) {
    const TContrato& k = r.RetEventos[0].Recibo.Contrato;
    EXPECT_EQ(k.ideEmpregador.NrInsc, "01222333000181"); // xs:long lost the leading zero
    // The CPF keeps its leading zero as text.
    EXPECT_EQ(k.trabalhador.cpfTrab, "01234567890");
    EXPECT_EQ(k.trabalhador.nisTrab, "12345678901");
    EXPECT_EQ(k.trabalhador.nmTrab, "JOSÉ DA SILVA");
    EXPECT_EQ(k.InfoDeficiencia.infoCota, "N");
    EXPECT_EQ(k.vinculo.Matricula, "000123");
    // Dates become date values, shown here formatted.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", k.InfoCeletista.dtAdm), "02/03/2026");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", k.InfoCeletista.dtBase), "01/05/2026");
    EXPECT_EQ(k.InfoCeletista.cnpjSindCategProf, "01234567000190");
    EXPECT_EQ(k.InfoContrato.codCateg, "101");
    EXPECT_EQ(k.InfoContrato.Cargo.nmCargo, "AUXILIAR");
    EXPECT_EQ(k.InfoContrato.Funcao.dscFuncao, "AUXILIAR DE ESCRITÓRIO");
    EXPECT_EQ(k.InfoContrato.Funcao.codCBO, "411010");
    // Money values are read through Currency and compared with D.
    EXPECT_EQ(k.Remuneracao.vrSalFx, D("2500.55"));
    EXPECT_EQ(k.Remuneracao.DscSalVar, "Comissões");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", k.Duracao.dtTerm), "01/03/2027");
    EXPECT_EQ(k.Duracao.clauAsseg, tpSimNao::tpSim);
    EXPECT_EQ(k.LocalTrabGeral.NrInsc, "01222333000181");
    EXPECT_EQ(k.LocalTrabGeral.Cnae, "0111301");
    // Decimal hours, such as 44.5, keep their fraction.
    EXPECT_EQ(k.HorContratual.QtdHrsSem, D("44.5"));
    EXPECT_EQ(k.HorContratual.TMPParcTexto, "N");
    // The text "N" is kept in TMPParcTexto and also mapped to tpNaoeTempoParcial.
    EXPECT_EQ(k.HorContratual.TMPParc, tpTmpParc::tpNaoeTempoParcial);
    // Two horario groups; the first has two intervals.
    ASSERT_EQ(k.HorContratual.horario.size(), 2u);
    const auto& h = k.HorContratual.horario[0];
    EXPECT_EQ(h.codHorContrat, "H1");
    EXPECT_EQ(h.durJornada, 480);
    ASSERT_EQ(h.horarioIntervalo.size(), 2u);
    EXPECT_EQ(h.horarioIntervalo[0].DurInterv, 60);
    // Interval durations are integers, while start times stay text, as in "1200".
    EXPECT_EQ(h.horarioIntervalo[0].IniInterv, "1200");
    EXPECT_EQ(h.horarioIntervalo[1].DurInterv, 15);
    EXPECT_EQ(k.HorContratual.horario[1].perHorFlexivel, "S");
}

TEST_P(RetConsulta, TotalizadoresS5001S5002EOutroTipo) {
    const auto& tots = r.RetEventos[0].tot;
    // The first event carries three totalizers.
    ASSERT_EQ(tots.size(), 3u);
    EXPECT_EQ(tots[0].tipo, "S5001");
    // The tipo text maps to its TTipoEvento value.
    EXPECT_EQ(tots[0].TipoEvento(), TTipoEvento::teS5001);
    // Known types are parsed into a typed event, and dynamic_cast checks its class.
    auto* s5001 = dynamic_cast<TEvtBasesTrab*>(tots[0].Evento.get());
    ASSERT_NE(s5001, nullptr);
    EXPECT_EQ(s5001->Id, "ID1112223330000002026121409120000001");
    EXPECT_EQ(s5001->IdeEvento.nrRecArqBase, "1.2.0000000000000000001");
    EXPECT_EQ(s5001->IdeEvento.perApur, "2026-11");
    EXPECT_EQ(s5001->cpfTrab, "01234567890");
    ASSERT_EQ(s5001->procJudTrab.size(), 1u);
    // Nested lists are read at every depth, each with its count checked before indexing.
    EXPECT_EQ(s5001->procJudTrab[0].codSusp, 7);
    ASSERT_EQ(s5001->infoCpCalc.size(), 1u);
    EXPECT_EQ(s5001->infoCpCalc[0].tpCR, "108201");
    EXPECT_EQ(s5001->infoCpCalc[0].vrCpSeg, D("275.06"));
    ASSERT_EQ(s5001->infoCp.size(), 1u);
    ASSERT_EQ(s5001->infoCp[0].infoCategIncid.size(), 1u);
    const auto& cat = s5001->infoCp[0].infoCategIncid[0];
    EXPECT_EQ(cat.codCateg, 101);
    EXPECT_EQ(cat.indSimples, tpIndSimples::idsIntegralmente);
    ASSERT_EQ(cat.infoBaseCS.size(), 2u);
    EXPECT_EQ(cat.infoBaseCS[1].tpValor, 21);
    EXPECT_EQ(cat.infoBaseCS[1].valor, D("275.06"));
    ASSERT_EQ(cat.calcTerc.size(), 1u);
    EXPECT_EQ(cat.calcTerc[0].vrCsSegTerc, D("12.50"));

    auto* s5002 = dynamic_cast<TEvtIrrfBenef*>(tots[1].Evento.get());
    ASSERT_NE(s5002, nullptr);
    EXPECT_EQ(s5002->IdeEvento.nrRecArqBase, "1.2.0000000000000000002");
    EXPECT_EQ(s5002->vrDedDep, D("189.59"));
    ASSERT_EQ(s5002->infoIrrf.size(), 1u);
    EXPECT_EQ(s5002->infoIrrf[0].irrf[0].tpCR, "056107");
    EXPECT_EQ(s5002->infoIrrf[0].irrf[0].vrIrrfDesc, D("13.87"));
    // existe flags that the optional group was present.
    EXPECT_TRUE(s5002->infoIrrf[0].idePgtoExt.existe);
    EXPECT_EQ(s5002->infoIrrf[0].idePgtoExt.nmCid, "Lisboa");

    // Another type keeps its document only.
    EXPECT_EQ(tots[2].tipo, "S5003");
    // An unknown type gets no parsed event; only its XML is kept.
    EXPECT_EQ(tots[2].Evento, nullptr);
    EXPECT_NE(tots[2].XML.find("evtBasesFGTS"), std::string::npos);
    // The embedded document is a document of its own.
    EXPECT_EQ(tots[0].XML.rfind("<", 0), 0u);
    // The totalizer carries the event namespace of the v02_04_02 layout.
    EXPECT_NE(tots[0].XML.find("evtBasesTrab/v02_04_02"), std::string::npos);
}

TEST_P(RetConsulta, TotalizadoresS5011S5012) {
    const auto& tots = r.RetEventos[2].tot;
    // The third event carries the S-5011 and S-5012 totalizers.
    ASSERT_EQ(tots.size(), 2u);
    auto* cs = dynamic_cast<TEvtCS*>(tots[0].Evento.get());
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->Id, "ID1112223330000002026121409120000004");
    EXPECT_EQ(cs->nrRecArqBase, "1.2.0000000000000000009");
    EXPECT_EQ(cs->indExistInfo, 1);
    EXPECT_EQ(cs->infoCPSeg.vrCpSeg, D("275.06"));
    EXPECT_EQ(cs->infoContrib.indConstr, 1);
    EXPECT_EQ(cs->infoContrib.indSubstPatr, 2);
    EXPECT_EQ(cs->infoContrib.percRedContrib, D("12.50"));
    EXPECT_EQ(cs->infoContrib.fatorMes, D("0.1234"));
    ASSERT_EQ(cs->ideEstab.size(), 1u);
    const auto& e = cs->ideEstab[0];
    EXPECT_EQ(e.infoEstab.fap, D("1.0123"));
    EXPECT_EQ(e.infoEstab.indSubstPatrObra, 1);
    ASSERT_EQ(e.ideLotacao.size(), 1u);
    EXPECT_EQ(e.ideLotacao[0].fpas, 507);
    ASSERT_EQ(e.ideLotacao[0].infoTercSusp.size(), 1u);
    EXPECT_EQ(e.ideLotacao[0].infoTercSusp[0], "0002");
    EXPECT_EQ(e.ideLotacao[0].infoEmprParcial.nrInscProp, "12345678909");
    EXPECT_EQ(e.ideLotacao[0].dadosOpPort.aliqRatAjust, D("1.5"));
    ASSERT_EQ(e.ideLotacao[0].basesRemun.size(), 1u);
    EXPECT_EQ(e.ideLotacao[0].basesRemun[0].basesCp.vrSalMat, D("1.06"));
    EXPECT_EQ(e.ideLotacao[0].basesAvNPort.vrDescCP, D("7"));
    // .at(0) throws on an empty list, which fails the test rather than reading out of range.
    EXPECT_EQ(e.basesAquis.at(0).vrSenarCalc, D("1.09"));
    EXPECT_EQ(e.basesComerc.at(0).vrBcComPR, D("300.30"));
    EXPECT_EQ(e.infoCREstab.at(0).tpCR, 108201);
    ASSERT_EQ(cs->infoCRContrib.size(), 1u);
    EXPECT_EQ(cs->infoCRContrib[0].vrCR, D("275.06"));

    auto* irrf = dynamic_cast<TEvtIrrf*>(tots[1].Evento.get());
    ASSERT_NE(irrf, nullptr);
    EXPECT_EQ(irrf->nrRecArqBase, "1.2.0000000000000000010"); // under infoIRRF
    // perApur is read from ideEvento, as in the S-5001 check.
    EXPECT_EQ(irrf->IdeEvento.perApur, "2026-11");
    ASSERT_EQ(irrf->infoCRContrib.size(), 1u);
    EXPECT_EQ(irrf->infoCRContrib[0].vrCR, D("13.87"));
}

INSTANTIATE_TEST_SUITE_P(Caixa, RetConsulta, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Maiusculas" : "ComoNoEsquema"; });

TEST(RetConsultaStatus, EmProcessamentoEProtocoloDesconhecido) {
    TRetConsultaLote a;
    // Still processing: code 101 with an estimated time of 30, and no event returns.
    a.Leitor.Arquivo = Fixture("retorno-processamento-em-andamento.xml");
    ASSERT_TRUE(a.LerXml());
    EXPECT_EQ(a.Status.cdResposta, 101);
    EXPECT_EQ(a.Status.tempoEstimadoConclusao, 30);
    EXPECT_TRUE(a.RetEventos.empty());

    TRetConsultaLote b;
    // Unknown protocol: code 501 with one occurrence, 505.
    b.Leitor.Arquivo = Fixture("retorno-processamento-protocolo-desconhecido.xml");
    ASSERT_TRUE(b.LerXml());
    EXPECT_EQ(b.Status.cdResposta, 501);
    ASSERT_EQ(b.Status.Ocorrencias.size(), 1u);
    EXPECT_EQ(b.Status.Ocorrencias[0].Codigo, 505);
}

TEST(Totalizador, XmlAtribuidoELidoUmaVez) {
    TEvtIrrf t;
    // SetXml reads at once: Id and perApur are filled without calling LerXML.
    t.SetXml("<eSocial><evtIrrf Id=\"ID1\"><ideEvento><perApur>2026-10</perApur></ideEvento></evtIrrf></eSocial>");
    EXPECT_EQ(t.Id, "ID1");
    EXPECT_EQ(t.IdeEvento.perApur, "2026-10");
    // Reading a document with no evtIrrf through Leitor returns false.
    t.Leitor.Arquivo = "<outro/>";
    EXPECT_FALSE(t.LerXML());
}

} // namespace
} // namespace tarvex
