/*
 * Signs XML with an enveloped XML-DSig signature and validates XML against XSD schemas, using
 * libxml2 for trees and canonicalisation and OpenSSL for digests. Assinar parses the text, strips
 * old signatures and line breaks, digests the canonical referenced subtree (or the whole
 * document), appends a Signature built from a template, signs its canonical SignedInfo, and
 * serialises without line breaks. Validar keeps compiled schemas in a process-wide cache keyed by
 * absolute path under a mutex and reports the first error; VerificaDocumento re-parses a refused
 * text to say where and why. Each entry point calls Inicializa first.
 */
#include "transmission/DFeSSLXmlSignLibXml2.h"

#include "transmission/CertificadoChave.h"
#include "transmission/DFeSSL.h"
#include "transmission/EDFeException.h"
#include "transmission/LibXml2Ptr.h"

#include <algorithm>
#include <filesystem>
#include <libxml/c14n.h>
#include <libxml/xmlIO.h>
#include <map>
#include <memory>
#include <mutex>

namespace tarvex {

namespace {

// Namespace of the signature elements and prefix of the enveloped-signature transform URI.
constexpr const char* kDSig = "http://www.w3.org/2000/09/xmldsig#";
// Canonical XML 1.0 without comments, matching the XML_C14N_1_0 mode used in Canonico.
constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
// Shared by Assinar and Validar for a text that LeDocumento refuses.
constexpr const char* kErroParse = "Erro: Falha ao interpretar o XML \"xmlParseDoc\"";

// Parsing: no network, no DTD loading, no entity substitution, no noise on stderr.
constexpr int kOpcoesParse = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The error callbacks take a const error from libxml2 2.12 on.
#if LIBXML_VERSION >= 21200
using TErroXml = const xmlError*;
#else
using TErroXml = xmlError*;
#endif

// No-op handlers installed so that libxml2 writes nothing to stderr.
void SemMensagens(void*, const char*, ...) {}
void SemMensagensEstruturadas(void*, TErroXml) {}

// Reinterpreting casts between char and xmlChar strings; nothing is copied.
const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}
const char* C(const xmlChar* s) {
    return reinterpret_cast<const char*>(s);
}

std::string MinusculasXml(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "ns:evtX" gives "evtX"; a name without ':' is returned unchanged. Element lookups here compare
// local names only.
std::string NomeLocal(const std::string& nome) {
    auto p = nome.find(':');
    return p == std::string::npos ? nome : nome.substr(p + 1);
}

// A document from text; null when it is not well-formed or carries a DTD.
lx::xmlDocPtrU LeDocumento(const std::string& xml) {
    // kOpcoesParse has neither entity substitution nor DTD loading, and a document carrying a DTD
    // is dropped just below.
    lx::xmlDocPtrU doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, kOpcoesParse));
    if (doc && (doc->intSubset != nullptr || doc->extSubset != nullptr)) doc.reset();
    // Also null without a root element, so callers can use the root without checking.
    if (doc && xmlDocGetRootElement(doc.get()) == nullptr) doc.reset();
    return doc;
}

// True for an element whose local name matches and, when ns is given, whose namespace URI matches;
// with ns null, any namespace or none matches.
bool Chama(xmlNodePtr n, const std::string& local, const char* ns = nullptr) {
    if (n == nullptr || n->type != XML_ELEMENT_NODE || local != C(n->name)) return false;
    if (ns == nullptr) return true;
    return n->ns != nullptr && std::string(ns) == C(n->ns->href);
}

// Depth-first, pre-order: the first match is returned, raiz itself included. Recursion depth
// follows the nesting depth.
xmlNodePtr Procura(xmlNodePtr raiz, const std::string& local, const char* ns = nullptr) {
    if (raiz == nullptr) return nullptr;
    if (Chama(raiz, local, ns)) return raiz;
    for (xmlNodePtr f = raiz->children; f != nullptr; f = f->next)
        if (xmlNodePtr r = Procura(f, local, ns)) return r;
    return nullptr;
}

