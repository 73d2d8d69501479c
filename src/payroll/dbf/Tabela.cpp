#include "payroll/dbf/Tabela.h"

#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/Bloqueio.h"
#include "payroll/dbf/Cdx.h"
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
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kRegistrosPorBloco = 256;
constexpr double kJuliano = 2415019.0;

std::string Maiusc(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

char PreenchimentoDe(const TExpressaoChave& e) {
    return e.Tipo() == 'C' ? ' ' : '\0';
}

// Compiles a tag's key and FOR expressions against the table's columns. A tag the engine cannot
// maintain is kept for reading (walks in stored order where its pages can be read) and marked with
// the reason; it never makes the table unreadable.
void PreparaTag(TTagCdx& t, const std::vector<TCampoDbf>& campos, TCodePage cp, const TArquivoMemo* memo) {
    const auto& cab = t.Cabecalho();
    std::string onde = t.Arquivo().NomeArquivo() + " (tag " + t.Nome() + ")";
    t.chave.reset();
    t.filtro.reset();
    t.naoMantida.clear();
    if (cab.assinatura == 5) {
        t.naoMantida = "tag BINARY do VFP 9";
        return;
    }
    if (cab.assinatura == 2) {
        t.naoMantida = "collation " + (cab.colacao.empty() ? std::string("desconhecida") : cab.colacao);
        return;
    }
    if (cab.assinatura > 2) {
        t.naoMantida = "assinatura de tag " + std::to_string(cab.assinatura) + " desconhecida";
        return;
    }
    try {
        int tamChave = t.TamChave() - (cab.Nulavel() ? 1 : 0);
        // STR() without a width: 10 (VFP) or the column's width (Harbour), whichever the declared
        // key length settles.
        std::unique_ptr<TExpressaoChave> chave;
        for (int largura : {10, 0}) {
            auto c = std::make_unique<TExpressaoChave>(cab.expressao, campos, cp, onde, largura, memo);
            int natural = c->TamanhoNatural();
            bool confere = natural == tamChave;
            if (confere || !chave) chave = std::move(c);
            if (confere) break;
        }
        if (chave->TamanhoNatural() != tamChave && chave->Tipo() != 'C')
            throw EDbfErro("tamanho de chave " + std::to_string(t.TamChave()) + " não confere com a expressão");
        chave->DefineNulavel(cab.Nulavel());
        if (!cab.filtro.empty()) {
            auto f = std::make_unique<TExpressaoChave>(cab.filtro, campos, cp, onde + " FOR", 10, memo);
            if (f->Tipo() != 'L') throw EDbfErro("a expressão FOR não é lógica");
            t.filtro = std::move(f);
        }
        t.SetPreenchimento(PreenchimentoDe(*chave));
        t.chave = std::move(chave);
    } catch (const EDbfErro& e) {
        t.chave.reset();
        t.filtro.reset();
        std::string m = e.what();
        std::size_t k = m.find(": expressão de índice");
        t.naoMantida = k != std::string::npos ? m.substr(k + 2) : m;
        if (t.naoMantida.empty()) t.naoMantida = "expressão não reconhecida";
    }
}

// A table of a database container: its columns' long names, read from the container (.DBC, a
// table itself) beside it when present. A container that cannot be read leaves the short names.
void LeNomesLongos(TArquivoDbf& dbf, const TConexao& con) {
    const std::string& dbc = dbf.Cabecalho().conteiner;
    if (dbc.empty()) return;
    try {
        fs::path p = con.Caminho(dbc, ".dbc");
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) return;
        TArquivoDbf c(p, dbf.Ambiente());
        const TCampoDbf *id = nullptr, *pai = nullptr, *tipo = nullptr, *nome = nullptr;
        for (const auto& f : c.Cabecalho().campos) {
            if (f.def.nome == "OBJECTID") id = &f;
            if (f.def.nome == "PARENTID") pai = &f;
            if (f.def.nome == "OBJECTTYPE") tipo = &f;
            if (f.def.nome == "OBJECTNAME") nome = &f;
        }
        if (!id || !pai || !tipo || !nome || nome->def.tipo != 'C') return;
        std::string tabela = Maiusc(dbf.Caminho().stem().string());
        std::string reg(c.Cabecalho().tamRegistro, ' ');
        std::int64_t idTabela = -1;
        std::vector<std::string> nomes;
        for (std::uint32_t r = 1; r <= c.Registros(); ++r) {
            if (!c.LeRegistros(r, 1, reg.data()) || reg[0] == '*') continue;
            auto texto = [&](const TCampoDbf* f) {
                return ValorDoCampo(*f, reg.data(), c.CodePage(), nullptr, "").AsString();
            };
            auto numero = [&](const TCampoDbf* f) {
                return ValorDoCampo(*f, reg.data(), c.CodePage(), nullptr, "").AsInteger();
            };
            std::string t = Maiusc(texto(tipo));
            if (t == "TABLE" && Maiusc(texto(nome)) == tabela)
                idTabela = numero(id);
            else if (t == "FIELD" && idTabela >= 0 && numero(pai) == idTabela)
                nomes.push_back(texto(nome));
        }
        if (!nomes.empty()) dbf.DefineNomesLongos(nomes);
    } catch (const EDbfErro&) {
    }
}

} // namespace

struct TTabela::Impl {
    std::unique_ptr<TArquivoDbf> dbf;
    std::vector<std::unique_ptr<TArquivoCdx>> cdx;
    std::vector<TDefCampo> defs;
    std::vector<const TCampoDbf*> mapa;
    TTagCdx* ativa = nullptr;
    TEstado estado = TEstado::dsInactive;
    std::string reg;
    std::string original;
    std::uint32_t recno = 0;
    bool eof = true, bof = true;
    TPosCdx pos;
    std::string bloco;
    std::uint32_t blocoInicio = 0, blocoN = 0;
    std::uint32_t recTravado = 0;
    std::uint32_t recAntesAppend = 0;
    std::string nome;
    int contagemViva = -1;
    std::uint32_t contagemBase = 0;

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
                std::uint32_t n = std::min<std::uint32_t>(kRegistrosPorBloco, dbf->Registros() - r + 1);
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
        TArquivoCdx::TLeitura l(ativa->Arquivo());
        std::string k = ChaveDe(*ativa, reg, recno);
        TPosCdx p;
        if (ativa->Busca(k, recno, p) && p.rec == recno && p.chave == k)
            pos = p;
        else {
            pos = TPosCdx();
            pos.chave = k;
            pos.rec = recno;
        }
    }

    // Before the first write to a tag: recompute the keys of a few records and compare.
    void VerificaTag(TTagCdx& t) {
        if (t.verificada) return;
        TArquivoCdx::TLeitura l(t.Arquivo());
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

    std::vector<TTagCdx*> TodasTags() {
        std::vector<TTagCdx*> r;
        for (auto& f : cdx)
            for (auto& t : f->Tags())
                r.push_back(t.get());
        return r;
    }
};

