#include "support/AmbienteEventos.h"

#include "support/AmbienteTeste.h"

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
        // The program's own import of the official package.
        const std::string destino = Raiz() + "/Schemas";
        const TSaida s = Executa("'" TARVEX_BIN_DIR "/tarvex-cli' esquemas importar '" TARVEX_SHARED_DIR "/schemas' '" +
                                 destino + "'");
        if (s.codigo != 0) throw std::runtime_error("esquemas importar: " + s.texto);
        return destino + "/";
    }();
    return pasta;
}

std::string NovaPasta(const std::string& nome) {
    static int contador = 0;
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
