// The B+ tree of one tag: walks, seeks, inserts and removals over the pages of its file.
#include "payroll/dbf/Cdx.h"

#include "payroll/dbf/CdxInterno.h"
#include "payroll/dbf/CodecBytes.h"

#include <algorithm>

namespace tarvex::dbf {
using namespace cdx;

// ---------------------------------------------------------------- tag

TTagCdx::TTagCdx(TArquivoCdx& arq, std::string nome, std::uint32_t posCabecalho, TCabecalhoTag cab)
    : arq_(arq), nome_(std::move(nome)), posCab_(posCabecalho), cab_(std::move(cab)) {}

// Points p at entry idx of the leaf and stamps it with the file's current change counter; Proximo
// and Anterior compare that stamp with arq_.contador_ and search for the entry again when they
// differ.
void TTagCdx::Posiciona(TPosCdx& p, const TPaginaCdx& folha, int idx) {
    p.pagina = folha.pos;
    p.idx = idx;
    p.chave = folha.e[static_cast<std::size_t>(idx)].chave;
    p.rec = folha.e[static_cast<std::size_t>(idx)].rec;
    p.contador = arq_.contador_;
}

// Descends through each interior page's first child to the leftmost leaf. If that leaf is empty,
// it moves right along the sibling links until it finds an entry. Descending a level and skipping
// an empty leaf both count toward the 64 steps, so a page cycle ends in the exception instead of
// looping forever.
bool TTagCdx::Primeiro(TPosCdx& p) {
    std::uint32_t pos = cab_.raiz;
    for (int nivel = 0; nivel < 64; ++nivel) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        if (pg.Folha()) {
            if (!pg.e.empty()) {
                Posiciona(p, pg, 0);
                return true;
            }
            // A right link that names the page itself would repeat forever, so it is treated as
            // the end of the chain.
            if (pg.dir == kSemPagina || pg.dir == pos) return false;
            pos = pg.dir;
            continue;
        }
        if (pg.e.empty()) return false;
        pos = pg.e.front().filho;
    }
    throw Erro(arq_.nome_, "tag " + nome_ + ": árvore com níveis demais");
}

// Mirror of Primeiro: takes each interior page's last child, then moves left past empty leaves.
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

// Positions p on the first entry not below (chave, rec) in Compara order (key, then record).
// Interior entries carry the last key and record of their child, as GravaNivel and AjustaPais
// write them, so lower_bound picks the first child whose largest entry is not below the target.
// Returns false only when no such entry exists.
bool TTagCdx::Busca(const std::string& chave, std::uint32_t rec, TPosCdx& p) {
    std::uint32_t pos = cab_.raiz;
    for (int nivel = 0; nivel < 64; ++nivel) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        auto it = std::lower_bound(pg.e.begin(), pg.e.end(), 0,
                                   [&](const TEntradaCdx& e, int) { return Compara(e.chave, e.rec, chave, rec) < 0; });
        if (!pg.Folha()) {
            if (pg.e.empty()) return false;
            // Past the last entry: down the last child all the same. A writer killed between a
            // leaf and its parent leaves the parent naming the leaf's former last key, and the
            // keys after it are still in that leaf (or past it, through the sibling links).
            if (it == pg.e.end()) --it;
            pos = it->filho;
            continue;
        }
        if (it != pg.e.end()) {
            Posiciona(p, pg, static_cast<int>(it - pg.e.begin()));
            return true;
        }
        // Past this leaf: the first entry of the next non-empty leaf.
        std::uint32_t d = pg.dir;
        // Skips at most 1024 empty leaves to the right, so a broken sibling chain cannot loop
        // forever.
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

// Returns true only if the exact (key, record) pair is still present. Otherwise p is moved to the
// first entry after it, or its idx is set to -1 when there is none.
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

// Steps to the entry after p. If the file changed since p was set, it first searches for p again.
// When the old entry is gone, the search has already landed on its successor, so that entry is the
// answer and no further step is taken.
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
        // The next entry is in the same leaf.
        if (p.idx + 1 < static_cast<int>(pg.e.size())) {
            Posiciona(p, pg, p.idx + 1);
            return true;
        }
        pos = pg.dir;
    }
    // Otherwise it takes the first entry of the next non-empty leaf to the right, skipping at most
    // 1024 leaves.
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

// Steps to the entry before p. When p is stale and every entry is below the old one, the last
// entry of the tag is the previous one. If the old entry still exists, the search lands on it. If
// it is gone, the search lands on its successor. Either way, one step back gives the right entry.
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

