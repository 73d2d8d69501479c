/*
 * Builds the main eSocial window and keeps its widgets in step with the session's form model f_
 * and the selection model modelo. Widgets are built once in Monta; check boxes and bound edits are
 * recorded in caixas_ and edits_ as they are made, so LeModelo copies widget state into the models
 * and AplicaModelo copies it back. Every button action goes through Executa: read the widgets, run
 * the action, report errors, apply the models. The ocupado_ and aplicando_ flags stop reentrant
 * actions and keep signals fired during an apply from starting work.
 */
#include "gui/TfrmeSocial.h"

#include "app/AcoesDadosEmpresa.h"
#include "app/ConfiguraComponente.h"
#include "app/Visoes.h"
#include "common/SenhaProtegida.h"
#include "gui/ImpressoraQt.h"
#include "gui/TfrSelecionarCertificado.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace tarvex::gui {

using app::TAbaEventos;
using app::TControlesEventos;

namespace {

// Every model string shown in a widget passes through Q as UTF-8; S goes back through toStdString,
// which yields UTF-8.
QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QString& s) {
    return s.toStdString();
}

// Object names of the event tabs, indexed like TAbaEventos. PaginaEventos assigns them in this
// order, so the array and the tab order must stay aligned.
const char* const kNomesAbas[app::kNumAbasEventos] = {
    "tsTabelas", "tsNaoPeriodicos", "tsPeriodicos", "tsIndividual", "tsConsultaProtocolo", "tsExclusao", "tsEnvioLote"};

// A read-only, unwrapped text panel. fixo picks the system fixed-width font, and a nonzero pontos
// then changes only the size of whichever font is set.
QPlainTextEdit* Memo(QWidget* pai, const char* nome, bool fixo = false, int pontos = 0) {
    auto* m = new QPlainTextEdit(pai);
    m->setObjectName(nome);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (fixo) m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (pontos) {
        QFont f = m->font();
        f.setPointSize(pontos);
        m->setFont(f);
    }
    return m;
}

// Skips setPlainText when the text is unchanged, so a memo reapplied on every AplicaModelo keeps
// its scroll position and cursor.
void DefineLinhas(QPlainTextEdit* m, const app::TLinhas& linhas) {
    const QString t = Q(app::JuntaLinhas(linhas));
    if (m->toPlainText() != t) m->setPlainText(t);
}

// Read-only, whole rows, one at a time, compact rows without numbers.
void ComoGrade(QTableView* g, const char* nome) {
    g->setObjectName(nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->setVisible(false);
}

QTableWidget* Grade(QWidget* pai, const char* nome) {
    auto* g = new QTableWidget(pai);
    ComoGrade(g, nome);
    return g;
}

// A grid over a model, sorted by a click on a column's title.
QTableView* GradeModelo(QWidget* pai, const char* nome, QAbstractItemModel* modelo) {
    auto* g = new QTableView(pai);
    ComoGrade(g, nome);
    g->setModel(modelo);
    g->horizontalHeader()->setSortIndicatorShown(true);
    // Sort column -1 shows the rows in the model's own order until a title is clicked;
    // setSortingEnabled then routes clicks to the model's sort.
    g->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    g->setSortingEnabled(true);
    return g;
}

// A filter list: "Todos" (no value) first, then the values; the current choice kept.
void PreencheFiltro(QComboBox* c, const std::vector<std::string>& valores) {
    const QString atual = c->currentIndex() > 0 ? c->currentText() : QString();
    QStringList itens{"Todos"};
    for (const auto& v : valores)
        itens << Q(v);
    QStringList antes;
    for (int i = 0; i < c->count(); ++i)
        antes << c->itemText(i);
    // An identical list is left alone, so the combo keeps its state and emits nothing.
    if (antes == itens) return;
    // Blocked so that clearing and refilling do not run FiltraHistorico through
    // currentIndexChanged.
    const QSignalBlocker bloqueio(c);
    c->clear();
    c->addItems(itens);
    const int i = atual.isEmpty() ? 0 : static_cast<int>(itens.indexOf(atual));
    if (i < 0) {
        // The value left the history: the list shows it still, so what is filtered stays visible.
        c->addItem(atual);
        c->setCurrentIndex(c->count() - 1);
    } else {
        c->setCurrentIndex(i);
    }
}

QPushButton* Botao(QWidget* pai, const char* nome, const char* titulo) {
    auto* b = new QPushButton(QString::fromUtf8(titulo), pai);
    b->setObjectName(nome);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

// Rebuilds the tree from a flat list in document order, where nivel is each node's depth and pilha
// holds the open ancestors. Levels 0, 1, 1, 0 give root A with children B and C, then a second
// root D. A node deeper than the stack is attached to the last item.
void PreencheArvore(QTreeWidget* arvore, const std::vector<app::TNoArvore>& nos) {
    // Updates are off during the rebuild, so a large tree paints once.
    arvore->setUpdatesEnabled(false);
    arvore->clear();
    std::vector<QTreeWidgetItem*> pilha;
    for (const auto& n : nos) {
        const auto nivel = static_cast<std::size_t>(n.nivel);
        if (pilha.size() > nivel) pilha.resize(nivel);
        QTreeWidgetItem* item = pilha.empty() ? new QTreeWidgetItem(arvore) : new QTreeWidgetItem(pilha.back());
        item->setText(0, Q(n.texto));
        pilha.push_back(item);
    }
    arvore->expandAll();
    arvore->setUpdatesEnabled(true);
    if (arvore->topLevelItemCount() > 0) arvore->setCurrentItem(arvore->topLevelItem(0));
}

void PreencheGrade(QTableWidget* g, const std::vector<std::string>& colunas,
                   const std::vector<std::vector<std::string>>& linhas) {
    g->setUpdatesEnabled(false);
    // clear() also drops the header labels, which are set again below.
    g->clear();
    g->setColumnCount(static_cast<int>(colunas.size()));
    g->setRowCount(static_cast<int>(linhas.size()));
    QStringList t;
    for (const auto& c : colunas)
        t << Q(c);
    g->setHorizontalHeaderLabels(t);
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i)
        for (int j = 0; j < static_cast<int>(linhas[static_cast<std::size_t>(i)].size()); ++j)
            g->setItem(i, j, new QTableWidgetItem(Q(linhas[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])));
    g->resizeColumnsToContents();
    g->setUpdatesEnabled(true);
}

} // namespace

TfrmeSocial::TfrmeSocial(app::TSessao& sessao, TPortaUIQt& porta, QWidget* pai)
    : QMainWindow(pai), sessao_(sessao), f_(sessao.form), porta_(porta) {
    setObjectName("frmeSocial");
    setWindowTitle("Tarvex - eSocial");
    // From here on the port's boxes and wait dialog belong to this window.
    porta_.DefinePai(this);
    Monta();
    // The generation and query flows call MostraXmls back during a run; the destructor clears both
    // callbacks before the window goes away.
    sessao_.geracao.MostraXmls = [this] { MostraXmls(); };
    sessao_.consulta.MostraXmls = [this] { MostraXmls(); };
    // Asked for the password while sessao_.Abre runs. An empty certificate path means a token, so
    // the prompt asks for its PIN. Unattended mode and Cancel leave the stored password as it was.
    pedeSenha = [this](app::TFormDadosEmpresa& d) {
        if (porta_.semDialogos) return;
        const bool token = d.edtCertificadoDiretorio.empty();
        bool ok = false;
        const QString s = QInputDialog::getText(this, "Certificado",
                                                token ? "PIN do token:" : "Senha do certificado:", QLineEdit::Password,
                                                QString(), &ok);
        if (!ok) return;
        std::string texto = S(s);
        d.eCertificadoSenha.Define(texto);
        // The local copy goes to ApagaTexto once Define has taken it, the same sequence Senha
        // uses.
        ApagaTexto(texto);
    };
}

