// The history grid's model.
#include "gui/TModeloHistorico.h"

#include <QBrush>
#include <QColor>

namespace tarvex::gui {

// The model reads everything from the page object held by reference, so dm must outlive the model.
TModeloHistorico::TModeloHistorico(payroll::TDMeSocial& dm, QObject* pai) : QAbstractTableModel(pai), pagina_(dm) {}

const QColor& TModeloHistorico::CorRecusado() {
    // Built once on first use and shared across calls.
    static const QColor c(0xf4, 0xc7, 0xc3);
    return c;
}

const QColor& TModeloHistorico::CorPendente() {
    static const QColor c(0xfc, 0xe8, 0xb2);
    return c;
}

void TModeloHistorico::Recarrega() {
    // If the reload throws, the page is closed and endResetModel still runs before the rethrow.
    // This keeps the reset pair balanced so the views are not left in the middle of a reset.
    beginResetModel();
    try {
        pagina_.Recarrega();
    } catch (...) {
        pagina_.Fecha();
        endResetModel();
        throw;
    }
    endResetModel();
}

void TModeloHistorico::DefineFiltro(app::TFiltroHistorico filtro) {
    // Same pattern as Recarrega: the filter is applied within a reset, and a failure closes the
    // page before the reset ends.
    beginResetModel();
    try {
        pagina_.DefineFiltro(std::move(filtro));
    } catch (...) {
        pagina_.Fecha();
        endResetModel();
        throw;
    }
    endResetModel();
}

int TModeloHistorico::rowCount(const QModelIndex& pai) const {
    // The model is a flat table, so a valid parent has no children.
    return pai.isValid() ? 0 : pagina_.Linhas();
}

int TModeloHistorico::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(pagina_.Colunas().size());
}

QVariant TModeloHistorico::data(const QModelIndex& i, int papel) const {
    // A row beyond Linhas (for example after the page shrank) yields an empty value, not a read
    // past the end.
    if (!i.isValid() || i.row() >= pagina_.Linhas()) return {};
    switch (papel) {
    case Qt::DisplayRole:
        return QString::fromStdString(pagina_.Texto(i.row(), i.column()));
    case Qt::UserRole:
        // The row's record code is given as a qlonglong under UserRole.
        return static_cast<qlonglong>(pagina_.CodReg(i.row()));
    case Qt::BackgroundRole:
        // Refused rows get the red-toned colour and pending rows the yellow-toned one, while
        // accepted rows keep the view's default background.
        switch (pagina_.Situacao(i.row())) {
        case app::TSituacaoHistorico::Recusado:
            return QBrush(CorRecusado());
        case app::TSituacaoHistorico::Pendente:
            return QBrush(CorPendente());
        case app::TSituacaoHistorico::Aceito:
            break;
        }
        return {};
    case Qt::ToolTipRole:
        return QString::fromUtf8(app::NomeSituacao(pagina_.Situacao(i.row())));
    default:
        return {};
    }
}

QVariant TModeloHistorico::headerData(int secao, Qt::Orientation o, int papel) const {
    // Only horizontal display headers come from Colunas. Everything else, including an
    // out-of-range section, falls back to the base class.
    if (papel != Qt::DisplayRole || o != Qt::Horizontal || secao < 0 ||
        secao >= static_cast<int>(pagina_.Colunas().size()))
        return QAbstractTableModel::headerData(secao, o, papel);
    return QString::fromStdString(pagina_.Colunas()[static_cast<std::size_t>(secao)]);
}

// The sort keeps persistent indexes (such as the selection) on the same records. Each index's
// record code is read before Ordena, and LinhaDe then finds its new row. For example, code 57 at
// row 3 can move to row 10. An index that was invalid, or whose code LinhaDe no longer finds (it
// returns a value below 0), becomes an invalid index.
void TModeloHistorico::sort(int coluna, Qt::SortOrder ordem) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList antes = persistentIndexList();
    std::vector<long long> codigos;
    for (const QModelIndex& i : antes)
        codigos.push_back(i.isValid() ? pagina_.CodReg(i.row()) : 0);
    pagina_.Ordena(coluna, ordem == Qt::AscendingOrder);
    QModelIndexList depois;
    for (int k = 0; k < antes.size(); ++k) {
        const int linha = antes[k].isValid() ? pagina_.LinhaDe(codigos[static_cast<std::size_t>(k)]) : -1;
        depois << (linha < 0 ? QModelIndex() : index(linha, antes[k].column()));
    }
    changePersistentIndexList(antes, depois);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace tarvex::gui
