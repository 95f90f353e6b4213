/*
 * Shows one machine's registry as a top-level window with four tabs: a table of registry cells, a
 * dated history table, the analyst's diagnosis and actions with the collection period, and a
 * photo. A notice label above the tabs reports a missing registry file. The constructor builds
 * every tab and stores each control in a member. Abre_Cadastro asks the root provider for the
 * folder, reads the registry through core::AbreCadastro and hands the result to exibe, which
 * rewrites each of those controls. mostra places the window once, beside the given window, and
 * brings it forward; the close box only hides it and emits fechada.
 */
#include "registry/FrmCadMaquina.h"
#include "registry/ArquivosCadastro.h"

#include "registry/LeituraCadastro.h"
#include "registry/ScaledPhoto.h"
#include "registry/SpreadsheetGrid.h"
#include "settings/PosicaoJanela.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qb::app {

namespace {

// Used both when the tab is built and on each history reload, so the three columns keep the same
// titles after reset.
const QStringList& cabecalhosHistorico() {
    static const QStringList c{QStringLiteral("Data"), QStringLiteral("Título"),
                               QStringLiteral("Descritivo")};
    return c;
}

// A copy of the base font at 16 pixels and bold, used for the analyst tab's labels and its spin
// box.
QFont fonteForte(const QFont& base) {
    QFont f = base;
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

} // namespace

// Each criaAba* call stores its widgets in members that exibe later writes, so all four must run
// here before any Abre_Cadastro.
FrmCadMaquina::FrmCadMaquina(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName(QStringLiteral("FrmCadMaquina"));
    setWindowTitle(QStringLiteral("Cadastro Máquina"));

    m_pageControl = new QTabWidget;
    m_pageControl->setObjectName(QStringLiteral("PageControlCadastro"));
    m_pageControl->addTab(criaAbaCadastro(), QStringLiteral("Cadastro"));
    m_pageControl->addTab(criaAbaHistorico(), QStringLiteral("Histórico"));
    m_pageControl->addTab(criaAbaAnalista(), QStringLiteral("Analista"));
    m_pageControl->addTab(criaAbaFoto(), QStringLiteral("Foto"));
    // Opens on the Cadastro tab; later loads leave the current tab as it is.
    m_pageControl->setCurrentIndex(0);

    // Shown instead of an unexplained empty window when the machine has no
    // registry file.
    m_avisoSemCadastro = new QLabel;
    m_avisoSemCadastro->setObjectName(QStringLiteral("LabelSemCadastro"));
    m_avisoSemCadastro->setWordWrap(true);
    m_avisoSemCadastro->setTextFormat(Qt::PlainText);
    m_avisoSemCadastro->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_avisoSemCadastro->setContentsMargins(8, 6, 8, 6);
    m_avisoSemCadastro->setAutoFillBackground(true);
    // Tooltip colours set the notice apart from the tab area.
    QPalette p = m_avisoSemCadastro->palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    m_avisoSemCadastro->setPalette(p);
    // Stays hidden until exibe receives a non-empty SemCadastro.
    m_avisoSemCadastro->hide();

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_avisoSemCadastro);
    l->addWidget(m_pageControl);
    resize(629, 498);
}

QWidget* FrmCadMaquina::criaAbaCadastro() {
    m_tabCadastro = new QWidget;
    m_tabCadastro->setObjectName(QStringLiteral("TabCadastro"));
    m_gridCadastro = new SpreadsheetGrid;
    m_gridCadastro->setObjectName(QStringLiteral("GridCadastro"));
    m_gridCadastro->horizontalHeader()->hide(); // the table's first line is row 0
    // Editing starts on a double click, the edit key or any typed key; the next load discards any
    // edit, because reset drops every row.
    m_gridCadastro->setEditTriggers(QAbstractItemView::DoubleClicked |
                                    QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    // A 2 by 2 empty placeholder until the first load.
    m_gridCadastro->reset(2, 2);
    auto* l = new QVBoxLayout(m_tabCadastro);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_gridCadastro);
    return m_tabCadastro;
}

