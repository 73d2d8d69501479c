#pragma once
// The program's utility functions: text cutting and padding, accents, dates, the password
// scrambler and the blank-text test. Texts are UTF-8 and counted in characters (code points);
// "ANSI" means Windows-1252 bytes, the code page the suite's settings file uses.
#include "common/Currency.h"
#include "common/TDateTime.h"

#include <cstdint>
#include <string>

namespace tarvex {

// First n characters (all of them when n exceeds the length; "" when n <= 0).
std::string Esquerda(const std::string& s, int n);
// Last n characters; the whole text when n is not less than its length.
std::string Direita(const std::string& s, int n);
int Tamanho(const std::string& s);
// `count` characters from the 1-based `inicio` (a start before 1 counts from 1).
std::string SubTexto(const std::string& s, int inicio, int count);
// a-z become A-Z; every other character is left as it is (accented letters included).
std::string Maiusculas(const std::string& s);
std::string Espacos(int count);
// The ANSI code of the first character, 0 for an empty text (and for a character ANSI lacks).
std::uint8_t PrimeiroCaractere(const std::string& s);

// The value with `decimais` decimals (process decimal separator), left-padded with "0" or blanks
// to `largura` (zeros after a minus sign). A text already longer than the width is returned whole.
std::string ZerosEsquerda(int largura, int decimais, double valor);
std::string ZerosEsquerda(int largura, int decimais, Currency valor);
std::string ZerosEsquerda(int largura, int decimais, long long valor);
std::string EspacosEsquerda(int largura, int decimais, double valor);
std::string EspacosEsquerda(int largura, int decimais, Currency valor);
std::string EspacosEsquerda(int largura, int decimais, long long valor);

// Scrambler of the stored certificate password. cripto_e takes a UTF-8 text, works on its ANSI
// codes and returns the scrambled ANSI bytes; cripto_d takes those bytes and returns UTF-8.
std::string cripto_e(const std::string& texto);
std::string cripto_d(const std::string& bytes);
// The same on raw ANSI bytes, both directions.
std::string cripto_e_ansi(const std::string& ansi);
std::string cripto_d_ansi(const std::string& bytes);

// Last day of the date's month (the time of day is dropped).
TDateTime UltimoDiaMes(TDateTime data);

std::string RemoveAcentos(const std::string& s);
// The text without any ".", ":", " ", ",", "/" or "-".
std::string LimpaFormatacao(const std::string& s);
// True when the text, with LimpaFormatacao applied and trimmed, is empty.
bool TextoVazio(const std::string& s);

// Trims blanks and control characters (codes <= 32) at both ends, as the suite's Trim does.
std::string Trim(const std::string& s);
std::string TrimRight(const std::string& s);
std::string TrimLeft(const std::string& s);

} // namespace tarvex
