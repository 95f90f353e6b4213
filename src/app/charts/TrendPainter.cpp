/*
 * Draws a trend chart whose geometry a TrendLayout has already worked out: the painter only
 * strokes and fills the rectangles, paths, points and texts the layout holds, and takes the font
 * and the mode from the TrendLayoutInput. paint is the only entry point. It draws the background,
 * title, legend, keys and note, then either the layout's message (when the layout is empty) or the
 * axes, the clipped plot contents and the crossing label. It restores the QPainter state on both
 * exits. The private painters rely on paint having stored the area and set the base font, and each
 * sets its own pen and brush because the previous step leaves them changed.
 */
#include "charts/TrendPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace qb::app {

namespace {

// One palette serves the plot and its keys, so a limit step and its key entry match: kAlarme1 and
// kAlarme2 stroke both the limit polylines and the alarm keys, and kValue strokes the band-mode
// curves and the value key.
const QColor kGrid(225, 225, 225);
const QColor kAxis(120, 120, 120);
const QColor kAlarme1(230, 190, 0); // the state's yellow, darkened to read on white
const QColor kAlarme2(255, 0, 0);
const QColor kValue(0, 70, 160);

// Reads the value core::CorEstado gives for the state as a QRgb, so band markers and the value key
// take the same colour for a given state.
QColor stateColor(core::EstadoAlarme e) {
    return QColor::fromRgb(QRgb(core::CorEstado(e)));
}

} // namespace

// Only references are kept: the painter, input and layout must outlive this object, and the layout
// is read as it stands when paint runs.
TrendPainter::TrendPainter(QPainter& painter, const TrendLayoutInput& in, const TrendLayout& layout)
    : m_p(painter), m_in(in), m_l(layout) {}

void TrendPainter::paint(const QRectF& area) {
    // Stored for paintAxes, which drops any x tick label that would reach past the sides of this
    // area.
    m_area = area;
    // Paired with a restore on the early return and at the end, so the caller's painter comes back
    // with its own pen, brush, font and hints.
    m_p.save();
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.fillRect(area, Qt::white);
    m_p.setFont(m_in.font);
    // The title gets a bold copy of the font. The base font is set back afterwards because the
    // legend, keys and note measure and draw with m_in.font; middle elision keeps both ends of a
    // long title inside titleRect.
    if (!m_l.titleText.isEmpty()) {
        QFont f = m_in.font;
        f.setBold(true);
        m_p.setFont(f);
        m_p.setPen(Qt::black);
        m_p.drawText(
            m_l.titleRect, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(f).elidedText(m_l.titleText, Qt::ElideMiddle, m_l.titleRect.width()));
        m_p.setFont(m_in.font);
    }
    paintLegend();
    paintKeys();
    if (!m_l.note.isEmpty()) {
        m_p.setPen(QColor(150, 0, 0));
        m_p.drawText(
            m_l.noteRect, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(m_in.font).elidedText(m_l.note, Qt::ElideRight, m_l.noteRect.width()));
    }
    // An empty layout has no scales: its message is drawn centred and word-wrapped in the plot
    // rectangle, and the axes, curves, forecast and crossing label are all skipped.
    if (m_l.empty()) {
        m_p.setPen(kAxis);
        m_p.drawText(m_l.plotRect, Qt::AlignCenter | Qt::TextWordWrap, m_l.message);
        m_p.restore();
        return;
    }
    paintAxes();
    // A nested save limits the clip to the limits, forecast and curves. The 4-pixel margin keeps a
    // band marker of radius 4 whole when it sits on the plot border instead of cutting it in half.
    m_p.save();
    m_p.setClipRect(m_l.plotRect.adjusted(-4, -4, 4, 4));
    // Drawing order sets the stacking: limit steps at the bottom, the dashed forecast above them,
    // and the measured curves and their markers on top.
    paintLimits();
    paintForecast();
    paintCurves();
    m_p.restore();
    // Drawn after the clip is restored, so the label may sit outside the plot. It appears only
    // when both the text and its rectangle are non-empty, and its near-opaque white fill hides the
    // lines beneath it.
    if (!m_l.crossingText.isEmpty() && !m_l.crossingLabelRect.isEmpty()) {
        m_p.setPen(QPen(kAlarme2, 1));
        m_p.setBrush(QColor(255, 255, 255, 230));
        m_p.drawRect(m_l.crossingLabelRect);
        m_p.drawText(m_l.crossingLabelRect, Qt::AlignCenter, m_l.crossingText);
    }
    m_p.restore();
}

