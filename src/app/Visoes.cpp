/*
 * Turns XML text into what the viewers show and lays out the printing of the validation list. The
 * three XML views parse with libxml2 and hand the root to a recursive walk (Monta, Html) or to the
 * library's formatter; on input that does not parse, the tree is empty, the HTML shows the text
 * escaped, and the indented form is the text unchanged. The printing path measures a line,
 * paginates below a header and draws through TImpressora.
 */
#include "app/Visoes.h"

#include "common/eFuncoeseSocial.h"
#include "transmission/LibXml2Ptr.h"

#include <algorithm>
#include <fstream>

namespace tarvex::app {

namespace {

std::string Texto(const xmlChar* s) {
    return s ? reinterpret_cast<const char*>(s) : "";
}

// The element holds text and no element (comments and processing instructions aside).
bool SoTexto(const xmlNode* no, std::string& texto) {
    // Text is appended as it is met, so on a false return `texto` may hold text read before the
    // first child element; callers use it only on true. An element with no text child gives false.
    bool temTexto = false;
    for (const xmlNode* f = no->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE) return false;
        if (f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE) {
            texto += Texto(f->content);
            temTexto = true;
        }
    }
    return temTexto;
}

std::string NomeQualificado(const xmlNode* no) {
    std::string nome = Texto(no->name);
    if (no->ns && no->ns->prefix) nome = Texto(no->ns->prefix) + ":" + nome;
    return nome;
}

std::string NomeAtributo(const xmlAttr* a) {
    std::string nome = Texto(a->name);
    if (a->ns && a->ns->prefix) nome = Texto(a->ns->prefix) + ":" + nome;
    return nome;
}

std::string ValorAtributo(const xmlAttr* a) {
    // xmlNodeGetContent returns a new copy of the attribute's value, freed by the smart pointer.
    lx::xmlCharPtrU v(xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a)));
    return Texto(v.get());
}

// Each element gives one row at its depth, with " = text" when it holds only text; its namespace
// declarations and attributes follow one level deeper, then its child elements. E.g. <a
// x="1"><b>2</b></a> gives (0, a), (1, [x = "1"]), (1, b = 2).
void Monta(const xmlNode* no, int nivel, std::vector<TNoArvore>& saida) {
    if (no->type != XML_ELEMENT_NODE) return;
    std::string texto;
    std::string rotulo = NomeQualificado(no);
    if (SoTexto(no, texto)) rotulo += " = " + texto;
    saida.push_back({nivel, rotulo});
    // Namespace declarations are attributes too in the document's own text.
    for (const xmlNs* ns = no->nsDef; ns; ns = ns->next) {
        std::string nome = ns->prefix ? "xmlns:" + Texto(ns->prefix) : "xmlns";
        saida.push_back({nivel + 1, "[" + nome + " = \"" + Texto(ns->href) + "\"]"});
    }
    for (const xmlAttr* a = no->properties; a; a = a->next)
        saida.push_back({nivel + 1, "[" + NomeAtributo(a) + " = \"" + ValorAtributo(a) + "\"]"});
    for (const xmlNode* f = no->children; f; f = f->next)
        Monta(f, nivel + 1, saida);
}

lx::xmlDocPtrU Le(const std::string& xml, bool recupera) {
    // NONET keeps the parser off the network, errors are not printed, and NOBLANKS drops
    // whitespace-only text so input indentation is not taken as text. RECOVER, used only for the
    // tree, lets a damaged document still show what was read.
    int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
    if (recupera) opcoes |= XML_PARSE_RECOVER;
    return lx::xmlDocPtrU(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", opcoes));
}

// Escapes the four characters that matter in HTML text and double-quoted attributes; single quotes
// are left as they are.
std::string Escapa(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char ch : s) {
        switch (ch) {
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '&':
            r += "&amp;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            r += ch;
        }
    }
    return r;
}

const char* const kCorTag = "#800000";
const char* const kCorAtributo = "#ff0000";
const char* const kCorValor = "#0000ff";
const char* const kCorTexto = "#000000";

std::string Cor(const char* cor, const std::string& texto) {
    return std::string("<span style=\"color:") + cor + "\">" + Escapa(texto) + "</span>";
}