// Only direct children are removed; next is saved before f is freed so the walk can continue.
void RemoveAssinaturasFilhas(xmlNodePtr pai) {
    if (pai == nullptr) return;
    for (xmlNodePtr f = pai->children; f != nullptr;) {
        xmlNodePtr proximo = f->next;
        if (Chama(f, "Signature", kDSig)) {
            xmlUnlinkNode(f);
            xmlFreeNode(f);
        }
        f = proximo;
    }
}

// Line breaks inside text would be cut from the serialised output after the digest is made; take
// them out of the tree first so that the signed text and the digest agree.
void RemoveQuebrasDeLinha(xmlNodePtr n) {
    // Walks siblings and recurses into elements. Attribute values are not in the children list and
    // keep their breaks.
    for (; n != nullptr; n = n->next) {
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE || n->type == XML_PI_NODE ||
             n->type == XML_COMMENT_NODE) &&
            n->content != nullptr) {
            std::string s = C(n->content);
            if (s.find_first_of("\r\n") != std::string::npos) {
                // For example, "a\r\nb" becomes "ab".
                s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }), s.end());
                xmlNodeSetContent(n, X(s.c_str()));
            }
        }
        if (n->type == XML_ELEMENT_NODE) RemoveQuebrasDeLinha(n->children);
    }
}

// Visibility callback for xmlC14NExecute: 1 when the node is raiz or lies under it. For a
// namespace declaration, the element passed as pai is tested instead.
int NoDaSubArvore(void* raiz, xmlNodePtr no, xmlNodePtr pai) {
    xmlNodePtr n = (no == nullptr || no->type == XML_NAMESPACE_DECL) ? pai : no;
    for (; n != nullptr; n = n->parent)
        if (n == static_cast<xmlNodePtr>(raiz)) return 1;
    return 0;
}

// Canonical XML 1.0 without comments of the whole document (raiz null) or of one subtree, in the
// document's namespace context. Throws with the transform text.
std::string Canonico(xmlDocPtr doc, xmlNodePtr raiz) {
    // No encoder, so the canonical bytes stay UTF-8.
    xmlOutputBufferPtr saida = xmlAllocOutputBuffer(nullptr);
    if (saida == nullptr) throw EDFeException("Erro ao aplicar transformação C14N");
    int r = xmlC14NExecute(doc, raiz != nullptr ? NoDaSubArvore : nullptr, raiz, XML_C14N_1_0, nullptr, 0, saida);
    std::string texto;
    // The content is copied before the buffer is closed, since closing frees it.
    if (r >= 0) texto.assign(C(xmlOutputBufferGetContent(saida)), xmlOutputBufferGetSize(saida));
    xmlOutputBufferClose(saida);
    if (r < 0) throw EDFeException("Erro ao aplicar transformação C14N");
    return texto;
}

// The URIs written into SignedInfo and the OpenSSL digest that must agree with them.
struct TAlgoritmos {
    const char* assinatura;
    const char* resumo;
    const EVP_MD* md;
};

// Any other value, MD5 and SHA included, falls back to RSA-SHA1.
TAlgoritmos Algoritmos(TSSLDgst dgst) {
    switch (dgst) {
    case TSSLDgst::dgstSHA256:
        return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256",
                EVP_sha256()};
    case TSSLDgst::dgstSHA512:
        return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512",
                EVP_sha512()};
    default:
        return {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1", EVP_sha1()};
    }
}

// Base64 of the raw digest: 32 bytes for SHA-256 give 44 characters.
std::string Resumo(const EVP_MD* md, const std::string& dados) {
    unsigned char h[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(dados.data(), dados.size(), h, &n, md, nullptr) != 1)
        throw EDFeException("Erro ao calcular o resumo do XML");
    return Base64(h, n);
}

