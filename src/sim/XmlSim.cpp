/*
 * Parses outside XML into an owned libxml2 document and gives small helpers to walk and read it.
 * LeXml refuses malformed input, any document type declaration and a document with no root. The
 * walking helpers look only at element nodes, skipping text, comments and processing instructions,
 * and match by local name. Text and attribute readers copy libxml2's allocated strings into
 * std::string and free them, so callers never hold libxml2 memory. Escapa and Serializa produce
 * text for output, and IniciaXml must run before threads start parsing.
 */
#include "sim/XmlSim.h"

#include <libxml/xmlsave.h>

#include <mutex>

namespace tarvex::sim {

void IniciaXml() {
    static std::once_flag uma;
    // std::call_once makes concurrent or repeated calls run xmlInitParser exactly once.
    std::call_once(uma, [] { xmlInitParser(); });
}

namespace {
// Variadic no-op that swallows libxml2's generic error printing; the reason still comes from the
// parser context.
void SemMensagens(void*, const char*, ...) {}
} // namespace

TDoc LeXml(std::string_view texto, std::string& erro) {
    // xmlCtxtReadMemory takes an int length, so larger input is refused here rather than truncated
    // by the cast.
    if (texto.size() > static_cast<size_t>(INT32_MAX)) {
        erro = "documento grande demais";
        return nullptr;
    }
    xmlParserCtxtPtr ctx = xmlNewParserCtxt();
    if (ctx == nullptr) {
        erro = "sem memória";
        return nullptr;
    }
    // Installed before parsing so that nothing is printed to stderr while the document is read.
    xmlSetGenericErrorFunc(nullptr, SemMensagens);
    // XML_PARSE_NONET: never fetch; no XML_PARSE_NOENT/DTDLOAD/DTDATTR: entities are not expanded.
    TDoc doc(xmlCtxtReadMemory(ctx, texto.data(), static_cast<int>(texto.size()), nullptr, nullptr,
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(ctx);
        erro = "XML mal formado";
        if (e != nullptr && e->message != nullptr) {
            std::string m = e->message;
            // Trailing newlines and spaces are trimmed so the message ends the one-line reason.
            while (!m.empty() && (m.back() == '\n' || m.back() == ' '))
                m.pop_back();
            erro += " (linha " + std::to_string(e->line) + "): " + m;
        }
        // The context is freed on both paths; the returned document does not depend on it.
        xmlFreeParserCtxt(ctx);
        return nullptr;
    }
    xmlFreeParserCtxt(ctx);
    // The document is already built, and returning null frees it through TDoc; any DOCTYPE is
    // refused, even one whose internal subset defines no entity.
    if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
        erro = "declaração de tipo de documento (DTD) não é aceita";
        return nullptr;
    }
    // An input that parses but yields no root element is still refused.
    if (xmlDocGetRootElement(doc.get()) == nullptr) {
        erro = "documento sem elemento raiz";
        return nullptr;
    }
    return doc;
}

// An element with no namespace, or a null node, gives "", so callers compare namespace URIs and
// never prefixes.
std::string Ns(const xmlNode* n) {
    return n != nullptr && n->ns != nullptr && n->ns->href != nullptr ? reinterpret_cast<const char*>(n->ns->href) : "";
}

std::string Nome(const xmlNode* n) {
    return n != nullptr ? reinterpret_cast<const char*>(n->name) : "";
}

bool E(const xmlNode* n, std::string_view ns, std::string_view nome) {
    // Both the local name and the namespace URI must match exactly; an empty `ns` matches only
    // elements without a namespace.
    return n != nullptr && n->type == XML_ELEMENT_NODE && Nome(n) == nome && Ns(n) == ns;
}

xmlNode* PrimeiroFilho(const xmlNode* n) {
    if (n == nullptr) return nullptr;
    for (xmlNode* c = n->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

xmlNode* ProximoIrmao(const xmlNode* n) {
    if (n == nullptr) return nullptr;
    for (xmlNode* c = n->next; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

// Matches the local name only, in any namespace, and returns the first match in document order.
xmlNode* Filho(const xmlNode* n, std::string_view nome) {
    for (xmlNode* c = PrimeiroFilho(n); c != nullptr; c = ProximoIrmao(c))
        if (Nome(c) == nome) return c;
    return nullptr;
}

std::vector<xmlNode*> Filhos(const xmlNode* n) {
    std::vector<xmlNode*> v;
    for (xmlNode* c = PrimeiroFilho(n); c != nullptr; c = ProximoIrmao(c))
        v.push_back(c);
    return v;
}

// Each '/'-separated segment is looked up with Filho. For "a/b", Filho(n, "a") is found and then
// Filho of that for "b"; a missing step gives null. An empty path returns `n` itself, and "a/"
// stops after "a" because the rest becomes empty.
xmlNode* Caminho(const xmlNode* n, std::string_view caminho) {
    const xmlNode* atual = n;
    while (atual != nullptr && !caminho.empty()) {
        const size_t barra = caminho.find('/');
        const std::string_view parte = caminho.substr(0, barra);
        atual = Filho(atual, parte);
        caminho = barra == std::string_view::npos ? std::string_view{} : caminho.substr(barra + 1);
    }
    return const_cast<xmlNode*>(atual);
}

std::string Texto(const xmlNode* n) {
    if (n == nullptr) return "";
    // xmlNodeGetContent joins the text of every descendant, so an element with children gives all
    // their text run together.
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t != nullptr ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

std::string TextoEm(const xmlNode* n, std::string_view caminho) {
    return Texto(Caminho(n, caminho));
}

std::string Atributo(const xmlNode* n, const char* nome) {
    if (n == nullptr) return "";
    // A missing attribute and an empty one both give "".
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    std::string s = v != nullptr ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

std::string Localizacao(const xmlNode* n) {
    std::string s;
    // Climbs while the node is an element, so it stops at the document node; each name is
    // prepended without its prefix.
    for (const xmlNode* a = n; a != nullptr && a->type == XML_ELEMENT_NODE; a = a->parent)
        s = "/" + Nome(a) + s;
    return s;
}

// Works byte by byte, so UTF-8 sequences (bytes of 0x80 and above) pass unchanged. The apostrophe
// is not escaped, so attribute values built with it go between double quotes.
std::string Escapa(std::string_view texto) {
    std::string s;
    s.reserve(texto.size());
    for (char c : texto) {
        switch (c) {
        case '&':
            s += "&amp;";
            break;
        case '<':
            s += "&lt;";
            break;
        case '>':
            s += "&gt;";
            break;
        case '"':
            s += "&quot;";
            break;
        default:
            // Control characters other than tab and line ends are not allowed in XML 1.0.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                s += ' ';
            else
                s += c;
        }
    }
    return s;
}

std::string Serializa(xmlNode* n) {
    xmlBufferPtr buf = xmlBufferCreate();
    // XML_SAVE_NO_DECL leaves out the XML declaration, so the text can be embedded in another
    // document.
    xmlSaveCtxtPtr sc = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
    xmlSaveTree(sc, n);
    // Closing the save context flushes its output into the buffer; the buffer is read only after
    // this.
    xmlSaveClose(sc);
    std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return s;
}

} // namespace tarvex::sim
