#include "payroll/dbf/Cdx.h"

#include "payroll/dbf/Bloqueio.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvex::dbf {
namespace {

constexpr int kAreaFolha = 488;
// Decoded pages kept per open index file (about 3 KB each): a million-key tag fits.
constexpr std::size_t kMaxCache = 16384;

std::uint32_t LeU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t LeU32BE(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
std::uint16_t LeU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void PoeU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PoeU32BE(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
void PoeU16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

int BitLen(std::uint32_t v) {
    int b = 0;
    while (v) {
        ++b;
        v >>= 1;
    }
    return b;
}

EDbfErro Erro(const std::string& arquivo, const std::string& o_que, TTipoErroDbf tipo = TTipoErroDbf::Danificado) {
    return EDbfErro(arquivo + ": " + o_que, tipo);
}

struct TParams {
    int R, D, T, E;
};

TParams Params(std::uint32_t maxRec, int tamChave) {
    int d = BitLen(static_cast<std::uint32_t>(tamChave));
    int precisa = std::max(BitLen(maxRec), 1);
    // As few bytes per entry as the page's record numbers need (VFP packs two-byte entries too).
    int e = 2;
    while (8 * e - 2 * d < precisa)
        ++e;
    return {std::min(8 * e - 2 * d, 32), d, d, e};
}

int Trail(const std::string& k, char preench) {
    int t = 0;
    for (std::size_t i = k.size(); i > 0 && k[i - 1] == preench; --i)
        ++t;
    return t;
}

int Dup(const std::string& anterior, const std::string& k, int trail) {
    int n = 0;
    std::size_t lim = std::min(anterior.size(), k.size());
    while (static_cast<std::size_t>(n) < lim && anterior[static_cast<std::size_t>(n)] == k[static_cast<std::size_t>(n)])
        ++n;
    return std::min(n, static_cast<int>(k.size()) - trail);
}

} // namespace

int Compara(const std::string& a, std::uint32_t ra, const std::string& b, std::uint32_t rb) {
    int c = a.compare(b);
    if (c != 0) return c < 0 ? -1 : 1;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

int MaxEntradasInterior(int tamChave) {
    return 500 / (tamChave + 8);
}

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
            e.rec = LeU32BE(x + tamChave);
            e.filho = LeU32BE(x + tamChave + 4);
        }
        return p;
    }
    p.livreDeclarado = LeU16(b + 12);
    std::uint32_t recMask = LeU32(b + 14);
    unsigned dupMask = b[18], trailMask = b[19];
    int R = b[20], D = b[21], T = b[22], E = b[23];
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
        for (int k = E - 1; k >= 0; --k)
            v = (v << 8) | x[k];
        auto& e = p.e[static_cast<std::size_t>(i)];
        e.rec = static_cast<std::uint32_t>(v) & recMask;
        int dup = static_cast<int>((v >> R) & dupMask);
        int trail = static_cast<int>((v >> (R + D)) & trailMask);
        if (dup + trail > tamChave || (i == 0 && dup > 0)) throw Erro(arquivo, onde + "chave comprimida inválida");
        int tam = tamChave - dup - trail;
        fim -= tam;
        if (fim < inicioChaves) throw Erro(arquivo, onde + "chaves além do espaço da página");
        e.chave.reserve(static_cast<std::size_t>(tamChave));
        e.chave.assign(anterior, 0, static_cast<std::size_t>(dup));
        e.chave.append(reinterpret_cast<const char*>(b + fim), static_cast<std::size_t>(tam));
        e.chave.append(static_cast<std::size_t>(trail), preench);
        anterior = e.chave;
    }
    p.livreCalculado = kAreaFolha - (n * E + (kTamPagina - fim));
    return p;
}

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
        k.resize(static_cast<std::size_t>(tamChave), preench);
        int trail = Trail(k, preench);
        int dup = i == 0 ? 0 : Dup(anterior, k, trail);
        int tam = tamChave - dup - trail;
        fim -= tam;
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
    if ((c.opcoes & 0x20) == 0) throw Erro(arquivo, "índice não compacto não suportado");
    c.descendente = LeU16(b + 502) != 0;
    unsigned posFor = LeU16(b + 504), tamFor = LeU16(b + 506), posChave = LeU16(b + 508), tamExpr = LeU16(b + 510);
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
        unsigned p = posFor != 0 ? posFor : static_cast<unsigned>(c.expressao.size() + 1);
        if (p >= 512) throw Erro(arquivo, "expressão FOR inválida");
        c.filtro = texto(p);
    }
    return c;
}