TTabela::TTabela() = default;

TTabela::TTabela(TConexao& conexao, std::string nomeTabela, std::vector<std::string> arquivosIndice,
                 std::string nomeIndice)
    : conexao_(&conexao), nomeTabela_(std::move(nomeTabela)), arquivosIndice_(std::move(arquivosIndice)),
      nomeIndice_(std::move(nomeIndice)) {}

TTabela::~TTabela() {
    try {
        Close();
    } catch (...) {
    }
}

void TTabela::SetNomeIndice(const std::string& tag) {
    nomeIndice_ = tag;
    if (Active()) SetActiveIndex(tag);
}

void TTabela::AbreArquivo(const fs::path& dbf, std::vector<std::string> arquivosIndice, std::string nomeIndice) {
    Close();
    conexao_ = nullptr;
    nomeTabela_ = dbf.string();
    arquivosIndice_ = std::move(arquivosIndice);
    nomeIndice_ = std::move(nomeIndice);
    Open();
}

void TTabela::Open() {
    if (Active()) return;
    auto impl = std::make_unique<Impl>();
    fs::path caminho;
    TConexao local;
    const TConexao* con = conexao_;
    if (con) {
        caminho = con->Resolve(nomeTabela_);
    } else {
        fs::path p(nomeTabela_);
        local.SetPath(p.parent_path().empty() ? fs::path(".") : p.parent_path());
        caminho = local.Resolve(p.filename().string());
        con = &local;
    }
    TAmbienteDbf amb = conexao_ ? conexao_->Ambiente() : ambiente_;
    impl->dbf = std::make_unique<TArquivoDbf>(caminho, amb);
    LeNomesLongos(*impl->dbf, *con);
    impl->nome = caminho.filename().string();
    for (const auto& c : impl->dbf->Cabecalho().campos) {
        if (c.oculto) continue;
        impl->defs.push_back(c.def);
        impl->mapa.push_back(&c);
    }
    std::vector<std::string> indices = arquivosIndice_;
    {
        // The structural index opens with its table (also when the header does not flag it, as
        // Harbour opens it).
        std::string estrutural = caminho.stem().string() + ".cdx";
        fs::path p = con->Caminho(estrutural, ".cdx");
        std::error_code ec;
        bool jaListado = std::any_of(indices.begin(), indices.end(),
                                     [&](const std::string& s) { return Maiusc(s) == Maiusc(estrutural); });
        if (!jaListado && fs::exists(p, ec)) indices.push_back(estrutural);
    }
    for (const auto& nomeIdx : indices) {
        fs::path p = con->Resolve(nomeIdx, ".cdx");
        // The same file named twice (structural and listed) is opened once.
        std::error_code ec;
        bool repetido = std::any_of(impl->cdx.begin(), impl->cdx.end(),
                                    [&](const auto& a) { return fs::equivalent(a->Caminho(), p, ec); });
        if (repetido) continue;
        auto arq = std::make_unique<TArquivoCdx>(p, impl->dbf->SomenteLeitura(), amb);
        for (auto& t : arq->Tags())
            PreparaTag(*t, impl->dbf->Cabecalho().campos, impl->dbf->CodePage(), impl->dbf->Memo());
        impl->cdx.push_back(std::move(arq));
    }
    if (conexao_) conexao_->RegistraIndices(nomeTabela_, indices);
    impl->estado = TEstado::dsBrowse;
    impl_ = std::move(impl);
    IndexaNomes();
    try {
        if (!nomeIndice_.empty()) SetActiveIndex(nomeIndice_);
        First();
    } catch (...) {
        impl_.reset();
        throw;
    }
}

void TTabela::Close() {
    if (!impl_) return;
    impl_->Destrava();
    impl_.reset();
}

TEstado TTabela::State() const {
    return impl_ ? impl_->estado : TEstado::dsInactive;
}

std::string TTabela::Nome() const {
    return impl_ ? impl_->nome : nomeTabela_;
}

const fs::path& TTabela::Arquivo() const {
    if (!impl_) throw EDbfErro(nomeTabela_ + ": tabela fechada");
    return impl_->dbf->Caminho();
}

namespace {
TTabela::Impl& Aberta(const std::unique_ptr<TTabela::Impl>& i, const std::string& nome) {
    if (!i) throw EDbfErro(nome + ": tabela fechada");
    return *i;
}
} // namespace

void TTabela::SetActiveIndex(const std::string& tag) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado == TEstado::dsEdit || i.estado == TEstado::dsInsert) Post();
    nomeIndice_ = tag;
    if (tag.empty()) {
        i.ativa = nullptr;
        return;
    }
    TTagCdx* achada = nullptr;
    for (auto& f : i.cdx)
        if ((achada = f->Tag(tag))) break;
    if (!achada) throw EDbfErro(i.nome + ": índice " + tag + " não encontrado nos arquivos de índice abertos");
    if (!achada->chave)
        throw EDbfErro(i.nome + ": a tag " + achada->Nome() + " do índice " + achada->Arquivo().NomeArquivo() + " ('" +
                           achada->Cabecalho().expressao + "') não é suportada (" + achada->naoMantida + ")",
                       TTipoErroDbf::NaoSuportado);
    i.ativa = achada;
    if (i.recno != 0 && !i.eof) i.SincronizaIndice();
}

std::string TTabela::ActiveIndex() const {
    return impl_ && impl_->ativa ? impl_->ativa->Nome() : std::string();
}

