/*
 * Parses xBase index key expressions into a typed tree, evaluates that tree against a raw record
 * buffer, and turns the result into key bytes that sort correctly. TAnalisador is a
 * recursive-descent parser that reads one token ahead. It type-checks every node as it builds it,
 * using the letters C, N, D and L. Avalia walks the finished tree for one record. The
 * TExpressaoChave constructor parses the text and lists the columns read. It fixes the key width
 * by evaluating on a blank and a filled synthetic record, and records the fixed-width leading
 * parts used by LarguraDoPrefixo. Numbers, dates and integers are encoded so that byte order
 * matches value order. UPPER and LOWER use per-code-page tables built once.
 */
#include "payroll/dbf/ExpressaoChave.h"

#include "common/TDateTime.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tarvex::dbf {

namespace {
// Date nodes hold Julian day numbers. Reading a date column adds this offset and DTOS subtracts
// it, while 0 stands for a blank or invalid date.
constexpr double kJulianoExpressao = 2415019.0; // Julian day of 1899-12-30

// Igual and Exato differ only on text: '=' compares up to the right side's length, '==' ignores
// trailing blanks.
enum class TOp {
    Campo,
    Constante,
    Soma,
    Subtrai,
    Mult,
    Div,
    Igual,
    Exato,
    Diferente,
    Menor,
    Maior,
    MenorIgual,
    MaiorIgual,
    E,
    Ou,
    Nao,
    Neg,
    Funcao
};

// Upper-cases ASCII letters only, which is enough to match column names, function names and dotted
// keywords in any case.
std::string MaiuscExpressao(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
} // namespace

// The children in `f` are owned by their parent. `constante` holds literal values, and for STR()
// without a width it holds the default width. `funcao` is the full function name, even when the
// source used an abbreviation. `tipo` is the result type letter.
struct TExpressaoChave::No {
    TOp op = TOp::Constante;
    std::vector<std::unique_ptr<No>> f;
    const TCampoDbf* campo = nullptr;
    TValorExpr constante;
    std::string funcao;
    char tipo = 'C';
    const std::array<unsigned char, 256>* caixa = nullptr;
    const TArquivoMemo* memo = nullptr;
};

namespace {

using No = TExpressaoChave::No;

struct TToken {
    enum T { Fim, Nome, Numero, Texto, Op, Logico } t = Fim;
    std::string v;
};

// Keeps a reference to the source text, so that text must outlive the parser. `tok_` always holds
// the next unread token.
class TAnalisador {
public:
    TAnalisador(const std::string& s, const std::vector<TCampoDbf>& campos, const std::string& erro,
                const std::array<unsigned char, 256>* maiusc, const std::array<unsigned char, 256>* minusc,
                int larguraStr, const TArquivoMemo* memo)
        : s_(s), campos_(campos), erro_(erro), maiusc_(maiusc), minusc_(minusc), larguraStr_(larguraStr), memo_(memo) {
        // Loads the first token, so every parsing method can inspect `tok_` on entry.
        Avanca();
    }

    // The whole text must be consumed. For example, "A B" parses A and then fails on the leftover
    // name B.
    std::unique_ptr<No> Tudo() {
        auto n = Ou();
        if (tok_.t != TToken::Fim) Falha("texto inesperado '" + tok_.v + "'");
        return n;
    }

private:
    [[noreturn]] void Falha(const std::string& o_que) { throw EDbfErro(erro_ + o_que); }