std::string MontaCabecalhoTag(const TCabecalhoTag& c) {
    std::string s(1024, '\0');
    auto* b = reinterpret_cast<unsigned char*>(s.data());
    PoeU32(b, c.raiz);
    PoeU32(b + 4, c.livre);
    b[12] = static_cast<unsigned char>(c.tamChave);
    b[13] = static_cast<unsigned char>(c.tamChave >> 8);
    b[14] = c.opcoes;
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

namespace {

// Builds the pages of one tree from ordered entries; pages get positions from `proxima`.
std::uint32_t ConstroiArvore(const std::vector<TEntradaCdx>& entradas, int tamChave, char preench,
                             std::uint64_t& proxima, std::string& saida, std::uint64_t base) {
    auto grava = [&](const TPaginaCdx& p) {
        std::string b;
        if (!CodificaPagina(p, tamChave, preench, b)) throw EDbfErro("página não comporta as chaves");
        std::uint64_t off = p.pos - base;
        if (saida.size() < off + kTamPagina) saida.resize(off + kTamPagina, '\0');
        std::memcpy(saida.data() + off, b.data(), b.size());
    };
    auto aloca = [&]() {
        auto p = static_cast<std::uint32_t>(proxima);
        proxima += kTamPagina;
        return p;
    };
    std::vector<TPaginaCdx> nivel;
    {
        TPaginaCdx atual;
        atual.atributo = 2;
        int bytes = 0;
        std::uint32_t maxRec = 0;
        std::string anterior;
        for (const auto& e : entradas) {
            int t = Trail(e.chave, preench);
            int d = atual.e.empty() ? 0 : Dup(anterior, e.chave, t);
            std::uint32_t m = std::max(maxRec, e.rec);
            TParams pr = Params(m, tamChave);
            int novo = bytes + tamChave - d - t;
            if (!atual.e.empty() && novo + static_cast<int>(atual.e.size() + 1) * pr.E > kAreaFolha) {
                nivel.push_back(std::move(atual));
                atual = TPaginaCdx();
                atual.atributo = 2;
                maxRec = e.rec;
                bytes = tamChave - t;
            } else {
                maxRec = m;
                bytes = novo;
            }
            atual.e.push_back({e.chave, e.rec, 0});
            anterior = e.chave;
        }
        nivel.push_back(std::move(atual));
    }
    int maxInterior = MaxEntradasInterior(tamChave);
    for (;;) {
        for (auto& p : nivel)
            p.pos = aloca();
        for (std::size_t i = 0; i < nivel.size(); ++i) {
            nivel[i].esq = i == 0 ? kSemPagina : nivel[i - 1].pos;
            nivel[i].dir = i + 1 == nivel.size() ? kSemPagina : nivel[i + 1].pos;
        }
        if (nivel.size() == 1) {
            nivel[0].atributo = static_cast<std::uint16_t>(nivel[0].atributo | 1);
            grava(nivel[0]);
            return nivel[0].pos;
        }
        std::vector<TPaginaCdx> acima;
        for (std::size_t i = 0; i < nivel.size(); i += static_cast<std::size_t>(maxInterior)) {
            TPaginaCdx p;
            p.atributo = 0;
            for (std::size_t j = i; j < std::min(nivel.size(), i + static_cast<std::size_t>(maxInterior)); ++j)
                p.e.push_back({nivel[j].e.back().chave, nivel[j].e.back().rec, nivel[j].pos});
            acima.push_back(std::move(p));
        }
        // A last page with a single child is fine for readers, but balance the last two anyway.
        for (auto& p : nivel)
            grava(p);
        nivel = std::move(acima);
    }
}

} // namespace

void EscreveArquivoCdx(const std::filesystem::path& caminho, std::vector<TTagNova> tags, const TAmbienteDbf& amb) {
    std::string nome = caminho.filename().string();
    std::sort(tags.begin(), tags.end(), [](const TTagNova& a, const TTagNova& b) { return a.nome < b.nome; });
    std::string saida(1024, '\0');
    std::uint64_t proxima = 1024;
    std::vector<TEntradaCdx> diretorio;
    for (auto& t : tags) {
        std::uint64_t posCab = proxima;
        proxima += 1024;
        saida.resize(proxima, '\0');
        TCabecalhoTag cab = t.cab;
        cab.raiz = ConstroiArvore(t.entradas, cab.tamChave, t.preenchimento, proxima, saida, 0);
        cab.livre = kSemPagina;
        std::string h = MontaCabecalhoTag(cab);
        std::memcpy(saida.data() + posCab, h.data(), h.size());
        std::string k = t.nome;
        k.resize(10, ' ');
        diretorio.push_back({k, static_cast<std::uint32_t>(posCab), 0});
    }
    std::sort(diretorio.begin(), diretorio.end(),
              [](const TEntradaCdx& a, const TEntradaCdx& b) { return Compara(a.chave, a.rec, b.chave, b.rec) < 0; });
    TCabecalhoTag dc;
    dc.tamChave = 10;
    dc.opcoes = 0xE0;
    dc.livre = kSemPagina;
    dc.raiz = ConstroiArvore(diretorio, 10, ' ', proxima, saida, 0);
    std::string h = MontaCabecalhoTag(dc);
    std::memcpy(saida.data(), h.data(), h.size());
    if (proxima > 0xFFFFFE00ULL) throw Erro(nome, "arquivo de índice grande demais");
    TDescritor d = AbreArquivo(amb, caminho, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (d.fd() < 0) throw ErroAbertura(nome, "criar");
    GravaEm(d, saida.data(), saida.size(), 0, nome);
    Sincroniza(d, nome);
}

// ---------------------------------------------------------------- tag

TTagCdx::TTagCdx(TArquivoCdx& arq, std::string nome, std::uint32_t posCabecalho, TCabecalhoTag cab)
    : arq_(arq), nome_(std::move(nome)), posCab_(posCabecalho), cab_(std::move(cab)) {}

void TTagCdx::Posiciona(TPosCdx& p, const TPaginaCdx& folha, int idx) {
    p.pagina = folha.pos;
    p.idx = idx;
    p.chave = folha.e[static_cast<std::size_t>(idx)].chave;
    p.rec = folha.e[static_cast<std::size_t>(idx)].rec;
    p.contador = arq_.contador_;
}

bool TTagCdx::Primeiro(TPosCdx& p) {
    std::uint32_t pos = cab_.raiz;
    for (int nivel = 0; nivel < 64; ++nivel) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        if (pg.Folha()) {
            if (!pg.e.empty()) {
                Posiciona(p, pg, 0);
                return true;
            }
            if (pg.dir == kSemPagina || pg.dir == pos) return false;
            pos = pg.dir;
            continue;
        }
        if (pg.e.empty()) return false;
        pos = pg.e.front().filho;
    }
    throw Erro(arq_.nome_, "tag " + nome_ + ": árvore com níveis demais");
}

bool TTagCdx::Ultimo(TPosCdx& p) {
    std::uint32_t pos = cab_.raiz;
    for (int nivel = 0; nivel < 64; ++nivel) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        if (pg.Folha()) {
            if (!pg.e.empty()) {
                Posiciona(p, pg, static_cast<int>(pg.e.size()) - 1);
                return true;
            }
            if (pg.esq == kSemPagina || pg.esq == pos) return false;
            pos = pg.esq;
            continue;
        }
        if (pg.e.empty()) return false;
        pos = pg.e.back().filho;
    }
    throw Erro(arq_.nome_, "tag " + nome_ + ": árvore com níveis demais");
}