QWidget* FrmCadMaquina::criaAbaHistorico() {
    m_tabHistorico = new QWidget;
    m_tabHistorico->setObjectName(QStringLiteral("TabHistorico"));
    m_gridHistorico = new SpreadsheetGrid;
    m_gridHistorico->setObjectName(QStringLiteral("GridHistorico"));
    // Column 0 (Data) gets the header-cell look and can be neither selected nor edited.
    m_gridHistorico->setFixedColumns(1);
    QFont negrito = m_gridHistorico->horizontalHeader()->font();
    negrito.setBold(true); // as the headers of the main window's grids
    m_gridHistorico->horizontalHeader()->setFont(negrito);
    m_gridHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long descriptions wrap and their rows grow, rather than being cut.
    m_gridHistorico->setWordWrap(true);
    // Column 2 (Descritivo) is the one that narrows and wraps when the columns are wider than the
    // view.
    m_gridHistorico->setWrapColumn(2);
    m_gridHistorico->setTextElideMode(Qt::ElideNone);
    // One empty row before any load, so the tab shows its titles; setCell gives the date cell its
    // fixed-column look.
    m_gridHistorico->reset(1, 3);
    m_gridHistorico->setHorizontalHeaderLabels(cabecalhosHistorico());
    m_gridHistorico->setCell(0, 0, QString());
    auto* l = new QVBoxLayout(m_tabHistorico);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_gridHistorico);
    return m_tabHistorico;
}

QWidget* FrmCadMaquina::criaAbaAnalista() {
    m_tabAnalista = new QWidget;
    m_tabAnalista->setObjectName(QStringLiteral("TabAnalista"));
    const QFont forte = fonteForte(font());
    // The labels share the one 16-pixel bold font; the lambdas are used only inside this function.
    const auto rotulo = [&](const QString& nome, const QString& texto) {
        auto* r = new QLabel(texto);
        r->setObjectName(nome);
        r->setFont(forte);
        return r;
    };
    // The memo is read-only but its text can still be selected for copying, and it uses the same
    // tooltip colours as the notice.
    const auto memo = [&](const QString& nome) {
        auto* m = new QPlainTextEdit;
        m->setObjectName(nome);
        m->setReadOnly(true);
        m->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette p = m->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
        m->setPalette(p);
        return m;
    };
    // Puts a caption and its value on one row, pushed to the left by the trailing stretch.
    const auto linha = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->setSpacing(12);
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch(1);
        return h;
    };

    m_labelDiag = rotulo(QStringLiteral("LabelDiag"), QStringLiteral("Diagnóstico"));
    m_labelDataDiag = rotulo(QStringLiteral("LabelDataDiag"), QStringLiteral("//"));
    m_memoDiagnostico = memo(QStringLiteral("MemoDiagnostico"));
    m_labelProv = rotulo(QStringLiteral("LabelProv"), QStringLiteral("Providencias"));
    m_labelDataProv = rotulo(QStringLiteral("LabelDataProv"), QStringLiteral("//"));
    m_memoProvidencia = memo(QStringLiteral("MemoProvidencia"));
    m_labelPeriodoColeta =
        rotulo(QStringLiteral("LabelPeriodoColeta"), QStringLiteral("Periodo das Coletas (Dias):"));
    m_spinDiasColeta = new QSpinBox;
    m_spinDiasColeta->setObjectName(QStringLiteral("SpinDiasColeta"));
    m_spinDiasColeta->setFont(forte);
    // The spin box is disabled, so only a load changes it; QSpinBox clamps setValue to the range,
    // so a period of 600 shows as 500.
    m_spinDiasColeta->setRange(0, 500);
    m_spinDiasColeta->setValue(1);
    m_spinDiasColeta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_spinDiasColeta->setMinimumWidth(90);
    m_spinDiasColeta->setEnabled(false);

    auto* v = new QVBoxLayout(m_tabAnalista);
    v->setContentsMargins(10, 8, 10, 10);
    v->setSpacing(4);
    v->addLayout(linha(m_labelDiag, m_labelDataDiag));
    // Both memos have stretch factor 1, so they share the spare height equally.
    v->addWidget(m_memoDiagnostico, 1);
    v->addSpacing(8);
    v->addLayout(linha(m_labelProv, m_labelDataProv));
    v->addWidget(m_memoProvidencia, 1);
    v->addSpacing(8);
    v->addLayout(linha(m_labelPeriodoColeta, m_spinDiasColeta));
    return m_tabAnalista;
}

QWidget* FrmCadMaquina::criaAbaFoto() {
    m_tabFoto = new QWidget;
    m_tabFoto->setObjectName(QStringLiteral("TabFoto"));
    m_foto = new ScaledPhoto;
    m_foto->setObjectName(QStringLiteral("FotoCadastroMaq"));
    auto* l = new QVBoxLayout(m_tabFoto);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_foto);
    return m_tabFoto;
}