    void Avanca() {
        // Only blanks and tabs separate tokens; any other control character falls through to the
        // "unexpected character" error.
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t'))
            ++p_;
        tok_ = TToken();
        if (p_ >= s_.size()) return;
        char c = s_[p_];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t i = p_;
            while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_'))
                ++p_;
            tok_ = {TToken::Nome, MaiuscExpressao(s_.substr(i, p_ - i))};
            // ALIAS->FIELD: the alias is dropped.
            if (p_ + 1 < s_.size() && s_[p_] == '-' && s_[p_ + 1] == '>') {
                p_ += 2;
                Avanca();
                if (tok_.t != TToken::Nome) Falha("nome de campo esperado após '->'");
            }
            return;
        }
        // A leading dot followed by a digit is taken as a number here, so ".5" never reaches the
        // dotted-keyword branch below.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && p_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_ + 1])))) {
            std::size_t i = p_;
            while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == '.'))
                ++p_;
            tok_ = {TToken::Numero, s_.substr(i, p_ - i)};
            return;
        }
        // Text runs to the next matching closing character, with no escapes. So a quote of the
        // other kind, or any character at all, can appear inside.
        if (c == '\'' || c == '"' || c == '[') {
            char fim = c == '[' ? ']' : c;
            std::size_t f = s_.find(fim, p_ + 1);
            if (f == std::string::npos) Falha("texto sem aspas de fechamento");
            tok_ = {TToken::Texto, s_.substr(p_ + 1, f - p_ - 1)};
            p_ = f + 1;
            return;
        }
        // Dotted words are read up to the next dot. .T./.Y. become true and .F./.N. false; any
        // other dotted word fails.
        if (c == '.') {
            std::size_t f = s_.find('.', p_ + 1);
            if (f != std::string::npos) {
                std::string w = MaiuscExpressao(s_.substr(p_ + 1, f - p_ - 1));
                if (w == "AND" || w == "OR" || w == "NOT") {
                    tok_ = {TToken::Op, w};
                    p_ = f + 1;
                    return;
                }
                if (w == "T" || w == "F" || w == "Y" || w == "N") {
                    tok_ = {TToken::Logico, (w == "T" || w == "Y") ? "T" : "F"};
                    p_ = f + 1;
                    return;
                }
            }
            Falha("operador desconhecido");
        }
        // Two-character operators come before their one-character prefixes. Otherwise "<=" would
        // scan as "<" followed by "=".
        static const char* ops[] = {"==", "<>", "!=", "<=", ">=", "+", "-", "*", "/",
                                    "(",  ")",  ",",  "=",  "<",  ">", "#", "!", "$"};
        for (const char* o : ops) {
            std::size_t n = std::strlen(o);
            if (s_.compare(p_, n, o) == 0) {
                tok_ = {TToken::Op, o};
                p_ += n;
                return;
            }
        }
        Falha(std::string("caractere inesperado '") + c + "'");
    }

    // Only operator tokens match. A bare AND without dots is a name token and is looked up as a
    // column.
    bool EhOp(const char* o) const { return tok_.t == TToken::Op && tok_.v == o; }
    void Espera(const char* o) {
        if (!EhOp(o)) Falha(std::string("'") + o + "' esperado");
        Avanca();
    }

    // Type rules: D + N and N + D give D (days added), D − D gives N, and C − C gives C. Every
    // comparison needs equal types on both sides and gives L.
    std::unique_ptr<No> Binario(TOp op, std::unique_ptr<No> a, std::unique_ptr<No> b) {
        auto n = std::make_unique<No>();
        n->op = op;
        char ta = a->tipo, tb = b->tipo;
        switch (op) {
        case TOp::E:
        case TOp::Ou:
            if (ta != 'L' || tb != 'L') Falha(".AND./.OR. sobre valores não lógicos");
            n->tipo = 'L';
            break;
        case TOp::Soma:
            if (ta == 'C' && tb == 'C')
                n->tipo = 'C';
            else if (ta == 'N' && tb == 'N')
                n->tipo = 'N';
            else if ((ta == 'D' && tb == 'N') || (ta == 'N' && tb == 'D'))
                n->tipo = 'D';
            else
                Falha("tipos incompatíveis em '+'");
            break;
        case TOp::Subtrai:
            if (ta == 'C' && tb == 'C')
                n->tipo = 'C';
            else if (ta == 'N' && tb == 'N')
                n->tipo = 'N';
            else if (ta == 'D' && tb == 'N')
                n->tipo = 'D';
            else if (ta == 'D' && tb == 'D')
                n->tipo = 'N';
            else
                Falha("tipos incompatíveis em '-'");
            break;
        case TOp::Mult:
        case TOp::Div:
            if (ta != 'N' || tb != 'N') Falha("tipos incompatíveis em '*' ou '/'");
            n->tipo = 'N';
            break;
        default:
            if (ta != tb) Falha("comparação entre tipos diferentes");
            n->tipo = 'L';
        }
        n->f.push_back(std::move(a));
        n->f.push_back(std::move(b));
        return n;
    }

    // Precedence, lowest first: OR, AND, NOT, comparison, + and −, * and /, unary minus. Binary
    // levels fold to the left, so a − b − c is (a − b) − c.
    std::unique_ptr<No> Ou() {
        auto a = E();
        while (EhOp("OR")) {
            Avanca();
            a = Binario(TOp::Ou, std::move(a), E());
        }
        return a;
    }
    std::unique_ptr<No> E() {
        auto a = Nao();
        while (EhOp("AND")) {
            Avanca();
            a = Binario(TOp::E, std::move(a), Nao());
        }
        return a;
    }
    // NOT and "!" recurse, so "!!X" is accepted. The operand must already be logical.
    std::unique_ptr<No> Nao() {
        if (EhOp("NOT") || EhOp("!")) {
            Avanca();
            auto a = Nao();
            if (a->tipo != 'L') Falha(".NOT. sobre valor não lógico");
            auto n = std::make_unique<No>();
            n->op = TOp::Nao;
            n->tipo = 'L';
            n->f.push_back(std::move(a));
            return n;
        }
        return Comparacao();
    }
    // Only one comparison is taken, without chaining. In "A = B = C", the second '=' is left over
    // and Tudo reports it as unexpected text.
    std::unique_ptr<No> Comparacao() {
        auto a = Aditivo();
        static const std::pair<const char*, TOp> ops[] = {
            {"==", TOp::Exato},      {"=", TOp::Igual},     {"<>", TOp::Diferente},
            {"!=", TOp::Diferente},  {"#", TOp::Diferente}, {"<=", TOp::MenorIgual},
            {">=", TOp::MaiorIgual}, {"<", TOp::Menor},     {">", TOp::Maior}};
        for (auto& [o, op] : ops) {
            if (EhOp(o)) {
                Avanca();
                return Binario(op, std::move(a), Aditivo());
            }
        }
        return a;
    }
    std::unique_ptr<No> Aditivo() {
        auto a = Multiplicativo();
        while (EhOp("+") || EhOp("-")) {
            TOp op = EhOp("+") ? TOp::Soma : TOp::Subtrai;
            Avanca();
            a = Binario(op, std::move(a), Multiplicativo());
        }
        return a;
    }
    std::unique_ptr<No> Multiplicativo() {
        auto a = Unario();
        while (EhOp("*") || EhOp("/")) {
            TOp op = EhOp("*") ? TOp::Mult : TOp::Div;
            Avanca();
            a = Binario(op, std::move(a), Unario());
        }
        return a;
    }
    // Unary plus is skipped without a type check; unary minus requires a number.
    std::unique_ptr<No> Unario() {
        if (EhOp("-")) {
            Avanca();
            auto a = Unario();
            if (a->tipo != 'N') Falha("'-' sobre valor não numérico");
            auto n = std::make_unique<No>();
            n->op = TOp::Neg;
            n->tipo = 'N';
            n->f.push_back(std::move(a));
            return n;
        }
        if (EhOp("+")) Avanca();
        return Primario();
    }

    // Names of four or more letters match any function they begin. For example, SUBS matches
    // SUBSTR and UPPE matches UPPER. Shorter names must be the full name, so STR matches but TRI
    // does not match TRIM.
    static bool Abrevia(const std::string& nome, const char* funcao) {
        std::size_t n = std::strlen(funcao);
        if (nome.size() > n) return false;
        if (nome.size() < 4 && nome.size() != n) return false;
        return std::strncmp(nome.c_str(), funcao, nome.size()) == 0;
    }

    std::unique_ptr<No> Primario() {
        if (EhOp("(")) {
            Avanca();
            auto a = Ou();
            Espera(")");
            return a;
        }
        if (tok_.t == TToken::Numero) {
            auto n = std::make_unique<No>();
            n->tipo = 'N';
            n->constante.tipo = 'N';
            // strtod stops at the first character it cannot use, so a scanned "1.2.3" yields 1.2.
            n->constante.n = std::strtod(tok_.v.c_str(), nullptr);
            Avanca();
            return n;
        }
        if (tok_.t == TToken::Texto) {
            auto n = std::make_unique<No>();
            n->tipo = 'C';
            n->constante.tipo = 'C';
            n->constante.s = tok_.v;
            Avanca();
            return n;
        }
        if (tok_.t == TToken::Logico) {
            auto n = std::make_unique<No>();
            n->tipo = 'L';
            n->constante.tipo = 'L';
            n->constante.l = tok_.v == "T";
            Avanca();
            return n;
        }
        if (tok_.t != TToken::Nome) Falha("valor esperado");
        std::string nome = tok_.v;
        Avanca();
        // A name directly followed by "(" is always a function call and is never looked up as a
        // column.
        if (EhOp("(")) return Funcao(nome);
        // The stored name, or the long name of a database container.
        const TCampoDbf* achado = nullptr;
        for (const auto& c : campos_)
            if (!c.oculto && c.def.nome == nome) achado = &c;
        if (!achado)
            for (const auto& c : campos_)
                if (!c.oculto && !c.nomeLongo.empty() && c.nomeLongo == nome) achado = &c;
        // For example, VALORSALARIO matches a column stored as VALORSALAR when that column has no
        // long name of its own.
        if (!achado && nome.size() > 10) {
            // A long name of a container that is not there: the table keeps its first 10 letters.
            for (const auto& c : campos_)
                if (!c.oculto && c.nomeLongo.empty() && c.def.nome.size() == 10 && nome.compare(0, 10, c.def.nome) == 0)
                    achado = &c;
        }
        if (achado) {
            const auto& c = *achado;
            {
                auto n = std::make_unique<No>();
                n->op = TOp::Campo;
                n->campo = &c;
                n->memo = memo_;
                // D and T columns both become dates and memo columns become text. Every type not
                // listed here, such as N, F, I, Y and B, becomes a number.
                switch (c.def.tipo) {
                case 'C':
                case 'V':
                    n->tipo = 'C';
                    break;
                case 'Q':
                case 'W':
                case 'G':
                    // Falha never returns, so there is no fall-through into the date case.
                    Falha("campo binário " + nome + " em expressão de índice");
                case 'D':
                case 'T':
                    n->tipo = 'D';
                    break;
                case 'L':
                    n->tipo = 'L';
                    break;
                case 'M':
                    if (!memo_) Falha("campo memo " + nome + " em expressão de índice");
                    n->tipo = 'C';
                    break;
                default:
                    n->tipo = 'N';
                }
                return n;
            }
        }
        Falha("campo " + nome + " inexistente");
    }

    // Arguments are full expressions separated by commas. The count and types are checked only
    // after the closing parenthesis.
    std::unique_ptr<No> Funcao(const std::string& nome) {
        Avanca(); // (
        std::vector<std::unique_ptr<No>> args;
        if (!EhOp(")")) {
            args.push_back(Ou());
            while (EhOp(",")) {
                Avanca();
                args.push_back(Ou());
            }
        }
        Espera(")");
        auto n = std::make_unique<No>();
        n->op = TOp::Funcao;
        // `tipos` gives one letter per possible argument, with '?' accepting any type. For
        // example, "CNN" for SUBSTR wants text, then a number, then an optional number.
        auto exige = [&](std::size_t min, std::size_t max, const char* tipos) {
            if (args.size() < min || args.size() > max) Falha("número de argumentos inválido em " + nome + "()");
            for (std::size_t i = 0; i < args.size(); ++i)
                if (tipos[i] != '?' && args[i]->tipo != tipos[i]) Falha("argumento de tipo inválido em " + nome + "()");
        };
        static const char* nomes[] = {"STR",     "UPPER", "LOWER", "DTOS",  "SUBSTR", "LEFT", "RIGHT",
                                      "ALLTRIM", "TRIM",  "RTRIM", "LTRIM", "VAL",    "IIF",  "DELETED",
                                      "PADR",    "PADL",  "PADC",  "EMPTY", "RECNO"};
        std::string f;
        // Every name is tried, and a later match overrides an earlier one.
        for (const char* x : nomes)
            if (Abrevia(nome, x)) f = x;
        if (f.empty()) Falha("função " + nome + "() não suportada");
        n->funcao = f;
        if (f == "STR") {
            exige(1, 3, "NNN");
            n->tipo = 'C';
            // Without a width: VFP uses 10; Harbour the width of the column given.
            if (args.size() == 1) {
                int largura = 10;
                // For STR(SAL) with SAL as N(12,2) and larguraStr_ 0, the width becomes 12. Any
                // other argument, or a nonzero larguraStr_, gives 10.
                if (larguraStr_ == 0 && args[0]->op == TOp::Campo) largura = args[0]->campo->def.tamanho;
                n->constante.n = largura;
            }
        } else if (f == "PADR" || f == "PADL" || f == "PADC")
            exige(2, 3, "?NC"), n->tipo = 'C';
        else if (f == "EMPTY")
            exige(1, 1, "?"), n->tipo = 'L';
        else if (f == "RECNO")
            exige(0, 0, ""), n->tipo = 'N';
        else if (f == "UPPER" || f == "LOWER") {
            exige(1, 1, "C");
            n->tipo = 'C';
            // The node keeps a pointer into the code-page tables, which live as statics of Caixas.
            n->caixa = f == "UPPER" ? maiusc_ : minusc_;
        } else if (f == "DTOS")
            exige(1, 1, "D"), n->tipo = 'C';
        else if (f == "SUBSTR")
            exige(2, 3, "CNN"), n->tipo = 'C';
        else if (f == "LEFT" || f == "RIGHT")
            exige(2, 2, "CN"), n->tipo = 'C';
        else if (f == "ALLTRIM" || f == "TRIM" || f == "RTRIM" || f == "LTRIM")
            exige(1, 1, "C"), n->tipo = 'C';
        else if (f == "VAL")
            exige(1, 1, "C"), n->tipo = 'N';
        else if (f == "IIF") {
            exige(3, 3, "L??");
            // The node takes the branches' common type, so IIF can yield text, numbers, dates or
            // logicals.
            if (args[1]->tipo != args[2]->tipo) Falha("IIF() com resultados de tipos diferentes");
            n->tipo = args[1]->tipo;
        } else if (f == "DELETED")
            exige(0, 0, ""), n->tipo = 'L';
        n->f = std::move(args);
        return n;
    }

    // Bound to the caller's text; the constructor passes its own `texto` parameter, which lives
    // for the whole parse.
    const std::string& s_;
    std::size_t p_ = 0;
    TToken tok_;
    const std::vector<TCampoDbf>& campos_;
    std::string erro_;
    const std::array<unsigned char, 256>* maiusc_;
    const std::array<unsigned char, 256>* minusc_;
    int larguraStr_;
    const TArquivoMemo* memo_;
};

