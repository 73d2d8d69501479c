// TTabela: the index checker and its verdict.
#include "payroll/dbf/TabelaImpl.h"

namespace tarvex::dbf {
namespace fs = std::filesystem;
using namespace detalhe;

// Folds a problem list into one verdict. The first Tabela problem returns TabelaDanificada at
// once. An Indice problem makes the verdict ReindexarNecessario. Other types, such as
// TagNaoMantida or TagSomenteLeitura, leave it Integros, which an empty list also gives.
TSituacaoIndices Situacao(const std::vector<TProblemaIndice>& problemas) {
    TSituacaoIndices r = TSituacaoIndices::Integros;
    for (const auto& p : problemas) {
        if (p.tipo == TTipoProblema::Tabela) return TSituacaoIndices::TabelaDanificada;
        if (p.tipo == TTipoProblema::Indice) r = TSituacaoIndices::ReindexarNecessario;
    }
    return r;
}

std::vector<TProblemaIndice> TTabela::VerificaIndices() {
    auto& i = Aberta(impl_, nomeTabela_);
    // A pending edit is posted first, so the check reads what is stored rather than an unsaved
    // row.
    if (i.estado != TEstado::dsBrowse) Post();
    std::vector<TProblemaIndice> problemas;
    // The append lock: a row another process is appending at this moment is never reported as a
    // row without a key.
    TTrava apensa(i.dbf->fd(), kOffsetBloqueio, 1, true);
    try {
        i.dbf->AtualizaContagem();
        std::uint64_t tamanho = i.dbf->Tamanho();
        std::uint64_t fim =
            i.dbf->Cabecalho().tamCabecalho + static_cast<std::uint64_t>(i.dbf->Registros()) * i.TamReg();
        // Up to one record plus one byte past the counted end passes, so a row being appended does
        // not count as damage. With a 322-byte header and 10 records of 100 bytes, sizes up to
        // 1423 pass, and 1424 is reported as 11 records.
        if (tamanho > fim + i.TamReg() + 1)
            problemas.push_back({i.nome, "",
                                 "o cabeçalho conta " + std::to_string(i.dbf->Registros()) +
                                     " registros, mas o arquivo tem " +
                                     std::to_string((tamanho - i.dbf->Cabecalho().tamCabecalho) / i.TamReg()),
                                 TTipoProblema::Tabela});
    } catch (const EDbfErro& e) {
        // A failure reading the count or the size ends the whole check with this one problem; no
        // index is examined.
        problemas.push_back({i.nome, "", e.what(), TTipoProblema::Tabela});
        return problemas;
    }
    for (auto& f : i.cdx) {
        if (f->PrecisaReindexar())
            problemas.push_back({f->NomeArquivo(), "", "uma alteração não pôde ser desfeita; reindexe"});
        TArquivoCdx::TLeitura l(*f);
        std::set<std::uint32_t> livres;
        for (auto p : f->PaginasLivres()) {
            // Each free page must start on a 512-byte boundary and end inside the file: offset
            // 1024 in a 1536-byte file passes, and offset 1536 does not.
            if (p % 512 != 0 || p + 512ULL > f->Tamanho())
                problemas.push_back({f->NomeArquivo(), "", "lista de páginas livres aponta para fora do arquivo"});
            livres.insert(p);
        }
        // Shared by the directory and every tag of this file, so a page reached by two trees, or
        // twice in one tree, is reported.
        std::set<std::uint32_t> vistas;
        // `emBytes`: the keys are compared in byte order within each page (a tag kept in an order
        // that ignores case is checked in that order as a whole instead).
        auto verificaArvore = [&](TTagCdx& t, bool emBytes) {
            auto problema = [&](const std::string& d) { problemas.push_back({f->NomeArquivo(), t.Nome(), d}); };
            // Level by level from the root: parent key = last child key, sibling links, leaf space.
            std::vector<std::uint32_t> nivel{t.Cabecalho().raiz};
            // Each pass of the loop reads one whole level. The cap of 64 levels bounds the walk on
            // top of the repeat check.
            bool raiz = true;
            for (int profundidade = 0; !nivel.empty() && profundidade < 64; ++profundidade) {
                std::vector<std::uint32_t> abaixo;
                std::vector<TPaginaCdx> paginas;
                for (auto pos : nivel) {
                    // A page seen before ends this tree's walk, which also stops a cycle of child
                    // links.
                    if (!vistas.insert(pos).second) {
                        problema("página " + std::to_string(pos) + " alcançada duas vezes");
                        return;
                    }
                    if (livres.count(pos)) problema("página " + std::to_string(pos) + " em uso e na lista livre");
                    try {
                        paginas.push_back(f->Pagina(pos, t));
                    } catch (const EDbfErro& e) {
                        problema(e.what());
                        return;
                    }
                }
                // nivel is not empty here and each of its pages was read, so front() exists. Every
                // page of one level must agree with it on being a leaf.
                bool folhas = paginas.front().Folha();
                for (std::size_t k = 0; k < paginas.size(); ++k) {
                    const auto& p = paginas[k];
                    std::string onde = "página " + std::to_string(p.pos) + ": ";
                    if (p.Folha() != folhas) problema(onde + "folhas em profundidades diferentes");
                    if (p.Raiz() != raiz) problema(onde + "atributo de raiz incorreto");
                    // Siblings are expected in the order the parents listed their children, with
                    // kSemPagina beyond both ends of the level.
                    std::uint32_t esq = k == 0 ? kSemPagina : paginas[k - 1].pos;
                    std::uint32_t dir = k + 1 == paginas.size() ? kSemPagina : paginas[k + 1].pos;
                    if (p.esq != esq) problema(onde + "vizinho esquerdo incorreto");
                    if (p.dir != dir) problema(onde + "vizinho direito incorreto");
                    if (p.e.empty() && !p.Raiz()) problema(onde + "página vazia");
                    // Each adjacent pair on the page must compare strictly less, and every bad
                    // pair is reported; the check runs only when emBytes is set.
                    for (std::size_t j = 1; emBytes && j < p.e.size(); ++j)
                        if (Compara(p.e[j - 1].chave, p.e[j - 1].rec, p.e[j].chave, p.e[j].rec) >= 0)
                            problema(onde + "chaves fora da ordem de bytes");
                    if (p.Folha()) {
                        // Only leaves carry a declared free space, and a leaf has no children to
                        // queue, so the loop moves on.
                        if (p.livreDeclarado != p.livreCalculado)
                            problema(onde + "espaço livre declarado " + std::to_string(p.livreDeclarado) +
                                     ", calculado " + std::to_string(p.livreCalculado));
                        continue;
                    }
                    for (const auto& e : p.e) {
                        abaixo.push_back(e.filho);
                        try {
                            // The child is read here to compare its last key and record number
                            // with the parent's entry, and it is visited again when its own level
                            // is walked. A read failure ends this tree.
                            const TPaginaCdx& filho = f->Pagina(e.filho, t);
                            if (filho.e.empty() || filho.e.back().chave != e.chave || filho.e.back().rec != e.rec)
                                problema(onde + "chave do pai difere da última chave da página " +
                                         std::to_string(e.filho));
                        } catch (const EDbfErro& x) {
                            problema(x.what());
                            return;
                        }
                    }
                }
                nivel = std::move(abaixo);
                raiz = false;
            }
        };
        // The directory tree is walked first and always in byte order, so its pages are already in
        // vistas when the tags are walked.
        verificaArvore(f->Diretorio(), true);
        for (auto& t : f->Tags()) {
            const std::string descricao =
                "('" + t->Cabecalho().expressao + "'" +
                (t->Cabecalho().filtro.empty() ? "" : " FOR '" + t->Cabecalho().filtro + "'") + ")";
            // A tag without chave is reported with its naoMantida reason and is not walked at all.
            if (!t->chave) {
                problemas.push_back({f->NomeArquivo(), t->Nome(),
                                     "tag não mantida nem verificada " + descricao + ": " + t->naoMantida,
                                     TTipoProblema::TagNaoMantida});
                continue;
            }
            auto problema = [&](const std::string& d) { problemas.push_back({f->NomeArquivo(), t->Nome(), d}); };
            TOrdemTag ordem;
            try {
                // A failure to work out the tag's order is reported, and the tag is skipped.
                ordem = i.OrdemDe(*t);
            } catch (const EDbfErro& e) {
                problema(e.what());
                continue;
            }
            std::size_t antes = problemas.size();
            // Pages are byte-checked unless the tag is case-insensitive. Any problem from the walk
            // skips the entry and record checks below.
            verificaArvore(*t, ordem != TOrdemTag::SemMaiusculas);
            if (problemas.size() != antes) continue; // the tree itself is damaged: entries are not trustworthy
            std::vector<TEntradaCdx> ent;
            try {
                ent = t->TodasEntradas();
            } catch (const EDbfErro& e) {
                problema(e.what());
                continue;
            }
            // A tag of another order gets a single byte-order check over all its entries, which
            // stops at the first pair out of order.
            if (ordem == TOrdemTag::Outra) {
                for (std::size_t j = 1; j < ent.size(); ++j)
                    if (Compara(ent[j - 1].chave, ent[j - 1].rec, ent[j].chave, ent[j].rec) >= 0) {
                        problema("chaves fora da ordem de bytes (outra collation?) perto do registro " +
                                 std::to_string(ent[j].rec));
                        break;
                    }
            }
            // Sound in an order the engine does not write: said so, and never a rebuild that
            // would re-sort the tag for its writer.
            if (ordem == TOrdemTag::SemMaiusculas)
                problemas.push_back({f->NomeArquivo(), t->Nome(),
                                     "ordem sem distinção de maiúsculas " + descricao +
                                         ": lida nessa ordem; não recebe gravações nem reconstrução",
                                     TTipoProblema::TagSomenteLeitura});
            else if (!t->naoMantida.empty())
                problemas.push_back({f->NomeArquivo(), t->Nome(),
                                     "tag lida mas não mantida " + descricao + ": " + t->naoMantida,
                                     TTipoProblema::TagSomenteLeitura});
            // Entries that point at record 0 or past the current count are reported. The others
            // are grouped by record, so two keys for one record show up as a count above one.
            std::uint32_t n = i.dbf->AtualizaContagem();
            std::map<std::uint32_t, std::vector<const std::string*>> porRegistro;
            for (const auto& e : ent) {
                if (e.rec == 0 || e.rec > n)
                    problema("chave aponta para o registro " + std::to_string(e.rec) + ", além do fim da tabela (" +
                             std::to_string(n) + ")");
                else
                    porRegistro[e.rec].push_back(&e.chave);
            }
            std::string reg(i.TamReg(), ' ');
            std::set<std::string> valoresUnicos;
            // For a unique tag, every key in the index is remembered. A record with no entry of
            // its own, whose key another record already holds, is then not reported.
            if (t->Cabecalho().Unico())
                for (const auto& e : ent)
                    valoresUnicos.insert(e.chave);
            int relatados = 0;
            // At most 20 record-level problems are reported per tag, and the scan stops at the
            // twentieth; entry problems above are not counted.
            for (std::uint32_t r = 1; r <= n && relatados < 20; ++r) {
                i.dbf->LeRegistros(r, 1, reg.data());
                bool entra = i.Entra(*t, reg, r);
                // A record outside the FOR condition gets no recalculated key.
                std::string k = entra ? i.ChaveDe(*t, reg, r) : std::string();
                auto it = porRegistro.find(r);
                std::size_t qtd = it == porRegistro.end() ? 0 : it->second.size();
                // A deleted record (first byte '*') may lack a key without being reported, but a
                // deleted record that has a key is checked like any other.
                bool excluido = reg[0] == '*';
                std::string quem = "registro " + std::to_string(r) + ": ";
                if (!entra) {
                    if (qtd) problema(quem + "tem chave mas não satisfaz a condição FOR"), ++relatados;
                } else if (qtd == 0) {
                    if (!excluido && !(t->Cabecalho().Unico() && valoresUnicos.count(k)))
                        problema(quem + "sem chave no índice"), ++relatados;
                } else if (qtd > 1) {
                    problema(quem + std::to_string(qtd) + " chaves no índice"), ++relatados;
                } else if (*it->second.front() != k) {
                    // With exactly one entry, its key must equal the one the expression gives for
                    // the record as it is now.
                    problema(quem + "chave no índice difere da recalculada pela expressão"), ++relatados;
                }
            }
        }
    }
    return problemas;
}

} // namespace tarvex::dbf