bool TTagCdx::Busca(const std::string& chave, std::uint32_t rec, TPosCdx& p) {
    std::uint32_t pos = cab_.raiz;
    for (int nivel = 0; nivel < 64; ++nivel) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        auto it = std::lower_bound(pg.e.begin(), pg.e.end(), 0,
                                   [&](const TEntradaCdx& e, int) { return Compara(e.chave, e.rec, chave, rec) < 0; });
        if (!pg.Folha()) {
            if (pg.e.empty()) return false;
            if (it == pg.e.end()) {
                if (pg.Raiz()) return false;
                --it;
            }
            pos = it->filho;
            continue;
        }
        if (it != pg.e.end()) {
            Posiciona(p, pg, static_cast<int>(it - pg.e.begin()));
            return true;
        }
        // Past this leaf: the first entry of the next non-empty leaf.
        std::uint32_t d = pg.dir;
        for (int k = 0; k < 1024 && d != kSemPagina; ++k) {
            const TPaginaCdx& prox = arq_.Pagina(d, *this);
            if (!prox.e.empty()) {
                Posiciona(p, prox, 0);
                return true;
            }
            d = prox.dir;
        }
        return false;
    }
    throw Erro(arq_.nome_, "tag " + nome_ + ": árvore com níveis demais");
}

bool TTagCdx::Revalida(TPosCdx& p) {
    // After another write the page may have changed: find the entry again by key and record.
    TPosCdx q;
    if (!Busca(p.chave, p.rec, q)) {
        p.idx = -1;
        return false;
    }
    bool mesmo = Compara(q.chave, q.rec, p.chave, p.rec) == 0;
    p = q;
    return mesmo;
}

bool TTagCdx::Proximo(TPosCdx& p) {
    if (p.contador != arq_.contador_ || !p.Valida()) {
        std::string k = p.chave;
        std::uint32_t r = p.rec;
        if (!Revalida(p)) return p.Valida();
        (void)k;
        (void)r;
    }
    std::uint32_t pos = p.pagina;
    {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        if (p.idx + 1 < static_cast<int>(pg.e.size())) {
            Posiciona(p, pg, p.idx + 1);
            return true;
        }
        pos = pg.dir;
    }
    for (int k = 0; k < 1024 && pos != kSemPagina; ++k) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        if (!pg.Folha()) throw Erro(arq_.nome_, "tag " + nome_ + ": vizinho de folha não é folha");
        if (!pg.e.empty()) {
            Posiciona(p, pg, 0);
            return true;
        }
        pos = pg.dir;
    }
    return false;
}

bool TTagCdx::Anterior(TPosCdx& p) {
    if (p.contador != arq_.contador_ || !p.Valida()) {
        TPosCdx q;
        if (!Busca(p.chave, p.rec, q)) return Ultimo(p);
        p = q; // first entry >= the old one: the previous one is before it
    }
    std::uint32_t pos = p.pagina;
    {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        if (p.idx > 0) {
            Posiciona(p, pg, p.idx - 1);
            return true;
        }
        pos = pg.esq;
    }
    for (int k = 0; k < 1024 && pos != kSemPagina; ++k) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        if (!pg.Folha()) throw Erro(arq_.nome_, "tag " + nome_ + ": vizinho de folha não é folha");
        if (!pg.e.empty()) {
            Posiciona(p, pg, static_cast<int>(pg.e.size()) - 1);
            return true;
        }
        pos = pg.esq;
    }
    return false;
}

