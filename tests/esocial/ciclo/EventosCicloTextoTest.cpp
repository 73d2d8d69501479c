// The worker lifecycle events through the fake signer: the cases where the writer's rules change
// the output (groups left out, choices, layout differences, lists over their maximum), as exact texts.
#include "esocial/exemplos/ExemplosCiclo.h"
#include "support/TAssinadorFalso.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Short names for the two layout versions. The tests that loop over both compare a presence check
// with `versao == v01` or `versao == v02`, so one expectation covers a group that exists in only
// one version.
constexpr auto v01 = TVersaoeSocial::ve02_04_01;
constexpr auto v02 = TVersaoeSocial::ve02_04_02;

// Substring check behind most of the partial assertions. An empty `parte` would always match, and
// every call here passes a nonempty fragment.
bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

// Joins the generator's alerts one per line. A failing expectation can then print the whole list,
// and a search such as "Máximo 9" looks across every alert at once. With no alerts the result is
// an empty string.
std::string Alertas(const TeSocialEvento& e) {
    std::string r;
    for (const std::string& a : e.Gerador.ListaDeAlertas)
        r += a + "\n";
    return r;
}

// The body of the event between the end of ideEmpregador and the closing of the event element.
std::string Corpo(const TeSocialEvento& e) {
    // Reads the text left by the latest generation, so Corpo only means something after Gera or
    // GerarXML has run on the same event.
    const std::string& x = e.Gerador.ArquivoFormatoXML;
    // The slice starts right after the first closing ideEmpregador tag. ideEvento and
    // ideEmpregador are therefore never part of the body, so the S-2399, S-3000 and S-2210 tests
    // search ArquivoFormatoXML directly when they need them.
    const auto ini = x.find("</ideEmpregador>") + std::string("</ideEmpregador>").size();
    // rfind takes the last "</evt", which is the closing tag of the event element. Anything
    // written after the event element is outside the body.
    const auto fim = x.rfind("</evt");
    // substr takes a length, not an end position, so the length is the distance from the end of
    // ideEmpregador to the closing tag.
    return x.substr(ini, fim - ini);
}

// Generates the event again from a clean generator (the generator keeps its text and alerts
// between generations of one event object).
template <class TEvento> TEvento& Gera(TEvento& e) {
    // Tests change one field and regenerate the same object. Clearing both lists means each
    // assertion sees only the text and alerts of the most recent generation.
    e.Gerador.ArquivoFormatoXML.clear();
    e.Gerador.ListaDeAlertas.clear();
    // Every event generated through Gera gets the same fixed test Id, so its value never changes
    // the compared text.
    e.Id = teste::ID_FIXO;
    // The result of GerarXML is checked here. The event is returned by reference so calls can
    // nest, as in Corpo(Gera(e)).
    EXPECT_TRUE(e.GerarXML());
    return e;
}

// --- S-2230 ---

TEST(Afastamento, DoencaComAtestadoTextoExato) {
    // Exact-text tests pin one layout version. This one uses v02 and the first S-2230 example,
    // which describes a sick leave with a medical certificate.
    teste::TComponenteFalso comp(v02);
    ExemplosS2230(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // Items(0) is the first event that ExemplosS2230 added for the original indicator.
    TEvtAfastTemp& e = Gera(comp.Eventos.NaoPeriodicos.S2230.Items(0).EvtAfastTemp());
    // The expected body runs from ideVinculo to the end of infoAfastamento. The certificate group
    // holds codCID, qtdDiasAfast and the full emitente group.
    EXPECT_EQ(Corpo(e), "<ideVinculo><cpfTrab>12345678909</cpfTrab><nisTrab>12345678919</nisTrab><matricula>000123"
                        "</matricula><codCateg>101</codCateg></ideVinculo><infoAfastamento><iniAfastamento>"
                        "<dtIniAfast>2027-04-05</dtIniAfast><codMotAfast>03</codMotAfast><infoMesmoMtv>N"
                        "</infoMesmoMtv><observacao>Afastamento por doenca com atestado de 20 dias</observacao>"
                        "<infoAtestado><codCID>J11</codCID><qtdDiasAfast>20</qtdDiasAfast><emitente><nmEmit>DRA. "
                        "CARLA MENDES</nmEmit><ideOC>1</ideOC><nrOc>123456</nrOc><ufOC>SP</ufOC></emitente>"
                        "</infoAtestado></iniAfastamento></infoAfastamento>");
    // The complete example must generate without any alert, so a new rule that warns on this data
    // fails here.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << Alertas(e);
}

// The event is built field by field instead of from the examples, so every group left unset must
// be absent from the expected text.
TEST(Afastamento, MotivoQueNaoEAcidenteNuncaLevaMesmoMotivoNemTransito) {
    // No version is passed here, unlike the tests that pin v01 or v02.
    teste::TComponenteFalso comp;
    // Add appends a new S-2230 item, and EvtAfastTemp() gives the event object that Gera fills in.
    TEvtAfastTemp& e = comp.Eventos.NaoPeriodicos.S2230.Add().EvtAfastTemp();
    e.IdeVinculo.cpfTrab = "12345678909";
    TiniAfastamento& i = e.infoAfastamento.iniAfastamento;
    i.DtIniAfast = TDateTime::Data(2027, 1, 4);
    i.codMotAfast = tpMotivosAfastamento::mtvLicencaMaternidade120Dias;
    i.infoMesmoMtv = tpSimNao::tpSim;
    i.tpAcidTransito = tpTpAcidTransito::tpatColisao;
    i.infoCessao.infOnus = tpInfOnus::ocCessionario; // no CNPJ: no group
    // With a motive that is not an accident (written as 17), infoMesmoMtv, tpAcidTransito and the
    // cession group are all dropped, even though each was set. Only the cpf, start date and motive
    // remain.
    EXPECT_EQ(Corpo(Gera(e)), "<ideVinculo><cpfTrab>12345678909</cpfTrab></ideVinculo><infoAfastamento>"
                              "<iniAfastamento><dtIniAfast>2027-01-04</dtIniAfast><codMotAfast>17</codMotAfast>"
                              "</iniAfastamento></infoAfastamento>");
    // An accident at work writes both; an accident that is not a traffic one only the first.
    i.codMotAfast = tpMotivosAfastamento::mtvAcidenteDoencaTrabalho;
    // The same object is regenerated after only the motive changes. With motive 01, infoMesmoMtv S
    // and tpAcidTransito 2 (from tpatColisao) now follow codMotAfast.
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "<codMotAfast>01</codMotAfast><infoMesmoMtv>S</infoMesmoMtv>"
                                       "<tpAcidTransito>2</tpAcidTransito></iniAfastamento>"));
    // tpatNao is not written, so iniAfastamento closes right after infoMesmoMtv.
    i.tpAcidTransito = tpTpAcidTransito::tpatNao;
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "<infoMesmoMtv>S</infoMesmoMtv></iniAfastamento>"));
}

