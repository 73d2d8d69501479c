/*
 * Tests the view and printing helpers. MontaArvoreXml flattens XML into depth-tagged nodes, while
 * XmlIndentado and XmlParaHtml reformat it. PaginaLinhas and AlturaLinhaImpressao lay out printed
 * lines, and ImprimeValidacoes drives a TImpressora through a recording double. Input that does
 * not parse gives partial or unchanged output instead of throwing.
 */
#include "app/Visoes.h"
#include "app/AcoesDadosEmpresa.h"
#include "support/TPortaUIGravador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace tarvex;
using namespace tarvex::app;

namespace {

// Attributes become nodes one level below their element, in source order, written as [name =
// "value"]. An element without text shows only its name.
TEST(MontaArvoreXml, ElementoComDoisAtributosSemConteudo) {
    const auto nos = MontaArvoreXml(R"(<a><b x="1" y="dois"/></a>)");
    const std::vector<TNoArvore> esperado = {{0, "a"}, {1, "b"}, {2, "[x = \"1\"]"}, {2, "[y = \"dois\"]"}};
    EXPECT_EQ(nos, esperado);
}

// The declaration and the comment give no nodes, and &amp; is decoded. A text-only element shows
// as "name = text", and an empty pair shows its bare name.
TEST(MontaArvoreXml, TextoAtributosEFilhosEmOrdem) {
    const auto nos = MontaArvoreXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/v1\">\n"
                                    "  <evt Id=\"ID1\"><!-- c --><nmRazao>Pão &amp; Cia</nmRazao>\n"
                                    "    <vazio></vazio><grupo><cod>7</cod></grupo></evt></eSocial>");
    const std::vector<TNoArvore> esperado = {
        {0, "eSocial"},
        {1, "[xmlns = \"http://www.esocial.gov.br/schema/evt/v1\"]"},
        {1, "evt"},
        {2, "[Id = \"ID1\"]"},
        {2, "nmRazao = Pão & Cia"},
        {2, "vazio"},
        {2, "grupo"},
        {3, "cod = 7"},
    };
    EXPECT_EQ(nos, esperado);
}

// Parsing stops at the first problem and keeps the nodes built so far: the unclosed <c> still
// leaves a and b in place.
TEST(MontaArvoreXml, XmlMalFormadoFicaNoQueFoiLidoSemExcecao) {
    EXPECT_TRUE(MontaArvoreXml("").empty());
    EXPECT_TRUE(MontaArvoreXml("isto não é xml").empty());
    const auto nos = MontaArvoreXml("<a><b>1</b><c>");
    ASSERT_GE(nos.size(), 2u);
    EXPECT_EQ(nos[0].texto, "a");
    EXPECT_EQ(nos[1].texto, "b = 1");
}

// Well-formed input gains a declaration and two spaces of indent per depth, with entities kept
// escaped. Text that does not parse comes back unchanged.
TEST(XmlIndentado, UmElementoPorLinhaOuOTextoComoVeio) {
    EXPECT_EQ(
        LinhasDe(XmlIndentado("<a><b x=\"1\">3 &lt; 4</b><c/></a>")),
        (TLinhas{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<a>", "  <b x=\"1\">3 &lt; 4</b>", "  <c/>", "</a>"}));
    EXPECT_EQ(XmlIndentado("a < b"), "a < b");
    EXPECT_EQ(XmlIndentado(""), "");
}

// Attribute quotes must come out as &quot;, escaped text must stay escaped, and a child element
// must start on a new line indented by two spaces.
TEST(XmlParaHtml, EscapaERecuaSemPerderTexto) {
    const std::string h = XmlParaHtml("<a x=\"&lt;1&gt;\"><b>3 &lt; 4</b></a>");
    EXPECT_NE(h.find("&quot;&lt;1&gt;&quot;"), std::string::npos) << h;
    EXPECT_NE(h.find("3 &lt; 4"), std::string::npos) << h;
    EXPECT_NE(h.find("\n  <span"), std::string::npos) << "child indented: " << h;
    // Not XML: shown escaped as it is.
    EXPECT_NE(XmlParaHtml("a < b").find("a &lt; b"), std::string::npos);
}

struct CasoPagina {
    std::size_t linhas;
    int altura, pagina;
    int paginas; // pages used
};

class Paginacao : public ::testing::TestWithParam<CasoPagina> {};