// The quoted value that follows the first `IdAttr=` of the text (case-sensitive).
std::string ReferenciaURI(const std::string& xml, const std::string& idAttr) {
    if (idAttr.empty()) return {};
    // Searches the raw text, not the tree, so the first occurrence anywhere wins. With IdAttr
    // "Id", `<evt Id="ID1">` gives "ID1"; an empty IdAttr or no match gives "".
    auto p = xml.find(idAttr + "=");
    if (p == std::string::npos) return {};
    p += idAttr.size() + 1;
    // Spaces and tabs may sit between '=' and the quote; any other character makes the result "".
    while (p < xml.size() && (xml[p] == ' ' || xml[p] == '\t'))
        ++p;
    if (p >= xml.size() || (xml[p] != '"' && xml[p] != '\'')) return {};
    // The closing quote must be the same kind as the opening one.
    auto fim = xml.find(xml[p], p + 1);
    if (fim == std::string::npos) return {};
    return xml.substr(p + 1, fim - p - 1);
}

std::string Serializa(xmlDocPtr doc) {
    lx::xmlBufferPtrU buf(xmlBufferCreate());
    // XML_SAVE_NO_EMPTY writes an empty element as a start and end tag pair, e.g. <a></a> rather
    // than <a/>.
    xmlSaveCtxtPtr ctx = buf ? xmlSaveToBuffer(buf.get(), "UTF-8", XML_SAVE_NO_EMPTY) : nullptr;
    if (ctx == nullptr) throw EDFeException("Erro ao gravar o XML assinado");
    long r = xmlSaveDoc(ctx, doc);
    xmlSaveClose(ctx);
    if (r < 0) throw EDFeException("Erro ao gravar o XML assinado");
    // The length comes from the buffer, so the copy does not stop at an embedded NUL.
    return std::string(C(xmlBufferContent(buf.get())), static_cast<size_t>(xmlBufferLength(buf.get())));
}

std::string SemDeclaracao(const std::string& xml) {
    // Removes a leading declaration plus the CR/LF right after it; any other text is returned
    // unchanged.
    if (xml.rfind("<?xml", 0) != 0) return xml;
    auto fim = xml.find("?>");
    if (fim == std::string::npos) return xml;
    auto resto = fim + 2;
    while (resto < xml.size() && (xml[resto] == '\r' || xml[resto] == '\n'))
        ++resto;
    return xml.substr(resto);
}

// The shared_ptr keeps a schema alive for a validation still running after EsqueceEsquemas has
// cleared the map.
struct TCacheEsquemas {
    std::mutex trava;
    std::map<std::string, std::shared_ptr<xmlSchema>> esquemas;
};
TCacheEsquemas& Cache() {
    static auto* cache = new TCacheEsquemas(); // outlives every caller; reachable at exit
    return *cache;
}

// Filled by GuardaPrimeiroErro; later errors leave it unchanged.
struct TPrimeiroErro {
    bool tem = false;
    int codigo = 0;
    int linha = 0;
    std::string mensagem;
};
void GuardaPrimeiroErro(void* dados, TErroXml e) {
    auto* p = static_cast<TPrimeiroErro*>(dados);
    // Warnings below XML_ERR_ERROR are skipped, and once an error is held, the rest are ignored.
    if (p->tem || e == nullptr || e->level < XML_ERR_ERROR) return;
    p->tem = true;
    p->codigo = e->code;
    p->linha = e->line;
    p->mensagem = e->message != nullptr ? e->message : "";
    while (!p->mensagem.empty() && (p->mensagem.back() == '\n' || p->mensagem.back() == '\r'))
        p->mensagem.pop_back();
}

