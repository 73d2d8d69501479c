/*
 * Decodes and encodes UTF-8 one code point at a time. Proximo is the only decoder, and Decodifica,
 * Tamanho, Deslocamento and Valido are loops that call it until the byte offset reaches the end,
 * so all of them count bad bytes the same way. Each malformed lead byte, truncated or broken
 * sequence, overlong form, surrogate or value above U+10FFFF gives U+FFFD and consumes exactly one
 * byte, so the offset always advances and no loop can stall. Acrescenta and Codifica go the other
 * way and write one to four bytes per code point.
 */
#include "common/Utf8.h"

namespace tarvex::utf8 {

char32_t Proximo(std::string_view s, std::size_t& pos) {
    // The caller must keep pos below s.size(); every loop in this file checks that before calling.
    auto b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    int extra;
    char32_t cp;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The sequence takes bytes pos..pos+extra, so its last continuation byte must lie before the
    // end: a three-byte lead at offset 8 of a 10-byte text fails, because 8+2 >= 10.
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        auto c = static_cast<unsigned char>(s[pos + i]);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are not valid UTF-8.
    static const char32_t minimo[] = {0, 0x80, 0x800, 0x10000};
    // minimo[extra] is the smallest value a sequence of that length may carry: C0 80 decodes to 0,
    // which is below 0x80, so it is rejected.
    if (cp < minimo[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return cp;
}

std::vector<char32_t> Decodifica(std::string_view s) {
    std::vector<char32_t> r;
    // One code point per byte is the most a text can decode to, because every step consumes at
    // least one byte.
    r.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size())
        r.push_back(Proximo(s, pos));
    return r;
}

void Acrescenta(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Codifica(const std::vector<char32_t>& cps) {
    std::string r;
    r.reserve(cps.size());
    for (char32_t c : cps)
        Acrescenta(r, c);
    return r;
}

std::size_t Tamanho(std::string_view s) {
    std::size_t n = 0, pos = 0;
    while (pos < s.size()) {
        Proximo(s, pos);
        ++n;
    }
    return n;
}

std::size_t Deslocamento(std::string_view s, std::size_t indice) {
    std::size_t pos = 0;
    while (indice > 0 && pos < s.size()) {
        Proximo(s, pos);
        --indice;
    }
    return pos;
}

bool Valido(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t antes = pos;
        char32_t c = Proximo(s, pos);
        // A real encoded U+FFFD (EF BF BD, three bytes consumed) is accepted; only a replacement
        // produced by an error, which consumes one byte, makes the text invalid.
        if (c == 0xFFFD && !(pos - antes == 3 && s.substr(antes, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

} // namespace tarvex::utf8
