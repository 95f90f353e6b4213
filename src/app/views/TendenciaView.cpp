/*
 * Builds the trend tab as a vertical splitter: the trend chart on top and, below it, a panel
 * holding the horizon and R² spin boxes above the forecast grid. Spin box changes go straight out
 * as horizonteMudou and r2MinimoMudou. A click on a forecast row emits serieSolicitada with that
 * band's path, then maquinaEscolhida. mostraSeries turns the series into chart lines and picks
 * band or percent mode. mostraPrevisao fills the grid from the export's own table and keeps the
 * items for later clicks. The setters block the spin boxes' signals, so restoring a value raises
 * no change signal.
 */
#include "views/TendenciaView.h"

#include "export/TabelasVistas.h"

#include "charts/PieChart.h"
#include "charts/TrendChart.h"
#include "views/Grade.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>

namespace qb::app {

TendenciaView::TendenciaView(const QList<QIcon>& flags, QWidget* parent) : QWidget(parent) {
    ChartTendencia = new TrendChart;
    ChartTendencia->setObjectName(QStringLiteral("ChartTendencia"));
    connect(ChartTendencia, &TrendChart::exportFailed, this, &TendenciaView::erro);

    auto* painel = new QWidget;
    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(4, 2, 4, 2);
    auto* titulo = new QLabel(QStringLiteral("Previsão"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    SpinHorizonte = new QSpinBox;
    SpinHorizonte->setObjectName(QStringLiteral("SpinHorizonte"));
    // The lower bound of 1 and the upper bound core::kHorizonteMaximo are what setHorizonte clamps
    // to.
    SpinHorizonte->setRange(1, core::kHorizonteMaximo);
    SpinHorizonte->setValue(core::kHorizontePadrao);
    SpinHorizonte->setSuffix(QStringLiteral(" dias"));
    SpinHorizonte->setToolTip(
        QStringLiteral("Mostra as bandas que devem chegar ao Alarme_2 dentro deste prazo"));
    topo->addWidget(titulo);
    topo->addStretch(1);
    topo->addWidget(new QLabel(QStringLiteral("Horizonte:")));
    topo->addWidget(SpinHorizonte);
    SpinR2Minimo = new QDoubleSpinBox;
    SpinR2Minimo->setObjectName(QStringLiteral("SpinR2Minimo"));
    SpinR2Minimo->setRange(0, 1);
    SpinR2Minimo->setDecimals(2);
    SpinR2Minimo->setSingleStep(0.05);
    SpinR2Minimo->setValue(core::kR2MinimoPadrao);
    SpinR2Minimo->setToolTip(QStringLiteral(
        "Só prevê bandas cuja reta explica ao menos esta parte da variação dos pontos (R²)"));
    topo->addSpacing(8);
    topo->addWidget(new QLabel(QStringLiteral("R² mínimo:")));
    topo->addWidget(SpinR2Minimo);

    GridPrevisao = new Grade;
    GridPrevisao->setObjectName(QStringLiteral("GridPrevisao"));
    GridPrevisao->modelo()->setIcones(flags);
    GridPrevisao->modelo()->setCabecalhos(
        {QStringLiteral("Dias"), QStringLiteral("Cruzamento"), QStringLiteral("Máquina"),
         QStringLiteral("Ponto"), QStringLiteral("Técnica"), QStringLiteral("Banda"),
         QStringLiteral("Valor"), QStringLiteral("% do Alarme_2")});
    // The numeric-column flags come from an empty export table, so the grid treats the same
    // columns as numbers as TabelaPrevisao does.
    GridPrevisao->modelo()->setNumerica(core::TabelaPrevisao({}, QLocale()).Numerica);
    GridPrevisao->setAjuste(4, true);

    auto* pl = new QVBoxLayout(painel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    pl->addLayout(topo);
    pl->addWidget(GridPrevisao, 1);

    SplitterTendencia = new QSplitter(Qt::Vertical);
    SplitterTendencia->setObjectName(QStringLiteral("SplitterTendencia"));
    SplitterTendencia->addWidget(ChartTendencia);
    SplitterTendencia->addWidget(painel);
    // With stretch factors 3 and 2, the chart takes three fifths of any extra height and the panel
    // two fifths.
    SplitterTendencia->setStretchFactor(0, 3);
    SplitterTendencia->setStretchFactor(1, 2);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(SplitterTendencia);

    connect(SpinHorizonte, &QSpinBox::valueChanged, this, &TendenciaView::horizonteMudou);
    connect(SpinR2Minimo, &QDoubleSpinBox::valueChanged, this, &TendenciaView::r2MinimoMudou);
    // Grid row 0 is the header, so grid row linha is m_itens[linha - 1]: row 1 is the first item.
    // The header row and any row past the items emit nothing here.
    connect(GridPrevisao, &Grade::celulaClicada, this, [this](int linha, int) {
        if (linha < 1 || linha > m_itens.size()) return;
        const auto& i = m_itens[linha - 1];
        Q_EMIT serieSolicitada(core::CaminhoBanda(i.Maquina, i.Ponto, i.Norma, i.Banda));
    });
    // This second handler runs after the first, because Qt calls slots in connection order. It
    // fires for every row, the header row included, and sends column 2's text.
    connect(GridPrevisao, &Grade::celulaClicada, this,
            [this](int linha, int) { Q_EMIT maquinaEscolhida(GridPrevisao->texto(linha, 2)); });
    // Starts the chart empty. No lines and an empty path give percent mode with no title.
    mostraSeries({}, {});
}

void TendenciaView::mostraSeries(const QString& caminho, const QList<core::SerieBanda>& series) {
    QList<TrendLine> lines;
    for (int i = 0; i < series.size(); ++i) {
        const auto& s = series[i];
        TrendLine l;
        l.path = s.Caminho();
        // Below the node asked for, a band is named by what differs.
        const QString prefixo = caminho + u'\\';
        l.label = !caminho.isEmpty() && l.path.startsWith(prefixo, Qt::CaseInsensitive)
                      ? l.path.mid(prefixo.size())
                      : l.path;
        l.points = s.Pontos;
        l.forecast = s.Previsao;
        // Each colour is chosen by the series' position, so the same order always gets the same
        // colours.
        l.color = PieChart::automaticColor(i);
        lines << l;
    }
    // Band mode needs exactly one line, plus either no caminho or a path equal to it ignoring
    // case. A single series under a point with caminho set to that point is drawn in percent.
    const bool banda =
        lines.size() == 1 &&
        (caminho.isEmpty() || lines.first().path.compare(caminho, Qt::CaseInsensitive) == 0);
    ChartTendencia->setMode(banda ? TrendMode::Band : TrendMode::Percent);
    if (banda)
        ChartTendencia->setTitle(lines.first().path);
    else if (!caminho.isEmpty())
        ChartTendencia->setTitle(caminho + QStringLiteral(" (% do Alarme_2)"));
    else
        ChartTendencia->setTitle({});
    ChartTendencia->setLines(lines);
}

void TendenciaView::mostraPrevisao(const QList<core::ItemPrevisao>& itens) {
    // A reading that changed no row leaves the grid be.
    if (m_temItens && itens == m_itens && locale() == m_localeItens) return;
    m_temItens = true;
    m_localeItens = locale();
    m_itens = itens;
    // The texts are the export's, so the grid and its CSV agree.
    const core::Tabela t = core::TabelaPrevisao(itens, locale());
    QList<LinhaGrade> linhas;
    linhas.reserve(itens.size());
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    for (qsizetype r = 0; r < itens.size(); ++r) {
        const QStringList& c = t.Linhas[r];
        const core::ItemPrevisao& i = itens[r];
        // Days, dates and values sort by their numbers, not by their texts.
        const double a2 = double(i.Ultimo.Alarme_2);
        const QVariant pc = a2 > 0 ? QVariant(double(i.Ultimo.Valor) / a2) : QVariant();
        LinhaGrade g;
        // The Dias cell carries int(Ultimo.Estado) in the slot where every other cell passes -1.
        g << CelulaGrade{c[0], int(i.Ultimo.Estado), direita, i.DiasParaCritico}
          << CelulaGrade{c[1], -1, Qt::AlignLeft | Qt::AlignVCenter, i.DataCruzamento};
        // Columns 2 to 5 (machine, point, technique, band) are text only and sort by their text.
        for (int k = 2; k < 6; ++k)
            g << CelulaGrade{c[k]};
        g << CelulaGrade{c[6], -1, direita, double(i.Ultimo.Valor)}
          << CelulaGrade{c[7], -1, direita, pc};
        linhas << g;
    }
    GridPrevisao->modelo()->setLinhas(std::move(linhas));
    // The columns are sized only after the new rows are in, so they fit the new texts.
    GridPrevisao->ajustaColunas(4, true);
}

int TendenciaView::horizonte() const {
    return SpinHorizonte->value();
}

void TendenciaView::setHorizonte(int dias) {
    // The blocker keeps valueChanged, and so horizonteMudou, silent until it goes out of scope at
    // the end of this function.
    const QSignalBlocker b(SpinHorizonte);
    SpinHorizonte->setValue(dias);
}

double TendenciaView::r2Minimo() const {
    return SpinR2Minimo->value();
}

void TendenciaView::setR2Minimo(double r2) {
    // The same as setHorizonte: restoring the value raises no r2MinimoMudou.
    const QSignalBlocker b(SpinR2Minimo);
    SpinR2Minimo->setValue(r2);
}

QList<TabelaCsv> TendenciaView::tabelasCsv() const {
    // A single table, written as "Previsao". No tabela function is given, so the grid's own
    // contents are exported.
    return {{GridPrevisao, QStringLiteral("Previsao")}};
}

} // namespace qb::app
