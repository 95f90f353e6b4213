/*
 * Holds a pie's slices and display options as plain fields; each setter that changes what is drawn
 * stores its value and calls update(). Painting goes one way: layoutInput() copies the fields plus
 * fonts derived from the widget font, PieLayout::compute() places the wedges and marks in the
 * given area, PiePainter draws them, and the marks that were placed are kept in m_marks. On-screen
 * painting and renderToImage() use this same path, so a copied figure matches the widget. The
 * context menu and the copy action are both gated by the copy-enabled setting.
 */
#include "charts/PieChart.h"

#include "charts/PieColors.h"
#include "charts/PieLayout.h"
#include "charts/PiePainter.h"
#include "summary/Graficos.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <algorithm>

namespace qb::app {

namespace {

// Fonts set in pixels have no point size; scale whichever the font has.
QFont scaled(QFont f, double factor) {
    // A font set in pixels reports a point size of -1, so the pixel branch is taken instead.
    if (f.pointSizeF() > 0) {
        f.setPointSizeF(f.pointSizeF() * factor);
    } else if (f.pixelSize() > 0) {
        // Rounding can reach zero for small fonts (1 px × 0.92 rounds to 1, but the floor of 1
        // also covers any smaller factor), and a pixel size must be at least 1.
        f.setPixelSize(std::max(1, qRound(f.pixelSize() * factor)));
    }
    return f;
}

} // namespace

PieChart::PieChart(QWidget* parent) : QWidget(parent) {
    m_copyAction = new QAction(QStringLiteral("Copiar Como Figura"), this);
    // Starts disabled to match m_copyEnabled's default of false, until setCopyEnabled(true).
    m_copyAction->setEnabled(false);
    connect(m_copyAction, &QAction::triggered, this, [this] { copyToClipboard(); });
    // Tells Qt the paint event covers the whole widget, so Qt erases no background before
    // paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PieChart::~PieChart() = default;

void PieChart::clear() {
    m_slices.clear();
    update();
}

void PieChart::addSlice(const PieSlice& slice) {
    append(slice);
    update();
}

void PieChart::setSlices(const QList<PieSlice>& slices) {
    m_slices.clear();
    for (const auto& s : slices)
        append(s);
    update();
}

// A slice without a valid colour takes the automatic colour of its position: the third slice
// appended gets index 2. setSlices() clears first, so the indices restart at 0.
void PieChart::append(const PieSlice& slice) {
    m_slices << slice;
    if (!slice.color.isValid())
        m_slices.last().color = automaticColor(static_cast<int>(m_slices.size() - 1));
}

void PieChart::setSeriesTitle(const QString& title) {
    m_seriesTitle = title;
    // The series title is not drawn, so no repaint is needed; it only names the widget for
    // assistive tools.
    setAccessibleName(title);
}

void PieChart::setTitle(const QString& title) {
    m_title = title;
    update();
}

void PieChart::setTitleAlignment(Qt::Alignment alignment) {
    // Only the horizontal bits are kept: AlignRight | AlignVCenter becomes AlignRight.
    m_titleAlignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void PieChart::setSubFooter(const QString& text) {
    m_subFooter = text;
    update();
}

void PieChart::setLegendVisible(bool visible) {
    m_legend = visible;
    update();
}

void PieChart::setMarkStyle(PieMarkStyle style) {
    m_markStyle = style;
    update();
}

void PieChart::setExplodeBiggest(int percentOfRadius) {
    // Out-of-range values are pinned: 150 becomes 100, -5 becomes 0.
    m_explode = std::clamp(percentOfRadius, 0, 100);
    update();
}

void PieChart::setThreeD(bool on) {
    m_threeD = on;
    update();
}

void PieChart::setElevation(int degrees) {
    // Pinned to the 270 to 360 range: 200 becomes 270, 400 becomes 360.
    m_elevation = std::clamp(degrees, 270, 360);
    update();
}

void PieChart::setCopyEnabled(bool enabled) {
    // Both are set so the context menu (gated by the flag) and callers triggering the action
    // agree.
    m_copyEnabled = enabled;
    m_copyAction->setEnabled(enabled);
}

QImage PieChart::renderToImage(const QSize& size) const {
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A null image here means the allocation failed; returning an empty image lets the caller's
    // null check cover it.
    if (image.isNull()) return {}; // too big to allocate
    // The image starts white because, unlike the widget, it has no background of its own.
    image.fill(Qt::white);
    QPainter p(&image);
    // paintChart also replaces m_marks, so after a render marks() describes the rendered image.
    paintChart(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void PieChart::copyToClipboard() const {
    // Rendering at the widget's current size gives the same layout as on screen.
    const QImage image = renderToImage(size());
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (image.isNull() || !clipboard) return;
    clipboard->setImage(image);
}

QList<QRectF> PieChart::markRects() const {
    QList<QRectF> rects;
    for (const auto& m : m_marks)
        rects << m.rect;
    return rects;
}

QColor PieChart::automaticColor(int index) {
    return pieAutomaticColor(index);
}

Qt::BrushStyle PieChart::automaticPattern(int index) {
    return pieAutomaticPattern(index);
}

QSize PieChart::sizeHint() const {
    return {360, 280};
}

QSize PieChart::minimumSizeHint() const {
    return {80, 60};
}

void PieChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintChart(p, QRectF(rect()));
}

void PieChart::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_copyEnabled) {
        // Ignoring the event passes it on to the parent widget when copying is off.
        event->ignore();
        return;
    }
    QMenu menu(this);
    menu.addAction(m_copyAction);
    menu.exec(event->globalPos());
}

void PieChart::changeEvent(QEvent* event) {
    // The layout's fonts are derived from font(), so a font change must trigger a repaint.
    if (event->type() == QEvent::FontChange) update();
    QWidget::changeEvent(event);
}

PieLayoutInput PieChart::layoutInput() const {
    PieLayoutInput in;
    in.slices = m_slices;
    in.title = m_title;
    in.titleAlignment = m_titleAlignment;
    in.subFooter = m_subFooter;
    in.legend = m_legend;
    in.markStyle = m_markStyle;
    in.explodePercent = m_explode;
    in.threeD = m_threeD;
    in.elevation = m_elevation;
    in.textFont = font();
    // Title and mark fonts follow the widget font: a 10 pt font gives an 11 pt bold title and 9.2
    // pt marks.
    in.titleFont = scaled(font(), 1.1);
    in.titleFont.setBold(true);
    in.markFont = scaled(font(), 0.92);
    return in;
}

void PieChart::paintChart(QPainter& painter, const QRectF& area) const {
    const PieLayoutInput in = layoutInput();
    const PieLayout layout = PieLayout::compute(in, area);
    PiePainter(painter, in, layout).paint(area);
    // m_marks is mutable so that this const painting can record which marks were actually placed.
    m_marks.clear();
    for (const auto& c : layout.callouts)
        m_marks << c.mark;
}

void mostraPizza(PieChart* c, const core::Pizza& p, bool padroes) {
    c->setSeriesTitle(p.TituloSerie);
    c->setTitle(p.Titulo);
    c->setSubFooter(p.Rodape);
    c->setExplodeBiggest(p.Explosao);
    // The slices are set last; every earlier setter has only scheduled a repaint, so the slices
    // are in place before it runs.
    c->setSlices(pieSlices(p, padroes));
}

} // namespace qb::app