// The other case of a letter of Latin Extended-A or Cyrillic (the letters of the Central European
// and Cyrillic pages); the letter itself otherwise. Dotless/dotted I and Ÿ/ÿ are left alone.
char32_t OutraCaixaEstendida(char32_t c, bool maiuscula) {
    // `par` returns the other case only when c is in the case opposite to the one requested. In
    // 0x100–0x137 and 0x14A–0x177 even code points are upper case. In 0x139–0x148 and 0x179–0x17E
    // odd ones are. For example, asking upper of 0x101 gives 0x100, and asking lower of 0x139
    // gives 0x13A. Cyrillic capitals sit 0x20 or 0x50 below their small letters.
    auto par = [&](bool eMaiuscula, char32_t outra) { return eMaiuscula != maiuscula ? outra : c; };
    if ((c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177))
        return par(c % 2 == 0, c % 2 == 0 ? c + 1 : c - 1);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return par(c % 2 == 1, c % 2 == 1 ? c + 1 : c - 1);
    if (c >= 0x410 && c <= 0x42F) return par(true, c + 0x20);
    if (c >= 0x430 && c <= 0x44F) return par(false, c - 0x20);
    if (c >= 0x400 && c <= 0x40F) return par(true, c + 0x50);
    if (c >= 0x450 && c <= 0x45F) return par(false, c - 0x50);
    if (c == 0x490 || c == 0x491) return par(c == 0x490, c == 0x490 ? 0x491 : 0x490);
    return c;
}

