// The index file: descriptor, page cache, shared mapping, locks, write sessions and free pages.
#include "payroll/dbf/Cdx.h"

#include "payroll/dbf/Bloqueio.h"
#include "payroll/dbf/CdxInterno.h"
#include "payroll/dbf/CodecBytes.h"
#include "payroll/dbf/ExcecoesDbf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvex::dbf {
using namespace cdx;
namespace {

// Decoded pages kept per open index file (about 3 KB each): a million-key tag fits.
constexpr std::size_t kMaxCache = 16384;

// The orders of tags found in this process, by file (device, inode) and tag header, for the state
// of the file they were found in (change counter, size, modification time): each open of a table
// (a query opens its tables anew) finds them here instead of reading every key again while nobody
// has changed the file. A file this process creates forgets what was known of its inode (a deleted
// file's inode is reused).
struct TTagDoArquivo {
    // Device and inode identify the file whatever path opened it, and posCabecalho tells its tags
    // apart. The defaulted <=> gives std::map a lexicographic order.
    std::uint64_t dispositivo, inode;
    std::uint32_t posCabecalho;
    auto operator<=>(const TTagDoArquivo&) const = default;
};
// A cached order is used only while all three fields match. A write that leaves the counter alone
// still shows in the size or the modification time.
struct TEstadoArquivo {
    std::uint32_t contador = 0;
    std::uint64_t tamanho = 0;
    std::int64_t modificado = 0; // ns
    bool operator==(const TEstadoArquivo&) const = default;
};
struct TOrdemAchada {
    TEstadoArquivo estado;
    TOrdemTag ordem;
};
// The map is process-wide, so every lookup and update takes this mutex.
std::mutex mutexOrdens;
std::map<TTagDoArquivo, TOrdemAchada> ordens;
// When the map reaches this size, RegistraOrdem empties it wholesale rather than evicting entries
// one by one.
constexpr std::size_t kMaxOrdens = 4096;

// The file's state now, with the change counter the caller read (false when fstat fails).
bool EstadoDe(int fd, std::uint32_t contador, TEstadoArquivo& e, std::uint64_t* dispositivo = nullptr,
              std::uint64_t* inode = nullptr) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    e.contador = contador;
    e.tamanho = static_cast<std::uint64_t>(st.st_size);
    // Seconds and nanoseconds are folded into one count, so 1 s plus 5 ns gives 1000000005.
    e.modificado = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (dispositivo) *dispositivo = static_cast<std::uint64_t>(st.st_dev);
    if (inode) *inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

} // namespace

// Removes every entry whose device and inode match the descriptor's file. If fstat fails, nothing
// is forgotten.
void EsqueceOrdens(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    std::lock_guard<std::mutex> l(mutexOrdens);
    for (auto it = ordens.begin(); it != ordens.end();) {
        if (it->first.dispositivo == static_cast<std::uint64_t>(st.st_dev) &&
            it->first.inode == static_cast<std::uint64_t>(st.st_ino))
            it = ordens.erase(it);
        else
            ++it;
    }
}

// An inode_ of 0 is treated as an unknown file identity, so the cache is neither consulted nor
// fed.
bool TArquivoCdx::OrdemConhecida(const TTagCdx& t, TOrdemTag& ordem) const {
    TEstadoArquivo agora;
    if (inode_ == 0 || !EstadoDe(fd(), contador_, agora)) return false;
    std::lock_guard<std::mutex> l(mutexOrdens);
    auto it = ordens.find({dispositivo_, inode_, t.PosCabecalho()});
    if (it == ordens.end() || !(it->second.estado == agora)) return false;
    ordem = it->second.ordem;
    return true;
}

void TArquivoCdx::RegistraOrdem(const TTagCdx& t, TOrdemTag ordem) const {
    TEstadoArquivo agora;
    if (inode_ == 0 || !EstadoDe(fd(), contador_, agora)) return;
    std::lock_guard<std::mutex> l(mutexOrdens);
    // Clearing wholesale keeps the map bounded by kMaxOrdens.
    if (ordens.size() >= kMaxOrdens) ordens.clear();
    ordens[{dispositivo_, inode_, t.PosCabecalho()}] = {agora, ordem};
}

// ---------------------------------------------------------------- file

