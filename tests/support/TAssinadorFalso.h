#pragma once
// A signing service for fast exact-text tests of the event writers: it appends a fixed signature
// element (no cryptography) and accepts every document in the schema check (or refuses every one). TComponenteFalso is
// an event component that signs with it and saves no files. The real service (certificate, xmlsec1, official schemas)
// stays the conformance check of the event suites.
#include "esocial/TeSocialComponenteBase.h"

#include <string>

namespace tarvex::teste {

inline constexpr const char* ASSINATURA_FALSA = "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/>";

class TAssinadorFalso : public TAssinadorXML {
public:
    bool CriptoSHA256() const override { return true; }
    bool AssinaturaXMLSHA256() const override { return true; }
    void SetNameSpaceURI(const std::string& ns) override { NameSpace = ns; }

    std::string Assinar(const std::string& xml, const std::string& docElement, const std::string&,
                        const std::string&) override {
        const std::string fim = "</" + docElement + ">";
        const auto p = xml.rfind(fim);
        if (p == std::string::npos) return xml;
        return xml.substr(0, p) + ASSINATURA_FALSA + xml.substr(p);
    }

    bool Validar(const std::string&, const std::string& ArqSchema, std::string& MsgErro) override {
        UltimoSchema = ArqSchema;
        if (Recusar) MsgErro = "recusado pelo teste";
        return !Recusar;
    }

    bool Recusar = false; // the schema check fails
    std::string NameSpace;
    std::string UltimoSchema;
};

class TComponenteFalso : public TeSocialComponenteBase {
public:
    explicit TComponenteFalso(TVersaoeSocial versao = TVersaoeSocial::ve02_04_02)
        : TeSocialComponenteBase(std::string()) {
        Configuracoes.Geral.VersaoDF = versao;
        Configuracoes.Arquivos.Salvar = false;
    }
    TAssinadorXML& Assinador() override { return assinador; }
    TAssinadorFalso assinador;
};

// The fixed identifier that exact-text tests give an event before generating it.
inline constexpr const char* ID_FIXO = "ID1112223330000002026121405070900001";

} // namespace tarvex::teste