void FrmCadMaquina::Abre_Cadastro(const QString& Nome) {
    // The root is asked for at each load, so a change of folder applies from the next load; with
    // no provider an empty text is passed on.
    const QString raiz = m_raiz ? m_raiz() : QString();
    // The window's locale is passed for AbreCadastro to format dates with.
    exibe(core::AbreCadastro(Nome, raiz, locale()));
}

void FrmCadMaquina::exibe(const core::CadastroMaquina& c) {
    setWindowTitle(c.Legenda);
    // The notice is shown only when SemCadastro has text; its text is a fixed first line followed
    // by that detail.
    m_avisoSemCadastro->setVisible(!c.SemCadastro.isEmpty());
    m_avisoSemCadastro->setText(QStringLiteral("Sem arquivo de cadastro\n") + c.SemCadastro);
    exibeCadastro(c);
    exibeHistorico(c);
    m_spinDiasColeta->setValue(c.PeriodoColeta);
    m_memoProvidencia->setPlainText(c.Providencias);
    m_labelDataProv->setText(c.DataProvidencias);
    m_memoDiagnostico->setPlainText(c.Diagnostico);
    m_labelDataDiag->setText(c.DataDiagnostico);
    // A photo that does not decode is simply not shown.
    m_foto->clear();
    if (!c.Foto.isEmpty())
        if (const auto bytes = core::LeFoto(c.Foto)) m_foto->loadJpeg(*bytes);
}

void FrmCadMaquina::exibeCadastro(const core::CadastroMaquina& c) {
    SpreadsheetGrid* g = m_gridCadastro;
    const int linhas = int(c.Cadastro.size());
    // The column count comes from the first row. Shorter rows fill with empty cells through
    // value(j), and cells beyond it are dropped: rows of 3 and 5 cells give a 2 by 3 grid. A
    // missing Negrito entry reads as not bold.
    const int colunas = linhas > 0 ? int(c.Cadastro.first().size()) : 0;
    g->reset(linhas, colunas);
    bool temTexto = false;
    for (int r = 0; r < linhas; ++r)
        for (int j = 0; j < colunas; ++j) {
            const QString t = c.Cadastro[r].value(j);
            g->setCell(r, j, t, c.Negrito.value(r).value(j));
            temTexto = temTexto || !t.isEmpty();
        }
    // An empty table keeps its column widths rather than shrinking to slivers.
    if (temTexto) g->fitColumns(3, false);
    // Heights are fitted after the widths are set, then the view returns to the top-left corner so
    // each machine opens at its origin.
    g->fitRows();
    g->scrollToTop();
    g->horizontalScrollBar()->setValue(0);
}

void FrmCadMaquina::exibeHistorico(const core::CadastroMaquina& c) {
    SpreadsheetGrid* g = m_gridHistorico;
    const int linhas = int(c.Historico.size());
    // An empty history gives zero rows, unlike the single empty row the tab is built with; the
    // titles are applied again after the reset.
    g->reset(linhas, 3);
    g->setHorizontalHeaderLabels(cabecalhosHistorico());
    for (int r = 0; r < linhas; ++r) {
        const core::LinhaHistorico& h = c.Historico[r];
        g->setCell(r, 0, h.Data);
        g->setCell(r, 1, h.Titulo);
        g->setCell(r, 2, h.Descritivo);
    }
    // Padding of 4 pixels, and stretching on, so the widths fill the view and follow its resizes.
    g->fitColumns(4, true);
    g->fitRows();
    g->scrollToTop();
    g->horizontalScrollBar()->setValue(0);
}

void FrmCadMaquina::mostra(QWidget* sobre) {
    // Only the first call with a non-null sobre positions the window; later calls keep wherever
    // the user left it. A null sobre leaves the flag unset, so a later call can still position it.
    if (!m_jaMostrada && sobre) {
        // Beside the main window when the screen has room, so the list that
        // was clicked stays in sight; over it otherwise.
        QScreen* tela = sobre->screen();
        // Without a screen, an empty area is passed to PosicionaAoLado.
        const QRect area = tela ? tela->availableGeometry() : QRect();
        setGeometry(core::PosicionaAoLado(sobre->frameGeometry(), size(), area));
        m_jaMostrada = true;
    }
    // showNormal also restores a minimized window; raise and activateWindow then bring it in front
    // of the main window.
    showNormal();
    raise();
    activateWindow();
}

void FrmCadMaquina::closeEvent(QCloseEvent* e) {
    // The window lives for the whole run: closing only hides it.
    e->ignore();
    hide();
    Q_EMIT fechada();
}

} // namespace qb::app