TfrmeSocial::~TfrmeSocial() {
    sessao_.geracao.MostraXmls = nullptr;
    sessao_.consulta.MostraXmls = nullptr;
    // The port outlives the window: it takes its wait dialog back and shows later boxes unparented.
    porta_.DefinePai(nullptr);
}

QCheckBox* TfrmeSocial::Caixa(QWidget* pai, const char* nome, const char* titulo, bool habilitadaProjeto,
                              bool visivelProjeto) {
    auto* c = new QCheckBox(QString::fromUtf8(titulo), pai);
    c->setObjectName(nome);
    // A box whose event has no builder yet stays disabled.
    const auto caixas = app::CaixasEventos();
    const auto evento =
        std::find_if(caixas.begin(), caixas.end(), [&](const app::TCaixaEvento& e) { return e.caixa == nome; });
    if (evento != caixas.end() && !evento->temBuilder) habilitadaProjeto = false;
    // So does a family of the batch tab.
    for (const auto& f : app::FamiliasLote())
        if (f.caixa == nome && !f.temBuilder) habilitadaProjeto = false;
    c->setEnabled(habilitadaProjeto);
    c->setVisible(visivelProjeto);
    if (!visivelProjeto) c->setProperty("ocultaProjeto", true);
    // The stored flag is the one left after the builder checks, so AplicaModelo never enables a
    // box whose event or batch family lacks a builder. familiaTabelas marks the boxes that
    // PainelDadosAdicionais ties to the one-family rule.
    caixas_.push_back({c, nome, habilitadaProjeto, evento != caixas.end() && evento->familiaTabelas});
    return c;
}

// With campo given, the edit is bound: LeModelo writes its text into *campo unless it is
// read-only, and AplicaModelo writes *campo back. With campo null it is only a widget that code
// finds by object name.
QLineEdit* TfrmeSocial::Edit(QWidget* pai, const char* nome, std::string* campo, bool somenteLeitura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(somenteLeitura);
    if (campo) edits_.push_back({e, campo});
    e->setProperty("somenteLeitura", somenteLeitura);
    return e;
}

void TfrmeSocial::Monta() {
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(4, 4, 4, 0);
    v->setSpacing(4);

    // Header strip.
    auto* cab = new QHBoxLayout;
    labelEmpresa = new QLabel(central);
    labelEmpresa->setObjectName("labelEmpresa");
    label_mes = new QLabel(central);
    label_mes->setObjectName("label_mes");
    QFont fc = labelEmpresa->font();
    fc.setBold(true);
    fc.setPointSize(fc.pointSize() + 2);
    labelEmpresa->setFont(fc);
    label_mes->setFont(fc);
    cab->addWidget(labelEmpresa, 1);
    cab->addWidget(label_mes);
    v->addLayout(cab);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName("PageControl1");
    // The indices compared elsewhere, app::pgConsultaStatus, app::pgConferencia and
    // f_.janela.PageControl1, are positions in this list, so the page order must stay.
    PageControl1->addTab(PaginaEventos(), "  Eventos   ");
    auto* pRet = new QWidget;
    pRet->setObjectName("tsRetornoEnvio");
    auto* lRet = new QVBoxLayout(pRet);
    mmoRet = Memo(pRet, "mmoRet", true);
    lRet->addWidget(mmoRet);
    PageControl1->addTab(pRet, "  Dados de Retorno Envio");
    PageControl1->addTab(PaginaXml(true), "  XML de Envio   ");
    PageControl1->addTab(PaginaXml(false), "  XML Retorno  ");
    PageControl1->addTab(PaginaConsultaStatus(), "  Consulta Status   ");
    PageControl1->addTab(PaginaDadosEmpresa(), "Dados da Empresa");
    PageControl1->addTab(PaginaValidacoes(), "Validações");
    PageControl1->addTab(PaginaConferencia(), "Conferência");
    v->addWidget(PageControl1, 1);
    v->addWidget(PainelDadosAdicionais());
    setCentralWidget(central);

    auto* barra = new QStatusBar(this);
    barra->setObjectName("StatusBar1");
    // Seven panels with these minimum widths, the last taking the spare width. AplicaModelo copies
    // f_.StatusBar into them by position, stopping at the shorter of the two lists.
    const int larguras[7] = {10, 260, 120, 200, 110, 90, 220};
    for (int i = 0; i < 7; ++i) {
        auto* p = new QLabel(barra);
        p->setObjectName(QString("StatusBar%1").arg(i));
        p->setMinimumWidth(larguras[i]);
        p->setFrameShape(QFrame::StyledPanel);
        barra->addWidget(p, i == 6 ? 1 : 0);
        StatusBar.push_back(p);
    }
    setStatusBar(barra);

    // Page changes made by AplicaModelo itself are skipped here, since it sets the caption on its
    // own.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (!aplicando_) PageControl1Change(i);
    });
    // Opening the protocol query tab reloads the history.
    connect(PagCont_Eventos, &QTabWidget::currentChanged, this, [this](int i) {
        if (!aplicando_ && i == static_cast<int>(TAbaEventos::ConsultaProtocolo)) AtualizaHistorico();
    });

    // Fits 1366x768 with the task bar; scales with the screen's device pixel ratio through Qt.
    resize(1300, 720);
    setMinimumSize(1000, 600);
}

QWidget* TfrmeSocial::PaginaEventos() {
    auto* p = new QWidget;
    p->setObjectName("tsEventos");
    auto* v = new QVBoxLayout(p);
    auto* topo = new QHBoxLayout;

    rdgOperacao = new QGroupBox("  Operação:  ", p);
    rdgOperacao->setObjectName("rdgOperacao");
    auto* lo = new QHBoxLayout(rdgOperacao);
    const char* itensOp[] = {"Inclusão", "Alteração", "Exclusão"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(itensOp[i]), rdgOperacao);
        r->setObjectName(QString("rdgOperacao_%1").arg(i));
        lo->addWidget(r);
        radiosOperacao.push_back(r);
    }
    // A radio's index is the value of modelo.rdgOperacao: 0 Inclusão, 1 Alteração, 2 Exclusão.
    radiosOperacao[0]->setChecked(true);
    topo->addWidget(rdgOperacao);

    rdgGrupo = new QGroupBox("  Grupo  ", p);
    rdgGrupo->setObjectName("rdgGrupo");
    auto* lg = new QHBoxLayout(rdgGrupo);
    const char* itensGr[] = {"Iniciais ou Tabelas ", "Não periódicos", "Periódicos."};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(itensGr[i]), rdgGrupo);
        r->setObjectName(QString("rdgGrupo_%1").arg(i));
        lg->addWidget(r);
        radiosGrupo.push_back(r);
    }
    radiosGrupo[0]->setChecked(true);
    rdgGrupo->setEnabled(false);
    rdgGrupo->setVisible(false); // set by code only
    topo->addWidget(rdgGrupo);
    topo->addStretch(1);
    v->addLayout(topo);

    PagCont_Eventos = new QTabWidget(p);
    PagCont_Eventos->setObjectName("PagCont_Eventos");
    QWidget* abas[] = {AbaTabelas(),           AbaNaoPeriodicos(), AbaPeriodicos(), AbaIndividual(),
                       AbaConsultaProtocolo(), AbaExclusao(),      AbaEnvioLote()};
    // Tab i comes from abas[i] and is named kNomesAbas[i], so its index is the TAbaEventos value
    // that LeModelo and AplicaModelo cast to and from.
    for (int i = 0; i < app::kNumAbasEventos; ++i) {
        abas[i]->setObjectName(kNomesAbas[i]);
        PagCont_Eventos->addTab(abas[i], QString::fromUtf8(app::TituloAba(static_cast<TAbaEventos>(i))));
    }
    v->addWidget(PagCont_Eventos, 1);
    return p;
}

