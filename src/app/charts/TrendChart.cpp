/*
 * A widget that draws a trend chart of several lines over time and lets the user zoom and pan
 * along the time axis. It stores only its inputs (mode, title, lines and an optional time window).
 * It recomputes a TrendLayout from them for every paint and for every mouse, wheel or tooltip
 * event, so hit tests match what is on screen. Painting, image export and clipboard copy all build
 * the same TrendLayoutInput and hand it to TrendPainter. Zoom, pan and drag all go through
 * setWindow. Setting new lines or double-clicking clears the window.
 */
#include "charts/TrendChart.h"

#include "charts/TrendCsv.h"
#include "charts/TrendPainter.h"
#include "export/Csv.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

namespace qb::app {

namespace {
// Day numbers of 1 January 100 and 31 December 9999: the window stays where
// dates can be written.
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;
} // namespace

TrendChart::TrendChart(QWidget* parent) : QWidget(parent) {
    m_copyAction = new QAction(QStringLiteral("Copiar Como Figura"), this);
    m_csvAction = new QAction(QStringLiteral("Exportar CSV"), this);
    connect(m_copyAction, &QAction::triggered, this, [this] { copyToClipboard(); });
    connect(m_csvAction, &QAction::triggered, this, &TrendChart::askCsvFile);
    // Qt skips clearing the background before each paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

TrendChart::~TrendChart() = default;

void TrendChart::setMode(TrendMode mode) {
    m_mode = mode;
    update();
}

void TrendChart::setTitle(const QString& title) {
    m_title = title;
    setAccessibleName(title);
    update();
}

void TrendChart::setLines(const QList<TrendLine>& lines) {
    m_lines = lines;
    // New lines drop any zoom window.
    m_window.reset();
    update();
}

void TrendChart::setLineVisible(int line, bool visible) {
    if (line < 0 || line >= m_lines.size() || m_lines[line].visible == visible) return;
    m_lines[line].visible = visible;
    update();
    // The signal is emitted only after a real change; out-of-range or unchanged requests do
    // nothing.
    Q_EMIT lineVisibilityChanged(line, visible);
}

void TrendChart::setWindow(double lo, double hi) {
    double span = std::clamp(hi - lo, TrendLayout::kMinSpan, TrendLayout::kMaxSpan);
    // Capping the span at the whole allowed range keeps kFirstDay <= kLastDay - span, which the
    // std::clamp below requires.
    span = std::min(span, kLastDay - kFirstDay);
    const double mid = (lo + hi) / 2;
    // A window centred past either end slides back inside it, keeping its span, rather than
    // shrinking.
    lo = std::clamp(mid - span / 2, kFirstDay, kLastDay - span);
    m_window = std::pair{lo, lo + span};
    update();
}

void TrendChart::zoomAt(double factor, double x) {
    const TrendLayout l = currentLayout();
    // The negated test also rejects a NaN factor.
    if (l.empty() || !(factor > 0)) return;
    const double day = l.dayAt(x);
    // The day under x stays in place while both sides scale. Example: window 0–100 with x at day
    // 25 and factor 0.8 becomes 5–85.
    const double lo = day - (day - l.xMin) * factor;
    const double hi = day + (l.xMax - day) * factor;
    setWindow(lo, hi);
}

void TrendChart::panBy(double dx) {
    const TrendLayout l = currentLayout();
    if (l.empty()) return;
    // Pixels become days in proportion to the plot width. Example: moving a quarter of the width
    // right shifts the window a quarter of its span earlier.
    const double days = dx / l.plotRect.width() * (l.xMax - l.xMin);
    setWindow(l.xMin - days, l.xMax - days);
}

void TrendChart::resetZoom() {
    m_window.reset();
    update();
}

TrendLayoutInput TrendChart::layoutInput() const {
    TrendLayoutInput in;
    in.mode = m_mode;
    in.lines = m_lines;
    in.title = m_title;
    in.xRange = m_window;
    in.font = font();
    in.locale = locale();
    return in;
}

TrendLayout TrendChart::layoutFor(const QRectF& area) const {
    return TrendLayout::compute(layoutInput(), area);
}

TrendLayout TrendChart::currentLayout() const {
    return layoutFor(QRectF(rect()));
}

QImage TrendChart::renderToImage(const QSize& size) const {
    // A null image is returned for an empty size or when the image cannot be allocated.
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter p(&image);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const TrendLayoutInput in = layoutInput();
    TrendPainter(p, in, TrendLayout::compute(in, area)).paint(area);
    return image;
}

void TrendChart::copyToClipboard() const {
    const QImage image = renderToImage(size());
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (image.isNull() || !clipboard) return;
    clipboard->setImage(image);
}

QString TrendChart::exportCsv(const QString& file) const {
    // An empty result means success; askCsvFile treats any other text as the error to report.
    return core::GravaArquivo(file, trendCsv(m_lines, locale()));
}

void TrendChart::askCsvFile() {
    QString nome = m_title;
    // Slashes and backslashes are replaced so the title can be offered as a file name.
    nome.replace(u'\\', u'-').replace(u'/', u'-');
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar CSV"),
        (nome.isEmpty() ? QStringLiteral("tendencia") : nome) + QStringLiteral(".csv"),
        QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty()) return;
    if (const QString erro = exportCsv(file); !erro.isEmpty()) Q_EMIT exportFailed(erro);
}

void TrendChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF area(rect());
    const TrendLayoutInput in = layoutInput();
    TrendPainter(p, in, TrendLayout::compute(in, area)).paint(area);
}