// Comments keep their place in grey and other non-element nodes are dropped; an element with no
// children closes itself, one holding only text stays on one line with its text in bold, and any
// other prints its children two spaces deeper.
void Html(const xmlNode* no, int nivel, std::string& saida) {
    const std::string recuo(static_cast<std::size_t>(nivel) * 2, ' ');
    if (no->type == XML_COMMENT_NODE) {
        saida += recuo + Cor("#808080", "<!--" + Texto(no->content) + "-->") + "\n";
        return;
    }
    if (no->type != XML_ELEMENT_NODE) return;
    const std::string nome = NomeQualificado(no);
    saida += recuo + Cor(kCorTag, "<" + nome);
    for (const xmlNs* ns = no->nsDef; ns; ns = ns->next) {
        std::string n = ns->prefix ? "xmlns:" + Texto(ns->prefix) : "xmlns";
        saida += " " + Cor(kCorAtributo, n) + "=" + Cor(kCorValor, "\"" + Texto(ns->href) + "\"");
    }
    for (const xmlAttr* a = no->properties; a; a = a->next)
        saida += " " + Cor(kCorAtributo, NomeAtributo(a)) + "=" + Cor(kCorValor, "\"" + ValorAtributo(a) + "\"");
    std::string texto;
    if (!no->children) {
        saida += Cor(kCorTag, "/>") + "\n";
    } else if (SoTexto(no, texto)) {
        saida += Cor(kCorTag, ">") + "<b>" + Cor(kCorTexto, texto) + "</b>" + Cor(kCorTag, "</" + nome + ">") + "\n";
    } else {
        saida += Cor(kCorTag, ">") + "\n";
        for (const xmlNode* f = no->children; f; f = f->next)
            Html(f, nivel + 1, saida);
        saida += recuo + Cor(kCorTag, "</" + nome + ">") + "\n";
    }
}

} // namespace

std::vector<TNoArvore> MontaArvoreXml(const std::string& xml) {
    std::vector<TNoArvore> saida;
    // Empty input, and a document unreadable even in recovery mode, both give an empty tree.
    if (xml.empty()) return saida;
    auto doc = Le(xml, true);
    if (!doc) return saida;
    if (const xmlNode* raiz = xmlDocGetRootElement(doc.get())) Monta(raiz, 0, saida);
    return saida;
}

std::string XmlParaHtml(const std::string& xml) {
    std::string corpo;
    // Parsed strictly: text that is not well-formed is shown escaped, as plain text.
    auto doc = xml.empty() ? nullptr : Le(xml, false);
    const xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (raiz)
        Html(raiz, 0, corpo);
    else
        corpo = Escapa(xml);
    return "<html><body><pre style=\"font-family:monospace\">" + corpo + "</pre></body></html>";
}

std::string XmlIndentado(const std::string& xml) {
    auto doc = xml.empty() ? nullptr : Le(xml, false);
    // Empty or unparseable text comes back untouched.
    if (!doc) return xml;
    xmlChar* saida = nullptr;
    int tamanho = 0;
    // Format 1 asks libxml2 to indent; the buffer is the caller's, copied and then freed with
    // xmlFree.
    xmlDocDumpFormatMemoryEnc(doc.get(), &saida, &tamanho, "UTF-8", 1);
    if (!saida) return xml;
    std::string r(reinterpret_cast<const char*>(saida), static_cast<std::size_t>(tamanho));
    xmlFree(saida);
    if (!r.empty() && r.back() == '\n') r.pop_back();
    return r;
}

// Joined with '\n' and no trailing break; an empty list gives an empty string.
std::string JuntaLinhas(const TLinhas& linhas) {
    std::string r;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i) r += '\n';
        r += linhas[i];
    }
    return r;
}

// Each line ends in CR LF, written in binary mode so the stream adds nothing; any failure, thrown
// or not, gives false.
bool SalvaLinhas(const TLinhas& linhas, const std::string& arquivo) noexcept {
    try {
        std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        for (const auto& l : linhas)
            f << l << "\r\n";
        return static_cast<bool>(f.flush());
    } catch (...) {
        return false;
    }
}

// 1.1 times the sample text's height, truncated, and at least 1 so pagination advances: 20 gives
// 22, 0 gives 1.
int AlturaLinhaImpressao(int alturaMy) {
    const int h = static_cast<int>(alturaMy * 1.1);
    return h < 1 ? 1 : h;
}

