/*
 * Reads and writes DBF table files and their companion memo files at the byte level, converting
 * column text between the table's code page and UTF-8. LeCabecalhoDbf checks the header and the
 * 32-byte field descriptors and turns them into a TCabecalhoDbf. ValorDoCampo, CampoEmBranco and
 * GravaCampo use that header's column offsets, widths and null bits to decode or encode one column
 * inside a raw record buffer. TArquivoDbf opens the table, falling back to read-only, keeps the
 * parsed header and record count, and finds a .fpt or .dbt memo file that TArquivoMemo reads. All
 * file access goes through the environment's sa object via TDescritor, LeEm and GravaEm, which
 * retry on EINTR and raise EDbfErro. An append writes the record and the end mark before it
 * rewrites the header count, so the count acts as the commit point.
 */
#include "payroll/dbf/ArquivoDbf.h"

#include "common/Excecoes.h"
#include "common/TDateTime.h"
#include "common/Utf8.h"
#include "payroll/dbf/CodecBytes.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvex::dbf {
namespace {

// 'T' columns store a Julian day number: ValorDoCampo subtracts this to get the TDateTime day
// count, and GravaCampo adds it back, so one stored day of 2415020 with 43200000 ms reads as 1.5.
constexpr double kJulianoDelphi = 2415019.0; // Julian day of 1899-12-30

// Trims spaces and NULs at both ends and returns a view into the caller's buffer, which must
// outlive it; numbers, dates, memo block numbers and blank checks are read through it.
std::string_view Apara(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\0'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

// Trims only at the right, because leading spaces in character text belong to the value.
std::string_view SemBrancosDireita(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

std::string ApararDireita(std::string_view s) {
    return std::string(SemBrancosDireita(s));
}

// The UTF-8 bytes of each upper half byte of every code page, worked out once.
struct TMapaUtf8 {
    // Up to four UTF-8 bytes for each byte 0x80..0xFF, indexed by byte minus 0x80; tam holds how
    // many of the four are real.
    char bytes[128][4];
    std::uint8_t tam[128];
};

// Maps are built for every TCodePage value from 0 through cp1251; other pages take the slower
// ParaUtf8 path in TextoUtf8.
constexpr std::size_t kPaginasMapeadas = static_cast<std::size_t>(TCodePage::cp1251) + 1;

const TMapaUtf8& MapaUtf8(TCodePage cp) {
    // A function-local static, so all maps are built once, on the first call, and C++ makes that
    // first initialisation thread-safe.
    static const auto mapas = [] {
        std::array<TMapaUtf8, kPaginasMapeadas> m{};
        for (std::size_t p = 0; p < m.size(); ++p)
            for (int b = 0; b < 128; ++b) {
                std::string u;
                utf8::Acrescenta(u, CodePointDoByte(static_cast<std::uint8_t>(0x80 + b), static_cast<TCodePage>(p)));
                // UTF-8 needs at most four bytes per code point, so the clamp never drops a byte
                // of a valid encoding.
                std::memcpy(m[p].bytes[b], u.data(), std::min<std::size_t>(u.size(), 4));
                m[p].tam[b] = static_cast<std::uint8_t>(std::min<std::size_t>(u.size(), 4));
            }
        return m;
    }();
    return mapas[static_cast<std::size_t>(cp)];
}

// Column text in UTF-8 (as ParaUtf8): the leading ASCII run is copied as it is (found eight bytes
// at a time), the rest goes through the page's byte map in one pass.
std::string TextoUtf8(std::string_view bytes, TCodePage cp) {
    // Each 8-byte word is tested against the high bit of every byte; the first word with any byte
    // at 0x80 or above stops the word scan, and the byte loop below finds the exact position, e.g.
    // "ABCDEFGH" followed by 0xE9 leaves k at 8.
    std::size_t k = 0;
    while (k + 8 <= bytes.size()) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + k, 8);
        if (w & 0x8080808080808080ULL) break;
        k += 8;
    }
    while (k < bytes.size() && static_cast<unsigned char>(bytes[k]) < 0x80)
        ++k;
    // Pure ASCII text is the same in UTF-8, so it is returned as a plain copy.
    if (k == bytes.size()) return std::string(bytes);
    if (static_cast<std::size_t>(cp) >= kPaginasMapeadas) return ParaUtf8(bytes, cp);
    const TMapaUtf8& m = MapaUtf8(cp);
    // A byte gives at most three; one more so that every map entry can be copied whole.
    std::string r(k + 3 * (bytes.size() - k) + 1, '\0');
    std::memcpy(r.data(), bytes.data(), k);
    char* o = r.data() + k;
    for (std::size_t j = k; j < bytes.size(); ++j) {
        auto b = static_cast<unsigned char>(bytes[j]);
        if (b < 0x80) {
            *o++ = static_cast<char>(b);
        } else {
            // Always copies four bytes and then advances only by the real length, so later bytes
            // overwrite the surplus; for two non-ASCII bytes the buffer is k+7 long and the writes
            // end at k+5.
            std::memcpy(o, m.bytes[b - 0x80], 4);
            o += m.tam[b - 0x80];
        }
    }
    // Cuts the string back to the bytes actually produced.
    r.resize(static_cast<std::size_t>(o - r.data()));
    return r;
}

// Messages are prefixed with the file name; the error kind defaults to Danificado unless a caller
// passes another.
EDbfErro ErroArquivo(const std::string& arquivo, const std::string& o_que,
                     TTipoErroDbf tipo = TTipoErroDbf::Danificado) {
    return EDbfErro(arquivo + ": " + o_que, tipo);
}

EDbfErro ErroCampo(const std::string& arquivo, const TCampoDbf& c, const std::string& o_que) {
    return EDbfErro(arquivo + ", campo " + c.def.nome + ": " + o_que);
}

// Accepts exactly eight ASCII digits read as year, month, day; anything else, or a
// calendar-invalid day, leaves ok false and returns an empty TDateTime.
TDateTime DataDeTexto8(std::string_view t, bool& ok) {
    ok = false;
    if (t.size() != 8) return TDateTime();
    for (char ch : t)
        if (ch < '0' || ch > '9') return TDateTime();
    int a = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
    int m = (t[4] - '0') * 10 + (t[5] - '0');
    int d = (t[6] - '0') * 10 + (t[7] - '0');
    if (!TDateTime::DataValida(a, m, d)) return TDateTime();
    ok = true;
    return TDateTime::Data(a, m, d);
}

// Number text of an N/F column as a value: integer when there are no decimals and it fits,
// Currency up to four decimals, double otherwise.
TValor NumeroDoTexto(std::string_view t, const TCampoDbf& c, const std::string& arquivo) {
    // The fast path covers N columns with at most four decimals and texts short enough to need no
    // overflow checks; t is never empty here because ValorDoCampo returns 0 for blank text.
    if (c.def.tipo == 'N' && c.def.decimais <= 4 && t.size() <= 19) {
        // The usual form ([-]digits[.digits], up to 14 integer digits and four decimals) without
        // the general parser; anything else goes through it below and gets the same value or error.
        std::size_t k = 0;
        // Reading t[0] relies on the caller's non-empty guarantee.
        bool negativo = t[0] == '-';
        if (negativo || t[0] == '+') ++k;
        std::int64_t inteiro = 0, frac = 0;
        int digitos = 0, decimais = -1;
        // Breaking out early leaves k short of t.size(), which sends the text to the general
        // parser below rather than rejecting it here.
        for (; k < t.size(); ++k) {
            char ch = t[k];
            if (ch >= '0' && ch <= '9') {
                if (decimais >= 0) {
                    // A fifth decimal digit ends the fast path, since four is the most the
                    // fraction can hold at this scale.
                    if (++decimais > 4) break;
                    frac = frac * 10 + (ch - '0');
                } else {
                    // More than 14 integer digits also leave the fast path, which keeps the digit
                    // count of inteiro bounded before it is scaled.
                    if (digitos >= 14) break;
                    inteiro = inteiro * 10 + (ch - '0');
                    ++digitos;
                }
            } else if (ch == '.' && decimais < 0) {
                decimais = 0;
            } else {
                break;
            }
        }
        // The whole text must be consumed and at least one digit present: "-" or "." alone go to
        // the general parser, while "5." (digitos 1, decimais 0) is accepted.
        if (k == t.size() && (digitos > 0 || decimais > 0)) {
            static constexpr std::int64_t kPot[] = {10000, 1000, 100, 10, 1};
            // kPot scales the fraction to four places: "12.5" gives frac 5 times kPot[1] = 5000
            // added to 12 times the scale.
            std::int64_t bruto = inteiro * Currency::kEscala + frac * kPot[decimais < 0 ? 0 : decimais];
            if (negativo) bruto = -bruto;
            // Only columns with no decimals and a whole value become integers; "3" in N(5,0) is an
            // integer, "3" in N(5,2) stays Currency.
            if (c.def.decimais == 0 && bruto % Currency::kEscala == 0)
                return TValor(static_cast<long long>(bruto / Currency::kEscala));
            return TValor(Currency::DeBruto(bruto));
        }
    }
    std::string s(t);
    // F columns and N columns with more than four decimals are read as double; strtod must consume
    // the whole text or the column is reported invalid.
    if (c.def.tipo == 'F' || c.def.decimais > 4) {
        char* fim = nullptr;
        double d = std::strtod(s.c_str(), &fim);
        if (fim == s.c_str() || *fim != '\0') throw ErroCampo(arquivo, c, "número inválido '" + s + "'");
        return TValor(d);
    }
    // All other N texts go through the Currency parser with '.' as the decimal point, which either
    // gives the same value as the fast path or fails.
    auto cur = Currency::TentaParse(s, '.');
    if (!cur) {
        // A column filled with asterisks (overflow of another writer) or other garbage.
        throw ErroCampo(arquivo, c, "número inválido '" + s + "'");
    }
    if (c.def.decimais == 0 && cur->Bruto() % Currency::kEscala == 0)
        return TValor(static_cast<long long>(cur->Bruto() / Currency::kEscala));
    return TValor(*cur);
}

// Turns a value into the column's right-aligned text of exactly def.tamanho bytes, refusing values
// with more decimals than the column has or wider than it.
std::string TextoNumero(const TCampoDbf& c, const TValor& v, const std::string& arquivo) {
    int dec = c.def.decimais;
    std::string s;
    const auto& d = v.Dado();
    try {
        // Doubles, and N/F columns with more than four decimals, go through printf formatting;
        // everything else goes through Currency or plain integer text.
        if (std::holds_alternative<double>(d) || c.def.decimais > 4) {
            double x = v.AsFloat();
            if (!std::isfinite(x)) throw ErroCampo(arquivo, c, "número inválido");
            double escala = std::pow(10.0, dec), y = x * escala;
            // A double is accepted when its value times 10^dec is an integer within a relative
            // 1e-7; with dec 1, 1.25 gives y 12.5 and is refused.
            if (std::fabs(y - std::round(y)) > 1e-7 * std::max(1.0, std::fabs(y)))
                throw ErroCampo(arquivo, c,
                                "o valor " + v.AsString() + " tem mais de " + std::to_string(dec) + " casas decimais");
            char buf[400];
            std::snprintf(buf, sizeof buf, "%.*f", dec, x);
            s = buf;
        } else if (std::holds_alternative<std::int64_t>(d) && dec == 0) {
            s = std::to_string(std::get<std::int64_t>(d));
        } else {
            // Currency holds four decimals, so passo is 10^(4-dec): with dec 2, passo is 100 and
            // 1.2345 (raw 12345, remainder 45) is refused.
            Currency m = v.AsCurrency();
            std::int64_t passo = 1;
            for (int k = dec; k < 4; ++k)
                passo *= 10;
            // More decimals than the column holds is refused like an over-long text, not rounded.
            if (m.Bruto() % passo != 0)
                throw ErroCampo(arquivo, c,
                                "o valor " + v.AsString() + " tem mais de " + std::to_string(dec) + " casas decimais");
            s = m.Formata(dec, '.');
        }
    } catch (const EConvertError& e) {
        throw ErroCampo(arquivo, c, e.what());
    }
    // Turns "-0", which printf can give for a small negative value at zero decimals, into "0".
    if (s == "-0") s = "0";
    if (static_cast<int>(s.size()) > c.def.tamanho)
        throw ErroCampo(arquivo, c, "o valor " + s + " não cabe em " + std::to_string(c.def.tamanho) + " posições");
    // Left-pads with spaces to the column width, e.g. "12.50" in an 8-wide column becomes three
    // spaces then "12.50".
    return std::string(static_cast<std::size_t>(c.def.tamanho) - s.size(), ' ') + s;
}

// Widths that the format fixes per type; 0 means the width comes from the descriptor.
int TamanhoFixo(char tipo) {
    switch (tipo) {
    case 'D':
        return 8;
    case 'I':
        return 4;
    case 'Y':
    case 'B':
    case 'T':
        return 8;
    default:
        return 0;
    }
}

} // namespace