std::string SemQuebraFinal(std::string s) {
    // Trailing spaces go too.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

// What a libxml2 error means, in the operator's words. The message's own "Element 'x': " names the
// element; it is kept in front of the text.
std::string TraduzErro(int codigo, const std::string& mensagem) {
    std::string elemento;
    // For "Element 'nrInsc': ..." this gives "elemento 'nrInsc': ". substr(8, fim - 7) runs from
    // the opening quote to the closing one, inclusive.
    if (mensagem.rfind("Element '", 0) == 0) {
        auto fim = mensagem.find("'", 9);
        if (fim != std::string::npos) elemento = "elemento " + mensagem.substr(8, fim - 7) + ": ";
    }
    // "... Expected is ( a, b )." gives " (esperado: ( a, b ))": trailing dots and spaces are cut.
    auto esperado = [&]() -> std::string {
        auto p = mensagem.find("Expected is ");
        if (p == std::string::npos) return {};
        std::string e = mensagem.substr(p + 12);
        while (!e.empty() && (e.back() == '.' || e.back() == ' '))
            e.pop_back();
        return " (esperado: " + e + ")";
    };
    switch (codigo) {
    case XML_ERR_DOCUMENT_EMPTY:
        return "o documento está vazio";
    case XML_ERR_DOCUMENT_END:
    case XML_ERR_EXTRA_CONTENT:
        return "há conteúdo depois do fim do elemento raiz";
    case XML_ERR_TAG_NAME_MISMATCH:
        return "a marca de fechamento não corresponde à de abertura";
    case XML_ERR_TAG_NOT_FINISHED:
        return "um elemento não foi fechado";
    case XML_ERR_GT_REQUIRED:
        return "falta o '>' que fecha a marca";
    case XML_ERR_LTSLASH_REQUIRED:
    case XML_ERR_NAME_REQUIRED:
    case XML_ERR_DOCUMENT_START:
        return "marca mal formada";
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_LT_IN_ATTRIBUTE:
    case XML_ERR_STRING_NOT_STARTED:
    case XML_ERR_STRING_NOT_CLOSED:
        return "atributo mal formado";
    case XML_ERR_ATTRIBUTE_REDEFINED:
        return "atributo repetido no mesmo elemento";
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
        return "caractere inválido (o arquivo deve estar em UTF-8)";
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
        return "'&' sem uma referência válida (escreva &amp;)";
    case XML_ERR_RESERVED_XML_NAME:
        return "a declaração <?xml ...?> só pode estar no início do documento";
    case XML_NS_ERR_UNDEFINED_NAMESPACE:
        return "prefixo de namespace não declarado";
    case XML_SCHEMAV_CVC_ELT_1:
        return elemento + "o elemento raiz não é o que o esquema descreve";
    case XML_SCHEMAV_ELEMENT_CONTENT:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4:
        // The same codes cover missing and unexpected children; libxml2's text tells them apart.
        if (mensagem.find("Missing child") != std::string::npos)
            return elemento + "faltam elementos obrigatórios" + esperado();
        return elemento + "elemento não esperado nesta posição" + esperado();
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_1:
        return elemento + "o elemento deve ser vazio";
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3:
        return elemento + "texto não permitido neste elemento";
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2:
        return elemento + "atributo não permitido";
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_4:
        return elemento + "falta um atributo obrigatório";
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3:
        return elemento + "valor inválido para o tipo do campo";
    case XML_SCHEMAV_CVC_PATTERN_VALID:
        return elemento + "valor fora do formato exigido";
    case XML_SCHEMAV_CVC_ENUMERATION_VALID:
        return elemento + "valor que não está entre os permitidos";
    case XML_SCHEMAV_CVC_LENGTH_VALID:
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
        return elemento + "tamanho do valor fora do permitido";
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MINEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXEXCLUSIVE_VALID:
        return elemento + "valor fora da faixa permitida";
    case XML_SCHEMAV_CVC_TOTALDIGITS_VALID:
    case XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID:
        return elemento + "número com dígitos demais";
    default:
        break;
    }
    // Schema codes without their own wording fall in this range; anything else is treated as a
    // parse error.
    if (codigo >= XML_SCHEMAV_NOROOT && codigo <= XML_SCHEMAV_MISC) return elemento + "o documento não segue o esquema";
    return "o XML está mal formado";
}

// original keeps libxml2's text without trailing breaks; texto is its translation, which may lead
// with the element name.
TErroDocumentoXml ErroDe(int codigo, int linha, const std::string& mensagem) {
    TErroDocumentoXml e;
    e.linha = linha;
    e.codigo = codigo;
    e.original = SemQuebraFinal(mensagem);
    e.texto = TraduzErro(codigo, e.original);
    return e;
}

} // namespace