std::vector<std::string> TTabela::Tags() const {
    std::vector<std::string> r;
    if (!impl_) return r;
    for (auto& f : impl_->cdx)
        for (auto& t : f->Tags())
            r.push_back(t->Nome());
    return r;
}

std::string TTabela::ExpressaoTag(const std::string& tag) const {
    auto& i = Aberta(impl_, nomeTabela_);
    for (auto& f : i.cdx)
        if (auto* t = f->Tag(tag)) return t->Cabecalho().expressao;
    throw EDbfErro(i.nome + ": índice " + tag + " não encontrado");
}

// ------------------------------------------------------------------ moves

void TTabela::First() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    i.dbf->AtualizaContagem();
    i.InvalidaBloco();
    bool ok;
    if (!i.ativa) {
        ok = i.Fisico(1, 1);
    } else {
        TArquivoCdx::TLeitura l(i.ativa->Arquivo());
        bool cresc = !i.Descendente();
        ok = i.Indice(cresc ? i.ativa->Primeiro(i.pos) : i.ativa->Ultimo(i.pos), cresc);
    }
    i.eof = !ok;
    i.bof = true;
    if (!ok) i.recno = 0, i.reg.clear();
}

void TTabela::Last() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    i.dbf->AtualizaContagem();
    i.InvalidaBloco();
    bool ok;
    if (!i.ativa) {
        ok = i.dbf->Registros() > 0 && i.Fisico(i.dbf->Registros(), -1);
    } else {
        TArquivoCdx::TLeitura l(i.ativa->Arquivo());
        bool cresc = !i.Descendente();
        ok = i.Indice(cresc ? i.ativa->Ultimo(i.pos) : i.ativa->Primeiro(i.pos), !cresc);
    }
    i.bof = !ok;
    i.eof = true;
    if (!ok) i.recno = 0, i.reg.clear();
}

void TTabela::Next() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (i.eof) return;
    std::string atual = i.reg;
    std::uint32_t recAtual = i.recno;
    bool ok;
    if (!i.ativa) {
        ok = i.Fisico(i.recno + 1, 1);
    } else {
        TArquivoCdx::TLeitura l(i.ativa->Arquivo());
        bool cresc = !i.Descendente();
        ok = i.Indice(i.Passo(cresc), cresc);
    }
    i.bof = false;
    if (!ok) {
        // Eof: the last record stays current, as data sets do.
        i.eof = true;
        i.recno = recAtual;
        i.reg = atual;
    }
}

void TTabela::Prior() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (i.bof) return;
    std::string atual = i.reg;
    std::uint32_t recAtual = i.recno;
    bool ok;
    if (!i.ativa) {
        ok = i.recno > 1 && i.Fisico(i.recno - 1, -1);
    } else {
        TArquivoCdx::TLeitura l(i.ativa->Arquivo());
        bool cresc = !i.Descendente();
        ok = i.Indice(i.Passo(!cresc), !cresc);
    }
    i.eof = false;
    if (!ok) {
        i.bof = true;
        i.recno = recAtual;
        i.reg = atual;
    }
}

bool TTabela::Eof() const {
    return !impl_ || impl_->eof;
}
bool TTabela::Bof() const {
    return !impl_ || impl_->bof;
}

int TTabela::RecordCount() {
    auto& i = Aberta(impl_, nomeTabela_);
    std::uint32_t n = i.dbf->AtualizaContagem();
    if (i.contagemViva >= 0 && i.contagemBase == n) return i.contagemViva;
    std::size_t tam = i.TamReg();
    std::string buf;
    int vivos = 0;
    for (std::uint32_t r = 1; r <= n; r += kRegistrosPorBloco) {
        std::uint32_t k = std::min<std::uint32_t>(kRegistrosPorBloco, n - r + 1);
        buf.resize(k * tam);
        if (!i.dbf->LeRegistros(r, k, buf.data())) throw EDbfErro(i.nome + ": arquivo truncado");
        for (std::uint32_t j = 0; j < k; ++j)
            if (buf[j * tam] != '*') ++vivos;
    }
    i.contagemViva = vivos;
    i.contagemBase = n;
    return vivos;
}

std::uint32_t TTabela::RecNo() const {
    return impl_ && !impl_->reg.empty() ? impl_->recno : 0;
}

void TTabela::GoTo(std::uint32_t recno) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (!i.Carrega(recno, false)) throw EDbfErro(i.nome + ": registro " + std::to_string(recno) + " inexistente");
    if (!i.Vivo()) {
        First();
        throw EDbfErro(i.nome + ": registro " + std::to_string(recno) + " excluído");
    }
    i.eof = i.bof = false;
    i.SincronizaIndice();
}

// ------------------------------------------------------------------ seek and locate

namespace {

bool SeekChave(TTabela::Impl& i, const std::string& prefixo, bool exato) {
    if (!i.ativa) throw EDbfErro(i.nome + ": Seek sem índice ativo");
    TArquivoCdx::TLeitura l(i.ativa->Arquivo());
    TPosCdx p;
    bool ok = i.ativa->Busca(prefixo, 0, p);
    while (ok) {
        bool casa = exato ? p.chave == prefixo : p.chave.compare(0, prefixo.size(), prefixo) == 0;
        if (!casa) break;
        if (i.Carrega(p.rec, false) && i.Vivo()) {
            i.pos = p;
            i.eof = i.bof = false;
            return true;
        }
        ok = i.ativa->Proximo(p);
    }
    i.eof = true;
    i.bof = false;
    return false;
}

} // namespace

bool TTabela::Seek(const std::string& chave) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (!i.ativa) throw EDbfErro(i.nome + ": Seek sem índice ativo");
    if (i.ativa->chave->Tipo() != 'C') {
        TValorExpr v;
        v.n = TValor(chave).AsFloat();
        return SeekChave(i, i.Marca(i.ativa->chave->ChaveDeValor(v, i.TamValor())), true);
    }
    std::string b = DeUtf8(chave, i.dbf->CodePage());
    if (b.size() > static_cast<std::size_t>(i.TamValor())) b.resize(static_cast<std::size_t>(i.TamValor()));
    return SeekChave(i, i.Marca(b), false);
}

