/*
 * Builds the summary tab: a statistics table on top, and below it a tool strip beside four pie
 * charts in nested splitters (machines and techniques on the left, points and bands on the right).
 * mostra fills the table from the reading's GradeEsta and passes each chart its series. Column
 * widths are measured from the cell texts after every fill, every resize and every move of the
 * base splitter. Splitter positions are read and restored as the first side's percentage, and a
 * remembered value is used while a splitter has no size yet.
 */
#include "views/ResumoView.h"

#include "summary/Vistas.h"

#include "views/LargurasColunas.h"

#include "settings/PosicaoJanela.h"

#include "charts/PieChart.h"
#include "export/ExportaCsv.h"
#include "resources/Icones.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qb::app {

namespace {
// explode goes to setExplodeBiggest: 10 for the machine, point and band charts, 15 for techniques.
PieChart* novoGrafico(const QString& nome, const QString& serie, int explode) {
    auto* c = new PieChart;
    c->setObjectName(nome);
    c->setSeriesTitle(serie);
    c->setLegendVisible(false);
    c->setTitleAlignment(Qt::AlignLeft);
    c->setMarkStyle(PieMarkStyle::LabelPercent);
    c->setExplodeBiggest(explode);
    c->setElevation(315);
    c->setCopyEnabled(true);
    return c;
}
QSplitter* splitter(Qt::Orientation o, const QString& nome) {
    auto* s = new QSplitter(o);
    s->setObjectName(nome);
    s->setChildrenCollapsible(false);
    s->setHandleWidth(5);
    return s;
}
} // namespace

ResumoView::ResumoView(const QList<QIcon>& flags, QWidget* parent)
    : QWidget(parent), m_flags(flags) {
    // The table has GradeEsta's fixed row and column counts, so every fill writes the same cells.
    GridEsta = new QTableWidget(core::GradeEsta::Linhas, core::GradeEsta::Colunas);
    GridEsta->setObjectName(QStringLiteral("GridEsta"));
    GridEsta->horizontalHeader()->hide();
    // The counts and percentages are numbers in the CSV export.
    for (int c = 0; c < core::GradeEsta::Colunas; ++c)
        if (core::GradeEsta::Centrada(c)) {
            // Header items exist only for centred columns and are flagged kPapelNumerica, though
            // the header itself stays hidden.
            auto* cabecalho = new QTableWidgetItem;
            cabecalho->setData(kPapelNumerica, true);
            GridEsta->setHorizontalHeaderItem(c, cabecalho);
        }
    GridEsta->verticalHeader()->hide();
    GridEsta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridEsta->setSelectionMode(QAbstractItemView::NoSelection);
    GridEsta->setFocusPolicy(Qt::NoFocus);
    GridEsta->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    GridEsta->setIconSize(QSize(16, 16));
    // An empty grid is shown at once, so every cell item exists before the first reading.
    mostraGradeEsta(core::GradeEstaVazia());

    ChartMaq = novoGrafico(QStringLiteral("ChartMaq"), QStringLiteral("Maquinas Monitoradas"), 10);
    ChartPonto =
        novoGrafico(QStringLiteral("ChartPonto"), QStringLiteral("Pontos Monitorados"), 10);
    ChartNorma =
        novoGrafico(QStringLiteral("ChartNorma"), QStringLiteral("Técnicas Monitoradas"), 15);
    ChartBandas =
        novoGrafico(QStringLiteral("ChartBandas"), QStringLiteral("Bandas Monitoradas"), 10);
    ChartMaq->copyAction()->setObjectName(QStringLiteral("MenuCopiarFiguraMaqu"));
    ChartPonto->copyAction()->setObjectName(QStringLiteral("MenuCopiarFiguraPonto"));
    ChartNorma->copyAction()->setObjectName(QStringLiteral("MenuCopiarFiguraNorma"));
    ChartBandas->copyAction()->setObjectName(QStringLiteral("MenuCopiarFiguraBanda"));

    SplitterCharEsq = splitter(Qt::Vertical, QStringLiteral("SplitterCharEsq"));
    SplitterCharEsq->addWidget(ChartMaq);
    SplitterCharEsq->addWidget(ChartNorma);
    SplitterCharDir = splitter(Qt::Vertical, QStringLiteral("SplitterCharDir"));
    SplitterCharDir->addWidget(ChartPonto);
    SplitterCharDir->addWidget(ChartBandas);
    SplitterChart = splitter(Qt::Horizontal, QStringLiteral("SplitterChart"));
    SplitterChart->addWidget(SplitterCharEsq);
    SplitterChart->addWidget(SplitterCharDir);

    auto* toolbar = new QWidget;
    toolbar->setObjectName(QStringLiteral("ToolbarChart"));
    auto* tl = new QVBoxLayout(toolbar);
    tl->setContentsMargins(2, 4, 2, 4);
    BtnChar3d = new QToolButton;
    BtnChar3d->setObjectName(QStringLiteral("BtnChar3d"));
    BtnChar3d->setCheckable(true);
    BtnChar3d->setIcon(Icones::cube3d());
    BtnChar3d->setIconSize(QSize(24, 24));
    BtnChar3d->setToolTip(QStringLiteral("Gráficos em 3D"));
    BtnChartAng = new QToolButton;
    BtnChartAng->setObjectName(QStringLiteral("BtnChartAng"));
    BtnChartAng->setCheckable(true);
    BtnChartAng->setIcon(Icones::angle());
    BtnChartAng->setIconSize(QSize(24, 24));
    tl->addWidget(BtnChar3d);
    tl->addWidget(BtnChartAng);
    tl->addStretch(1);

    auto* baixo = new QWidget;
    auto* bl = new QHBoxLayout(baixo);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    bl->addWidget(toolbar);
    bl->addWidget(SplitterChart, 1);

    SplitterBase = splitter(Qt::Vertical, QStringLiteral("SplitterBase"));
    SplitterBase->addWidget(GridEsta);
    SplitterBase->addWidget(baixo);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(SplitterBase);
    // Moving the base splitter changes the table's viewport width, so the columns are measured
    // again.
    connect(SplitterBase, &QSplitter::splitterMoved, this, [this] { TabResumoResize(); });
    connect(BtnChar3d, &QToolButton::clicked, this, &ResumoView::botao3dClicado);
}

