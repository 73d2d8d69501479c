/*
 * Supplies the files the test programs share: a temporary folder for the process, the test
 * certificates made by a generator script, and SoftHSM tokens loaded with those certificates. It
 * also has small helpers that read and write files and check signatures with xmlsec1. The
 * certificate folder and the token set are each made on first use and then reused for the rest of
 * the process.
 */
#include "support/AmbienteTeste.h"

#include "support/PastaTemporaria.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace tarvex::teste {

namespace {

TPastaTemporaria& Pasta() {
    // One temporary folder per process, made on first use; every temporary file in this file lives
    // under it.
    static TPastaTemporaria pasta("tarvex-ssl");
    return pasta;
}

} // namespace

// The certificates are made once per build tree (ctest runs every test in its own process) and
// made again when the generator script changes.
const std::string& PastaCertificados() {
    static const std::string pasta = [] {
        const std::string script = TARVEX_SOURCE_DIR "/tools/gerar-certificados-teste.sh";
        char versao[32];
        // The folder is named by the script content's hash in 16 hex digits. Editing the script
        // therefore gives a new folder, and older ones are left in place.
        std::snprintf(versao, sizeof versao, "%016zx", std::hash<std::string>{}(LeArquivo(script)));
        const std::string base = std::string(TARVEX_BIN_DIR) + "/../teste-certificados";
        const std::string destino = base + "/" + versao;
        // The pronto marker is written only after the script succeeds, so a half-made folder is
        // never taken as ready.
        if (std::filesystem::exists(destino + "/pronto")) return destino;
        std::filesystem::create_directories(base);
        std::string novo = base + "/novo-XXXXXX";
        // The script writes into a unique scratch folder, which is then renamed into place. Other
        // test processes therefore never see partial output.
        if (mkdtemp(novo.data()) == nullptr) throw std::runtime_error("mkdtemp");
        TSaida s = Executa("SENHA=" + std::string(kSenhaPFX) + " bash '" + script + "' '" + novo + "'");
        if (s.codigo != 0) throw std::runtime_error("gerar-certificados-teste.sh: " + s.texto);
        GravaArquivo(novo + "/pronto", "");
        std::error_code ec;
        std::filesystem::rename(novo, destino, ec);
        if (ec) std::filesystem::remove_all(novo, ec); // another test process got there first
        return destino;
    }();
    return pasta;
}

std::string Certificado(const std::string& nome) {
    return PastaCertificados() + "/" + nome;
}

std::string ArquivoTemporario(const std::string& nome) {
    return Pasta().Caminho().string() + "/" + nome;
}

const std::string& TokenSoftHSM() {
    // Runs once per process. Any failing command throws with its output, so a test that needs the
    // tokens fails at first use.
    static const std::string modulo = [] {
        const std::string pasta = Pasta().Caminho().string() + "/softhsm";
        std::filesystem::create_directories(pasta + "/tokens");
        GravaArquivo(pasta + "/softhsm2.conf",
                     "directories.tokendir = " + pasta + "/tokens\nobjectstore.backend = file\nlog.level = ERROR\n");
        // The variable is set in this process's environment, so the SoftHSM library and the tools
        // run below use the private token folder.
        setenv("SOFTHSM2_CONF", (pasta + "/softhsm2.conf").c_str(), 1);
        const std::string mod = "/usr/lib/softhsm/libsofthsm2.so";
        const std::string pin = kPinToken;
        const std::string c = PastaCertificados();
        auto roda = [](const std::string& cmd) {
            TSaida s = Executa(cmd);
            if (s.codigo != 0) throw std::runtime_error(cmd + ": " + s.texto);
        };
        // The first token holds empresa's key and certificate under id 01. The certificates are
        // first converted to DER for pkcs11-tool.
        roda("softhsm2-util --init-token --free --label tarvex --so-pin 87654321 --pin " + pin);
        roda("softhsm2-util --import '" + c + "/empresa.key' --token tarvex --label empresa --id 01 --pin " + pin);
        roda("openssl x509 -in '" + c + "/empresa.pem' -outform DER -out '" + pasta + "/empresa.der'");
        roda("openssl x509 -in '" + c + "/cnpjinvalido.pem' -outform DER -out '" + pasta + "/outro.der'");
        roda("pkcs11-tool --module " + mod + " --token-label tarvex --login --pin " + pin + " --write-object '" +
             pasta + "/empresa.der' --type cert --id 01 --label empresa");
        // A second token with the other certificate and its key.
        roda("softhsm2-util --init-token --free --label segundo --so-pin 87654321 --pin " + pin);
        roda("softhsm2-util --import '" + c + "/cnpjinvalido.key' --token segundo --label outro --id 02 --pin " + pin);
        roda("pkcs11-tool --module " + mod + " --token-label segundo --login --pin " + pin + " --write-object '" +
             pasta + "/outro.der' --type cert --id 02 --label outro");
        return mod;
    }();
    return modulo;
}

std::string LeArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    // Reads the whole file byte for byte. A file that cannot be opened gives an empty string.
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void GravaArquivo(const std::string& caminho, const std::string& texto) {
    // An existing file is truncated.
    std::ofstream f(caminho, std::ios::binary);
    f << texto;
}

TSaida VerificaAssinatura(const std::string& xml, const std::string& extra) {
    // Each call writes a new numbered file, so earlier ones are kept. extra goes into the command
    // unquoted, so it can carry several options.
    static int contador = 0;
    const std::string arq = ArquivoTemporario("assinado-" + std::to_string(++contador) + ".xml");
    GravaArquivo(arq, xml);
    // The root is trusted and the intermediate is only a chain link, so the signing certificate
    // must chain up to the root.
    return Executa("xmlsec1 --verify --crypto openssl --enabled-key-data x509 --trusted-pem '" +
                   Certificado("raiz.pem") + "' --untrusted-pem '" + Certificado("intermediaria.pem") + "' " + extra +
                   " '" + arq + "'");
}

std::string Esquema(const std::string& versao, const std::string& arquivo) {
    return std::string(TARVEX_SHARED_DIR) + "/schemas/" + versao + "/" + arquivo;
}

std::string EventoS1000() {
    return LeArquivo(std::string(TARVEX_SOURCE_DIR) + "/tests/data/transmission/S1000.xml");
}

std::string DocumentoRetorno(const std::string& nome) {
    std::string x = LeArquivo(std::string(TARVEX_SOURCE_DIR) + "/tests/data/transmission/retornos/" + nome);
    // A leading XML declaration is dropped so the return can be embedded in another document.
    if (x.rfind("<?xml", 0) == 0) x.erase(0, x.find("?>") + 2);
    return x;
}

} // namespace tarvex::teste