bool TTabela::Seek(double chave) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (!i.ativa) throw EDbfErro(i.nome + ": Seek sem índice ativo");
    if (i.ativa->chave->Tipo() == 'C') throw EDbfErro(i.nome + ": Seek numérico em índice de texto " + i.ativa->Nome());
    TValorExpr v;
    v.tipo = 'N';
    v.n = chave;
    v.l = chave != 0;
    return SeekChave(i, i.Marca(i.ativa->chave->ChaveDeValor(v, i.TamValor())), true);
}

bool TTabela::Seek(TDateTime chave) {
    return Seek(chave.Vazia() ? 0.0 : std::floor(chave.Valor()) + kJuliano);
}

bool TTabela::Seek(const std::vector<TValor>& valores) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (!i.ativa) throw EDbfErro(i.nome + ": Seek sem índice ativo");
    std::vector<std::string> campos = i.ativa->chave->CamposUsados();
    if (valores.size() > campos.size())
        throw EDbfErro(i.nome + ": Seek com mais valores que colunas no índice " + i.ativa->Nome());
    std::string r = i.RegistroVazio();
    for (std::size_t k = 0; k < valores.size(); ++k) {
        for (const auto& c : i.dbf->Cabecalho().campos)
            if (c.def.nome == campos[k]) GravaCampo(c, r.data(), valores[k], i.dbf->CodePage(), i.nome);
    }
    std::string chave = i.ChaveDe(*i.ativa, r);
    if (i.ativa->chave->Tipo() != 'C' || valores.size() == campos.size()) return SeekChave(i, chave, true);
    while (!chave.empty() && chave.back() == ' ')
        chave.pop_back();
    return SeekChave(i, chave, false);
}

bool TTabela::Locate(const std::string& campos, const std::vector<TValor>& valores) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    // Names and values.
    std::vector<std::string> nomes;
    {
        std::size_t a = 0;
        while (true) {
            std::size_t f = campos.find(';', a);
            std::string n = campos.substr(a, f == std::string::npos ? std::string::npos : f - a);
            n.erase(0, n.find_first_not_of(' '));
            n.erase(n.find_last_not_of(' ') + 1);
            nomes.push_back(Maiusc(n));
            if (f == std::string::npos) break;
            a = f + 1;
        }
    }
    if (nomes.size() != valores.size()) return TConjuntoDados::Locate(campos, valores);
    for (const auto& n : nomes)
        Campo(n); // unknown names throw here
    // A tag that reads exactly these columns answers through its keys; every candidate is then
    // compared column by column.
    std::vector<std::string> conjunto(nomes);
    std::sort(conjunto.begin(), conjunto.end());
    std::vector<TTagCdx*> candidatas;
    if (i.ativa) candidatas.push_back(i.ativa);
    for (auto* t : i.TodasTags())
        if (t != i.ativa) candidatas.push_back(t);
    for (auto* t : candidatas) {
        if (!t->chave || t->filtro || t->Cabecalho().Unico()) continue;
        auto usados = t->chave->CamposUsados();
        std::sort(usados.begin(), usados.end());
        if (usados != conjunto) continue;
        std::string r = i.RegistroVazio();
        try {
            for (std::size_t k = 0; k < nomes.size(); ++k)
                for (const auto& c : i.dbf->Cabecalho().campos)
                    if (c.def.nome == nomes[k]) GravaCampo(c, r.data(), valores[k], i.dbf->CodePage(), i.nome);
        } catch (const std::exception&) {
            return TConjuntoDados::Locate(campos, valores);
        }
        std::string chave = i.ChaveDe(*t, r);
        std::vector<TPosCdx> achados;
        {
            TArquivoCdx::TLeitura l(t->Arquivo());
            TPosCdx p;
            for (bool ok = t->Busca(chave, 0, p); ok && p.chave == chave; ok = t->Proximo(p))
                achados.push_back(p);
        }
        std::vector<int> idx;
        for (const auto& n : nomes)
            idx.push_back(IndiceCampo(n));
        for (const auto& achado : achados) {
            if (!i.Carrega(achado.rec, false) || !i.Vivo()) continue;
            bool igual = true;
            for (std::size_t k = 0; igual && k < idx.size(); ++k) {
                TValor v = LeValor(idx[k]);
                const TValor& q = valores[k];
                if (std::holds_alternative<std::string>(v.Dado()) || v.Nulo())
                    igual = v.AsString() == q.AsString();
                else
                    try {
                        igual = std::holds_alternative<double>(v.Dado())      ? v.AsFloat() == q.AsFloat()
                                : std::holds_alternative<TDateTime>(v.Dado()) ? v.AsDateTime() == q.AsDateTime()
                                : std::holds_alternative<bool>(v.Dado())      ? v.AsBoolean() == q.AsBoolean()
                                                                              : v.AsCurrency() == q.AsCurrency();
                    } catch (const std::exception&) {
                        igual = false;
                    }
            }
            if (!igual) continue;
            if (t == i.ativa) {
                // The first match in the active order.
                i.eof = i.bof = false;
                i.pos = achado;
                return true;
            }
            // Another tag: of all matches, the one that comes first in the current order
            // (physical order: the lowest record number, which is the tag's first).
            std::uint32_t melhor = achado.rec;
            if (i.ativa) {
                auto ordem = [&](std::uint32_t rec) {
                    std::string r(i.TamReg(), ' ');
                    i.dbf->LeRegistros(rec, 1, r.data());
                    return std::make_pair(i.Entra(*i.ativa, r) ? i.ChaveDe(*i.ativa, r) : std::string(), rec);
                };
                auto melhorOrdem = ordem(melhor);
                for (const auto& outro : achados) {
                    if (outro.rec == achado.rec || !i.Carrega(outro.rec, false) || !i.Vivo()) continue;
                    bool ok = true;
                    for (std::size_t k = 0; ok && k < idx.size(); ++k)
                        ok = LeValor(idx[k]).AsString() == valores[k].AsString();
                    if (!ok) continue;
                    auto o = ordem(outro.rec);
                    if (i.Descendente() ? o > melhorOrdem : o < melhorOrdem) melhor = outro.rec, melhorOrdem = o;
                }
            }
            i.Carrega(melhor, false);
            i.eof = i.bof = false;
            i.SincronizaIndice();
            return true;
        }
        i.eof = true;
        return false;
    }
    return TConjuntoDados::Locate(campos, valores);
}

