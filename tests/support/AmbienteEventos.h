#pragma once
// Set-up of the event tests: the official schemas imported once into a temporary schema folder
// under the program's names (<schema>-v<version>.xsd beside xmldsig-core-schema.xsd), and a
// component signing with the test employer's certificate, saving into a fresh temporary folder.
#include "transmission/TeSocialComponente.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace tarvex::teste {

// The imported schema folder (made on first call).
const std::string& PastaEsquemas();

// A new empty temporary folder, removed at the end of the test program.
std::string NovaPasta(const std::string& nome);

// A component ready to sign with empresa.pfx, schemas from PastaEsquemas(), files saved in a
// new folder, for the given layout version.
std::unique_ptr<TeSocialComponente> NovoComponente(TVersaoeSocial versao);

// What "tarvex-cli exemplos FAMILIA" wrote.
struct TSaidaFamilia {
    int codigo = 0;
    std::map<std::string, int> porEvento; // files per event code
    int arquivos = 0;                     // files in the output folder
};

// Runs "tarvex-cli exemplos FAMILIA" as a separate process with the test certificate and checks
// (GoogleTest failures) its exit code, the form of every listed line, and every listed file with
// xmllint against its official schema and with xmlsec1.
TSaidaFamilia RodaFamilia(const std::string& familia, const std::string& versao);

// Generates an example event (the official schema is checked inside), then checks (GoogleTest
// failures) that it raised no alert and that xmlsec1 verifies its signature. False when the
// generation failed.
bool GeraEConfere(TeSocialEvento& e);

// The example receipt (cited by the rectifications) is in the event's XML.
bool CitaReciboExemplo(const TeSocialEvento& e);

// The name of an (event type, indRetif, layout version) case: "S_2200_indRetif1_02_04_02".
using TCasoEvento = std::tuple<TTipoEvento, tpIndRetificacao, TVersaoeSocial>;
std::string NomeCasoEvento(const ::testing::TestParamInfo<TCasoEvento>& info);
// A case name for gtest from event texts: the hyphens of "S-1000" become underscores.
std::string NomeDeCaso(std::string texto);

} // namespace tarvex::teste
