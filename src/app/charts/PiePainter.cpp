/*
 * Paints a pie chart from a PieLayoutInput and an already computed PieLayout. The object holds
 * references to both and to the QPainter, so all three must outlive it. paint draws in a fixed
 * order: background, title and sub-footer, legend, then the pie and its callouts, so later parts
 * cover earlier ones. The pie is a dashed outline when the layout has a radius but no wedges, a 3D
 * pie with walls when depth is positive, and flat slices otherwise. Every slice surface goes
 * through fill, which replaces the given brush with a tint plus hatching for hatched patterns.
 */
#include "charts/PiePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb::app {

namespace {

const QColor kText(32, 33, 36);
const QColor kSoftText(70, 74, 80);
const QColor kLine(96, 100, 108);

double rad(double deg) {
    return deg * std::numbers::pi / 180;
}

// Light background under hatching, so the hatch colour stays readable.
QColor tint(const QColor& c) {
    // Each channel moves 78% of the way to white: black becomes 0.78 grey, and pure red becomes
    // (1, 0.78, 0.78).
    return QColor::fromRgbF(0.78f + 0.22f * c.redF(), 0.78f + 0.22f * c.greenF(),
                            0.78f + 0.22f * c.blueF());
}

bool hatched(Qt::BrushStyle s) {
    // Relies on Qt::BrushStyle's order, where Dense1Pattern through DiagCrossPattern are
    // contiguous. Solid, no-brush, gradient and texture styles fall outside this range.
    return s >= Qt::Dense1Pattern && s <= Qt::DiagCrossPattern;
}

// Colour of the side wall: darker towards the pie's left and right edges.
QBrush wallBrush(const QColor& base, double left, double right) {
    // The gradient spans the pie's full width around the wedge's centre, not just the wedge. The
    // band from 0.4 to 0.6 is the lightest part, and the two ends are the darkest.
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, base.darker(175));
    g.setColorAt(0.4, base.darker(118));
    g.setColorAt(0.6, base.darker(118));
    g.setColorAt(1, base.darker(170));
    return g;
}

} // namespace

PiePainter::PiePainter(QPainter& painter, const PieLayoutInput& in, const PieLayout& layout)
    : m_p(painter), m_in(in), m_l(layout) {}

void PiePainter::paint(const QRectF& area) {
    // Saving and restoring the painter keeps the hints, pens, brushes and fonts set below from
    // leaking into the caller's painter.
    m_p.save();
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.setRenderHint(QPainter::TextAntialiasing);
    paintBackground(area);
    paintTexts();
    paintLegend();
    // A zero radius means there is no pie, so only the background, texts and legend appear.
    if (m_l.radius > 0) {
        if (m_l.wedges.isEmpty()) {
            paintEmpty();
        } else if (m_l.depth > 0) {
            paint3D();
        } else {
            paintFlat();
        }
        paintCallouts();
    }
    m_p.restore();
}

void PiePainter::paintBackground(const QRectF& area) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(240, 243, 247));
    m_p.fillRect(area, g);
    m_p.setPen(QPen(QColor(206, 211, 218), 1));
    m_p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-pixel border on whole pixels just inside the area.
    m_p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PiePainter::paintTexts() {
    if (!m_l.titleText.isEmpty()) {
        m_p.setFont(m_in.titleFont);
        m_p.setPen(kText);
        // Horizontal placement comes from the input's alignment; vertical centring is always
        // added.
        m_p.drawText(m_l.titleRect, int(m_in.titleAlignment | Qt::AlignVCenter), m_l.titleText);
    }
    if (!m_l.subFooterText.isEmpty()) {
        m_p.setFont(m_in.textFont);
        m_p.setPen(kSoftText);
        m_p.drawText(m_l.subFooterRect, Qt::AlignCenter, m_l.subFooterText);
    }
}