// ------------------------------------------------------------------ columns

const std::vector<TDefCampo>& TTabela::Campos() const {
    static const std::vector<TDefCampo> vazio;
    return impl_ ? impl_->defs : vazio;
}

TCodePage TTabela::CodePage() const {
    return Aberta(impl_, nomeTabela_).dbf->CodePage();
}

TValor TTabela::LeValor(int campo) const {
    auto& i = Aberta(impl_, nomeTabela_);
    if (campo < 0 || campo >= static_cast<int>(i.mapa.size())) throw EDbfErro(i.nome + ": coluna inexistente");
    if (i.reg.empty()) {
        if (i.estado == TEstado::dsBrowse) throw EDbfErro(i.nome + ": sem registro corrente");
    }
    return ValorDoCampo(*i.mapa[static_cast<std::size_t>(campo)], i.reg.data(), i.dbf->CodePage(), i.dbf->Memo(),
                        i.nome);
}

bool TTabela::CampoVazio(int campo) const {
    auto& i = Aberta(impl_, nomeTabela_);
    if (campo < 0 || campo >= static_cast<int>(i.mapa.size()) || i.reg.empty()) return true;
    return CampoEmBranco(*i.mapa[static_cast<std::size_t>(campo)], i.reg.data());
}

std::string TTabela::LeBruto(int campo) const {
    auto& i = Aberta(impl_, nomeTabela_);
    if (campo < 0 || campo >= static_cast<int>(i.mapa.size()) || i.reg.empty()) return {};
    const auto* c = i.mapa[static_cast<std::size_t>(campo)];
    return i.reg.substr(static_cast<std::size_t>(c->offset), static_cast<std::size_t>(c->def.tamanho));
}

void TTabela::EscreveValor(int campo, const TValor& valor) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsEdit && i.estado != TEstado::dsInsert)
        throw EDbfErro(i.nome + ": a tabela não está em edição (use Edit ou Append antes de gravar)");
    if (campo < 0 || campo >= static_cast<int>(i.mapa.size())) throw EDbfErro(i.nome + ": coluna inexistente");
    GravaCampo(*i.mapa[static_cast<std::size_t>(campo)], i.reg.data(), valor, i.dbf->CodePage(), i.nome);
}

// ------------------------------------------------------------------ editing

void TTabela::Edit() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado == TEstado::dsEdit || i.estado == TEstado::dsInsert) return;
    if (i.dbf->SomenteLeitura()) throw EDbfErro(i.nome + ": tabela aberta somente para leitura");
    i.ExigeTagsMantidas();
    if (i.eof && i.bof) throw EDbfErro(i.nome + ": não há registro corrente para editar");
    if (i.reg.empty() || i.recno == 0) throw EDbfErro(i.nome + ": não há registro corrente para editar");
    std::uint32_t r = i.recno;
    i.Trava(r);
    try {
        // The record as it is now on disk, not as it was read before the lock.
        i.InvalidaBloco();
        if (!i.Carrega(r, false)) throw EDbfErro(i.nome + ": registro " + std::to_string(r) + " inexistente");
    } catch (...) {
        i.Destrava();
        throw;
    }
    i.original = i.reg;
    i.estado = TEstado::dsEdit;
}

void TTabela::Append() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado == TEstado::dsEdit || i.estado == TEstado::dsInsert) Post();
    if (i.dbf->SomenteLeitura()) throw EDbfErro(i.nome + ": tabela aberta somente para leitura");
    i.ExigeTagsMantidas();
    i.recAntesAppend = i.reg.empty() ? 0 : i.recno;
    i.original = i.reg;
    i.reg = i.RegistroVazio();
    i.estado = TEstado::dsInsert;
}

void TTabela::Cancel() {
    if (!impl_) return;
    auto& i = *impl_;
    if (i.estado == TEstado::dsEdit) {
        i.reg = i.original;
        i.Destrava();
    } else if (i.estado == TEstado::dsInsert) {
        i.reg = i.original;
        i.recno = i.recAntesAppend;
    }
    i.estado = TEstado::dsBrowse;
}