std::vector<TEntradaCdx> TTagCdx::TodasEntradas() {
    std::vector<TEntradaCdx> r;
    TPosCdx p;
    for (bool ok = Primeiro(p); ok; ok = Proximo(p))
        r.push_back({p.chave, p.rec, 0});
    return r;
}

std::vector<TTagCdx::TPasso> TTagCdx::Desce(const std::string& chave, std::uint32_t rec) {
    std::vector<TPasso> caminho;
    std::uint32_t pos = cab_.raiz;
    for (int nivel = 0; nivel < 64; ++nivel) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        auto it = std::lower_bound(pg.e.begin(), pg.e.end(), 0,
                                   [&](const TEntradaCdx& e, int) { return Compara(e.chave, e.rec, chave, rec) < 0; });
        int idx = static_cast<int>(it - pg.e.begin());
        if (pg.Folha()) {
            if (nivel == 0 && !pg.Raiz()) throw Erro(arq_.nome_, "tag " + nome_ + ": raiz sem o atributo de raiz");
            caminho.push_back({pos, idx});
            return caminho;
        }
        if (pg.e.empty()) throw Erro(arq_.nome_, "tag " + nome_ + ": página interior vazia");
        if (idx == static_cast<int>(pg.e.size())) --idx;
        caminho.push_back({pos, idx});
        pos = pg.e[static_cast<std::size_t>(idx)].filho;
    }
    throw Erro(arq_.nome_, "tag " + nome_ + ": árvore com níveis demais");
}

void TTagCdx::AjustaPais(const std::vector<TPasso>& caminho, std::size_t nivel, const TPaginaCdx& filhoOrig) {
    TPaginaCdx filho = filhoOrig;
    for (std::size_t l = nivel; l > 0; --l) {
        if (filho.e.empty()) return;
        TPaginaCdx pai = arq_.Pagina(caminho[l - 1].pos, *this);
        auto i = static_cast<std::size_t>(caminho[l - 1].idx);
        if (i >= pai.e.size()) return;
        const auto& ult = filho.e.back();
        if (pai.e[i].chave == ult.chave && pai.e[i].rec == ult.rec) return;
        pai.e[i].chave = ult.chave;
        pai.e[i].rec = ult.rec;
        arq_.GravaPagina(pai, *this);
        if (i + 1 != pai.e.size()) return;
        filho = std::move(pai);
    }
}

void TTagCdx::GravaNivel(std::vector<TPasso>& caminho, std::size_t nivel, TPaginaCdx no) {
    int tam = cab_.tamChave;
    bool cabe = no.Folha() ? BytesFolha(no.e, tam, preench_) <= kAreaFolha
                           : static_cast<int>(no.e.size()) <= MaxEntradasInterior(tam);
    if (cabe) {
        arq_.GravaPagina(no, *this);
        AjustaPais(caminho, nivel, no);
        return;
    }
    // Split point: interior pages in the middle; leaves by bytes, so that both halves fit.
    std::size_t meio = no.e.size() / 2;
    if (no.Folha()) {
        auto cabeFolha = [&](std::size_t a, std::size_t b) {
            std::vector<TEntradaCdx> v(no.e.begin() + static_cast<long>(a), no.e.begin() + static_cast<long>(b));
            return BytesFolha(v, tam, preench_) <= kAreaFolha;
        };
        while (meio > 1 && !cabeFolha(0, meio))
            --meio;
        while (meio + 1 < no.e.size() && !cabeFolha(meio, no.e.size()))
            ++meio;
    }
    std::vector<TEntradaCdx> esquerda(no.e.begin(), no.e.begin() + static_cast<long>(meio));
    std::vector<TEntradaCdx> direita(no.e.begin() + static_cast<long>(meio), no.e.end());
    std::uint16_t attrFilho = no.Folha() ? 2 : 0;
    if (nivel == 0) {
        // The root splits into two new pages and stays where it is.
        TPaginaCdx a, b;
        a.pos = arq_.Aloca();
        b.pos = arq_.Aloca();
        a.atributo = b.atributo = attrFilho;
        a.esq = kSemPagina;
        a.dir = b.pos;
        b.esq = a.pos;
        b.dir = kSemPagina;
        a.e = std::move(esquerda);
        b.e = std::move(direita);
        arq_.GravaPagina(a, *this);
        arq_.GravaPagina(b, *this);
        TPaginaCdx raiz;
        raiz.pos = no.pos;
        raiz.atributo = 1;
        raiz.e.push_back({a.e.back().chave, a.e.back().rec, a.pos});
        raiz.e.push_back({b.e.back().chave, b.e.back().rec, b.pos});
        arq_.GravaPagina(raiz, *this);
        return;
    }
    TPaginaCdx novo;
    novo.pos = arq_.Aloca();
    novo.atributo = attrFilho;
    novo.esq = no.pos;
    novo.dir = no.dir;
    novo.e = std::move(direita);
    arq_.GravaPagina(novo, *this);
    std::uint32_t dirAntigo = no.dir;
    no.e = std::move(esquerda);
    no.dir = novo.pos;
    arq_.GravaPagina(no, *this);
    if (dirAntigo != kSemPagina) {
        TPaginaCdx viz = arq_.Pagina(dirAntigo, *this);
        viz.esq = novo.pos;
        arq_.GravaPagina(viz, *this);
    }
    TPaginaCdx pai = arq_.Pagina(caminho[nivel - 1].pos, *this);
    auto i = static_cast<std::size_t>(caminho[nivel - 1].idx);
    pai.e[i].chave = no.e.back().chave;
    pai.e[i].rec = no.e.back().rec;
    pai.e.insert(pai.e.begin() + static_cast<long>(i) + 1, {novo.e.back().chave, novo.e.back().rec, novo.pos});
    GravaNivel(caminho, nivel - 1, std::move(pai));
}