// Case tables of a code page: each byte mapped through its letter's upper/lower case (ASCII and
// Latin-1 letters in every page; Latin Extended-A and Cyrillic in the pages that have them).
struct TCaixas {
    // Each byte maps to itself unless its other-case letter exists in the same code page.
    // ByteDoCodePoint returning a negative value keeps the identity. Latin-1 letters shift by 32,
    // skipping the non-letters 0xD7 and 0xF7. The extended mapping applies only to the four pages
    // listed and only to code points from 0x100 up.
    std::array<unsigned char, 256> maiusc{}, minusc{};
    explicit TCaixas(TCodePage cp) {
        const bool estendida =
            cp == TCodePage::cp852 || cp == TCodePage::cp866 || cp == TCodePage::cp1250 || cp == TCodePage::cp1251;
        for (int b = 0; b < 256; ++b) {
            maiusc[b] = minusc[b] = static_cast<unsigned char>(b);
            char32_t c = CodePointDoByte(static_cast<std::uint8_t>(b), cp);
            char32_t up = c, lo = c;
            if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) up = c - 32;
            if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) lo = c + 32;
            if (estendida && c >= 0x100) {
                up = OutraCaixaEstendida(c, true);
                lo = OutraCaixaEstendida(c, false);
            }
            int bu = ByteDoCodePoint(up, cp), bl = ByteDoCodePoint(lo, cp);
            if (bu >= 0) maiusc[b] = static_cast<unsigned char>(bu);
            if (bl >= 0) minusc[b] = static_cast<unsigned char>(bl);
        }
    }
};

// The seven tables are built on first use as function-local statics. Any code page not named here
// gets the cp850 tables.
const TCaixas& Caixas(TCodePage cp) {
    static const TCaixas c437(TCodePage::cp437), c850(TCodePage::cp850), c1252(TCodePage::cp1252),
        c852(TCodePage::cp852), c866(TCodePage::cp866), c1250(TCodePage::cp1250), c1251(TCodePage::cp1251);
    switch (cp) {
    case TCodePage::cp437:
        return c437;
    case TCodePage::cp1252:
        return c1252;
    case TCodePage::cp852:
        return c852;
    case TCodePage::cp866:
        return c866;
    case TCodePage::cp1250:
        return c1250;
    case TCodePage::cp1251:
        return c1251;
    default:
        return c850;
    }
}

// Expects eight digits: a four-digit year, a two-digit month and a two-digit day. Fewer
// characters, a blank or other non-digit, or an impossible date all give 0, which the rest of the
// file treats as an empty date.
double JulianoDeTexto(std::string_view t) {
    if (t.size() < 8) return 0;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (t[static_cast<std::size_t>(i)] < '0' || t[static_cast<std::size_t>(i)] > '9') return 0;
        v[i] = t[static_cast<std::size_t>(i)] - '0';
    }
    int a = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], m = v[4] * 10 + v[5], d = v[6] * 10 + v[7];
    if (!TDateTime::DataValida(a, m, d)) return 0;
    return TDateTime::Data(a, m, d).Valor() + kJulianoExpressao;
}