// Positions are offsets within the area below the header. E.g. height 10 on a 25-high area: y 0
// and 10 on page 0, then the third line needs 20+10 > 25 and opens page 1 at y 0.
std::vector<TPosicaoImpressao> PaginaLinhas(std::size_t linhas, int alturaLinha, int alturaPagina) {
    std::vector<TPosicaoImpressao> r;
    r.reserve(linhas);
    int pagina = 0, y = 0;
    for (std::size_t i = 0; i < linhas; ++i) {
        // A line that does not fit below goes to the top of the next page; the first line of a page
        // is always drawn, even on a page shorter than one line.
        if (y > 0 && y + alturaLinha > alturaPagina) {
            ++pagina;
            y = 0;
        }
        r.push_back({pagina, y});
        y += alturaLinha;
    }
    return r;
}

namespace {

// Only digits count: 14 become 12.345.678/0001-90 and 11 become 123.456.789-01; any other count
// returns the text trimmed.
std::string Pontuada(const std::string& inscricao) {
    std::string d;
    for (char ch : inscricao)
        if (ch >= '0' && ch <= '9') d.push_back(ch);
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
    if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
    return Trim(inscricao);
}

} // namespace

std::vector<std::string> LinhasCabecalho(const TCabecalhoImpressao& c, int pagina, int paginas) {
    const std::string d = Pontuada(c.inscricao);
    // Counts the digits of the formatted text: exactly 11 says CPF, anything else, an unformatted
    // value included, says CNPJ.
    const std::string tipo =
        std::count_if(d.begin(), d.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) == 11 ? "CPF" : "CNPJ";
    // Three lines: company and registration, the title with date and "página N de M" counted from
    // 1, and a blank spacer.
    return {Trim(c.empresa) + "   " + tipo + ": " + d,
            std::string(kTituloImpressao) + "   " + FormatDateTime("dd/mm/yyyy hh:nn", c.data) + "   página " +
                std::to_string(pagina + 1) + " de " + std::to_string(paginas),
            ""};
}

void ImprimeValidacoes(TControlesEventos& c, TPortaUI& porta, const std::vector<std::string>& impressoras,
                       const std::string& selecionada, bool haImpressoraAtual, TImpressora& impressora,
                       const TCabecalhoImpressao& cabecalho) {
    if (impressoras.empty()) {
        porta.Mensagem("Não há impressoras instaladas.");
        return;
    }
    ImprimeArquivoImpressora(c, porta, selecionada, haImpressoraAtual, impressora, cabecalho);
}

void ImprimeArquivoImpressora(TControlesEventos& c, TPortaUI& porta, const std::string& selecionada,
                              bool haImpressoraAtual, TImpressora& impressora, const TCabecalhoImpressao& cabecalho) {
    // Cleared first, even when nothing is printed; afterwards it gets only the failure line.
    c.xmlRecebido.clear();
    if (!haImpressoraAtual) return;
    if (selecionada.empty()) {
        porta.Mensagem("Lista de impressoras não disponível.");
        return;
    }
    try {
        impressora.Inicia(selecionada, kTituloImpressao);
        const int altura = AlturaLinhaImpressao(impressora.AlturaTexto("My"));
        // The header takes the top of every page; the list is laid out in what is left.
        const int topo = static_cast<int>(LinhasCabecalho(cabecalho, 0, 1).size()) * altura;
        const auto& linhas = c.validacoes.Linhas;
        // The list is paginated within the page height less the header; an empty list still prints
        // one page with its header.
        const auto posicoes = PaginaLinhas(linhas.size(), altura, impressora.AlturaPagina() - topo);
        const int paginas = posicoes.empty() ? 1 : posicoes.back().pagina + 1;
        auto cabeca = [&](int pagina) {
            int y = 0;
            for (const std::string& l : LinhasCabecalho(cabecalho, pagina, paginas)) {
                impressora.Desenha(kMargemImpressao, y, l);
                y += altura;
            }
        };
        cabeca(0);
        int pagina = 0;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (posicoes[i].pagina != pagina) {
                impressora.NovaPagina();
                pagina = posicoes[i].pagina;
                cabeca(pagina);
            }
            impressora.Desenha(kMargemImpressao, topo + posicoes[i].y, linhas[i]);
        }
        impressora.Termina();
    } catch (const std::exception&) {
        porta.Mensagem("Erro ao tentar imprimir ou impressora não disponivel.");
        c.xmlRecebido.push_back("Impressão finalizada com erro.");
    }
}

} // namespace tarvex::app
