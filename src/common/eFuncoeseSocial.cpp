/*
 * Text helpers that count and cut by code point, pad formatted numbers, strip accents and
 * formatting marks, trim, and scramble the stored password. The cutting functions turn a character
 * index into a byte offset through utf8::Deslocamento and then slice the byte string, so they
 * never split a multi-byte character. The padders format a number with a ComDecimais overload and
 * pass it to Preenche. The password pair converts between UTF-8 and Windows-1252, and the byte
 * step adds or subtracts a table byte chosen by position, so cripto_d_ansi undoes cripto_e_ansi
 * byte for byte.
 */
#include "common/eFuncoeseSocial.h"

#include "common/CodePage.h"
#include "common/Formatos.h"
#include "common/SenhaProtegida.h"
#include "common/Utf8.h"

#include <cmath>
#include <cstdio>

namespace tarvex {
namespace {

// The fifty characters the stored passwords are scrambled with. Changing them makes every
// saved password unreadable.
constexpr char kTabelaCripto[] = "Q7m#Tz2!Lp9@Kx4$Wv6%Rb1&Hn8*Jd3(Fs5)Gc0+Yu-Ek=Ao?i";
static_assert(sizeof(kTabelaCripto) - 1 == 50, "the scrambling table has fifty characters");

// Table position (1-based) for the n-th character (0-based): 1..50, then 2..50 again and again.
int PosicaoTabela(std::size_t n) {
    // Worked: n 0..49 give 1..50, n 50 gives 2, n 98 gives 50 and n 99 gives 2 again, so position
    // 1 is used only on the first pass.
    if (n < 50) return static_cast<int>(n) + 1;
    return static_cast<int>((n - 50) % 49) + 2;
}

std::string Preenche(const std::string& texto, int largura, char com) {
    int n = static_cast<int>(utf8::Tamanho(texto));
    // The width counts code points, so a text of 3 characters and 5 bytes fills a width of 5 with
    // two pad characters.
    if (n >= largura) return texto;
    std::string fill(static_cast<std::size_t>(largura - n), com);
    // Zeros go after a minus sign: "-07", not "0-7".
    if (com == '0' && !texto.empty() && texto[0] == '-') return "-" + fill + texto.substr(1);
    return fill + texto;
}

std::string ComDecimais(double valor, int decimais) {
    // A negative count is clamped to 0, which gives the integer part as rounded by printf.
    if (decimais < 0) decimais = 0;
    char b[512];
    std::snprintf(b, sizeof b, "%.*f", decimais, valor);
    std::string s = b;
    if (decimais > 0) {
        auto p = s.find('.');
        // Only the point printed by %f is replaced; %.0f prints no point, so the lookup is skipped
        // for 0 decimals.
        if (p != std::string::npos) s[p] = Formatos().DecimalSeparator;
    }
    return s;
}

std::string ComDecimais(Currency valor, int decimais) {
    if (decimais <= 4) return valor.ParaTexto(decimais);
    // Past four decimals, zeros are appended to the four-decimal text: 6 decimals give
    // ParaTexto(4) followed by "00".
    return valor.ParaTexto(4) + std::string(static_cast<std::size_t>(decimais - 4), '0');
}

std::string ComDecimais(long long valor, int decimais) {
    std::string s = std::to_string(valor);
    // An integer can only get zero decimals: 5 with 2 decimals becomes "5", the separator, then
    // "00".
    if (decimais > 0) s += Formatos().DecimalSeparator + std::string(static_cast<std::size_t>(decimais), '0');
    return s;
}

bool Removivel(char c) {
    return c == '.' || c == ':' || c == ' ' || c == ',' || c == '/' || c == '-';
}

} // namespace

std::string Esquerda(const std::string& s, int n) {
    if (n <= 0) return "";
    // Deslocamento returns s.size() past the end, so an n beyond the length gives the whole text.
    return s.substr(0, utf8::Deslocamento(s, static_cast<std::size_t>(n)));
}

std::string Direita(const std::string& s, int n) {
    int t = Tamanho(s);
    if (n >= t) return s;
    if (n <= 0) return "";
    // Cutting starts at character index t - n: "abcde" with n = 2 starts at index 3 and gives
    // "de".
    return s.substr(utf8::Deslocamento(s, static_cast<std::size_t>(t - n)));
}

int Tamanho(const std::string& s) {
    return static_cast<int>(utf8::Tamanho(s));
}

std::string SubTexto(const std::string& s, int inicio, int count) {
    if (inicio < 1) {
        // A start before 1 uses up the characters it would have covered: inicio -1 with count 4
        // becomes inicio 1 with count 2.
        count += inicio - 1;
        inicio = 1;
    }
    if (count <= 0) return "";
    std::size_t a = utf8::Deslocamento(s, static_cast<std::size_t>(inicio - 1));
    // The end is searched from a, in the tail view, so the second walk covers only count
    // characters and stops at the text's size when it runs past the end.
    std::size_t b = a + utf8::Deslocamento(std::string_view(s).substr(a), static_cast<std::size_t>(count));
    return s.substr(a, b - a);
}

std::string Maiusculas(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string Espacos(int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : "";
}

std::uint8_t PrimeiroCaractere(const std::string& s) {
    if (s.empty()) return 0;
    std::size_t pos = 0;
    int b = ByteDoCodePoint(utf8::Proximo(s, pos), TCodePage::cp1252);
    // ByteDoCodePoint returns a negative value for a character Windows-1252 lacks, and that value
    // is mapped to 0 here.
    return b < 0 ? 0 : static_cast<std::uint8_t>(b);
}

std::string ZerosEsquerda(int largura, int decimais, double valor) {
    return Preenche(ComDecimais(valor, decimais), largura, '0');
}
std::string ZerosEsquerda(int largura, int decimais, Currency valor) {
    return Preenche(ComDecimais(valor, decimais), largura, '0');
}
std::string ZerosEsquerda(int largura, int decimais, long long valor) {
    return Preenche(ComDecimais(valor, decimais), largura, '0');
}
std::string EspacosEsquerda(int largura, int decimais, double valor) {
    return Preenche(ComDecimais(valor, decimais), largura, ' ');
}
std::string EspacosEsquerda(int largura, int decimais, Currency valor) {
    return Preenche(ComDecimais(valor, decimais), largura, ' ');
}
std::string EspacosEsquerda(int largura, int decimais, long long valor) {
    return Preenche(ComDecimais(valor, decimais), largura, ' ');
}

std::string cripto_e_ansi(const std::string& ansi) {
    std::string r(ansi.size(), '\0');
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        int c = static_cast<unsigned char>(ansi[i]);
        int t = static_cast<unsigned char>(kTabelaCripto[PosicaoTabela(i) - 1]);
        // Each byte is shifted by the table byte of its position, modulo 256, so the output has
        // the input's length and may contain zero bytes.
        r[i] = static_cast<char>((c + t) % 256);
    }
    return r;
}

std::string cripto_d_ansi(const std::string& bytes) {
    std::string r(bytes.size(), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int c = static_cast<unsigned char>(bytes[i]);
        int t = static_cast<unsigned char>(kTabelaCripto[PosicaoTabela(i) - 1]);
        int v = c - t;
        // Adding 256 to a negative difference undoes the modulo taken in cripto_e_ansi.
        if (v < 0) v += 256;
        r[i] = static_cast<char>(v);
    }
    return r;
}

// The password's ANSI form in between is wiped before it is released.
std::string cripto_e(const std::string& texto) {
    std::string ansi = Utf8ParaCp1252(texto);
    std::string r = cripto_e_ansi(ansi);
    ApagaTexto(ansi);
    return r;
}
std::string cripto_d(const std::string& bytes) {
    std::string ansi = cripto_d_ansi(bytes);
    std::string r = Cp1252ParaUtf8(ansi);
    ApagaTexto(ansi);
    return r;
}

TDateTime UltimoDiaMes(TDateTime data) {
    TDataHora d = data.Decodifica();
    // The result is day 1 of the next month minus one day; month 12 rolls over to month 1 of the
    // next year.
    int ano = d.ano, mes = d.mes + 1;
    if (mes > 12) {
        mes = 1;
        ++ano;
    }
    return TDateTime::Data(ano, mes, 1).MaisDias(-1);
}

std::string RemoveAcentos(const std::string& s) {
    static const std::u32string de = U"áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇµ€";
    // para[k] replaces the code point at index k of de, so both strings must keep the same order
    // and the same length of 50.
    static const std::string para = "aeiouaeiouaeiouaeiouaoncAEIOUAEIOUAEIOUAEIOUAONCAC";
    static_assert(sizeof("aeiouaeiouaeiouaeiouaoncAEIOUAEIOUAEIOUAEIOUAONCAC") - 1 == 50);
    std::string r;
    r.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t antes = pos;
        char32_t c = utf8::Proximo(s, pos);
        // ASCII code points skip the search. An invalid byte decodes to U+FFFD, which de lacks, so
        // the original byte is copied unchanged.
        auto k = c < 0x80 ? std::u32string::npos : de.find(c);
        if (k != std::u32string::npos)
            r.push_back(para[k]);
        else
            r.append(s, antes, pos - antes);
    }
    return r;
}

std::string LimpaFormatacao(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (!Removivel(c)) r.push_back(c);
    return r;
}

bool TextoVazio(const std::string& s) {
    // A text made only of separators such as " - / " counts as empty.
    return Trim(LimpaFormatacao(s)).empty();
}

std::string TrimLeft(const std::string& s) {
    std::size_t i = 0;
    // Only bytes up to 32 are trimmed; non-breaking spaces and other multi-byte blanks stay.
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32)
        ++i;
    return s.substr(i);
}

std::string TrimRight(const std::string& s) {
    std::size_t f = s.size();
    while (f > 0 && static_cast<unsigned char>(s[f - 1]) <= 32)
        --f;
    return s.substr(0, f);
}

std::string Trim(const std::string& s) {
    return TrimLeft(TrimRight(s));
}

} // namespace tarvex