// A row must either fit below its y or sit at y 0, so a row taller than the page still gets a page
// of its own.
TEST_P(Paginacao, NenhumaLinhaCortadaNemPaginaVazia) {
    const auto& c = GetParam();
    const auto p = PaginaLinhas(c.linhas, c.altura, c.pagina);
    ASSERT_EQ(p.size(), c.linhas);
    const int usadas = p.empty() ? 0 : p.back().pagina + 1;
    EXPECT_EQ(usadas, c.paginas);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_TRUE(p[i].y == 0 || p[i].y + c.altura <= c.pagina) << "linha " << i << " cortada";
        if (i > 0 && p[i].pagina != p[i - 1].pagina) {
            EXPECT_EQ(p[i].y, 0) << "nova página começa no topo";
        }
    }
}

// Ten rows of 10 end at 100 and fit one page; the eleventh opens a second page. At height 11 nine
// rows fit a page (99), so 25 rows use 3 pages. Rows of 200 take one page each.
INSTANTIATE_TEST_SUITE_P(Casos, Paginacao,
                         ::testing::Values(CasoPagina{0, 10, 100, 0}, CasoPagina{10, 10, 100, 1},
                                           CasoPagina{11, 10, 100, 2}, CasoPagina{25, 11, 100, 3},
                                           CasoPagina{3, 200, 100, 3}));

// The height is multiplied by 1.1 and truncated, and a zero height still gives 1.
TEST(AlturaLinha, MyVezesUmPontoUmTruncado) {
    EXPECT_EQ(AlturaLinhaImpressao(100), 110);
    EXPECT_EQ(AlturaLinhaImpressao(19), 20); // 20.9
    EXPECT_EQ(AlturaLinhaImpressao(0), 1);
}

// A printer that records what it is asked to do.
class ImpressoraGravador : public TImpressora {
public:
    void Inicia(const std::string& impressora, const std::string& titulo) override {
        if (falhaInicio) throw std::runtime_error("sem impressora");
        nome = impressora;
        this->titulo = titulo;
    }
    // Answers 19 for any sample text, so each printed line is 20 high.
    int AlturaTexto(const std::string& t) override {
        alturaPedida = t;
        return 19;
    }
    int AlturaPagina() override { return 100; }
    // The page count at the moment of the draw is the zero-based index of the page it lands on.
    void Desenha(int x, int y, const std::string& t) override { desenhos.push_back({paginas, x, y, t}); }
    void NovaPagina() override { ++paginas; }
    void Termina() override { terminou = true; }

    struct Desenho {
        int pagina, x, y;
        std::string texto;
    };
    bool falhaInicio = false, terminou = false;
    int paginas = 0;
    std::string nome, titulo, alturaPedida;
    std::vector<Desenho> desenhos;
};

// The half day makes the header show 12:00.
const TCabecalhoImpressao kCabecalho{"COMERCIAL EXEMPLO LTDA", "11222333000181",
                                     TDateTime(TDateTime::Data(2024, 6, 14).Valor() + 0.5)};

// Every page starts with the header (company, CNPJ, date, "página N de M", a blank line); the list
// goes on below it and continues at the top of the next page's list.
TEST(Impressao, ListaLongaComCabecalhoEmCadaPagina) {
    TControlesEventos c;
    for (int i = 0; i < 5; ++i)
        c.validacoes.Linhas.push_back("linha " + std::to_string(i));
    c.xmlRecebido = {"<x/>"};
    TPortaUIGravador porta;
    ImpressoraGravador imp;
    ImprimeValidacoes(c, porta, {"HP"}, "HP", true, imp, kCabecalho);
    EXPECT_TRUE(porta.eventos.empty());
    EXPECT_TRUE(c.xmlRecebido.empty());
    EXPECT_EQ(imp.titulo, "Validações do Tarvex");
    EXPECT_EQ(imp.alturaPedida, "My");
    EXPECT_TRUE(imp.terminou);
    // Line height 20 on a 100-high page: three header lines, two list lines a page.
    EXPECT_EQ(imp.paginas, 2);
    std::vector<std::string> esperado;
    // With 5 lines at 2 per page the list needs 3 pages, and each page repeats the three header
    // lines before its slice of the list.
    for (int pagina = 1; pagina <= 3; ++pagina) {
        esperado.push_back("COMERCIAL EXEMPLO LTDA   CNPJ: 11.222.333/0001-81");
        esperado.push_back("Validações do Tarvex   14/06/2024 12:00   página " + std::to_string(pagina) + " de 3");
        esperado.push_back("");
        for (int i = (pagina - 1) * 2; i < std::min(5, pagina * 2); ++i)
            esperado.push_back("linha " + std::to_string(i));
    }
    std::vector<std::string> desenhado;
    for (const auto& d : imp.desenhos) {
        desenhado.push_back(d.texto);
        EXPECT_EQ(d.x, 50);
    }
    EXPECT_EQ(desenhado, esperado);
    // Page 2 (index 1): header at the top, the list below it.
    EXPECT_EQ(imp.desenhos[5].pagina, 1);
    EXPECT_EQ(imp.desenhos[5].y, 0);
    EXPECT_EQ(imp.desenhos[8].y, 60);
    EXPECT_EQ(imp.desenhos[9].y, 80);
}