// Closes through the environment's sa object, the same one that opened it; a negative fd means
// nothing is owned.
TDescritor::~TDescritor() {
    if (fd_ >= 0) amb_.sa->Fecha(fd_);
}

// Moving hands the descriptor over and sets the source to -1, so only one object ever closes a
// given fd.
TDescritor& TDescritor::operator=(TDescritor&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) amb_.sa->Fecha(fd_);
        fd_ = o.fd_;
        amb_ = o.amb_;
        o.fd_ = -1;
    }
    return *this;
}

// The result may hold a negative fd; callers check fd() and read errno through ErroAbertura.
TDescritor AbreArquivo(const TAmbienteDbf& amb, const std::filesystem::path& caminho, int flags, int modo) {
    return TDescritor(amb.sa->Abre(caminho, flags, modo), amb);
}

EDbfErro ErroAbertura(const std::string& arquivo, const char* acao) {
    // errno is copied first, because building the message strings could change it.
    int e = errno;
    return EDbfErro(arquivo + ": não foi possível " + acao + ": " + std::strerror(e),
                    e == ENOENT ? TTipoErroDbf::NaoEncontrado : TTipoErroDbf::ES);
}

// Loops until all n bytes are read, retrying EINTR and advancing offset by each partial read;
// returns false at end of file, possibly after part of buf was already filled.
bool LeEm(const TDescritor& d, void* buf, std::size_t n, std::uint64_t offset, const std::string& arquivo) {
    auto* p = static_cast<char*>(buf);
    while (n > 0) {
        long r = d.Ambiente().sa->Le(d.fd(), p, n, offset);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw EDbfErro(arquivo + ": erro de leitura: " + std::strerror(errno), TTipoErroDbf::ES);
        }
        if (r == 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
        offset += static_cast<std::uint64_t>(r);
    }
    return true;
}