// The width is clamped to 1–255, with 10 used for zero or less. Decimals are cut to width minus 2
// when they would leave no room, and the value is rounded half away from zero. For example,
// Str(3.14159, 6, 2) gives "  3.14" and Str(12345, 3, 0) gives "***". Str(-0.001, 5, 2) rounds to
// "-0.00" and drops the sign, giving " 0.00".
std::string Str(double v, int tam, int dec) {
    if (tam <= 0) tam = 10;
    if (tam > 255) tam = 255;
    if (dec < 0) dec = 0;
    if (dec > 0 && dec >= tam - 1) dec = std::max(0, tam - 2);
    char buf[512];
    double arred = std::round(v * std::pow(10.0, dec)) / std::pow(10.0, dec);
    std::snprintf(buf, sizeof buf, "%.*f", dec, arred);
    std::string s = buf;
    if (s == "-0" || (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)) s.erase(0, 1);
    if (static_cast<int>(s.size()) > tam) return std::string(static_cast<std::size_t>(tam), '*');
    return std::string(static_cast<std::size_t>(tam) - s.size(), ' ') + s;
}

// Uses only the leading number: blanks, an optional sign, then digits and dots. For example, "
// 12.5ABC" gives 12.5 and text with no leading number gives 0.
double Val(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::size_t f = i;
    if (f < s.size() && (s[f] == '-' || s[f] == '+')) ++f;
    while (f < s.size() && (std::isdigit(static_cast<unsigned char>(s[f])) || s[f] == '.'))
        ++f;
    std::string t = s.substr(i, f - i);
    return std::strtod(t.c_str(), nullptr);
}

// Without exact mode, only the left side's first len(b) bytes are compared, and a shorter left
// side is smaller. For example, "SILVA" = "SIL" is equal, "SI" vs "SIL" is less, and an empty
// right side equals anything. In exact mode, trailing blanks on both sides are ignored before
// comparing.
int CmpTexto(const std::string& a, const std::string& b, bool exato) {
    if (!exato) {
        // '=' compares up to the length of the right side (SET EXACT OFF).
        std::size_t n = b.size();
        int r = a.compare(0, std::min(n, a.size()), b);
        if (r == 0 && a.size() < n) return -1;
        return r;
    }
    std::string x = a, y = b;
    while (!x.empty() && x.back() == ' ')
        x.pop_back();
    while (!y.empty() && y.back() == ' ')
        y.pop_back();
    return x.compare(y);
}

