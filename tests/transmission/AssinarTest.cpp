// Enveloped signatures of the eSocial events, checked by xmlsec1 against the test root and by the
// official event schema.
#include "support/AmbienteTeste.h"
#include "transmission/DFeSSL.h"
#include "transmission/EDFeException.h"

#include <gtest/gtest.h>
#include <regex>

namespace tarvex {
namespace {

using teste::Certificado;

// Counts hits of parte in texto, restarting the search one character after each hit, so
// overlapping hits count: "aaaa" with "aa" gives 3.
size_t Conta(const std::string& texto, const std::string& parte) {
    size_t n = 0;
    for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1))
        ++n;
    return n;
}

// Each test gets its own TDFeSSL, set to the WinCrypt library table, SHA-256 and the company PFX;
// tests that need other digests or libraries change them after SetUp.
class Assinar : public ::testing::Test {
protected:
    TDFeSSL ssl;
    void SetUp() override {
        // SetSSLLib runs first because it sets the crypt, HTTP and XML-sign libraries together,
        // and any later per-test override must not be undone by it.
        ssl.SetSSLLib(TSSLLib::libWinCrypt);
        ssl.SSLDgst = TSSLDgst::dgstSHA256;
        ssl.SetArquivoPFX(Certificado("empresa.pfx"));
        ssl.SetSenha(teste::kSenhaPFX);
    }
    // Signs with eSocial as the document element and evtInfoEmpregador as the signed element; with
    // these arguments the Reference URI comes out empty, meaning the whole document, as the first
    // test checks.
    std::string AssinaEvento(const std::string& xml) {
        return ssl.Assinar(xml, "eSocial", "evtInfoEmpregador", "", "", "", "ID");
    }
    // Two independent checks: the external verifier must exit 0, and the signed text must pass the
    // v02_04_02 event schema; both failures print the signed text or the validator message.
    void EsperaValido(const std::string& assinado) {
        auto r = teste::VerificaAssinatura(assinado);
        EXPECT_EQ(r.codigo, 0) << r.texto << "\n" << assinado;
        std::string msg;
        EXPECT_TRUE(ssl.Validar(assinado, teste::Esquema("v02_04_02", "evtInfoEmpregador.xsd"), msg)) << msg;
    }
};

TEST_F(Assinar, EventoComAssinaturaEnvelopadaVerificavel) {
    const std::string assinado = AssinaEvento(teste::EventoS1000());
    EsperaValido(assinado);
    // The signed output carries no line breaks of either kind.
    EXPECT_EQ(assinado.find('\n'), std::string::npos);
    EXPECT_EQ(assinado.find('\r'), std::string::npos);
    // no declaration was given, none is returned; Signature is the last child of eSocial
    EXPECT_EQ(assinado.rfind("<eSocial ", 0), 0u) << assinado.substr(0, 80);
    // The trailing $ anchors the match to the end, so the Signature must come right after the
    // event and be the last child.
    EXPECT_TRUE(std::regex_search(assinado, std::regex("</evtInfoEmpregador><Signature xmlns=\"http://www.w3.org/"
                                                       "2000/09/xmldsig#\"><SignedInfo>.*</Signature></eSocial>$")));
    EXPECT_NE(assinado.find("<Reference URI=\"\">"), std::string::npos);
    EXPECT_NE(assinado.find("Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\""), std::string::npos);
    EXPECT_NE(assinado.find("Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\""), std::string::npos);
    EXPECT_NE(
        assinado.find("<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></Transform>"
                      "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></Transform>"),
        std::string::npos);
    // The embedded certificate must be exactly the DER Base64 reported by DadosCertificado.
    EXPECT_NE(assinado.find("<X509Certificate>" + ssl.DadosCertificado().DERBase64 + "</X509Certificate>"),
              std::string::npos);
    // The oracle does notice a changed body.
    const std::string alterado = std::regex_replace(assinado, std::regex("EMPRESA EXEMPLO"), "EMPRESA EXEMPLA");
    // Changing one word of the body must make the same verifier fail, which shows the check above
    // is not vacuous.
    EXPECT_NE(teste::VerificaAssinatura(alterado).codigo, 0);
}

TEST_F(Assinar, AssinarDuasVezesDeixaUmaAssinatura) {
    // Signing an already signed event replaces the old signature rather than adding a second one.
    const std::string duas = AssinaEvento(AssinaEvento(teste::EventoS1000()));
    EXPECT_EQ(Conta(duas, "<Signature "), 1u);
    EsperaValido(duas);
}

TEST_F(Assinar, QuebrasDeLinhaNoTextoNaoInvalidamAAssinatura) {
    // An indented document: the line breaks between elements are taken out before the digest.
    std::string xml = std::regex_replace(teste::EventoS1000(), std::regex("><"), ">\r\n  <");
    // A break inside text content is removed too, without a space in its place, so the name
    // becomes "JOSÉ DASILVA", as checked below.
    xml = std::regex_replace(xml, std::regex("<nmCtt>JOSÉ DA SILVA"), "<nmCtt>JOSÉ DA\nSILVA");
    const std::string assinado = AssinaEvento(xml);
    EXPECT_EQ(assinado.find('\n'), std::string::npos);
    EXPECT_NE(assinado.find("<nmCtt>JOSÉ DASILVA</nmCtt>"), std::string::npos);
    auto r = teste::VerificaAssinatura(assinado);
    EXPECT_EQ(r.codigo, 0) << r.texto;
}

