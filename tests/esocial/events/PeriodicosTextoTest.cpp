// The periodic event writers through the fake signer: the cases where the layout's rules change the
// output (annual period, decimals, optional groups and lists left out, lists over their maximum,
// groups that move between the layout versions), as exact texts.
#include "esocial/exemplos/ExemplosPeriodicos.h"
#include "support/TAssinadorFalso.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// The two layout versions compared; several tests run the same example under both and check where
// the output differs.
constexpr auto v01 = TVersaoeSocial::ve02_04_01;
constexpr auto v02 = TVersaoeSocial::ve02_04_02;

bool ContemTexto(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

// The event's text as generated (before signing), with the fixed identifier.
std::string Gera(TeSocialEvento& e) {
    // The fixed Id lets the exact texts below embed teste::ID_FIXO; GerarXML must report success,
    // and alerts stay readable on the same Gerador afterwards.
    e.Id = teste::ID_FIXO;
    EXPECT_TRUE(e.GerarXML());
    return e.Gerador.ArquivoFormatoXML;
}

// Whether one alert names the text and says the maximum.
bool TemAlerta(const TeSocialEvento& e, const std::string& descricao, int maximo) {
    // An alert counts only if it has the description in parentheses and the maximum phrase with
    // that exact number; for example, ("Lista de remunPerApur", 8) needs both "(Lista de
    // remunPerApur)" and "... - Máximo 8".
    for (const std::string& a : e.Gerador.ListaDeAlertas)
        if (ContemTexto(a, "(" + descricao + ")") &&
            ContemTexto(a, "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo)))
            return true;
    return false;
}

// Annual period: indApuracao is 2 and perApur holds only the year, 2026, instead of a year and
// month.
TEST(PeriodicosTextoExato, DecimoTerceiroNoPeriodoAnual) {
    teste::TComponenteFalso comp(v02);
    auto& e = comp.Eventos.Periodicos.S1200.Add().EvtRemun();
    ExemploS1200Anual(e, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // The whole output is compared, XML declaration included; money and quantities always carry
    // two decimals, so 12 becomes 12.00.
    EXPECT_EQ(Gera(e),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"http://www.esocial.gov.br/"
                          "schema/evt/evtRemun/v02_04_02\"><evtRemun Id=\"") +
                  teste::ID_FIXO +
                  "\"><ideEvento><indRetif>1</indRetif><indApuracao>2</indApuracao><perApur>2026</perApur>"
                  "<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento><ideEmpregador>"
                  "<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador><ideTrabalhador><cpfTrab>12345678909"
                  "</cpfTrab><nisTrab>12345678919</nisTrab></ideTrabalhador><dmDev><ideDmDev>13SAL-2026</ideDmDev>"
                  "<codCateg>101</codCateg><infoPerApur><ideEstabLot><tpInsc>1</tpInsc><nrInsc>11222333000181"
                  "</nrInsc><codLotacao>LOT001</codLotacao><remunPerApur><matricula>000123</matricula><itensRemun>"
                  "<codRubr>5000</codRubr><ideTabRubr>TAB01</ideTabRubr><qtdRubr>12.00</qtdRubr><vrRubr>2350.75"
                  "</vrRubr></itensRemun><itensRemun><codRubr>5010</codRubr><ideTabRubr>TAB01</ideTabRubr><vrRubr>"
                  "1175.38</vrRubr></itensRemun><itensRemun><codRubr>9210</codRubr><ideTabRubr>TAB01</ideTabRubr>"
                  "<vrRubr>205.76</vrRubr></itensRemun></remunPerApur></ideEstabLot></infoPerApur></dmDev>"
                  "</evtRemun></eSocial>");
    // The streamed front() is evaluated only when the list is not empty, because gtest builds the
    // message only on failure.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << e.Gerador.ListaDeAlertas.front();
}

TEST(PeriodicosTextoExato, FatorDoMesComQuatroCasasEValorDeDuasCasasArredondado) {
    teste::TComponenteFalso comp(v01);
    auto& e = comp.Eventos.Periodicos.S1280.Add().EvtInfoComplPer();
    ExemploS1280(e, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // 37.125 has three decimals, so it is written as 37.13 and raises exactly one alert naming
    // percRedContrib.
    e.InfoSubstPatr().percRedContrib = Currency::DePonto("37.125"); // a third decimal: rounded, with an alert
    const std::string x = Gera(e);
    // fatorMes keeps four decimals (0.6523), while fator13 and percRedContrib keep two.
    EXPECT_TRUE(ContemTexto(x, "</ideEmpregador><infoSubstPatr><indSubstPatr>2</indSubstPatr><percRedContrib>37.13"
                               "</percRedContrib></infoSubstPatr><infoSubstPatrOpPort><cnpjOpPortuario>11444777000161"
                               "</cnpjOpPortuario></infoSubstPatrOpPort><infoAtivConcom><fatorMes>0.6523</fatorMes>"
                               "<fator13>0.65</fator13></infoAtivConcom></evtInfoComplPer>"))
        << x;
    // ASSERT stops the test before [0] is read if the count is not one.
    ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(ContemTexto(e.Gerador.ListaDeAlertas[0], "percRedContrib")) << e.Gerador.ListaDeAlertas[0];
}

TEST(PeriodicosTextoExato, GruposOpcionaisVaziosFicamDeFora) {
    teste::TComponenteFalso comp(v02);
    // S-1295 without a responsible person: only the period and the employer.
    auto& tot = comp.Eventos.Periodicos.S1295.Add().EvtTotConting();
    ExemploS1295(tot, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // A default-constructed TIdeRespInf counts as empty, so ideEmpregador is followed directly by
    // the closing evtTotConting.
    tot.IdeRespInf = TIdeRespInf{};
    EXPECT_TRUE(ContemTexto(Gera(tot),
                            "<ideEvento><indApuracao>1</indApuracao><perApur>2026-11</perApur><tpAmb>2</tpAmb>"
                            "<procEmi>1</procEmi><verProc>Tarvex</verProc></ideEvento><ideEmpregador><tpInsc>1"
                            "</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador></evtTotConting>"));
    EXPECT_TRUE(tot.Gerador.ListaDeAlertas.empty());

    // S-1200: another employer's remuneration of 0 leaves infoMV out; an existing but empty list of
    // invoices of S-1260 writes nothing.
    auto& remun = comp.Eventos.Periodicos.S1200.Add().EvtRemun();
    ExemploS1200(remun, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // With the first remunOutrEmpr value at zero, infoMV is left out, so ideTrabalhador closes
    // straight after nisTrab.
    remun.ideTrabalhador.infoMV().remunOutrEmpr.Items(0).vlrRemunOE = Currency();
    EXPECT_TRUE(ContemTexto(Gera(remun), "<nisTrab>12345678919</nisTrab></ideTrabalhador><dmDev>"));
    auto& com = comp.Eventos.Periodicos.S1260.Add().EvtComProd();
    ExemploS1260(com, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // nfs() still exists but holds no items; the expected text shows ideAdquir closing right after
    // vrComerc, followed by infoProcJud.
    com.InfoComProd.IdeEstabel.TpComerc.Items(1).IdeAdquir.Items(0).nfs().Clear();
    EXPECT_TRUE(ContemTexto(Gera(com), "<vrComerc>27600.00</vrComerc></ideAdquir><infoProcJud><tpProc>2</tpProc>"
                                       "<nrProc>50045678920264036100</nrProc><codSusp>3</codSusp><vrCPSusp>331.20"
                                       "</vrCPSusp></infoProcJud></tpComerc>"));
}

// Lists over their maximum are still written in full, and each overflow adds exactly one alert.
TEST(PeriodicosTextoExato, ListasAcimaDoMaximoSaoEscritasComAlerta) {
    teste::TComponenteFalso comp(v02);
    auto& remun = comp.Eventos.Periodicos.S1200.Add().EvtRemun();
    ExemploS1200(remun, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    // Items(1) is the branch establishment; nine items are built there against a maximum of 8.
    auto& lista = remun.dmDev.Items(0).infoPerApur().ideEstabLot.Items(1).remunPerApur;
    // Each new remunPerApur gets one itensRemun copied from the first item's first one, until
    // there are 9.
    while (lista.Count() < 9)
        lista.Add().itensRemun.Add() = lista.Items(0).itensRemun.Items(0);
    const std::string x = Gera(remun);
    EXPECT_EQ(remun.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(TemAlerta(remun, "Lista de remunPerApur", 8)) << remun.Gerador.ListaDeAlertas.front();
    std::size_t n = 0;
    // Each search restarts one character past the previous match, so every opening tag is counted
    // once.
    for (std::size_t p = x.find("<remunPerApur>"); p != std::string::npos; p = x.find("<remunPerApur>", p + 1))
        ++n;
    EXPECT_EQ(n, 10u); // one in the head office, nine in the branch

    auto& pgtos = comp.Eventos.Periodicos.S1210.Add().EvtPgtos();
    ExemploS1210(pgtos, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    auto& parc = pgtos.IdeBenef.InfoPgto.Items(0).detPgtoFl().Items(1).infoPgtoParc();
    // 100 parcels against a maximum of 99: one over.
    while (parc.Count() < 100)
        parc.Add() = parc.Items(0);
    // The text is not checked here, only the alerts the generation leaves.
    Gera(pgtos);
    EXPECT_EQ(pgtos.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(TemAlerta(pgtos, "Lista de infoPgtoParc", 99));

    auto& com = comp.Eventos.Periodicos.S1260.Add().EvtComProd();
    ExemploS1260(com, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    auto& nfs = com.InfoComProd.IdeEstabel.TpComerc.Items(1).IdeAdquir.Items(0).nfs();
    // 1000 invoices against a maximum of 999; the alert uses the description "Lista de Notas
    // Fiscais", not the element name.
    while (nfs.Count() < 1000)
        nfs.Add() = nfs.Items(0);
    Gera(com);
    EXPECT_EQ(com.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(TemAlerta(com, "Lista de Notas Fiscais", 999));
}

TEST(PeriodicosTextoExato, RemuneracaoMudaDeLugarEntreAsVersoes) {
    // Each call builds its own component, so the two versions share no events or alerts.
    auto gera = [](TVersaoeSocial versao) {
        teste::TComponenteFalso comp(versao);
        auto& e = comp.Eventos.Periodicos.S1200.Add().EvtRemun();
        ExemploS1200SemVinculo(e, tpIndRetificacao::ireOriginal, TDadosExemplo{});
        TDMDevS1200Item& dm = e.dmDev.Items(0);
        // infoTrabInterm is filled both at the dmDev level and in remunPerApur; v01 writes only
        // the dmDev one, after infoPerAnt, and v02 writes only the remunPerApur one, after
        // itensRemun.
        dm.infoTrabInterm.Add().codConv = "CONV01";
        TRemunPer1200CollectionItem& r = dm.infoPerApur().ideEstabLot.Items(0).remunPerApur.Items(0);
        r.infoTrabInterm.Add().codConv = "CONV01";
        // idsNenhum leaves indSimples out in both versions, as the loop at the end checks.
        r.indSimples = tpIndSimples::idsNenhum;
        // Six days appear as qtdDiasTrab inside infoComplem in v01; in v02 they appear as
        // qtdDiasInterm in infoInterm, and qtdDiasTrab moves to infoComplCont.
        e.ideTrabalhador.infoInterm().qtdDiasInterm = 6;
        // A health plan in an earlier period is never written.
        TRemunPer1200CollectionItem& ant =
            dm.infoPerAnt().ideADC.Items(0).idePeriodo.Items(0).ideEstabLot.Items(0).remunPerAnt.Items(0);
        ant.infoSaudeColet().detOper.Add().cnpjOper = "29309127000179";
        return Gera(e);
    };
    const std::string x01 = gera(v01), x02 = gera(v02);
    EXPECT_TRUE(ContemTexto(x01,
                            "<infoComplem><nmTrab>RAFAEL DA CONCEICAO</nmTrab><dtNascto>1979-03-08</dtNascto><codCBO>"
                            "717020</codCBO><natAtividade>1</natAtividade><qtdDiasTrab>6</qtdDiasTrab></infoComplem>"
                            "</ideTrabalhador>"))
        << x01;
    EXPECT_TRUE(ContemTexto(x01, "</infoPerAnt><infoTrabInterm><codConv>CONV01</codConv></infoTrabInterm></dmDev>"));
    EXPECT_FALSE(ContemTexto(x01, "infoComplCont"));
    EXPECT_FALSE(ContemTexto(x01, "infoInterm>"));
    EXPECT_TRUE(ContemTexto(x02,
                            "<infoComplem><nmTrab>RAFAEL DA CONCEICAO</nmTrab><dtNascto>1979-03-08</dtNascto>"
                            "</infoComplem><infoInterm><qtdDiasInterm>6</qtdDiasInterm></infoInterm></ideTrabalhador>"))
        << x02;
    EXPECT_TRUE(
        ContemTexto(x02, "</itensRemun><infoTrabInterm><codConv>CONV01</codConv></infoTrabInterm></remunPerApur>"));
    // In v02, codCBO, natAtividade and qtdDiasTrab leave infoComplem and close dmDev inside
    // infoComplCont.
    EXPECT_TRUE(ContemTexto(x02, "</infoPerAnt><infoComplCont><codCBO>717020</codCBO><natAtividade>1</natAtividade>"
                                 "<qtdDiasTrab>6</qtdDiasTrab></infoComplCont></dmDev>"));
    for (const std::string* x : {&x01, &x02}) {
        EXPECT_FALSE(ContemTexto(*x, "indSimples"));
        // The health-plan operator's CNPJ set in infoPerAnt must not appear in either version.
        EXPECT_FALSE(ContemTexto(*x, "29309127000179"));
    }
}

TEST(PeriodicosTextoExato, PagamentosPorTipoEVersao) {
    // The event pointer is returned through evento so the alerts can be checked after generation;
    // comp is owned by the caller, which keeps the pointer valid.
    auto gera = [](TVersaoeSocial versao, TEvtPgtos*& evento, teste::TComponenteFalso& comp) {
        evento = &comp.Eventos.Periodicos.S1210.Add().EvtPgtos();
        ExemploS1210(*evento, tpIndRetificacao::ireOriginal, TDadosExemplo{});
        // A detPgtoFl filled on a holiday payment is not written.
        TdetPgtoFlItem& fl = evento->IdeBenef.InfoPgto.Items(1).detPgtoFl().Add();
        fl.ideDmDev = "FERIAS";
        // An address abroad of a resident is not written.
        evento->IdeBenef.InfoPgto.Items(0).IdePgtoExt().endExt.nmCid = "SANTOS";
        (void)versao;
        return Gera(*evento);
    };
    // Both components live until the end of the test, so e01 and e02 stay valid for the alert
    // checks at the end.
    teste::TComponenteFalso c01(v01), c02(v02);
    TEvtPgtos *e01 = nullptr, *e02 = nullptr;
    const std::string x01 = gera(v01, e01, c01), x02 = gera(v02, e02, c02);
    // v02 adds matricula, first in infoPgtoParc and after codCateg in detPgtoFer; v01 writes
    // neither.
    EXPECT_TRUE(ContemTexto(x02, "<infoPgtoParc><matricula>000123</matricula><codRubr>1100</codRubr>"));
    EXPECT_TRUE(ContemTexto(x01, "<infoPgtoParc><codRubr>1100</codRubr>"));
    EXPECT_TRUE(ContemTexto(x02, "<detPgtoFer><codCateg>101</codCateg><matricula>000123</matricula><dtIniGoz>"));
    EXPECT_TRUE(ContemTexto(x01, "<detPgtoFer><codCateg>101</codCateg><dtIniGoz>"));
    for (const std::string* x : {&x01, &x02}) {
        EXPECT_TRUE(ContemTexto(*x, "<retPgtoTot><codRubr>9500</codRubr><ideTabRubr>TAB01</ideTabRubr><vrRubr>470.15"
                                    "</vrRubr><penAlim><cpfBenef>11144477735</cpfBenef><dtNasctoBenef>2015-06-20"
                                    "</dtNasctoBenef><nmBenefic>PEDRO PEREZ</nmBenefic><vlrPensao>470.15</vlrPensao>"
                                    "</penAlim></retPgtoTot>"))
            << *x;
        // Payment type 7 with indResBr S goes straight to detPgtoFer, so the detPgtoFl added to it
        // is not written.
        EXPECT_TRUE(ContemTexto(*x, "<tpPgto>7</tpPgto><indResBr>S</indResBr><detPgtoFer>"));
        EXPECT_FALSE(ContemTexto(*x, "FERIAS"));
        EXPECT_FALSE(ContemTexto(*x, "SANTOS"));
        // The idePgtoExt group itself is still written, starting with idePais, even though the
        // resident's endExt is left out.
        EXPECT_TRUE(ContemTexto(*x, "</detPgtoFl><idePgtoExt><idePais><codPais>063</codPais><indNIF>1</indNIF>"));
    }
    EXPECT_TRUE(e01->Gerador.ListaDeAlertas.empty()) << e01->Gerador.ListaDeAlertas.front();
    EXPECT_TRUE(e02->Gerador.ListaDeAlertas.empty()) << e02->Gerador.ListaDeAlertas.front();
}

TEST(PeriodicosTextoExato, FechamentoSemMovimentoSoComTodosOsIndicadoresN) {
    teste::TComponenteFalso comp(v01);
    auto& sem = comp.Eventos.Periodicos.S1299.Add().EvtFechaEvPer();
    // With -1 as the last argument, all six indicators are N and compSemMovto is written; with 5,
    // evtInfoComplPer becomes S and infoFech ends without compSemMovto.
    ExemploS1299(sem, tpIndRetificacao::ireOriginal, TDadosExemplo{}, -1);
    EXPECT_TRUE(ContemTexto(Gera(sem), "<ideRespInf><nmResp>MARCIA REGINA SOUZA</nmResp><cpfResp>52998224725</cpfResp>"
                                       "<telefone>1133224455</telefone></ideRespInf><infoFech><evtRemun>N</evtRemun>"
                                       "<evtPgtos>N</evtPgtos><evtAqProd>N</evtAqProd><evtComProd>N</evtComProd>"
                                       "<evtContratAvNP>N</evtContratAvNP><evtInfoComplPer>N</evtInfoComplPer>"
                                       "<compSemMovto>2026-11</compSemMovto></infoFech></evtFechaEvPer>"));
    auto& com = comp.Eventos.Periodicos.S1299.Add().EvtFechaEvPer();
    ExemploS1299(com, tpIndRetificacao::ireOriginal, TDadosExemplo{}, 5);
    EXPECT_TRUE(
        ContemTexto(Gera(com), "<evtContratAvNP>N</evtContratAvNP><evtInfoComplPer>S</evtInfoComplPer></infoFech>"));
}

TEST(PeriodicosTextoExato, ReaberturaValidaPeloArquivoOficialDoEsquema) {
    teste::TComponenteFalso comp(v02);
    auto& e = comp.Eventos.Periodicos.S1298.Add().EvtReabreEvPer();
    ExemploS1298(e, tpIndRetificacao::ireOriginal, TDadosExemplo{});
    EXPECT_TRUE(ContemTexto(Gera(e), "<evtReabreEvPer Id=\"" + std::string(teste::ID_FIXO) +
                                         "\"><ideEvento><indApuracao>1</indApuracao><perApur>2026-11</perApur>"));
    // The official file is evtReabreEvPer.xsd: on a case-sensitive file system only this spelling finds it.
    const std::string& usado = comp.assinador.UltimoSchema;
    // UltimoSchema is the path the fake signer was last given; if it had no '/', rfind gives npos
    // and npos + 1 wraps to 0, so the whole path is compared.
    EXPECT_EQ(usado.substr(usado.rfind('/') + 1), "evtReabreEvPer-v02_04_02.xsd") << usado;
}

} // namespace
} // namespace tarvex
