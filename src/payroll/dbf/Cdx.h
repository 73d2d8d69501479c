#pragma once
// CDX compound index files: 512-byte pages (their codec in PaginaCdx.h), a tag directory (the
// index whose header is at offset 0) and one B+ tree per tag with compressed leaves (ArvoreCdx.cpp;
// whole files are written by ConstroiCdx.cpp). TArquivoCdx (Cdx.cpp) owns the file descriptor, the page
// cache and the free-page list; each TTagCdx (owned by its file) walks, seeks and maintains one
// tag. Writes follow the crash-safe order: new pages are written completely before anything
// points to them, then the leaf, then the parents bottom-up; the root never moves.
//
// Callers hold the file's read lock (TArquivoCdx::TLeitura) around walks and seeks and the write
// lock (TEscrita) around changes. Frequent short reads (seeks, steps of a cursor) use LeIndice,
// which skips the lock when every page the read needs is already cached and unchanged.
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/ExpressaoChave.h"
#include "payroll/dbf/PaginaCdx.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvex::dbf {

// A tag of a file written whole (rebuild): entries already in order.
struct TTagNova {
    std::string nome;
    TCabecalhoTag cab;
    char preenchimento = ' ';
    std::vector<TEntradaCdx> entradas;
};
// Writes a complete compound index file with these tags (leaves packed, interior levels built
// bottom-up), synced. The caller renames it into place.
void EscreveArquivoCdx(const std::filesystem::path& caminho, std::vector<TTagNova> tags, const TAmbienteDbf& amb = {});

class TArquivoCdx;

// Forgets what this process found of the tags of the index file open at fd: a file just created may
// have the inode of a deleted one.
void EsqueceOrdens(int fd);

// How the keys of a tag are stored, found by reading every one of them: in byte order (what the
// engine seeks and writes), in an order that ignores case (the code page's UPPER of each key in
// byte order, then the record number: what some writers keep without saying so in the header),
// or in another order.
enum class TOrdemTag { Bytes, SemMaiusculas, Outra };

// A position in a tag: the leaf and the entry, valid while the file's change counter is the one
// recorded; otherwise the key and record number find it again.
struct TPosCdx {
    std::uint32_t pagina = kSemPagina;
    int idx = -1;
    std::string chave;
    std::uint32_t rec = 0;
    std::uint32_t contador = 0;
    bool Valida() const { return idx >= 0; }
};

class TTagCdx {
public:
    TTagCdx(TArquivoCdx& arq, std::string nome, std::uint32_t posCabecalho, TCabecalhoTag cab);

    const std::string& Nome() const { return nome_; }
    std::uint32_t PosCabecalho() const { return posCab_; }
    const TCabecalhoTag& Cabecalho() const { return cab_; }
    int TamChave() const { return cab_.tamChave; }
    char Preenchimento() const { return preench_; }
    void SetPreenchimento(char c) { preench_ = c; }
    TArquivoCdx& Arquivo() { return arq_; }

    // The compiled key and FOR expressions (set by the table that opens the file).
    std::unique_ptr<TExpressaoChave> chave;
    std::unique_ptr<TExpressaoChave> filtro;
    bool verificada = false; // keys of a few records compared before the first write
    // Why the engine cannot maintain this tag (unknown function or column, other collation,
    // BINARY tag...); empty when it can. Such a tag refuses writes to its table; it is still read
    // (walked and sought) when its key expression compiled (`chave`: the numeric tags of another
    // collation).
    std::string naoMantida;

    // Walks in stored (ascending) order. Each returns false at the end.
    bool Primeiro(TPosCdx& p);
    bool Ultimo(TPosCdx& p);
    bool Proximo(TPosCdx& p);
    bool Anterior(TPosCdx& p);
    // First entry >= (chave, rec).
    bool Busca(const std::string& chave, std::uint32_t rec, TPosCdx& p);

    // Inserts (unique tags keep the first entry of a value); removes an exact entry (false when
    // it is not there).
    void Insere(const std::string& chave, std::uint32_t rec);
    bool Remove(const std::string& chave, std::uint32_t rec);

    // Every entry in stored order (for the checker, tests and the rebuild).
    std::vector<TEntradaCdx> TodasEntradas();