// Combines two cases: a start date that counts as no date, and a rectification that carries its
// origin and process.
TEST(Afastamento, DataBaseNaoEDataERetificacaoDeOrigem) {
    teste::TComponenteFalso comp;
    TEvtAfastTemp& e = comp.Eventos.NaoPeriodicos.S2230.Add().EvtAfastTemp();
    e.IdeVinculo.cpfTrab = "12345678909";
    // The expected text has no iniAfastamento at all. A value on that base date therefore counts
    // as empty even when it has a time of day.
    e.infoAfastamento.iniAfastamento.DtIniAfast = TDateTime::DataHora(1899, 12, 30, 8, 0, 0); // 30/12/1899
    e.infoAfastamento.fimAfastamento.dtTermAfast = TDateTime::Data(2027, 2, 1);
    TinfoRetif& r = e.infoAfastamento.infoRetif;
    // origRetif 2 with a judicial process writes infoRetif with tpProc 2 and the process number.
    r.origRetif = 2;
    r.tpProc = tpTpProc::tpJudicial;
    r.nrProc = "00012345620264036100";
    // Order inside infoAfastamento: infoRetif first, then fimAfastamento. The missing
    // iniAfastamento leaves no empty element behind.
    EXPECT_EQ(Corpo(Gera(e)), "<ideVinculo><cpfTrab>12345678909</cpfTrab></ideVinculo><infoAfastamento><infoRetif>"
                              "<origRetif>2</origRetif><tpProc>2</tpProc><nrProc>00012345620264036100</nrProc>"
                              "</infoRetif><fimAfastamento><dtTermAfast>2027-02-01</dtTermAfast></fimAfastamento>"
                              "</infoAfastamento>");
}

// Runs the same over-limit data under both versions. Only the emitter alert differs between them.
TEST(Afastamento, EmitenteDoAtestadoObrigatorioSoEm01EAteNoveAtestados) {
    for (TVersaoeSocial versao : {v01, v02}) {
        teste::TComponenteFalso comp(versao);
        TEvtAfastTemp& e = comp.Eventos.NaoPeriodicos.S2230.Add().EvtAfastTemp();
        e.IdeVinculo.cpfTrab = "12345678909";
        TiniAfastamento& i = e.infoAfastamento.iniAfastamento;
        i.DtIniAfast = TDateTime::Data(2027, 1, 4);
        i.codMotAfast = tpMotivosAfastamento::mtvAcidenteDoencaNaoTrabalho;
        // Ten certificates, one more than the limit the "Máximo 9" alert reports. Each one has
        // only a day count and no emitter.
        for (int n = 0; n < 10; ++n)
            i.infoAtestado().Add().qtDiasAfast = 1;
        // The fake component is per iteration, so each version starts from an empty list of
        // events.
        const std::string corpo = Corpo(Gera(e));
        // A certificate with no emitter set is written without an emitente element, in both
        // versions.
        EXPECT_TRUE(Contem(corpo, "<infoAtestado><qtdDiasAfast>1</qtdDiasAfast></infoAtestado>"));
        const std::string alertas = Alertas(e);
        // Going over the maximum raises an alert in both versions. The test does not count how
        // many certificates were written.
        EXPECT_TRUE(Contem(alertas, "Máximo 9")) << alertas;
        // A missing emitter is reported only in v01, so the emitter is required there and optional
        // in v02.
        EXPECT_EQ(Contem(alertas, "emitente"), versao == v01) << alertas;
    }
}

// --- S-2250 ---