// `reg` is the raw record, with the deletion flag at byte 0 and columns at their offsets. `recno`
// is consumed only by RECNO().
TValorExpr Avalia(const No& n, const char* reg, std::uint32_t recno) {
    TValorExpr r;
    r.tipo = n.tipo;
    switch (n.op) {
    case TOp::Constante:
        return n.constante;
    case TOp::Campo: {
        const TCampoDbf& c = *n.campo;
        // Each column is read in place from its fixed slice of the record, with no copy of the
        // record.
        std::string_view b(reg + c.offset, static_cast<std::size_t>(c.def.tamanho));
        switch (c.def.tipo) {
        case 'C':
            r.s = std::string(b);
            break;
        case 'M': {
            // A memo in a key (PADR(memo, n)): its text, read through the memo file.
            std::uint32_t bloco = 0;
            // A 4-byte memo column holds a binary block number; wider ones hold it as digits, with
            // blanks skipped. For example, "      12" gives 12. Block 0, or no memo file, gives
            // empty text.
            if (c.def.tamanho == 4) {
                std::memcpy(&bloco, b.data(), 4);
            } else {
                for (char ch : b)
                    if (ch >= '0' && ch <= '9') bloco = bloco * 10 + static_cast<std::uint32_t>(ch - '0');
            }
            r.s = bloco && n.memo ? n.memo->Le(bloco) : std::string();
            break;
        }
        case 'V':
            // The whole column: a shorter value is kept with its trailing blanks, as VFP pads keys.
            r.s = c.Nulo(reg) ? std::string(b.size(), ' ') : std::string(b);
            // When the column's varlength bit is set in the null-flags field, its last byte holds
            // the used length, capped at width minus 1. For example, width 10 with last byte 4
            // gives the first 4 bytes plus 6 blanks, so the key width stays fixed.
            if (c.bitVariavel >= 0 && c.offsetNulos >= 0 &&
                ((static_cast<unsigned char>(reg[c.offsetNulos + c.bitVariavel / 8]) >> (c.bitVariavel % 8)) & 1)) {
                std::size_t len = std::min<std::size_t>(static_cast<unsigned char>(b.back()), b.size() - 1);
                r.s = std::string(b.substr(0, len)) + std::string(b.size() - len, ' ');
            }
            break;
        case 'D':
            r.n = JulianoDeTexto(b);
            break;
        case 'L':
            r.l = b[0] == 'T' || b[0] == 't' || b[0] == 'Y' || b[0] == 'y';
            break;
        case 'I': {
            std::int32_t v;
            std::memcpy(&v, b.data(), 4);
            r.n = v;
            break;
        }
        // The currency value is a scaled integer. For example, a raw 123456 reads as 12.3456.
        case 'Y': {
            std::int64_t v;
            std::memcpy(&v, b.data(), 8);
            r.n = static_cast<double>(v) / 10000.0;
            break;
        }
        case 'B':
            std::memcpy(&r.n, b.data(), 8);
            break;
        // The first four bytes are a day number and the next four are milliseconds, folded into a
        // fractional day.
        case 'T': {
            std::int32_t d, ms;
            std::memcpy(&d, b.data(), 4);
            std::memcpy(&ms, b.data() + 4, 4);
            r.n = d + ms / 86400000.0;
            break;
        }
        default:
            // Numeric text is parsed with Val, so a blank column reads as 0.
            r.n = Val(std::string(b));
            break;
        }
        return r;
    }
    case TOp::Nao:
        r.l = !Avalia(*n.f[0], reg, recno).l;
        return r;
    case TOp::Neg:
        r.n = -Avalia(*n.f[0], reg, recno).n;
        return r;
    // && and || skip the right operand once the left one decides the result.
    case TOp::E:
        r.l = Avalia(*n.f[0], reg, recno).l && Avalia(*n.f[1], reg, recno).l;
        return r;
    case TOp::Ou:
        r.l = Avalia(*n.f[0], reg, recno).l || Avalia(*n.f[1], reg, recno).l;
        return r;
    case TOp::Funcao:
        break;
    default: {
        // Both operands of the remaining binary operators are evaluated before the operator is
        // chosen.
        TValorExpr a = Avalia(*n.f[0], reg, recno), b = Avalia(*n.f[1], reg, recno);
        switch (n.op) {
        case TOp::Soma:
            if (n.tipo == 'C')
                r.s = a.s + b.s;
            else
                r.n = a.n + b.n;
            return r;
        case TOp::Subtrai:
            // The left side's trailing blanks move to the end. For example, "AB  " − "CD" gives
            // "ABCD  ", which keeps the combined length.
            if (n.tipo == 'C') {
                std::size_t f = a.s.find_last_not_of(' ');
                std::string corpo = f == std::string::npos ? "" : a.s.substr(0, f + 1);
                r.s = corpo + b.s + std::string(a.s.size() - corpo.size(), ' ');
            } else {
                r.n = a.n - b.n;
            }
            return r;
        case TOp::Mult:
            r.n = a.n * b.n;
            return r;
        case TOp::Div:
            // Division by zero yields 0 instead of infinity or NaN, so the encoded key stays
            // ordered.
            r.n = b.n == 0 ? 0 : a.n / b.n;
            return r;
        default:
            break;
        }
        int c;
        // Only '==' compares text exactly. Logical values order false before true, and dates
        // compare as numbers.
        if (a.tipo == 'C')
            c = CmpTexto(a.s, b.s, n.op == TOp::Exato);
        else if (a.tipo == 'L')
            c = (a.l == b.l) ? 0 : (a.l ? 1 : -1);
        else
            c = a.n < b.n ? -1 : (a.n > b.n ? 1 : 0);
        switch (n.op) {
        case TOp::Igual:
        case TOp::Exato:
            r.l = c == 0;
            break;
        case TOp::Diferente:
            r.l = c != 0;
            break;
        case TOp::Menor:
            r.l = c < 0;
            break;
        case TOp::Maior:
            r.l = c > 0;
            break;
        case TOp::MenorIgual:
            r.l = c <= 0;
            break;
        case TOp::MaiorIgual:
            r.l = c >= 0;
            break;
        default:
            break;
        }
        return r;
    }
    }
    const std::string& f = n.funcao;
    auto arg = [&](std::size_t i) { return Avalia(*n.f[i], reg, recno); };
    if (f == "DELETED") {
        // Reads the deletion flag byte directly, with no argument.
        r.l = reg[0] == '*';
    } else if (f == "STR") {
        double v = arg(0).n;
        // When no width argument is given, the width fixed at parse time is used.
        int tam = n.f.size() > 1 ? static_cast<int>(arg(1).n) : static_cast<int>(n.constante.n);
        int dec = n.f.size() > 2 ? static_cast<int>(arg(2).n) : 0;
        r.s = Str(v, tam, dec);
    } else if (f == "UPPER" || f == "LOWER") {
        r.s = arg(0).s;
        // Maps byte by byte through the code page table, so a multibyte character is never treated
        // as one unit.
        for (char& ch : r.s)
            ch = static_cast<char>((*n.caixa)[static_cast<unsigned char>(ch)]);
    } else if (f == "DTOS") {
        double j = arg(0).n;
        // A blank date gives eight blanks, which keeps DTOS keys at a fixed 8 bytes.
        if (j <= 0) {
            r.s = std::string(8, ' ');
        } else {
            TDataHora x = TDateTime(std::floor(j) - kJulianoExpressao).Decodifica();
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d%02d%02d", x.ano % 10000, x.mes, x.dia);
            r.s = buf;
        }
    } else if (f == "SUBSTR") {
        std::string s = arg(0).s;
        long ini = static_cast<long>(arg(1).n);
        if (ini < 1) ini = 1;
        // The start is 1-based and is raised to 1 when lower. A start past the end gives empty
        // text, and a missing length takes the rest. For example, SUBSTR("ABCDE", 2, 3) gives
        // "BCD".
        long tam = n.f.size() > 2 ? static_cast<long>(arg(2).n) : static_cast<long>(s.size());
        if (tam < 0) tam = 0;
        r.s = static_cast<std::size_t>(ini - 1) >= s.size()
                  ? ""
                  : s.substr(static_cast<std::size_t>(ini - 1), static_cast<std::size_t>(tam));
    } else if (f == "LEFT") {
        std::string s = arg(0).s;
        long k = static_cast<long>(arg(1).n);
        // A count of zero or less gives empty text, and a count beyond the length gives the whole
        // text.
        r.s = k <= 0 ? "" : s.substr(0, static_cast<std::size_t>(k));
    } else if (f == "RIGHT") {
        std::string s = arg(0).s;
        long k = static_cast<long>(arg(1).n);
        r.s = k <= 0 ? ""
                     : (static_cast<std::size_t>(k) >= s.size() ? s : s.substr(s.size() - static_cast<std::size_t>(k)));
    } else if (f == "ALLTRIM" || f == "TRIM" || f == "RTRIM" || f == "LTRIM") {
        std::string s = arg(0).s;
        // TRIM and RTRIM cut only trailing blanks, LTRIM only leading ones, and ALLTRIM both.
        if (f != "LTRIM") {
            std::size_t e = s.find_last_not_of(' ');
            s = e == std::string::npos ? "" : s.substr(0, e + 1);
        }
        if (f == "ALLTRIM" || f == "LTRIM") {
            std::size_t b = s.find_first_not_of(' ');
            s = b == std::string::npos ? "" : s.substr(b);
        }
        r.s = s;
    } else if (f == "VAL") {
        r.n = Val(arg(0).s);
    } else if (f == "IIF") {
        // Only the chosen branch is evaluated, and its value is returned with its own type.
        return arg(0).l ? arg(1) : arg(2);
    } else if (f == "RECNO") {
        r.n = recno;
    } else if (f == "EMPTY") {
        TValorExpr a = arg(0);
        // Text counts as empty when it is all blanks, a logical when false, and anything else when
        // it equals 0, which includes a blank date.
        r.l = a.tipo == 'C' ? a.s.find_first_not_of(' ') == std::string::npos : a.tipo == 'L' ? !a.l : a.n == 0;
    } else if (f == "PADR" || f == "PADL" || f == "PADC") {
        TValorExpr a = arg(0);
        // A date argument pads to fill characters only. A number is first formatted by Str with
        // width 10.
        std::string s = a.tipo == 'C' ? a.s : a.tipo == 'D' ? std::string() : Str(a.n, 10, 0);
        long k = static_cast<long>(arg(1).n);
        // Only the first character of the fill text is used, and empty fill text means a blank.
        char ch = n.f.size() > 2 ? (arg(2).s.empty() ? ' ' : arg(2).s[0]) : ' ';
        std::size_t tam = k <= 0 ? 0 : static_cast<std::size_t>(k);
        if (s.size() >= tam) {
            r.s = s.substr(0, tam);
        } else if (f == "PADR") {
            r.s = s + std::string(tam - s.size(), ch);
        } else if (f == "PADL") {
            r.s = std::string(tam - s.size(), ch) + s;
        } else {
            // Any odd remainder goes to the right. For example, PADC("AB", 5) gives " AB  ".
            std::size_t esq = (tam - s.size()) / 2;
            r.s = std::string(esq, ch) + s + std::string(tam - s.size() - esq, ch);
        }
    }
    return r;
}

} // namespace