void TTagCdx::Insere(const std::string& chaveOrig, std::uint32_t rec) {
    std::string chave = chaveOrig;
    chave.resize(cab_.tamChave, preench_);
    if (cab_.Unico()) {
        TPosCdx q;
        if (Busca(chave, 0, q) && q.chave == chave) return;
    }
    auto caminho = Desce(chave, rec);
    TPaginaCdx folha = arq_.Pagina(caminho.back().pos, *this);
    for (std::size_t i = 1; i < folha.e.size(); ++i) {
        if (Compara(folha.e[i - 1].chave, folha.e[i - 1].rec, folha.e[i].chave, folha.e[i].rec) >= 0)
            throw Erro(arq_.nome_,
                       "tag " + nome_ +
                           ": as chaves não estão na ordem de bytes (outra collation?); índice não alterado");
    }
    auto idx = static_cast<std::size_t>(caminho.back().idx);
    if (idx < folha.e.size() && folha.e[idx].chave == chave && folha.e[idx].rec == rec) return;
    folha.e.insert(folha.e.begin() + static_cast<long>(idx), {chave, rec, 0});
    GravaNivel(caminho, caminho.size() - 1, std::move(folha));
}

void TTagCdx::RemoveNo(std::vector<TPasso>& caminho, std::size_t nivel, const TPaginaCdx& no) {
    TPaginaCdx pai = arq_.Pagina(caminho[nivel - 1].pos, *this);
    auto i = static_cast<std::size_t>(caminho[nivel - 1].idx);
    pai.e.erase(pai.e.begin() + static_cast<long>(i));
    if (pai.e.empty() && nivel - 1 > 0) {
        RemoveNo(caminho, nivel - 1, pai);
    } else if (pai.e.empty()) {
        pai.atributo = 3; // the root becomes an empty leaf
        pai.esq = pai.dir = kSemPagina;
        arq_.GravaPagina(pai, *this);
    } else {
        arq_.GravaPagina(pai, *this);
        if (i == pai.e.size()) AjustaPais(caminho, nivel - 1, pai);
    }
    if (no.esq != kSemPagina) {
        TPaginaCdx l = arq_.Pagina(no.esq, *this);
        l.dir = no.dir;
        arq_.GravaPagina(l, *this);
    }
    if (no.dir != kSemPagina) {
        TPaginaCdx r = arq_.Pagina(no.dir, *this);
        r.esq = no.esq;
        arq_.GravaPagina(r, *this);
    }
    arq_.Libera(no.pos);
}

bool TTagCdx::Remove(const std::string& chaveOrig, std::uint32_t rec) {
    std::string chave = chaveOrig;
    chave.resize(cab_.tamChave, preench_);
    auto caminho = Desce(chave, rec);
    TPaginaCdx folha = arq_.Pagina(caminho.back().pos, *this);
    auto idx = static_cast<std::size_t>(caminho.back().idx);
    if (idx >= folha.e.size() || folha.e[idx].chave != chave || folha.e[idx].rec != rec) return false;
    folha.e.erase(folha.e.begin() + static_cast<long>(idx));
    std::size_t nivel = caminho.size() - 1;
    if (folha.e.empty() && nivel > 0) {
        RemoveNo(caminho, nivel, folha);
        return true;
    }
    arq_.GravaPagina(folha, *this);
    if (idx == folha.e.size()) AjustaPais(caminho, nivel, folha);
    return true;
}

// ---------------------------------------------------------------- file

TArquivoCdx::TArquivoCdx(const std::filesystem::path& caminho, bool somenteLeitura, const TAmbienteDbf& amb)
    : caminho_(caminho), nome_(caminho.filename().string()), somenteLeitura_(somenteLeitura) {
    fd_ = AbreArquivo(amb, caminho, somenteLeitura ? O_RDONLY : O_RDWR);
    if (fd_.fd() < 0 && !somenteLeitura && (errno == EACCES || errno == EROFS)) {
        fd_ = AbreArquivo(amb, caminho, O_RDONLY);
        somenteLeitura_ = true;
    }
    if (fd_.fd() < 0) throw ErroAbertura(nome_, "abrir");
    TLeitura l(*this);
    CarregaTags();
}

