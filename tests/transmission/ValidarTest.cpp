// Schema validation texts, against the official event schemas.
#include "support/AmbienteTeste.h"
#include "transmission/DFeSSL.h"
#include "transmission/DFeSSLXmlSignLibXml2.h"
#include "transmission/EDFeException.h"

#include <gtest/gtest.h>
#include <regex>

namespace tarvex {
namespace {

class Validar : public ::testing::Test {
protected:
    TDFeSSL ssl;
    std::string msg;
    const std::string xsd = teste::Esquema("v02_04_02", "evtInfoEmpregador.xsd");
};

TEST_F(Validar, EsquemaAusenteLevantaExcecao) {
    // A missing schema is not a fault of the document: it is raised, never returned as a message.
    auto erro = [&](const std::string& arq) {
        try {
            ssl.Validar(teste::EventoS1000(), arq, msg);
        } catch (const EDFeException& e) {
            return std::string(e.what());
        }
        return std::string("(sem erro)");
    };
    EXPECT_EQ(erro(""), "Arquivo de Schema não especificado");
    EXPECT_EQ(erro("/nao/existe.xsd"), "Arquivo \r\n/nao/existe.xsd\r\nNão encontrado");
}

TEST_F(Validar, DocumentoMalFormado) {
    EXPECT_FALSE(ssl.Validar("<eSocial><aberto></eSocial>", xsd, msg));
    EXPECT_EQ(msg, "Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
}

TEST_F(Validar, DocumentoInvalidoTrazCodigoEMensagem) {
    // Unsigned: the signature the schema requires is missing.
    EXPECT_FALSE(ssl.Validar(teste::EventoS1000(), xsd, msg));
    EXPECT_TRUE(std::regex_match(msg, std::regex("^[0-9]+ - Element .*eSocial.*Missing child element.*Signature.*")))
        << msg;
    // A wrong value in the body.
    std::string xml = std::regex_replace(teste::EventoS1000(), std::regex("<classTrib>99"), "<classTrib>999");
    EXPECT_FALSE(ssl.Validar(xml, xsd, msg));
    EXPECT_NE(msg.find("classTrib"), std::string::npos) << msg;
}

TEST_F(Validar, EsquemaInvalido) {
    const std::string ruim = teste::ArquivoTemporario("ruim.xsd");
    teste::GravaArquivo(ruim, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"a\" "
                              "type=\"naoExiste\"/></xs:schema>");
    EXPECT_FALSE(ssl.Validar("<a/>", ruim, msg));
    EXPECT_EQ(msg, "Erro: Schema inválido");
}

TEST_F(Validar, DocumentoValidoEEsquemaReaproveitado) {
    const std::string simples = teste::ArquivoTemporario("simples.xsd");
    teste::GravaArquivo(simples, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"a\" "
                                 "type=\"xs:int\"/></xs:schema>");
    EXPECT_TRUE(ssl.Validar("<a>12</a>", simples, msg)) << msg;
    EXPECT_TRUE(msg.empty());
    // The compiled schema is kept: a changed file is not read again while cached...
    teste::GravaArquivo(simples, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"b\" "
                                 "type=\"xs:int\"/></xs:schema>");
    EXPECT_TRUE(ssl.Validar("<a>13</a>", simples, msg)) << msg;
    EXPECT_FALSE(ssl.Validar("<a>x</a>", simples, msg));
    // ...until the cache is emptied.
    TDFeSSLXmlSignLibXml2::EsqueceEsquemas();
    EXPECT_FALSE(ssl.Validar("<a>13</a>", simples, msg));
    EXPECT_TRUE(ssl.Validar("<b>13</b>", simples, msg)) << msg;
}

} // namespace
} // namespace tarvex