    // Whether the tag holds the entry (key, record), or any entry of the key in a UNIQUE tag:
    // sought in the order the keys are stored in (bytes, or their upper-case forms), or looked for
    // in every entry when they are in neither (within a read of the file).
    bool Contem(const std::string& chave, std::uint32_t rec, TOrdemTag ordem,
                const std::array<unsigned char, 256>& maiusculas);

    // The order the keys are stored in (within a read of the file). Reading every key is done once
    // per state of the file: the answer is kept for the file's change counter, for every open of
    // the same file in the process, and carried over a write session of this engine (whose inserts
    // keep byte order). `maiusculas`: the UPPER table of the table's code page.
    TOrdemTag Ordem(const std::array<unsigned char, 256>& maiusculas);

private:
    struct TPasso {
        std::uint32_t pos;
        int idx;
    };
    std::vector<TPasso> Desce(const std::string& chave, std::uint32_t rec);
    void GravaNivel(std::vector<TPasso>& caminho, std::size_t nivel, TPaginaCdx no);
    void AjustaPais(const std::vector<TPasso>& caminho, std::size_t nivel, const TPaginaCdx& filho);
    void RemoveNo(std::vector<TPasso>& caminho, std::size_t nivel, const TPaginaCdx& no);
    void Posiciona(TPosCdx& p, const TPaginaCdx& folha, int idx);
    bool Revalida(TPosCdx& p);

    TArquivoCdx& arq_;
    std::string nome_;
    std::uint32_t posCab_;
    TCabecalhoTag cab_;
    char preench_ = ' ';
    // The order found by Ordem and the change counter it holds for (valid when ordemLida_).
    bool ordemLida_ = false;
    TOrdemTag ordem_ = TOrdemTag::Bytes;
    std::uint32_t contadorOrdem_ = 0;
    mutable std::uint16_t bitsExtras_ = 0; // page attribute bits other than root/leaf, kept on write
    friend class TArquivoCdx;
};

class TArquivoCdx {
public:
    // Opens and reads the tag directory; EDbfErro naming the file when damaged.
    TArquivoCdx(const std::filesystem::path& caminho, bool somenteLeitura, const TAmbienteDbf& amb = {});
    ~TArquivoCdx();
    TArquivoCdx(const TArquivoCdx&) = delete;
    TArquivoCdx& operator=(const TArquivoCdx&) = delete;
    // Creates an empty compound index file (no tags).
    static void Cria(const std::filesystem::path& caminho, const TAmbienteDbf& amb = {});

    const std::filesystem::path& Caminho() const { return caminho_; }
    const std::string& NomeArquivo() const { return nome_; }
    int fd() const { return fd_.fd(); }
    const TAmbienteDbf& Ambiente() const { return fd_.Ambiente(); }
    bool SomenteLeitura() const { return somenteLeitura_; }
    // A change could not be undone after a failed write: the file needs a reindex.
    bool PrecisaReindexar() const { return precisaReindexar_; }
    std::vector<std::unique_ptr<TTagCdx>>& Tags() { return tags_; }
    TTagCdx* Tag(const std::string& nome);
    TTagCdx& Diretorio() { return *diretorio_; }

    // Read and write locks (1 byte at 0x7FFFFFFE). Taking one re-reads the change counter and
    // drops the cached pages when another writer changed the file.
    //
    // An optimistic read (TLeitura(a, true)) takes no lock while the change counter, read through
    // the shared mapping, is the one the cached pages were read under: every writer moves it before
    // its first page, so those pages are the file as it is now, and a read served from them alone
    // needs no lock. The first page it has to read from the file takes the read lock; when the
    // counter has moved by then, the read throws TArquivoCdx::EMudou, the pages it already used being
    // stale, and LeIndice runs it again under the lock.
    class TLeitura {
    public:
        explicit TLeitura(TArquivoCdx& a, bool otimista = false);
        ~TLeitura();
        TLeitura(const TLeitura&) = delete;
        TLeitura& operator=(const TLeitura&) = delete;