void TTabela::Post() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsEdit && i.estado != TEstado::dsInsert) return;
    bool inclusao = i.estado == TEstado::dsInsert;
    // Whatever happens below, the dataset returns to browse state and the record lock is released;
    // a failure leaves the table and its indexes as they were (or flagged as needing a reindex).
    auto falha = [&]() {
        if (inclusao) {
            i.reg = i.original;
            i.recno = i.recAntesAppend;
        } else {
            i.reg = i.original;
            i.Destrava();
        }
        i.estado = TEstado::dsBrowse;
        i.InvalidaBloco();
    };
    std::vector<std::unique_ptr<TArquivoCdx::TEscrita>> sessoes;
    // Undoes the index sessions; the text names the files that could not be put back.
    auto desfazIndices = [&]() {
        std::string falhos;
        for (auto it = sessoes.rbegin(); it != sessoes.rend(); ++it)
            if (!(*it)->Desfaz()) falhos += (falhos.empty() ? "" : ", ") + (*it)->Arquivo().NomeArquivo();
        sessoes.clear();
        return falhos;
    };
    try {
        i.ExigeTagsMantidas();
        for (auto& f : i.cdx)
            if (f->SomenteLeitura())
                throw EDbfErro(i.nome + ": o índice " + f->NomeArquivo() +
                                   " está somente para leitura; nada foi gravado",
                               TTipoErroDbf::ES);
        for (auto* t : i.TodasTags())
            i.VerificaTag(*t);
    } catch (...) {
        falha();
        throw;
    }
    if (!inclusao) {
        std::string antes = i.original;
        try {
            i.dbf->GravaRegistro(i.recno, i.reg.data());
        } catch (...) {
            // The record may be half written: put the old bytes back.
            try {
                i.dbf->GravaRegistro(i.recno, antes.data());
            } catch (...) {
            }
            falha();
            throw;
        }
        i.InvalidaBloco();
        try {
            // Re-key only the tags whose key (or FOR result) changed.
            for (auto& f : i.cdx) {
                std::vector<std::pair<TTagCdx*, std::pair<std::string, std::string>>> mudou;
                for (auto& t : f->Tags()) {
                    bool a = i.Entra(*t, antes, i.recno), d = i.Entra(*t, i.reg, i.recno);
                    std::string ka = a ? i.ChaveDe(*t, antes, i.recno) : std::string();
                    std::string kd = d ? i.ChaveDe(*t, i.reg, i.recno) : std::string();
                    if (a != d || ka != kd) mudou.push_back({t.get(), {ka, kd}});
                }
                if (mudou.empty()) continue;
                sessoes.push_back(std::make_unique<TArquivoCdx::TEscrita>(*f));
                for (auto& [t, ks] : mudou) {
                    if (i.Entra(*t, antes, i.recno)) t->Remove(ks.first, i.recno);
                    if (i.Entra(*t, i.reg, i.recno)) t->Insere(ks.second, i.recno);
                }
            }
            for (auto& w : sessoes)
                w->Confirma();
            sessoes.clear();
        } catch (const EDbfErro& e) {
            std::string falhos = desfazIndices();
            bool voltou = true;
            try {
                i.dbf->GravaRegistro(i.recno, antes.data());
            } catch (...) {
                voltou = false;
            }
            falha();
            if (!falhos.empty() || !voltou)
                throw EDbfErro(std::string(e.what()) + "; a alteração não pôde ser desfeita" +
                                   (falhos.empty() ? std::string() : " (reindexe " + falhos + ")"),
                               TTipoErroDbf::ES);
            throw;
        }
        i.Destrava();
    } else {
        TTrava apensa(i.dbf->fd(), kOffsetBloqueio, 1, true);
        std::uint32_t n = 0;
        std::uint64_t tamanho = 0;
        std::string cab7, cauda;
        bool acrescentou = false;
        try {
            n = i.dbf->AtualizaContagem();
            tamanho = i.dbf->Tamanho();
            cab7 = i.dbf->LeBytes(1, 7);
            std::uint64_t fim = i.dbf->Cabecalho().tamCabecalho + static_cast<std::uint64_t>(n) * i.TamReg();
            cauda = i.dbf->LeBytes(fim, static_cast<std::size_t>(tamanho > fim ? tamanho - fim : 0));
            // Unique-value checks of candidate tags before anything is written.
            for (auto* t : i.TodasTags()) {
                if (!t->Cabecalho().Candidata() || !i.Entra(*t, i.reg, n + 1)) continue;
                std::string k = i.ChaveDe(*t, i.reg, n + 1);
                TArquivoCdx::TLeitura l(t->Arquivo());
                TPosCdx p;
                if (t->Busca(k, 0, p) && p.chave == k)
                    throw EDbfErro(i.nome + ": valor repetido na tag candidata " + t->Nome() + "; nada foi gravado");
            }
        } catch (...) {
            falha();
            throw;
        }
        // The new record's lock, so that nobody edits it before its keys exist.
        tarvex::dbf::Trava(i.dbf->fd(), OffsetRegistro(n + 1), 1, true, true);
        try {
            std::uint32_t r = i.dbf->AcrescentaRegistro(i.reg.data());
            acrescentou = true;
            i.recno = r;
            i.InvalidaBloco();
            for (auto& f : i.cdx) {
                sessoes.push_back(std::make_unique<TArquivoCdx::TEscrita>(*f));
                for (auto& t : f->Tags())
                    if (i.Entra(*t, i.reg, r)) t->Insere(i.ChaveDe(*t, i.reg, r), r);
            }
            for (auto& w : sessoes)
                w->Confirma();
            sessoes.clear();
        } catch (const EDbfErro& e) {
            // An append that cannot complete leaves no row behind.
            std::string falhos = desfazIndices();
            bool voltou = true;
            if (acrescentou || i.dbf->Tamanho() != tamanho) voltou = i.dbf->DesfazAcrescimo(n, tamanho, cab7, cauda);
            tarvex::dbf::Destrava(i.dbf->fd(), OffsetRegistro(n + 1), 1);
            falha();
            i.contagemViva = -1;
            if (!falhos.empty() || !voltou)
                throw EDbfErro(std::string(e.what()) + "; a inclusão não pôde ser desfeita" +
                                   (falhos.empty() ? std::string() : " (reindexe " + falhos + ")"),
                               TTipoErroDbf::ES);
            throw;
        } catch (...) {
            desfazIndices();
            if (acrescentou) i.dbf->DesfazAcrescimo(n, tamanho, cab7, cauda);
            tarvex::dbf::Destrava(i.dbf->fd(), OffsetRegistro(n + 1), 1);
            falha();
            throw;
        }
        tarvex::dbf::Destrava(i.dbf->fd(), OffsetRegistro(n + 1), 1);
        i.contagemViva = -1;
    }
    i.estado = TEstado::dsBrowse;
    i.eof = i.bof = false;
    i.SincronizaIndice();
}

void TTabela::Delete() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado == TEstado::dsInsert) {
        Cancel();
        return;
    }
    bool estavaEditando = i.estado == TEstado::dsEdit;
    if (!estavaEditando) Edit();
    i.reg = i.original;
    i.reg[0] = '*';
    // Through Post: tags whose FOR clause reads DELETED() change with the mark.
    Post();
    i.contagemViva = -1;
    // The next live record becomes current.
    Next();
    if (i.eof) {
        Last();
        if (!i.bof) i.eof = true;
    }
}

// ------------------------------------------------------------------ creation, maintenance

void TTabela::Cria(const fs::path& dbf, const std::vector<TDefCampo>& campos, TCodePage cp, const TAmbienteDbf& amb) {
    TArquivoDbf::Cria(dbf, campos, cp, amb);
}

