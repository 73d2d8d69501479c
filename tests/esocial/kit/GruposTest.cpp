// The shared group writers: the cases that change the output, as exact texts.
#include "esocial/exemplos/ExemplosTrabalhadores.h"
#include "esocial/grupos/GruposRemuneracao.h"
#include "support/TAssinadorFalso.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Both layout versions; several group writers take the version and change their output by it.
constexpr auto v01 = TVersaoeSocial::ve02_04_01;
constexpr auto v02 = TVersaoeSocial::ve02_04_02;

bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

// Minimal worker with only an address abroad, the foreign flag set, no civil status and no
// documents; tests change single fields on a copy.
TTrabalhador TrabalhadorMinimo() {
    TTrabalhador t;
    t.CpfTrab = "12345678909";
    t.NisTrab = "12345678919";
    t.NmTrab = "ANA";
    t.Sexo = "F";
    t.RacaCor = 2;
    t.GrauInstr = "07";
    t.Nascimento.dtNascto = TDateTime::Data(1990, 1, 2);
    t.Nascimento.PaisNascto = "105";
    t.Nascimento.PaisNac = "105";
    t.Endereco.Exterior.PaisResid = "063";
    t.Endereco.Exterior.DscLograd = "CALLE 1";
    t.Endereco.Exterior.NrLograd = "10";
    t.Endereco.Exterior.NmCid = "ROSARIO";
    t.ExtrangeiroSN = true;
    return t;
}

// A fresh TGerador per call keeps the output limited to this one group, wrapped in the element
// named by grupo; alerts are copied out only when a vector is given.
std::string Escreve(const TTrabalhador& t, const std::string& grupo, int categ, TEventoTrabalhador ev,
                    TVersaoeSocial versao, std::vector<std::string>* alertas = nullptr) {
    TGerador g;
    GerarTrabalhador(g, t, grupo, categ, ev, versao);
    if (alertas) *alertas = g.ListaDeAlertas;
    return g.ArquivoFormatoXML;
}

TEST(GrupoTrabalhador, MinimoDaAdmissao) {
    TTrabalhador t = TrabalhadorMinimo();
    t.EstCiv = 0;                                           // not given: left out
    t.Documentos.CNH.DtValid = TDateTime::Data(2030, 1, 1); // without its number: no CNH
    // Admission writes indPriEmpr N, and it still writes documentos and contato as empty elements
    // when they have nothing inside.
    EXPECT_EQ(Escreve(t, "trabalhador", 0, TEventoTrabalhador::etAdmissao, v02),
              "<trabalhador><cpfTrab>12345678909</cpfTrab><nisTrab>12345678919</nisTrab><nmTrab>ANA</nmTrab>"
              "<sexo>F</sexo><racaCor>2</racaCor><grauInstr>07</grauInstr><indPriEmpr>N</indPriEmpr>"
              "<nascimento><dtNascto>1990-01-02</dtNascto><paisNascto>105</paisNascto><paisNac>105</paisNac>"
              "</nascimento><documentos></documentos><endereco><exterior><paisResid>063</paisResid>"
              "<dscLograd>CALLE 1</dscLograd><nrLograd>10</nrLograd><nmCid>ROSARIO</nmCid></exterior></endereco>"
              "<contato></contato></trabalhador>");
}

TEST(GrupoTrabalhador, DadosDaAlteracaoSemCPFSemPrimeiroEmpregoENascimentoSoEm02) {
    TTrabalhador t = TrabalhadorMinimo();
    t.NisTrab.clear();
    t.EstCiv = 5;
    std::vector<std::string> alertas;
    const std::string x01 = Escreve(t, "dadosTrabalhador", 0, TEventoTrabalhador::etAltCadastral, v01, &alertas);
    // find returning 0 means the text starts with nmTrab: an alteration writes no cpfTrab.
    EXPECT_EQ(x01.find("<dadosTrabalhador><nmTrab>ANA</nmTrab>"), 0u) << x01;
    EXPECT_TRUE(Contem(x01, "<grauInstr>07</grauInstr><documentos>")) << x01; // no nascimento
    EXPECT_TRUE(Contem(x01, "<estCiv>5</estCiv>"));
    EXPECT_FALSE(Contem(x01, "nisTrab"));    // an empty NIS is never written as an empty element
    EXPECT_FALSE(Contem(x01, "indPriEmpr")); // admission only
    ASSERT_EQ(alertas.size(), 1u);           // but it is still reported
    EXPECT_TRUE(Contem(alertas[0], "nisTrab")) << alertas[0];
    // In v02 the same alteration writes nascimento between grauInstr and documentos.
    EXPECT_TRUE(Contem(Escreve(t, "dadosTrabalhador", 0, TEventoTrabalhador::etAltCadastral, v02),
                       "<grauInstr>07</grauInstr><nascimento><dtNascto>"));
}