void TArquivoCdx::CarregaTags() {
    tamanho_ = TamanhoArquivo(fd_, nome_);
    if (tamanho_ < 1024 + kTamPagina) throw Erro(nome_, "arquivo de índice truncado");
    std::string h(1024, '\0');
    LeEm(fd_, h.data(), 1024, 0, nome_);
    TCabecalhoTag cab = LeCabecalhoTag(h, nome_);
    if (cab.tamChave != 10) throw Erro(nome_, "diretório de tags inválido");
    diretorio_ = std::make_unique<TTagCdx>(*this, "", 0, cab);
    diretorio_->SetPreenchimento(' ');
    tags_.clear();
    for (const auto& e : diretorio_->TodasEntradas()) {
        std::string nome = e.chave;
        while (!nome.empty() && (nome.back() == ' ' || nome.back() == '\0'))
            nome.pop_back();
        if (nome.empty()) throw Erro(nome_, "tag sem nome");
        if (e.rec < 512 || e.rec % 512 != 0 || static_cast<std::uint64_t>(e.rec) + 1024 > tamanho_)
            throw Erro(nome_, "tag " + nome + ": cabeçalho fora do arquivo");
        std::string th(1024, '\0');
        LeEm(fd_, th.data(), 1024, e.rec, nome_);
        TCabecalhoTag tc = LeCabecalhoTag(th, nome_ + " (tag " + nome + ")");
        tags_.push_back(std::make_unique<TTagCdx>(*this, nome, e.rec, tc));
    }
}

void TArquivoCdx::Cria(const std::filesystem::path& caminho, const TAmbienteDbf& amb) {
    std::string nome = caminho.filename().string();
    TCabecalhoTag c;
    c.raiz = 1024;
    c.livre = kSemPagina;
    c.tamChave = 10;
    c.opcoes = 0xE0;
    std::string tudo = MontaCabecalhoTag(c);
    TPaginaCdx raiz;
    raiz.pos = 1024;
    raiz.atributo = 3;
    std::string pg;
    CodificaPagina(raiz, 10, ' ', pg);
    tudo += pg;
    TDescritor d = AbreArquivo(amb, caminho, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (d.fd() < 0) throw ErroAbertura(nome, "criar");
    GravaEm(d, tudo.data(), tudo.size(), 0, nome);
    tarvex::dbf::Sincroniza(d, nome);
}

TTagCdx* TArquivoCdx::Tag(const std::string& nome) {
    std::string n = nome;
    for (char& ch : n)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (auto& t : tags_) {
        std::string m = t->Nome();
        for (char& ch : m)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (m == n) return t.get();
    }
    return nullptr;
}

TArquivoCdx::TLeitura::TLeitura(TArquivoCdx& a) : a_(a) {
    if (a_.nivelTrava_++ == 0) {
        Trava(a_.fd(), kOffsetBloqueio, 1, false, true);
        try {
            a_.Sincroniza();
        } catch (...) {
            Destrava(a_.fd(), kOffsetBloqueio, 1);
            --a_.nivelTrava_;
            throw;
        }
    }
}

TArquivoCdx::TLeitura::~TLeitura() {
    if (--a_.nivelTrava_ == 0) Destrava(a_.fd(), kOffsetBloqueio, 1);
}

TArquivoCdx::TEscrita::TEscrita(TArquivoCdx& a) : a_(a) {
    if (a_.somenteLeitura_) throw Erro(a_.nome_, "índice aberto somente para leitura", TTipoErroDbf::ES);
    if (a_.nivelTrava_ != 0) throw Erro(a_.nome_, "bloqueio de índice aninhado");
    Trava(a_.fd(), kOffsetBloqueio, 1, true, true);
    a_.nivelTrava_ = 1;
    a_.travaEscrita_ = true;
    try {
        a_.Sincroniza();
        // New pages go at the true end of the file, whoever grew it last.
        a_.tamanho_ = TamanhoArquivo(a_.fd_, a_.nome_);
        a_.diario_.clear();
        a_.tamOriginal_ = a_.tamanho_;
        a_.diarioAtivo_ = true;
        // The counter moves before the first page does, so that a writer killed halfway still
        // makes every other process drop the pages it holds.
        ++a_.contador_;
        unsigned char b[4];
        PoeU32BE(b, a_.contador_);
        a_.Grava(b, 4, 8);
    } catch (...) {
        if (a_.diarioAtivo_) a_.Desfaz();
        Destrava(a_.fd(), kOffsetBloqueio, 1);
        a_.nivelTrava_ = 0;
        a_.travaEscrita_ = false;
        throw;
    }
}

void TArquivoCdx::TEscrita::Confirma() {
    if (confirmada_ || desfeita_) return;
    a_.FimEscrita();
    confirmada_ = true;
}

bool TArquivoCdx::TEscrita::Desfaz() {
    if (desfeita_) return true;
    desfeita_ = true;
    return a_.Desfaz();
}

TArquivoCdx::TEscrita::~TEscrita() {
    // A session neither confirmed nor undone (an exception between): put the file back. A
    // confirmed one keeps its changes; its kept blocks are dropped.
    if (!confirmada_ && !desfeita_) a_.Desfaz();
    a_.diarioAtivo_ = false;
    a_.diario_.clear();
    a_.nivelTrava_ = 0;
    a_.travaEscrita_ = false;
    Destrava(a_.fd(), kOffsetBloqueio, 1);
}

void TArquivoCdx::Grava(const void* buf, std::size_t n, std::uint64_t offset) {
    if (diarioAtivo_) {
        // The first change to each 512-byte block keeps the block as it was, for Desfaz.
        for (std::uint64_t b = offset / kTamPagina * kTamPagina; b < offset + n; b += kTamPagina) {
            if (b >= tamOriginal_ || diario_.count(b)) continue;
            std::string orig(static_cast<std::size_t>(std::min<std::uint64_t>(kTamPagina, tamOriginal_ - b)), '\0');
            if (!LeEm(fd_, orig.data(), orig.size(), b, nome_)) throw Erro(nome_, "arquivo de índice truncado");
            diario_.emplace(b, std::move(orig));
        }
    }
    GravaEm(fd_, buf, n, offset, nome_);
}

bool TArquivoCdx::Desfaz() {
    bool ok = true;
    diarioAtivo_ = false;
    // The mapping goes first: the file may shrink below it.
    if (mapa_) ::munmap(mapa_, tamMapa_);
    mapa_ = nullptr;
    tamMapa_ = 0;
    try {
        for (const auto& [pos, bytes] : diario_)
            GravaEm(fd_, bytes.data(), bytes.size(), pos, nome_);
        if (TamanhoArquivo(fd_, nome_) > tamOriginal_) Trunca(fd_, tamOriginal_, nome_);
        if (!diario_.empty()) tarvex::dbf::Sincroniza(fd_, nome_);
    } catch (const EDbfErro&) {
        ok = false;
        precisaReindexar_ = true;
    }
    diario_.clear();
    cache_.clear();
    escreveu_ = false;
    tamanho_ = tamOriginal_;
    try {
        unsigned char b[4];
        if (LeEm(fd_, b, 4, 8, nome_)) contador_ = LeU32BE(b);
    } catch (const EDbfErro&) {
        ok = false;
    }
    return ok;
}

TArquivoCdx::~TArquivoCdx() {
    if (mapa_) ::munmap(mapa_, tamMapa_);
}

const char* TArquivoCdx::Mapeado(std::uint64_t offset, std::size_t n) {
    if (offset + n > tamMapa_) {
        std::uint64_t real = TamanhoArquivo(fd_, nome_);
        if (offset + n > real) return nullptr;
        if (mapa_) ::munmap(mapa_, tamMapa_);
        mapa_ = nullptr;
        tamMapa_ = 0;
        void* m = ::mmap(nullptr, static_cast<std::size_t>(real), PROT_READ, MAP_SHARED, fd(), 0);
        if (m == MAP_FAILED) return nullptr;
        mapa_ = m;
        tamMapa_ = static_cast<std::size_t>(real);
    }
    return static_cast<const char*>(mapa_) + offset;
}

void TArquivoCdx::Sincroniza() {
    unsigned char b[4];
    if (const char* m = Mapeado(8, 4))
        std::memcpy(b, m, 4);
    else if (!LeEm(fd_, b, 4, 8, nome_))
        throw Erro(nome_, "arquivo de índice truncado");
    std::uint32_t c = LeU32BE(b);
    if (c != contador_) {
        cache_.clear();
        contador_ = c;
        tamanho_ = TamanhoArquivo(fd_, nome_);
    }
}

void TArquivoCdx::AbreEspaco() {
    if (cache_.size() < kMaxCache) return;
    // Leaves go first: the few interior pages serve every descent.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.Folha())
            it = cache_.erase(it);
        else
            ++it;
    }
    if (cache_.size() >= kMaxCache) cache_.clear();
}