// Loops until all n bytes are written, retrying EINTR.
void GravaEm(const TDescritor& d, const void* buf, std::size_t n, std::uint64_t offset, const std::string& arquivo) {
    const auto* p = static_cast<const char*>(buf);
    while (n > 0) {
        long r = d.Ambiente().sa->Grava(d.fd(), p, n, offset);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw EDbfErro(arquivo + ": erro de gravação: " + std::strerror(errno), TTipoErroDbf::ES);
        }
        // A write that returns 0 would otherwise loop forever, so it is treated as an error.
        if (r == 0) throw EDbfErro(arquivo + ": erro de gravação: nada gravado", TTipoErroDbf::ES);
        p += r;
        n -= static_cast<std::size_t>(r);
        offset += static_cast<std::uint64_t>(r);
    }
}

void Sincroniza(const TDescritor& d, const std::string& arquivo) {
    // Syncing is skipped entirely when the environment turns it off, so the callers' sync points
    // then give no durability.
    if (!d.Ambiente().sincroniza) return;
    if (d.Ambiente().sa->Sincroniza(d.fd()) != 0)
        throw EDbfErro(arquivo + ": erro ao sincronizar: " + std::strerror(errno), TTipoErroDbf::ES);
}

void Trunca(const TDescritor& d, std::uint64_t tamanho, const std::string& arquivo) {
    if (d.Ambiente().sa->Trunca(d.fd(), tamanho) != 0)
        throw EDbfErro(arquivo + ": erro ao truncar: " + std::strerror(errno), TTipoErroDbf::ES);
}

std::uint64_t TamanhoArquivo(const TDescritor& d, const std::string& arquivo) {
    std::int64_t t = d.Ambiente().sa->Tamanho(d.fd());
    if (t < 0) throw EDbfErro(arquivo + ": erro de leitura: " + std::strerror(errno), TTipoErroDbf::ES);
    return static_cast<std::uint64_t>(t);
}

