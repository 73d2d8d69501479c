// The history page: rows by record number, filter, order, states and summary.
#include "app/TPaginaHistorico.h"

#include "common/eFuncoeseSocial.h"
#include "payroll/LeituraHistorico.h"
#include "payroll/TDMeSocial.h"
#include "payroll/dbf/Tabela.h"

#include <algorithm>
#include <set>

namespace tarvex::app {

// The receipt is checked first, so a row with both NR_RECIBO and COD_RET counts as Aceito; with
// neither it is Pendente.
TSituacaoHistorico SituacaoDe(const payroll::TLinhaHistorico& linha) {
    if (!TextoVazio(linha.nrRecibo)) return TSituacaoHistorico::Aceito;
    if (!TextoVazio(linha.codRet)) return TSituacaoHistorico::Recusado;
    return TSituacaoHistorico::Pendente;
}

// Pendente breaks to the shared return, which also answers any value outside the three.
const char* NomeSituacao(TSituacaoHistorico s) {
    switch (s) {
    case TSituacaoHistorico::Aceito:
        return "Aceito";
    case TSituacaoHistorico::Recusado:
        return "Recusado";
    case TSituacaoHistorico::Pendente:
        break;
    }
    return "Pendente";
}

TPaginaHistorico::TPaginaHistorico(payroll::TDMeSocial& dm) : dm_(dm) {}
TPaginaHistorico::~TPaginaHistorico() = default;

void TPaginaHistorico::Fecha() {
    // Without a reader, Texto returns blanks and AplicaOrdem falls back to COD_REG. The filter and
    // the chosen order are kept for the next Recarrega.
    leitura_.reset();
    colunas_.clear();
    linhas_.clear();
    eventos_.clear();
    periodos_.clear();
    resumo_ = {};
}

void TPaginaHistorico::Recarrega() {
    // An inactive history dataset empties the page instead of reading.
    if (!dm_.adst_ES_HIST().Active()) {
        Fecha();
        return;
    }
    // The file may have moved (the shared folder's flag): a fresh handle each time.
    leitura_ = payroll::AbreLeituraHistorico(dm_);
    colunas_.clear();
    for (const auto& c : leitura_->Campos())
        colunas_.push_back(c.nome);
    linhas_.clear();
    resumo_ = {};
    // Filled from every row before filtering, so the filter choices list all events and periods,
    // sorted and without repeats, not just the ones shown.
    std::set<std::string> eventos, periodos;
    for (leitura_->First(); !leitura_->Eof(); leitura_->Next()) {
        const payroll::TLinhaHistorico l = payroll::LeLinhaHistorico(*leitura_);
        const std::string periodo = Trim(l.perApur);
        if (!l.evento.empty()) eventos.insert(l.evento);
        if (!periodo.empty()) periodos.insert(periodo);
        const TSituacaoHistorico s = SituacaoDe(l);
        // An empty filter field or an unset situation matches every row.
        if ((!filtro_.evento.empty() && l.evento != filtro_.evento) ||
            (!filtro_.periodo.empty() && periodo != filtro_.periodo) || (filtro_.situacao && s != *filtro_.situacao))
            continue;
        linhas_.push_back({leitura_->RecNo(), l.codReg, s});
        // The summary counts only the rows that pass the filter.
        ++resumo_.enviados;
        switch (s) {
        case TSituacaoHistorico::Aceito:
            ++resumo_.aceitos;
            break;
        case TSituacaoHistorico::Recusado:
            ++resumo_.recusados;
            break;
        case TSituacaoHistorico::Pendente:
            ++resumo_.pendentes;
            break;
        }
    }
    eventos_.assign(eventos.begin(), eventos.end());
    periodos_.assign(periodos.begin(), periodos.end());
    // Reapplied after each reload, so the chosen column survives new filters.
    AplicaOrdem();
}

void TPaginaHistorico::DefineFiltro(TFiltroHistorico filtro) {
    filtro_ = std::move(filtro);
    Recarrega();
}

void TPaginaHistorico::Ordena(int coluna, bool crescente) {
    colunaOrdem_ = coluna;
    crescente_ = crescente;
    AplicaOrdem();
}

void TPaginaHistorico::AplicaOrdem() {
    // A missing reader or an out-of-range column, such as -1, sorts by COD_REG in the chosen
    // direction.
    if (!leitura_ || colunaOrdem_ < 0 || colunaOrdem_ >= static_cast<int>(colunas_.size())) {
        std::stable_sort(linhas_.begin(), linhas_.end(), [&](const TLinha& a, const TLinha& b) {
            return crescente_ ? a.codReg < b.codReg : b.codReg < a.codReg;
        });
        return;
    }
    // The key of each row shown, read once: numbers and dates by value, texts as written.
    const char tipo = leitura_->Campos()[static_cast<std::size_t>(colunaOrdem_)].tipo;
    // Dates compare by their numeric value; every other type not listed compares as text.
    const bool numerica = tipo == 'N' || tipo == 'F' || tipo == 'I' || tipo == 'Y' || tipo == 'B' || tipo == 'D';
    struct TChave {
        double numero = 0;
        std::string texto;
        TLinha linha;
    };
    std::vector<TChave> chaves;
    chaves.reserve(linhas_.size());
    for (const TLinha& l : linhas_) {
        // Each key costs a seek, so keys are read once here instead of inside the comparison.
        VaiPara(l.recno);
        TChave c{0, {}, l};
        const dbf::TCampo campo = leitura_->Campo(colunaOrdem_);
        if (tipo == 'D')
            c.numero = campo.AsDateTime().Valor();
        else if (numerica)
            c.numero = campo.AsFloat();
        else
            c.texto = campo.AsString();
        chaves.push_back(std::move(c));
    }
    // Equal keys keep COD_REG order, in either direction.
    std::sort(chaves.begin(), chaves.end(), [&](const TChave& a, const TChave& b) {
        // Example, descending, with keys 5, 5, 3 and COD_REG 9, 2, 4: the result is (5,2), (5,9),
        // (3,4), because ties go by ascending COD_REG.
        if (numerica ? a.numero != b.numero : a.texto != b.texto) {
            const bool menor = numerica ? a.numero < b.numero : a.texto < b.texto;
            return crescente_ ? menor : !menor;
        }
        return a.linha.codReg < b.linha.codReg;
    });
    // chaves holds one entry per shown row, so overwriting linhas_ in place keeps its size.
    for (std::size_t i = 0; i < chaves.size(); ++i)
        linhas_[i] = chaves[i].linha;
}

void TPaginaHistorico::VaiPara(std::uint32_t recno) {
    // After the reload loop the reader sits at Eof. The Eof test forces a GoTo even when RecNo
    // already matches.
    if (leitura_->RecNo() != recno || leitura_->Eof()) leitura_->GoTo(recno);
}

std::string TPaginaHistorico::Texto(int linha, int coluna) {
    // An out-of-range cell or a closed page gives an empty string.
    if (!leitura_ || linha < 0 || linha >= Linhas() || coluna < 0 || coluna >= static_cast<int>(colunas_.size()))
        return {};
    try {
        VaiPara(linhas_[static_cast<std::size_t>(linha)].recno);
        return leitura_->Campo(coluna).AsString();
    } catch (const std::exception&) {
        // A row removed by another program since the list was read: blank until the next reload.
        return {};
    }
}

// Linear search; -1 when the record is filtered out or absent.
int TPaginaHistorico::LinhaDe(long long codReg) const {
    for (std::size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].codReg == codReg) return static_cast<int>(i);
    return -1;
}

std::string TPaginaHistorico::LinhaResumo() const {
    return "Enviados: " + std::to_string(resumo_.enviados) + "   Aceitos: " + std::to_string(resumo_.aceitos) +
           "   Recusados: " + std::to_string(resumo_.recusados) + "   Pendentes: " + std::to_string(resumo_.pendentes);
}

} // namespace tarvex::app