void TArquivoCdx::FimEscrita() {
    if (!escreveu_) return;
    escreveu_ = false;
    ++contador_;
    unsigned char b[4];
    PoeU32BE(b, contador_);
    Grava(b, 4, 8);
    tarvex::dbf::Sincroniza(fd_, nome_);
}

const TPaginaCdx& TArquivoCdx::Pagina(std::uint32_t pos, const TTagCdx& tag) {
    auto it = cache_.find(pos);
    if (it != cache_.end()) return it->second;
    if (pos != kSemPagina && static_cast<std::uint64_t>(pos) + kTamPagina > tamanho_)
        tamanho_ = TamanhoArquivo(fd_, nome_); // another process may have grown the file
    if (pos < 512 || pos == kSemPagina || static_cast<std::uint64_t>(pos) + kTamPagina > tamanho_)
        throw Erro(nome_, "tag " + tag.Nome() + ": página " + std::to_string(pos) + " fora do arquivo");
    AbreEspaco();
    char buf[kTamPagina];
    const char* bytes = Mapeado(pos, kTamPagina);
    if (!bytes) {
        if (!LeEm(fd_, buf, kTamPagina, pos, nome_)) throw Erro(nome_, "página truncada");
        bytes = buf;
    }
    TPaginaCdx p =
        DecodificaPagina(std::string_view(bytes, kTamPagina), pos, tag.TamChave(), tag.Preenchimento(),
                         nome_ + " (tag " + (tag.Nome().empty() ? std::string("diretório") : tag.Nome()) + ")");
    tag.bitsExtras_ = static_cast<std::uint16_t>(tag.bitsExtras_ | (p.atributo & 4));
    return cache_.emplace(pos, std::move(p)).first->second;
}