TEST(GrupoTrabalhador, NISOpcionalSoParaAsCategoriasSemNIS) {
    TTrabalhador t = TrabalhadorMinimo();
    t.NisTrab.clear();
    // 901, 903 and 904 accept a missing NIS silently; 721 also leaves it out but reports it in one
    // alert.
    for (int categ : {901, 903, 904, 721}) {
        std::vector<std::string> alertas;
        const std::string x = Escreve(t, "trabalhador", categ, TEventoTrabalhador::etSemVinculo, v02, &alertas);
        EXPECT_FALSE(Contem(x, "nisTrab")) << categ;
        EXPECT_EQ(alertas.size(), categ == 721 ? 1u : 0u) << categ;
    }
}

// One deficiency case: the event, whether one mark is S, and the exact text expected.
struct TCasoDeficiencia {
    TEventoTrabalhador evento;
    bool algumaSim;
    std::string esperado;
};

class GrupoDeficiencia : public ::testing::TestWithParam<TCasoDeficiencia> {};

// Only DefVisual is set; every other mark is written as N.
TEST_P(GrupoDeficiencia, TodasAsSeisMarcasOuNada) {
    const TCasoDeficiencia& c = GetParam();
    TInfoDeficiencia d;
    if (c.algumaSim) d.DefVisual = tpSimNao::tpSim;
    TGerador g;
    GerarInfoDeficiencia(g, d, c.evento);
    EXPECT_EQ(g.ArquivoFormatoXML, c.esperado);
}

// With no mark S, nothing is written; admission adds infoCota N, while the no-employment-bond
// event leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrupoDeficiencia,
    ::testing::Values(TCasoDeficiencia{TEventoTrabalhador::etAdmissao, false, ""},
                      TCasoDeficiencia{TEventoTrabalhador::etAdmissao, true,
                                       "<infoDeficiencia><defFisica>N</defFisica><defVisual>S</defVisual>"
                                       "<defAuditiva>N</defAuditiva><defMental>N</defMental><defIntelectual>N"
                                       "</defIntelectual><reabReadap>N</reabReadap><infoCota>N</infoCota>"
                                       "</infoDeficiencia>"},
                      TCasoDeficiencia{TEventoTrabalhador::etSemVinculo, true,
                                       "<infoDeficiencia><defFisica>N</defFisica><defVisual>S</defVisual>"
                                       "<defAuditiva>N</defAuditiva><defMental>N</defMental><defIntelectual>N"
                                       "</defIntelectual><reabReadap>N</reabReadap></infoDeficiencia>"}));

TEST(GrupoTrabEstrangeiro, SemDataDeChegadaSoA02EscreveOGrupo) {
    TTrabEstrangeiro t;
    // ctVistoTemporario is written as 02.
    t.ClassTrabEstrang = tpClassTrabEstrang::ctVistoTemporario;
    t.CasadoBr = "N";
    t.FilhosBr = "S";
    TGerador g01, g02;
    GerarTrabEstrangeiro(g01, t, v01);
    GerarTrabEstrangeiro(g02, t, v02);
    // Without an arrival date, v01 writes no group at all, while v02 writes it without dtChegada.
    EXPECT_EQ(g01.ArquivoFormatoXML, "");
    EXPECT_EQ(g02.ArquivoFormatoXML, "<trabEstrangeiro><classTrabEstrang>02</classTrabEstrang><casadoBr>N</casadoBr>"
                                     "<filhosBr>S</filhosBr></trabEstrangeiro>");
    t.DtChegada = TDateTime::Data(2020, 3, 4);
    TGerador g;
    GerarTrabEstrangeiro(g, t, v01);
    // Once the date is set, v01 writes the group with dtChegada first.
    EXPECT_TRUE(Contem(g.ArquivoFormatoXML, "<trabEstrangeiro><dtChegada>2020-03-04</dtChegada>"));
}

