// TTabela: moves in the physical order or in the active tag's order.
#include "payroll/dbf/TabelaImpl.h"

namespace tarvex::dbf {
namespace fs = std::filesystem;
using namespace detalhe;

// ------------------------------------------------------------------ moves

void TTabela::First() {
    // A pending edit or insert is posted first. The record count is then refreshed and the cached
    // read block dropped, so records appended by others are seen.
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    i.dbf->AtualizaContagem();
    i.InvalidaBloco();
    bool ok;
    if (!i.ativa) {
        // Without an active tag, the scan starts at record 1 and moves forward.
        ok = i.Fisico(1, 1);
    } else {
        i.ExigeTodasAsLinhas(*i.ativa);
        // On a descending tag, the first row in view order is the last entry of the index.
        bool cresc = !i.Descendente();
        ok = LeIndice(i.ativa->Arquivo(),
                      [&] { return i.Indice(cresc ? i.ativa->Primeiro(i.pos) : i.ativa->Ultimo(i.pos), cresc); });
    }
    i.eof = !ok;
    // Bof is set even when a record was found, so an immediate Prior does nothing.
    i.bof = true;
    // Both assignments run only when nothing was found, which leaves no current record.
    if (!ok) i.recno = 0, i.reg.clear();
}

void TTabela::Last() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    i.dbf->AtualizaContagem();
    i.InvalidaBloco();
    bool ok;
    if (!i.ativa) {
        // The count test comes first, so Fisico is never asked for record 0 on an empty table.
        ok = i.dbf->Registros() > 0 && i.Fisico(i.dbf->Registros(), -1);
    } else {
        i.ExigeTodasAsLinhas(*i.ativa);
        bool cresc = !i.Descendente();
        ok = LeIndice(i.ativa->Arquivo(),
                      [&] { return i.Indice(cresc ? i.ativa->Ultimo(i.pos) : i.ativa->Primeiro(i.pos), !cresc); });
    }
    i.bof = !ok;
    // Eof is set after a successful Last, so an immediate Next does nothing.
    i.eof = true;
    if (!ok) i.recno = 0, i.reg.clear();
}

void TTabela::Next() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    // At eof, Next is a no-op and the current record is not re-read.
    if (i.eof) return;
    // The current buffer is saved so a failed step can restore it by swapping.
    i.salvo.assign(i.reg); // kept without a new allocation per step
    std::uint32_t recAtual = i.recno;
    bool ok;
    if (!i.ativa) {
        ok = i.Fisico(i.recno + 1, 1);
    } else {
        // A second run (the file changed meanwhile) steps on from where the first stopped: past
        // entries of deleted records only.
        bool cresc = !i.Descendente();
        // Passo(cresc) steps forward in key order on an ascending tag and backward on a descending
        // one. Either way, that is the next row in view order.
        ok = LeIndice(i.ativa->Arquivo(), [&] { return i.Indice(i.Passo(cresc), cresc); });
    }
    i.bof = false;
    if (!ok) {
        // Eof: the last record stays current, as data sets do.
        i.eof = true;
        i.recno = recAtual;
        i.reg.swap(i.salvo);
    }
}

void TTabela::Prior() {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    // At bof, Prior is a no-op.
    if (i.bof) return;
    i.salvo.assign(i.reg);
    std::uint32_t recAtual = i.recno;
    bool ok;
    if (!i.ativa) {
        // Record 1 has no predecessor, so the physical step is not attempted.
        ok = i.recno > 1 && i.Fisico(i.recno - 1, -1);
    } else {
        bool cresc = !i.Descendente();
        // The direction is the inverse of Next, again adjusted for a descending tag.
        ok = LeIndice(i.ativa->Arquivo(), [&] { return i.Indice(i.Passo(!cresc), !cresc); });
    }
    i.eof = false;
    if (!ok) {
        i.bof = true;
        i.recno = recAtual;
        i.reg.swap(i.salvo);
    }
}

bool TTabela::Eof() const {
    // A table with no open implementation reports both eof and bof.
    return !impl_ || impl_->eof;
}
bool TTabela::Bof() const {
    return !impl_ || impl_->bof;
}

// Counts records whose deletion flag byte is not '*'. The result is cached and reused while the
// physical record count stays at the value it was computed for. An empty table returns 0 without
// reading.
int TTabela::RecordCount() {
    auto& i = Aberta(impl_, nomeTabela_);
    std::uint32_t n = i.dbf->AtualizaContagem();
    if (i.contagemViva >= 0 && i.contagemBase == n) return i.contagemViva;
    std::size_t tam = i.TamReg();
    std::string buf;
    int vivos = 0;
    for (std::uint32_t r = 1; r <= n; r += kRegistrosPorBloco) {
        // The last block is shorter. For example, with 64 records per block and n = 100, the
        // second pass starts at r = 65 and reads k = 36.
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
    // Returns 0 while no record buffer is loaded, even if `recno` holds a stale number.
    return impl_ && !impl_->reg.empty() ? impl_->recno : 0;
}

void TTabela::GoTo(std::uint32_t recno) {
    auto& i = Aberta(impl_, nomeTabela_);
    if (i.estado != TEstado::dsBrowse) Post();
    // A missing record throws before the cursor state changes.
    if (!i.Carrega(recno, false)) throw EDbfErro(i.nome + ": registro " + std::to_string(recno) + " inexistente");
    if (!i.Vivo()) {
        // Before throwing for a deleted record, the cursor is moved to the first row so it does
        // not stay on the deleted one.
        First();
        throw EDbfErro(i.nome + ": registro " + std::to_string(recno) + " excluído");
    }
    i.eof = i.bof = false;
    // Brings the active tag's position in line with the record just loaded, so Next and Prior
    // continue from it.
    i.SincronizaIndice();
}

} // namespace tarvex::dbf
