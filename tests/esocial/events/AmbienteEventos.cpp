/*
 * Builds the on-disk setup the event tests run in: one temporary root made on first use, a schema
 * folder filled once by copying the .xsd files of two layout versions, fresh numbered subfolders,
 * and an eSocial component wired to them. Raiz and PastaEsquemas keep their paths in
 * function-local statics, so the folders are made and the schemas copied only once per process.
 */
#include "AmbienteEventos.h"

#include "transmission/AmbienteTeste.h"

#include <filesystem>
#include <stdexcept>

namespace tarvex::teste {

namespace fs = std::filesystem;

namespace {

const std::string& Raiz() {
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
        const std::string destino = Raiz() + "/Schemas";
        fs::create_directories(destino);
        for (const char* versao : {"v02_04_01", "v02_04_02"}) {
            const fs::path origem = fs::path(TARVEX_SHARED_DIR) / "schemas" / versao;
            for (const auto& arq : fs::directory_iterator(origem)) {
                if (arq.path().extension() != ".xsd") continue;
                const std::string nome = arq.path().stem().string();
                // The version goes into each schema's name so both versions can sit in one folder.
                // The signature schema keeps its own name, and the second version's copy
                // overwrites the first.
                const fs::path alvo = nome == "xmldsig-core-schema"
                                          ? fs::path(destino) / arq.path().filename()
                                          : fs::path(destino) / (nome + "-" + versao + ".xsd");
                fs::copy_file(arq.path(), alvo, fs::copy_options::overwrite_existing);
            }
        }
        return destino + "/";
    }();
    return pasta;
}

std::string NovaPasta(const std::string& nome) {
    static int contador = 0;
    // One counter serves every name, so NovoComponente's first call gives programa-1 and docs-2.
    // remove_all empties a folder left over from an earlier run before it is made again.
    const std::string p = Raiz() + "/" + nome + "-" + std::to_string(++contador);
    fs::remove_all(p);
    fs::create_directories(p);
    return p + "/";
}

std::unique_ptr<TeSocialComponente> NovoComponente(TVersaoeSocial versao) {
    auto c = std::make_unique<TeSocialComponente>(NovaPasta("programa"));
    c->SSL.SetSSLLib(TSSLLib::libWinCrypt);
    c->SSL.SetArquivoPFX(Certificado("empresa.pfx"));
    c->SSL.SetSenha(kSenhaPFX);
    c->Configuracoes.Geral.VersaoDF = versao;
    c->Configuracoes.Arquivos.SetPathSchemas(PastaEsquemas());
    c->Configuracoes.Arquivos.SetPathSalvar(NovaPasta("docs"));
    return c;
}

} // namespace tarvex::teste