// Layout read here: byte 0 version, bytes 4-7 record count, 8-9 header size, 10-11 record size, 28
// flags, 29 code-page mark, then 32-byte descriptors from offset 32 up to a 0x0D terminator.
TCabecalhoDbf LeCabecalhoDbf(std::string_view bytes, const std::string& arquivo) {
    if (bytes.size() < 32) throw ErroArquivo(arquivo, "arquivo truncado: cabeçalho incompleto");
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    TCabecalhoDbf c;
    c.versao = b[0];
    // Only the listed version bytes are accepted; 0x30, 0x31 and 0x32 are treated below as the
    // Visual FoxPro family.
    switch (c.versao) {
    case 0x02:
    case 0x03:
    case 0x83:
    case 0x8B:
    case 0xF5:
    case 0xFB:
    case 0x30:
    case 0x31:
    case 0x32:
        break;
    default:
        throw ErroArquivo(arquivo, "não é uma tabela DBF conhecida (versão " + std::to_string(c.versao) + ")");
    }
    c.registros = LeU32(b + 4);
    c.tamCabecalho = LeU16(b + 8);
    c.tamRegistro = LeU16(b + 10);
    c.flags = b[28];
    c.marcaCodePage = b[29];
    // A header needs 32 bytes plus the terminator, and a record needs at least its first byte.
    if (c.tamCabecalho < 33 || c.tamRegistro < 1) throw ErroArquivo(arquivo, "cabeçalho inválido");
    if (bytes.size() < c.tamCabecalho) throw ErroArquivo(arquivo, "arquivo truncado: cabeçalho incompleto");
    // Column offsets start at 1 because byte 0 of each record is the deletion flag.
    int offset = 1;
    std::size_t pos = 32;
    for (;;) {
        if (pos >= c.tamCabecalho) throw ErroArquivo(arquivo, "descritores de campo sem terminador");
        if (b[pos] == 0x0D) break;
        // Some writers end the descriptors with 0x0A: a terminator too when the columns read so
        // far make up the whole record (a field name never starts with a control byte).
        if (b[pos] == 0x0A && offset == c.tamRegistro && !c.campos.empty()) break;
        if (pos + 32 > c.tamCabecalho) throw ErroArquivo(arquivo, "descritor de campo truncado");
        const unsigned char* d = b + pos;
        TCampoDbf f;
        std::size_t n = 0;
        // The name field is 11 bytes and ends at the first NUL, or uses all 11.
        while (n < 11 && d[n] != 0)
            ++n;
        f.def.nome = std::string(reinterpret_cast<const char*>(d), n);
        while (!f.def.nome.empty() && f.def.nome.back() == ' ')
            f.def.nome.pop_back();
        for (char& ch : f.def.nome)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        f.def.tipo = static_cast<char>(d[11]);
        // Descriptor bytes 16, 17 and 18 hold width, decimals and column flags.
        f.def.tamanho = d[16];
        f.def.decimais = d[17];
        f.flags = d[18];
        f.posDescritor = static_cast<int>(pos);
        if (f.def.tipo == 'C' && c.versao != 0x30 && c.versao != 0x31 && c.versao != 0x32)
            f.def.tamanho += d[17] * 256; // long character columns keep the high byte in "decimals"
        if (f.def.tipo == 'C') f.def.decimais = 0;
        if (f.def.nome.empty()) throw ErroArquivo(arquivo, "campo sem nome");
        for (char ch : f.def.nome) {
            unsigned char u = static_cast<unsigned char>(ch);
            if (u < 0x20 || u > 0x7E) throw ErroArquivo(arquivo, "nome de campo inválido");
        }
        // Only the listed type letters are accepted; '0' marks a hidden system column that readers
        // skip.
        switch (f.def.tipo) {
        case 'C':
        case 'N':
        case 'F':
        case 'D':
        case 'L':
        case 'M':
        case 'I':
        case 'Y':
        case 'B':
        case 'T':
        case 'V':
        case 'Q':
        case 'W':
        case 'G':
            break;
        case '0':
            f.oculto = true;
            break;
        default:
            throw ErroArquivo(
                arquivo, "campo " + f.def.nome + " de tipo desconhecido '" +
                             std::string(1, static_cast<unsigned char>(f.def.tipo) >= 0x20 ? f.def.tipo : '?') + "'");
        }
        if (f.def.tamanho <= 0) throw ErroArquivo(arquivo, "campo " + f.def.nome + " com tamanho zero");
        int fixo = TamanhoFixo(f.def.tipo);
        // Types with a format-fixed width must declare exactly that width.
        if (fixo && f.def.tamanho != fixo)
            throw ErroArquivo(arquivo, "campo " + f.def.nome + " do tipo " + f.def.tipo + " com tamanho " +
                                           std::to_string(f.def.tamanho));
        // Memo-like columns hold either a 10-character ASCII block number or a 4-byte binary one.
        if ((f.def.tipo == 'M' || f.def.tipo == 'W' || f.def.tipo == 'G') && f.def.tamanho != 10 && f.def.tamanho != 4)
            throw ErroArquivo(arquivo, "campo memo " + f.def.nome + " com tamanho " + std::to_string(f.def.tamanho));
        if (f.def.tipo == 'L' && f.def.tamanho != 1)
            throw ErroArquivo(arquivo, "campo lógico " + f.def.nome + " com tamanho " + std::to_string(f.def.tamanho));
        // N and F columns may be at most 20 wide, and their decimals must leave room for at least
        // one more character.
        if ((f.def.tipo == 'N' || f.def.tipo == 'F') && (f.def.tamanho > 20 || f.def.decimais >= f.def.tamanho))
            throw ErroArquivo(arquivo, "campo numérico " + f.def.nome + " com tamanho inválido");
        if (f.def.tipo == 'M' || f.def.tipo == 'W' || f.def.tipo == 'G') c.temMemo = true;
        if (f.def.tipo == 'V' || f.def.tipo == 'Q') f.def.decimais = 0;
        // Visual FoxPro autoincrement: flags 0x0C; the next value and the step live in the
        // descriptor (bytes 19-22 and 23), read again from the file at each append.
        f.autoIncremento =
            f.def.tipo == 'I' && (f.flags & 0x0C) == 0x0C && (c.versao == 0x30 || c.versao == 0x31 || c.versao == 0x32);
        f.offset = offset;
        // Offsets accumulate in descriptor order, so the sum checked after the loop equals 1 plus
        // all the widths.
        offset += f.def.tamanho;
        c.campos.push_back(std::move(f));
        pos += 32;
    }
    if (c.campos.empty()) throw ErroArquivo(arquivo, "tabela sem campos");
    // VFP: _NullFlags gives each null-capable column one bit and each V/Q column one more, in
    // column order.
    if (c.versao == 0x30 || c.versao == 0x31 || c.versao == 0x32) {
        // nulos stays -1 when there is no _NULLFLAGS column; then any column that needs a bit is
        // refused below.
        int nulos = -1, tamNulos = 0;
        for (const auto& f : c.campos)
            if (f.oculto && f.def.nome == "_NULLFLAGS") nulos = f.offset, tamNulos = f.def.tamanho;
        int bit = 0;
        for (auto& f : c.campos) {
            if (f.oculto) continue;
            // For example, a nullable A, a non-nullable V column B and a nullable Q column C get A
            // bit 0, B variable bit 1, C null bit 2 and C variable bit 3, needing at least one
            // byte of _NullFlags.
            if (f.flags & 0x02) f.bitNulo = bit++;
            if (f.def.tipo == 'V' || f.def.tipo == 'Q') f.bitVariavel = bit++;
        }
        if (bit > 0 && (nulos < 0 || bit > tamNulos * 8))
            throw ErroArquivo(arquivo, "coluna _NullFlags ausente ou curta para as colunas que a usam");
        for (auto& f : c.campos) {
            if (f.bitNulo >= 0 || f.bitVariavel >= 0) f.offsetNulos = nulos;
        }
        // The 263 bytes after the terminator are read as a NUL-padded path, and only its last
        // component after a slash or backslash is kept in conteiner.
        std::size_t fimCampos = pos + 1;
        if (fimCampos + 263 <= c.tamCabecalho && fimCampos + 263 <= bytes.size()) {
            std::string_view dbc(bytes.data() + fimCampos, 263);
            std::size_t z = dbc.find('\0');
            c.conteiner = std::string(dbc.substr(0, z));
            std::size_t barra = c.conteiner.find_last_of("\\/");
            if (barra != std::string::npos) c.conteiner.erase(0, barra + 1);
        }
    }
    // The declared record size must equal the sum of the column widths, or offsets would point
    // into the wrong bytes.
    if (offset != c.tamRegistro)
        throw ErroArquivo(arquivo, "tamanho do registro (" + std::to_string(c.tamRegistro) +
                                       ") não confere com a soma dos campos (" + std::to_string(offset) + ")");
    return c;
}

// True for a null column and for text that is only spaces or NULs; binary I, Y, B and T columns
// are never blank, and a 10-digit memo pointer of zeros counts as blank.
bool CampoEmBranco(const TCampoDbf& c, const char* registro) {
    std::string_view s(registro + c.offset, static_cast<std::size_t>(c.def.tamanho));
    if (c.Nulo(registro)) return true;
    switch (c.def.tipo) {
    case 'W':
    case 'G':
        if (c.def.tamanho == 4) return LeU32(reinterpret_cast<const unsigned char*>(s.data())) == 0;
        return Apara(s).empty();
    case 'I':
    case 'Y':
    case 'B':
    case 'T':
        return false;
    case 'M':
        if (c.def.tamanho == 4) return LeU32(reinterpret_cast<const unsigned char*>(s.data())) == 0;
        return Apara(s).empty() || Apara(s).find_first_not_of('0') == std::string_view::npos;
    case 'L':
        // A logical column is blank when unset: a space, '?' or NUL.
        return s[0] == ' ' || s[0] == '?' || s[0] == '\0';
    default:
        return Apara(s).empty();
    }
}

