// TTabela: rebuilding index files from the table (Reindex) and adding tags (CriaTag).
#include "payroll/dbf/TabelaImpl.h"

namespace tarvex::dbf {
namespace fs = std::filesystem;
using namespace detalhe;

namespace {

// The whole file is rebuilt beside the original and renamed over it; a crash leaves either file.
void Reconstroi(TTabela::Impl& i, TArquivoCdx& arq, const std::vector<TDefTag>& novas) {
    // Holds every tag the rebuilt file will contain: the file's existing tags first, then the new
    // ones, all handed together to EscreveArquivoCdx.
    std::vector<TTagNova> tags;
    // Builds one tag's sorted entries from every record of the table; an empty table yields no
    // entries.
    auto entradas = [&](const TExpressaoChave& chave, const TExpressaoChave* filtro, int tam, bool unico) {
        std::vector<TEntradaCdx> e;
        std::uint32_t n = i.dbf->AtualizaContagem();
        std::size_t tr = i.TamReg();
        std::string buf;
        // Reads records in blocks; with n = 5 and a block of 4 records, the first pass reads
        // records 1 to 4 and the second reads min(4, 5 - 5 + 1) = 1 record.
        for (std::uint32_t r = 1; r <= n; r += kRegistrosPorBloco) {
            std::uint32_t k = std::min<std::uint32_t>(kRegistrosPorBloco, n - r + 1);
            buf.resize(k * tr);
            if (!i.dbf->LeRegistros(r, k, buf.data())) throw EDbfErro(i.nome + ": arquivo truncado");
            for (std::uint32_t j = 0; j < k; ++j) {
                const char* reg = buf.data() + j * tr;
                // The FOR expression gets the record number as well, and a record whose result is
                // false gets no entry.
                if (filtro && !filtro->Avalia(reg, r + j).l) continue;
                e.push_back({chave.Chave(reg, tam, r + j), r + j, 0});
            }
        }
        // Sorts by key bytes and then by record number, the same order Compara gives the pages.
        std::sort(e.begin(), e.end(), [](const TEntradaCdx& a, const TEntradaCdx& b) {
            return Compara(a.chave, a.rec, b.chave, b.rec) < 0;
        });
        // After the sort, equal keys sit next to each other, so keeping the first of each run
        // keeps the lowest record number for that key.
        if (unico) {
            std::vector<TEntradaCdx> u;
            for (auto& x : e)
                if (u.empty() || u.back().chave != x.chave) u.push_back(std::move(x));
            e = std::move(u);
        }
        return e;
    };
    // Existing tags keep their header and fill byte and are re-keyed with their own compiled
    // expressions.
    for (auto& t : arq.Tags()) {
        TTagNova n;
        n.nome = t->Nome();
        n.cab = t->Cabecalho();
        n.preenchimento = t->Preenchimento();
        n.entradas = entradas(*t->chave, t->filtro.get(), t->TamChave(), n.cab.Unico());
        tags.push_back(std::move(n));
    }
    for (const auto& d : novas) {
        // The name is upper-cased and must have 1 to 10 characters.
        std::string nome = Maiusc(d.nome);
        if (nome.empty() || nome.size() > 10)
            throw EDbfErro(arq.NomeArquivo() + ": nome de tag inválido '" + d.nome + "'");
        TExpressaoChave chave(d.expressao, i.dbf->Cabecalho().campos, i.dbf->CodePage(),
                              arq.NomeArquivo() + " (tag " + nome + ")");
        std::unique_ptr<TExpressaoChave> filtro;
        if (!d.filtro.empty()) {
            filtro = std::make_unique<TExpressaoChave>(d.filtro, i.dbf->Cabecalho().campos, i.dbf->CodePage(),
                                                       arq.NomeArquivo() + " (tag " + nome + " FOR)");
            // The FOR expression must be logical, since it decides which records go in.
            if (filtro->Tipo() != 'L') throw EDbfErro(arq.NomeArquivo() + ": a expressão FOR não é lógica");
        }
        TTagNova n;
        n.nome = nome;
        n.cab.tamChave = static_cast<std::uint16_t>(chave.TamanhoNatural());
        // 0x60 is set on every new tag; 0x01 marks unique, which matches Unico(), and 0x08 is
        // added when there is a FOR expression.
        n.cab.opcoes = static_cast<std::uint8_t>(0x60 | (d.unico ? 0x01 : 0) | (filtro ? 0x08 : 0));
        n.cab.descendente = d.descendente;
        n.cab.expressao = d.expressao;
        n.cab.filtro = d.filtro;
        n.preenchimento = PreenchimentoDe(chave);
        n.entradas = entradas(chave, filtro.get(), n.cab.tamChave, d.unico);
        // A name already used by an existing tag, or by an earlier new one, is refused, and
        // nothing has been written by this point.
        for (auto& x : tags)
            if (x.nome == nome) throw EDbfErro(arq.NomeArquivo() + ": a tag " + nome + " já existe");
        tags.push_back(std::move(n));
    }
    // The temporary file sits beside the original, e.g. FOLHA.CDX.tmp, so the rename stays on one
    // file system.
    fs::path tmp = arq.Caminho();
    tmp += ".tmp";
    EscreveArquivoCdx(tmp, std::move(tags), arq.Ambiente());
    // rename replaces the target in one step; on failure the error reports errno as an I/O error.
    if (arq.Ambiente().sa->Renomeia(tmp, arq.Caminho()) != 0)
        throw EDbfErro(arq.NomeArquivo() + ": não foi possível substituir o índice: " + std::strerror(errno),
                       TTipoErroDbf::ES);
}

// Exclusive use for rebuilding: nobody may hold a record or the append lock.
class TUsoExclusivo {
public:
    // Locks the file range and the append byte; if either cannot be taken, the range is released
    // and the table counts as in use.
    explicit TUsoExclusivo(TTabela::Impl& i) : fd_(i.dbf->fd()) {
        if (!Trava(fd_, kOffsetArquivo, kTamanhoArquivo, true, false) ||
            !(apensa_ = Trava(fd_, kOffsetBloqueio, 1, true, false))) {
            Destrava(fd_, kOffsetArquivo, kTamanhoArquivo);
            throw ERegistroBloqueado(i.nome +
                                     ": a tabela está em uso por outro processo; o índice não foi reconstruído");
        }
    }
    // Releases the append byte first, then the file range.
    ~TUsoExclusivo() {
        Destrava(fd_, kOffsetBloqueio, 1);
        Destrava(fd_, kOffsetArquivo, kTamanhoArquivo);
    }

private:
    int fd_;
    bool apensa_ = false;
};

} // namespace

// Rebuilds every open index file from the table's records, then reopens the table so the rebuilt
// pages are read.
void TTabela::Reindex() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (i.dbf->SomenteLeitura()) throw EDbfErro(i.nome + ": tabela aberta somente para leitura");
    i.ExigeTagsMantidas();
    for (auto* t : i.TodasTags())
        i.ExigeOrdemDeBytes(*t);
    {
        // The lock lives only inside this block, so it is released before Close and Open.
        TUsoExclusivo ex(i);
        for (auto& f : i.cdx)
            Reconstroi(i, *f, {});
    }
    std::string ativa = ActiveIndex();
    Close();
    Open();
    // Restores the tag that was active before the reopen, then moves to the first record.
    if (!ativa.empty()) SetActiveIndex(ativa);
    First();
}

