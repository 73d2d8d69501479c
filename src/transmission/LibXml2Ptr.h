/*
 * Aliases std::unique_ptr for each libxml2 object used by this layer, so each is released by its
 * matching libxml2 free function when its handle leaves scope.
 */
#pragma once
// Owning handles for the libxml2 objects of this layer.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <memory>

namespace tarvex::lx {

// The free function is a template argument, so the deleter holds no state and each handle stays
// the size of a raw pointer.
template <auto Libera> struct Liberador {
    template <class T> void operator()(T* p) const noexcept { Libera(p); }
};

using xmlDocPtrU = std::unique_ptr<xmlDoc, Liberador<xmlFreeDoc>>;
using xmlParserCtxtPtrU = std::unique_ptr<xmlParserCtxt, Liberador<xmlFreeParserCtxt>>;
using xmlSchemaParserCtxtPtrU = std::unique_ptr<xmlSchemaParserCtxt, Liberador<xmlSchemaFreeParserCtxt>>;
using xmlSchemaPtrU = std::unique_ptr<xmlSchema, Liberador<xmlSchemaFree>>;
using xmlSchemaValidCtxtPtrU = std::unique_ptr<xmlSchemaValidCtxt, Liberador<xmlSchemaFreeValidCtxt>>;
using xmlBufferPtrU = std::unique_ptr<xmlBuffer, Liberador<xmlBufferFree>>;
using xmlNodePtrU = std::unique_ptr<xmlNode, Liberador<xmlFreeNode>>;
using xmlCharPtrU = std::unique_ptr<xmlChar, Liberador<[](xmlChar* p) { xmlFree(p); }>>;

} // namespace tarvex::lx