std::string TErroDocumentoXml::Descricao() const {
    std::string s = linha > 0 ? "linha " + std::to_string(linha) + ": " + texto : texto;
    if (!original.empty()) s += " (libxml2 " + std::to_string(codigo) + ": " + original + ")";
    return s;
}

std::optional<TErroDocumentoXml> TDFeSSLXmlSignLibXml2::VerificaDocumento(const std::string& xml,
                                                                          const std::string& elemento) {
    Inicializa();
    lx::xmlParserCtxtPtrU ctx(xmlNewParserCtxt());
    // A context that cannot be created yields an error with empty text.
    if (!ctx) return ErroDe(0, 0, "");
    // The first error says what went wrong; later ones follow from it. The handler is per thread
    // and goes back to silence before returning.
    TPrimeiroErro primeiro;
    // Installed only around the read and reset to silence right after, so the handler never keeps
    // a pointer to primeiro beyond this call.
    xmlSetStructuredErrorFunc(&primeiro, GuardaPrimeiroErro);
    lx::xmlDocPtrU doc(
        xmlCtxtReadMemory(ctx.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET));
    xmlSetStructuredErrorFunc(nullptr, SemMensagensEstruturadas);
    if (!doc) {
        if (primeiro.tem) return ErroDe(primeiro.codigo, primeiro.linha, primeiro.mensagem);
        // Falls back to the context's last error when the handler caught none at error level.
        const xmlError* e = xmlCtxtGetLastError(ctx.get());
        if (e == nullptr) return ErroDe(0, 0, "");
        return ErroDe(e->code, e->line, e->message != nullptr ? e->message : "");
    }
    if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
        TErroDocumentoXml e;
        // Only an internal subset has a line; an external one alone gives 0.
        e.linha = doc->intSubset != nullptr
                      ? static_cast<int>(xmlGetLineNo(reinterpret_cast<xmlNodePtr>(doc->intSubset)))
                      : 0;
        if (e.linha < 0) e.linha = 0;
        e.texto = "o documento traz uma declaração DOCTYPE (DTD), que não é aceita";
        return e;
    }
    if (xmlDocGetRootElement(doc.get()) == nullptr) return ErroDe(XML_ERR_DOCUMENT_EMPTY, 0, "");
    // Searched by local name in any namespace, anywhere under the root.
    if (!elemento.empty() && Procura(xmlDocGetRootElement(doc.get()), NomeLocal(elemento)) == nullptr) {
        TErroDocumentoXml e;
        e.texto = "o documento não tem o elemento " + NomeLocal(elemento);
        return e;
    }
    return std::nullopt;
}

void TDFeSSLXmlSignLibXml2::Inicializa() {
    // A static local is initialised once per process, even with concurrent first calls.
    static const bool feito = [] {
        xmlInitParser();
        // Schema imports and includes are read from local files only.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
        return true;
    }();
    (void)feito;
    // Error handlers are per thread in libxml2.
    thread_local bool silenciado = false;
    // The thread_local flag repeats the silencing once on each new thread.
    if (!silenciado) {
        xmlSetGenericErrorFunc(nullptr, SemMensagens);
        xmlSetStructuredErrorFunc(nullptr, SemMensagensEstruturadas);
        silenciado = true;
    }
}

