/*
 * Finds XSD files under a root folder and validates libxml2 documents against them. ArquivoLote
 * and ArquivoEvento turn a file name, or an event and a version, into a path by searching fixed
 * places, and they remember found paths in arquivos_ under travaArquivos_. Valida then has
 * Compilado compile each schema once and keep it in compilados_ under trava_ until destruction.
 * Each validation uses a fresh context and gathers messages through Coleta.
 */
#include "sim/TEsquemasSim.h"

#include "sim/XmlSim.h"

#include <libxml/xmlschemas.h>

#include <filesystem>

namespace tarvex::sim {

namespace fs = std::filesystem;

// Trailing slashes are dropped, but a lone "/" is kept: "/xsd//" becomes "/xsd".
TEsquemasSim::TEsquemasSim(std::string pasta) : pasta_(std::move(pasta)) {
    while (pasta_.size() > 1 && pasta_.back() == '/')
        pasta_.pop_back();
}

TEsquemasSim::~TEsquemasSim() {
    for (auto& [_, s] : compilados_)
        xmlSchemaFree(s);
}

std::string TEsquemasSim::Conhecido(const std::string& chave) const {
    std::lock_guard<std::mutex> g(travaArquivos_);
    const auto it = arquivos_.find(chave);
    return it != arquivos_.end() ? it->second : "";
}

// emplace leaves an existing entry unchanged; the path passed in is returned either way.
std::string TEsquemasSim::Lembra(const std::string& chave, std::string arquivo) const {
    // Only files found are kept: a missing one is looked for again next time.
    if (!arquivo.empty()) {
        std::lock_guard<std::mutex> g(travaArquivos_);
        arquivos_.emplace(chave, arquivo);
    }
    return arquivo;
}

// Looks in pasta/lote/<subfolder> in the listed order, then in pasta itself; the result is empty
// when no place holds the file.
std::string TEsquemasSim::ArquivoLote(const std::string& arquivo) const {
    if (std::string c = Conhecido(arquivo); !c.empty()) return c;
    static const char* subpastas[] = {"Envio", "RetornoEnvio", "Consulta", "RetornoProcessamento", "RetornoEvento"};
    for (const char* s : subpastas) {
        const fs::path p = fs::path(pasta_) / "lote" / s / arquivo;
        if (fs::exists(p)) return Lembra(arquivo, p.string());
    }
    const fs::path plano = fs::path(pasta_) / arquivo;
    return Lembra(arquivo, fs::exists(plano) ? plano.string() : "");
}

// Uses the key "versao/evento" and looks first for pasta/versao/evento.xsd, then for
// pasta/evento-versao.xsd.
std::string TEsquemasSim::ArquivoEvento(const std::string& evento, const std::string& versao) const {
    const std::string chave = versao + "/" + evento;
    if (std::string c = Conhecido(chave); !c.empty()) return c;
    const fs::path oficial = fs::path(pasta_) / versao / (evento + ".xsd");
    if (fs::exists(oficial)) return Lembra(chave, oficial.string());
    const fs::path plano = fs::path(pasta_) / (evento + "-" + versao + ".xsd");
    return Lembra(chave, fs::exists(plano) ? plano.string() : "");
}

namespace {
void Ignora(void*, const char*, ...) {}

struct TColetor {
    std::string texto;
    std::string local;
    int n = 0;
};

// Notes the location of the first error when it sits on an element, keeps the text of at most five
// messages joined by " | " with trailing newlines and spaces trimmed, and still counts the rest.
void Coleta(void* dados, xmlErrorPtr e) {
    auto* c = static_cast<TColetor*>(dados);
    if (e == nullptr || e->message == nullptr) return;
    if (c->n == 0 && e->node != nullptr && static_cast<xmlNode*>(e->node)->type == XML_ELEMENT_NODE)
        c->local = Localizacao(static_cast<xmlNode*>(e->node));
    if (++c->n > 5) return;
    std::string m = e->message;
    while (!m.empty() && (m.back() == '\n' || m.back() == ' '))
        m.pop_back();
    if (!c->texto.empty()) c->texto += " | ";
    c->texto += m;
}
} // namespace

// A schema that fails to load is not cached, so each call tries it again; parser messages are
// silenced and only the path is reported.
xmlSchema* TEsquemasSim::Compilado(const std::string& arquivo, std::string& erro) {
    std::lock_guard<std::mutex> g(trava_);
    auto it = compilados_.find(arquivo);
    if (it != compilados_.end()) return it->second;
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(arquivo.c_str());
    if (pc == nullptr) {
        erro = "esquema não encontrado: " + arquivo;
        return nullptr;
    }
    xmlSchemaSetParserErrors(pc, Ignora, Ignora, nullptr);
    xmlSchema* s = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    if (s == nullptr) {
        erro = "esquema inválido: " + arquivo;
        return nullptr;
    }
    compilados_[arquivo] = s;
    return s;
}

// Any nonzero result of xmlSchemaValidateDoc counts as a failure, with a generic text when no
// message was collected; `local` may be null and is written only on failure.
bool TEsquemasSim::Valida(xmlDoc* doc, const std::string& arquivo, std::string& erro, std::string* local) {
    if (arquivo.empty()) {
        erro = "esquema não encontrado";
        return false;
    }
    xmlSchema* s = Compilado(arquivo, erro);
    if (s == nullptr) return false;
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
    if (vc == nullptr) {
        erro = "sem memória";
        return false;
    }
    TColetor c;
    xmlSchemaSetValidStructuredErrors(vc, Coleta, &c);
    const int r = xmlSchemaValidateDoc(vc, doc);
    xmlSchemaFreeValidCtxt(vc);
    if (r == 0) return true;
    erro = c.texto.empty() ? "documento não confere com o esquema" : c.texto;
    if (local != nullptr) *local = c.local;
    return false;
}

} // namespace tarvex::sim
