/*
 * Builds the event tests' working files under one temporary root: the schema folder made by the
 * program's own import, numbered fresh folders, and components that sign with the test
 * certificate. RodaFamilia runs the command-line example generator as its own process and checks
 * each file it lists with xmllint and xmlsec1. GeraEConfere does the same checks for one event
 * generated in this process. The root and the schema folder are made on first use and kept for the
 * rest of the process, so every component and every run share one imported schema folder.
 */
#include "support/AmbienteEventos.h"

#include "esocial/exemplos/ExemplosTrabalhadores.h"
#include "support/AmbienteTeste.h"
#include "support/Executa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace tarvex::teste {

namespace fs = std::filesystem;

namespace {

const std::string& Raiz() {
    // The lambda runs only on the first call, as a static initialisation, so the root is created
    // once per process.
    static const std::string raiz = [] {
        const std::string r = ArquivoTemporario("eventos");
        fs::create_directories(r);
        return r;
    }();
    return raiz;
}

} // namespace

const std::string& PastaEsquemas() {
    static const std::string pasta = [] {
        // The program's own import of the official package.
        const std::string destino = Raiz() + "/Schemas";
        // The paths are single-quoted for the shell. A non-zero exit throws, so the first test
        // that needs the schemas fails with the import's output.
        const TSaida s = Executa("'" TARVEX_BIN_DIR "/tarvex-cli' esquemas importar '" TARVEX_SHARED_DIR "/schemas' '" +
                                 destino + "'");
        if (s.codigo != 0) throw std::runtime_error("esquemas importar: " + s.texto);
        // The trailing slash lets callers append a schema file name directly, as RodaFamilia does.
        return destino + "/";
    }();
    return pasta;
}

std::string NovaPasta(const std::string& nome) {
    // One counter serves every name, so the numbers rise across all calls: NovaPasta("programa")
    // and then NovaPasta("docs") give programa-1 and docs-2.
    static int contador = 0;
    const std::string p = Raiz() + "/" + nome + "-" + std::to_string(++contador);
    // Whatever is already at the path is removed first, so the folder is always empty on return.
    fs::remove_all(p);
    fs::create_directories(p);
    return p + "/";
}

std::unique_ptr<TeSocialComponente> NovoComponente(TVersaoeSocial versao) {
    // Each component gets its own program folder and docs folder, so components in one test never
    // share saved files.
    auto c = std::make_unique<TeSocialComponente>(NovaPasta("programa"));
    c->SSL.SetSSLLib(TSSLLib::libWinCrypt);
    c->SSL.SetArquivoPFX(Certificado("empresa.pfx"));
    c->SSL.SetSenha(kSenhaPFX);
    c->Configuracoes.Geral.VersaoDF = versao;
    c->Configuracoes.Arquivos.SetPathSchemas(PastaEsquemas());
    c->Configuracoes.Arquivos.SetPathSalvar(NovaPasta("docs"));
    return c;
}

TSaidaFamilia RodaFamilia(const std::string& familia, const std::string& versao) {
    const std::string saida = NovaPasta("saida-" + familia);
    const auto r = Executa("TARVEX_SENHA='" + std::string(kSenhaPFX) + "' '" TARVEX_BIN_DIR "/tarvex-cli' exemplos " +
                           familia + " --saida '" + saida + "' --pfx '" + Certificado("empresa.pfx") +
                           "' --esquemas '" + PastaEsquemas() + "' --versao " + versao);
    TSaidaFamilia s;
    s.codigo = r.codigo;
    EXPECT_EQ(r.codigo, 0) << r.texto;
    std::istringstream linhas(r.texto);
    std::string linha;
    // A valid line is the event code, a space, then the full path of a file in the output folder
    // named by 34 digits, the event code and a number. Groups 1 and 2 capture the code and the
    // path.
    const std::regex forma("(S-\\d{4}) (" + saida + "\\d{34}-S-\\d{4}-\\d+\\.xml)");
    while (std::getline(linhas, linha)) {
        std::smatch m;
        // A line of any other form is reported as a failure and skipped, so its file is neither
        // counted nor validated.
        if (!std::regex_match(linha, m, forma)) {
            ADD_FAILURE() << linha;
            continue;
        }
        ++s.porEvento[m[1].str()];
        const TTipoEvento tipo = ValorDe<TTipoEvento>(m[1].str());
        // The name follows the import's naming, <schema>-v<version>.xsd, in the shared schema
        // folder.
        const std::string esquema = PastaEsquemas() + TextoSchema(SchemaEvento(tipo)) + "-v" + versao + ".xsd";
        const auto valida = Executa("xmllint --noout --schema '" + esquema + "' '" + m[2].str() + "'");
        EXPECT_EQ(valida.codigo, 0) << valida.texto;
        EXPECT_EQ(VerificaAssinatura(LeArquivo(m[2].str())).codigo, 0) << m[2].str();
    }
    // This counts every entry in the folder, listed or not, so a test can compare it with the sum
    // of porEvento.
    s.arquivos = static_cast<int>(
        std::distance(std::filesystem::directory_iterator(saida), std::filesystem::directory_iterator{}));
    return s;
}

bool GeraEConfere(TeSocialEvento& e) {
    // The exception is caught so the failure is recorded with the generator's ArquivoFormatoXML
    // and the test goes on.
    try {
        e.GerarXML();
    } catch (const std::exception& x) {
        ADD_FAILURE() << x.what() << "\n" << e.Gerador.ArquivoFormatoXML;
        return false;
    }
    // The first alert is streamed only when the check fails, that is, when the list has at least
    // one entry.
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty()) << e.Gerador.ListaDeAlertas.front();
    auto r = VerificaAssinatura(e.XML());
    EXPECT_EQ(r.codigo, 0) << r.texto;
    return true;
}

bool CitaReciboExemplo(const TeSocialEvento& e) {
    return e.XML().find(std::string("<nrRecibo>") + RECIBO_EXEMPLO + "</nrRecibo>") != std::string::npos;
}

std::string NomeDeCaso(std::string texto) {
    // For example "S-1000" becomes "S_1000", since gtest names allow only letters, digits and
    // underscores.
    std::replace(texto.begin(), texto.end(), '-', '_');
    return texto;
}

std::string NomeCasoEvento(const ::testing::TestParamInfo<TCasoEvento>& info) {
    return NomeDeCaso(TextoDe(std::get<0>(info.param)) + "_indRetif" + TextoDe(std::get<1>(info.param)) + "_" +
                      TextoDe(std::get<2>(info.param)));
}

} // namespace tarvex::teste