TEST(GrupoDependente, CentesimoDependenteEscritoComAlerta) {
    TDependenteCollection lista;
    // 100 dependents against a maximum of 99; all are written, with one alert.
    for (int i = 0; i < 100; ++i) {
        TDependenteCollectionItem& d = lista.Add();
        d.tpDep = tpTpDep::tdFilhoOuEnteado;
        d.nmDep = "FILHO";
        d.dtNascto = TDateTime::Data(2010, 1, 1);
    }
    TGerador g;
    GerarDependentes(g, lista);
    std::size_t n = 0;
    for (auto p = g.ArquivoFormatoXML.find("<dependente>"); p != std::string::npos;
         p = g.ArquivoFormatoXML.find("<dependente>", p + 1))
        ++n;
    EXPECT_EQ(n, 100u);
    // rfind with start 0 returns 0 only when the text begins with the pattern; tdFilhoOuEnteado is
    // written as 03, and unset flags as N.
    EXPECT_EQ(g.ArquivoFormatoXML.rfind("<dependente><tpDep>03</tpDep><nmDep>FILHO</nmDep><dtNascto>2010-01-01"
                                        "</dtNascto><depIRRF>N</depIRRF><depSF>N</depSF><incTrab>N</incTrab>"
                                        "</dependente><dependente>",
                                        0),
              0u);
    ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(Contem(g.ListaDeAlertas[0], "(Lista de Dependentes) - Número de ocorrências maior que o máximo "
                                            "permitido - Máximo 99"));
}

TEST(GrupoContrato, PrazoIndeterminadoSoTpContrEDecimais) {
    TInfoContrato c;
    c.CodCateg = 101;
    // 2350.5 is written as 2350.50, and qtdHrsSem 25 as 25.00.
    c.Remuneracao.VrSalFx = Currency::DePonto("2350.5");
    c.Duracao.TpContr = tpTpContr::PrazoIndeterminado;
    // dtTerm is set, but an indeterminate contract writes only tpContr inside duracao.
    c.Duracao.dtTerm = TDateTime::Data(2027, 1, 1);
    c.HorContratual.QtdHrsSem = Currency::DePonto("25");
    c.HorContratual.tmpParc = tpTmpParc::tpLimitado25HorasSemanais;
    TGerador g;
    GerarInfoContrato(g, c, TEventoTrabalhador::etAdmissao, true, v02);
    // undSalFixo 5 and tpJornada 1 appear although this test does not set them; localTrabalho is
    // written empty.
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<infoContrato><codCateg>101</codCateg><remuneracao><vrSalFx>2350.50</vrSalFx><undSalFixo>5"
              "</undSalFixo></remuneracao><duracao><tpContr>1</tpContr></duracao><localTrabalho></localTrabalho>"
              "<horContratual><qtdHrsSem>25.00</qtdHrsSem><tpJornada>1</tpJornada><tmpParc>1</tmpParc>"
              "</horContratual></infoContrato>");
}

TEST(GrupoVinculo, RegimeEscolheUmSoGrupo) {
    TVinculo v;
    v.Matricula = "1";
    v.TpRegTrab = tpTpRegTrab::trEstatutario;
    v.InfoRegimeTrab.InfoCeletista.cnpjSindCategProf = "33683111000107"; // ignored: the regime decides
    v.InfoRegimeTrab.InfoEstatutario.infoDecJud.nrProcJud = "12";
    TGerador g;
    // The statutory regime writes only infoEstatutario, whatever is filled in infoCeletista.
    GerarInfoRegimeTrab(g, v, v02);
    EXPECT_FALSE(Contem(g.ArquivoFormatoXML, "infoCeletista"));
    EXPECT_TRUE(Contem(g.ArquivoFormatoXML, "<infoRegimeTrab><infoEstatutario><indProvim>1</indProvim>"));
    EXPECT_TRUE(Contem(g.ArquivoFormatoXML, "<infoDecJud><nrProcJud>12</nrProcJud></infoDecJud>"));
    ASSERT_EQ(g.ListaDeAlertas.size(), 4u); // the three dates and a process number under 3 characters
    // The fourth alert names nrProcJud, whose value "12" has two characters.
    EXPECT_TRUE(Contem(g.ListaDeAlertas[3], "nrProcJud")) << g.ListaDeAlertas[3];
}