// Order-preserving encoding: positive values get the sign bit set and negative values have every
// bit inverted, written big-endian. For example, -1.0 encodes as 40 0F FF… and 0.0 as 80 00…,
// while 1.0 encodes as BF F0…. Bytewise order therefore matches numeric order, and -0 is folded
// into +0 so both give one key.
std::string CodificaNumero(double v) {
    if (v == 0) v = 0; // -0 -> +0
    std::uint64_t b;
    std::memcpy(&b, &v, 8);
    if (std::signbit(v))
        b = ~b;
    else
        b ^= 0x8000000000000000ULL;
    std::string r(8, '\0');
    for (int i = 0; i < 8; ++i)
        r[static_cast<std::size_t>(i)] = static_cast<char>(b >> (56 - 8 * i));
    return r;
}

// Reverses CodificaNumero: a set top bit means the value was not negative. Keys shorter than 8
// bytes decode as 0.
double DecodificaNumero(const std::string& chave) {
    if (chave.size() < 8) return 0;
    std::uint64_t b = 0;
    for (int i = 0; i < 8; ++i)
        b = (b << 8) | static_cast<unsigned char>(chave[static_cast<std::size_t>(i)]);
    if (b & 0x8000000000000000ULL)
        b ^= 0x8000000000000000ULL;
    else
        b = ~b;
    double v;
    std::memcpy(&v, &b, 8);
    return v;
}

std::string CodificaInteiro(std::int32_t v) {
    // Flipping the sign bit and writing big-endian makes bytewise order match signed order. For
    // example, -1 gives 7F FF FF FF and 0 gives 80 00 00 00.
    std::uint32_t b = static_cast<std::uint32_t>(v) ^ 0x80000000u;
    std::string r(4, '\0');
    for (int i = 0; i < 4; ++i)
        r[static_cast<std::size_t>(i)] = static_cast<char>(b >> (24 - 8 * i));
    return r;
}

namespace {
void Coleta(const TExpressaoChave::No& n, std::vector<std::string>& r) {
    // Collects each distinct column name once, depth-first from the left.
    if (n.campo && std::find(r.begin(), r.end(), n.campo->def.nome) == r.end()) r.push_back(n.campo->def.nome);
    for (const auto& f : n.f)
        Coleta(*f, r);
}

// The parts of a text concatenation, left to right (a + b + c parses as (a + b) + c).
void Partes(const TExpressaoChave::No& n, std::vector<const TExpressaoChave::No*>& r) {
    // Only text '+' is split into parts. A text '−' or any other node stays a single part.
    if (n.op == TOp::Soma && n.tipo == 'C' && n.f.size() == 2) {
        Partes(*n.f[0], r);
        Partes(*n.f[1], r);
    } else {
        r.push_back(&n);
    }
}
} // namespace

