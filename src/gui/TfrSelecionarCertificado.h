#pragma once
// The certificate selection dialog: the store's certificates in a grid with OK and Cancel.
#include "app/AcoesDadosEmpresa.h"

#include <QDialog>

class QTableWidget;

namespace tarvex::gui {

class TfrSelecionarCertificado : public QDialog {
public:
    TfrSelecionarCertificado(const TListaCertificados& lista, QWidget* pai = nullptr);
    // The row chosen, -1 for none.
    int Selecionado() const;
    QTableWidget* StringGrid1;
};

} // namespace tarvex::gui