TEST(AvisoPrevio, CancelamentoOuAvisoNuncaOsDois) {
    // Item 0 of the S-2250 examples is the notice and item 1 is its cancellation.
    teste::TComponenteFalso comp;
    // Both examples are generated from the same component without a version, and each is checked
    // by substring.
    ExemplosS2250(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // The cancellation example also holds the date of the notice.
    EXPECT_TRUE(Contem(Corpo(Gera(comp.Eventos.NaoPeriodicos.S2250.Items(1).EvtAvPrevio())),
                       "<matricula>000087</matricula></ideVinculo><infoAvPrevio><cancAvPrevio><dtCancAvPrv>2027-06-08"
                       "</dtCancAvPrv><observacao>Reconsideracao aceita pela empregada</observacao><mtvCancAvPrevio>1"
                       "</mtvCancAvPrevio></cancAvPrevio></infoAvPrevio>"));
    // The notice example writes detAvPrevio only, with both dates, the type and the note.
    EXPECT_TRUE(Contem(Corpo(Gera(comp.Eventos.NaoPeriodicos.S2250.Items(0).EvtAvPrevio())),
                       "<infoAvPrevio><detAvPrevio><dtAvPrv>2027-06-01</dtAvPrv><dtPrevDeslig>2027-07-03"
                       "</dtPrevDeslig><tpAvPrevio>1</tpAvPrevio><observacao>Aviso previo trabalhado de 33 dias"
                       "</observacao></detAvPrevio></infoAvPrevio>"));
    // Neither date: the notice, with the alerts of what it misses.
    TEvtAvPrevio& vazio = comp.Eventos.NaoPeriodicos.S2250.Add().EvtAvPrevio();
    // With neither date set, the notice branch is taken. detAvPrevio is still written with an
    // empty dtAvPrv element, and the missing field is reported as an alert.
    EXPECT_TRUE(Contem(Corpo(Gera(vazio)), "<infoAvPrevio><detAvPrevio><dtAvPrv/>"));
    EXPECT_TRUE(Contem(Alertas(vazio), "dtAvPrv"));
}

// --- S-2260 ---

TEST(ConvocacaoIntermitente, DataDePagamentoSoEm02ComAlertaQuandoFalta) {
    // Each version gets its own component and examples, so the cleared date below never carries
    // into the next iteration.
    for (TVersaoeSocial versao : {v01, v02}) {
        teste::TComponenteFalso comp(versao);
        ExemplosS2260(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
        TEvtConvInterm& e = comp.Eventos.NaoPeriodicos.S2260.Items(0).EvtConvInterm();
        const std::string corpo = Corpo(Gera(e));
        // dtPrevPgto exists only in v02, where it sits between dtFim and jornada. In v01 the
        // fragment must be absent.
        EXPECT_EQ(Contem(corpo, "<dtFim>2027-03-14</dtFim><dtPrevPgto>2027-03-19</dtPrevPgto><jornada>"), versao == v02)
            << corpo;
        // The intermittent workplace group is identical in both versions: indLocal 2 followed by
        // the full address.
        EXPECT_TRUE(Contem(corpo, "<localTrab><indLocal>2</indLocal><localTrabInterm><tpLograd>AV</tpLograd>"
                                  "<dscLograd>AVENIDA OLAVO FONTOURA</dscLograd><nrLograd>1209</nrLograd><complem>"
                                  "PAVILHAO 2</complem><bairro>SANTANA</bairro><cep>02012021</cep><codMunic>3550308"
                                  "</codMunic><uf>SP</uf></localTrabInterm></localTrab>"))
            << corpo;
        // A default TDateTime clears the payment date. Regenerating then warns about it only in
        // v02, the one version that has the field.
        e.InfoConvInterm.dtPrevPgto = TDateTime();
        Gera(e);
        EXPECT_EQ(Contem(Alertas(e), "dtPrevPgto"), versao == v02) << Alertas(e);
    }
}

// Checks the message of the exception thrown when signing fails.
TEST(ConvocacaoIntermitente, FalhaLevaOCPF) {
    teste::TComponenteFalso comp;
    ExemplosS2260(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    TEvtConvInterm& e = comp.Eventos.NaoPeriodicos.S2260.Items(0).EvtConvInterm();
    // Gera is not used, because it would expect success. The Id is set by hand and GerarXML is
    // called directly.
    e.Id = teste::ID_FIXO;
    // Recusar makes the fake signer refuse, so GerarXML throws instead of returning.
    comp.assinador.Recusar = true;
    try {
        e.GerarXML();
        // Reaching this line means nothing was thrown, which fails the test.
        FAIL();
    } catch (const std::exception& x) {
        // rfind with position 0 is a prefix test. The message must begin with the worker's CPF
        // line, ended by CRLF, as set in the S-2260 example.
        EXPECT_EQ(std::string(x.what()).rfind("CPF: 11144477735\r\n", 0), 0u) << x.what();
    }
}

// --- S-2298 ---

TEST(Reintegracao, ProcessoSoPorDecisaoJudicialLeiSoPorAnistia) {
    // Exercises which legal reference each reintegration type carries, on one regenerated object.
    teste::TComponenteFalso comp;
    ExemplosS2298(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    TEvtReintegr& e = comp.Eventos.NaoPeriodicos.S2298.Items(0).EvtReintegr();
    // Type 1 writes nrProcJud and no law number, followed by the return date, effect date and
    // indPagtoJuizo.
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "<infoReintegr><tpReint>1</tpReint><nrProcJud>00012345620264036100</nrProcJud>"
                                       "<dtEfetRetorno>2027-09-01</dtEfetRetorno><dtEfeito>2027-02-15</dtEfeito>"
                                       "<indPagtoJuizo>N</indPagtoJuizo></infoReintegr>"));
    // Switching to amnesty writes nrLeiAnistia in place of the process number, just before
    // dtEfetRetorno.
    e.InfoReintegr.tpReint = tpTpReint::trReintegracaoAnistiaLegal;
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "<tpReint>2</tpReint><nrLeiAnistia>LEI105592002</nrLeiAnistia><dtEfetRetorno>"));
    // trOutros is written as 9 and carries neither the process number nor the law.
    e.InfoReintegr.tpReint = tpTpReint::trOutros;
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "<tpReint>9</tpReint><dtEfetRetorno>"));
}

// --- S-2299 ---

