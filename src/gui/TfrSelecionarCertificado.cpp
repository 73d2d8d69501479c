/*
 * Builds a modal dialog that lists certificates in a read-only table, one row per
 * TListaCertificados entry. Column titles and widths come from app::ColunasCertificado, and cell
 * texts from app::LinhaCertificado. The caller runs exec() and, on acceptance, uses Selecionado()
 * as an index into the same list it passed in.
 */
#include "gui/TfrSelecionarCertificado.h"

#include "app/AcoesDadosEmpresa.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tarvex::gui {

TfrSelecionarCertificado::TfrSelecionarCertificado(const TListaCertificados& lista, QWidget* pai) : QDialog(pai) {
    setObjectName("frSelecionarCertificado");
    setWindowTitle("Selecionar Certificado");
    auto* v = new QVBoxLayout(this);
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->setVisible(false);
    const auto& colunas = app::ColunasCertificado();
    StringGrid1->setColumnCount(static_cast<int>(colunas.size()));
    StringGrid1->setRowCount(static_cast<int>(lista.size()));
    // Sum of the column widths, used to size the dialog so that all columns fit: widths 100 and
    // 200 give a width of 340.
    int largura = 0;
    for (int j = 0; j < static_cast<int>(colunas.size()); ++j) {
        const auto& c = colunas[static_cast<std::size_t>(j)];
        StringGrid1->setHorizontalHeaderItem(j, new QTableWidgetItem(QString::fromUtf8(c.titulo)));
        StringGrid1->setColumnWidth(j, c.largura);
        largura += c.largura;
    }
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        const auto linha = app::LinhaCertificado(lista[static_cast<std::size_t>(i)]);
        // Cells follow the row's own length, so a row shorter than the column list leaves its
        // trailing cells empty.
        for (int j = 0; j < static_cast<int>(linha.size()); ++j)
            StringGrid1->setItem(i, j,
                                 new QTableWidgetItem(QString::fromStdString(linha[static_cast<std::size_t>(j)])));
    }
    // Preselecting the first row lets OK return it without a click; an empty list leaves
    // currentRow at -1.
    if (!lista.empty()) StringGrid1->selectRow(0);
    v->addWidget(StringGrid1, 1);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
    botoes->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts with the clicked row already current.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    v->addWidget(botoes);
    resize(largura + 40, 320);
}

int TfrSelecionarCertificado::Selecionado() const {
    // The current row, which can be -1 after acceptance when the list was empty.
    return StringGrid1->currentRow();
}

} // namespace tarvex::gui