TArquivoCdx::TArquivoCdx(const std::filesystem::path& caminho, bool somenteLeitura, const TAmbienteDbf& amb)
    : caminho_(caminho), nome_(caminho.filename().string()), somenteLeitura_(somenteLeitura) {
    // If write access is refused or the filesystem is read-only, the file is reopened for reading.
    // somenteLeitura_ then makes every TEscrita refuse.
    fd_ = AbreArquivo(amb, caminho, somenteLeitura ? O_RDONLY : O_RDWR);
    if (fd_.fd() < 0 && !somenteLeitura && (errno == EACCES || errno == EROFS)) {
        fd_ = AbreArquivo(amb, caminho, O_RDONLY);
        somenteLeitura_ = true;
    }
    if (fd_.fd() < 0) throw ErroAbertura(nome_, "abrir");
    TEstadoArquivo e;
    // The result of EstadoDe is ignored, so on failure dispositivo_ and inode_ keep their prior
    // values.
    EstadoDe(fd_.fd(), 0, e, &dispositivo_, &inode_);
    // cache_ is still empty here, so even an optimistic TLeitura takes the shared lock and
    // synchronizes the counter before the directory is read.
    TLeitura l(*this);
    CarregaTags();
}

void TArquivoCdx::CarregaTags() {
    tamanho_ = TamanhoArquivo(fd_, nome_);
    if (tamanho_ < 1024 + kTamPagina) throw Erro(nome_, "arquivo de índice truncado");
    std::string h(1024, '\0');
    LeEm(fd_, h.data(), 1024, 0, nome_);
    TCabecalhoTag cab = LeCabecalhoTag(h, nome_);
    // Directory keys are tag names padded to 10 bytes.
    if (cab.tamChave != 10) throw Erro(nome_, "diretório de tags inválido");
    diretorio_ = std::make_unique<TTagCdx>(*this, "", 0, cab);
    diretorio_->SetPreenchimento(' ');
    tags_.clear();
    for (const auto& e : diretorio_->TodasEntradas()) {
        std::string nome = e.chave;
        // Trailing blanks and NULs of the padded key are stripped to get the tag name.
        while (!nome.empty() && (nome.back() == ' ' || nome.back() == '\0'))
            nome.pop_back();
        if (nome.empty()) throw Erro(nome_, "tag sem nome");
        // The tag header must sit at a positive multiple of 512 with all 1024 bytes inside the
        // file. For example, rec 1536 in a 2048-byte file gives 2560 > 2048 and is rejected.
        if (e.rec < 512 || e.rec % 512 != 0 || static_cast<std::uint64_t>(e.rec) + 1024 > tamanho_)
            throw Erro(nome_, "tag " + nome + ": cabeçalho fora do arquivo");
        std::string th(1024, '\0');
        LeEm(fd_, th.data(), 1024, e.rec, nome_);
        TCabecalhoTag tc = LeCabecalhoTag(th, nome_ + " (tag " + nome + ")");
        tags_.push_back(std::make_unique<TTagCdx>(*this, nome, e.rec, tc));
    }
}

// Writes a new, empty index: a directory header whose root is the page at 1024, followed by that
// page, then syncs it to disk. O_TRUNC discards any existing contents.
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
    EsqueceOrdens(d.fd());
    GravaEm(d, tudo.data(), tudo.size(), 0, nome);
    tarvex::dbf::Sincroniza(d, nome);
}

// Matching is case-insensitive because both names are upper-cased. Returns nullptr when no tag
// matches.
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

// Nested sessions only bump the level. The outermost one either runs optimistically without a
// lock, when pages are cached and the mapped counter still equals contador_, or takes the shared
// lock and resynchronizes. If Sincroniza throws, the lock is released before rethrowing.
TArquivoCdx::TLeitura::TLeitura(TArquivoCdx& a, bool otimista) : a_(a) {
    if (a_.nivelTrava_ != 0) {
        ++a_.nivelTrava_;
        return;
    }
    std::uint32_t c;
    if (otimista && !a_.cache_.empty() && a_.ContadorMapeado(c) && c == a_.contador_) {
        a_.otimista_ = true;
        a_.nivelTrava_ = 1;
        return;
    }
    Trava(a_.fd(), kOffsetBloqueio, 1, false, true);
    try {
        a_.Sincroniza();
    } catch (...) {
        Destrava(a_.fd(), kOffsetBloqueio, 1);
        throw;
    }
    a_.travaLeitura_ = true;
    a_.nivelTrava_ = 1;
}