TEST(GrupoRemuneracao, InfoMVSemValorAcimaDeZeroFicaDeFora) {
    TInfoMV mv;
    for (int i = 0; i < 11; ++i)
        mv.remunOutrEmpr.Add().nrInsc = "11222333000181";
    TGerador vazio;
    GerarInfoMV(vazio, mv);
    // With no value above zero, neither infoMV nor the alert is produced.
    EXPECT_EQ(vazio.ArquivoFormatoXML, "");
    mv.remunOutrEmpr.Items(3).vlrRemunOE = Currency::DePonto("1500");
    mv.remunOutrEmpr.Items(3).codCateg = 101;
    TGerador g;
    GerarInfoMV(g, mv);
    // Only item 3, the one with a value, is written; indMV 1 and tpInsc 1 appear without being set
    // here.
    EXPECT_EQ(g.ArquivoFormatoXML, "<infoMV><indMV>1</indMV><remunOutrEmpr><tpInsc>1</tpInsc><nrInsc>11222333000181"
                                   "</nrInsc><codCateg>101</codCateg><vlrRemunOE>1500.00</vlrRemunOE></remunOutrEmpr>"
                                   "</infoMV>");
    ASSERT_EQ(g.ListaDeAlertas.size(), 1u); // eleven items, zeros included
    EXPECT_TRUE(Contem(g.ListaDeAlertas[0], "Máximo 10"));
}

TEST(GrupoRemuneracao, ProcJudTrabSempreComTributoECodSuspZeroSoEm01) {
    TColecao<TProcJudTrabItem> lista;
    lista.Add().nrProcJud = "00012345620264036100";
    lista.Items(0).tpTrib = tpTpTributo::tptPrevidenciaria;
    TGerador g01, g02;
    GerarProcJudTrab(g01, lista, v01);
    GerarProcJudTrab(g02, lista, v02);
    // v01 always writes codSusp, as 0 when it is not set; v02 leaves it out, while tpTrib is
    // written in both.
    EXPECT_EQ(g01.ArquivoFormatoXML, "<procJudTrab><tpTrib>2</tpTrib><nrProcJud>00012345620264036100</nrProcJud>"
                                     "<codSusp>0</codSusp></procJudTrab>");
    EXPECT_EQ(g02.ArquivoFormatoXML, "<procJudTrab><tpTrib>2</tpTrib><nrProcJud>00012345620264036100</nrProcJud>"
                                     "</procJudTrab>");
}

TEST(GrupoRemuneracao, SaudeColetivaVaziaOuProibidaFicaDeFora) {
    TColecao<TIdeEstabLotItem> lista;
    TIdeEstabLotItem& e = lista.Add();
    e.nrInsc = "11222333000181";
    e.codLotacao = "LOT001";
    e.infoSaudeColet(); // exists, without detOper
    TGerador vazio;
    GerarIdeEstabLot(vazio, lista);
    EXPECT_FALSE(Contem(vazio.ArquivoFormatoXML, "infoSaudeColet"));
    TDetOperItem& o = e.infoSaudeColet().detOper.Add();
    o.cnpjOper = "11444777000161";
    o.regANS = "123456";
    // 99.9 is written as 99.90.
    o.vrPgTit = Currency::DePonto("99.9");
    TGerador com, sem;
    GerarIdeEstabLot(com, lista);
    // A false third argument leaves infoSaudeColet out even when detOper has an item; the default
    // call writes it.
    GerarIdeEstabLot(sem, lista, false);
    EXPECT_TRUE(Contem(com.ArquivoFormatoXML, "<infoSaudeColet><detOper><cnpjOper>11444777000161</cnpjOper>"
                                              "<regANS>123456</regANS><vrPgTit>99.90</vrPgTit></detOper>"
                                              "</infoSaudeColet>"));
    EXPECT_FALSE(Contem(sem.ArquivoFormatoXML, "infoSaudeColet"));
    EXPECT_EQ(sem.ArquivoFormatoXML,
              "<ideEstabLot><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc><codLotacao>LOT001</codLotacao>"
              "</ideEstabLot>");
}

