// TTabela: Seek in the active tag, Locate (through a tag when one reads exactly the searched
// columns, else by walking the records; both decide with ValoresIguais) and the record numbers of
// a key for queries.
#include "payroll/dbf/TabelaImpl.h"

namespace tarvex::dbf {
namespace fs = std::filesystem;
using namespace detalhe;

// ------------------------------------------------------------------ seek and locate

namespace {

bool SeekChave(TTabela::Impl& i, const std::string& prefixo, bool exato) {
    if (!i.ativa) throw EDbfErro(i.nome + ": Seek sem índice ativo");
    // SeekChave works only inside an active tag. It positions at the first entry not below the
    // prefix and walks forward while entries still match. Entries whose record fails to load or is
    // not live are skipped. A hit takes the tag position and clears eof/bof; running out of
    // matching entries leaves eof set.
    i.ExigeTodasAsLinhas(*i.ativa);
    return LeIndice(i.ativa->Arquivo(), [&] {
        TPosCdx p;
        bool ok = i.ativa->Busca(prefixo, 0, p);
        while (ok) {
            // An exact search needs the whole key to be equal. Otherwise only the leading bytes
            // must match: prefix "SILVA" matches both "SILVA     " and "SILVANA   ".
            bool casa = exato ? p.chave == prefixo : p.chave.compare(0, prefixo.size(), prefixo) == 0;
            if (!casa) break;
            if (i.Carrega(p.rec, false) && i.Vivo()) {
                i.pos = std::move(p);
                i.eof = i.bof = false;
                return true;
            }
            ok = i.ativa->Proximo(p);
        }
        i.eof = true;
        i.bof = false;
        return false;
    });
}

} // namespace

bool TTabela::Seek(const std::string& chave) {
    auto& i = Aberta(impl_, nomeTabela_);
    // Pending edits are posted before the cursor moves, so an unsaved record is not lost.
    if (i.estado != TEstado::dsBrowse) Post();
    if (!i.ativa) throw EDbfErro(i.nome + ": Seek sem índice ativo");
    // For a numeric or date tag the text is read as a number and encoded by ChaveDeValor. The
    // result is then matched exactly, never as a prefix.
    if (i.ativa->chave->Tipo() != 'C') {
        TValorExpr v;
        v.n = TValor(chave).AsFloat();
        return SeekChave(i, i.Marca(i.ativa->chave->ChaveDeValor(v, i.TamValor())), true);
    }
    // The text is converted from UTF-8 to the table's code-page bytes and cut to TamValor. A
    // shorter value is a prefix search, so "AB" finds the first key starting with "AB".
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
    // Dates are sought as Julian day numbers: floor drops the time of day and kJuliano is added.
    // An empty date becomes 0, the empty-date value.
    return Seek(chave.Vazia() ? 0.0 : std::floor(chave.Valor()) + kJuliano);
}

bool TTabela::Seek(const std::vector<TValor>& valores) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    if (!i.ativa) throw EDbfErro(i.nome + ": Seek sem índice ativo");
    // Values go to the columns in the order the expression first reads them. Fewer values than
    // columns is allowed and gives a prefix search.
    std::vector<std::string> campos = i.ativa->chave->CamposUsados();
    if (valores.size() > campos.size())
        throw EDbfErro(i.nome + ": Seek com mais valores que colunas no índice " + i.ativa->Nome());
    // The key is built the same way stored keys are: the values are written into a blank record,
    // and ChaveDe runs the tag expression over it.
    std::string r = i.RegistroVazio();
    for (std::size_t k = 0; k < valores.size(); ++k) {
        for (const auto& c : i.dbf->Cabecalho().campos)
            if (c.def.nome == campos[k]) GravaCampo(c, r.data(), valores[k], i.dbf->CodePage(), i.nome);
    }
    std::string chave = i.ChaveDe(*i.ativa, r);
    // A partial text key has its trailing blanks stripped, so the blank padding of the columns
    // left unset does not constrain the match. For example, "0012      " becomes the prefix
    // "0012".
    if (i.ativa->chave->Tipo() != 'C' || valores.size() == campos.size()) return SeekChave(i, chave, true);
    while (!chave.empty() && chave.back() == ' ')
        chave.pop_back();
    return SeekChave(i, chave, false);
}