QWidget* TfrmeSocial::AbaTabelas() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->addWidget(Caixa(p, "cbS1000", "Informações do Empregador (S-1000)"), 0, 0);
    g->addWidget(Caixa(p, "chkS1000Excluir", "Excluir S1000"), 0, 1);
    g->addWidget(
        Caixa(p, "cbS1005", "Tabela de Estabelecimentos, Obras ou Unidades de Órgãos Públicos (S-1005)", false), 1, 0);
    g->addWidget(Caixa(p, "cbS1010", "Tabela de Rubricas (S-1010)"), 2, 0);
    auto* faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel("De:", p));
    faixa->addWidget(Edit(p, "edt_Rub_ini", nullptr));
    faixa->addWidget(new QLabel("Até:", p));
    faixa->addWidget(Edit(p, "edt_Rub_fim", nullptr));
    faixa->addStretch(1);
    g->addLayout(faixa, 2, 1);
    g->addWidget(Caixa(p, "cbS1020", "Tabela de Lotações Tributárias (S-1020)", false), 3, 0);
    g->addWidget(Caixa(p, "cbS1030", "Tabela de Cargos/Empregos Públicos (S-1030)", false), 4, 0);
    g->addWidget(Caixa(p, "cbS1050", "Tabela de Horários/Turnos de Trabalho (S-1050)", false), 5, 0);
    g->addWidget(Caixa(p, "cbS1070", "Tabela de Processos (S-1070)"), 6, 0);
    // Disabled and hidden; the box also carries the ocultaProjeto property.
    g->addWidget(Caixa(p, "cCadastroInicial", "Cadastramento Inicial do Vínculo (S-2200)", false, false), 7, 0);
    g->setRowStretch(8, 1);
    g->setColumnStretch(2, 1);
    return p;
}

QWidget* TfrmeSocial::AbaNaoPeriodicos() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(
        Caixa(p, "cbS2200", "S-2200 - Cadastramento Inicial do Vínculo e Admissão/Ingresso de Trabalhador", false));
    v->addWidget(Caixa(p, "cbS2230", "S-2230 - Afastamento Temporário", false));
    v->addWidget(Caixa(p, "cbS2300", "S-2300 - Trabalhador Sem Vínculo - Início (Autônomos/Dirigentes etc)"));
    v->addStretch(1);
    return p;
}

QWidget* TfrmeSocial::AbaPeriodicos() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->addWidget(Caixa(p, "cbS1200", "S-1200 - Remuneração de trabalhador vinculado ao RGPS", false, false), 0, 0);
    g->addWidget(Caixa(p, "cbS1210", "S-1210 - Pagamentos de Rendimentos do Trabalho", false, false), 0, 1);
    g->addWidget(Caixa(p, "cbS1295", "S-1295 - Solicitação de Totalização para Pagamento em Contingência"), 1, 0);
    auto* motivo = new QHBoxLayout;
    motivo->addWidget(new QLabel("Motivo Fechamento Contigência:", p));
    // LeModelo copies this text into modelo before each action.
    motivo->addWidget(Edit(p, "edtMotivoS1295", &modelo.edtMotivoS1295), 1);
    g->addLayout(motivo, 1, 1);
    auto* reabre = Caixa(p, "cbS1298", "S-1298 - Reabertura dos Eventos Periódicos");
    auto* fecha = Caixa(p, "cbS1299", "S-1299 - Fechamento dos Eventos Periódicos");
    g->addWidget(reabre, 2, 0);
    g->addWidget(fecha, 3, 0);
    // The reopening and the closing ask before they are ticked, for the payroll month; No unticks.
    for (const auto& [caixa, codigo] : {std::pair{reabre, "S-1298"}, std::pair{fecha, "S-1299"}})
        connect(caixa, &QCheckBox::clicked, this, [this, nome = S(caixa->objectName()), codigo] {
            // Running as an action first reads the click into modelo. If the confirmation is
            // declined, AplicaModelo at the end of Executa unticks the widget again.
            Executa([&] {
                if (modelo.Marcada(nome) && !app::ConfirmaMarcacao(porta_, codigo, f_.mesFolha))
                    modelo.caixas[nome] = false;
            });
        });
    auto* opcoes = new QGroupBox(p);
    opcoes->setObjectName("gbFechamento");
    auto* lo = new QVBoxLayout(opcoes);
    // cb_Renum and cb_Pgto start ticked in modelo, so the first AplicaModelo ticks them.
    lo->addWidget(Caixa(opcoes, "cb_Renum", "Movimento com Renumeração?"));
    lo->addWidget(Caixa(opcoes, "cb_Pgto", "Movimento com Pagamentos?"));
    lo->addWidget(Caixa(opcoes, "cb_AqProd", "Movimento Aquisição de produto rural pessoas físicas?"));
    lo->addWidget(Caixa(opcoes, "cb_ComProd", "Movimento de comercialização de produção?"));
    lo->addWidget(
        Caixa(opcoes, "cb_ContratAvNP", "Contratou, por intermédio sindicado Trabalhadores avulsos não portuários?"));
    auto* semMov = new QHBoxLayout;
    semMov->addWidget(
        Caixa(opcoes, "cb_Sem_Movim", "Competência sem movimento, infomar última com movimento(AAAA-MM)?"));
    semMov->addWidget(Edit(opcoes, "edt_Mes_sem_Movimento", &modelo.edt_Mes_sem_Movimento));
    semMov->addStretch(1);
    lo->addLayout(semMov);
    lo->addWidget(Caixa(opcoes, "cb_Deso_Simples",
                        "Possui informações de desoneração de folha de pagamento ou, sendo empresa enquadrada no "
                        "Simples, informações sobre a receita de atividade concomitante?"));
    g->addWidget(opcoes, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
    return p;
}

QWidget* TfrmeSocial::AbaIndividual() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* lb = new QLabel(p);
    lb->setObjectName("lb_Evento_Individual");
    v->addWidget(lb);
    auto* h = new QHBoxLayout;
    auto* cod = Edit(p, "edt_Evento_Individual_Codigo", nullptr);
    // Display-only; AplicaModelo fills code and description from j.individual.
    cod->setEnabled(false);
    edt_Evento_Individual_Descricao = Edit(p, "edt_Evento_Individual_Descricao", nullptr);
    edt_Evento_Individual_Descricao->setEnabled(false);
    h->addWidget(cod);
    h->addWidget(edt_Evento_Individual_Descricao, 1);
    auto* ler = Botao(p, "btnLer", "Ler");
    btnLer = ler;
    h->addWidget(ler);
    v->addLayout(h);
    // AplicaModelo shows the two grids only when j.gradesIndividualVisiveis is set.
    dbGridAuxiliar = Grade(p, "dbGridAuxiliar");
    dbGridAuxiliar2 = Grade(p, "dbGridAuxiliar2");
    v->addWidget(dbGridAuxiliar, 1);
    v->addWidget(dbGridAuxiliar2, 1);
    v->addStretch(0);
    return p;
}