// Decodes one column from a raw record into a TValor; null columns give an empty TValor, text
// comes out in UTF-8, and a bad date or number throws naming the column.
TValor ValorDoCampo(const TCampoDbf& c, const char* registro, TCodePage cp, const TArquivoMemo* memo,
                    const std::string& arquivo) {
    std::string_view s(registro + c.offset, static_cast<std::size_t>(c.def.tamanho));
    const auto* u = reinterpret_cast<const unsigned char*>(s.data());
    if (c.Nulo(registro)) return TValor();
    switch (c.def.tipo) {
    case 'C':
        // With flag bit 0x04 set, the bytes are returned whole, neither trimmed nor translated.
        if (c.flags & 0x04) return TValor(std::string(s));
        return TValor(TextoUtf8(SemBrancosDireita(s), cp));
    case 'V':
    case 'Q': {
        std::string_view v = s;
        // When the variable bit is set, the last byte holds the used length, capped at width-1: a
        // 10-wide column holding "abc" has 3 in its last byte.
        if (c.bitVariavel >= 0 && c.offsetNulos >= 0 &&
            ((static_cast<unsigned char>(registro[c.offsetNulos + c.bitVariavel / 8]) >> (c.bitVariavel % 8)) & 1))
            v = s.substr(0, std::min<std::size_t>(u[s.size() - 1], s.size() - 1));
        if (c.def.tipo == 'Q' || (c.flags & 0x04)) return TValor(std::string(v));
        return TValor(TextoUtf8(SemBrancosDireita(v), cp));
    }
    case 'N':
    case 'F': {
        std::string_view t = Apara(s);
        // A blank N or F column reads as 0, not as null.
        if (t.empty()) return TValor(0);
        return NumeroDoTexto(t, c, arquivo);
    }
    case 'D': {
        std::string_view t = Apara(s);
        // A blank or all-zero date reads as null.
        if (t.empty() || t == "00000000") return TValor();
        bool ok;
        TDateTime d = DataDeTexto8(t, ok);
        if (!ok) throw ErroCampo(arquivo, c, "data inválida '" + std::string(t) + "'");
        return TValor(d);
    }
    case 'L':
        switch (s[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return TValor(true);
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return TValor(false);
        default:
            // Any other logical byte reads as null.
            return TValor();
        }
    case 'I':
        // Four bytes, little-endian, reinterpreted as signed 32-bit.
        return TValor(static_cast<long long>(static_cast<std::int32_t>(LeU32(u))));
    case 'Y': {
        // The raw Currency integer is stored as two little-endian 32-bit halves, low half first.
        std::int64_t v = static_cast<std::int64_t>(static_cast<std::uint64_t>(LeU32(u)) |
                                                   (static_cast<std::uint64_t>(LeU32(u + 4)) << 32));
        return TValor(Currency::DeBruto(v));
    }
    case 'B': {
        double d;
        // The double's bytes are copied as they are, in host byte order.
        std::memcpy(&d, u, 8);
        return TValor(d);
    }
    case 'T': {
        std::int32_t dia = static_cast<std::int32_t>(LeU32(u));
        std::int32_t ms = static_cast<std::int32_t>(LeU32(u + 4));
        // Both halves zero mean an empty date-time, read as null.
        if (dia == 0 && ms == 0) return TValor();
        return TValor(TDateTime(static_cast<double>(dia) - kJulianoDelphi + ms / 86400000.0));
    }
    case 'M': {
        std::uint32_t bloco = 0;
        if (c.def.tamanho == 4) {
            bloco = LeU32(u);
        } else {
            std::string_view t = Apara(s);
            for (char ch : t) {
                if (ch < '0' || ch > '9') throw ErroCampo(arquivo, c, "bloco de memo inválido");
                bloco = bloco * 10 + static_cast<std::uint32_t>(ch - '0');
                // The text block number is capped at 0x0FFFFFFF, so accumulating further digits
                // can never overflow 32 bits.
                if (bloco > 0x0FFFFFFF) throw ErroCampo(arquivo, c, "bloco de memo inválido");
            }
        }
        // Block 0, or no memo file having been found, reads as an empty string rather than an
        // error.
        if (bloco == 0 || memo == nullptr) return TValor(std::string());
        return TValor(ParaUtf8(ApararDireita(memo->Le(bloco)), cp));
    }
    case 'W':
    case 'G': {
        // Binary blobs and OLE objects: the stored bytes as they are.
        std::uint32_t bloco =
            c.def.tamanho == 4 ? LeU32(u) : static_cast<std::uint32_t>(std::atol(std::string(Apara(s)).c_str()));
        if (bloco == 0 || memo == nullptr) return TValor(std::string());
        return TValor(memo->Le(bloco));
    }
    default:
        return TValor();
    }
}

// Encodes a value into one column of a raw record buffer; the caller owns the buffer, which must
// be at least the record size, and only this column and its _NullFlags bits are changed.
void GravaCampo(const TCampoDbf& c, char* registro, const TValor& v, TCodePage cp, const std::string& arquivo) {
    char* p = registro + c.offset;
    auto* u = reinterpret_cast<unsigned char*>(p);
    std::size_t tam = static_cast<std::size_t>(c.def.tamanho);
    // Sets or clears one bit of the _NullFlags column; used only when offsetNulos is valid.
    auto poeBit = [&](int bit, bool ligado) {
        auto& b = reinterpret_cast<unsigned char&>(registro[c.offsetNulos + bit / 8]);
        b = static_cast<unsigned char>(ligado ? (b | (1u << (bit % 8))) : (b & ~(1u << (bit % 8))));
    };
    // A null value in a nullable column sets its null bit, fills the column with spaces (text-like
    // types) or zeros (binary types), and clears the variable bit.
    if (c.bitNulo >= 0 && c.offsetNulos >= 0) {
        poeBit(c.bitNulo, v.Nulo());
        if (v.Nulo()) {
            std::memset(p,
                        (c.def.tipo == 'C' || c.def.tipo == 'N' || c.def.tipo == 'F' || c.def.tipo == 'D' ||
                         c.def.tipo == 'L' || c.def.tipo == 'V')
                            ? ' '
                            : 0,
                        tam);
            if (c.bitVariavel >= 0) poeBit(c.bitVariavel, false);
            return;
        }
    }
    try {
        switch (c.def.tipo) {
        case 'V':
        case 'Q': {
            std::string b;
            if (c.def.tipo == 'Q') {
                b = v.AsString();
            } else {
                std::string texto = v.AsString();
                if (!Representavel(texto, cp))
                    throw ErroCampo(arquivo, c, "caractere sem representação em '" + texto + "'");
                // V text is converted and right-trimmed; Q bytes are stored as given.
                b = ApararDireita(DeUtf8(texto, cp));
            }
            if (b.size() > tam)
                throw ErroCampo(arquivo, c,
                                "valor com " + std::to_string(b.size()) + " bytes não cabe em " + std::to_string(tam));
            std::memset(p, c.def.tipo == 'Q' ? 0 : ' ', tam);
            std::memcpy(p, b.data(), b.size());
            if (c.bitVariavel >= 0 && c.offsetNulos >= 0) {
                bool curto = b.size() < tam;
                // A shorter value sets the variable bit and puts its length in the last byte:
                // "abc" in a 10-wide V column is "abc", six spaces, then 3.
                poeBit(c.bitVariavel, curto);
                if (curto) u[tam - 1] = static_cast<unsigned char>(b.size());
            }
            return;
        }
        case 'C': {
            std::string texto = v.AsString();
            if (!Representavel(texto, cp))
                throw ErroCampo(arquivo, c, "caractere sem representação em '" + texto + "'");
            // Representavel is checked first, so DeUtf8 never has to drop a character silently.
            std::string b = DeUtf8(texto, cp);
            std::string aparado = ApararDireita(b);
            // The limit applies after trimming, so trailing spaces beyond the width are accepted.
            if (aparado.size() > tam)
                throw ErroCampo(arquivo, c,
                                "texto com " + std::to_string(aparado.size()) + " caracteres não cabe em " +
                                    std::to_string(tam));
            std::memset(p, ' ', tam);
            std::memcpy(p, aparado.data(), aparado.size());
            return;
        }
        case 'N':
        case 'F': {
            if (v.Nulo()) {
                std::memset(p, ' ', tam);
                return;
            }
            std::string t = TextoNumero(c, v, arquivo);
            // TextoNumero always returns exactly tam bytes, so the copy fills the whole column.
            std::memcpy(p, t.data(), tam);
            return;
        }
        case 'D': {
            TDateTime d = v.AsDateTime();
            if (d.Vazia()) {
                std::memset(p, ' ', tam);
                return;
            }
            TDataHora x = d.Decodifica();
            // Years outside 1-9999 would not fit the eight-digit YYYYMMDD form.
            if (x.ano < 1 || x.ano > 9999) throw ErroCampo(arquivo, c, "data fora do intervalo");
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d%02d%02d", x.ano, x.mes, x.dia);
            std::memcpy(p, buf, 8);
            return;
        }
        case 'L':
            if (v.Nulo())
                p[0] = ' ';
            else
                p[0] = v.AsBoolean() ? 'T' : 'F';
            return;
        case 'I': {
            std::int64_t n = v.AsInteger();
            // Values outside signed 32-bit range are refused rather than wrapped.
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
                throw ErroCampo(arquivo, c, "o valor " + std::to_string(n) + " não cabe em um inteiro de 32 bits");
            PoeU32(u, static_cast<std::uint32_t>(static_cast<std::int32_t>(n)));
            return;
        }
        case 'Y': {
            // Stored as the raw Currency integer split into two little-endian halves, matching the
            // reader above.
            std::uint64_t b = static_cast<std::uint64_t>(v.AsCurrency().Bruto());
            PoeU32(u, static_cast<std::uint32_t>(b));
            PoeU32(u + 4, static_cast<std::uint32_t>(b >> 32));
            return;
        }
        case 'B': {
            double d = v.AsFloat();
            std::memcpy(u, &d, 8);
            return;
        }
        case 'T': {
            TDateTime d = v.AsDateTime();
            if (d.Vazia()) {
                std::memset(p, 0, 8);
                return;
            }
            double dias = std::floor(d.Valor());
            // Rounding can reach a full day: a time fraction of 0.9999999999 rounds to 86400000 ms
            // and is carried into the next day with ms 0.
            auto ms = static_cast<std::int32_t>(std::llround((d.Valor() - dias) * 86400000.0));
            if (ms >= 86400000) {
                ms -= 86400000;
                dias += 1;
            }
            PoeU32(u, static_cast<std::uint32_t>(static_cast<std::int32_t>(dias + kJulianoDelphi)));
            PoeU32(u + 4, static_cast<std::uint32_t>(ms));
            return;
        }
        case 'M':
            // Memo, binary and OLE columns can only be written empty, as 0 in the 4-byte form or
            // spaces in the 10-character form; anything else throws.
            if (v.Nulo() || v.AsString().empty()) {
                std::memset(p, c.def.tamanho == 4 ? 0 : ' ', tam);
                return;
            }
            throw ErroCampo(arquivo, c, "gravação de memo não suportada");
        case 'W':
        case 'G':
            if (v.Nulo() || v.AsString().empty()) {
                std::memset(p, c.def.tamanho == 4 ? 0 : ' ', tam);
                return;
            }
            throw ErroCampo(arquivo, c, "gravação de objeto binário não suportada");
        default:
            // Hidden '0' columns land here and are refused.
            throw ErroCampo(arquivo, c, "coluna de sistema não pode ser gravada");
        }
    } catch (const EConvertError& e) {
        throw ErroCampo(arquivo, c, e.what());
    }
}

// ---- memo ----

TArquivoMemo::TArquivoMemo(const std::filesystem::path& caminho, bool fpt, const TAmbienteDbf& amb)
    : fd_(AbreArquivo(amb, caminho, O_RDONLY)), nome_(caminho.filename().string()), fpt_(fpt) {
    // The memo file is opened read-only; nothing in this class writes to it.
    if (fd_.fd() < 0) throw ErroAbertura(nome_, "abrir");
    tamanho_ = TamanhoArquivo(fd_, nome_);
    if (fpt_) {
        unsigned char h[8];
        if (!LeEm(fd_, h, 8, 0, nome_)) throw ErroArquivo(nome_, "arquivo de memo truncado");
        // FPT stores the block size big-endian at bytes 6-7; 0 is taken as 64.
        tamBloco_ = LeU16BE(h + 6);
        if (tamBloco_ == 0) tamBloco_ = 64;
    }
}

std::string TArquivoMemo::Le(std::uint32_t bloco) const {
    // Blocks are numbered from the start of the file: block 8 with 64-byte blocks begins at byte
    // 512.
    std::uint64_t pos = static_cast<std::uint64_t>(bloco) * tamBloco_;
    if (pos >= tamanho_) throw ErroArquivo(nome_, "bloco de memo " + std::to_string(bloco) + " fora do arquivo");
    if (fpt_) {
        unsigned char h[8];
        if (!LeEm(fd_, h, 8, pos, nome_)) throw ErroArquivo(nome_, "bloco de memo truncado");
        // Each FPT block begins with an 8-byte header whose bytes 4-7 give the data length,
        // big-endian; the data follows it and must end within the file.
        std::uint32_t tam = LeU32BE(h + 4);
        if (pos + 8 + tam > tamanho_) throw ErroArquivo(nome_, "memo do bloco " + std::to_string(bloco) + " truncado");
        std::string r(tam, '\0');
        LeEm(fd_, r.data(), tam, pos + 8, nome_);
        return r;
    }
    // dBase III: text up to 0x1A
    std::string r;
    char buf[512];
    // Reads 512-byte chunks until 0x1A or end of file; past 16 MiB (1 << 24) it stops and returns
    // what it has.
    while (pos < tamanho_) {
        std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, tamanho_ - pos));
        LeEm(fd_, buf, n, pos, nome_);
        for (std::size_t i = 0; i < n; ++i) {
            if (buf[i] == 0x1A) return r;
            r.push_back(buf[i]);
        }
        pos += n;
        if (r.size() > (1u << 24)) break;
    }
    return r;
}