void TrendPainter::paintAxes() {
    // Light grid lines for every tick go first, the bottom and left axis lines over them, then the
    // labels. Each y label is right-aligned in a 400-wide box whose right edge ends 6 px left of
    // the plot, centred on its tick.
    const QRectF& r = m_l.plotRect;
    m_p.setPen(QPen(kGrid, 1));
    for (const auto& t : m_l.yTicks)
        m_p.drawLine(QPointF(r.left(), t.pos), QPointF(r.right(), t.pos));
    for (const auto& t : m_l.xTicks)
        m_p.drawLine(QPointF(t.pos, r.top()), QPointF(t.pos, r.bottom()));
    m_p.setPen(QPen(kAxis, 1));
    m_p.drawLine(r.bottomLeft(), r.bottomRight());
    m_p.drawLine(r.bottomLeft(), r.topLeft());
    const QFontMetricsF fm(m_in.font);
    m_p.setPen(Qt::black);
    for (const auto& t : m_l.yTicks) {
        const QRectF box(r.left() - 400 - 6, t.pos - fm.height() / 2, 400, fm.height());
        m_p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, t.text);
    }
    // Starts far to the left so that the first label always passes the neighbour test.
    double lastRight = -1e300;
    // Labels are kept left to right, at least 6 px apart. Example: a label at pos 100 and 40 wide
    // spans 80–120. The next one at 130 would start at 110, which is below 126, so it is skipped.
    // One at 160 spans 140–180 and is drawn.
    for (const auto& t : m_l.xTicks) {
        const double w = fm.horizontalAdvance(t.text);
        QRectF box(t.pos - w / 2, r.bottom() + 4, w, fm.height());
        // Never overprint a neighbour nor run off the chart.
        if (box.left() < lastRight + 6 || box.left() < m_area.left() ||
            box.right() > m_area.right())
            continue;
        // The 3-px tick mark below the axis is drawn only for labels that are kept.
        m_p.drawLine(QPointF(t.pos, r.bottom()), QPointF(t.pos, r.bottom() + 3));
        m_p.drawText(box, Qt::AlignCenter, t.text);
        lastRight = box.right();
    }
    // A non-finite limitY means there is no limit line. A finite one is drawn across the plot in
    // the alarm-2 colour, outside the clip and over the axes.
    if (qIsFinite(m_l.limitY)) {
        m_p.setPen(QPen(kAlarme2, 1.5));
        m_p.drawLine(QPointF(r.left(), m_l.limitY), QPointF(r.right(), m_l.limitY));
    }
}

void TrendPainter::paintLimits() {
    // Each alarm level is a list of polylines, drawn with the level's colour at 1.5 px; the brush
    // is cleared because the legend or key drawing may have left one set.
    m_p.setBrush(Qt::NoBrush);
    m_p.setPen(QPen(kAlarme1, 1.5));
    for (const auto& s : m_l.alarme1)
        m_p.drawPolyline(s);
    m_p.setPen(QPen(kAlarme2, 1.5));
    for (const auto& s : m_l.alarme2)
        m_p.drawPolyline(s);
}