QWidget* TfrmeSocial::AbaConsultaProtocolo() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    // Filter and summary above the grid.
    auto* filtros = new QHBoxLayout;
    // Each filter combo reruns FiltraHistorico on a user change. Changes made while applying, or
    // under PreencheFiltro's signal blocker, do not.
    auto filtro = [&](const char* nome, const char* titulo, const QStringList& itens) {
        filtros->addWidget(new QLabel(QString::fromUtf8(titulo), p));
        auto* c = new QComboBox(p);
        c->setObjectName(nome);
        c->setMinimumWidth(110);
        c->addItems(itens);
        filtros->addWidget(c);
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!aplicando_) FiltraHistorico();
        });
        return c;
    };
    cbFiltroEvento = filtro("cbFiltroEvento", "Evento:", {"Todos"});
    cbFiltroPeriodo = filtro("cbFiltroPeriodo", "Período:", {"Todos"});
    // FiltraHistorico turns index i into TSituacaoHistorico(i - 1), so these items must stay in
    // the enum's order after "Todas".
    cbFiltroSituacao = filtro("cbFiltroSituacao", "Situação:",
                              {"Todas", app::NomeSituacao(app::TSituacaoHistorico::Aceito),
                               app::NomeSituacao(app::TSituacaoHistorico::Recusado),
                               app::NomeSituacao(app::TSituacaoHistorico::Pendente)});
    filtros->addSpacing(16);
    lbResumoHistorico = new QLabel(p);
    lbResumoHistorico->setObjectName("lbResumoHistorico");
    QFont negrito = lbResumoHistorico->font();
    negrito.setBold(true);
    lbResumoHistorico->setFont(negrito);
    filtros->addWidget(lbResumoHistorico, 1);
    v->addLayout(filtros);
    // Each grid has its own TModeloHistorico, with its own page and filter. This one serves the
    // query tab, and modeloConferencia serves the check page.
    modeloHistorico = new TModeloHistorico(sessao_.DM(), this);
    DBGrid3 = GradeModelo(p, "DBGrid3", modeloHistorico);
    v->addWidget(DBGrid3, 1);
    auto* b = Botao(p, "Btn2_Consultaprotocolo", "Consulta Protocolo");
    v->addWidget(b, 0, Qt::AlignLeft);
    // Moving the current row stores that row's COD_REG in f_.codRegHistorico, except while
    // AtualizaHistorico positions the grid.
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!aplicando_) PosicionaHistorico();
    });
    connect(b, &QPushButton::clicked, this, [this] {
        Executa([this] {
            // Read again inside the action, so the query uses the row current at the click.
            PosicionaHistorico();
            sessao_.consulta.ConsultaLinhaHistorico();
        });
    });
    return p;
}

QWidget* TfrmeSocial::AbaExclusao() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    pnReciboExclusao = new QWidget(p);
    pnReciboExclusao->setObjectName("pnReciboExclusao");
    auto* lr = new QFormLayout(pnReciboExclusao);
    // Bound straight to f_.janela.individual.edRetificador, which Pedido copies into the S-3000
    // request.
    lr->addRow("Nr. Recibo Retificador", Edit(pnReciboExclusao, "edRetificador", &f_.janela.individual.edRetificador));
    g->addWidget(pnReciboExclusao, 0, 0, 1, 2);
    auto* form = new QFormLayout;
    cbEvento = new QComboBox(p);
    cbEvento->setObjectName("cbEvento");
    for (const auto& e : app::EventosExclusao())
        cbEvento->addItem(Q(e));
    // No event is chosen at start; Pedido's range check leaves index -1 out of the request.
    cbEvento->setCurrentIndex(-1);
    form->addRow("Cod. Evento", cbEvento);
    form->addRow("CPF", Edit(p, "edCPF", &f_.cpfExclusao));
    form->addRow("NIS", Edit(p, "edNIS", &f_.nisExclusao));
    g->addLayout(form, 1, 0);
    g->addWidget(Caixa(p, "cbS3000", "S-3000 - Exclusão de Eventos"), 2, 0);
    g->addWidget(Caixa(p, "chb_Exclui_Historicos", "Exclui Históricos"), 3, 0);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    return p;
}

QWidget* TfrmeSocial::AbaEnvioLote() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Caixa(p, "c_Lote_1000", "S-1000 Informações do Empregador"));
    v->addWidget(
        Caixa(p, "c_Lote_1005", "S-1005 Tabela de Estabelecimentos(Empresa) /Obras de Construção Civil(Seção)"));
    v->addWidget(Caixa(p, "c_Lote_1020", "S-1020 Tabela de Lotações/Departamentos(Seção)"));
    v->addWidget(Caixa(p, "c_Lote_1030", "S-1030 Tabela de Cargos(Funções)"));
    v->addWidget(Caixa(p, "c_Lote_1050", "S-1050 Tabela de Horários/Turnos de Trabalho(FOTABESC)"));
    v->addWidget(Caixa(p, "c_Lote_1010", "S-1010 Tabela de Rubricas"));
    v->addWidget(Caixa(p, "c_Lote_2200", "S-2200 -  Evento  Funcionarios Inicial"));
    v->addWidget(Caixa(p, "c_Lote_2300", "S-2300 -  Evento  Autônomos Inicial"));
    v->addWidget(Caixa(p, "c_Lote_2230", "S-2230 - Afastamento Temporário"));
    v->addWidget(Caixa(p, "c_Lote_1200", "S-1200 Remuneração dos Trabalhadoes e TSV"));
    v->addWidget(Caixa(p, "c_Lote_1210", "S-1210 Pagmento dos Trabalhadores e TSV"));
    // Every family whose builder exists starts ticked.
    for (const auto& f : app::FamiliasLote()) {
        modelo.caixas[f.caixa] = f.temBuilder;
        // Set on both the model and the widget, because the first AplicaModelo only runs after
        // Abre.
        if (auto* c = p->findChild<QCheckBox*>(Q(f.caixa))) c->setChecked(f.temBuilder);
    }
    auto* h = new QHBoxLayout;
    auto* envia = Botao(p, "Bnt_Lote_Tabelas", "Envia Lote");
    auto* consulta = Botao(p, "btn_Consulta_Protocolo_lote", "Consulta Protocolo Lote");
    connect(envia, &QPushButton::clicked, this,
            [this] { Executa([this] { sessao_.lote.Bnt_Lote_TabelasClick(modelo.PedidoLote()); }); });
    connect(consulta, &QPushButton::clicked, this, [this] {
        // The query takes only the validate-only flag, read from the model after LeModelo.
        Executa([this] { sessao_.lote.btn_Consulta_Protocolo_loteClick(modelo.Marcada("check_Somente_Validar")); });
    });
    h->addWidget(envia);
    h->addWidget(consulta);
    auto* proc = Botao(p, "btnProcessaRetorno", "Processa Retorno");
    btnProcessaRetorno = proc;
    h->addWidget(proc);
    h->addStretch(1);
    v->addLayout(h);
    auto* mm = Memo(p, "mm_Lote");
    // The memo is built but kept hidden.
    mm->setVisible(false);
    v->addWidget(mm);
    v->addStretch(1);
    return p;
}