TEvtDeslig& Desligamento(teste::TComponenteFalso& comp) {
    // Adds the S-2299 examples and returns the last one added, which the tests below change. Each
    // test passes a fresh component, so no changes are shared between tests.
    ExemplosS2299(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // Count() - 1 selects the newest item even if the collection already held others.
    return comp.Eventos.NaoPeriodicos.S2299.Items(comp.Eventos.NaoPeriodicos.S2299.Count() - 1).EvtDeslig();
}

// Pins v02 and the full dismissal example, checked as one exact text with no alerts.
TEST(Desligamento, VerbasEmDoisEstabelecimentosEOutroPeriodoTextoExato) {
    teste::TComponenteFalso comp(v02);
    TEvtDeslig& e = Gera(Desligamento(comp));
    // This body holds two establishments under infoPerApur and two reference periods under
    // infoPerAnt, then procJudTrab. consigFGTS is written without idConsig, which is the v02 form
    // (compare ConsignadoDoFGTSPorVersao).
    EXPECT_EQ(Corpo(e),
              "<ideVinculo><cpfTrab>12345678909</cpfTrab><nisTrab>12345678919</nisTrab><matricula>000123</matricula>"
              "</ideVinculo><infoDeslig><mtvDeslig>02</mtvDeslig><dtDeslig>2027-07-03</dtDeslig><indPagtoAPI>N"
              "</indPagtoAPI><pensAlim>1</pensAlim><percAliment>20.00</percAliment><indCumprParc>0</indCumprParc>"
              "<observacoes><observacao>Dispensa sem justa causa com aviso trabalhado</observacao></observacoes>"
              "<verbasResc><dmDev><ideDmDev>RESC-000123-2027</ideDmDev><infoPerApur><ideEstabLot><tpInsc>1</tpInsc>"
              "<nrInsc>11222333000181</nrInsc><codLotacao>LOT001</codLotacao><detVerbas><codRubr>0001</codRubr>"
              "<ideTabRubr>RUBR</ideTabRubr><qtdRubr>30.00</qtdRubr><vrRubr>1508.61</vrRubr></detVerbas><detVerbas>"
              "<codRubr>0002</codRubr><ideTabRubr>RUBR</ideTabRubr><vrRubr>2585.83</vrRubr></detVerbas>"
              "<infoSaudeColet><detOper><cnpjOper>33683111000107</cnpjOper><regANS>326305</regANS><vrPgTit>185.40"
              "</vrPgTit></detOper></infoSaudeColet><infoAgNocivo><grauExp>1</grauExp></infoAgNocivo></ideEstabLot>"
              "<ideEstabLot><tpInsc>1</tpInsc><nrInsc>11222333000262</nrInsc><codLotacao>LOT002</codLotacao>"
              "<detVerbas><codRubr>0001</codRubr><ideTabRubr>RUBR</ideTabRubr><qtdRubr>3.00</qtdRubr><vrRubr>258.58"
              "</vrRubr></detVerbas></ideEstabLot></infoPerApur><infoPerAnt><ideADC><dtAcConv>2027-05-20</dtAcConv>"
              "<tpAcConv>C</tpAcConv><compAcConv>2027-05</compAcConv><dtEfAcConv>2027-04-01</dtEfAcConv><dsc>"
              "Diferencas salariais da convencao coletiva 2027</dsc><idePeriodo><perRef>2027-04</perRef><ideEstabLot>"
              "<tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc><codLotacao>LOT001</codLotacao><detVerbas><codRubr>"
              "0003</codRubr><ideTabRubr>RUBR</ideTabRubr><vrRubr>77.57</vrRubr></detVerbas></ideEstabLot>"
              "</idePeriodo><idePeriodo><perRef>2027-05</perRef><ideEstabLot><tpInsc>1</tpInsc><nrInsc>"
              "11222333000181</nrInsc><codLotacao>LOT001</codLotacao><detVerbas><codRubr>0003</codRubr><ideTabRubr>"
              "RUBR</ideTabRubr><vrRubr>77.57</vrRubr></detVerbas></ideEstabLot></idePeriodo></ideADC></infoPerAnt>"
              "</dmDev><procJudTrab><tpTrib>1</tpTrib><nrProcJud>00012345620264036100</nrProcJud><codSusp>1"
              "</codSusp></procJudTrab></verbasResc><consigFGTS><insConsig>00104</insConsig><nrContr>202700004567"
              "</nrContr></consigFGTS></infoDeslig>");
    // The whole example, including lists with several items, must raise no alert.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << Alertas(e);
}

// Health plan data is allowed under the current period but dropped under a previous period.
TEST(Desligamento, SaudeColetivaNuncaSobOutroPeriodo) {
    teste::TComponenteFalso comp;
    TEvtDeslig& e = Desligamento(comp);
    // Reaches the first establishment of the first period of the first agreement of the first
    // demonstrative, all created by the example.
    TIdeEstabLotItem& anterior =
        e.InfoDeslig.VerbasResc().dmDev.Items(0).infoPerAnt().ideADC.Items(0).idePeriodo.Items(0).ideEstabLot.Items(0);
    // Calling infoSaudeColet() creates the group on the previous-period establishment, and one
    // operator is added to it.
    anterior.infoSaudeColet().detOper.Add().cnpjOper = "33683111000107";
    const std::string corpo = Corpo(Gera(e));
    // The search starts at infoPerAnt, because infoPerApur comes earlier and keeps its own
    // infoSaudeColet.
    const auto ant = corpo.find("<infoPerAnt>");
    ASSERT_NE(ant, std::string::npos);
    EXPECT_EQ(corpo.find("infoSaudeColet", ant), std::string::npos);
}

// The succession group needs both the succession motive 11 and a successor CNPJ.
TEST(Desligamento, SucessaoSoComMotivoDeSucessaoECNPJ) {
    teste::TComponenteFalso comp;
    TEvtDeslig& e = Desligamento(comp);
    // Motive 11 without a CNPJ: no group.
    e.InfoDeslig.mtvDeslig = "11";
    e.InfoDeslig.SucessaoVinc.CnpjEmpSucessora.clear();
    EXPECT_FALSE(Contem(Corpo(Gera(e)), "sucessaoVinc"));
    // A CNPJ with motive 02: still no group.
    e.InfoDeslig.mtvDeslig = "02";
    e.InfoDeslig.SucessaoVinc.CnpjEmpSucessora = "33683111000107";
    EXPECT_FALSE(Contem(Corpo(Gera(e)), "sucessaoVinc"));
    // With both set, the group sits between observacoes and verbasResc.
    e.InfoDeslig.mtvDeslig = "11";
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "</observacoes><sucessaoVinc><cnpjSucessora>33683111000107</cnpjSucessora>"
                                       "</sucessaoVinc><verbasResc>"));
}

