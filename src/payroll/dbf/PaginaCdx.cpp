// The page codec: CDX pages (interior and compressed leaf) and tag headers to and from bytes.
#include "payroll/dbf/PaginaCdx.h"

#include "payroll/dbf/CdxInterno.h"
#include "payroll/dbf/CodecBytes.h"

#include <algorithm>
#include <cstring>

namespace tarvex::dbf {
using namespace cdx;

// Keys are compared by bytes first and then by record number: ("A",5) against ("A",3) gives 1.
int Compara(const std::string& a, std::uint32_t ra, const std::string& b, std::uint32_t rb) {
    int c = a.compare(b);
    if (c != 0) return c < 0 ? -1 : 1;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

// An interior entry is the key plus a 4-byte record and a 4-byte child. 500 bytes remain after the
// 12-byte header, so a 10-byte key allows 500/18 = 27 entries.
int MaxEntradasInterior(int tamChave) {
    return 500 / (tamChave + 8);
}

// Each entry costs its E bytes of packed fields plus the key bytes that are neither shared with
// the previous key (dup) nor trailing fill (trail). The first entry is compared against an empty
// key, so its dup is 0.
int BytesFolha(const std::vector<TEntradaCdx>& e, int tamChave, char preenchimento) {
    std::uint32_t maxRec = 0;
    for (const auto& x : e)
        maxRec = std::max(maxRec, x.rec);
    TParams p = Params(maxRec, tamChave);
    int total = 0;
    const std::string* ant = nullptr;
    static const std::string vazio;
    for (const auto& x : e) {
        int t = Trail(x.chave, preenchimento);
        int d = Dup(ant ? *ant : vazio, x.chave, t);
        total += p.E + tamChave - d - t;
        ant = &x.chave;
    }
    return total;
}

TPaginaCdx DecodificaPagina(std::string_view bytes, std::uint32_t pos, int tamChave, char preench,
                            const std::string& arquivo) {
    if (bytes.size() < static_cast<std::size_t>(kTamPagina)) throw Erro(arquivo, "página truncada");
    if (tamChave < 1 || tamChave > 240) throw Erro(arquivo, "tamanho de chave inválido");
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    TPaginaCdx p;
    p.pos = pos;
    p.atributo = LeU16(b);
    // Bit 0 root, bit 1 leaf; VFP also sets bit 2 on the pages of some tags (kept as read).
    if (p.atributo > 7) throw Erro(arquivo, "página " + std::to_string(pos) + " com atributo inválido");
    int n = LeU16(b + 2);
    p.esq = LeU32(b + 4);
    p.dir = LeU32(b + 8);
    std::string onde = "página " + std::to_string(pos) + ": ";
    if (!p.Folha()) {
        if (n > MaxEntradasInterior(tamChave)) throw Erro(arquivo, onde + "número de chaves inválido");
        p.e.resize(static_cast<std::size_t>(n));
        const unsigned char* x = b + 12;
        for (int i = 0; i < n; ++i, x += tamChave + 8) {
            auto& e = p.e[static_cast<std::size_t>(i)];
            e.chave.assign(reinterpret_cast<const char*>(x), static_cast<std::size_t>(tamChave));
            // Interior record and child numbers use the big-endian readers, unlike the header
            // fields.
            e.rec = LeU32BE(x + tamChave);
            e.filho = LeU32BE(x + tamChave + 4);
        }
        return p;
    }
    p.livreDeclarado = LeU16(b + 12);
    std::uint32_t recMask = LeU32(b + 14);
    unsigned dupMask = b[18], trailMask = b[19];
    int R = b[20], D = b[21], T = b[22], E = b[23];
    // The bit widths must fit in E bytes and each count mask fits a byte. Without these checks the
    // shifts below would read garbage.
    if (E < 1 || E > 8 || R > 32 || R + D + T > 8 * E || D > 8 || T > 8)
        throw Erro(arquivo, onde + "parâmetros de folha inválidos");
    if (n * E > kAreaFolha) throw Erro(arquivo, onde + "número de chaves inválido");
    p.e.resize(static_cast<std::size_t>(n));
    int fim = kTamPagina;
    int inicioChaves = 24 + n * E;
    std::string anterior;
    for (int i = 0; i < n; ++i) {
        std::uint64_t v = 0;
        const unsigned char* x = b + 24 + i * E;
        // Each entry is E little-endian bytes: the low R bits hold the record, the next D bits the
        // dup count and the next T bits the trail count.
        for (int k = E - 1; k >= 0; --k)
            v = (v << 8) | x[k];
        auto& e = p.e[static_cast<std::size_t>(i)];
        e.rec = static_cast<std::uint32_t>(v) & recMask;
        int dup = static_cast<int>((v >> R) & dupMask);
        int trail = static_cast<int>((v >> (R + D)) & trailMask);
        if (dup + trail > tamChave || (i == 0 && dup > 0)) throw Erro(arquivo, onde + "chave comprimida inválida");
        int tam = tamChave - dup - trail;
        // Stored key bytes are laid out from the page end backwards, in entry order. They must
        // never reach into the entry table.
        fim -= tam;
        if (fim < inicioChaves) throw Erro(arquivo, onde + "chaves além do espaço da página");
        e.chave.reserve(static_cast<std::size_t>(tamChave));
        // A key is rebuilt from three pieces. For a 10-byte key after "SMITH     " with dup 3,
        // stored "ON" and trail 5, the result is "SMION     ".
        e.chave.assign(anterior, 0, static_cast<std::size_t>(dup));
        e.chave.append(reinterpret_cast<const char*>(b + fim), static_cast<std::size_t>(tam));
        e.chave.append(static_cast<std::size_t>(trail), preench);
        anterior = e.chave;
    }
    // Both the declared and the computed free space are kept, so a caller can compare them.
    p.livreCalculado = kAreaFolha - (n * E + (kTamPagina - fim));
    return p;
}

// Returns false when the entries do not fit the page, with saida left partly written.
bool CodificaPagina(const TPaginaCdx& p, int tamChave, char preench, std::string& saida) {
    saida.assign(kTamPagina, '\0');
    auto* b = reinterpret_cast<unsigned char*>(saida.data());
    PoeU16(b, p.atributo);
    PoeU16(b + 2, static_cast<std::uint16_t>(p.e.size()));
    PoeU32(b + 4, p.esq);
    PoeU32(b + 8, p.dir);
    if (!p.Folha()) {
        if (static_cast<int>(p.e.size()) > MaxEntradasInterior(tamChave)) return false;
        unsigned char* x = b + 12;
        for (const auto& e : p.e) {
            std::string k = e.chave;
            k.resize(static_cast<std::size_t>(tamChave), preench);
            std::memcpy(x, k.data(), static_cast<std::size_t>(tamChave));
            PoeU32BE(x + tamChave, e.rec);
            PoeU32BE(x + tamChave + 4, e.filho);
            x += tamChave + 8;
        }
        return true;
    }
    std::uint32_t maxRec = 0;
    for (const auto& e : p.e)
        maxRec = std::max(maxRec, e.rec);
    TParams pr = Params(maxRec, tamChave);
    int n = static_cast<int>(p.e.size());
    int fim = kTamPagina;
    std::string anterior;
    for (int i = 0; i < n; ++i) {
        std::string k = p.e[static_cast<std::size_t>(i)].chave;
        // Keys are padded with the fill byte before trail and dup are measured, so short keys
        // compress like full ones.
        k.resize(static_cast<std::size_t>(tamChave), preench);
        int trail = Trail(k, preench);
        int dup = i == 0 ? 0 : Dup(anterior, k, trail);
        int tam = tamChave - dup - trail;
        fim -= tam;
        // This check counts the entry being written, which makes the key bytes and the entry table
        // stay apart.
        if (fim < 24 + (i + 1) * pr.E) return false;
        std::memcpy(b + fim, k.data() + dup, static_cast<std::size_t>(tam));
        std::uint64_t v = static_cast<std::uint64_t>(p.e[static_cast<std::size_t>(i)].rec) |
                          (static_cast<std::uint64_t>(dup) << pr.R) |
                          (static_cast<std::uint64_t>(trail) << (pr.R + pr.D));
        unsigned char* x = b + 24 + i * pr.E;
        for (int j = 0; j < pr.E; ++j)
            x[j] = static_cast<unsigned char>(v >> (8 * j));
        anterior = std::move(k);
    }
    int usado = (kTamPagina - fim) + n * pr.E;
    if (usado > kAreaFolha) return false;
    PoeU16(b + 12, static_cast<std::uint16_t>(kAreaFolha - usado));
    // The record mask for R = 32 is written directly, because 1u << 32 is undefined.
    PoeU32(b + 14, pr.R >= 32 ? 0xFFFFFFFFu : ((1u << pr.R) - 1));
    b[18] = static_cast<unsigned char>((1u << pr.D) - 1);
    b[19] = static_cast<unsigned char>((1u << pr.T) - 1);
    b[20] = static_cast<unsigned char>(pr.R);
    b[21] = static_cast<unsigned char>(pr.D);
    b[22] = static_cast<unsigned char>(pr.T);
    b[23] = static_cast<unsigned char>(pr.E);
    return true;
}

TCabecalhoTag LeCabecalhoTag(std::string_view bytes, const std::string& arquivo) {
    // The header is 1024 bytes: fixed fields in the first half and the expression texts in the
    // second.
    if (bytes.size() < 1024) throw Erro(arquivo, "cabeçalho de índice truncado");
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    TCabecalhoTag c;
    c.raiz = LeU32(b);
    c.livre = LeU32(b + 4);
    c.tamChave = LeU16(b + 12);
    c.opcoes = b[14];
    c.assinatura = b[15];
    if (c.assinatura == 2) {
        // Non-machine collation: its name at 0x1EE.
        for (int i = 0x1EE; i < 0x1EE + 8 && b[i] != 0; ++i)
            c.colacao.push_back(static_cast<char>(b[i]));
    }
    if (c.tamChave < 1 || c.tamChave > 240)
        throw Erro(arquivo, "tamanho de chave inválido (" + std::to_string(c.tamChave) + ")");
    // Only compact indexes, with option bit 0x20 set, are accepted.
    if ((c.opcoes & 0x20) == 0) throw Erro(arquivo, "índice não compacto não suportado");
    c.descendente = LeU16(b + 502) != 0;
    unsigned posFor = LeU16(b + 504), tamFor = LeU16(b + 506), posChave = LeU16(b + 508), tamExpr = LeU16(b + 510);
    // Reads a NUL-terminated text from the second half of the header. A text with no NUL before
    // the end throws.
    auto texto = [&](unsigned inicio) {
        std::string s;
        for (unsigned i = inicio; i < 512; ++i) {
            char ch = static_cast<char>(b[512 + i]);
            if (ch == '\0') return s;
            s.push_back(ch);
        }
        throw Erro(arquivo, "expressão de índice sem terminador");
    };
    if (posChave >= 512 || tamExpr > 512) throw Erro(arquivo, "expressão de índice inválida");
    c.expressao = texto(posChave);
    if (tamFor > 1) {
        // tamFor counts the NUL, so 1 means an empty FOR. A FOR position of 0 means the text
        // starts right after the key expression and its NUL.
        unsigned p = posFor != 0 ? posFor : static_cast<unsigned>(c.expressao.size() + 1);
        if (p >= 512) throw Erro(arquivo, "expressão FOR inválida");
        c.filtro = texto(p);
    }
    return c;
}

std::string MontaCabecalhoTag(const TCabecalhoTag& c) {
    // The key expression goes at the start of the second half and the FOR text right after its
    // NUL. An empty filter writes length 1, which reads back as no filter. The local tamChave is
    // the expression length plus one, not the key length.
    std::string s(1024, '\0');
    auto* b = reinterpret_cast<unsigned char*>(s.data());
    PoeU32(b, c.raiz);
    PoeU32(b + 4, c.livre);
    b[12] = static_cast<unsigned char>(c.tamChave);
    b[13] = static_cast<unsigned char>(c.tamChave >> 8);
    b[14] = c.opcoes;
    // The signature is always written as 1, so no collation name is stored.
    b[15] = 1;
    PoeU16(b + 502, c.descendente ? 1 : 0);
    std::uint16_t tamChave = static_cast<std::uint16_t>(c.expressao.size() + 1);
    std::uint16_t tamFor = static_cast<std::uint16_t>(c.filtro.size() + 1);
    PoeU16(b + 504, tamChave);
    PoeU16(b + 506, tamFor);
    PoeU16(b + 508, 0);
    PoeU16(b + 510, tamChave);
    std::memcpy(b + 512, c.expressao.data(), c.expressao.size());
    std::memcpy(b + 512 + tamChave, c.filtro.data(), c.filtro.size());
    return s;
}

} // namespace tarvex::dbf
