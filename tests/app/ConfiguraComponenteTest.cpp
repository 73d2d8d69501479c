// What ConfiguraComponente leaves in the component: the settings page, the company's environment
// and the program's fixed settings; the warning of an expired certificate.
#include "app/ConfiguraComponente.h"
#include "support/AmbienteTeste.h"
#include "support/TPortaUIGravador.h"

#include <gtest/gtest.h>

namespace tarvex::app {
namespace {

using teste::Certificado;

// One case: the company's esocialDADOS text, the atalho number and the environment it must yield.
struct TCasoAmbiente {
    const char* esocial;
    int atalho;
    TpTpAmb ambiente;
};

class Ambiente : public ::testing::TestWithParam<TCasoAmbiente> {};

TEST_P(Ambiente, DoCadastroEDoAtalho81) {
    TeSocialComponente c("/programa");
    TFormDadosEmpresa d;
    TContextoComponente ctx;
    ctx.esocialDADOS = GetParam().esocial;
    ctx.iAtalho = GetParam().atalho;
    ConfiguraComponente(c, d, ctx, nullptr);
    EXPECT_EQ(c.Configuracoes.WebServices.Ambiente, GetParam().ambiente);
}

// "P" gives production, while "H" and an empty text give restricted production. Atalho 81 gives
// production even with "H".
INSTANTIATE_TEST_SUITE_P(Componente, Ambiente,
                         ::testing::Values(TCasoAmbiente{"P", 0, TpTpAmb::taProducao},
                                           TCasoAmbiente{"H", 0, TpTpAmb::taProducaoRestrita},
                                           TCasoAmbiente{"", 0, TpTpAmb::taProducaoRestrita},
                                           TCasoAmbiente{"H", 81, TpTpAmb::taProducao}));

// Fills every form field and context path, then checks the fixed settings and the derived values
// together.
TEST(Componente, TodasAsConfiguracoes) {
    TeSocialComponente c("/programa");
    TFormDadosEmpresa d;
    d.edtCertificadoDiretorio = Certificado("empresa.pfx");
    d.eCertificadoSenha.Define(teste::kSenhaPFX);
    // Given in lower case, so the expected "RJ" and its code 33 show the state is upper-cased
    // before lookup.
    d.edt_UF = "rj";
    d.edt_IDTRANSMISSOR = "";
    d.cVersaoWebService = 1;
    // Combo index 5 is checked at the end against TSSLType::LT_TLSv1_2.
    d.cbSSLType = 5;
    d.edt_AC_SERVIDOR = "/etc/ac.pem";
    TContextoComponente ctx;
    ctx.pastaPrograma = "/opt/tarvex";
    ctx.pastaIni = "/etc/tarvex";
    // Both identifiers carry punctuation, which the expected values show is stripped down to
    // fourteen digits.
    ctx.idEmpregador = "11.222.333/0001-81";
    ctx.cnpjEmpresa = "11.222.333/0001-81";
    // No trailing separator here; PathSalvar is expected to end with "/".
    ctx.pathSalvar = "/dados/FIRMA01/DocseSocial";
    // The recorder collects the UI events, so an empty list proves no warning was shown.
    TPortaUIGravador porta;
    ConfiguraComponente(c, d, ctx, &porta);

    const auto& cfg = c.Configuracoes;
    EXPECT_EQ(cfg.Geral.VersaoDF, TVersaoeSocial::ve02_04_02);
    EXPECT_EQ(cfg.Arquivos.PathSchemas(), "/opt/tarvex/Schemas/");
    EXPECT_TRUE(cfg.Arquivos.Salvar);
    EXPECT_FALSE(cfg.Arquivos.SepararPorCNPJ);
    EXPECT_TRUE(cfg.Geral.Salvar);
    EXPECT_FALSE(cfg.WebServices.Salvar);
    EXPECT_EQ(cfg.WebServices.UF(), "RJ");
    EXPECT_EQ(cfg.WebServices.UFCodigo(), 33);
    EXPECT_TRUE(cfg.Certificados.VerificarValidade);
    EXPECT_EQ(cfg.WebServices.AguardarConsultaRet, 5000);
    EXPECT_EQ(cfg.WebServices.IntervaloTentativas(), 3000);
    EXPECT_EQ(cfg.WebServices.Tentativas(), 10);
    EXPECT_TRUE(cfg.WebServices.AjustaAguardaConsultaRet);
    EXPECT_EQ(c.SSL.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(c.SSL.SSLHttpLib(), TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(c.SSL.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(c.SSL.SSLType, TSSLType::LT_TLSv1_2);
    EXPECT_EQ(c.SSL.ArquivoCA, "/etc/ac.pem");
    EXPECT_EQ(c.SSL.ArquivoPFX(), Certificado("empresa.pfx"));
    EXPECT_EQ(c.SSL.NumeroSerie(), "");
    EXPECT_EQ(cfg.Geral.IdEmpregador, "11222333000181");
    EXPECT_EQ(cfg.Geral.IdTransmissor, "11222333000181"); // the company's CNPJ when none is set
    EXPECT_EQ(cfg.Arquivos.IniServicos, "/etc/tarvex/eSocialServicos.ini");
    EXPECT_EQ(cfg.Arquivos.PathSalvar(), "/dados/FIRMA01/DocseSocial/");
    EXPECT_TRUE(porta.eventos.empty()); // a valid certificate: no warning
    EXPECT_EQ(c.SSL.CertCNPJ(), "11222333000181");
}

// Calls ConfiguraComponente twice on one component, so the second call must clear the PFX left by
// the first.
TEST(Componente, SerieDeTokenLimpaOPfx) {
    TeSocialComponente c("/programa");
    TFormDadosEmpresa d;
    d.edtCertificadoDiretorio = Certificado("empresa.pfx");
    ConfiguraComponente(c, d, {}, nullptr);
    d.edtCertificadoDiretorio.clear();
    // Spaces are removed and letters upper-cased, giving "ABCD01".
    d.eCertificadoNoSerie = "ab cd 01";
    // An eleven-digit transmitter id is kept as given instead of falling back to the company's
    // CNPJ.
    d.edt_IDTRANSMISSOR = "12345678909";
    ConfiguraComponente(c, d, {}, nullptr);
    EXPECT_EQ(c.SSL.ArquivoPFX(), "");
    EXPECT_EQ(c.SSL.NumeroSerie(), "ABCD01");
    EXPECT_EQ(c.Configuracoes.Geral.IdTransmissor, "12345678909");
}

// An expired certificate yields exactly one "mensagem" event and configuration still completes.
TEST(Componente, CertificadoVencidoAvisaESegue) {
    TeSocialComponente c("/programa");
    TFormDadosEmpresa d;
    d.edtCertificadoDiretorio = Certificado("vencido.pfx");
    d.eCertificadoSenha.Define(teste::kSenhaPFX);
    TPortaUIGravador porta;
    ConfiguraComponente(c, d, {}, &porta);
    ASSERT_EQ(porta.eventos.size(), 1u);
    EXPECT_EQ(porta.eventos[0].tipo, "mensagem");
    // rfind with position 0 only matches at the start, so this checks the text begins with the
    // prefix.
    EXPECT_EQ(porta.eventos[0].texto.rfind("Validade do Certificado Vencida em:\r", 0), 0u) << porta.eventos[0].texto;
    // The prefix must be followed by exactly ten more characters.
    EXPECT_EQ(porta.eventos[0].texto.size(), std::string("Validade do Certificado Vencida em:\r").size() + 10);

    // A wrong password is not reported here (the operation that needs the certificate does).
    d.eCertificadoSenha.Define("errada");
    // A fresh recorder, so the earlier warning is not counted again.
    TPortaUIGravador outra;
    ConfiguraComponente(c, d, {}, &outra);
    EXPECT_TRUE(outra.eventos.empty());
}

TEST(Componente, MemosDaTransmissao) {
    TMemosTransmissao m;
    // The sent XML is split at CRLF into one memo line each. A send goes to xmlEnviado and a query
    // return to xmlRecebido.
    eSocialComponente1TransmissaoEventos(m, "<a>\r\n<b/>\r\n</a>", TeSocialEventos::eseEnvioLote);
    eSocialComponente1TransmissaoEventos(m, "<r/>", TeSocialEventos::eseRetornoConsulta);
    EXPECT_EQ(m.xmlEnviado, (std::vector<std::string>{"<a>", "<b/>", "</a>"}));
    EXPECT_EQ(m.xmlRecebido, (std::vector<std::string>{"<r/>"}));
}

TEST(Componente, LinhasDoRetornoDoEnvio) {
    TRetEnvioLote r;
    // Code 401 yields just the code and message lines.
    r.Status.cdResposta = 401;
    r.Status.descResposta = "Lote Incorreto";
    EXPECT_EQ(LinhasRetornoEnvio(r), (std::vector<std::string>{"Código Retorno: 401", "Mensagem: Lote Incorreto"}));
    // Code 201 adds the detail lines: ten in all, with the protocol last at index 9.
    r.Status.cdResposta = 201;
    r.DadosRecLote.Protocolo = "1.2.3";
    const auto l = LinhasRetornoEnvio(r);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[9], " - protocoloEnvio: 1.2.3");
}

} // namespace
} // namespace tarvex::app
