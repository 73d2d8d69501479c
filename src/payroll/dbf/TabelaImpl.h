#pragma once
// The inside of TTabela, shared by the files that implement it: the open table's state (files,
// current record, cursor in the active tag, locks) and the helpers they all use. Tabela.cpp opens,
// closes and edits (and keeps every tag up to date on Post); CursorTabela.cpp moves;
// LocalizaTabela.cpp seeks and locates; ReconstroiTabela.cpp rebuilds and adds tags;
// VerificaTabela.cpp is the checker. Not for use outside the engine.
#include "payroll/dbf/Tabela.h"

#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/Bloqueio.h"
#include "payroll/dbf/Cdx.h"
#include "payroll/dbf/Comparacao.h"
#include "payroll/dbf/ExcecoesDbf.h"
#include "payroll/dbf/ExpressaoChave.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <system_error>

namespace tarvex::dbf {
namespace detalhe {

inline constexpr std::uint32_t kRegistrosPorBloco = 256;
// Physical walks read this many bytes of records at a time (at least one record).
inline constexpr std::size_t kBytesPorBloco = 64 * 1024;
inline constexpr double kJuliano = 2415019.0;

inline std::string Maiusc(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

inline char PreenchimentoDe(const TExpressaoChave& e) {
    return e.Tipo() == 'C' ? ' ' : '\0';
}

// Compiles a tag's key and FOR expressions against the table's columns. A tag the engine cannot
// maintain is marked with the reason (and still read when its keys can be computed); it never
// makes the table unreadable.
void PreparaTag(TTagCdx& t, const std::vector<TCampoDbf>& campos, TCodePage cp, const TArquivoMemo* memo);

inline TTabela::Impl& Aberta(const std::unique_ptr<TTabela::Impl>& i, const std::string& nome) {
    if (!i) throw EDbfErro(nome + ": tabela fechada");
    return *i;
}

} // namespace detalhe

struct TTabela::Impl {
    static constexpr std::uint32_t kRegistrosPorBloco = detalhe::kRegistrosPorBloco;

    std::unique_ptr<TArquivoDbf> dbf;
    std::vector<std::unique_ptr<TArquivoCdx>> cdx;
    std::vector<TDefCampo> defs;
    std::vector<const TCampoDbf*> mapa;
    TTagCdx* ativa = nullptr;
    TEstado estado = TEstado::dsInactive;
    std::string reg;
    std::string original;
    std::string salvo; // the current record while a move looks for the next one
    // Locate's working state, kept between calls: the plan of the last list of names, a blank
    // record, the record its values go into and the index entries found.
    struct TPlanoLocate {
        bool valido = false;
        std::string campos;
        TTagCdx* ativa = nullptr;
        std::vector<std::string> nomes;
        std::vector<int> idx;
        std::vector<const TCampoDbf*> colunas;
        TTagCdx* tag = nullptr; // the tag that answers it; none: the records are walked
        // Key bytes that the searched values fix: the whole key, or the leading part of a key
        // whose first parts read some of the columns (0: the whole key).
        int prefixo = 0;
    };
    TPlanoLocate planoLocate;
    std::string registroVazio;
    std::string registroLocate;
    std::vector<TPosCdx> achadosLocate;
    std::uint32_t recno = 0;
    bool eof = true, bof = true;
    TPosCdx pos;
    std::string bloco;
    std::uint32_t blocoInicio = 0, blocoN = 0;
    std::uint32_t recTravado = 0;
    std::uint32_t recAntesAppend = 0;
    // Columns written since Append (an autoincrement column left unset gets its next value).
    std::vector<bool> escritos;
    std::string nome;
    int contagemViva = -1;
    std::uint32_t contagemBase = 0;
    // The rows known to have their keys in every tag: the row count and each index file's change
    // counter when that was last confirmed (see ChavesCompletas). `desatualizadas` says, for each
    // tag that misses a row and could not be completed, which row.
    bool chavesConfirmadas = false;
    std::uint32_t linhasConfirmadas = 0;
    std::vector<std::uint32_t> contadoresConfirmados;
    std::map<const TTagCdx*, std::string> desatualizadas;

    std::uint16_t TamReg() const { return dbf->Cabecalho().tamRegistro; }

    std::string RegistroVazio() const {
        std::string r(TamReg(), ' ');
        for (const auto& c : dbf->Cabecalho().campos) {
            if (c.def.tipo == 'I' || c.def.tipo == 'Y' || c.def.tipo == 'B' || c.def.tipo == 'T' || c.oculto ||
                c.def.tipo == 'Q' ||
                ((c.def.tipo == 'M' || c.def.tipo == 'W' || c.def.tipo == 'G') && c.def.tamanho == 4))
                std::memset(r.data() + c.offset, 0, static_cast<std::size_t>(c.def.tamanho));
        }
        return r;
    }

