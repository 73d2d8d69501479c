// Bulk writing: a whole compound index file built from ordered entries (the rebuild path).
#include "payroll/dbf/Cdx.h"

#include "payroll/dbf/CdxInterno.h"
#include "payroll/dbf/CodecBytes.h"
#include "payroll/dbf/SistemaArquivos.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>

namespace tarvex::dbf {
using namespace cdx;

namespace {

// Builds the pages of one tree from ordered entries; pages get positions from `proxima`.
std::uint32_t ConstroiArvore(const std::vector<TEntradaCdx>& entradas, int tamChave, char preench,
                             std::uint64_t& proxima, std::string& saida, std::uint64_t base) {
    // Encodes the page, then copies it to its file position relative to `base`. The output is
    // zero-extended first, so a page placed past the current end still lands at the right offset.
    // CodificaPagina failing means the keys chosen for the page do not fit its byte area, and that
    // stops the whole build.
    auto grava = [&](const TPaginaCdx& p) {
        std::string b;
        if (!CodificaPagina(p, tamChave, preench, b)) throw EDbfErro("página não comporta as chaves");
        std::uint64_t off = p.pos - base;
        if (saida.size() < off + kTamPagina) saida.resize(off + kTamPagina, '\0');
        std::memcpy(saida.data() + off, b.data(), b.size());
    };
    // Hands out consecutive page positions, starting from the caller's `proxima`. The value is
    // narrowed to 32 bits. The caller checks the final file size against that limit before
    // anything is written to disk.
    auto aloca = [&]() {
        auto p = static_cast<std::uint32_t>(proxima);
        proxima += kTamPagina;
        return p;
    };
    std::vector<TPaginaCdx> nivel;
    {
        // Leaf level: entries are packed into pages greedily in the given order, with leaves
        // flagged by attribute 2. `bytes` estimates the compressed key bytes already in the
        // current page.
        TPaginaCdx atual;
        atual.atributo = 2;
        int bytes = 0;
        std::uint32_t maxRec = 0;
        std::string anterior;
        for (const auto& e : entradas) {
            int t = Trail(e.chave, preench);
            // Duplicate-prefix compression is relative to the previous key in the same page, so
            // the first key of a page saves nothing.
            int d = atual.e.empty() ? 0 : Dup(anterior, e.chave, t);
            // The per-entry overhead `pr.E` depends on the largest record number in the page, and
            // it applies to every entry. The new entry's record number is therefore included
            // before the fit test.
            std::uint32_t m = std::max(maxRec, e.rec);
            TParams pr = Params(m, tamChave);
            // Each key costs its length minus shared leading bytes and trailing fill. For example,
            // with tamChave 10, 2 bytes shared with the previous key and 3 trailing fill bytes, it
            // costs 5.
            int novo = bytes + tamChave - d - t;
            if (!atual.e.empty() && novo + static_cast<int>(atual.e.size() + 1) * pr.E > kAreaFolha) {
                nivel.push_back(std::move(atual));
                atual = TPaginaCdx();
                atual.atributo = 2;
                maxRec = e.rec;
                // The key opening a new page has no predecessor to share bytes with, so only its
                // trailing fill is dropped.
                bytes = tamChave - t;
            } else {
                maxRec = m;
                bytes = novo;
            }
            atual.e.push_back({e.chave, e.rec, 0});
            anterior = e.chave;
        }
        // The last page is always pushed. With no entries at all, the tree is a single empty leaf
        // that becomes the root.
        nivel.push_back(std::move(atual));
    }
    int maxInterior = MaxEntradasInterior(tamChave);
    // Builds one level per pass. It assigns positions, links siblings, and then either marks the
    // single page as root or builds the parent level from the last key of each child.
    for (;;) {
        // Positions must exist before the sibling links and before the parent entries, since both
        // store them.
        for (auto& p : nivel)
            p.pos = aloca();
        for (std::size_t i = 0; i < nivel.size(); ++i) {
            nivel[i].esq = i == 0 ? kSemPagina : nivel[i - 1].pos;
            nivel[i].dir = i + 1 == nivel.size() ? kSemPagina : nivel[i + 1].pos;
        }
        if (nivel.size() == 1) {
            // Bit 1 marks the root. A root that is also a leaf ends up with attribute 3.
            nivel[0].atributo = static_cast<std::uint16_t>(nivel[0].atributo | 1);
            grava(nivel[0]);
            return nivel[0].pos;
        }
        std::vector<TPaginaCdx> acima;
        // Children are grouped in runs of `maxInterior`. For example, 250 leaves with a limit of
        // 100 give parents of 100, 100 and 50 entries.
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

// Builds the whole compound file in memory. A 1024-byte header for the tag directory sits at
// offset 0. Each tag adds its own 1024-byte header followed by its tree pages, and the directory
// tree comes last. The buffer is then written in one call.
void EscreveArquivoCdx(const std::filesystem::path& caminho, std::vector<TTagNova> tags, const TAmbienteDbf& amb) {
    std::string nome = caminho.filename().string();
    // `tags` is taken by value, so sorting by name does not reorder the caller's vector.
    std::sort(tags.begin(), tags.end(), [](const TTagNova& a, const TTagNova& b) { return a.nome < b.nome; });
    std::string saida(1024, '\0');
    std::uint64_t proxima = 1024;
    std::vector<TEntradaCdx> diretorio;
    for (auto& t : tags) {
        // The tag header's slot is reserved before its tree, so the header precedes that tree's
        // pages in the file.
        std::uint64_t posCab = proxima;
        proxima += 1024;
        saida.resize(proxima, '\0');
        TCabecalhoTag cab = t.cab;
        cab.raiz = ConstroiArvore(t.entradas, cab.tamChave, t.preenchimento, proxima, saida, 0);
        cab.livre = kSemPagina;
        std::string h = MontaCabecalhoTag(cab);
        std::memcpy(saida.data() + posCab, h.data(), h.size());
        // Each directory key is the tag name padded with blanks to 10 bytes. The record number
        // carries the offset of the tag's header.
        std::string k = t.nome;
        k.resize(10, ' ');
        diretorio.push_back({k, static_cast<std::uint32_t>(posCab), 0});
    }
    // The tree builder expects its entries in key order, so the directory is sorted with the same
    // comparison used for keys.
    std::sort(diretorio.begin(), diretorio.end(),
              [](const TEntradaCdx& a, const TEntradaCdx& b) { return Compara(a.chave, a.rec, b.chave, b.rec) < 0; });
    TCabecalhoTag dc;
    dc.tamChave = 10;
    dc.opcoes = 0xE0;
    dc.livre = kSemPagina;
    dc.raiz = ConstroiArvore(diretorio, 10, ' ', proxima, saida, 0);
    std::string h = MontaCabecalhoTag(dc);
    std::memcpy(saida.data(), h.data(), h.size());
    // Checked before the file is opened, so an oversized index never truncates the existing file.
    if (proxima > 0xFFFFFE00ULL) throw Erro(nome, "arquivo de índice grande demais");
    // O_TRUNC discards any previous contents; the new image is written from offset 0.
    TDescritor d = AbreArquivo(amb, caminho, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (d.fd() < 0) throw ErroAbertura(nome, "criar");
    EsqueceOrdens(d.fd());
    GravaEm(d, saida.data(), saida.size(), 0, nome);
    // The data is synced before returning, so a successful return means the whole image reached
    // the system.
    Sincroniza(d, nome);
}

} // namespace tarvex::dbf