    private:
        TArquivoCdx& a_;
    };
    // A write session: every block it changes is kept as it was until the session ends. Confirma
    // bumps the change counter and syncs (and throws when that fails); Desfaz, before or after
    // Confirma, writes the kept blocks back, truncates what was added and syncs (false when that
    // failed too: the file is then flagged as needing a reindex), so that a change spanning several
    // files can be undone whole while their locks are held. A session ended by neither is undone.
    class TEscrita {
    public:
        explicit TEscrita(TArquivoCdx& a);
        ~TEscrita();
        TEscrita(const TEscrita&) = delete;
        TEscrita& operator=(const TEscrita&) = delete;
        void Confirma();
        bool Desfaz();
        TArquivoCdx& Arquivo() { return a_; }

    private:
        TArquivoCdx& a_;
        bool confirmada_ = false;
        bool desfeita_ = false;
        std::uint32_t contadorAntes_ = 0; // the file's change counter when the session began
    };

    // Thrown by an optimistic read that found the file changed (see TLeitura); LeIndice catches it.
    struct EMudou {};

    std::uint32_t Contador() const { return contador_; }
    // The change counter as the file holds it now.
    std::uint32_t ContadorAtual() { return ContadorNoArquivo(); }
    const TPaginaCdx& Pagina(std::uint32_t pos, const TTagCdx& tag);
    void GravaPagina(const TPaginaCdx& p, const TTagCdx& tag);
    std::uint32_t Aloca(std::uint32_t paginas = 1);
    void Libera(std::uint32_t pos);
    std::uint64_t Tamanho() const { return tamanho_; }
    // Pages on the free list (checker).
    std::vector<std::uint32_t> PaginasLivres();
    // Adds a tag (header + empty root leaf, directory entry).
    TTagCdx& CriaTag(const std::string& nome, const TCabecalhoTag& cab);

private:
    friend class TTagCdx;
    void Sincroniza();
    // The change counter as the file holds it now (through the mapping when there is one).
    std::uint32_t ContadorNoArquivo();
    // The change counter as the file holds it now, read without a system call (false when the
    // file is not mapped).
    bool ContadorMapeado(std::uint32_t& c);
    // An optimistic read needs a page from the file: the read lock from here on (EMudou when the
    // file changed since the cached pages were read).
    void Promove();
    void AbreEspaco();
    // The file's bytes [offset, offset + n) through a shared read-only mapping (reads without a
    // system call; writes made with pwrite by any process show through it). Null when the file is
    // shorter or cannot be mapped: the caller reads with pread.
    const char* Mapeado(std::uint64_t offset, std::size_t n);
    void FimEscrita();
    void CarregaTags();
    void Grava(const void* buf, std::size_t n, std::uint64_t offset);
    bool Desfaz();

    // The order of a tag at the file's present change counter, as this process last found it
    // (any open of the same file); and the record of a new finding.
    bool OrdemConhecida(const TTagCdx& t, TOrdemTag& ordem) const;
    void RegistraOrdem(const TTagCdx& t, TOrdemTag ordem) const;

    std::filesystem::path caminho_;
    std::string nome_;
    TDescritor fd_;
    std::uint64_t dispositivo_ = 0, inode_ = 0; // the file's identity, for the process-wide orders
    bool somenteLeitura_;
    std::uint64_t tamanho_ = 0;
    std::uint32_t contador_ = 0;
    bool escreveu_ = false;
    int nivelTrava_ = 0;
    bool travaEscrita_ = false;
    bool travaLeitura_ = false; // the read lock is held (a locked or promoted read)
    bool otimista_ = false;     // a read without the lock is in progress
    std::unordered_map<std::uint32_t, TPaginaCdx> cache_;
    void* mapa_ = nullptr;
    std::size_t tamMapa_ = 0;
    std::map<std::uint64_t, std::string> diario_;
    std::uint64_t tamOriginal_ = 0;
    bool diarioAtivo_ = false;
    bool precisaReindexar_ = false;
    std::unique_ptr<TTagCdx> diretorio_;
    std::vector<std::unique_ptr<TTagCdx>> tags_;
};

// Runs `ler` (a read of the file's tags, which may be run twice and must leave nothing half done
// that a second run would not redo) as an optimistic read, and again under the read lock when the
// file changed meanwhile.
template <class F> decltype(auto) LeIndice(TArquivoCdx& arq, F&& ler) {
    try {
        TArquivoCdx::TLeitura l(arq, true);
        return ler();
    } catch (const TArquivoCdx::EMudou&) {
    }
    TArquivoCdx::TLeitura l(arq);
    return ler();
}

} // namespace tarvex::dbf