TArquivoCdx::TLeitura::~TLeitura() {
    // Only the outermost session releases. An optimistic one never locked unless Pagina promoted
    // it, which sets travaLeitura_.
    if (--a_.nivelTrava_ != 0) return;
    a_.otimista_ = false;
    if (a_.travaLeitura_) Destrava(a_.fd(), kOffsetBloqueio, 1);
    a_.travaLeitura_ = false;
}

bool TArquivoCdx::ContadorMapeado(std::uint32_t& c) {
    const char* m = Mapeado(8, 4);
    // The atomic load needs a 4-byte-aligned address. Returns false when the file is shorter than
    // 12 bytes or cannot be mapped.
    if (!m || reinterpret_cast<std::uintptr_t>(m) % 4 != 0) return false;
    // Another process may be writing these bytes (pwrite shows through the mapping): one load.
    std::uint32_t bruto = __atomic_load_n(reinterpret_cast<const std::uint32_t*>(m), __ATOMIC_ACQUIRE);
    unsigned char b[4];
    std::memcpy(b, &bruto, 4);
    // The counter is stored big-endian, so bytes 00 00 01 02 give 258.
    c = LeU32BE(b);
    return true;
}

// Called on a cache miss during an optimistic read. It takes the shared lock and marks it held so
// ~TLeitura releases it, then throws EMudou if another writer moved the counter meanwhile.
void TArquivoCdx::Promove() {
    Trava(fd(), kOffsetBloqueio, 1, false, true);
    travaLeitura_ = true;
    otimista_ = false;
    // The cache is left alone here: the read that is unwinding may still refer to its pages.
    if (ContadorNoArquivo() != contador_) throw EMudou{};
}

TArquivoCdx::TEscrita::TEscrita(TArquivoCdx& a) : a_(a) {
    if (a_.somenteLeitura_) throw Erro(a_.nome_, "índice aberto somente para leitura", TTipoErroDbf::ES);
    // A write session cannot be nested inside any read or write session of the same file.
    if (a_.nivelTrava_ != 0) throw Erro(a_.nome_, "bloqueio de índice aninhado");
    Trava(a_.fd(), kOffsetBloqueio, 1, true, true);
    a_.nivelTrava_ = 1;
    a_.travaEscrita_ = true;
    try {
        a_.Sincroniza();
        contadorAntes_ = a_.contador_;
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
        // Once the journal is active, Desfaz restores the counter bytes already written.
        if (a_.diarioAtivo_) a_.Desfaz();
        Destrava(a_.fd(), kOffsetBloqueio, 1);
        a_.nivelTrava_ = 0;
        a_.travaEscrita_ = false;
        throw;
    }
}

void TArquivoCdx::TEscrita::Confirma() {
    // FimEscrita moves the counter a second time only if pages were written.
    if (confirmada_ || desfeita_) return;
    a_.FimEscrita();
    confirmada_ = true;
    // This engine's inserts and removals keep a tag in byte order: an order found before the
    // session still holds after it.
    for (auto& t : a_.tags_)
        if (t->ordemLida_ && t->contadorOrdem_ == contadorAntes_ && t->ordem_ == TOrdemTag::Bytes) {
            t->contadorOrdem_ = a_.contador_;
            a_.RegistraOrdem(*t, TOrdemTag::Bytes);
        }
}

bool TArquivoCdx::TEscrita::Desfaz() {
    // A repeated call returns true without undoing again.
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
    // The lock is released last, after the session state is reset.
    Destrava(a_.fd(), kOffsetBloqueio, 1);
}

void TArquivoCdx::Grava(const void* buf, std::size_t n, std::uint64_t offset) {
    if (diarioAtivo_) {
        // The first change to each 512-byte block keeps the block as it was, for Desfaz.
        for (std::uint64_t b = offset / kTamPagina * kTamPagina; b < offset + n; b += kTamPagina) {
            if (b >= tamOriginal_ || diario_.count(b)) continue;
            // A final partial block keeps only the bytes that existed, so the copy is never longer
            // than the original file.
            std::string orig(static_cast<std::size_t>(std::min<std::uint64_t>(kTamPagina, tamOriginal_ - b)), '\0');
            if (!LeEm(fd_, orig.data(), orig.size(), b, nome_)) throw Erro(nome_, "arquivo de índice truncado");
            diario_.emplace(b, std::move(orig));
        }
    }
    GravaEm(fd_, buf, n, offset, nome_);
}

