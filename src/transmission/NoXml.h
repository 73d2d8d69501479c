#pragma once
// A read-only view of a returned XML document for the return readers: elements are found by their
// local name without regard to letter case or namespace prefix ("NS2:retornoEvento" answers to
// "retornoevento"), so documents that differ only in prefixes or case read the same. The document
// is parsed by libxml2 without network access; a document with a DTD is refused, so no external
// entity is ever loaded. A TNo is valid while its TDocumentoXml lives.
#include "common/Currency.h"
#include "common/TDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;
struct _xmlDoc;

namespace tarvex {

class TNo {
public:
    TNo() = default;
    explicit TNo(_xmlNode* no) : no_(no) {}
    explicit operator bool() const { return no_ != nullptr; }

    // First child element with the local name; an empty TNo when none.
    TNo Filho(std::string_view nome) const;
    // Every child element with the local name, in document order.
    std::vector<TNo> Filhos(std::string_view nome) const;
    // This element or the first descendant (document order) with the local name.
    TNo Busca(std::string_view nome) const;

    // Trimmed text content of this element / of its first child `filho` (empty when absent).
    std::string Texto() const;
    std::string Texto(std::string_view filho) const;
    // Attribute value by local name, case ignored; empty when absent.
    std::string Atributo(std::string_view nome) const;

    // Typed child values; absent or unreadable values give 0 / zero / an empty date.
    std::int64_t Inteiro(std::string_view filho) const;
    Currency Decimal(std::string_view filho) const;
    TDateTime Data(std::string_view filho) const;     // YYYY-MM-DD
    TDateTime DataHora(std::string_view filho) const; // YYYY-MM-DDThh:mm:ss[...]
    // The digits of a numeric identifier, left-padded with zeros to `tamanho` (an xs:long loses them).
    std::string Numero(std::string_view filho, std::size_t tamanho) const;

    // The first child element as a document of its own (namespaces in scope declared on its root).
    std::string XmlPrimeiroFilho() const;

private:
    _xmlNode* no_ = nullptr;
};

class TDocumentoXml {
public:
    TDocumentoXml();
    ~TDocumentoXml();
    TDocumentoXml(const TDocumentoXml&) = delete;
    TDocumentoXml& operator=(const TDocumentoXml&) = delete;

    // False when the text is not a well-formed document (or carries a DTD).
    bool Carrega(const std::string& texto);
    TNo Raiz() const;

private:
    _xmlDoc* doc_ = nullptr;
};

// Case-insensitive ASCII comparison of element names.
bool MesmoNome(std::string_view a, std::string_view b);

} // namespace tarvex