bool TTabela::Locate(const std::string& campos, const std::vector<TValor>& valores) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    // What a list of names resolves to (columns, the tag that answers it) is worked out once per
    // list and active tag: a lookup loop repeats the same Locate.
    auto& plano = i.planoLocate;
    // The plan is rebuilt whenever the name list or the active tag differs from the cached one.
    if (!plano.valido || plano.campos != campos || plano.ativa != i.ativa) {
        plano = TTabela::Impl::TPlanoLocate();
        std::size_t a = 0;
        while (true) {
            // Names are split on ';', trimmed of blanks and upper-cased: " nome ; cpf" gives NOME
            // and CPF.
            std::size_t f = campos.find(';', a);
            std::string n = campos.substr(a, f == std::string::npos ? std::string::npos : f - a);
            n.erase(0, n.find_first_not_of(' '));
            n.erase(n.find_last_not_of(' ') + 1);
            plano.nomes.push_back(Maiusc(n));
            if (f == std::string::npos) break;
            a = f + 1;
        }
        if (plano.nomes.size() != valores.size()) return TConjuntoDados::Locate(campos, valores);
        for (const auto& n : plano.nomes)
            Campo(n); // unknown names throw here
        for (const auto& n : plano.nomes) {
            plano.idx.push_back(IndiceCampo(n));
            const TCampoDbf* col = nullptr;
            // col stays null when no table column has that name. Such a value is not written into
            // the key record, but confere still compares it.
            for (const auto& c : i.dbf->Cabecalho().campos)
                if (c.def.nome == n) col = &c;
            plano.colunas.push_back(col);
        }
        // A tag that reads exactly these columns answers through its keys; every candidate is then
        // compared column by column.
        std::vector<std::string> conjunto(plano.nomes);
        // Both lists are sorted, so a tag matches whatever the order of the names.
        std::sort(conjunto.begin(), conjunto.end());
        // Tags that hold every record once, the active one first.
        std::vector<TTagCdx*> candidatas;
        for (auto* t : i.TodasTags())
            if (t->chave && !t->filtro && !t->Cabecalho().Unico()) candidatas.push_back(t);
        // stable_partition moves the active tag to the front and keeps the order of the others.
        std::stable_partition(candidatas.begin(), candidatas.end(), [&](TTagCdx* t) { return t == i.ativa; });
        for (auto* t : candidatas) {
            auto usados = t->chave->CamposUsados();
            std::sort(usados.begin(), usados.end());
            if (usados != conjunto) continue;
            plano.tag = t;
            break;
        }
        // Else a tag whose key begins with some of these columns: its keys with that beginning
        // are the candidates.
        for (auto* t : candidatas) {
            if (plano.tag) break;
            // Only text keys are joined from parts. LarguraDoPrefixo gives how many leading key
            // bytes come from these columns; 0 rejects the tag.
            const int largura = t->chave->Tipo() == 'C' ? t->chave->LarguraDoPrefixo(plano.nomes) : 0;
            if (largura <= 0) continue;
            plano.tag = t;
            plano.prefixo = largura;
        }
        plano.campos = campos;
        plano.ativa = i.ativa;
        plano.valido = true;
    }
    if (plano.nomes.size() != valores.size()) return TConjuntoDados::Locate(campos, valores);
    TTagCdx* t = plano.tag;
    // The tag answers only while it holds every row (its keys complete) in byte order; otherwise
    // the records are walked.
    if (!t || !i.TemTodasAsLinhas(*t)) return TConjuntoDados::Locate(campos, valores);
    const auto& idx = plano.idx;
    std::string& r = i.registroLocate;
    // The blank record is built once and cached. registroLocate is a reused buffer that is reset
    // from it on each call.
    if (i.registroVazio.empty()) i.registroVazio = i.RegistroVazio();
    r.assign(i.registroVazio);
    try {
        for (std::size_t k = 0; k < plano.colunas.size(); ++k)
            if (plano.colunas[k]) GravaCampo(*plano.colunas[k], r.data(), valores[k], i.dbf->CodePage(), i.nome);
    } catch (const std::exception&) {
        return TConjuntoDados::Locate(campos, valores);
    }
    std::string chave = i.ChaveDe(*t, r);
    if (plano.prefixo > 0 && static_cast<std::size_t>(plano.prefixo) < chave.size())
        chave.resize(static_cast<std::size_t>(plano.prefixo));
    auto& achados = i.achadosLocate;
    // Matches are collected inside LeIndice. A tag whose order is not byte order returns false,
    // and the records are walked instead.
    const bool emOrdem = LeIndice(t->Arquivo(), [&] {
        achados.clear();
        if (i.OrdemDe(*t) != TOrdemTag::Bytes) return false;
        TPosCdx p;
        // Without a prefix the length test makes this whole-key equality. With a prefix, any key
        // that begins with those bytes is a candidate.
        for (bool ok = t->Busca(chave, 0, p); ok && p.chave.compare(0, chave.size(), chave) == 0 &&
                                              (plano.prefixo > 0 || p.chave.size() == chave.size());
             ok = t->Proximo(p))
            achados.push_back(p);
        return true;
    });
    if (!emOrdem) return TConjuntoDados::Locate(campos, valores);
    auto confere = [&] {
        for (std::size_t k = 0; k < idx.size(); ++k)
            if (!ValoresIguais(LeValor(idx[k]), valores[k])) return false;
        return true;
    };
    for (const auto& achado : achados) {
        // Carrega makes the candidate the current record, which confere then reads. Records that
        // fail to load, are not live, or differ in a column are skipped.
        if (!i.Carrega(achado.rec, false) || !i.Vivo() || !confere()) continue;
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
            // A record is ranked by its active-tag key and then its record number. A record
            // outside the active tag's filter gets an empty key and ranks first, so ties are
            // settled by record number.
            auto ordem = [&](std::uint32_t rec) {
                std::string reg(i.TamReg(), ' ');
                i.dbf->LeRegistros(rec, 1, reg.data());
                return std::make_pair(i.Entra(*i.ativa, reg) ? i.ChaveDe(*i.ativa, reg) : std::string(), rec);
            };
            auto melhorOrdem = ordem(melhor);
            for (const auto& outro : achados) {
                if (outro.rec == achado.rec || !i.Carrega(outro.rec, false) || !i.Vivo() || !confere()) continue;
                auto o = ordem(outro.rec);
                // In a descending active order the larger pair wins.
                if (i.Descendente() ? o > melhorOrdem : o < melhorOrdem) melhor = outro.rec, melhorOrdem = o;
            }
        }
        // The best record is loaded again, since the loop left another one current.
        // SincronizaIndice then aligns the position with the active tag.
        i.Carrega(melhor, false);
        i.eof = i.bof = false;
        i.SincronizaIndice();
        return true;
    }
    i.eof = true;
    return false;
}