    void InvalidaBloco() { blocoN = 0; }

    // Loads a record into `reg`; false when it does not exist (past the end).
    bool Carrega(std::uint32_t r, bool usaBloco) {
        if (r == 0) return false;
        if (r > dbf->Registros()) {
            dbf->AtualizaContagem();
            InvalidaBloco();
            if (r > dbf->Registros()) return false;
        }
        std::size_t tam = TamReg();
        if (usaBloco) {
            if (blocoN == 0 || r < blocoInicio || r >= blocoInicio + blocoN) {
                auto porBloco = static_cast<std::uint32_t>(std::max<std::size_t>(1, detalhe::kBytesPorBloco / tam));
                std::uint32_t n = std::min<std::uint32_t>(porBloco, dbf->Registros() - r + 1);
                bloco.resize(n * tam);
                if (!dbf->LeRegistros(r, n, bloco.data())) throw EDbfErro(nome + ": arquivo truncado");
                blocoInicio = r;
                blocoN = n;
            }
            reg.assign(bloco.data() + (r - blocoInicio) * tam, tam);
        } else {
            reg.resize(tam);
            if (!dbf->LeRegistros(r, 1, reg.data())) throw EDbfErro(nome + ": arquivo truncado");
        }
        recno = r;
        return true;
    }

    bool Vivo() const { return !reg.empty() && reg[0] != '*'; }

    std::string ChaveDe(TTagCdx& t, const std::string& registro, std::uint32_t r = 0) const {
        return t.chave->Chave(registro.data(), t.TamChave(), r);
    }
    bool Entra(TTagCdx& t, const std::string& registro, std::uint32_t r = 0) const {
        return !t.filtro || t.filtro->Avalia(registro.data(), r).l;
    }

    // Writes need every tag of every index file maintained; the first one that is not names
    // itself in the refusal.
    void ExigeTagsMantidas() const {
        for (const auto& f : cdx)
            for (const auto& t : f->Tags())
                if (!t->naoMantida.empty())
                    throw EDbfErro(nome + ": gravação recusada: o índice " + f->NomeArquivo() + " tem a tag " +
                                       t->Nome() + " ('" + t->Cabecalho().expressao + "') que não pode ser mantida (" +
                                       t->naoMantida + ")",
                                   TTipoErroDbf::NaoSuportado);
    }

    // Key bytes of a seek value for the active tag (null-capable tags: the 0x80 mark first).
    std::string Marca(const std::string& chave) const {
        return ativa && ativa->chave && ativa->chave->Nulavel() ? "\x80" + chave : chave;
    }
    int TamValor() const { return ativa->TamChave() - (ativa->chave->Nulavel() ? 1 : 0); }

    bool Descendente() const { return ativa && ativa->Cabecalho().descendente; }

    // Physical walk from record r in direction d to the first live record.
    bool Fisico(std::uint32_t r, int d) {
        while (r >= 1) {
            if (!Carrega(r, true)) return false;
            if (Vivo()) return true;
            r = d > 0 ? r + 1 : r - 1;
        }
        return false;
    }

    // Index walk: from the position p (already valid) skip entries of deleted or missing records.
    bool Indice(bool ok, bool avanca) {
        while (ok) {
            if (Carrega(pos.rec, false) && Vivo()) return true;
            ok = avanca ? Passo(true) : Passo(false);
        }
        return false;
    }

    // One step in the stored order of the tag (ascending = true means toward larger keys).
    bool Passo(bool crescente) { return crescente ? ativa->Proximo(pos) : ativa->Anterior(pos); }

    void Trava(std::uint32_t r) {
        if (recTravado == r) return;
        if (!tarvex::dbf::Trava(dbf->fd(), OffsetRegistro(r), 1, true, false))
            throw ERegistroBloqueado("Registro bloqueado por outro usuário: tabela " + nome + ", registro " +
                                     std::to_string(r));
        recTravado = r;
    }
    void Destrava() {
        if (recTravado != 0) tarvex::dbf::Destrava(dbf->fd(), OffsetRegistro(recTravado), 1);
        recTravado = 0;
    }

    // Positions the active tag's cursor on the current record (after Locate, Post, GoTo).
    void SincronizaIndice() {
        if (!ativa || recno == 0) return;
        std::string k = ChaveDe(*ativa, reg, recno);
        TPosCdx p;
        if (LeIndice(ativa->Arquivo(), [&] { return ativa->Busca(k, recno, p); }) && p.rec == recno && p.chave == k)
            pos = std::move(p);
        else {
            pos = TPosCdx();
            pos.chave = std::move(k);
            pos.rec = recno;
        }
    }