// ---- table file ----

TArquivoDbf::TArquivoDbf(const std::filesystem::path& caminho, const TAmbienteDbf& amb)
    : caminho_(caminho), nome_(caminho.filename().string()) {
    // Read-write is tried first; on EACCES or EROFS the table opens read-only, and GravaRegistro
    // and AcrescentaRegistro then refuse to write.
    fd_ = AbreArquivo(amb, caminho, O_RDWR);
    if (fd_.fd() < 0 && (errno == EACCES || errno == EROFS)) {
        fd_ = AbreArquivo(amb, caminho, O_RDONLY);
        somenteLeitura_ = true;
    }
    if (fd_.fd() < 0) throw ErroAbertura(nome_, "abrir");
    std::uint64_t tamanho = TamanhoArquivo(fd_, nome_);
    unsigned char h[32];
    if (tamanho < 32 || !LeEm(fd_, h, 32, 0, nome_)) throw ErroArquivo(nome_, "arquivo truncado: cabeçalho incompleto");
    std::size_t tamCab = LeU16(h + 8);
    // Reads the declared header size, at least 32 bytes and no more than the file holds, so a
    // truncated file reaches LeCabecalhoDbf's own checks.
    std::string bytes(std::min<std::uint64_t>(std::max<std::size_t>(tamCab, 32), tamanho), '\0');
    LeEm(fd_, bytes.data(), bytes.size(), 0, nome_);
    cab_ = LeCabecalhoDbf(bytes, nome_);
    cp_ = CodePageDoMarcador(cab_.marcaCodePage);
    // Reads the count again from disk and checks that the file holds that many records.
    AtualizaContagem();
    // Maps the first 8 bytes so ContagemMapeada can see the count change without a system call; a
    // failed map just leaves the pointer null.
    void* m = ::mmap(nullptr, 8, PROT_READ, MAP_SHARED, fd_.fd(), 0);
    if (m != MAP_FAILED) cabecalhoMapeado_ = m;
    if (cab_.temMemo) {
        std::filesystem::path fpt = caminho_;
        fpt.replace_extension(".fpt");
        std::filesystem::path achado;
        // Names are compared in upper case so the memo is found whatever case it has on disk.
        std::string alvo = fpt.filename().string();
        for (auto& ch : alvo)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // The upper-case name ends in "FPT", so swapping the last three letters gives the .dbt
        // name.
        std::string alvoDbt = alvo.substr(0, alvo.size() - 3) + "DBT";
        bool ehFpt = true;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::directory_iterator(caminho_.parent_path().empty() ? "." : caminho_.parent_path(), ec)) {
            std::string n = e.path().filename().string();
            for (auto& ch : n)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // An .fpt match ends the search at once; a .dbt match is kept but the search goes on,
            // so .fpt wins when both exist.
            if (n == alvo) {
                achado = e.path();
                ehFpt = true;
                break;
            }
            if (n == alvoDbt) {
                achado = e.path();
                ehFpt = false;
            }
        }
        // Errors listing the directory go to ec, and with no memo found memo columns read as empty
        // strings.
        if (!achado.empty()) memo_ = std::make_unique<TArquivoMemo>(achado, ehFpt, fd_.Ambiente());
    }
}