TEST(Impressao, CabecalhoComCpfOuInscricaoComoVeio) {
    // An 11-digit number is labelled and formatted as a CPF. " 123 " is trimmed and printed
    // unformatted under the CNPJ label.
    EXPECT_EQ(LinhasCabecalho({"JOSE", "52998224725", TDateTime::Data(2024, 1, 2)}, 0, 1)[0],
              "JOSE   CPF: 529.982.247-25");
    EXPECT_EQ(LinhasCabecalho({"X", " 123 ", TDateTime::Data(2024, 1, 2)}, 0, 1)[0], "X   CNPJ: 123");
    // An empty list still prints one page with its header.
    TControlesEventos c;
    TPortaUIGravador porta;
    ImpressoraGravador imp;
    ImprimeValidacoes(c, porta, {"HP"}, "HP", true, imp, kCabecalho);
    // Only the three header lines are drawn.
    ASSERT_EQ(imp.desenhos.size(), 3u);
    EXPECT_NE(imp.desenhos[1].texto.find("página 1 de 1"), std::string::npos);
}

// Holds the installed printers, the selected name, the `atual` flag, and whether Inicia throws. It
// also holds the message expected (empty for none) and whether the error line should appear in
// xmlRecebido.
struct CasoFalhaImpressao {
    std::vector<std::string> impressoras;
    std::string selecionada;
    bool atual, falhaInicio;
    std::string mensagem;
    bool linhaErro;
};

class ImpressaoFalha : public ::testing::TestWithParam<CasoFalhaImpressao> {};

// In none of the cases is anything drawn.
TEST_P(ImpressaoFalha, MensagensDoOperador) {
    const auto& k = GetParam();
    TControlesEventos c;
    c.validacoes.Linhas = {"a", "b"};
    TPortaUIGravador porta;
    ImpressoraGravador imp;
    imp.falhaInicio = k.falhaInicio;
    ImprimeValidacoes(c, porta, k.impressoras, k.selecionada, k.atual, imp, kCabecalho);
    const auto m = porta.Textos("mensagem");
    if (k.mensagem.empty())
        EXPECT_TRUE(m.empty());
    else
        EXPECT_EQ(m, std::vector<std::string>{k.mensagem});
    EXPECT_EQ(c.xmlRecebido, k.linhaErro ? TLinhas{"Impressão finalizada com erro."} : TLinhas{});
    EXPECT_TRUE(imp.desenhos.empty());
    EXPECT_EQ(c.validacoes.Linhas.size(), 2u); // the list itself is unchanged
}

// No printers gives its message. With nothing selected, `atual` false ends silently and true
// reports the list as unavailable. A throwing Inicia reports the print error and adds the error
// line.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImpressaoFalha,
    ::testing::Values(CasoFalhaImpressao{{}, "", true, false, "Não há impressoras instaladas.", false},
                      CasoFalhaImpressao{{"HP"}, "", false, false, "", false},
                      CasoFalhaImpressao{{"HP"}, "", true, false, "Lista de impressoras não disponível.", false},
                      CasoFalhaImpressao{
                          {"HP"}, "HP", true, true, "Erro ao tentar imprimir ou impressora não disponivel.", true}));

// The expected text keeps each separator exactly as written: "\r\r", "\r\r\n" and "\r\n\r\n"
// differ between fields.
TEST(DadosCertificado, TextoDaMensagem) {
    TDadosCertificado d;
    d.DataVenc = TDateTime(45000); // 15/03/2023
    d.CNPJ = "12345678000195";
    d.RazaoSocial = "EMPRESA";
    d.SubjectName = "CN=EMPRESA:12345678000195";
    d.IssuerName = "CN=AC TESTE RFB";
    d.Certificadora = "AC TESTE";
    EXPECT_EQ(TextoDadosCertificado(d), "Validade:15/03/2023\r\rCNPJ:12345678000195\r\r\nRazão Social: EMPRESA\r\r\n"
                                        "CertSubjectName:CN=EMPRESA:12345678000195\r\n\r\n"
                                        "CertIssuerName:CN=AC TESTE RFB\r\n\r\nCertificadora: AC TESTE");
    // There is one cell per certificate column, and the expiry date is the fourth cell.
    const auto l = LinhaCertificado(d);
    ASSERT_EQ(l.size(), ColunasCertificado().size());
    EXPECT_EQ(l[3], "15/03/2023");
    EXPECT_STREQ(ColunasCertificado()[0].titulo, "Num.Série");
    EXPECT_EQ(ColunasCertificado()[0].largura, 220);
}

} // namespace