// Each optional field is written only under its own motive or indicator.
TEST(Desligamento, CamposQueDependemDoMotivoEDoAviso) {
    teste::TComponenteFalso comp;
    TEvtDeslig& e = Desligamento(comp);
    TInfoDeslig& d = e.InfoDeslig;
    // All four are set while the example keeps motive 02 and indPagtoAPI N, so none of them may
    // appear.
    d.dtProjFimAPI = TDateTime::Data(2027, 8, 2);
    d.nrCertObito = "12345678901234567890123456789012";
    d.nrProcTrab = "00012345620264036100";
    d.transfTit.cpfSubstituto = "98765432100";
    d.transfTit.dtNascto = TDateTime::Data(2001, 3, 4);
    std::string corpo = Corpo(Gera(e));
    for (const char* tag : {"dtProjFimAPI", "nrCertObito", "nrProcTrab", "transfTit"})
        EXPECT_FALSE(Contem(corpo, tag)) << tag;
    // indPagtoAPI S enables dtProjFimAPI, and motive 09 enables nrCertObito. Both changes are
    // checked in one generation.
    d.indPagtoAPI = tpSimNao::tpSim;
    d.mtvDeslig = "09";
    corpo = Corpo(Gera(e));
    EXPECT_TRUE(Contem(corpo, "<indPagtoAPI>S</indPagtoAPI><dtProjFimAPI>2027-08-02</dtProjFimAPI><pensAlim>"));
    EXPECT_TRUE(Contem(corpo, "</percAliment><nrCertObito>12345678901234567890123456789012</nrCertObito>"
                              "<indCumprParc>"));
    // Motive 17 enables nrProcTrab.
    d.mtvDeslig = "17";
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "<nrProcTrab>00012345620264036100</nrProcTrab>"));
    // Motive 34 enables transfTit, with the substitute's cpf and birth date.
    d.mtvDeslig = "34";
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "<transfTit><cpfSubstituto>98765432100</cpfSubstituto><dtNascto>2001-03-04"
                                       "</dtNascto></transfTit>"));
    // A 3-character certificate number under motive 10 raises an alert naming nrCertObito.
    d.nrCertObito = "123";
    d.mtvDeslig = "10";
    Gera(e);
    EXPECT_TRUE(Contem(Alertas(e), "nrCertObito")) << Alertas(e);
}

// The note's layout and the intermittent day count both depend on the version.
TEST(Desligamento, ObservacaoEDiasIntermitentesPorVersao) {
    for (TVersaoeSocial versao : {v01, v02}) {
        teste::TComponenteFalso comp(versao);
        TEvtDeslig& e = Desligamento(comp);
        // The day count is set in both versions, but only v02 writes it.
        e.InfoDeslig.QtdDiasInterm = 12;
        const std::string corpo = Corpo(Gera(e));
        // v01 writes one observacao after indCumprParc and no day count. v02 writes qtdDiasInterm
        // 12 before the observacoes list.
        if (versao == v01)
            EXPECT_TRUE(Contem(corpo, "</indCumprParc><observacao>Dispensa sem justa causa com aviso trabalhado"
                                      "</observacao><verbasResc>"))
                << corpo;
        else
            EXPECT_TRUE(Contem(corpo, "</indCumprParc><qtdDiasInterm>12</qtdDiasInterm><observacoes>")) << corpo;
    }
}

// The example already has one FGTS loan. The test adds a second loan and a third item that marks
// no loan.
TEST(Desligamento, ConsignadoDoFGTSPorVersao) {
    for (TVersaoeSocial versao : {v01, v02}) {
        teste::TComponenteFalso comp(versao);
        TEvtDeslig& e = Desligamento(comp);
        // Second item, with idConsig S, institution 00341 and contract 77881.
        TConsigFGTSItem& segundo = e.InfoDeslig.consigFGTS.Add();
        segundo.idConsig = tpSimNao::tpSim;
        segundo.insConsig = "00341";
        segundo.nrContr = "77881";
        e.InfoDeslig.consigFGTS.Add().idConsig = tpSimNao::tpNao; // no loan: never written
        std::string corpo = Corpo(Gera(e));
        // v02 writes one group per loan without idConsig, drops the no-loan item and raises no
        // alert.
        if (versao == v02) {
            EXPECT_TRUE(Contem(corpo, "</verbasResc><consigFGTS><insConsig>00104</insConsig><nrContr>202700004567"
                                      "</nrContr></consigFGTS><consigFGTS><insConsig>00341</insConsig><nrContr>77881"
                                      "</nrContr></consigFGTS></infoDeslig>"))
                << corpo;
            EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << Alertas(e);
        } else {
            // One group that says there is a loan, with the first one, and the alert of the second.
            EXPECT_TRUE(Contem(corpo, "</verbasResc><consigFGTS><idConsig>S</idConsig><insConsig>00104</insConsig>"
                                      "<nrContr>202700004567</nrContr></consigFGTS></infoDeslig>"))
                << corpo;
            // v01 writes a single group with idConsig S for the first loan, and reports the extra
            // loan with "Máximo 1".
            EXPECT_TRUE(Contem(Alertas(e), "Máximo 1")) << Alertas(e);
        }
        // Emptying the list shows the no-loan case on the same object.
        e.InfoDeslig.consigFGTS.Clear();
        corpo = Corpo(Gera(e));
        // With an empty list, v01 still writes a group holding only idConsig N, and v02 writes no
        // consigFGTS at all.
        EXPECT_EQ(Contem(corpo, "<consigFGTS><idConsig>N</idConsig></consigFGTS></infoDeslig>"), versao == v01)
            << corpo;
        EXPECT_EQ(Contem(corpo, "consigFGTS"), versao == v01) << corpo;
    }
}

// The contribution process is set through the ProcCS member but written under a lowercase tag.
TEST(Desligamento, ProcessoDeContribuicaoEmMinusculasSoEm02) {
    for (TVersaoeSocial versao : {v01, v02}) {
        teste::TComponenteFalso comp(versao);
        TEvtDeslig& e = Desligamento(comp);
        // VerbasResc() gives the severance group of the example, which already has a procJudTrab.
        e.InfoDeslig.VerbasResc().ProcCS.nrProcJud = "00098765420264036100";
        const std::string corpo = Corpo(Gera(e));
        // Only v02 writes procCS, after procJudTrab and before verbasResc closes.
        EXPECT_EQ(Contem(corpo, "</procJudTrab><procCS><nrProcJud>00098765420264036100</nrProcJud></procCS>"
                                "</verbasResc>"),
                  versao == v02)
            << corpo;
        // The capitalized member name never appears in the output, in either version.
        EXPECT_FALSE(Contem(corpo, "ProcCS"));
    }
}