TArquivoDbf::~TArquivoDbf() {
    if (cabecalhoMapeado_) ::munmap(cabecalhoMapeado_, 8);
}

// Reads the count from bytes 4-7 of the shared mapping as one 32-bit atomic load and decodes it as
// little-endian; returns false without a mapping, and cab_.registros is left unchanged.
bool TArquivoDbf::ContagemMapeada(std::uint32_t& n) const {
    if (!cabecalhoMapeado_) return false;
    // Another process may be writing these bytes: one load.
    const std::uint32_t bruto =
        __atomic_load_n(static_cast<const std::uint32_t*>(cabecalhoMapeado_) + 1, __ATOMIC_ACQUIRE);
    unsigned char b[4];
    std::memcpy(b, &bruto, 4);
    n = LeU32(b);
    return true;
}

// Uses the on-disk count, not the mapping; a file longer than the count is accepted, a shorter one
// is damage: header 65 and record 20 with count 3 needs at least 125 bytes.
std::uint32_t TArquivoDbf::AtualizaContagem() {
    unsigned char b[4];
    if (!LeEm(fd_, b, 4, 4, nome_)) throw ErroArquivo(nome_, "arquivo truncado: cabeçalho incompleto");
    std::uint32_t n = LeU32(b);
    std::uint64_t tamanho = TamanhoArquivo(fd_, nome_);
    std::uint64_t necessario = cab_.tamCabecalho + static_cast<std::uint64_t>(n) * cab_.tamRegistro;
    if (necessario > tamanho)
        throw ErroArquivo(nome_, "o número de registros do cabeçalho (" + std::to_string(n) +
                                     ") não confere com o tamanho do arquivo (" + std::to_string(tamanho) + " bytes)");
    cab_.registros = n;
    return n;
}

// Records are numbered from 1; the caller must keep all n records inside the file, and a short
// read returns false.
bool TArquivoDbf::LeRegistros(std::uint32_t primeiro, std::uint32_t n, char* buf) const {
    if (primeiro == 0 || primeiro > cab_.registros) return false;
    std::uint64_t pos = cab_.tamCabecalho + static_cast<std::uint64_t>(primeiro - 1) * cab_.tamRegistro;
    return LeEm(fd_, buf, static_cast<std::size_t>(n) * cab_.tamRegistro, pos, nome_);
}

// Returns at most n bytes, clipped at the end of the file, and an empty string when offset is at
// or past it.
std::string TArquivoDbf::LeBytes(std::uint64_t offset, std::size_t n) const {
    std::string r(n, '\0');
    std::uint64_t tamanho = TamanhoArquivo(fd_, nome_);
    if (offset >= tamanho) return {};
    r.resize(static_cast<std::size_t>(std::min<std::uint64_t>(n, tamanho - offset)));
    LeEm(fd_, r.data(), r.size(), offset, nome_);
    return r;
}

// Rolls back an append: header bytes 1-7 first, then truncate, rewrite the tail and restore the
// saved header pieces, syncing before and after; on failure the in-memory count is still reset and
// false is returned.
bool TArquivoDbf::DesfazAcrescimo(std::uint32_t contagem, std::uint64_t tamanho, const std::string& cabecalho7,
                                  const std::string& cauda, const std::vector<TTrechoCabecalho>& trechosAntes) {
    try {
        // The count first: from then on the appended bytes are past the end.
        GravaEm(fd_, cabecalho7.data(), cabecalho7.size(), 1, nome_);
        Sincroniza(fd_, nome_);
        std::uint64_t pos = cab_.tamCabecalho + static_cast<std::uint64_t>(contagem) * cab_.tamRegistro;
        Trunca(fd_, tamanho, nome_);
        if (!cauda.empty()) GravaEm(fd_, cauda.data(), cauda.size(), pos, nome_);
        for (const auto& t : trechosAntes)
            GravaEm(fd_, t.bytes.data(), t.bytes.size(), t.offset, nome_);
        Sincroniza(fd_, nome_);
        cab_.registros = contagem;
        return true;
    } catch (const EDbfErro&) {
        cab_.registros = contagem;
        return false;
    }
}

// Long names go to visible columns in order, upper-cased, and are kept only when they differ from
// the short name; extra names are ignored, and columns past the list keep their current long name.
void TArquivoDbf::DefineNomesLongos(const std::vector<std::string>& nomes) {
    std::size_t k = 0;
    for (auto& c : cab_.campos) {
        if (c.oculto) continue;
        if (k >= nomes.size()) break;
        std::string n = nomes[k++];
        for (char& ch : n)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        c.nomeLongo = n != c.def.nome ? n : std::string();
    }
}

// Overwrites record recno (from 1) in place with tamRegistro bytes from buf and syncs; the count
// is unchanged.
void TArquivoDbf::GravaRegistro(std::uint32_t recno, const char* buf) {
    if (somenteLeitura_) throw ErroArquivo(nome_, "tabela aberta somente para leitura", TTipoErroDbf::ES);
    if (recno == 0 || recno > cab_.registros)
        throw ErroArquivo(nome_, "registro " + std::to_string(recno) + " inexistente");
    std::uint64_t pos = cab_.tamCabecalho + static_cast<std::uint64_t>(recno - 1) * cab_.tamRegistro;
    GravaEm(fd_, buf, cab_.tamRegistro, pos, nome_);
    Sincroniza(fd_, nome_);
}