// One XML page for envio or retorno, with three views of the same XML: tree, indented text and
// HTML. They are stored in the matching members, and only the return page gets "Mostrar XML".
QWidget* TfrmeSocial::PaginaXml(bool envio) {
    auto* p = new QWidget;
    p->setObjectName(envio ? "tsXmlEnvio" : "tsXmlRetorno");
    auto* v = new QVBoxLayout(p);
    auto* abas = new QTabWidget(p);
    abas->setObjectName(envio ? "PageControl_Envio" : "PageControl_Retorno");
    auto* arvore = new QTreeWidget(abas);
    arvore->setObjectName(envio ? "TreeView_Envio" : "TreeView_Retorno");
    arvore->setHeaderHidden(true);
    auto* memo = Memo(abas, envio ? "Memo_Envio" : "Memo_Retorno", true);
    auto* nav = new QTextBrowser(abas);
    nav->setObjectName(envio ? "WebBrowserEnvio" : "WebBrowserRetorno");
    // Clicked links are not followed inside the browser.
    nav->setOpenLinks(false);
    abas->addTab(arvore, "Xml");
    abas->addTab(memo, "Texto");
    abas->addTab(nav, envio ? "Xml Envio" : "Xml Retorno");
    v->addWidget(abas, 1);
    if (envio) {
        TreeView_Envio = arvore;
        Memo_Envio = memo;
        WebBrowserEnvio = nav;
    } else {
        TreeView_Retorno = arvore;
        Memo_Retorno = memo;
        WebBrowserRetorno = nav;
        auto* b = Botao(p, "BitBtn1", "Mostrar XML");
        v->addWidget(b, 0, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, this, [this] { MostraXmls(); });
    }
    return p;
}

QWidget* TfrmeSocial::PaginaConsultaStatus() {
    auto* p = new QWidget;
    p->setObjectName("tsConsultaStatus");
    auto* v = new QVBoxLayout(p);
    auto* div = new QSplitter(Qt::Vertical, p);
    mConsultaRetorno = Memo(div, "mConsultaRetorno", true);
    // The status memo uses 16-point text; the raw return above uses the fixed font.
    mmoStatus = Memo(div, "mmoStatus", false, 16);
    div->addWidget(mConsultaRetorno);
    div->addWidget(mmoStatus);
    v->addWidget(div);
    return p;
}

QWidget* TfrmeSocial::PaginaDadosEmpresa() {
    auto* p = new QWidget;
    p->setObjectName("tsDadosEmpresa");
    auto* g = new QGridLayout(p);
    // d is a reference, so the certificate edits below write straight into f_.dadosEmpresa.
    app::TFormDadosEmpresa& d = f_.dadosEmpresa;

    auto* emp = new QGroupBox(p);
    emp->setObjectName("gbEmpresa");
    auto* le = new QFormLayout(emp);
    // Company fields are read-only: LeModelo never writes them back, and AplicaModelo only shows
    // them.
    le->addRow("Empresa:", Edit(emp, "edt_EMPRESANOME", &f_.nomeEmpresa, true));
    le->addRow("ID Empregador:", Edit(emp, "edt_IDEMPREGADO", &f_.nrInscEmpregador, true));
    le->addRow("Natureza Jurídica:", Edit(emp, "edt_EMPRESA_NATJURIDICA", &f_.natJuridEmpresa, true));
    le->addRow("Mês Folha:", Edit(emp, "edt_MES_FOLHA", &f_.mesFolha, true));
    le->addRow("CNAE:", Edit(emp, "edt_EMPRESA_CNAE", &f_.cnaeEmpresa, true));
    le->addRow("Início Validade Tabelas:", Edit(emp, "edt_INI_VALIDAD_TABELAS", &f_.iniValidTabelas, true));
    auto* classe = Edit(emp, "edt_EMPRESA_CLASSTRIB", &f_.classTribEmpresa, true);
    classe->setVisible(false);
    g->addWidget(emp, 0, 0);

    auto* contato = new QGroupBox("Contato", p);
    contato->setObjectName("gbContato");
    auto* lc = new QFormLayout(contato);
    lc->addRow("Nome:", Edit(contato, "edt_CONTATO_NOME", &f_.contatoNome, true));
    lc->addRow("CPF:", Edit(contato, "edt_CONTATO_CPF", &f_.contatoCpf, true));
    lc->addRow("Telefone:", Edit(contato, "edt_CONTATO_FONE", &f_.contatoFone, true));
    lc->addRow("Celular:", Edit(contato, "edt_CONTATO_CELULAR", &f_.contatoCelular, true));
    lc->addRow("E-mail:", Edit(contato, "edt_CONTATO_EMAIL", &f_.contatoEmail, true));
    g->addWidget(contato, 1, 0);

    auto* cert = new QGroupBox("  Certificado:  ", p);
    cert->setObjectName("gbCertificado");
    auto* lce = new QGridLayout(cert);
    lce->addWidget(new QLabel("Certificado:", cert), 0, 0);
    lce->addWidget(Edit(cert, "edtCertificadoDiretorio", &d.edtCertificadoDiretorio), 0, 1);
    auto* spPath = Botao(cert, "spPathSchemas", "...");
    lce->addWidget(spPath, 0, 2);
    auto* bt2 = Botao(cert, "BitBtn2", "Dados Certif.");
    lce->addWidget(bt2, 0, 3);
    lce->addWidget(new QLabel("Senha:", cert), 1, 0);
    // The password edit is not in edits_; Senha alone moves it between the widget and the
    // protected holder.
    eCertificadoSenha = Edit(cert, "eCertificadoSenha", nullptr);
    eCertificadoSenha->setEchoMode(QLineEdit::Password);
    lce->addWidget(eCertificadoSenha, 1, 1);
    lce->addWidget(new QLabel("No Serie:", cert), 2, 0);
    lce->addWidget(Edit(cert, "eCertificadoNoSerie", &d.eCertificadoNoSerie), 2, 1);
    auto* sp1 = Botao(cert, "SpeedButton1", "...");
    lce->addWidget(sp1, 2, 2);
    auto* bt3 = Botao(cert, "BitBtn3", "Dados Certif.");
    lce->addWidget(bt3, 2, 3);
    lce->addWidget(new QLabel("UF:", cert), 3, 0);
    auto* uf = Edit(cert, "edt_UF", &d.edt_UF);
    uf->setMaxLength(2);
    lce->addWidget(uf, 3, 1);
    lce->addWidget(new QLabel("ID. Transmissor:", cert), 4, 0);
    lce->addWidget(Edit(cert, "edt_IDTRANSMISSOR", &d.edt_IDTRANSMISSOR), 4, 1);
    lce->addWidget(new QLabel("AC do servidor:", cert), 5, 0);
    lce->addWidget(Edit(cert, "edt_AC_SERVIDOR", &d.edt_AC_SERVIDOR), 5, 1);
    lbSchemas = new QLabel("Schemas na pasta:", cert);
    lbSchemas->setObjectName("lbSchemas");
    lce->addWidget(lbSchemas, 6, 0, 1, 4);
    auto* salvar = Botao(cert, "Button1", "Salvar");
    lce->addWidget(salvar, 7, 1, Qt::AlignLeft);
    lce->setColumnStretch(1, 1);
    g->addWidget(cert, 0, 1);

    auto* outros = new QGroupBox("  Outros:  ", p);
    outros->setObjectName("gbOutros");
    auto* lo = new QFormLayout(outros);
    cVersaoWebService = new QComboBox(outros);
    cVersaoWebService->setObjectName("cVersaoWebService");
    // Items come from the model's own lists, so combo indices match the values LeModelo stores in
    // f_.dadosEmpresa.
    for (const char* i : app::TFormDadosEmpresa::kItensVersaoWebService)
        cVersaoWebService->addItem(QString::fromUtf8(i));
    lo->addRow("Versão WebService:", cVersaoWebService);
    cbSSLType = new QComboBox(outros);
    cbSSLType->setObjectName("cbSSLType");
    cbSSLType->setToolTip("Depende de configuração de  SSL.HttpLib");
    for (const char* i : app::TFormDadosEmpresa::kItensSSLType)
        cbSSLType->addItem(i);
    lo->addRow("SSLType:", cbSSLType);
    g->addWidget(outros, 1, 1);
    g->setRowStretch(2, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);

    // Save and the two certificate reads run as actions. The two pickers call LeModelo and
    // AplicaModelo themselves.
    connect(salvar, &QPushButton::clicked, this,
            [this] { Executa([this] { app::SalvarDadosEmpresa(f_, sessao_.componente, sessao_.Cofre()); }); });
    connect(bt2, &QPushButton::clicked, this,
            [this] { Executa([this] { app::DadosCertificadoArquivo(f_, sessao_.componente); }); });
    connect(bt3, &QPushButton::clicked, this,
            [this] { Executa([this] { app::DadosCertificadoToken(f_, sessao_.componente); }); });
    connect(spPath, &QPushButton::clicked, this, [this] { EscolhePFX(); });
    connect(sp1, &QPushButton::clicked, this, [this] { EscolheDaStore(); });
    return p;
}

