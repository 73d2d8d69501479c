#pragma once
// TModeloHistorico: the history grid's model over the history page (TPaginaHistorico): ES_HIST's
// columns, each cell read from the file when it is drawn, refused rows and rows waiting for their
// result in colour, sorting by any column, the row's COD_REG in Qt::UserRole. Recarrega after the
// history changed. Used only from the GUI thread.
#include "app/TPaginaHistorico.h"

#include <QAbstractTableModel>

namespace tarvex::gui {

class TModeloHistorico : public QAbstractTableModel {
public:
    explicit TModeloHistorico(payroll::TDMeSocial& dm, QObject* pai = nullptr);

    // Reads the rows again (keeps the filter and the order). A storage failure leaves the grid
    // empty and raises.
    void Recarrega();
    void DefineFiltro(app::TFiltroHistorico filtro);
    app::TPaginaHistorico& Pagina() { return pagina_; }

    // Row colours: refused, waiting for a result.
    static const QColor& CorRecusado();
    static const QColor& CorPendente();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

private:
    // Cells are read on demand; the page moves its own cursor, hence mutable.
    mutable app::TPaginaHistorico pagina_;
};

} // namespace tarvex::gui