void TArquivoCdx::GravaPagina(const TPaginaCdx& p, const TTagCdx& tag) {
    if (!travaEscrita_) throw Erro(nome_, "gravação sem bloqueio do índice");
    std::string b;
    TPaginaCdx q = p;
    q.atributo = static_cast<std::uint16_t>(q.atributo | tag.bitsExtras_);
    if (!CodificaPagina(q, tag.TamChave(), tag.Preenchimento(), b))
        throw Erro(nome_, "tag " + tag.Nome() + ": página não comporta as chaves (" + std::to_string(q.e.size()) +
                              " chaves, atributo " + std::to_string(q.atributo) + ", " +
                              std::to_string(q.Folha() ? BytesFolha(q.e, tag.TamChave(), tag.Preenchimento()) : -1) +
                              " bytes)");
    Grava(b.data(), b.size(), p.pos);
    escreveu_ = true;
    tamanho_ = std::max<std::uint64_t>(tamanho_, static_cast<std::uint64_t>(p.pos) + kTamPagina);
    AbreEspaco();
    cache_[p.pos] = p;
}

std::uint32_t TArquivoCdx::Aloca(std::uint32_t paginas) {
    if (paginas == 1) {
        unsigned char b[4];
        LeEm(fd_, b, 4, 4, nome_);
        std::uint32_t livre = LeU32(b);
        if (livre != kSemPagina && livre != 0 && livre % 512 == 0 &&
            static_cast<std::uint64_t>(livre) + kTamPagina <= tamanho_) {
            unsigned char n[4];
            LeEm(fd_, n, 4, livre, nome_);
            std::uint32_t prox = LeU32(n);
            if (prox != kSemPagina && prox != 0 &&
                (prox % 512 != 0 || static_cast<std::uint64_t>(prox) + kTamPagina > tamanho_))
                prox = kSemPagina; // a damaged list is dropped, never followed
            // The page leaves the list before it is written: a crash leaks it, never links it twice.
            PoeU32(b, prox);
            Grava(b, 4, 4);
            escreveu_ = true;
            cache_.erase(livre);
            return livre;
        }
    }
    std::uint64_t pos = (tamanho_ + kTamPagina - 1) / kTamPagina * kTamPagina;
    if (pos + static_cast<std::uint64_t>(paginas) * kTamPagina >= 0xFFFFFFFFULL)
        throw Erro(nome_, "arquivo de índice grande demais");
    tamanho_ = pos + static_cast<std::uint64_t>(paginas) * kTamPagina;
    return static_cast<std::uint32_t>(pos);
}

void TArquivoCdx::Libera(std::uint32_t pos) {
    unsigned char b[4];
    LeEm(fd_, b, 4, 4, nome_);
    std::string pg(kTamPagina, '\0');
    std::memcpy(pg.data(), b, 4);
    Grava(pg.data(), pg.size(), pos);
    PoeU32(b, pos);
    Grava(b, 4, 4);
    escreveu_ = true;
    cache_.erase(pos);
}

std::vector<std::uint32_t> TArquivoCdx::PaginasLivres() {
    std::vector<std::uint32_t> r;
    unsigned char b[4];
    LeEm(fd_, b, 4, 4, nome_);
    std::uint32_t p = LeU32(b);
    while (p != kSemPagina && p != 0 && r.size() < tamanho_ / kTamPagina + 1) {
        if (p % 512 != 0 || static_cast<std::uint64_t>(p) + kTamPagina > tamanho_) {
            r.push_back(p);
            break;
        }
        r.push_back(p);
        LeEm(fd_, b, 4, p, nome_);
        p = LeU32(b);
    }
    return r;
}

TTagCdx& TArquivoCdx::CriaTag(const std::string& nomeOrig, const TCabecalhoTag& cabOrig) {
    if (!travaEscrita_) throw Erro(nome_, "gravação sem bloqueio do índice");
    std::string nome = nomeOrig;
    for (char& ch : nome)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (nome.empty() || nome.size() > 10) throw Erro(nome_, "nome de tag inválido '" + nomeOrig + "'");
    if (Tag(nome)) throw Erro(nome_, "a tag " + nome + " já existe");
    std::uint32_t pos = Aloca(3);
    TCabecalhoTag cab = cabOrig;
    cab.raiz = pos + 1024;
    cab.livre = kSemPagina;
    auto tag = std::make_unique<TTagCdx>(*this, nome, pos, cab);
    tag->SetPreenchimento(' ');
    TPaginaCdx raiz;
    raiz.pos = pos + 1024;
    raiz.atributo = 3;
    GravaPagina(raiz, *tag);
    std::string h = MontaCabecalhoTag(cab);
    Grava(h.data(), h.size(), pos);
    std::string chave = nome;
    chave.resize(10, ' ');
    diretorio_->Insere(chave, pos);
    tags_.push_back(std::move(tag));
    // Keep directory order (tag names ascending) for the list of tags.
    std::stable_sort(tags_.begin(), tags_.end(), [](const auto& a, const auto& b) { return a->Nome() < b->Nome(); });
    return *Tag(nome);
}

} // namespace tarvex::dbf