    // The order a tag's keys are stored in (see TTagCdx::Ordem), within a read of its file.
    TOrdemTag OrdemDe(TTagCdx& t) { return t.Ordem(TabelaMaiusculas(dbf->CodePage())); }

    // Rebuilds sort keys in byte order: refused for a tag whose writer keeps them ignoring case
    // (the rebuilt tag would be wrong for that writer).
    void ExigeOrdemDeBytes(TTagCdx& t) {
        if (!t.chave) return;
        if (LeIndice(t.Arquivo(), [&] { return OrdemDe(t); }) == TOrdemTag::SemMaiusculas)
            throw EDbfErro(nome + ": a tag " + t.Nome() + " do índice " + t.Arquivo().NomeArquivo() +
                               " está em ordem sem distinção de maiúsculas, que o programa que a gravou mantém; " +
                               "gravação e reconstrução recusadas",
                           TTipoErroDbf::NaoSuportado);
    }

    // Before the first write to a tag: its keys in byte order, and the keys of a few records
    // recomputed and compared.
    void VerificaTag(TTagCdx& t) {
        if (t.verificada) return;
        ExigeOrdemDeBytes(t);
        TArquivoCdx::TLeitura l(t.Arquivo());
        if (OrdemDe(t) != TOrdemTag::Bytes)
            throw EDbfErro(t.Arquivo().NomeArquivo() + ", tag " + t.Nome() +
                           ": as chaves não estão na ordem de bytes (outra collation?); índice não alterado");
        TPosCdx p;
        int n = 0;
        std::string r(TamReg(), ' ');
        for (bool ok = t.Primeiro(p); ok && n < 3; ok = t.Proximo(p)) {
            if (p.rec == 0 || p.rec > dbf->Registros()) dbf->AtualizaContagem();
            if (p.rec == 0 || p.rec > dbf->Registros())
                throw EDbfErro(t.Arquivo().NomeArquivo() + ", tag " + t.Nome() + ": chave aponta para o registro " +
                               std::to_string(p.rec) + ", além do fim da tabela; índice não alterado (reindexe)");
            if (!dbf->LeRegistros(p.rec, 1, r.data())) throw EDbfErro(nome + ": arquivo truncado");
            if (ChaveDe(t, r, p.rec) != p.chave)
                throw EDbfErro(t.Arquivo().NomeArquivo() + ", tag " + t.Nome() +
                               ": as chaves gravadas não conferem com a "
                               "expressão '" +
                               t.Cabecalho().expressao + "' (outra collation ou expressão); índice não alterado");
            ++n;
        }
        t.verificada = true;
    }

    // Whether the index files may be written to complete them: the table and every index file
    // open for writing, every tag maintained.
    bool PodeGravarIndices() const {
        if (dbf->SomenteLeitura()) return false;
        for (const auto& f : cdx) {
            if (f->SomenteLeitura()) return false;
            for (const auto& t : f->Tags())
                if (!t->naoMantida.empty()) return false;
        }
        return true;
    }

    // Whether the record `registro` (number r) lacks its key in tag t (within a read of its file).
    bool SemChave(TTagCdx& t, const std::string& registro, std::uint32_t r) {
        if (!t.chave || !Entra(t, registro, r)) return false;
        const std::string k = ChaveDe(t, registro, r);
        // Found where byte order puts it, it is there whatever the tag's order (which is only
        // read, every key of it, when the key is not found there).
        const bool unico = t.Cabecalho().Unico();
        TPosCdx p;
        if (t.Busca(k, unico ? 0 : r, p) && p.chave == k && (unico || p.rec == r)) return false;
        return !t.Contem(k, r, OrdemDe(t), TabelaMaiusculas(dbf->CodePage()));
    }

    // Records that every tag holds the keys of the table's first n rows, at the files' counters now.
    void ConfirmaChaves(std::uint32_t n) {
        contadoresConfirmados.clear();
        for (auto& f : cdx)
            contadoresConfirmados.push_back(f->ContadorAtual());
        linhasConfirmadas = n;
        chavesConfirmadas = true;
        desatualizadas.clear();
    }