std::string TDFeSSLXmlSignLibXml2::Assinar(const std::string& entrada, const std::string& docElement,
                                           const std::string& infElement, const std::string& IdSignature,
                                           const std::string& IdAttr, TSSLDgst dgst, EVP_PKEY* chave,
                                           const std::string& derBase64) {
    Inicializa();
    (void)docElement;
    // 1. Declaration.
    std::string xml = entrada;
    // The case-insensitive test covers the first 50 characters and only a double-quoted value.
    // Otherwise any declaration is replaced with a UTF-8 one so libxml2 reads the text as UTF-8,
    // and that added declaration is removed again in step 11.
    const bool tinhaUTF8 = MinusculasXml(xml.substr(0, 50)).find("encoding=\"utf-8\"") != std::string::npos;
    if (!tinhaUTF8) xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + SemDeclaracao(xml);

    // 2. Parse.
    lx::xmlDocPtrU doc = LeDocumento(xml);
    if (!doc) throw EDFeException(kErroParse);
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());

    // 3. An earlier signature goes.
    xmlNodePtr inf = Procura(raiz, NomeLocal(infElement));
    // Only Signature elements directly under infElement and under the root are removed; deeper
    // ones stay. Line breaks go before the digest so that the digest covers the text that is
    // finally written.
    RemoveAssinaturasFilhas(inf);
    RemoveAssinaturasFilhas(raiz);
    RemoveQuebrasDeLinha(raiz);

    // 4.-6. Reference and digest.
    const std::string uri = ReferenciaURI(xml, IdAttr);
    // A reference that names an id with no infElement in the tree has nothing to canonicalise.
    if (!uri.empty() && inf == nullptr) throw EDFeException("Erro ao aplicar transformação C14N");
    const TAlgoritmos alg = Algoritmos(dgst);
    // The digest is made before the Signature is added, which is what the enveloped-signature
    // transform yields at verification. With no URI, the whole document is digested.
    const std::string resumo = Resumo(alg.md, Canonico(doc.get(), uri.empty() ? nullptr : inf));

    // 7. The signature element, last child of the root.
    std::string modelo =
        std::string("<Signature xmlns=\"") + kDSig + "\"" + (IdSignature.empty() ? "" : " " + IdSignature) +
        "><SignedInfo><CanonicalizationMethod Algorithm=\"" + kC14N + "\"/><SignatureMethod Algorithm=\"" +
        alg.assinatura + "\"/><Reference URI=\"" + (uri.empty() ? "" : "#" + uri) +
        "\"><Transforms><Transform Algorithm=\"" + kDSig + "enveloped-signature\"/><Transform Algorithm=\"" + kC14N +
        "\"/></Transforms><DigestMethod Algorithm=\"" + alg.resumo +
        "\"/><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
        "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>";
    // Parsed as its own document, then deep-copied into doc so that its nodes belong to doc.
    lx::xmlDocPtrU docModelo = LeDocumento(modelo);
    if (!docModelo) throw EDFeException("Erro ao montar o elemento de assinatura");
    xmlNodePtr sig = xmlDocCopyNode(xmlDocGetRootElement(docModelo.get()), doc.get(), 1);
    // On failure the copy has no owner and is freed here; on success the root owns it.
    if (sig == nullptr || xmlAddChild(raiz, sig) == nullptr) {
        xmlFreeNode(sig);
        throw EDFeException("Erro ao montar o elemento de assinatura");
    }

    // 8. DigestValue.
    xmlNodePtr no = Procura(sig, "DigestValue", kDSig);
    if (no == nullptr) throw EDFeException("Node DigestValue não encontrado");
    xmlNodeSetContent(no, X(resumo.c_str()));

    // 9. SignatureValue over the canonical SignedInfo, in place.
    no = Procura(sig, "SignatureValue", kDSig);
    xmlNodePtr signedInfo = Procura(sig, "SignedInfo", kDSig);
    if (no == nullptr || signedInfo == nullptr) throw EDFeException("Node SignatureValue não encontrado");
    // SignedInfo is canonicalised after DigestValue is filled, and within doc, so its inherited
    // default namespace is part of the signed bytes.
    const std::string assinatura = AssinaRSA(chave, alg.md, Canonico(doc.get(), signedInfo));
    const std::string valor = Base64(reinterpret_cast<const unsigned char*>(assinatura.data()), assinatura.size());
    xmlNodeSetContent(no, X(valor.c_str()));

    // 10. Certificate.
    no = Procura(sig, "X509Certificate", kDSig);
    if (no == nullptr) throw EDFeException("X509Certificate não encontrado");
    xmlNodeSetContent(no, X(derBase64.c_str()));

    // 11. Text without line breaks.
    std::string saida = Serializa(doc.get());
    // Removed only when step 1 added it; the caller's own UTF-8 declaration stays.
    if (!tinhaUTF8) saida = SemDeclaracao(saida);
    // Drops every CR/LF of the output, including those the serializer puts between elements.
    saida.erase(std::remove_if(saida.begin(), saida.end(), [](char c) { return c == '\r' || c == '\n'; }), saida.end());
    return saida;
}