QWidget* TfrmeSocial::PaginaValidacoes() {
    auto* p = new QWidget;
    p->setObjectName("tsValidacoes");
    auto* v = new QVBoxLayout(p);
    memo_Validacoes = Memo(p, "memo_Validacoes", true);
    v->addWidget(memo_Validacoes, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel("Impressora:", p));
    ComboBox1 = new QComboBox(p);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMinimumWidth(300);
    h->addWidget(ComboBox1);
    auto* imprimir = Botao(p, "Button2", "Imprimir");
    h->addWidget(imprimir);
    h->addStretch(1);
    v->addLayout(h);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    return p;
}

QWidget* TfrmeSocial::PaginaConferencia() {
    auto* p = new QWidget;
    p->setObjectName("tsConferencia");
    auto* v = new QVBoxLayout(p);
    auto* div = new QSplitter(Qt::Vertical, p);
    DBGrid_Envio = Grade(div, "DBGrid_Envio");
    // A separate model from the query tab's, so filtering there does not change this grid.
    modeloConferencia = new TModeloHistorico(sessao_.DM(), this);
    DBGrid_Historico = GradeModelo(div, "DBGrid_Historico", modeloConferencia);
    div->addWidget(DBGrid_Envio);
    div->addWidget(DBGrid_Historico);
    v->addWidget(div);
    return p;
}

QWidget* TfrmeSocial::PainelDadosAdicionais() {
    Panel_DadosAdicionais = new QGroupBox("Dados Adicionais");
    Panel_DadosAdicionais->setObjectName("Panel_DadosAdicionais");
    auto* h = new QHBoxLayout(Panel_DadosAdicionais);
    h->addWidget(new QLabel("Protocolo :", Panel_DadosAdicionais));
    auto* prot = Edit(Panel_DadosAdicionais, "edProtocolo", &f_.protocoloAtual);
    prot->setMinimumWidth(230);
    h->addWidget(prot);
    auto* consulta = Botao(Panel_DadosAdicionais, "BtnConsultaProtocolo", "Consulta Protocolo");
    h->addWidget(consulta);
    h->addWidget(new QLabel("Recibo :", Panel_DadosAdicionais));
    auto* rec = Edit(Panel_DadosAdicionais, "edRecibo", &f_.reciboAtual);
    rec->setMinimumWidth(230);
    h->addWidget(rec);
    h->addStretch(1);
    auto* ret = Caixa(Panel_DadosAdicionais, "chb_Retificacao", "Retificação");
    h->addWidget(ret);
    h->addWidget(Caixa(Panel_DadosAdicionais, "check_Somente_Validar", "Validar sem Enviar"));
    btnGerar = Botao(Panel_DadosAdicionais, "btnGerar", "Gerar Arquivos e Enviar");
    btnGerar->setMinimumWidth(200);
    h->addWidget(btnGerar);

    // Queries the protocol in edProtocolo, which LeModelo has just copied into f_.protocoloAtual.
    connect(consulta, &QPushButton::clicked, this,
            [this] { Executa([this] { sessao_.consulta.Consulta(f_.protocoloAtual); }); });
    connect(btnGerar, &QPushButton::clicked, this, [this] {
        Executa([this] {
            // On the status page the button reads "Consultar Protocolo" and queries.
            if (PageControl1->currentIndex() == app::pgConsultaStatus)
                sessao_.consulta.Consulta(f_.protocoloAtual);
            else
                sessao_.geracao.Gera(modelo.Pedido(f_));
        });
    });
    // A rectification needs the receipt it cites.
    connect(ret, &QCheckBox::clicked, this, [this] {
        Executa([this] {
            // Checked after LeModelo, so a click that ticked the box is undone when
            // ConfereRetificacao rejects the receipt, and AplicaModelo then unticks the widget.
            if (modelo.Marcada("chb_Retificacao") && !app::ConfereRetificacao(porta_, f_.reciboAtual))
                modelo.caixas["chb_Retificacao"] = false;
        });
    });
    // The table boxes keep one family ticked.
    for (const auto& c : caixas_)
        if (c.familiaTabelas)
            connect(c.w, &QCheckBox::clicked, this, [this] {
                // Only boxes registered with familiaTabelas get this handler. A negative group
                // leaves f_.janela.rdgGrupo as it was.
                Executa([this] {
                    const int grupo = modelo.ChecaSelecionados();
                    if (grupo >= 0) f_.janela.rdgGrupo = grupo;
                });
            });
    return Panel_DadosAdicionais;
}

void TfrmeSocial::Executa(const std::function<void()>& acao) {
    // Ignored while an action runs or the model is being applied, so pumped events and signals
    // from AplicaModelo start nothing new. Read, act, apply: the action sees current widget
    // values, and its results reach the widgets even when it throws a std::exception.
    if (ocupado_ || aplicando_) return;
    ocupado_ = true;
    LeModelo();
    try {
        acao();
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
    }
    AplicaModelo();
    ocupado_ = false;
}

void TfrmeSocial::LeModelo() {
    // Copies each registered box, each writable bound edit, the operation radios, the password,
    // and the combo and tab indices into the models.
    for (const auto& c : caixas_)
        modelo.caixas[c.nome] = c.w->isChecked();
    for (const auto& e : edits_)
        if (!e.w->isReadOnly()) *e.campo = S(e.w->text());
    // With no radio checked, modelo.rdgOperacao keeps its value.
    for (int i = 0; i < 3; ++i)
        if (radiosOperacao[static_cast<std::size_t>(i)]->isChecked()) modelo.rdgOperacao = i;
    Senha(true);
    f_.dadosEmpresa.cVersaoWebService = cVersaoWebService->currentIndex();
    f_.dadosEmpresa.cbSSLType = cbSSLType->currentIndex();
    f_.janela.PageControl1 = PageControl1->currentIndex();
    // The tab index is cast straight to TAbaEventos, which holds because the tabs were added in
    // enum order.
    f_.janela.abaAtiva = static_cast<TAbaEventos>(PagCont_Eventos->currentIndex());
    // -1 when no event is chosen.
    f_.janela.cbEventoIndice = cbEvento->currentIndex();
}

void TfrmeSocial::Senha(bool paraModelo) {
    // The one place where the certificate password crosses between the widget and the model.
    TSenhaProtegida& senha = f_.dadosEmpresa.eCertificadoSenha;
    if (paraModelo) {
        std::string texto = S(eCertificadoSenha->text());
        senha.Define(texto);
        ApagaTexto(texto);
    } else {
        // The widget is written only when its text differs, so an apply with no change leaves the
        // edit alone.
        const TSenhaClara clara = senha.Revela();
        if (eCertificadoSenha->text() != Q(clara.Texto())) eCertificadoSenha->setText(Q(clara.Texto()));
    }
}