// Collects every entry in tag order. The child field is 0 because the entries come from leaves.
std::vector<TEntradaCdx> TTagCdx::TodasEntradas() {
    std::vector<TEntradaCdx> r;
    TPosCdx p;
    for (bool ok = Primeiro(p); ok; ok = Proximo(p))
        r.push_back({p.chave, p.rec, 0});
    return r;
}

namespace {

// The keys compared by their upper-case forms: < 0, 0 or > 0.
int ComparaMaiusculas(const std::string& a, const std::string& b, const std::array<unsigned char, 256>& maiusculas) {
    // Compares byte by byte through the maiusculas table, and a shorter key that is a prefix sorts
    // first. For example, with a table mapping 'a' to 'A', "ab" equals "AB", and "AB" is below
    // "ABC" (result -1).
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char x = maiusculas[static_cast<unsigned char>(a[k])];
        const unsigned char y = maiusculas[static_cast<unsigned char>(b[k])];
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

// Tells whether the tag holds the key. In a unique tag any record with the key counts; otherwise
// the record must match too. The key is compared as given: unlike Insere and Remove, this method
// does not pad it to tamChave. How the key is located depends on the order the tag's keys were
// found to follow.
bool TTagCdx::Contem(const std::string& chave, std::uint32_t rec, TOrdemTag ordem,
                     const std::array<unsigned char, 256>& maiusculas) {
    const bool unico = cab_.Unico();
    // The key match is exact byte equality, even when the upper-case order is used only to find
    // where keys like it begin.
    auto eh = [&](const TPosCdx& p) { return p.chave == chave && (unico || p.rec == rec); };
    TPosCdx p;
    // In byte order, a record of 0 makes Busca land on the first entry carrying the key when the
    // tag is unique.
    if (ordem == TOrdemTag::Bytes) return Busca(chave, unico ? 0 : rec, p) && eh(p);
    // With no known order, every entry is scanned.
    if (ordem == TOrdemTag::Outra) {
        for (bool ok = Primeiro(p); ok; ok = Proximo(p))
            if (eh(p)) return true;
        return false;
    }
    // From the first key whose upper-case form is not below the key's, on while the forms are
    // equal (keys that differ only in case are in record order among themselves).
    std::uint32_t pos = cab_.raiz;
    for (int nivel = 0; nivel < 64; ++nivel) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        // A linear scan, because lower_bound needs the byte order that this branch cannot assume.
        auto it = std::find_if(pg.e.begin(), pg.e.end(), [&](const TEntradaCdx& e) {
            return ComparaMaiusculas(e.chave, chave, maiusculas) >= 0;
        });
        if (!pg.Folha()) {
            if (pg.e.empty()) return false;
            // Past the last separator, it goes down the last child, as Busca does.
            if (it == pg.e.end()) --it;
            pos = it->filho;
            continue;
        }
        // No entry in this leaf is high enough: Proximo from the leaf's last entry continues to
        // the first entry of the next non-empty leaf.
        if (it == pg.e.end()) {
            if (pg.e.empty()) return false;
            Posiciona(p, pg, static_cast<int>(pg.e.size()) - 1);
            if (!Proximo(p)) return false;
        } else {
            Posiciona(p, pg, static_cast<int>(it - pg.e.begin()));
        }
        // Only entries whose upper-case form equals the key's are checked. Keys that differ only
        // in case sort among themselves by record number.
        for (bool ok = true; ok && ComparaMaiusculas(p.chave, chave, maiusculas) == 0; ok = Proximo(p))
            if (eh(p)) return true;
        return false;
    }
    throw Erro(arq_.nome_, "tag " + nome_ + ": árvore com níveis demais");
}

// Works out the order of the tag's keys and caches it until the file's change counter moves. It
// first asks the file, which may already have recorded an answer. Otherwise it walks every leaf
// and compares each adjacent pair of entries. The result is Bytes if the pairs rise strictly by
// Compara, SemMaiusculas if they rise by upper-case form with record as the tie-break, and Outra
// if neither holds.
TOrdemTag TTagCdx::Ordem(const std::array<unsigned char, 256>& maiusculas) {
    if (ordemLida_ && contadorOrdem_ == arq_.contador_) return ordem_;
    TOrdemTag achada;
    if (!arq_.OrdemConhecida(*this, achada)) {
        // Every adjacent pair of keys, leaf by leaf from the leftmost: in byte order (key, then
        // record), and in the order of their upper-case forms.
        bool bytes = true, semMaiusculas = true;
        auto maiusculasEmOrdem = [&](const std::string& a, std::uint32_t ra, const std::string& b, std::uint32_t rb) {
            const int c = ComparaMaiusculas(a, b, maiusculas);
            return c < 0 || (c == 0 && ra < rb);
        };
        std::uint32_t pos = cab_.raiz;
        // Finds the leftmost leaf, where the walk along the leaves starts.
        for (int nivel = 0; nivel < 64; ++nivel) {
            const TPaginaCdx& pg = arq_.Pagina(pos, *this);
            if (pg.Folha() || pg.e.empty()) break;
            pos = pg.e.front().filho;
        }
        std::string anterior;
        std::uint32_t recAnterior = 0;
        bool primeira = true;
        // A file cannot hold more pages than its size divided by the page size. For example, a
        // file of 10 pages allows k up to 11, and the next leaf throws because the sibling chain
        // must then repeat.
        const std::uint64_t maxPaginas = arq_.Tamanho() / kTamPagina + 1;
        // Stops early once both candidate orders are ruled out.
        for (std::uint64_t k = 0; pos != kSemPagina && (bytes || semMaiusculas); ++k) {
            if (k > maxPaginas) throw Erro(arq_.nome_, "tag " + nome_ + ": folhas em ciclo");
            const TPaginaCdx& pg = arq_.Pagina(pos, *this);
            if (!pg.Folha()) throw Erro(arq_.nome_, "tag " + nome_ + ": vizinho de folha não é folha");
            for (const auto& e : pg.e) {
                if (!primeira) {
                    // Byte order requires strictly rising pairs, so a repeated (key, record) pair
                    // also rules it out.
                    if (bytes && Compara(anterior, recAnterior, e.chave, e.rec) >= 0) bytes = false;
                    if (semMaiusculas && !maiusculasEmOrdem(anterior, recAnterior, e.chave, e.rec))
                        semMaiusculas = false;
                }
                primeira = false;
                anterior = e.chave;
                recAnterior = e.rec;
            }
            pos = pg.dir;
        }
        achada = bytes ? TOrdemTag::Bytes : semMaiusculas ? TOrdemTag::SemMaiusculas : TOrdemTag::Outra;
        arq_.RegistraOrdem(*this, achada);
    }
    ordem_ = achada;
    contadorOrdem_ = arq_.contador_;
    ordemLida_ = true;
    return ordem_;
}

// Records the (page, index) path from the root to the leaf where (chave, rec) belongs. In interior
// pages the index is clamped to the last child. In the leaf it is the insert position, which may
// equal the entry count.
std::vector<TTagCdx::TPasso> TTagCdx::Desce(const std::string& chave, std::uint32_t rec) {
    std::vector<TPasso> caminho;
    std::uint32_t pos = cab_.raiz;
    for (int nivel = 0; nivel < 64; ++nivel) {
        const TPaginaCdx& pg = arq_.Pagina(pos, *this);
        auto it = std::lower_bound(pg.e.begin(), pg.e.end(), 0,
                                   [&](const TEntradaCdx& e, int) { return Compara(e.chave, e.rec, chave, rec) < 0; });
        int idx = static_cast<int>(it - pg.e.begin());
        if (pg.Folha()) {
            // Checked only when the root is itself a leaf.
            if (nivel == 0 && !pg.Raiz()) throw Erro(arq_.nome_, "tag " + nome_ + ": raiz sem o atributo de raiz");
            caminho.push_back({pos, idx});
            return caminho;
        }
        // Unlike Busca, which just returns false for an empty interior page, a writer throws here.
        if (pg.e.empty()) throw Erro(arq_.nome_, "tag " + nome_ + ": página interior vazia");
        if (idx == static_cast<int>(pg.e.size())) --idx;
        caminho.push_back({pos, idx});
        pos = pg.e[static_cast<std::size_t>(idx)].filho;
    }
    throw Erro(arq_.nome_, "tag " + nome_ + ": árvore com níveis demais");
}

// After a page's last entry changes, sets the parent's separator for that page to the new last
// entry. It climbs further only while the changed separator is also its parent's last entry,
// because only then does that parent's own maximum change. It stops early when the separator
// already matches.
void TTagCdx::AjustaPais(const std::vector<TPasso>& caminho, std::size_t nivel, const TPaginaCdx& filhoOrig) {
    TPaginaCdx filho = filhoOrig;
    for (std::size_t l = nivel; l > 0; --l) {
        if (filho.e.empty()) return;
        // A copy, because the separator is changed before the page is written back.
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

// Writes a changed page at this level of the path. If the page no longer fits, it is split and the
// new separators go into the parent, which recurses upward and may in turn split.
void TTagCdx::GravaNivel(std::vector<TPasso>& caminho, std::size_t nivel, TPaginaCdx no) {
    int tam = cab_.tamChave;
    // A leaf's limit is the byte size of its encoded entries, which depends on the key length and
    // fill byte. An interior page's limit is an entry count.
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
    // New children get attribute 2 as leaves and 0 as interior pages. The root gets 1 below, and a
    // root that empties into a leaf gets 3.
    std::uint16_t attrFilho = no.Folha() ? 2 : 0;
    // The root's page number stays as it is, so the tag header needs no change. The root's entries
    // move into two new sibling pages, and the root is rewritten to point at them.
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
        // Each root entry names its child's last key and record.
        raiz.e.push_back({a.e.back().chave, a.e.back().rec, a.pos});
        raiz.e.push_back({b.e.back().chave, b.e.back().rec, b.pos});
        arq_.GravaPagina(raiz, *this);
        return;
    }
    // A split below the root makes a new page to the right of no. The new page is written before
    // no links to it, and the old right neighbour's back link and the parent follow, so no link
    // names the new page before it holds its entries.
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
    // Parent entry i now names the left half's last entry, and a new entry right after it names
    // the new page.
    TPaginaCdx pai = arq_.Pagina(caminho[nivel - 1].pos, *this);
    auto i = static_cast<std::size_t>(caminho[nivel - 1].idx);
    pai.e[i].chave = no.e.back().chave;
    pai.e[i].rec = no.e.back().rec;
    pai.e.insert(pai.e.begin() + static_cast<long>(i) + 1, {novo.e.back().chave, novo.e.back().rec, novo.pos});
    GravaNivel(caminho, nivel - 1, std::move(pai));
}

// Adds (key, record) in byte order. In a unique tag, nothing is added when the key is already
// present under any record.
void TTagCdx::Insere(const std::string& chaveOrig, std::uint32_t rec) {
    std::string chave = chaveOrig;
    // Pads with the fill byte to the key length, or cuts the key to that length. For example, with
    // tamChave 10, "ABC" gains 7 fill bytes.
    chave.resize(cab_.tamChave, preench_);
    if (cab_.Unico()) {
        TPosCdx q;
        if (Busca(chave, 0, q) && q.chave == chave) return;
    }
    auto caminho = Desce(chave, rec);
    TPaginaCdx folha = arq_.Pagina(caminho.back().pos, *this);
    // Only the target leaf is checked, and the exception is thrown before anything is written.
    for (std::size_t i = 1; i < folha.e.size(); ++i) {
        if (Compara(folha.e[i - 1].chave, folha.e[i - 1].rec, folha.e[i].chave, folha.e[i].rec) >= 0)
            throw Erro(arq_.nome_,
                       "tag " + nome_ +
                           ": as chaves não estão na ordem de bytes (outra collation?); índice não alterado");
    }
    auto idx = static_cast<std::size_t>(caminho.back().idx);
    // The same key and record are already in the leaf.
    if (idx < folha.e.size() && folha.e[idx].chave == chave && folha.e[idx].rec == rec) {
        // Already there: only the parents may lag behind the leaf (a writer killed between them).
        AjustaPais(caminho, caminho.size() - 1, folha);
        return;
    }
    folha.e.insert(folha.e.begin() + static_cast<long>(idx), {chave, rec, 0});
    GravaNivel(caminho, caminho.size() - 1, std::move(folha));
}

// Removes a page that has become empty. Its entry is dropped from the parent. An emptied non-root
// parent is removed in turn, and an emptied root becomes an empty leaf. The page is then unlinked
// from its siblings and handed back to the file.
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
        // The dropped entry was the parent's last, so the separators above must name the parent's
        // new last entry.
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

// Returns false when the exact padded (key, record) pair is not in the tag. A leaf left empty is
// removed unless it is the root, which may stay as an empty leaf.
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
    // The leaf's last entry was removed, so the separators above must name its new last entry.
    if (idx == folha.e.size()) AjustaPais(caminho, nivel, folha);
    return true;
}

} // namespace tarvex::dbf