// Writes journaled blocks back, truncates any growth, syncs, drops the cache and rereads the
// counter. A failed write-back sets precisaReindexar_, and any failure makes the result false.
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

// Remaps the whole file whenever a request runs past the current mapping. Returns nullptr if the
// range lies beyond the file or mmap fails. A MAP_SHARED mapping shows other processes' writes,
// and a remap invalidates earlier pointers.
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

std::uint32_t TArquivoCdx::ContadorNoArquivo() {
    unsigned char b[4];
    // Falls back to pread when the mapping is unavailable.
    if (const char* m = Mapeado(8, 4))
        std::memcpy(b, m, 4);
    else if (!LeEm(fd_, b, 4, 8, nome_))
        throw Erro(nome_, "arquivo de índice truncado");
    return LeU32BE(b);
}

void TArquivoCdx::Sincroniza() {
    std::uint32_t c = ContadorNoArquivo();
    // A changed counter means another writer touched the file, so every cached page is dropped and
    // the size is reread.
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
        // Only leaves are evicted first. If interior pages alone still fill the cache, everything
        // is cleared.
        if (it->second.Folha())
            it = cache_.erase(it);
        else
            ++it;
    }
    if (cache_.size() >= kMaxCache) cache_.clear();
}

void TArquivoCdx::FimEscrita() {
    // The counter is bumped and synced only when a page was actually written in this session.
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
    // A miss means the optimistic session must now hold the real lock before reading from disk.
    if (otimista_) Promove();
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
    // The attribute's 4 bit is accumulated into the tag so GravaPagina ORs it into every page that
    // tag writes.
    tag.bitsExtras_ = static_cast<std::uint16_t>(tag.bitsExtras_ | (p.atributo & 4));
    return cache_.emplace(pos, std::move(p)).first->second;
}

void TArquivoCdx::GravaPagina(const TPaginaCdx& p, const TTagCdx& tag) {
    // Writing requires the exclusive lock of an open TEscrita.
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
    // The cache receives p, which sits at the position just written.
    cache_[p.pos] = p;
}

std::uint32_t TArquivoCdx::Aloca(std::uint32_t paginas) {
    // Single pages come from the free list first. Its head is the little-endian word at offset 4,
    // and each free page's first word links to the next.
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
            // Updating the head before anything writes the page means a crash can lose the page
            // from the list, but never leaves it listed while in use.
            Grava(b, 4, 4);
            escreveu_ = true;
            cache_.erase(livre);
            return livre;
        }
    }
    // Otherwise space is appended at the end, rounded up to a page. With 512-byte pages and
    // tamanho_ 1500, pos is 1536, and three pages bring tamanho_ to 3072.
    std::uint64_t pos = (tamanho_ + kTamPagina - 1) / kTamPagina * kTamPagina;
    // The limit keeps every page offset representable in 32 bits.
    if (pos + static_cast<std::uint64_t>(paginas) * kTamPagina >= 0xFFFFFFFFULL)
        throw Erro(nome_, "arquivo de índice grande demais");
    // Only tamanho_ grows here. The file itself grows when the pages are written.
    tamanho_ = pos + static_cast<std::uint64_t>(paginas) * kTamPagina;
    return static_cast<std::uint32_t>(pos);
}

// Pushes the page onto the free list: it is overwritten with zeros except its first word, which
// holds the old head, and then the head becomes pos.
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
    // The walk stops at the end marker, at zero, or after more links than the file has pages,
    // which stops a cyclic list. A malformed link is included as the last element, then the walk
    // ends.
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
    // Three pages are reserved: the 1024-byte tag header and the root page at pos + 1024.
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
    // The directory key is the upper-cased name blank-padded to 10 bytes.
    chave.resize(10, ' ');
    diretorio_->Insere(chave, pos);
    tags_.push_back(std::move(tag));
    // Keep directory order (tag names ascending) for the list of tags.
    std::stable_sort(tags_.begin(), tags_.end(), [](const auto& a, const auto& b) { return a->Nome() < b->Nome(); });
    // The tag is found again by name because it was moved into tags_ and then resorted.
    return *Tag(nome);
}

} // namespace tarvex::dbf
