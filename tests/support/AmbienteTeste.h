#pragma once
// Shared set-up of the transmission tests: the test certificates made once per test program by
// tools/gerar-certificados-teste.sh in a temporary folder, a SoftHSM2 token holding the employer's
// key, and helpers to run the independent checkers (xmlsec1).
#include "support/Executa.h"

#include <string>

namespace tarvex::teste {

inline constexpr const char* kSenhaPFX = "senha-teste";
inline constexpr const char* kPinToken = "4321";

// Folder with the certificates (made on first call).
const std::string& PastaCertificados();
std::string Certificado(const std::string& nome); // PastaCertificados() + "/" + nome

// SOFTHSM2_CONF set to a fresh token folder with two tokens (PIN kPinToken): "tarvex" holds the
// employer's key and certificate, "segundo" the cnpjinvalido ones. Returns the module path.
const std::string& TokenSoftHSM();

std::string LeArquivo(const std::string& caminho);
void GravaArquivo(const std::string& caminho, const std::string& texto);
// A temporary file name inside the certificate folder.
std::string ArquivoTemporario(const std::string& nome);

// `xmlsec1 --verify` of the document against the test root (and intermediate), trusting only them.
TSaida VerificaAssinatura(const std::string& xml, const std::string& extra = "");

std::string Esquema(const std::string& versao, const std::string& arquivo); // ../shared/schemas/...
std::string EventoS1000();                                                  // tests/data sample
// A return document of tests/data/transmission/retornos, without its XML declaration.
std::string DocumentoRetorno(const std::string& nome);

} // namespace tarvex::teste