TExpressaoChave::TExpressaoChave(const std::string& texto, const std::vector<TCampoDbf>& campos, TCodePage cp,
                                 const std::string& arquivo, int larguraStr, const TArquivoMemo* memo)
    : texto_(texto) {
    std::string erro = arquivo + ": expressão de índice '" + texto + "' não reconhecida: ";
    // Blank text is rejected before parsing, so the parser never sees an empty token stream.
    if (texto.find_first_not_of(' ') == std::string::npos) throw EDbfErro(erro + "vazia");
    const TCaixas& cx = Caixas(cp);
    TAnalisador a(texto, campos, erro, &cx.maiusc, &cx.minusc, larguraStr, memo);
    raiz_ = a.Tudo();
    tipo_ = raiz_->tipo;
    Coleta(*raiz_, campos_);
    // Keeps the referenced columns that have a null flag. Chave tests each of them.
    for (const auto& nome : campos_)
        for (const auto& c : campos)
            if (c.def.nome == nome && c.bitNulo >= 0) camposNulaveis_.push_back(&c);
    // A key that is just an integer column is read straight from its offset and encoded in 4
    // bytes, skipping evaluation.
    if (raiz_->op == TOp::Campo && raiz_->campo->def.tipo == 'I') {
        tipo_ = 'I';
        campoInteiro_ = raiz_->campo->offset;
    }
    switch (tipo_) {
    case 'C': {
        // The synthetic record is as long as the furthest column end. Binary columns are zeroed so
        // they decode as 0 rather than from blank bytes.
        int tamReg = 1;
        for (const auto& c : campos)
            tamReg = std::max(tamReg, c.offset + c.def.tamanho);
        std::string branco(static_cast<std::size_t>(tamReg), ' ');
        for (const auto& c : campos) {
            if (c.def.tipo == 'I' || c.def.tipo == 'Y' || c.def.tipo == 'B' || c.def.tipo == 'T' || c.oculto ||
                c.def.tipo == 'Q' ||
                ((c.def.tipo == 'M' || c.def.tipo == 'W' || c.def.tipo == 'G') && c.def.tamanho == 4))
                std::memset(branco.data() + c.offset, 0, static_cast<std::size_t>(c.def.tamanho));
        }
        // Trimmed parts have no fixed width: the key gets the widest result (text columns full).
        std::string cheio = branco;
        // In the full record, text columns are filled with 'X', so trimmed parts reach their
        // widest length. For example, ALLTRIM(NOME) over C(20) gives 0 on the blank record and 20
        // on the full one.
        for (const auto& c : campos)
            if (c.def.tipo == 'C') std::memset(cheio.data() + c.offset, 'X', static_cast<std::size_t>(c.def.tamanho));
        tamanho_ = static_cast<int>(std::max(tarvex::dbf::Avalia(*raiz_, branco.data(), 0).s.size(),
                                             tarvex::dbf::Avalia(*raiz_, cheio.data(), 0).s.size()));
        std::vector<const No*> partes;
        Partes(*raiz_, partes);
        // A part counts as fixed width when its length is the same on both records, and it names a
        // column only when it reads exactly one. For example, NOME + DTOS(DATA) gives NOME with
        // width 20 and DATA with width 8, since a blank date still yields eight blanks.
        for (const No* parte : partes) {
            std::vector<std::string> lidas;
            Coleta(*parte, lidas);
            const auto vazio = tarvex::dbf::Avalia(*parte, branco.data(), 0).s.size();
            const auto pleno = tarvex::dbf::Avalia(*parte, cheio.data(), 0).s.size();
            partes_.push_back({lidas.size() == 1 ? lidas[0] : std::string(),
                               parte->tipo == 'C' && vazio == pleno ? static_cast<int>(vazio) : -1});
        }
        // An expression that yields empty text still gets a 1-byte key. Anything over 240 bytes
        // fails.
        if (tamanho_ <= 0) tamanho_ = 1;
        if (tamanho_ > 240) throw EDbfErro(erro + "chave maior que 240 bytes");
        break;
    }
    // Numbers and dates take 8 bytes from CodificaNumero, integers 4 and logicals 1.
    case 'N':
    case 'D':
        tamanho_ = 8;
        break;
    case 'I':
        tamanho_ = 4;
        break;
    default:
        tamanho_ = 1;
    }
}

TExpressaoChave::~TExpressaoChave() = default;
TExpressaoChave::TExpressaoChave(TExpressaoChave&&) noexcept = default;
TExpressaoChave& TExpressaoChave::operator=(TExpressaoChave&&) noexcept = default;

const std::array<unsigned char, 256>& TabelaMaiusculas(TCodePage cp) {
    return Caixas(cp).maiusc;
}

int TExpressaoChave::LarguraDoPrefixo(const std::vector<std::string>& colunas) const {
    // Null-capable keys start with a marker byte, so no column prefix lines up with the key.
    if (nulavel_) return 0;
    int largura = 0;
    // Widths add up across the leading parts while each one is fixed, reads a single column, and
    // that column is listed. For example, NOME + DTOS(DATA) with {NOME} gives 20, while with
    // {DATA} it gives 0 because the first part is NOME.
    for (const TParte& p : partes_) {
        if (p.largura < 0 || p.coluna.empty() || std::find(colunas.begin(), colunas.end(), p.coluna) == colunas.end())
            break;
        largura += p.largura;
    }
    return std::min(largura, tamanho_);
}

TValorExpr TExpressaoChave::Avalia(const char* registro, std::uint32_t recno) const {
    return tarvex::dbf::Avalia(*raiz_, registro, recno);
}

std::string TExpressaoChave::ChaveDeValor(const TValorExpr& v, int tamChave) const {
    std::size_t tam = static_cast<std::size_t>(tamChave);
    switch (tipo_) {
    case 'C': {
        // Text is cut or blank-padded to exactly tamChave bytes.
        std::string s = v.s.substr(0, tam);
        s.resize(tam, ' ');
        return s;
    }
    case 'I':
        return CodificaInteiro(static_cast<std::int32_t>(v.n));
    case 'L':
        return std::string(1, v.l ? 'T' : 'F');
    default:
        return CodificaNumero(v.n);
    }
}

std::string TExpressaoChave::Chave(const char* registro, int tamChave, std::uint32_t recno) const {
    // An all-zero NULL key sorts before every value key, since those start with 0x80. The value
    // key is built one byte shorter, so both kinds have length tamChave.
    if (nulavel_) {
        // Null-capable tags: a leading 0x80 before the key of a value; a NULL key is all zeros.
        for (const auto* c : camposNulaveis_)
            if (c->Nulo(registro)) return std::string(static_cast<std::size_t>(tamChave), '\0');
        return "\x80" + ChaveBase(registro, tamChave - 1, recno);
    }
    return ChaveBase(registro, tamChave, recno);
}

std::string TExpressaoChave::ChaveBase(const char* registro, int tamChave, std::uint32_t recno) const {
    // Integer keys are read directly, in host byte order, from the column's offset, without
    // evaluating the tree.
    if (tipo_ == 'I') {
        std::int32_t v;
        std::memcpy(&v, registro + campoInteiro_, 4);
        return CodificaInteiro(v);
    }
    return ChaveDeValor(Avalia(registro, recno), tamChave);
}

} // namespace tarvex::dbf