// A tag counts as complete under the same rules Locate uses for its candidate tags.
bool TTabela::TagCompleta(const std::string& tag) const {
    auto& i = Aberta(impl_, nomeTabela_);
    for (auto& f : i.cdx)
        if (TTagCdx* t = f->Tag(tag)) return t->chave && !t->filtro && !t->Cabecalho().Unico();
    return false;
}

// An unknown tag or a wrong number of values throws. A nullopt result means the tag cannot answer,
// because it is incomplete, a value does not fit its column, rows are missing or it is not in byte
// order.
std::optional<std::vector<std::uint32_t>> TTabela::RegistrosComChave(const std::string& tag,
                                                                     const std::vector<TValor>& valores) {
    auto& i = Aberta(impl_, nomeTabela_);
    TTagCdx* t = nullptr;
    for (auto& f : i.cdx)
        if ((t = f->Tag(tag))) break;
    if (!t) throw EDbfErro(i.nome + ": índice " + tag + " não encontrado");
    if (!TagCompleta(tag)) return std::nullopt;
    auto campos = t->chave->CamposUsados();
    if (campos.size() != valores.size())
        throw EDbfErro(i.nome + ": o índice " + tag + " lê " + std::to_string(campos.size()) + " colunas");
    std::string r = i.RegistroVazio();
    try {
        for (std::size_t k = 0; k < valores.size(); ++k)
            for (const auto& c : i.dbf->Cabecalho().campos)
                if (c.def.nome == campos[k]) GravaCampo(c, r.data(), valores[k], i.dbf->CodePage(), i.nome);
    } catch (const EDbfErro&) {
        return std::nullopt;
    }
    if (!i.TemTodasAsLinhas(*t)) return std::nullopt;
    std::string chave = i.ChaveDe(*t, r);
    std::vector<std::uint32_t> recs;
    const bool emOrdem = LeIndice(t->Arquivo(), [&] {
        recs.clear();
        if (i.OrdemDe(*t) != TOrdemTag::Bytes) return false;
        TPosCdx p;
        // Only keys that are exactly equal are collected, never prefixes.
        for (bool ok = t->Busca(chave, 0, p); ok && p.chave == chave; ok = t->Proximo(p))
            recs.push_back(p.rec);
        return true;
    });
    if (!emOrdem) return std::nullopt;
    std::vector<std::uint32_t> vivos;
    std::string reg(i.TamReg(), ' ');
    // Records are read raw, without Carrega, so the cursor never moves. Record 0, numbers past the
    // current count and records whose first byte is '*' are dropped.
    std::uint32_t n = i.dbf->AtualizaContagem();
    for (auto rec : recs) {
        if (rec == 0 || rec > n) continue;
        i.dbf->LeRegistros(rec, 1, reg.data());
        if (reg[0] != '*') vivos.push_back(rec);
    }
    return vivos;
}

} // namespace tarvex::dbf
