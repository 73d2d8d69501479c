#pragma once
// XML helpers of the simulator: a hardened parser for outside bytes (no DTD, no entity expansion,
// no network), element lookup by namespace and local name, text escaping, and owning handles.
// Every function is thread-safe (libxml2 is initialised once by IniciaXml()).
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::sim {

struct TLiberaDoc {
    void operator()(xmlDoc* d) const noexcept { xmlFreeDoc(d); }
};
using TDoc = std::unique_ptr<xmlDoc, TLiberaDoc>;

// Once per process, before any thread parses.
void IniciaXml();

// Parses outside bytes. Refuses (returns null, with the reason in `erro`) a document that is not
// well-formed or that carries a document type declaration (so no entity is ever defined or
// expanded).
TDoc LeXml(std::string_view texto, std::string& erro);

// Namespace URI and local name of an element ("" when it has no namespace).
std::string Ns(const xmlNode* n);
std::string Nome(const xmlNode* n);
bool E(const xmlNode* n, std::string_view ns, std::string_view nome);

// First element child (any name), the next element sibling, and the first child with the local
// name (in the element's own namespace when `ns` is null).
xmlNode* PrimeiroFilho(const xmlNode* n);
xmlNode* ProximoIrmao(const xmlNode* n);
xmlNode* Filho(const xmlNode* n, std::string_view nome);
std::vector<xmlNode*> Filhos(const xmlNode* n);
// Descendant by a path of local names ("ideEvento/tpAmb"); null when missing.
xmlNode* Caminho(const xmlNode* n, std::string_view caminho);
std::string Texto(const xmlNode* n); // "" for null
std::string TextoEm(const xmlNode* n, std::string_view caminho);
std::string Atributo(const xmlNode* n, const char* nome);

// An XPath-like location of an element: /eSocial/evtTabRubrica/infoRubrica/inclusao
std::string Localizacao(const xmlNode* n);

// Text and attribute escaping for documents built by concatenation.
std::string Escapa(std::string_view texto);

// Serialises one element (with the namespaces it needs) as text.
std::string Serializa(xmlNode* n);

} // namespace tarvex::sim
