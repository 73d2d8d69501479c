#pragma once
// What the read-only views of the main window show, without widgets: the XML tree as the window
// draws it (one line per element and attribute, with its depth), a readable coloured rendering of
// an XML document (HTML for a text browser), the scratch copies of the last XML sent and received,
// and the printing of the validation list (job title, line height, page breaks) over a small
// printer interface the window implements with its toolkit. Not thread-safe.
#include "app/TControlesEventos.h"
#include "app/TPortaUI.h"
#include "common/TDateTime.h"

#include <string>
#include <vector>

namespace tarvex::app {

// One node of the XML tree view: its depth (0 = the document element) and its text.
struct TNoArvore {
    int nivel = 0;
    std::string texto;
    bool operator==(const TNoArvore&) const = default;
};

// The tree of an XML document in document order (parent before children). Only elements are
// rendered: name, or name + " = " + text for an element that holds only text; then one child per
// attribute, "[" + name + " = " + '"' + value + '"' + "]"; then the child elements. Malformed XML
// gives the nodes read before the fault (libxml2's recovery), never an exception.
std::vector<TNoArvore> MontaArvoreXml(const std::string& xml);

// The document indented, with tags, attribute names, values and text in distinct colours, as HTML
// for a text browser. Text that is not well-formed XML is shown escaped as it is.
std::string XmlParaHtml(const std::string& xml);

// The document as text, one element per line and indented, for reading only (what was signed and
// saved keeps its own bytes). Text that is not well-formed XML comes back as it is.
std::string XmlIndentado(const std::string& xml);

// A grid's content: column titles, each row's texts, and each row's key.
struct TGrade {
    std::vector<std::string> colunas;
    std::vector<std::vector<std::string>> linhas;
    std::vector<long long> chaves;
};

// The lines of a memo as one text, "\n" between lines.
std::string JuntaLinhas(const TLinhas& linhas);

// Saves the lines of a memo to a file (the scratch copies the browser views read). False on any
// failure; never raises.
bool SalvaLinhas(const TLinhas& linhas, const std::string& arquivo) noexcept;

// The printer as the printing routine needs it. Sizes are in the device's units.
class TImpressora {
public:
    virtual ~TImpressora() = default;
    // Selects the printer by name and begins a job with the title. Raises on failure.
    virtual void Inicia(const std::string& impressora, const std::string& titulo) = 0;
    virtual int AlturaTexto(const std::string& texto) = 0;
    virtual int AlturaPagina() = 0;
    virtual void Desenha(int x, int y, const std::string& texto) = 0;
    virtual void NovaPagina() = 0;
    virtual void Termina() = 0;
};

constexpr const char* kTituloImpressao = "Validações do Tarvex";
constexpr int kMargemImpressao = 50;

// Line height: the text height of "My" times 1.1, truncated (at least 1).
int AlturaLinhaImpressao(int alturaMy);
// Page (from 0) and y of every line. A line that would cross the bottom edge starts the next page at
// the top, so no line is cut and no empty page is left at the end.
struct TPosicaoImpressao {
    int pagina = 0;
    int y = 0;
    bool operator==(const TPosicaoImpressao&) const = default;
};
std::vector<TPosicaoImpressao> PaginaLinhas(std::size_t linhas, int alturaLinha, int alturaPagina);

// What every printed page of the validation list carries at its top: the company, its CNPJ (or CPF),
// the date and time of printing, "página N de M", then a blank line.
struct TCabecalhoImpressao {
    std::string empresa;
    std::string inscricao; // digits: 14 a CNPJ, 11 a CPF; shown with their punctuation
    TDateTime data;
};
// The header's lines of page `pagina` (from 0) of `paginas`.
std::vector<std::string> LinhasCabecalho(const TCabecalhoImpressao& c, int pagina, int paginas);

// "Imprimir" of the "Validações" page. `impressoras`: the installed printers; `selecionada`: the
// printer chosen in "Impressora:" ("" = none); `haImpressoraAtual`: the system has a default
// printer. Messages go through the port; on a failure xmlRecebido gets "Impressão finalizada com
// erro.".
void ImprimeValidacoes(TControlesEventos& c, TPortaUI& porta, const std::vector<std::string>& impressoras,
                       const std::string& selecionada, bool haImpressoraAtual, TImpressora& impressora,
                       const TCabecalhoImpressao& cabecalho);
void ImprimeArquivoImpressora(TControlesEventos& c, TPortaUI& porta, const std::string& selecionada,
                              bool haImpressoraAtual, TImpressora& impressora, const TCabecalhoImpressao& cabecalho);

} // namespace tarvex::app
