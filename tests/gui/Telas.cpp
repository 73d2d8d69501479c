// tarvex-telas: opens the window on a company as tarvex does and saves a PNG of every page (and of
// the inner tabs of the "  Eventos   " page, the wait dialog and the certificate selection dialog)
// into a folder.  tarvex-telas SAIDA PASTA_EMPRESA [USUARIO [ATALHO ...]]
#include "app/TSessao.h"
#include "gui/TPortaUIQt.h"
#include "gui/TfrSelecionarCertificado.h"
#include "gui/TfrmeSocial.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>

#include <iostream>

using namespace tarvex;

namespace {

// Runs a local event loop for ms milliseconds, so pending paint and layout events get processed
// while the caller waits.
void Espera(int ms) {
    QEventLoop l;
    QTimer::singleShot(ms, &l, &QEventLoop::quit);
    l.exec();
}

// Waits 150 ms before grabbing, so a tab switch or a newly shown widget is painted first. A failed
// save is only reported on stderr and the run goes on.
void Salva(QWidget* w, const QString& arquivo) {
    Espera(150);
    if (!w->grab().save(arquivo))
        std::cerr << "falha ao salvar " << arquivo.toStdString() << "\n";
    else
        std::cout << arquivo.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    QApplication a(argc, argv);
    const QStringList args = QApplication::arguments();
    // Both the output folder and the company folder are required; a usage error exits with 2.
    if (args.size() < 3) {
        std::cerr << "uso: tarvex-telas SAIDA PASTA_EMPRESA [USUARIO [ATALHO ...]]\n";
        return 2;
    }
    const QString saida = args[1];
    // The mkpath result is not checked; if the folder cannot be made, each later save reports its
    // own failure.
    QDir().mkpath(saida);
    std::vector<std::string> parametros;
    // Everything from the company folder on goes to Abre. For example, "tarvex-telas out emp u 81"
    // gives {"emp", "u", "81"}.
    for (const QString& p : args.mid(2))
        parametros.push_back(p.toStdString());

    // The same porta serves the session and the window, and later supplies the wait dialog that is
    // captured.
    gui::TPortaUIQt porta(true);
    app::TSessao sessao(porta, app::CriaCofreAusente(), app::ConfigInicioDoProcesso());
    gui::TfrmeSocial janela(sessao, porta);
    if (!janela.Abre(parametros)) return 1;
    // A fixed size gives every image the same dimensions.
    janela.resize(1366, 728);
    janela.show();
    janela.Ativa();
    // Some lines in the memos, so the pages show how they look in use; an automatic query (shortcut
    // 81) has filled them already with the real exchange.
    sessao.form.validacoes.Linhas = {"", "Evento:S-1000 Informações do Empregador CNAE não informado"};
    // The sample XML is set only when the memo is empty, so content from an automatic query is
    // kept.
    if (sessao.form.xmlEnviado.empty())
        sessao.form.xmlEnviado = {
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
            "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v02_04_02\">",
            "<evtInfoEmpregador Id=\"ID1123456780000002024051010101000001\"><ideEvento><tpAmb>2</tpAmb>"
            "<procEmi>1</procEmi><verProc>1.0</verProc></ideEvento><ideEmpregador><tpInsc>1</tpInsc>"
            "<nrInsc>12345678</nrInsc></ideEmpregador></evtInfoEmpregador></eSocial>"};
    if (sessao.form.xmlRecebido.empty())
        sessao.form.xmlRecebido = {"<retornoEnvioLoteEventos><status><cdResposta>201</cdResposta>"
                                   "<descResposta>Lote recebido com sucesso.</descResposta></status>"
                                   "</retornoEnvioLoteEventos>"};
    if (sessao.form.retornoEnvio.empty())
        sessao.form.retornoEnvio = {"Código Retorno: 201", "Mensagem: Lote recebido com sucesso."};
    // These run after the form fields above are set, so the pages drawn below show them.
    janela.AplicaModelo();
    janela.MostraXmls();

    // For example, iAtalho 81 gives "SAIDA/atalho81-".
    const QString prefixo = saida + "/atalho" + QString::fromStdString(std::to_string(sessao.form.iAtalho)) + "-";
    for (int i = 0; i < janela.PageControl1->count(); ++i) {
        // Page 0 is not grabbed on its own. Instead, each visible inner tab is saved as
        // pagina0-abaJ, with J the tab's index, so hidden tabs leave gaps in the numbering.
        if (i == 0) {
            for (int j = 0; j < janela.PagCont_Eventos->count(); ++j) {
                if (!janela.PagCont_Eventos->isTabVisible(j)) continue;
                janela.PagCont_Eventos->setCurrentIndex(j);
                Salva(&janela, prefixo + QString("pagina0-aba%1.png").arg(j));
            }
            continue;
        }
        janela.PageControl1->setCurrentIndex(i);
        Salva(&janela, prefixo + QString("pagina%1.png").arg(i));
        // On these pages, tab 0 of the first inner QTabWidget is already in the page image, so the
        // loop starts at 1. The tab is then reset to 0.
        if (i == 2 || i == 3) {
            // The text and rendered views of the XML pages too.
            auto* abas = janela.PageControl1->widget(i)->findChild<QTabWidget*>();
            for (int j = 1; abas && j < abas->count(); ++j) {
                abas->setCurrentIndex(j);
                Salva(&janela, prefixo + QString("pagina%1-vista%2.png").arg(i).arg(j));
            }
            if (abas) abas->setCurrentIndex(0);
        }
    }
    janela.PageControl1->setCurrentIndex(0);
    // The dialog is cleared and filled with sample lines, one of them empty, and its close button
    // is enabled. Then only the dialog widget is grabbed, not the main window.
    porta.AguardeLimpa();
    porta.AguardeMostra();
    porta.AguardeAdiciona("Validando campos");
    porta.AguardeAdiciona("Evento:S-1000 Informações do Empregador");
    porta.AguardeAdiciona("");
    porta.AguardeAdiciona("Consultando protocolo:1.2.201912.0000000000000000001");
    porta.AguardeAdiciona("Consultando Tentativa:  3");
    porta.AguardeHabilitaFechar(true);
    Salva(&porta.Aguarde(), prefixo + "aguarde.png");
    porta.AguardeEsconde();
    // One certificate is filled in, so the selection dialog has a row to show.
    TListaCertificados lista(1);
    lista[0].NumeroSerie = "1A2B3C";
    lista[0].RazaoSocial = "EMPRESA EXEMPLO LTDA";
    lista[0].CNPJ = "12345678000195";
    lista[0].Certificadora = "AC TESTE";
    lista[0].DataVenc = TDateTime::Data(2029, 9, 9);
    gui::TfrSelecionarCertificado dlg(lista, &janela);
    dlg.show();
    Salva(&dlg, prefixo + "certificado.png");
    // The exit code is 0 even if some saves failed, because Salva only reports failures.
    janela.close();
    return 0;
}
