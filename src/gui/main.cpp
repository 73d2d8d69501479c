// tarvex: the window, started by the payroll suite as
//   tarvex PASTA_EMPRESA [USUARIO [ATALHO [SELECAO1 ... SELECAO4]]]
#include "app/TCofreSenhas.h"
#include "app/TFormPrincipal.h"
#include "app/TSessao.h"
#include "common/Versao.h"
#include "gui/TPortaUIQt.h"
#include "gui/TfrmeSocial.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kAjuda =
    "Tarvex: cliente eSocial para escritórios de folha de pagamento. A janela gera, assina, valida e\n"
    "transmite os eventos do eSocial a partir das tabelas da folha e registra os retornos no histórico.\n"
    "\n"
    "Uso: tarvex [PASTA_EMPRESA [USUARIO [ATALHO [SELECAO1 [SELECAO2 [SELECAO3 [SELECAO4]]]]]]]\n"
    "\n"
    "A folha de pagamento abre a janela para uma empresa de cada vez.\n"
    "\n"
    "Argumentos:\n"
    "  PASTA_EMPRESA               Pasta da empresa, como a folha a escreve (\\QUIRA\\FIRMA01, procurada sob\n"
    "                              $TARVEX_RAIZ) ou um caminho local (padrão: \\quira\\firma9)\n"
    "  USUARIO                     Nome do operador, mostrado na barra de status\n"
    "  ATALHO                      Número do atalho: 0 (padrão) abre a janela inteira; os outros abrem\n"
    "                              uma tarefa (1 lote de tabelas, 12 consulta de protocolo, 11 e 81 uma\n"
    "                              linha do histórico, 4 a 41 um registro na aba Individual)\n"
    "  SELECAO1                    Código do registro da aba Individual, ou o número da linha do\n"
    "                              histórico (COD_REG) para os atalhos 11 e 81\n"
    "  SELECAO2, SELECAO3, SELECAO4\n"
    "                              Guardadas; nenhuma tarefa as usa\n"
    "\n"
    "Opções:\n"
    "  -h, --help                  Mostra esta ajuda e sai\n"
    "  --versao, --version         Mostra a versão do programa e sai\n"
    "\n"
    "Ambiente:\n"
    "  TARVEX_RAIZ                 Pasta onde ficam as pastas \\QUIRA\\... da folha (padrão: /)\n"
    "  TARVEX_UNIDADE_X            Pasta da unidade X: de um caminho X:\\...\n"
    "  TARVEX_PASTA_INI            Pasta do Tarvex.ini e do eSocialServicos.ini\n"
    "  TARVEX_PASTA_ESQUEMAS       Pasta dos esquemas do eSocial (no lugar das pastas de sempre)\n"
    "  TARVEX_SEM_DIALOGOS         1: as mensagens vão para a saída de erro, sem caixas\n"
    "\n"
    "Códigos de saída: 0 a janela foi fechada; 1 a empresa não pôde ser aberta.\n"
    "O guia do operador explica cada aba e cada mensagem.\n";

// True when the first argument asks for the help or the version: both are answered without a
// display, before the window toolkit starts.
bool RespondeSemJanela(int argc, char** argv) {
    if (argc < 2) return false;
    const std::string a = argv[1];
    if (a == "-h" || a == "--help") {
        std::fputs(kAjuda, stdout);
        return true;
    }
    if (a == "--versao" || a == "--version") {
        std::printf("tarvex %s\n", TARVEX_VERSAO);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (RespondeSemJanela(argc, argv)) return 0;
    QApplication a(argc, argv);
    QApplication::setApplicationName("Tarvex");
    // Qt's own dialogs (file picker, print dialog, Yes/No) in Portuguese, as the rest of the window.
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);
    // No display name: Qt appends it to every window title ("Tarvex - eSocial — Tarvex"); message
    // boxes fall back to the application name.
    // The menu entry's name: desktops match the window to its entry and icon by it.
    QApplication::setDesktopFileName("br.com.tarvex.Tarvex");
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