// Adds a tag to the named index file, which is created when it does not exist yet.
void TTabela::CriaTag(const std::string& arquivoCdx, const TDefTag& tag) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (i.dbf->SomenteLeitura()) throw EDbfErro(i.nome + ": tabela aberta somente para leitura");
    i.ExigeTagsMantidas();
    TArquivoCdx* alvo = nullptr;
    // A file matches by its name or by its stem, ignoring case, so "folha" matches FOLHA.CDX; when
    // several files match, the last one is used.
    for (auto& f : i.cdx)
        if (Maiusc(f->NomeArquivo()) == Maiusc(fs::path(arquivoCdx).filename().string()) ||
            Maiusc(f->Caminho().stem().string()) == Maiusc(fs::path(arquivoCdx).stem().string()))
            alvo = f.get();
    if (alvo)
        for (auto& t : alvo->Tags())
            i.ExigeOrdemDeBytes(*t);
    {
        TUsoExclusivo ex(i);
        if (!alvo) {
            fs::path p;
            if (conexao_)
                p = conexao_->Caminho(arquivoCdx, ".cdx");
            else {
                p = i.dbf->Caminho().parent_path() / arquivoCdx;
                if (!p.has_extension()) p += ".cdx";
            }
            std::error_code ec;
            // An index file on disk that this table has not opened has its tags compiled here, and
            // is refused if any of them cannot be maintained.
            if (!fs::exists(p, ec)) TArquivoCdx::Cria(p, i.dbf->Ambiente());
            auto arq = std::make_unique<TArquivoCdx>(p, false, i.dbf->Ambiente());
            for (auto& t : arq->Tags()) {
                PreparaTag(*t, i.dbf->Cabecalho().campos, i.dbf->CodePage(), i.dbf->Memo());
                if (!t->naoMantida.empty())
                    throw EDbfErro(arq->NomeArquivo() + ": a tag " + t->Nome() + " não pode ser mantida (" +
                                       t->naoMantida + ")",
                                   TTipoErroDbf::NaoSuportado);
            }
            Reconstroi(i, *arq, {tag});
            // Adds the file to the list that Open reads, so the reopen below includes it.
            arquivosIndice_.push_back(p.filename().string());
        } else {
            Reconstroi(i, *alvo, {tag});
        }
    }
    std::string ativa = ActiveIndex();
    Close();
    Open();
    if (!ativa.empty()) SetActiveIndex(ativa);
    First();
}

} // namespace tarvex::dbf
