// TTabela: opening and closing, properties, columns and editing (Post writes the record and keeps
// every tag of every open index file up to date).
#include "payroll/dbf/TabelaImpl.h"

#include "payroll/dbf/CodecBytes.h"

#include <limits>

namespace tarvex::dbf {
namespace fs = std::filesystem;
using namespace detalhe;

namespace detalhe {

// Compiles a tag's key and FOR expressions against the table's columns. A tag the engine cannot
// maintain is marked with the reason (and still read when its keys can be computed); it never
// makes the table unreadable.
void PreparaTag(TTagCdx& t, const std::vector<TCampoDbf>& campos, TCodePage cp, const TArquivoMemo* memo) {
    const auto& cab = t.Cabecalho();
    std::string onde = t.Arquivo().NomeArquivo() + " (tag " + t.Nome() + ")";
    t.chave.reset();
    t.filtro.reset();
    t.naoMantida.clear();
    const std::string colacao = "collation " + (cab.colacao.empty() ? std::string("desconhecida") : cab.colacao);
    if (cab.assinatura == 5) {
        t.naoMantida = "tag BINARY do VFP 9";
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
        if (cab.assinatura == 2) {
            // Another collation: text keys are its weight strings, which the engine cannot compute;
            // numbers, dates and logicals keep their own key bytes, in machine order, and are read.
            // Neither kind is written.
            t.naoMantida = colacao;
            if (chave->Tipo() == 'C') {
                t.filtro.reset();
                return;
            }
        }
        t.chave = std::move(chave);
    } catch (const EDbfErro& e) {
        t.chave.reset();
        t.filtro.reset();
        if (cab.assinatura == 2) {
            t.naoMantida = colacao;
            return;
        }
        std::string m = e.what();
        std::size_t k = m.find(": expressão de índice");
        t.naoMantida = k != std::string::npos ? m.substr(k + 2) : m;
        if (t.naoMantida.empty()) t.naoMantida = "expressão não reconhecida";
    }
}

} // namespace detalhe

namespace {

// The autoincrement columns of an append, under the append lock: a column the row leaves unset
// gets the descriptor's next value as the file holds it now, and the next value moves on by the
// step (past an explicit value too, so that a later automatic value never repeats it). Returns the
// descriptor bytes to write with the row; `antes` gets the bytes they replace, for an undo.
std::vector<TArquivoDbf::TTrechoCabecalho> AutoIncrementos(TTabela::Impl& i,
                                                           std::vector<TArquivoDbf::TTrechoCabecalho>& antes) {
    std::vector<TArquivoDbf::TTrechoCabecalho> novos;
    antes.clear();
    for (std::size_t k = 0; k < i.mapa.size(); ++k) {
        const TCampoDbf& c = *i.mapa[k];
        if (!c.autoIncremento) continue;
        const std::uint64_t pos = static_cast<std::uint64_t>(c.posDescritor) + 19;
        const std::string atual = i.dbf->LeBytes(pos, 5); // next value (4 bytes), step (1)
        if (atual.size() != 5) throw EDbfErro(i.nome + ": cabeçalho truncado");
        const auto* u = reinterpret_cast<const unsigned char*>(atual.data());
        const std::int64_t proximo = LeU32(u), passo = u[4];
        std::int64_t valor = proximo;
        if (i.escritos[k])
            valor = static_cast<std::int32_t>(LeU32(reinterpret_cast<const unsigned char*>(i.reg.data() + c.offset)));
        else
            GravaCampo(c, i.reg.data(), TValor(static_cast<long long>(valor)), i.dbf->CodePage(), i.nome);
        const std::int64_t seguinte = std::max(proximo, valor) + passo;
        if (seguinte > std::numeric_limits<std::int32_t>::max())
            throw EDbfErro(i.nome + ", campo " + c.def.nome + ": o autoincremento passou de " +
                           std::to_string(std::numeric_limits<std::int32_t>::max()) + "; nada foi gravado");
        std::string b(4, '\0');
        PoeU32(reinterpret_cast<unsigned char*>(b.data()), static_cast<std::uint32_t>(seguinte));
        antes.push_back({pos, atual.substr(0, 4)});
        novos.push_back({pos, std::move(b)});
    }
    return novos;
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
    // Opened for writing: the keys a killed writer left out are added now (reads through a tag
    // would miss their rows, appends would carry on past them).
    if (!impl->dbf->SomenteLeitura()) impl->ChavesCompletas(impl->PodeGravarIndices());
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
    if (i.estado == TEstado::dsInsert) i.escritos[static_cast<std::size_t>(campo)] = true;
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
    i.escritos.assign(i.mapa.size(), false);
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
        // An edit that gives a candidate tag's key a value another record has is refused before
        // anything is written, as an append is.
        if (!inclusao)
            for (auto* t : i.TodasTags()) {
                if (!t->Cabecalho().Candidata() || !i.Entra(*t, i.reg, i.recno)) continue;
                std::string k = i.ChaveDe(*t, i.reg, i.recno);
                if (i.Entra(*t, i.original, i.recno) && i.ChaveDe(*t, i.original, i.recno) == k) continue;
                TArquivoCdx::TLeitura l(t->Arquivo());
                TPosCdx p;
                for (bool ok = t->Busca(k, 0, p); ok && p.chave == k; ok = t->Proximo(p))
                    if (p.rec != i.recno)
                        throw EDbfErro(i.nome + ": valor repetido na tag candidata " + t->Nome() +
                                       "; nada foi gravado");
            }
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
            if (i.chavesConfirmadas && i.linhasConfirmadas == i.dbf->Registros()) i.ConfirmaChaves(i.linhasConfirmadas);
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
        std::vector<TArquivoDbf::TTrechoCabecalho> trechos, trechosAntes;
        bool acrescentou = false;
        try {
            n = i.dbf->AtualizaContagem();
            tamanho = i.dbf->Tamanho();
            cab7 = i.dbf->LeBytes(1, 7);
            std::uint64_t fim = i.dbf->Cabecalho().tamCabecalho + static_cast<std::uint64_t>(n) * i.TamReg();
            cauda = i.dbf->LeBytes(fim, static_cast<std::size_t>(tamanho > fim ? tamanho - fim : 0));
            // The rows before this one have their keys (completed now when a writer was killed
            // between a row and its keys), so that no row is ever left behind without them.
            if (!i.ChavesCompletas(true, true)) throw EDbfErro(i.Desatualizado() + "; nada foi gravado");
            trechos = AutoIncrementos(i, trechosAntes);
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
            std::uint32_t r = i.dbf->AcrescentaRegistro(i.reg.data(), trechos);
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
            if (acrescentou || i.dbf->Tamanho() != tamanho)
                voltou = i.dbf->DesfazAcrescimo(n, tamanho, cab7, cauda, trechosAntes);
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
            if (acrescentou) i.dbf->DesfazAcrescimo(n, tamanho, cab7, cauda, trechosAntes);
            tarvex::dbf::Destrava(i.dbf->fd(), OffsetRegistro(n + 1), 1);
            falha();
            throw;
        }
        tarvex::dbf::Destrava(i.dbf->fd(), OffsetRegistro(n + 1), 1);
        i.contagemViva = -1;
        i.ConfirmaChaves(n + 1);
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

} // namespace tarvex::dbf