    // Whether every tag holds the keys of every live row: a writer killed after counting its row
    // and before writing its keys leaves that row out of the tags, and reads through them would miss
    // it. Checked for the rows past the last confirmed state: an index file whose counter has not
    // moved since misses every row added since (it was not written), one whose counter has moved
    // may miss the last row only (each append checks the row before its own). A missing key is
    // looked for again under the append lock (another process may be between its row and its
    // keys); then the keys are added when `repara` and the files can be written, or the tags are
    // reported stale (false; `desatualizadas` says which tags miss which row).
    bool ChavesCompletas(bool repara, bool sobTrava = false) {
        if (cdx.empty()) return true;
        // Nothing changed since the last confirmation (read without a system call: a seek asks).
        std::uint32_t mapeada = 0;
        if (chavesConfirmadas && dbf->ContagemMapeada(mapeada) && mapeada == linhasConfirmadas) {
            bool iguais = true;
            for (std::size_t k = 0; k < cdx.size() && iguais; ++k)
                iguais = cdx[k]->ContadorAtual() == contadoresConfirmados[k];
            if (iguais) return true;
        }
        const std::uint32_t n = dbf->AtualizaContagem();
        std::vector<std::uint32_t> contadores;
        for (auto& f : cdx)
            contadores.push_back(f->ContadorAtual());
        if (chavesConfirmadas && n == linhasConfirmadas && contadores == contadoresConfirmados) return true;
        struct TFalta {
            TTagCdx* tag;
            std::uint32_t rec;
            std::string chave;
        };
        std::vector<TFalta> faltas;
        std::string registro(TamReg(), ' ');
        for (std::size_t k = 0; k < cdx.size() && n > 0; ++k) {
            const bool parado = chavesConfirmadas && k < contadoresConfirmados.size() &&
                                contadores[k] == contadoresConfirmados[k] && linhasConfirmadas < n;
            const std::uint32_t de = parado ? linhasConfirmadas + 1 : n;
            // Many rows without a write to the file are no interrupted append: their ends tell.
            std::vector<std::uint32_t> linhas;
            if (n - de >= 64)
                linhas = {de, n};
            else
                for (std::uint32_t r = de; r <= n; ++r)
                    linhas.push_back(r);
            for (std::uint32_t r : linhas) {
                if (!dbf->LeRegistros(r, 1, registro.data())) throw EDbfErro(nome + ": arquivo truncado");
                if (registro[0] == '*') continue;
                auto& f = *cdx[k];
                auto achadas = LeIndice(f, [&] {
                    std::vector<TFalta> v;
                    for (auto& t : f.Tags())
                        if (SemChave(*t, registro, r)) v.push_back({t.get(), r, ChaveDe(*t, registro, r)});
                    return v;
                });
                faltas.insert(faltas.end(), achadas.begin(), achadas.end());
            }
        }
        if (faltas.empty()) {
            ConfirmaChaves(n);
            return true;
        }
        if (!sobTrava) {
            TTrava apensa(dbf->fd(), kOffsetBloqueio, 1, !dbf->SomenteLeitura());
            return ChavesCompletas(repara, true);
        }
        chavesConfirmadas = false;
        desatualizadas.clear();
        for (const auto& f : faltas)
            desatualizadas.emplace(f.tag, nome + ": índice desatualizado: o registro " + std::to_string(f.rec) +
                                              " não tem chave na tag " + f.tag->Nome() + " do índice " +
                                              f.tag->Arquivo().NomeArquivo() + " (reindexe)");
        if (!repara || !PodeGravarIndices() || faltas.size() > 64) return false;
        try {
            for (auto& f : faltas)
                VerificaTag(*f.tag);
            std::vector<std::unique_ptr<TArquivoCdx::TEscrita>> sessoes;
            for (auto& f : cdx) {
                bool usa = false;
                for (const auto& x : faltas)
                    usa = usa || &x.tag->Arquivo() == f.get();
                if (!usa) continue;
                sessoes.push_back(std::make_unique<TArquivoCdx::TEscrita>(*f));
                for (const auto& x : faltas)
                    if (&x.tag->Arquivo() == f.get()) x.tag->Insere(x.chave, x.rec);
            }
            for (auto& s : sessoes)
                s->Confirma();
        } catch (const EDbfErro&) {
            return false; // sessions not confirmed undo themselves
        }
        ConfirmaChaves(n);
        return true;
    }

    // Whether tag t holds every row, the indexes completed first where they can be.
    bool TemTodasAsLinhas(const TTagCdx& t) {
        return ChavesCompletas(PodeGravarIndices()) || !desatualizadas.count(&t);
    }
    // A read through a tag never misses a row: refused when the tag does.
    void ExigeTodasAsLinhas(const TTagCdx& t) {
        if (!TemTodasAsLinhas(t)) throw EDbfErro(desatualizadas.at(&t), TTipoErroDbf::Danificado);
    }
    // Why appends are refused while a tag misses a row.
    std::string Desatualizado() const {
        return desatualizadas.empty() ? nome + ": índice desatualizado" : desatualizadas.begin()->second;
    }

    std::vector<TTagCdx*> TodasTags() {
        std::vector<TTagCdx*> r;
        for (auto& f : cdx)
            for (auto& t : f->Tags())
                r.push_back(t.get());
        return r;
    }
};

} // namespace tarvex::dbf