namespace {

// The whole file is rebuilt beside the original and renamed over it; a crash leaves either file.
void Reconstroi(TTabela::Impl& i, TArquivoCdx& arq, const std::vector<TDefTag>& novas) {
    std::vector<TTagNova> tags;
    auto entradas = [&](const TExpressaoChave& chave, const TExpressaoChave* filtro, int tam, bool unico) {
        std::vector<TEntradaCdx> e;
        std::uint32_t n = i.dbf->AtualizaContagem();
        std::size_t tr = i.TamReg();
        std::string buf;
        for (std::uint32_t r = 1; r <= n; r += kRegistrosPorBloco) {
            std::uint32_t k = std::min<std::uint32_t>(kRegistrosPorBloco, n - r + 1);
            buf.resize(k * tr);
            if (!i.dbf->LeRegistros(r, k, buf.data())) throw EDbfErro(i.nome + ": arquivo truncado");
            for (std::uint32_t j = 0; j < k; ++j) {
                const char* reg = buf.data() + j * tr;
                if (filtro && !filtro->Avalia(reg, r + j).l) continue;
                e.push_back({chave.Chave(reg, tam, r + j), r + j, 0});
            }
        }
        std::sort(e.begin(), e.end(), [](const TEntradaCdx& a, const TEntradaCdx& b) {
            return Compara(a.chave, a.rec, b.chave, b.rec) < 0;
        });
        if (unico) {
            std::vector<TEntradaCdx> u;
            for (auto& x : e)
                if (u.empty() || u.back().chave != x.chave) u.push_back(std::move(x));
            e = std::move(u);
        }
        return e;
    };
    for (auto& t : arq.Tags()) {
        TTagNova n;
        n.nome = t->Nome();
        n.cab = t->Cabecalho();
        n.preenchimento = t->Preenchimento();
        n.entradas = entradas(*t->chave, t->filtro.get(), t->TamChave(), n.cab.Unico());
        tags.push_back(std::move(n));
    }
    for (const auto& d : novas) {
        std::string nome = Maiusc(d.nome);
        if (nome.empty() || nome.size() > 10)
            throw EDbfErro(arq.NomeArquivo() + ": nome de tag inválido '" + d.nome + "'");
        TExpressaoChave chave(d.expressao, i.dbf->Cabecalho().campos, i.dbf->CodePage(),
                              arq.NomeArquivo() + " (tag " + nome + ")");
        std::unique_ptr<TExpressaoChave> filtro;
        if (!d.filtro.empty()) {
            filtro = std::make_unique<TExpressaoChave>(d.filtro, i.dbf->Cabecalho().campos, i.dbf->CodePage(),
                                                       arq.NomeArquivo() + " (tag " + nome + " FOR)");
            if (filtro->Tipo() != 'L') throw EDbfErro(arq.NomeArquivo() + ": a expressão FOR não é lógica");
        }
        TTagNova n;
        n.nome = nome;
        n.cab.tamChave = static_cast<std::uint16_t>(chave.TamanhoNatural());
        n.cab.opcoes = static_cast<std::uint8_t>(0x60 | (d.unico ? 0x01 : 0) | (filtro ? 0x08 : 0));
        n.cab.descendente = d.descendente;
        n.cab.expressao = d.expressao;
        n.cab.filtro = d.filtro;
        n.preenchimento = PreenchimentoDe(chave);
        n.entradas = entradas(chave, filtro.get(), n.cab.tamChave, d.unico);
        for (auto& x : tags)
            if (x.nome == nome) throw EDbfErro(arq.NomeArquivo() + ": a tag " + nome + " já existe");
        tags.push_back(std::move(n));
    }
    fs::path tmp = arq.Caminho();
    tmp += ".tmp";
    EscreveArquivoCdx(tmp, std::move(tags), arq.Ambiente());
    if (arq.Ambiente().sa->Renomeia(tmp, arq.Caminho()) != 0)
        throw EDbfErro(arq.NomeArquivo() + ": não foi possível substituir o índice: " + std::strerror(errno),
                       TTipoErroDbf::ES);
}

// Exclusive use for rebuilding: nobody may hold a record or the append lock.
class TUsoExclusivo {
public:
    explicit TUsoExclusivo(TTabela::Impl& i) : fd_(i.dbf->fd()) {
        if (!Trava(fd_, kOffsetArquivo, kTamanhoArquivo, true, false) ||
            !(apensa_ = Trava(fd_, kOffsetBloqueio, 1, true, false))) {
            Destrava(fd_, kOffsetArquivo, kTamanhoArquivo);
            throw ERegistroBloqueado(i.nome +
                                     ": a tabela está em uso por outro processo; o índice não foi reconstruído");
        }
    }
    ~TUsoExclusivo() {
        Destrava(fd_, kOffsetBloqueio, 1);
        Destrava(fd_, kOffsetArquivo, kTamanhoArquivo);
    }

private:
    int fd_;
    bool apensa_ = false;
};

} // namespace

void TTabela::Reindex() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (i.dbf->SomenteLeitura()) throw EDbfErro(i.nome + ": tabela aberta somente para leitura");
    i.ExigeTagsMantidas();
    {
        TUsoExclusivo ex(i);
        for (auto& f : i.cdx)
            Reconstroi(i, *f, {});
    }
    std::string ativa = ActiveIndex();
    Close();
    Open();
    if (!ativa.empty()) SetActiveIndex(ativa);
    First();
}