TEST_F(Assinar, DeclaracaoUTF8DaEntradaEMantida) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    std::string assinado = AssinaEvento(decl + teste::EventoS1000());
    // A UTF-8 declaration on input is kept verbatim at the head of the output.
    EXPECT_EQ(assinado.rfind(decl + "<eSocial ", 0), 0u) << assinado.substr(0, 100);
    EsperaValido(assinado);
    // Another encoding is dropped: the text is UTF-8 and goes without a declaration.
    assinado = AssinaEvento("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + teste::EventoS1000());
    EXPECT_EQ(assinado.rfind("<eSocial ", 0), 0u);
    EsperaValido(assinado);
}

// One digest choice with the URI prefixes expected in SignatureMethod and DigestMethod.
struct CasoDigest {
    TSSLDgst dgst;
    const char* metodo;
    const char* resumo;
};
// Inherits the fixture, so SetUp's SHA-256 settings apply first and each case overrides the
// digest.
class ParesDeAlgoritmos : public Assinar, public ::testing::WithParamInterface<CasoDigest> {};

TEST_P(ParesDeAlgoritmos, OutrosResumos) {
    ssl.SSLDgst = GetParam().dgst;
    const std::string assinado = AssinaEvento(teste::EventoS1000());
    // The URI must follow Algorithm=" directly, so a wrong algorithm fails the find.
    EXPECT_NE(assinado.find(std::string("SignatureMethod Algorithm=\"") + GetParam().metodo), std::string::npos);
    EXPECT_NE(assinado.find(std::string("DigestMethod Algorithm=\"") + GetParam().resumo), std::string::npos);
    auto r = teste::VerificaAssinatura(assinado);
    EXPECT_EQ(r.codigo, 0) << r.texto;
}

// SHA-512 and SHA-1 only; SHA-256 is covered by the fixture's own tests.
INSTANTIATE_TEST_SUITE_P(Digest, ParesDeAlgoritmos,
                         ::testing::Values(CasoDigest{TSSLDgst::dgstSHA512,
                                                      "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512",
                                                      "http://www.w3.org/2001/04/xmlenc#sha512"},
                                           CasoDigest{TSSLDgst::dgstSHA1, "http://www.w3.org/2000/09/xmldsig#rsa-sha1",
                                                      "http://www.w3.org/2000/09/xmldsig#sha1"}));

// The sixth argument becomes an attribute of Signature, and with "Id" as the last argument the
// Reference points at the event's Id value instead of the whole document.
TEST_F(Assinar, ReferenciaAoIdQuandoOAtributoEInformado) {
    const std::string assinado =
        ssl.Assinar(teste::EventoS1000(), "eSocial", "evtInfoEmpregador", "", "", "Id=\"Assinatura1\"", "Id");
    EXPECT_NE(assinado.find("<Reference URI=\"#ID1112223330000002026121405000000001\">"), std::string::npos);
    EXPECT_NE(assinado.find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Assinatura1\">"),
              std::string::npos);
    // The verifier must be told that Id on evtInfoEmpregador is an ID attribute, or the #ID
    // reference would not resolve.
    auto r = teste::VerificaAssinatura(assinado, "--id-attr:Id evtInfoEmpregador");
    EXPECT_EQ(r.codigo, 0) << r.texto;
}

TEST_F(Assinar, GanchoAntesDeAssinar) {
    // The hook gets the XML by reference before signing; replacing it with a non-eSocial element
    // yields that text back with no signature.
    ssl.AntesDeAssinar = [](std::string& xml) { xml = "<trocado/>"; };
    EXPECT_EQ(AssinaEvento(teste::EventoS1000()), "<trocado/>");
    // A hook that changes nothing leaves normal signing in place.
    ssl.AntesDeAssinar = [](std::string&) {};
    EXPECT_NE(AssinaEvento(teste::EventoS1000()).find("<SignatureValue>"), std::string::npos);
}

TEST_F(Assinar, Erros) {
    // Returns the exception text, or "(sem erro)" when nothing is thrown, so a missing error shows
    // up as a text mismatch.
    auto erro = [&](const std::string& xml) {
        try {
            AssinaEvento(xml);
        } catch (const EDFeException& e) {
            return std::string(e.what());
        }
        return std::string("(sem erro)");
    };
    EXPECT_EQ(erro("<eSocial><sem fim"), "Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    // A DTD (and with it any external entity) is refused, never loaded.
    EXPECT_EQ(erro("<!DOCTYPE eSocial [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><eSocial>&x;</eSocial>"),
              "Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    // The fixture's SHA-256 digest is refused with the Capicom crypt library.
    ssl.SetSSLCryptLib(TSSLCryptLib::cryCapicom);
    EXPECT_EQ(erro(teste::EventoS1000()),
              "Necessário DigestMethod Algorithm SHA256. use cryOpenSSL ou cryWinCrypt na propriedade SSLCryptLib.");
    // The crypt library is put back first so that only the XML-sign check can fail, and its
    // message names SSLXmlSignLib.
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsMsXml);
    EXPECT_EQ(erro(teste::EventoS1000()),
              "Necessário DigestMethod Algorithm SHA256. use xsXmlSec ou xsLibXml2 na propriedade SSLXmlSignLib.");
}

} // namespace
} // namespace tarvex
