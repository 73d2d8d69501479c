#pragma once
// The main window (TfrmeSocial): the pages of PageControl1, the "  Eventos   " tabs, the
// "Dados Adicionais" panel and the status bar, every widget named after its control. It binds the
// widgets to its own model of the operator's choices (TModeloSelecao) and to what the session shows
// (LeModelo: widgets -> models before an action; AplicaModelo: models -> widgets after it), hands
// the run a request built from its choices and forwards the other clicks to the session; it holds
// no business rule and reaches the company's data only through the session.
// Used only from the GUI thread; the session and the port must outlive it.
#include "app/TSessao.h"
#include "gui/TModeloHistorico.h"
#include "gui/TModeloSelecao.h"
#include "gui/TPortaUIQt.h"

#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTextBrowser;
class QTreeWidget;
class QWidget;

namespace tarvex::gui {

class TfrmeSocial : public QMainWindow {
public:
    // The entry of the printer list that prints into a PDF file.
    static constexpr const char* kImpressoraPdf = "Arquivo PDF";

    TfrmeSocial(app::TSessao& sessao, TPortaUIQt& porta, QWidget* pai = nullptr);
    ~TfrmeSocial() override;

    // Start-up with the command-line parameters: the company opened (false: the program must end).
    bool Abre(const std::vector<std::string>& parametros);
    // First activation (after the window is shown).
    void Ativa();

    void LeModelo();
    void AplicaModelo();
    // The XML views: scratch copies, trees and rendered views of Memo_Envio and Memo_Retorno.
    void MostraXmls();

    // The operator's choices as the widgets hold them.
    TModeloSelecao modelo;
    // Where "Arquivo PDF" prints; empty: a file dialog asks.
    std::string arquivoPdf;
    // Asks the certificate password or PIN at start-up; replaceable by tests.
    std::function<void(app::TFormDadosEmpresa&)> pedeSenha;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Monta();
    QWidget* PaginaEventos();
    QWidget* AbaTabelas();
    QWidget* AbaNaoPeriodicos();
    QWidget* AbaPeriodicos();
    QWidget* AbaIndividual();
    QWidget* AbaConsultaProtocolo();
    QWidget* AbaExclusao();
    QWidget* AbaEnvioLote();
    QWidget* PaginaXml(bool envio);
    QWidget* PaginaConsultaStatus();
    QWidget* PaginaDadosEmpresa();
    QWidget* PaginaValidacoes();
    QWidget* PaginaConferencia();
    QWidget* PainelDadosAdicionais();

    QCheckBox* Caixa(QWidget* pai, const char* nome, const char* titulo, bool habilitadaProjeto = true,
                     bool visivelProjeto = true);
    QLineEdit* Edit(QWidget* pai, const char* nome, std::string* campo, bool somenteLeitura = false);
    void Executa(const std::function<void()>& acao);
    // Password widget <-> model.
    void Senha(bool paraModelo);
    // The history tab: the grid read again, the filter's lists, the summary line, the current row
    // (the one chosen, else the last) selected.
    void AtualizaHistorico();
    void FiltraHistorico();
    void PreencheConferencia();
    void PosicionaHistorico();
    void PageControl1Change(int pagina);
    void Imprimir();
    void EscolhePFX();
    void EscolheDaStore();

    app::TSessao& sessao_;
    app::TFormPrincipal& f_;
    TPortaUIQt& porta_;
    bool ocupado_ = false;
    bool aplicando_ = false;
    bool historicoAjustado_ = false; // the history grid's columns fitted to their texts once

    struct TCaixa {
        QCheckBox* w;
        std::string nome;
        bool habilitadaProjeto;
        bool familiaTabelas; // a table box: one family stays ticked
    };
    struct TEdit {
        QLineEdit* w;
        std::string* campo;
    };
    std::vector<TCaixa> caixas_;
    std::vector<TEdit> edits_;

public:
    // Widgets the tests and the screenshots reach by name are found with findChild; these are the
    // ones the binding code needs.
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PagCont_Eventos = nullptr;
    QGroupBox* rdgOperacao = nullptr;
    QGroupBox* rdgGrupo = nullptr;
    std::vector<QRadioButton*> radiosOperacao, radiosGrupo;
    QGroupBox* Panel_DadosAdicionais = nullptr;
    QPushButton* btnGerar = nullptr;
    QLabel* labelEmpresa = nullptr;
    QLabel* label_mes = nullptr;
    std::vector<QLabel*> StatusBar;
    QPlainTextEdit *mmoRet = nullptr, *Memo_Envio = nullptr, *Memo_Retorno = nullptr;
    QPlainTextEdit *mConsultaRetorno = nullptr, *mmoStatus = nullptr, *memo_Validacoes = nullptr;
    QTreeWidget *TreeView_Envio = nullptr, *TreeView_Retorno = nullptr;
    QTextBrowser *WebBrowserEnvio = nullptr, *WebBrowserRetorno = nullptr;
    // The history grids (the history tab's, filtered, and the "Conferência" page's) over their
    // models; the history tab's filter and summary line above its grid.
    QTableView *DBGrid3 = nullptr, *DBGrid_Historico = nullptr;
    TModeloHistorico *modeloHistorico = nullptr, *modeloConferencia = nullptr;
    QComboBox *cbFiltroEvento = nullptr, *cbFiltroPeriodo = nullptr, *cbFiltroSituacao = nullptr;
    QLabel* lbResumoHistorico = nullptr;
    QTableWidget* DBGrid_Envio = nullptr;
    QTableWidget *dbGridAuxiliar = nullptr, *dbGridAuxiliar2 = nullptr;
    QComboBox *ComboBox1 = nullptr, *cVersaoWebService = nullptr, *cbSSLType = nullptr, *cbEvento = nullptr;
    QLineEdit* eCertificadoSenha = nullptr;
    QLabel* lbSchemas = nullptr;
    QWidget *pnReciboExclusao = nullptr, *btnProcessaRetorno = nullptr, *btnLer = nullptr;
    QLineEdit* edt_Evento_Individual_Descricao = nullptr;
};

} // namespace tarvex::gui
