#pragma once
// Single-byte code pages at the edges of the program: the payroll's OEM tables (CP850, CP437) and
// the Windows "ANSI" texts (Windows-1252), plus the Central European and Cyrillic pages other
// xBase tables declare (CP852, CP866, Windows-1250, Windows-1251). Inside, text is UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex {

enum class TCodePage { cp437, cp850, cp1252, cp852, cp866, cp1250, cp1251 };

// Code page named by a DBF header's byte 29 (0x01 CP437, 0x02 CP850, 0x03 Windows-1252, 0x64
// CP852, 0x65 CP866, 0xC8 Windows-1250, 0xC9 Windows-1251). Unmarked (0) and unknown marks give
// CP850, the payroll suite's OEM page.
TCodePage CodePageDoMarcador(std::uint8_t marcador);
std::uint8_t MarcadorDoCodePage(TCodePage cp);

// Bytes in the code page to UTF-8. Bytes the page leaves undefined map to U+FFFD; the Windows
// pages map theirs to the C1 control of the same number (0x81 is U+0081), as Windows does.
std::string ParaUtf8(std::string_view bytes, TCodePage cp);
// UTF-8 to bytes in the code page; characters the page lacks become `substituto`.
std::string DeUtf8(std::string_view texto, TCodePage cp, char substituto = '?');
// The UTF-8 text with every character the code page lacks replaced by its closest form there:
// typographic quotes and dashes by their plain forms, "…" by "...", a letter with a mark the page
// lacks by the plain letter, "€" by "EUR"; anything else by "?". Text the page holds is unchanged.
std::string AproximaCodePage(std::string_view texto, TCodePage cp);
// True when every character of the UTF-8 text exists in the code page.
bool Representavel(std::string_view texto, TCodePage cp);

// The code point of one byte of the page (0xFFFD for an undefined byte of an OEM page), and back
// (-1 when absent).
char32_t CodePointDoByte(std::uint8_t b, TCodePage cp);
int ByteDoCodePoint(char32_t c, TCodePage cp);

inline std::string Cp850ParaUtf8(std::string_view b) {
    return ParaUtf8(b, TCodePage::cp850);
}
inline std::string Utf8ParaCp850(std::string_view t) {
    return DeUtf8(t, TCodePage::cp850);
}
inline std::string Cp1252ParaUtf8(std::string_view b) {
    return ParaUtf8(b, TCodePage::cp1252);
}
inline std::string Utf8ParaCp1252(std::string_view t) {
    return DeUtf8(t, TCodePage::cp1252);
}

} // namespace tarvex