// In band mode every curve is drawn in kValue at 1.5 px, with outlined 4-px markers filled with
// their state's colour. Otherwise each curve takes its own colour at 2 px, with small unoutlined
// dots of the same colour. Pen and brush are set again for each curve because the marker branch
// changes them.
void TrendPainter::paintCurves() {
    const bool band = m_in.mode == TrendMode::Band;
    for (const auto& c : m_l.curves) {
        const QColor line = band ? kValue : c.color;
        m_p.setPen(QPen(line, band ? 1.5 : 2));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPolyline(c.path);
        for (const auto& m : c.markers) {
            if (band) {
                m_p.setPen(QPen(QColor(60, 60, 60), 1));
                m_p.setBrush(stateColor(m.estado));
                m_p.drawEllipse(m.pos, 4, 4);
            } else {
                m_p.setPen(Qt::NoPen);
                m_p.setBrush(line);
                m_p.drawEllipse(m.pos, 2.5, 2.5);
            }
        }
    }
}

void TrendPainter::paintForecast() {
    // Without a forecast line nothing is drawn, not even the crossing mark when crossingShown is
    // set.
    if (!m_l.forecast) return;
    QPen pen(QColor(90, 90, 90), 1.5, Qt::DashLine);
    m_p.setPen(pen);
    m_p.drawLine(*m_l.forecast);
    // The crossing mark is a white circle of radius 6 with a red cross whose arms reach 4 px from
    // the centre.
    if (m_l.crossingShown) {
        m_p.setPen(QPen(kAlarme2, 2));
        m_p.setBrush(Qt::white);
        m_p.drawEllipse(m_l.crossing, 6, 6);
        m_p.drawLine(m_l.crossing + QPointF(-4, -4), m_l.crossing + QPointF(4, 4));
        m_p.drawLine(m_l.crossing + QPointF(-4, 4), m_l.crossing + QPointF(4, -4));
    }
}

void TrendPainter::paintKeys() {
    // Each key gets a sample line across its swatch at the swatch's vertical centre, then its text
    // in black. The value key adds a dot in the Normal state's colour, like a band marker.
    for (const auto& k : m_l.keys) {
        const double y = k.swatch.center().y();
        const QLineF stretch(k.swatch.left(), y, k.swatch.right(), y);
        switch (k.kind) {
        case TrendKeyKind::Value:
            m_p.setPen(QPen(kValue, 1.5));
            m_p.drawLine(stretch);
            m_p.setPen(QPen(QColor(60, 60, 60), 1));
            m_p.setBrush(stateColor(core::Normal));
            m_p.drawEllipse(k.swatch.center(), 3.5, 3.5);
            break;
        case TrendKeyKind::Alarme1:
            m_p.setPen(QPen(kAlarme1, 1.5));
            m_p.drawLine(stretch);
            break;
        case TrendKeyKind::Alarme2:
            m_p.setPen(QPen(kAlarme2, 1.5));
            m_p.drawLine(stretch);
            break;
        case TrendKeyKind::Forecast:
            m_p.setPen(QPen(QColor(90, 90, 90), 1.5, Qt::DashLine));
            m_p.drawLine(stretch);
            break;
        }
        m_p.setPen(Qt::black);
        m_p.drawText(k.textRect, Qt::AlignLeft | Qt::AlignVCenter, k.text);
    }
}

void TrendPainter::paintLegend() {
    const QFontMetricsF fm(m_in.font);
    for (const auto& row : m_l.legend) {
        // A row counts as on only when it is both visible and drawable. Rows that are off get a
        // grey swatch and grey text, and an undrawable row also gets a red slash across its
        // swatch.
        const bool on = row.visible && row.drawable;
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(on ? row.color : QColor(210, 210, 210));
        m_p.drawRect(row.swatch);
        if (!row.drawable) {
            m_p.setPen(QPen(kAlarme2, 1));
            m_p.drawLine(row.swatch.topLeft(), row.swatch.bottomRight());
        }
        m_p.setPen(on ? QColor(Qt::black) : QColor(150, 150, 150));
        // The label starts 8 px right of the swatch inside the row, middle-elided to the space
        // that is left.
        const QRectF text = row.rect.adjusted(row.swatch.width() + 8, 0, 0, 0);
        m_p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     fm.elidedText(row.label, Qt::ElideMiddle, text.width()));
    }
}

} // namespace qb::app