// --- whole events through the fake signer ---

TEST(EventosTrabalhadorTextoExato, AdmissaoPreliminar) {
    // S-2190 in v01: ideEvento has no indRetif, and infoRegPrelim holds only the CPF, birth date
    // and admission date.
    teste::TComponenteFalso comp(v01);
    auto& e = comp.Eventos.NaoPeriodicos.S2190.Add().EvtAdmPrelim();
    ExemploS2190(e, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    e.Id = teste::ID_FIXO;
    ASSERT_TRUE(e.GerarXML());
    EXPECT_EQ(e.Gerador.ArquivoFormatoXML,
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"http://www.esocial.gov.br/"
                          "schema/evt/evtAdmPrelim/v02_04_01\"><evtAdmPrelim Id=\"") +
                  teste::ID_FIXO +
                  "\"><ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento>"
                  "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador><infoRegPrelim>"
                  "<cpfTrab>12345678909</cpfTrab><dtNascto>1988-04-12</dtNascto><dtAdm>2026-12-01</dtAdm>"
                  "</infoRegPrelim></evtAdmPrelim></eSocial>");
}

TEST(EventosTrabalhadorTextoExato, DiretorComFGTSSemDataENatAtividadeDeFora) {
    teste::TComponenteFalso comp;
    auto& e = comp.Eventos.NaoPeriodicos.S2300.Add().EvtTSVInicio();
    // As a rectification, ideEvento starts with indRetif 2 followed by nrRecibo.
    ExemploS2300(e, tpIndRetificacao::ireRetificacao, TDadosExemplo{});
    // An empty TDateTime leaves the option date out, so fgts holds only opcFGTS.
    e.infoTSVInicio.infoComplementares.Fgts().DtOpcFGTS = TDateTime();
    e.Id = teste::ID_FIXO;
    ASSERT_TRUE(e.GerarXML());
    const std::string& x = e.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(Contem(x, "<ideEvento><indRetif>2</indRetif><nrRecibo>1.2.0000000000012345678</nrRecibo>"));
    EXPECT_TRUE(Contem(x, "<infoTSVInicio><cadIni>N</cadIni><codCateg>721</codCateg><dtInicio>2026-12-01</dtInicio>"
                          "<infoComplementares><cargoFuncao><codCargo>CARGO01</codCargo></cargoFuncao><remuneracao>"
                          "<vrSalFx>18500.50</vrSalFx><undSalFixo>5</undSalFixo></remuneracao><fgts><opcFGTS>1"
                          "</opcFGTS></fgts></infoComplementares></infoTSVInicio>"))
        << x;
    EXPECT_FALSE(Contem(x, "estCiv"));
    // No codMunic element holding 0 may appear.
    EXPECT_FALSE(Contem(x, "<codMunic>0</codMunic>"));
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << e.Gerador.ListaDeAlertas.front();
}

TEST(EventosTrabalhadorTextoExato, AlteracaoContratualComFalhaLevaOId) {
    teste::TComponenteFalso comp;
    // The layout version is set in the configuration after the component is built.
    comp.Configuracoes.Geral.VersaoDF = v02;
    auto& e = comp.Eventos.NaoPeriodicos.S2206.Add().EvtAltContratual();
    ExemploS2206(e, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    e.Id = teste::ID_FIXO;
    // Recusar makes the fake signer fail, so GerarXML must throw; FAIL is reached only if it
    // returns normally.
    comp.assinador.Recusar = true;
    try {
        e.GerarXML();
        FAIL();
    } catch (const std::exception& x) {
        // rfind with start 0 checks the prefix: the message must begin with the Id, then "\r\n
        // Falha na validação".
        EXPECT_EQ(std::string(x.what()).rfind(std::string(teste::ID_FIXO) + "\r\n Falha na validação", 0), 0u)
            << x.what();
    }
}

} // namespace
} // namespace tarvex