std::uint32_t TArquivoDbf::AcrescentaRegistro(const char* buf, const std::vector<TTrechoCabecalho>& trechos) {
    if (somenteLeitura_) throw ErroArquivo(nome_, "tabela aberta somente para leitura", TTipoErroDbf::ES);
    // The header count is the commit point: bytes past the counted records are what an
    // interrupted append left behind and are overwritten; fewer bytes than counted is damage.
    std::uint32_t n = AtualizaContagem();
    if (n == std::numeric_limits<std::uint32_t>::max()) throw ErroArquivo(nome_, "tabela cheia");
    std::uint64_t pos = cab_.tamCabecalho + static_cast<std::uint64_t>(n) * cab_.tamRegistro;
    // One interrupted append leaves at most one record and the end mark; more than that means the
    // header count is wrong, and writing there would overwrite a record.
    std::uint64_t tamanho = TamanhoArquivo(fd_, nome_);
    // With header 65, record 20 and count 3, the new record goes at 125, and a file of up to 146
    // bytes (125 + 20 + 1) is accepted.
    if (tamanho > pos + cab_.tamRegistro + 1)
        throw ErroArquivo(nome_, "o cabeçalho conta " + std::to_string(n) + " registros, mas o arquivo tem " +
                                     std::to_string((tamanho - cab_.tamCabecalho) / cab_.tamRegistro) +
                                     "; tabela danificada, inclusão recusada");
    std::string r(buf, cab_.tamRegistro);
    r.push_back('\x1A');
    // The record plus the 0x1A end mark are written, then the header pieces, and everything is
    // synced before the count changes.
    GravaEm(fd_, r.data(), r.size(), pos, nome_);
    for (const auto& t : trechos)
        GravaEm(fd_, t.bytes.data(), t.bytes.size(), t.offset, nome_);
    Sincroniza(fd_, nome_);
    unsigned char h[7];
    std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    // The header keeps the year as years since 1900, modulo 256, then month and day, followed by
    // the new count at bytes 4-7.
    h[0] = static_cast<unsigned char>(tm.tm_year % 256);
    h[1] = static_cast<unsigned char>(tm.tm_mon + 1);
    h[2] = static_cast<unsigned char>(tm.tm_mday);
    PoeU32(h + 3, n + 1);
    // This write commits the append; if the process stops before it, the count still excludes the
    // new record and the next append overwrites those bytes.
    GravaEm(fd_, h, 7, 1, nome_);
    Sincroniza(fd_, nome_);
    cab_.registros = n + 1;
    return n + 1;
}

// Builds a complete header in memory, parses it back with LeCabecalhoDbf, and only then creates
// the file, so a bad definition leaves nothing on disk.
void TArquivoDbf::Cria(const std::filesystem::path& caminho, const std::vector<TDefCampo>& campos, TCodePage cp,
                       const TAmbienteDbf& amb) {
    std::string nome = caminho.filename().string();
    if (campos.empty()) throw ErroArquivo(nome, "tabela sem campos");
    bool memo = false;
    std::string h(32, '\0');
    int tamReg = 1;
    std::string desc;
    for (const auto& c : campos) {
        // Names are limited to 10 characters, leaving the NUL in the 11-byte name field.
        if (c.nome.empty() || c.nome.size() > 10) throw ErroArquivo(nome, "nome de campo inválido '" + c.nome + "'");
        TDefCampo d = c;
        int fixo = TamanhoFixo(d.tipo);
        // Fixed-size types, L and M get their widths forced, whatever width the caller gave.
        if (fixo) d.tamanho = fixo;
        if (d.tipo == 'L') d.tamanho = 1;
        if (d.tipo == 'M') d.tamanho = 10, memo = true;
        // The width goes into one byte, so more than 254 is refused and long character columns
        // cannot be created here.
        if (d.tamanho <= 0 || d.tamanho > 254) throw ErroArquivo(nome, "campo " + d.nome + " com tamanho inválido");
        std::string f(32, '\0');
        std::string n = d.nome;
        for (char& ch : n)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::memcpy(f.data(), n.data(), n.size());
        f[11] = d.tipo;
        // Descriptor bytes 12-15 get the column's offset within the record.
        PoeU32(reinterpret_cast<unsigned char*>(f.data() + 12), static_cast<std::uint32_t>(tamReg));
        f[16] = static_cast<char>(d.tamanho);
        f[17] = static_cast<char>(d.decimais);
        desc += f;
        tamReg += d.tamanho;
    }
    auto* u = reinterpret_cast<unsigned char*>(h.data());
    u[0] = memo ? 0xF5 : 0x03;
    std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    u[1] = static_cast<unsigned char>(tm.tm_year % 256);
    u[2] = static_cast<unsigned char>(tm.tm_mon + 1);
    u[3] = static_cast<unsigned char>(tm.tm_mday);
    // 32 header bytes, 32 per column, then one byte for the 0x0D terminator: two columns give 97.
    std::size_t tamCab = 32 + desc.size() + 1;
    PoeU16(u + 8, static_cast<std::uint16_t>(tamCab));
    PoeU16(u + 10, static_cast<std::uint16_t>(tamReg));
    // The memo flag at byte 28 and the 0xF5 version byte are set only when an M column exists.
    u[28] = memo ? 0x02 : 0x00;
    u[29] = MarcadorDoCodePage(cp);
    // The header is followed by the terminator and the 0x1A end mark of a table with no records.
    std::string tudo = h + desc + "\x0D" + "\x1A";
    LeCabecalhoDbf(tudo, nome); // the same checks a reader applies
    // O_EXCL makes creation fail if the file already exists, so an existing table is never
    // overwritten.
    TDescritor d = AbreArquivo(amb, caminho, O_RDWR | O_CREAT | O_EXCL, 0666);
    if (d.fd() < 0) throw ErroAbertura(nome, "criar");
    GravaEm(d, tudo.data(), tudo.size(), 0, nome);
    Sincroniza(d, nome);
    if (memo) {
        std::filesystem::path fpt = caminho;
        // The memo extension follows the case of an upper-case ".DBF" extension, and otherwise is
        // lower case.
        fpt.replace_extension(caminho.extension() == ".DBF" ? ".FPT" : ".fpt");
        TDescritor dm = AbreArquivo(amb, fpt, O_RDWR | O_CREAT | O_TRUNC, 0666);
        if (dm.fd() < 0) throw ErroAbertura(fpt.filename().string(), "criar");
        std::string m(512, '\0');
        m[3] = 8; // next free block: 8 x 64 = 512
        // Block size 64, big-endian at bytes 6-7, which is where TArquivoMemo reads it.
        m[7] = 64;
        GravaEm(dm, m.data(), m.size(), 0, fpt.filename().string());
        Sincroniza(dm, fpt.filename().string());
    }
}

} // namespace tarvex::dbf
