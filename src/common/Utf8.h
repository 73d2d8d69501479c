#pragma once
// UTF-8 helpers. Text is UTF-8 everywhere inside the program; these count and cut by code point.
// Invalid byte sequences are taken one byte at a time as U+FFFD so that nothing throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::utf8 {

std::vector<char32_t> Decodifica(std::string_view s);
std::string Codifica(const std::vector<char32_t>& cps);
void Acrescenta(std::string& out, char32_t cp);
// Number of code points.
std::size_t Tamanho(std::string_view s);
// Byte offset of the code point with the given 0-based index (s.size() when past the end).
std::size_t Deslocamento(std::string_view s, std::size_t indice);
// Reads one code point at byte offset pos and advances pos.
char32_t Proximo(std::string_view s, std::size_t& pos);
bool Valido(std::string_view s);

} // namespace tarvex::utf8
