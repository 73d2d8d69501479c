// tarvex: the window, started by the payroll suite as
//   tarvex PASTA_EMPRESA [USUARIO [ATALHO [SELECAO1 ... SELECAO4]]]
#include "app/TCofreSenhas.h"
#include "app/TFormPrincipal.h"
#include "app/TSessao.h"
#include "gui/TPortaUIQt.h"
#include "gui/TfrmeSocial.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication a(argc, argv);
    QApplication::setApplicationName("Tarvex");
    // Qt's own dialogs (file picker, print dialog, Yes/No) in Portuguese, as the rest of the window.
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);
    std::vector<std::string> parametros;
    for (const QString& p : QApplication::arguments().mid(1))
        parametros.push_back(p.toStdString());

    // Unattended runs (scripts, tests): messages on standard error instead of boxes.
    const char* sem = std::getenv("TARVEX_SEM_DIALOGOS");
    tarvex::gui::TPortaUIQt porta(sem && *sem && std::string(sem) != "0");
    tarvex::app::TSessao sessao(porta, tarvex::app::CriaCofreSistema(), tarvex::app::ConfigInicioDoProcesso());
    tarvex::gui::TfrmeSocial janela(sessao, porta);
    if (!janela.Abre(parametros)) return 1;
    janela.show();
    QTimer::singleShot(0, &janela, [&janela] { janela.Ativa(); });
    return QApplication::exec();
}