void ResumoView::mostraGradeEsta(const core::GradeEsta& g) {
    QFont negrito = GridEsta->font();
    negrito.setBold(true);
    for (int r = 0; r < core::GradeEsta::Linhas; ++r)
        for (int c = 0; c < core::GradeEsta::Colunas; ++c) {
            // Items are created only where missing; later fills reuse them.
            auto* item = GridEsta->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                GridEsta->setItem(r, c, item);
            }
            item->setText(g.Texto[r][c]);
            const int ic = g.Icone[r][c];
            // A negative icon index or one past m_flags shows no icon.
            item->setIcon(ic >= 0 && ic < m_flags.size() ? m_flags[ic] : QIcon());
            item->setTextAlignment(core::GradeEsta::Centrada(c) ? Qt::AlignCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
            // Cells at columns 0 and 4 of rows 0 and 6 are bold, and TabResumoResize measures bold
            // items with a bold font.
            if ((c == 0 || c == 4) && (r == 0 || r == 6)) item->setFont(negrito);
        }
    TabResumoResize();
}

void ResumoView::TabResumoResize() {
    const int n = GridEsta->columnCount();
    QList<int> larg(n, 0);
    const QFontMetrics fm(GridEsta->font());
    QFont fb = GridEsta->font();
    fb.setBold(true);
    const QFontMetrics fmb(fb);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < GridEsta->rowCount(); ++r)
            if (auto* it = GridEsta->item(r, c)) {
                // Width is the text advance plus 10, plus 22 with an icon, plus 4: a 60-pixel text
                // with an icon needs 96.
                int w = (it->font().bold() ? fmb : fm).horizontalAdvance(it->text()) + 10;
                if (!it->icon().isNull()) w += 22;
                larg[c] = std::max(larg[c], w + 4);
            }
    // The measured widths and the viewport width go to EsticaLarguras, whose result sets each
    // column.
    larg = EsticaLarguras(std::move(larg), GridEsta->viewport()->width());
    for (int c = 0; c < n; ++c)
        GridEsta->setColumnWidth(c, larg[c]);
}

void ResumoView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    TabResumoResize();
}

// Returns the first side's share: sizes 300 and 100 give 75. With no sizes or a zero total, it
// uses the "percent" property that setPercent stored, or 50 if there is none.
int ResumoView::percent(const QSplitter* s) {
    const QList<int> sz = s->sizes();
    int total = 0;
    for (int v : sz)
        total += v;
    if (sz.isEmpty() || total <= 0)
        return s->property("percent").isValid() ? s->property("percent").toInt() : 50;
    return sz[0] * 100 / total;
}

void ResumoView::setPercent(QSplitter* s, int p) {
    p = core::LimitaPercentual(p); // a saved 0 or 100 would hide a side for good
    // The property lets percent report p even before the splitter has sizes; p = 30 sets 3000 and
    // 7000.
    s->setProperty("percent", p);
    // Proportions are kept by the splitter until it has a real size.
    s->setSizes({p * 100, (100 - p) * 100});
}

// The values must follow Divisoes's field order (Base, Chart, CharDir, CharEsq), since they fill
// it by position.
ResumoView::Divisoes ResumoView::divisoes() const {
    return {percent(SplitterBase), percent(SplitterChart), percent(SplitterCharDir),
            percent(SplitterCharEsq)};
}

void ResumoView::setDivisoes(const Divisoes& d) {
    setPercent(SplitterBase, d.Base);
    setPercent(SplitterChart, d.Chart);
    setPercent(SplitterCharDir, d.CharDir);
    setPercent(SplitterCharEsq, d.CharEsq);
}

bool ResumoView::botao3d() const {
    return BtnChar3d->isChecked();
}

// setChecked does not emit clicked, so restoring the button does not emit botao3dClicado.
void ResumoView::setBotao3d(bool on) {
    BtnChar3d->setChecked(on);
}

// All four charts switch together.
void ResumoView::setGraficos3d(bool on) {
    for (PieChart* c : {ChartMaq, ChartNorma, ChartPonto, ChartBandas})
        c->setThreeD(on);
}

QList<TabelaCsv> ResumoView::tabelasCsv() const {
    return {{GridEsta, QStringLiteral("Estatistica")}};
}

// The table is filled before the charts.
void ResumoView::mostra(const core::Vistas& v) {
    mostraEstatistica(v);
    mostraGraficos(v);
}

void ResumoView::mostraEstatistica(const core::Vistas& v) {
    mostraGradeEsta(v.estatistica.GridEsta);
}

// Each chart gets its series with the same third argument, false.
void ResumoView::mostraGraficos(const core::Vistas& v) {
    const core::Graficos& g = v.graficos;
    mostraPizza(ChartMaq, g.ChartMaq, false);
    mostraPizza(ChartPonto, g.ChartPonto, false);
    mostraPizza(ChartNorma, g.ChartNorma, false);
    mostraPizza(ChartBandas, g.ChartBandas, false);
}

} // namespace qb::app