void PiePainter::paintLegend() {
    if (m_l.legendRows.isEmpty()) return;
    QLinearGradient g(m_l.legendRect.topLeft(), m_l.legendRect.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(222, 229, 238));
    m_p.setPen(QPen(QColor(168, 176, 188), 1));
    m_p.setBrush(g);
    m_p.drawRoundedRect(m_l.legendRect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    m_p.setFont(m_in.textFont);
    for (const auto& row : m_l.legendRows) {
        if (row.slice >= 0) {
            QPainterPath box;
            box.addRect(row.swatch);
            const PieSlice& s = m_in.slices[row.slice];
            // A shade of 100 leaves QColor::darker's colour unchanged, so legend swatches match
            // the flat slices.
            fill(box, s, s.color, 100);
            m_p.strokePath(box, QPen(QColor(90, 90, 90), 1));
        }
        m_p.setPen(kText);
        m_p.drawText(row.labelRect, Qt::AlignLeft | Qt::AlignVCenter, row.label);
        m_p.drawText(row.valueRect, Qt::AlignRight | Qt::AlignVCenter, row.value);
    }
}

void PiePainter::paintEmpty() {
    // Nothing to share out: a faint outline keeps the chart's place.
    m_p.setPen(QPen(QColor(196, 200, 206), 1, Qt::DashLine));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawEllipse(m_l.ellipseRect());
}

void PiePainter::paintFlat() {
    for (const auto& w : m_l.wedges) {
        const QPainterPath path = m_l.wedgePath(w);
        const PieSlice& s = m_in.slices[w.slice];
        fill(path, s, s.color, 100);
        // Without soft light a slice gets only its outline, so no translucent fill is drawn over
        // it.
        if (!m_in.softLight) {
            m_p.strokePath(path, outline());
            continue;
        }
        // A soft light from the upper left gives the flat pie some body.
        const QPointF c = m_l.center + w.offset;
        // The light's centre sits 0.35 radius up and left of the wedge's own centre and reaches
        // 1.5 radii. It fades from translucent white to clear by 0.55 and darkens slightly at the
        // rim.
        QRadialGradient light(c - QPointF(m_l.radius, m_l.radius) * 0.35, m_l.radius * 1.5);
        light.setColorAt(0, QColor(255, 255, 255, 70));
        light.setColorAt(0.55, QColor(255, 255, 255, 0));
        light.setColorAt(1, QColor(0, 0, 0, 40));
        m_p.fillPath(path, light);
        m_p.strokePath(path, outline());
    }
}

void PiePainter::paint3D() {
    // Back to front, so nearer walls cover farther ones; the top faces, all in
    // one plane, go last.
    QList<int> order;
    for (int i = 0; i < m_l.wedges.size(); ++i)
        order << i;
    // With 0° at three o'clock and angles counter-clockwise, a larger sine means a higher point in
    // the picture, which is farther back. Wedges are therefore painted from the top of the pie
    // downward, and stable_sort keeps ties in layout order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return std::sin(rad(m_l.wedges[a].midDeg())) > std::sin(rad(m_l.wedges[b].midDeg()));
    });
    for (int i : order)
        paintWalls(m_l.wedges[i], i);
    for (const auto& w : m_l.wedges) {
        const QPainterPath path = m_l.wedgePath(w);
        const PieSlice& s = m_in.slices[w.slice];
        // Each top face shades from slightly lighter at the top of its own ellipse to slightly
        // darker at the bottom.
        QLinearGradient g(m_l.ellipseRect(w.offset).topLeft(),
                          m_l.ellipseRect(w.offset).bottomLeft());
        g.setColorAt(0, s.color.lighter(108));
        g.setColorAt(1, s.color.darker(104));
        fill(path, s, g, 100);
        m_p.strokePath(path, outline());
    }
}