bool TDFeSSLXmlSignLibXml2::Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro) {
    return Validar(xml, arqSchema, msgErro, nullptr);
}

bool TDFeSSLXmlSignLibXml2::Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro,
                                    TErroDocumentoXml* detalhe) {
    Inicializa();
    // Cleared so that a true result leaves msgErro empty.
    msgErro.clear();
    // Here these cases return false; TDFeSSL::Validar throws for them before calling.
    if (arqSchema.empty()) {
        msgErro = "Arquivo de Schema não especificado";
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(arqSchema, ec)) {
        msgErro = "Arquivo \r\n" + arqSchema + "\r\n" + "Não encontrado";
        return false;
    }
    // The detail comes from a second parse in VerificaDocumento, done only when detalhe is
    // requested.
    lx::xmlDocPtrU doc = LeDocumento(xml);
    if (!doc) {
        msgErro = kErroParse;
        if (detalhe != nullptr) {
            auto e = VerificaDocumento(xml);
            if (e) *detalhe = *e;
        }
        return false;
    }

    std::shared_ptr<xmlSchema> esquema;
    {
        // Normalised, so "d/../x.xsd" and "x.xsd" from the same directory share one entry.
        const std::string chave = std::filesystem::absolute(arqSchema, ec).lexically_normal().string();
        auto& cache = Cache();
        // The lock is held while a schema is compiled, so two threads asking for a new schema
        // compile it once; lookups of other schemas wait meanwhile.
        std::lock_guard<std::mutex> g(cache.trava);
        auto it = cache.esquemas.find(chave);
        if (it != cache.esquemas.end()) {
            esquema = it->second;
        } else {
            lx::xmlSchemaParserCtxtPtrU pctx(xmlSchemaNewParserCtxt(chave.c_str()));
            // Failures are not cached, so the next call tries again.
            if (!pctx) {
                msgErro = "Error: não foi possivel criar um contexto de validação para o Schema";
                return false;
            }
            xmlSchemaSetParserStructuredErrors(pctx.get(), SemMensagensEstruturadas, nullptr);
            xmlSchemaPtr s = xmlSchemaParse(pctx.get());
            if (s == nullptr) {
                msgErro = "Erro: Schema inválido";
                return false;
            }
            esquema.reset(s, xmlSchemaFree);
            cache.esquemas[chave] = esquema;
        }
    }

    lx::xmlSchemaValidCtxtPtrU vctx(xmlSchemaNewValidCtxt(esquema.get()));
    if (!vctx) {
        msgErro = "Erro: Não foi possivel criar um contexto para o Schema";
        return false;
    }
    TPrimeiroErro erro;
    // GuardaPrimeiroErro keeps the first error-level message of this validation only.
    xmlSchemaSetValidStructuredErrors(vctx.get(), GuardaPrimeiroErro, &erro);
    int r = xmlSchemaValidateDoc(vctx.get(), doc.get());
    // A positive result means the document does not conform and a negative one means an internal
    // failure; both fall through to the message.
    if (r == 0) return true;
    // For example, "<code> - Element 'x': ..." with libxml2's code and text.
    if (erro.tem && !erro.mensagem.empty())
        msgErro = std::to_string(erro.codigo) + " - " + erro.mensagem;
    else
        msgErro = "Erro indefinido, ao validar o Documento com o Schema";
    if (detalhe != nullptr) {
        if (erro.tem)
            *detalhe = ErroDe(erro.codigo, erro.linha, erro.mensagem);
        else
            detalhe->texto = "o documento não segue o esquema";
    }
    return false;
}

// Clears the map; schemas still in use live until their last shared_ptr goes, and later Validar
// calls compile them again.
void TDFeSSLXmlSignLibXml2::EsqueceEsquemas() {
    auto& cache = Cache();
    std::lock_guard<std::mutex> g(cache.trava);
    cache.esquemas.clear();
}

} // namespace tarvex