void TfrmeSocial::AplicaModelo() {
    // aplicando_ makes the signal handlers and Executa ignore the widget changes made below.
    aplicando_ = true;
    const app::TEstadoJanela& j = f_.janela;
    for (const auto& c : caixas_) {
        c.w->setChecked(modelo.Marcada(c.nome));
        // Enabled only when the project allows the box and the window state allows it by name.
        c.w->setEnabled(c.habilitadaProjeto && j.Habilitado(c.nome));
    }
    for (const auto& e : edits_)
        if (e.w->text() != Q(*e.campo)) e.w->setText(Q(*e.campo));
    for (const char* n : {"edt_Rub_ini", "edt_Rub_fim"})
        if (auto* w = findChild<QLineEdit*>(n)) w->setEnabled(j.Habilitado(n));
    // Clamped to 0..2, so an out-of-range value picks the nearest radio: 5 selects Exclusão.
    radiosOperacao[static_cast<std::size_t>(std::clamp(modelo.rdgOperacao, 0, 2))]->setChecked(true);
    // A record without receipt can only be included.
    radiosOperacao[1]->setEnabled(j.alteracaoExclusaoHabilitadas);
    radiosOperacao[2]->setEnabled(j.alteracaoExclusaoHabilitadas);
    radiosGrupo[static_cast<std::size_t>(std::clamp(j.rdgGrupo, 0, 2))]->setChecked(true);
    rdgOperacao->setEnabled(j.rdgOperacaoHabilitado);
    Senha(false);
    // The version combo follows Versao020402, not the stored index: 1 when true, else 0.
    cVersaoWebService->setCurrentIndex(f_.dadosEmpresa.Versao020402() ? 1 : 0);
    cbSSLType->setCurrentIndex(f_.dadosEmpresa.cbSSLType);
    cbEvento->setCurrentIndex(j.cbEventoIndice);

    // Pages, tabs and panels.
    for (int i = 0; i < app::kNumAbasEventos; ++i) {
        const auto a = static_cast<TAbaEventos>(i);
        PagCont_Eventos->setTabVisible(i, j.AbaVisivel(a));
        PagCont_Eventos->setTabEnabled(i, j.AbaHabilitada(a));
    }
    // Switches to abaAtiva only when that tab is visible, so a hidden tab is never made current.
    if (PagCont_Eventos->currentIndex() != static_cast<int>(j.abaAtiva) && j.AbaVisivel(j.abaAtiva))
        PagCont_Eventos->setCurrentIndex(static_cast<int>(j.abaAtiva));
    if (PageControl1->currentIndex() != j.PageControl1) PageControl1->setCurrentIndex(j.PageControl1);
    btnGerar->setVisible(j.btnGerarVisivel);
    btnGerar->setEnabled(j.btnGerarHabilitado);
    // The send button's caption follows the page, however the page was reached (a run ends on
    // "  Consulta Status   ", where the button queries).
    f_.PageControl1Change(j.PageControl1);
    btnGerar->setText(Q(j.btnGerarCaption));
    Panel_DadosAdicionais->setVisible(j.painelDadosAdicionaisVisivel);
    if (auto* w = findChild<QCheckBox*>("chb_Exclui_Historicos")) w->setEnabled(j.chb_Exclui_HistoricosHabilitado);
    pnReciboExclusao->setVisible(j.painelReciboExclusaoVisivel);
    btnProcessaRetorno->setVisible(j.btnProcessaRetornoVisivel);
    dbGridAuxiliar->setVisible(j.gradesIndividualVisiveis);
    dbGridAuxiliar2->setVisible(j.gradesIndividualVisiveis);
    btnLer->setVisible(j.btnLerVisivel);
    // The Individual tab's record; the tab takes the event's text as its caption.
    PagCont_Eventos->setTabText(
        static_cast<int>(TAbaEventos::Individual),
        Q(j.eventoIndividual.empty() ? app::TituloAba(TAbaEventos::Individual) : j.eventoIndividual));
    if (auto* lb = findChild<QLabel*>("lb_Evento_Individual")) lb->setText(Q(j.individual.legenda));
    if (auto* w = findChild<QLineEdit*>("edt_Evento_Individual_Codigo")) w->setText(Q(j.individual.codigo));
    edt_Evento_Individual_Descricao->setText(Q(j.individual.descricao));

    // Header, status bar and memos.
    labelEmpresa->setText(Q(f_.labelEmpresa));
    label_mes->setText(Q(f_.label_mes));
    for (std::size_t i = 0; i < StatusBar.size() && i < f_.StatusBar.size(); ++i)
        StatusBar[i]->setText(Q(f_.StatusBar[i]));
    lbSchemas->setText(Q("Schemas na pasta:" + sessao_.componente.Configuracoes.Arquivos.PathSchemas()));
    DefineLinhas(mmoRet, f_.retornoEnvio);
    // The XML memos are joined, indented and split again on every apply; DefineLinhas skips the
    // widget when the result is unchanged.
    DefineLinhas(Memo_Envio, app::LinhasDe(app::XmlIndentado(app::JuntaLinhas(f_.xmlEnviado))));
    DefineLinhas(Memo_Retorno, app::LinhasDe(app::XmlIndentado(app::JuntaLinhas(f_.xmlRecebido))));
    DefineLinhas(mConsultaRetorno, f_.retornoEventos);
    DefineLinhas(mmoStatus, f_.statusConsulta);
    DefineLinhas(memo_Validacoes, f_.validacoes.Linhas);
    // The history reloads only while its tab is current, and the check page refills only while it
    // is shown.
    if (PagCont_Eventos->currentIndex() == static_cast<int>(TAbaEventos::ConsultaProtocolo)) AtualizaHistorico();
    if (PageControl1->currentIndex() == app::pgConferencia) PreencheConferencia();
    aplicando_ = false;
}

bool TfrmeSocial::Abre(const std::vector<std::string>& parametros) {
    bool ok = false;
    // ocupado_ keeps actions from starting while the session opens; a thrown std::exception is
    // reported and leaves ok false.
    ocupado_ = true;
    try {
        ok = sessao_.Abre(parametros, pedeSenha);
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
    }
    ocupado_ = false;
    // The Individual tab presets the operation and the rectification of the record it opened.
    if (ok && !f_.janela.eventoIndividual.empty()) {
        modelo.rdgOperacao = f_.janela.individual.operacao;
        modelo.caixas["chb_Retificacao"] = f_.janela.individual.retificacao;
    }
    // FormShow: the printers, the current one selected, and the PDF file.
    ComboBox1->clear();
    const QString atual = QPrinterInfo::defaultPrinterName();
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        ComboBox1->addItem(n);
    ComboBox1->addItem(kImpressoraPdf);
    // The system default printer is selected; with none, the last item, the PDF entry.
    ComboBox1->setCurrentIndex(atual.isEmpty() ? ComboBox1->count() - 1 : ComboBox1->findText(atual));
    // On failure the widgets keep their constructed state.
    if (ok) AplicaModelo();
    return ok;
}

void TfrmeSocial::Ativa() {
    Executa([this] { sessao_.Ativa(); });
}

void TfrmeSocial::PageControl1Change(int pagina) {
    // Runs on a user page change: the model decides the caption, the page is stored, and the check
    // page is filled when it is opened.
    f_.PageControl1Change(pagina);
    f_.janela.PageControl1 = pagina;
    btnGerar->setText(Q(f_.janela.btnGerarCaption));
    if (pagina == app::pgConferencia) PreencheConferencia();
}