// Severance pay without a demonstrative is not written, but it is reported.
TEST(Desligamento, VerbasSemDemonstrativoNaoSaoEscritasMasAvisam) {
    teste::TComponenteFalso comp;
    TEvtDeslig& e = Desligamento(comp);
    // Clearing dmDev leaves the rest of the example as it was.
    e.InfoDeslig.VerbasResc().dmDev.Clear();
    const std::string corpo = Corpo(Gera(e));
    EXPECT_FALSE(Contem(corpo, "verbasResc"));
    // The missing demonstrative is reported by its tag name.
    EXPECT_TRUE(Contem(Alertas(e), "dmDev")) << Alertas(e);
}

// Same failure path as the S-2260 test, but this event's message starts with the registration
// number instead of the CPF.
TEST(Desligamento, FalhaLevaAMatricula) {
    teste::TComponenteFalso comp;
    TEvtDeslig& e = Desligamento(comp);
    // The Id is set by hand because GerarXML is called directly.
    e.Id = teste::ID_FIXO;
    comp.assinador.Recusar = true;
    try {
        e.GerarXML();
        FAIL();
    } catch (const std::exception& x) {
        // Prefix test on the example's registration number line, ended by CRLF.
        EXPECT_EQ(std::string(x.what()).rfind("Matricula Funcionário: 000123\r\n", 0), 0u) << x.what();
    }
}

// --- S-2399 ---

TEST(TerminoSemVinculo, DiretorTextoExato) {
    // v01, with the S-2399 examples added as rectifications.
    teste::TComponenteFalso comp(v01);
    ExemplosS2399(comp.Eventos, tpIndRetificacao::ireRetificacao, TDadosExemplo{});
    TEvtTSVTermino& e = Gera(comp.Eventos.NaoPeriodicos.S2399.Items(0).EvtTSVTermino());
    // ideEvento is outside Corpo, so the full text is searched for indRetif 2 and the receipt
    // number.
    EXPECT_TRUE(Contem(e.Gerador.ArquivoFormatoXML,
                       "<ideEvento><indRetif>2</indRetif><nrRecibo>1.2.0000000000012345678</nrRecibo>"));
    // quarentena comes after verbasResc inside infoTSVTermino.
    EXPECT_EQ(Corpo(e), "<ideTrabSemVinculo><cpfTrab>52998224725</cpfTrab><nisTrab>10987654321</nisTrab><codCateg>"
                        "721</codCateg></ideTrabSemVinculo><infoTSVTermino><dtTerm>2027-11-30</dtTerm><mtvDesligTSV>02"
                        "</mtvDesligTSV><verbasResc><dmDev><ideDmDev>TERM-721-2027</ideDmDev><ideEstabLot><tpInsc>1"
                        "</tpInsc><nrInsc>11222333000181</nrInsc><codLotacao>LOT001</codLotacao><detVerbas><codRubr>"
                        "0004</codRubr><ideTabRubr>RUBR</ideTabRubr><vrRubr>18500.50</vrRubr></detVerbas><detVerbas>"
                        "<codRubr>0005</codRubr><ideTabRubr>RUBR</ideTabRubr><vrRubr>6166.83</vrRubr></detVerbas>"
                        "</ideEstabLot></dmDev></verbasResc><quarentena><dtFimQuar>2028-05-30</dtFimQuar>"
                        "</quarentena></infoTSVTermino>");
    // The rectification example raises no alert.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << Alertas(e);
}

// infoMV alone does not make verbasResc written.
TEST(TerminoSemVinculo, SemDemonstrativoNaoHaVerbasMesmoComOutrasEmpresas) {
    teste::TComponenteFalso comp;
    ExemplosS2399(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    TEvtTSVTermino& e = comp.Eventos.NaoPeriodicos.S2399.Items(0).EvtTSVTermino();
    // With no demonstratives, verbasResc is dropped even though infoMV has remuneration from
    // another employer. The body goes straight from mtvDesligTSV to quarentena.
    e.InfoTSVTermino.verbasResc.dmDev.Clear();
    TRemunOutrEmprItem& outra = e.InfoTSVTermino.verbasResc.infoMV().remunOutrEmpr.Add();
    outra.nrInsc = "33683111000107";
    outra.codCateg = 721;
    // DePonto parses a decimal string with a point, here 5000.
    outra.vlrRemunOE = Currency::DePonto("5000");
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "</mtvDesligTSV><quarentena>"));
}