void PiePainter::paintWalls(const PieWedge& w, int index) {
    const PieSlice& s = m_in.slices[w.slice];
    const double h = m_l.depth;
    const double r = m_l.radius;
    const QPointF c = m_l.center + w.offset;
    const auto n = m_l.wedges.size();

    // Cut faces show only beside the gap an exploded slice leaves, and only
    // when they face the viewer.
    const double a1 = w.startDeg;
    const double a2 = w.startDeg + w.sweepDeg;
    // The start-side face counts as beside a gap when this wedge or the following one (wrapping
    // round) is exploded. The end-side face counts when this wedge or the preceding one is. Adding
    // n before subtracting keeps the index from going negative. A single wedge has no cut faces.
    const bool gapAt1 = n > 1 && (w.exploded || m_l.wedges[(index + 1) % n].exploded);
    const bool gapAt2 = n > 1 && (w.exploded || m_l.wedges[(index + n - 1) % n].exploded);
    auto face = [&](double a) {
        const QPointF rim = m_l.pointAt(a, r, w.offset);
        QPainterPath p;
        p.moveTo(c);
        p.lineTo(rim);
        p.lineTo(rim + QPointF(0, h));
        p.lineTo(c + QPointF(0, h));
        p.closeSubpath();
        // Cut faces use a darker colour than the walls (shade 135 against 120).
        fill(p, s, s.color.darker(135), 135);
        m_p.strokePath(p, outline());
    };
    // Example: a start angle of 60° (cosine 0.5) shows its face, while one at 120° does not; end
    // faces follow the opposite rule.
    if (gapAt1 && std::cos(rad(a1)) > 0) face(a1);
    if (gapAt2 && std::cos(rad(a2)) < 0) face(a2);

    // The outer wall is seen where it faces front, the lower half of the rim.
    for (double k : {-540.0, -180.0, 180.0}) {
        const double lo = std::max(a1, k);
        const double hi = std::min(a2, k + 180);
        // Empty or hair-thin overlaps (under 0.01°) draw nothing.
        if (hi - lo < 0.01) continue;
        QPainterPath p;
        p.moveTo(m_l.pointAt(lo, r, w.offset));
        // The band runs along the top rim from lo to hi, drops to the bottom rim, and comes back
        // along it from hi to lo before closing.
        p.arcTo(m_l.ellipseRect(w.offset), lo, hi - lo);
        p.lineTo(m_l.pointAt(hi, r, w.offset, h));
        p.arcTo(m_l.ellipseRect(w.offset, h), hi, lo - hi);
        p.closeSubpath();
        fill(p, s, wallBrush(s.color, c.x() - r, c.x() + r), 120);
        m_p.strokePath(p, outline());
    }
}

void PiePainter::paintCallouts() {
    m_p.setFont(m_in.markFont);
    for (const auto& c : m_l.callouts) {
        QPolygonF line;
        line << c.attach << c.elbow << c.anchor;
        m_p.setPen(QPen(kLine, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPolyline(line);

        // The arrowhead follows the last segment, from elbow to anchor. It is skipped when that
        // segment is under a pixel long, which also avoids dividing by a near-zero length.
        QPointF u = c.anchor - c.elbow;
        const double len = std::hypot(u.x(), u.y());
        if (len > 1) {
            u /= len;
            const QPointF nrm(-u.y(), u.x());
            // The head is 7 pixels long, or 60% of a shorter segment, and half as wide as 0.45 of
            // its length. Example: a 10-pixel segment gives a 6-pixel head.
            const double tip = std::min(7.0, len * 0.6);
            QPolygonF arrow;
            arrow << c.anchor << c.anchor - u * tip + nrm * tip * 0.45
                  << c.anchor - u * tip - nrm * tip * 0.45;
            m_p.setPen(Qt::NoPen);
            m_p.setBrush(kLine);
            m_p.drawPolygon(arrow);
        }

        const QRectF box = c.mark.rect.adjusted(0.5, 0.5, -0.5, -0.5);
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(QColor(0, 0, 0, 28));
        // A faint shadow, offset one pixel down and right, is drawn before the box so the box
        // covers most of it.
        m_p.drawRoundedRect(box.translated(1, 1), 3, 3);
        m_p.setPen(QPen(QColor(160, 166, 176), 1));
        m_p.setBrush(QColor(255, 255, 250));
        m_p.drawRoundedRect(box, 3, 3);
        m_p.setPen(kText);
        m_p.drawText(c.mark.rect, Qt::AlignCenter, c.mark.text);
    }
}

void PiePainter::fill(const QPainterPath& path, const PieSlice& s, const QBrush& solid, int shade) {
    if (!hatched(s.pattern)) {
        m_p.fillPath(path, solid);
        return;
    }
    // Hatching shows its shading, walls darker than the top, through the
    // tint under the lines.
    m_p.fillPath(path, tint(s.color).darker(shade));
    // The hatch lines are darkened by 115% of the shade. Example: shade 100 gives darker(115), and
    // shade 135 gives darker(155) in integer arithmetic.
    m_p.fillPath(path, QBrush(s.color.darker(115 * shade / 100), s.pattern));
}

QPen PiePainter::outline() const {
    return QPen(QColor(80, 84, 90), 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
}

} // namespace qb::app