void TTabela::CriaTag(const std::string& arquivoCdx, const TDefTag& tag) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (i.dbf->SomenteLeitura()) throw EDbfErro(i.nome + ": tabela aberta somente para leitura");
    i.ExigeTagsMantidas();
    TArquivoCdx* alvo = nullptr;
    for (auto& f : i.cdx)
        if (Maiusc(f->NomeArquivo()) == Maiusc(fs::path(arquivoCdx).filename().string()) ||
            Maiusc(f->Caminho().stem().string()) == Maiusc(fs::path(arquivoCdx).stem().string()))
            alvo = f.get();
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
        if (tamanho > fim + i.TamReg() + 1)
            problemas.push_back({i.nome, "",
                                 "o cabeçalho conta " + std::to_string(i.dbf->Registros()) +
                                     " registros, mas o arquivo tem " +
                                     std::to_string((tamanho - i.dbf->Cabecalho().tamCabecalho) / i.TamReg()),
                                 TTipoProblema::Tabela});
    } catch (const EDbfErro& e) {
        problemas.push_back({i.nome, "", e.what(), TTipoProblema::Tabela});
        return problemas;
    }
    for (auto& f : i.cdx) {
        if (f->PrecisaReindexar())
            problemas.push_back({f->NomeArquivo(), "", "uma alteração não pôde ser desfeita; reindexe"});
        TArquivoCdx::TLeitura l(*f);
        std::set<std::uint32_t> livres;
        for (auto p : f->PaginasLivres()) {
            if (p % 512 != 0 || p + 512ULL > f->Tamanho())
                problemas.push_back({f->NomeArquivo(), "", "lista de páginas livres aponta para fora do arquivo"});
            livres.insert(p);
        }
        std::set<std::uint32_t> vistas;
        auto verificaArvore = [&](TTagCdx& t) {
            auto problema = [&](const std::string& d) { problemas.push_back({f->NomeArquivo(), t.Nome(), d}); };
            // Level by level from the root: parent key = last child key, sibling links, leaf space.
            std::vector<std::uint32_t> nivel{t.Cabecalho().raiz};
            bool raiz = true;
            for (int profundidade = 0; !nivel.empty() && profundidade < 64; ++profundidade) {
                std::vector<std::uint32_t> abaixo;
                std::vector<TPaginaCdx> paginas;
                for (auto pos : nivel) {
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
                bool folhas = paginas.front().Folha();
                for (std::size_t k = 0; k < paginas.size(); ++k) {
                    const auto& p = paginas[k];
                    std::string onde = "página " + std::to_string(p.pos) + ": ";
                    if (p.Folha() != folhas) problema(onde + "folhas em profundidades diferentes");
                    if (p.Raiz() != raiz) problema(onde + "atributo de raiz incorreto");
                    std::uint32_t esq = k == 0 ? kSemPagina : paginas[k - 1].pos;
                    std::uint32_t dir = k + 1 == paginas.size() ? kSemPagina : paginas[k + 1].pos;
                    if (p.esq != esq) problema(onde + "vizinho esquerdo incorreto");
                    if (p.dir != dir) problema(onde + "vizinho direito incorreto");
                    if (p.e.empty() && !p.Raiz()) problema(onde + "página vazia");
                    for (std::size_t j = 1; j < p.e.size(); ++j)
                        if (Compara(p.e[j - 1].chave, p.e[j - 1].rec, p.e[j].chave, p.e[j].rec) >= 0)
                            problema(onde + "chaves fora da ordem de bytes");
                    if (p.Folha()) {
                        if (p.livreDeclarado != p.livreCalculado)
                            problema(onde + "espaço livre declarado " + std::to_string(p.livreDeclarado) +
                                     ", calculado " + std::to_string(p.livreCalculado));
                        continue;
                    }
                    for (const auto& e : p.e) {
                        abaixo.push_back(e.filho);
                        try {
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
        verificaArvore(f->Diretorio());
        for (auto& t : f->Tags()) {
            if (!t->naoMantida.empty()) {
                problemas.push_back({f->NomeArquivo(), t->Nome(),
                                     "tag não mantida ('" + t->Cabecalho().expressao + "'" +
                                         (t->Cabecalho().filtro.empty() ? "" : " FOR '" + t->Cabecalho().filtro + "'") +
                                         "): " + t->naoMantida,
                                     TTipoProblema::TagNaoMantida});
                continue;
            }
            std::size_t antes = problemas.size();
            verificaArvore(*t);
            if (problemas.size() != antes) continue; // the tree itself is damaged: entries are not trustworthy
            auto problema = [&](const std::string& d) { problemas.push_back({f->NomeArquivo(), t->Nome(), d}); };
            std::vector<TEntradaCdx> ent;
            try {
                ent = t->TodasEntradas();
            } catch (const EDbfErro& e) {
                problema(e.what());
                continue;
            }
            for (std::size_t j = 1; j < ent.size(); ++j)
                if (Compara(ent[j - 1].chave, ent[j - 1].rec, ent[j].chave, ent[j].rec) >= 0) {
                    problema("chaves fora da ordem de bytes (outra collation?) perto do registro " +
                             std::to_string(ent[j].rec));
                    break;
                }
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
            if (t->Cabecalho().Unico())
                for (const auto& e : ent)
                    valoresUnicos.insert(e.chave);
            int relatados = 0;
            for (std::uint32_t r = 1; r <= n && relatados < 20; ++r) {
                i.dbf->LeRegistros(r, 1, reg.data());
                bool entra = i.Entra(*t, reg, r);
                std::string k = entra ? i.ChaveDe(*t, reg, r) : std::string();
                auto it = porRegistro.find(r);
                std::size_t qtd = it == porRegistro.end() ? 0 : it->second.size();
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
                    problema(quem + "chave no índice difere da recalculada pela expressão"), ++relatados;
                }
            }
        }
    }
    return problemas;
}

} // namespace tarvex::dbf

namespace tarvex::dbf {

std::vector<std::uint32_t> TTabela::RegistrosComChave(const std::string& tag, const std::vector<TValor>& valores) {
    auto& i = Aberta(impl_, nomeTabela_);
    TTagCdx* t = nullptr;
    for (auto& f : i.cdx)
        if ((t = f->Tag(tag))) break;
    if (!t) throw EDbfErro(i.nome + ": índice " + tag + " não encontrado");
    if (!t->chave) throw EDbfErro(i.nome + ": a tag " + tag + " não é suportada", TTipoErroDbf::NaoSuportado);
    auto campos = t->chave->CamposUsados();
    if (campos.size() != valores.size())
        throw EDbfErro(i.nome + ": o índice " + tag + " lê " + std::to_string(campos.size()) + " colunas");
    std::string r = i.RegistroVazio();
    for (std::size_t k = 0; k < valores.size(); ++k)
        for (const auto& c : i.dbf->Cabecalho().campos)
            if (c.def.nome == campos[k]) GravaCampo(c, r.data(), valores[k], i.dbf->CodePage(), i.nome);
    std::string chave = i.ChaveDe(*t, r);
    std::vector<std::uint32_t> recs;
    {
        TArquivoCdx::TLeitura l(t->Arquivo());
        TPosCdx p;
        for (bool ok = t->Busca(chave, 0, p); ok && p.chave == chave; ok = t->Proximo(p))
            recs.push_back(p.rec);
    }
    std::vector<std::uint32_t> vivos;
    std::string reg(i.TamReg(), ' ');
    std::uint32_t n = i.dbf->AtualizaContagem();
    for (auto rec : recs) {
        if (rec == 0 || rec > n) continue;
        i.dbf->LeRegistros(rec, 1, reg.data());
        if (reg[0] != '*') vivos.push_back(rec);
    }
    return vivos;
}

} // namespace tarvex::dbf
