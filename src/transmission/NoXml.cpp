/*
 * Navigation over a libxml2 tree for reading returned documents. TDocumentoXml owns the parsed
 * xmlDoc; TNo is a non-owning pointer into it whose lookups compare element and attribute names
 * through MesmoNome. The typed readers all go through Texto(filho), and any absent or unreadable
 * value falls back to a default instead of failing. Carrega must succeed before Raiz returns a
 * node, and reloading or destroying the document leaves earlier TNo values dangling.
 */
#include "transmission/NoXml.h"

#include "common/Documentos.h"
#include "common/eFuncoeseSocial.h"
#include "transmission/DFeSSLXmlSignLibXml2.h"
#include "transmission/LibXml2Ptr.h"

#include <cctype>
#include <climits>

namespace tarvex {

namespace {

std::string TextoDe(const xmlChar* s) {
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// Reads n digits starting at inicio. Past the end or at a non-digit it clears ok and returns 0; ok
// is never set back to true, so several calls share one flag. E.g. "2024-03-15" at 5 with 2 gives
// 3.
int Parte(const std::string& s, std::size_t inicio, std::size_t n, bool& ok) {
    if (inicio + n > s.size()) {
        ok = false;
        return 0;
    }
    int v = 0;
    for (std::size_t i = inicio; i < inicio + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            ok = false;
            return 0;
        }
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

} // namespace

// Only single bytes are folded, so only ASCII letters match across case.
bool MesmoNome(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Null-safe; text, comment and other non-element nodes never match.
static bool ElementoChamado(xmlNode* n, std::string_view nome) {
    return n != nullptr && n->type == XML_ELEMENT_NODE && MesmoNome(reinterpret_cast<const char*>(n->name), nome);
}

TNo TNo::Filho(std::string_view nome) const {
    if (!no_) return TNo();
    for (xmlNode* c = no_->children; c; c = c->next)
        if (ElementoChamado(c, nome)) return TNo(c);
    return TNo();
}

std::vector<TNo> TNo::Filhos(std::string_view nome) const {
    std::vector<TNo> r;
    if (!no_) return r;
    for (xmlNode* c = no_->children; c; c = c->next)
        if (ElementoChamado(c, nome)) r.emplace_back(c);
    return r;
}

// Pre-order walk without recursion: descend into element children first, else move to the next
// sibling, climbing through parents when there is none.
TNo TNo::Busca(std::string_view nome) const {
    if (!no_) return TNo();
    if (ElementoChamado(no_, nome)) return *this;
    // Iterative depth-first walk: returned documents may be deep.
    xmlNode* n = no_->children;
    while (n != nullptr && n != no_) {
        if (ElementoChamado(n, nome)) return TNo(n);
        if (n->type == XML_ELEMENT_NODE && n->children) {
            n = n->children;
            continue;
        }
        // Climbing stops at no_, so the walk never leaves this subtree.
        while (n != no_ && n->next == nullptr)
            n = n->parent;
        if (n == no_) break;
        n = n->next;
    }
    return TNo();
}

std::string TNo::Texto() const {
    if (!no_) return {};
    // The content joins all descendant text into a new string, which the handle frees.
    lx::xmlCharPtrU c(xmlNodeGetContent(no_));
    return Trim(TextoDe(c.get()));
}

std::string TNo::Texto(std::string_view filho) const {
    return Filho(filho).Texto();
}

std::string TNo::Atributo(std::string_view nome) const {
    if (!no_) return {};
    for (xmlAttr* a = no_->properties; a; a = a->next)
        if (MesmoNome(reinterpret_cast<const char*>(a->name), nome)) {
            // The attribute's child nodes are joined into one value, with entity references
            // substituted.
            lx::xmlCharPtrU v(xmlNodeListGetString(no_->doc, a->children, 1));
            return TextoDe(v.get());
        }
    return {};
}

std::int64_t TNo::Inteiro(std::string_view filho) const {
    const std::string t = Texto(filho);
    // At most 18 characters, so the value stays below 10^18 and cannot overflow int64. A lone sign
    // or any non-digit gives 0, e.g. "-42" gives -42 but "4.2" gives 0.
    if (t.empty() || t.size() > 18) return 0;
    std::int64_t v = 0;
    std::size_t i = 0;
    const bool negativo = t[0] == '-';
    if (negativo || t[0] == '+') i = 1;
    if (i == t.size()) return 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return 0;
        v = v * 10 + (t[i] - '0');
    }
    return negativo ? -v : v;
}

Currency TNo::Decimal(std::string_view filho) const {
    const std::string t = Texto(filho);
    if (t.empty()) return Currency();
    return Currency::TentaParse(t, '.').value_or(Currency());
}

TDateTime TNo::Data(std::string_view filho) const {
    const std::string t = Texto(filho);
    bool ok = true;
    // Fixed positions for YYYY-MM-DD; separators are not checked. An impossible date such as
    // "2024-02-30" gives an empty TDateTime.
    const int a = Parte(t, 0, 4, ok), m = Parte(t, 5, 2, ok), d = Parte(t, 8, 2, ok);
    if (!ok || !TDateTime::DataValida(a, m, d)) return TDateTime();
    return TDateTime::Data(a, m, d);
}

TDateTime TNo::DataHora(std::string_view filho) const {
    const std::string t = Texto(filho);
    bool ok = true;
    const int a = Parte(t, 0, 4, ok), m = Parte(t, 5, 2, ok), d = Parte(t, 8, 2, ok);
    if (!ok || !TDateTime::DataValida(a, m, d)) return TDateTime();
    bool okHora = true;
    const int h = Parte(t, 11, 2, okHora), n = Parte(t, 14, 2, okHora), s = Parte(t, 17, 2, okHora);
    // A missing or out-of-range time keeps only the date, e.g. "2024-05-01T25:00:00"; anything
    // after the seconds is ignored.
    if (!okHora || h > 23 || n > 59 || s > 59) return TDateTime::Data(a, m, d);
    return TDateTime::DataHora(a, m, d, h, n, s);
}

std::string TNo::Numero(std::string_view filho, std::size_t tamanho) const {
    std::string d = SoNumeros(Texto(filho));
    if (d.empty()) return d;
    // Padding only: "1234" with tamanho 6 gives "001234", and longer values are not cut.
    if (d.size() < tamanho) d.insert(0, tamanho - d.size(), '0');
    return d;
}

std::string TNo::XmlPrimeiroFilho() const {
    if (!no_) return {};
    xmlNode* alvo = nullptr;
    for (xmlNode* c = no_->children; c && !alvo; c = c->next)
        if (c->type == XML_ELEMENT_NODE) alvo = c;
    if (!alvo) return {};
    lx::xmlDocPtrU novo(xmlNewDoc(BAD_CAST "1.0"));
    if (!novo) return {};
    // A deep copy into a new document lets the node be serialised alone; it is dumped without
    // indentation.
    xmlNode* copia = xmlDocCopyNode(alvo, novo.get(), 1);
    if (!copia) return {};
    xmlDocSetRootElement(novo.get(), copia);
    lx::xmlBufferPtrU buf(xmlBufferCreate());
    if (!buf || xmlNodeDump(buf.get(), novo.get(), copia, 0, 0) < 0) return {};
    return TextoDe(xmlBufferContent(buf.get()));
}

TDocumentoXml::TDocumentoXml() = default;

TDocumentoXml::~TDocumentoXml() {
    if (doc_) xmlFreeDoc(doc_);
}

bool TDocumentoXml::Carrega(const std::string& texto) {
    TDFeSSLXmlSignLibXml2::Inicializa();
    if (doc_) {
        xmlFreeDoc(doc_);
        doc_ = nullptr;
    }
    // xmlReadMemory takes an int length, so longer text is refused. The earlier document is freed
    // first, so a failed load leaves the object empty.
    if (texto.empty() || texto.size() > static_cast<std::size_t>(INT_MAX)) return false;
    xmlDoc* d = xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA);
    if (!d) return false;
    // A non-null intSubset means the text had a DOCTYPE.
    if (d->intSubset != nullptr || xmlDocGetRootElement(d) == nullptr) {
        xmlFreeDoc(d);
        return false;
    }
    doc_ = d;
    return true;
}

TNo TDocumentoXml::Raiz() const {
    return doc_ ? TNo(xmlDocGetRootElement(doc_)) : TNo();
}

} // namespace tarvex
