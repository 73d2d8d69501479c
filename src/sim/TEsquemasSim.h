#pragma once
// The official schemas the simulator validates with, compiled once and shared by every thread.
// The folder is the government package as published (lote/..., v02_04_01/..., v02_04_02/...);
// a folder of the program's own layout (<schema>-v02_04_0N.xsd, EnvioLoteEventos-v1_1_1.xsd side
// by side) is accepted too.
#include <libxml/tree.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

typedef struct _xmlSchema xmlSchema;

namespace tarvex::sim {

class TEsquemasSim {
public:
    explicit TEsquemasSim(std::string pasta);
    ~TEsquemasSim();
    TEsquemasSim(const TEsquemasSim&) = delete;
    TEsquemasSim& operator=(const TEsquemasSim&) = delete;

    // Batch package schemas by file name ("EnvioLoteEventos-v1_1_1.xsd").
    std::string ArquivoLote(const std::string& arquivo) const;
    // Event schema of a layout ("evtInfoEmpregador", "v02_04_02"); "" when the file is missing.
    std::string ArquivoEvento(const std::string& evento, const std::string& versao) const;

    // Validates the document (or the subtree rooted at `raiz`, copied into its own document when it
    // is not the root) against the schema file. Returns true when valid; otherwise the first
    // messages in `erro` and the location of the first failing element in `local`.
    bool Valida(xmlDoc* doc, const std::string& arquivo, std::string& erro, std::string* local = nullptr);

private:
    xmlSchema* Compilado(const std::string& arquivo, std::string& erro);
    // Schema files already found, by batch file name or "<version>/<event>".
    std::string Conhecido(const std::string& chave) const;
    std::string Lembra(const std::string& chave, std::string arquivo) const;
    std::string pasta_;
    mutable std::mutex travaArquivos_;
    mutable std::map<std::string, std::string> arquivos_;
    std::mutex trava_;
    std::map<std::string, xmlSchema*> compilados_;
};

} // namespace tarvex::sim