// 99 establishments raise no alert, and a hundredth does.
TEST(TerminoSemVinculo, AteNoventaENoveEstabelecimentos) {
    teste::TComponenteFalso comp;
    ExemplosS2399(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    TEvtTSVTermino& e = comp.Eventos.NaoPeriodicos.S2399.Items(0).EvtTSVTermino();
    // The list starts with the example's own establishments and is filled up to 99.
    TColecao<TIdeEstabLotItem>& lista = e.InfoTSVTermino.verbasResc.dmDev.Items(0).ideEstabLot;
    // Filling stops at a count of exactly 99, the example's items included.
    while (lista.Count() < 99) {
        TIdeEstabLotItem& x = lista.Add();
        x.nrInsc = "11222333000181";
        // Count is read after Add, so each name uses the new size. For example, with one existing
        // item the first added one is LOT2.
        x.codLotacao = "LOT" + std::to_string(lista.Count());
        // Each added establishment gets one rubric, code 0004 with value 1.
        x.detVerbas.Add() = TRubricaItem{"", "0004", "RUBR", {}, {}, {}, Currency::DePonto("1")};
    }
    // At the limit, the generation raises no alert.
    Gera(e);
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << Alertas(e);
    // A hundredth, empty establishment is enough to raise "Máximo 99".
    lista.Add();
    Gera(e);
    EXPECT_TRUE(Contem(Alertas(e), "Máximo 99")) << Alertas(e);
}

// --- S-3000 ---

TEST(Exclusao, TrabalhadorEPeriodoConformeOEventoExcluido) {
    // Which worker and period groups appear depends on the type of event being excluded.
    teste::TComponenteFalso comp;
    ExemplosS3000(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // The first example excludes a payroll event, S-1200, and so carries both the worker and the
    // period.
    TEvtExclusao& folha = Gera(comp.Eventos.NaoPeriodicos.S3000.Items(0).EvtExclusao());
    // The S-3000 ideEvento has no indRetif, because this event has no rectification.
    EXPECT_TRUE(Contem(folha.Gerador.ArquivoFormatoXML,
                       "<ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento>"));
    EXPECT_EQ(Corpo(folha), "<infoExclusao><tpEvento>S-1200</tpEvento><nrRecEvt>1.1.0000000000098765432</nrRecEvt>"
                            "<ideTrabalhador><cpfTrab>12345678909</cpfTrab><nisTrab>12345678919</nisTrab>"
                            "</ideTrabalhador><ideFolhaPagto><indApuracao>1</indApuracao><perApur>2027-03</perApur>"
                            "</ideFolhaPagto></infoExclusao>");
    // The second example excludes an S-2230 and carries the worker's cpf only, with no period.
    EXPECT_EQ(Corpo(Gera(comp.Eventos.NaoPeriodicos.S3000.Items(1).EvtExclusao())),
              "<infoExclusao><tpEvento>S-2230</tpEvento><nrRecEvt>1.2.0000000000087654321</nrRecEvt><ideTrabalhador>"
              "<cpfTrab>12345678909</cpfTrab></ideTrabalhador></infoExclusao>");

    // Built by hand on a new item, with only the fields shown set.
    TEvtExclusao& pagamento = comp.Eventos.NaoPeriodicos.S3000.Add().EvtExclusao();
    pagamento.IdeEvento.VerProc = "Tarvex";
    pagamento.IdeEmpregador.NrInsc = "11222333000181";
    // S-1210 keeps the worker but writes no ideFolhaPagto.
    pagamento.InfoExclusao.tpEvento = TTipoEvento::teS1210;
    pagamento.InfoExclusao.nrRecEvt = "1.1.1";
    pagamento.InfoExclusao.IdeTrabalhador.cpfTrab = "12345678909";
    EXPECT_TRUE(Contem(Corpo(Gera(pagamento)), "<ideTrabalhador><cpfTrab>12345678909</cpfTrab></ideTrabalhador>"
                                               "</infoExclusao>"));
    // An annual payroll is identified by its year.
    pagamento.InfoExclusao.tpEvento = TTipoEvento::teS1200;
    // Back on S-1200, an annual period writes indApuracao 2 with a year-only perApur, without any
    // alert.
    pagamento.InfoExclusao.IdeFolhaPagto.indApuracao = tpIndApuracao::ipaAnual;
    pagamento.InfoExclusao.IdeFolhaPagto.perApur = "2026";
    EXPECT_TRUE(Contem(Corpo(Gera(pagamento)), "<ideFolhaPagto><indApuracao>2</indApuracao><perApur>2026</perApur>"));
    EXPECT_TRUE(pagamento.Gerador.ListaDeAlertas.empty()) << Alertas(pagamento);

    // A table event has neither worker nor period.
    TEvtExclusao& tabela = comp.Eventos.NaoPeriodicos.S3000.Add().EvtExclusao();
    // Neither a cpf nor a period is set, and the expected text has no empty groups for them.
    tabela.InfoExclusao.tpEvento = TTipoEvento::teS2190;
    tabela.InfoExclusao.nrRecEvt = "1.1.2";
    EXPECT_EQ(Corpo(Gera(tabela)),
              "<infoExclusao><tpEvento>S-2190</tpEvento><nrRecEvt>1.1.2</nrRecEvt></infoExclusao>");
}

// --- health and benefit events ---

TEST(Acidente, RegistradorAntesDoEmpregadorEObitoSoComIndicador) {
    // Exercises the registrant group's position and the death date's dependence on indCatObito.
    teste::TComponenteFalso comp;
    ExemplosS2210(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    TEvtCAT& e = comp.Eventos.NaoPeriodicos.S2210.Items(0).EvtCAT();
    // A death date is set while the example's indCatObito is N, so it must not be written.
    e.Cat.dtObito = TDateTime::Data(2027, 4, 15);
    const std::string x = Gera(e).Gerador.ArquivoFormatoXML;
    // ideRegistrador sits between ideEvento and ideEmpregador, outside Corpo, so the full text is
    // searched.
    EXPECT_TRUE(Contem(x, "</ideEvento><ideRegistrador><tpRegistrador>1</tpRegistrador></ideRegistrador>"
                          "<ideEmpregador>"))
        << x;
    // The body starts with the worker and the start of cat. It has no dtObito yet.
    EXPECT_TRUE(Contem(Corpo(e), "<ideTrabalhador><cpfTrab>12345678909</cpfTrab><nisTrab>12345678919</nisTrab>"
                                 "</ideTrabalhador><cat><dtAcid>2027-04-14</dtAcid><tpAcid>1.0.01</tpAcid><hrAcid>"
                                 "1030</hrAcid><hrsTrabAntesAcid>0230</hrsTrabAntesAcid><tpCat>1</tpCat><indCatObito>"
                                 "N</indCatObito><indComunPolicia>N</indComunPolicia>"));
    // With indicator S, dtObito follows indCatObito, and the event still raises no alert.
    e.Cat.indCatObito = tpSimNao::tpSim;
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "<indCatObito>S</indCatObito><dtObito>2027-04-15</dtObito>"));
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << Alertas(e);
}

// Each group is written only once its date is set, and the EPI list has a maximum.
TEST(ExposicaoARiscos, GruposSoComSuaDataEListasComSeusMaximos) {
    teste::TComponenteFalso comp;
    ExemplosS2240(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    TEvtExpRisco& e = comp.Eventos.NaoPeriodicos.S2240.Items(0).EvtExpRisco();
    e.infoExpRisco.altExpRisco.infoAmb.Add().codAmb = "AMB09"; // no date: not written
    // The end group has an environment but no end date yet, so it is also left out.
    e.infoExpRisco.fimExpRisco.infoAmb.Add().codAmb = "AMB01";
    std::string corpo = Corpo(Gera(e));
    EXPECT_FALSE(Contem(corpo, "altExpRisco"));
    EXPECT_FALSE(Contem(corpo, "fimExpRisco"));
    // The start group's equipment data from the example is written unchanged.
    EXPECT_TRUE(Contem(corpo, "<epcEpi><utilizEPC>1</utilizEPC><utilizEPI>2</utilizEPI><epi><caEPI>5745</caEPI>"
                              "<eficEpi>S</eficEpi>"))
        << corpo;
    // Once the date is set, fimExpRisco is written between iniExpRisco and respReg.
    e.infoExpRisco.fimExpRisco.dtFimCondicao = TDateTime::Data(2027, 7, 3);
    EXPECT_TRUE(Contem(Corpo(Gera(e)), "</iniExpRisco><fimExpRisco><dtFimCondicao>2027-07-03</dtFimCondicao><infoAmb>"
                                       "<codAmb>AMB01</codAmb></infoAmb></fimExpRisco><respReg>"));
    // First hazard of the first environment in the start group.
    TEpcEpi& p = e.infoExpRisco.iniExpRisco.infoAmb.Items(0).fatRisco.Items(0).epcEpi;
    // The loop adds items until the count passes 50, leaving the list over that size, which must
    // raise the "Lista de EPI" alert.
    while (p.epi.Count() <= 50)
        p.epi.Add();
    Gera(e);
    EXPECT_TRUE(Contem(Alertas(e), "Lista de EPI")) << Alertas(e);
}

// Each condition group is written only when present. The environment tag of the change group is
// lowercase.
TEST(InsalubridadeEAposentadoria, GruposSoQuandoExistemEAmbienteDaAlteracaoEmMinusculas) {
    teste::TComponenteFalso comp;
    TEvtInsApo& e = comp.Eventos.NaoPeriodicos.S2241.Add().EvtInsApo();
    e.IdeVinculo.cpfTrab = "12345678909";
    // An event with nothing but the cpf writes only ideVinculo, with no aposentEsp.
    EXPECT_EQ(Corpo(Gera(e)), "<ideVinculo><cpfTrab>12345678909</cpfTrab></ideVinculo>");
    // AposentEsp() gives the group that the start, change and end conditions hang from.
    TCondicoesInsApo& a = e.AposentEsp();
    a.ini.infoAmb.Add().codAmb = "AMB01"; // no start date: not written
    a.alt.data = TDateTime::Data(2027, 3, 1);
    TInfoAmbInsApoItem& alt = a.alt.infoAmb.Add();
    alt.codAmb = "AMB02";
    alt.fatRisco.Add().codFatRis = "02.01.001";
    a.fim.data = TDateTime::Data(2027, 7, 3);
    TInfoAmbInsApoItem& fim = a.fim.infoAmb.Add();
    fim.codAmb = "AMB02";
    fim.fatRisco.Add().codFatRis = "02.01.001"; // an end carries no hazards
    // The start group is missing because it has no date. The change group writes its environment
    // as lowercase infoamb with the hazard, and the end group writes infoAmb with only codAmb.
    EXPECT_EQ(Corpo(Gera(e)), "<ideVinculo><cpfTrab>12345678909</cpfTrab></ideVinculo><aposentEsp><altAposentEsp>"
                              "<dtAltCondicao>2027-03-01</dtAltCondicao><infoamb><codAmb>AMB02</codAmb><fatRisco>"
                              "<codFatRis>02.01.001</codFatRis></fatRisco></infoamb></altAposentEsp><fimAposentEsp>"
                              "<dtFimCondicao>2027-07-03</dtFimCondicao><infoAmb><codAmb>AMB02</codAmb></infoAmb>"
                              "</fimAposentEsp></aposentEsp>");
}

// Pinned exact text for the first S-2400 example, a death pension.
TEST(BeneficioRegimeProprio, PensaoPorMorteTextoExato) {
    teste::TComponenteFalso comp;
    ExemplosS2400(comp.Eventos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // The accessor of this event starts with a lowercase letter, unlike the others.
    TEvtCdBenPrRP& e = Gera(comp.Eventos.NaoPeriodicos.S2400.Items(0).evtCdBenPrRP());
    EXPECT_EQ(Corpo(e), "<ideBenef><cpfBenef>11144477735</cpfBenef><nmBenefic>MARIA APARECIDA SOUZA</nmBenefic>"
                        "<dadosBenef><dadosNasc><dtNascto>1958-08-14</dtNascto><codMunic>3550308</codMunic><uf>SP"
                        "</uf><paisNascto>105</paisNascto><paisNac>105</paisNac><nmMae>JOANA SOUZA</nmMae>"
                        "</dadosNasc><endereco><brasil><tpLograd>R</tpLograd><dscLograd>RUA AUGUSTA</dscLograd>"
                        "<nrLograd>1500</nrLograd><bairro>CONSOLACAO</bairro><cep>01304001</cep><codMunic>3550308"
                        "</codMunic><uf>SP</uf></brasil></endereco></dadosBenef></ideBenef><infoBeneficio><tpPlanRP>1"
                        "</tpPlanRP><iniBeneficio><tpBenef>21</tpBenef><nrBenefic>PEN-2027-00042</nrBenefic>"
                        "<dtIniBenef>2027-02-01</dtIniBenef><vrBenef>4873.22</vrBenef><infoPenMorte><idQuota>QUOTA-1"
                        "</idQuota><cpfInst>52998224725</cpfInst></infoPenMorte></iniBeneficio></infoBeneficio>");
    // The full beneficiary and benefit example raises no alert.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << Alertas(e);
}

} // namespace
} // namespace tarvex