void TfrmeSocial::AtualizaHistorico() {
    // aplicando_ is saved and restored, not cleared, because AplicaModelo calls this while already
    // applying.
    const bool estava = aplicando_;
    aplicando_ = true;
    try {
        modeloHistorico->Recarrega();
        const app::TPaginaHistorico& pg = modeloHistorico->Pagina();
        PreencheFiltro(cbFiltroEvento, pg.Eventos());
        PreencheFiltro(cbFiltroPeriodo, pg.Periodos());
        lbResumoHistorico->setText(Q(pg.LinhaResumo()));
        // The row the history tab stands on: the one chosen, else the last.
        int linha = pg.LinhaDe(f_.codRegHistorico);
        // With no match, the last row: with 12 rows, row 11. With no rows, linha stays -1 and
        // nothing is selected.
        if (linha < 0) linha = pg.Linhas() - 1;
        if (linha >= 0) {
            const QModelIndex i = modeloHistorico->index(linha, 0);
            // This fires currentRowChanged, but aplicando_ is set, so PosicionaHistorico does not
            // overwrite f_.codRegHistorico.
            DBGrid3->setCurrentIndex(i);
            DBGrid3->scrollTo(i);
        }
        // Fitted once, to the rows in view (the grid reads no more than those).
        if (!historicoAjustado_ && pg.Linhas() > 0) {
            DBGrid3->resizeColumnsToContents();
            historicoAjustado_ = true;
        }
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
    }
    aplicando_ = estava;
}

void TfrmeSocial::FiltraHistorico() {
    auto valor = [](QComboBox* c) { return c->currentIndex() > 0 ? S(c->currentText()) : std::string(); };
    app::TFiltroHistorico filtro{valor(cbFiltroEvento), valor(cbFiltroPeriodo), std::nullopt};
    // Situation index i becomes the enum value i - 1, so "Recusado" at index 2 becomes value 1.
    if (cbFiltroSituacao->currentIndex() > 0)
        filtro.situacao = static_cast<app::TSituacaoHistorico>(cbFiltroSituacao->currentIndex() - 1);
    try {
        modeloHistorico->DefineFiltro(std::move(filtro));
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
    }
    // Reloads even after a failed filter change, so the grid and the lists show whatever filter
    // the model holds.
    AtualizaHistorico();
}

void TfrmeSocial::PosicionaHistorico() {
    const QModelIndex i = DBGrid3->currentIndex();
    if (!i.isValid()) return;
    // The row's COD_REG comes from the model's Qt::UserRole.
    f_.codRegHistorico = modeloHistorico->data(i, Qt::UserRole).toLongLong();
}

void TfrmeSocial::PreencheConferencia() {
    // The execution grid is rebuilt from the session every time. A failed history reload is
    // reported and leaves that grid already filled.
    const app::TGrade g = sessao_.GradeExecucao();
    PreencheGrade(DBGrid_Envio, g.colunas, g.linhas);
    try {
        modeloConferencia->Recarrega();
        DBGrid_Historico->resizeColumnsToContents();
    } catch (const std::exception& e) {
        porta_.MensagemErro(e);
    }
}

void TfrmeSocial::MostraXmls() {
    // Nothing here may stop the caller: every failure is swallowed.
    try {
        // Reads the model only: called from inside a run, whose values the widgets do not hold yet.
        const std::string envio = app::JuntaLinhas(f_.xmlEnviado);
        const std::string retorno = app::JuntaLinhas(f_.xmlRecebido);
        if (!f_.xmlRecebido.empty()) {
            // The received XML is saved to f_.sXmlRetorno before it is shown.
            app::SalvaLinhas(f_.xmlRecebido, f_.sXmlRetorno);
            WebBrowserRetorno->setHtml(Q(app::XmlParaHtml(retorno)));
        }
        if (!f_.xmlEnviado.empty()) {
            app::SalvaLinhas(f_.xmlEnviado, f_.sXmlEnvio);
            WebBrowserEnvio->setHtml(Q(app::XmlParaHtml(envio)));
        }
        // Trees are rebuilt only for a non-empty side, so an empty side keeps its old tree, while
        // both text memos below are always replaced.
        if (!f_.xmlRecebido.empty()) PreencheArvore(TreeView_Retorno, app::MontaArvoreXml(retorno));
        if (!f_.xmlEnviado.empty()) PreencheArvore(TreeView_Envio, app::MontaArvoreXml(envio));
        // "Texto": indented for reading; the saved copies above keep the bytes sent and received.
        DefineLinhas(Memo_Envio, app::LinhasDe(app::XmlIndentado(envio)));
        DefineLinhas(Memo_Retorno, app::LinhasDe(app::XmlIndentado(retorno)));
    } catch (...) {
    }
}

void TfrmeSocial::Imprimir() {
    std::vector<std::string> impressoras;
    for (int i = 0; i < ComboBox1->count(); ++i)
        impressoras.push_back(S(ComboBox1->itemText(i)));
    const std::string escolhida = S(ComboBox1->currentText());
    std::string arquivo = arquivoPdf;
    // For the PDF entry with no preset arquivoPdf, a file name is asked for, and printing stops if
    // none is given.
    if (escolhida == kImpressoraPdf && arquivo.empty()) {
        const QString a = QFileDialog::getSaveFileName(this, "Imprimir", "validacoes.pdf", "PDF (*.pdf)");
        if (a.isEmpty()) return;
        arquivo = S(a);
    }
    ImpressoraQt impressora(kImpressoraPdf, arquivo);
    // atual is true for the PDF choice, or whenever the system has a default printer.
    const bool atual = escolhida == kImpressoraPdf || !QPrinterInfo::defaultPrinterName().isEmpty();
    const app::TCabecalhoImpressao cabecalho{f_.nomeEmpresa, f_.nrInscEmpregador, TDateTime::Agora()};
    // Capturing by reference is sound here because Executa runs the action before these locals go
    // out of scope.
    Executa([&] { app::ImprimeValidacoes(f_, porta_, impressoras, escolhida, atual, impressora, cabecalho); });
}

void TfrmeSocial::EscolhePFX() {
    LeModelo();
    QString inicio = Q(f_.dadosEmpresa.edtCertificadoDiretorio);
    // With no certificate path yet, the dialog opens in the program's folder.
    if (inicio.isEmpty()) inicio = Q(f_.ConfigInicio().pastaPrograma.string());
    QFileDialog dlg(this, "Selecione o Certificado", inicio, "Arquivos PFX (*.pfx);;Todos os Arquivos (*.*)");
    dlg.setDefaultSuffix("pfx");
    dlg.setFileMode(QFileDialog::ExistingFile);
    // Cancel or an empty choice returns without AplicaModelo, so the widgets keep what LeModelo
    // read.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
    app::EscolhePFX(f_, S(dlg.selectedFiles().front()));
    AplicaModelo();
}

void TfrmeSocial::EscolheDaStore() {
    LeModelo();
    // Read on every opening: a token plugged in after start-up is found.
    const TListaCertificados lista = app::CertificadosDaStore(f_, sessao_.componente);
    TfrSelecionarCertificado dlg(lista, this);
    // Selecionado is checked against -1 before indexing the same list the dialog showed.
    if (dlg.exec() == QDialog::Accepted && dlg.Selecionado() >= 0)
        app::EscolheCertificado(f_, sessao_.componente, lista[static_cast<std::size_t>(dlg.Selecionado())]);
    // Runs even after Cancel, so the widgets match the model afterwards.
    AplicaModelo();
}

void TfrmeSocial::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Esc closes through closeEvent, so a running action still holds the window open.
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TfrmeSocial::closeEvent(QCloseEvent* e) {
    if (ocupado_) {
        // A run is in progress: it ends first (its wait dialog's "Fechar" stops a poll).
        e->ignore();
        return;
    }
    try {
        // A failure while the session closes is reported, and the window closes anyway.
        sessao_.Fecha();
    } catch (const std::exception& ex) {
        porta_.MensagemErro(ex);
    }
    e->accept();
}

} // namespace tarvex::gui