void TrendChart::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // Events with no vertical wheel delta are ignored so they can reach the parent.
    if (delta == 0) {
        event->ignore();
        return;
    }
    // 1.25 is 1 / 0.8, so one notch in and one notch out restore the same span.
    zoomAt(delta > 0 ? 0.8 : 1.25, event->position().x());
    event->accept();
}

void TrendChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const TrendLayout l = currentLayout();
    // A legend click toggles a line only when its row is drawable, and it never starts a drag.
    const int line = l.legendAt(event->position());
    if (line >= 0) {
        const auto row = std::find_if(l.legend.begin(), l.legend.end(),
                                      [line](const TrendLegendRow& r) { return r.line == line; });
        if (row != l.legend.end() && row->drawable) setLineVisible(line, !m_lines[line].visible);
        return;
    }
    if (!l.empty() && l.plotRect.contains(event->position())) {
        // The drag's start point and window are kept, so each move is measured from the start
        // rather than added up step by step.
        m_dragFrom = event->position();
        m_dragWindow = {l.xMin, l.xMax};
        setCursor(Qt::ClosedHandCursor);
    }
}

void TrendChart::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragFrom) return QWidget::mouseMoveEvent(event);
    const TrendLayout l = currentLayout();
    const double days = (event->position().x() - m_dragFrom->x()) / l.plotRect.width() *
                        (m_dragWindow.second - m_dragWindow.first);
    setWindow(m_dragWindow.first - days, m_dragWindow.second - days);
}

void TrendChart::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragFrom && event->button() == Qt::LeftButton) {
        m_dragFrom.reset();
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void TrendChart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) resetZoom();
}

void TrendChart::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(m_copyAction);
    // CSV export is disabled while there are no lines.
    m_csvAction->setEnabled(!m_lines.isEmpty());
    menu.addAction(m_csvAction);
    menu.exec(event->globalPos());
}

bool TrendChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const TrendLayout l = currentLayout();
        if (const auto m = l.markerAt(help->pos(), 6))
            // The line's label holds names from files: shown as written, never as markup.
            QToolTip::showText(help->globalPos(),
                               Qt::convertFromPlainText(TrendLayout::tooltip(
                                   m_lines[m->line], m->point, m_mode, locale())),
                               this);
        else
            QToolTip::hideText();
        // The tooltip event is consumed even when nothing is shown.
        return true;
    }
    return QWidget::event(event);
}

void TrendChart::changeEvent(QEvent* event) {
    // Font and locale feed the layout input, so either change needs a repaint.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LocaleChange) update();
    QWidget::changeEvent(event);
}

} // namespace qb::app
