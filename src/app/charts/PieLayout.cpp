#include "charts/PieLayout.h"

#include "charts/PieLegend.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qb::app {

namespace {

constexpr double kMargin = 6;
constexpr double kTextGap = 4;
constexpr double kMarkSpacing = 3;
constexpr double kMarkPadX = 4;
constexpr double kMarkPadY = 2;

double rad(double deg) {
    return deg * std::numbers::pi / 180;
}

// Negative, NaN and infinite values count as nothing.
double positive(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

// What a mark reads after the label: the slice's share or its value.
QString markTail(const PieSlice& s, PieMarkStyle style, double total) {
    const double v = positive(s.value);
    if (style == PieMarkStyle::LabelValue) return PieLayout::valueText(v);
    return s.share.isEmpty() ? PieLayout::percentText(v, total) : s.share;
}

QString markText(const PieSlice& s, PieMarkStyle style, double total) {
    return s.label + QLatin1Char(' ') + markTail(s, style, total);
}

// Stacks one side's marks top to bottom in their order round the rim without
// overlaps; when they cannot all fit the smallest slices lose their marks.
QList<PieCallout> stackSide(QList<PieCallout> side, double top, double bottom) {
    // Sorting by height on the rim keeps one side's callouts from crossing.
    std::stable_sort(side.begin(), side.end(), [](const PieCallout& a, const PieCallout& b) {
        return a.rimHeight > b.rimHeight;
    });
    auto needed = [&side] {
        double h = 0;
        for (const auto& c : side)
            h += c.mark.rect.height() + kMarkSpacing;
        return h - kMarkSpacing;
    };
    while (!side.isEmpty() && needed() > bottom - top) {
        side.erase(std::min_element(
            side.begin(), side.end(),
            [](const PieCallout& a, const PieCallout& b) { return a.value < b.value; }));
    }
    double y = top;
    for (auto& c : side) {
        if (c.mark.rect.top() < y) c.mark.rect.moveTop(y);
        y = c.mark.rect.bottom() + kMarkSpacing;
    }
    y = bottom;
    for (auto it = side.rbegin(); it != side.rend(); ++it) {
        if (it->mark.rect.bottom() > y) it->mark.rect.moveBottom(y);
        y = it->mark.rect.top() - kMarkSpacing;
    }
    return side;
}

bool placeable(const PieLayout& l, const QPainterPath& shape, const QRectF& r) {
    return l.plotRect.contains(r) && !shape.intersects(r);
}

// Room between the pie and its marks, for the callout's bend.
double gapFor(double radius) {
    return std::max(10.0, radius * 0.1);
}

// The mark's text, its label shortened to fit `width`; the share or value
// always stays whole. Empty when not even that fits.
QString fittedText(const PieSlice& s, PieMarkStyle style, double total, const QFontMetricsF& fm,
                   double width) {
    const QString full = markText(s, style, total);
    if (fm.horizontalAdvance(full) <= width) return full;
    const QString tail = QLatin1Char(' ') + markTail(s, style, total);
    const QString label =
        fm.elidedText(s.label, Qt::ElideRight, width - fm.horizontalAdvance(tail));
    if (label.isEmpty() || label == QStringLiteral("…")) return {};
    return label + tail;
}

// Half the width the pie covers at its widest between heights y0 and y1, or
// -1 where it does not reach: a disc of radius r around c, squeezed to ratio
// k, with a side wall h high.
double halfWidth(double y0, double y1, QPointF c, double r, double k, double h) {
    const double nearest = std::clamp(std::clamp(c.y(), y0, y1), c.y(), c.y() + h);
    const double d = nearest < y0 ? y0 - nearest : (nearest > y1 ? nearest - y1 : 0);
    const double b = r * k;
    if (d >= b) return -1;
    return r * std::sqrt(1 - (d / b) * (d / b));
}

// Lays out the pie of the given radius in the middle of the plot with its
// marks beside it. Marks sit just outside the rim, stacked per side and pushed
// sideways until they clear the pie. Returns whether every mark fits whole;
// with `shorten` a mark that does not fit loses the end of its label instead.
bool placePie(const PieLayoutInput& in, double total, int biggest, double explode, double radius,
              double depthFactor, bool shorten, PieLayout& l) {
    const QRectF plot = l.plotRect;
    l.radius = radius;
    l.depth = depthFactor * radius;
    l.center = QPointF(plot.center().x(), plot.center().y() - l.depth / 2);
    l.wedges.clear();
    l.callouts.clear();
    if (total <= 0) return true;

    QPointF explodedBy;
    double start = 90; // first slice at twelve o'clock, the others clockwise
    for (int i = 0; i < in.slices.size(); ++i) {
        const double v = positive(in.slices[i].value);
        if (v <= 0) continue; // a zero slice has neither wedge nor mark
        PieWedge w;
        w.slice = i;
        w.sweepDeg = v / total * 360;
        start -= w.sweepDeg;
        w.startDeg = start;
        w.exploded = i == biggest && explode > 0;
        if (w.exploded) {
            const double m = rad(w.midDeg());
            w.offset = QPointF(std::cos(m), -l.ratio * std::sin(m)) * explode * radius;
            explodedBy = w.offset;
        }
        l.wedges << w;
    }

    const QFontMetricsF fm(in.markFont);
    const double gap = gapFor(radius);
    QList<PieCallout> left;
    QList<PieCallout> right;
    for (const auto& w : l.wedges) {
        PieCallout c;
        c.mark.slice = w.slice;
        c.mark.text = markText(in.slices[w.slice], in.markStyle, total);
        c.value = positive(in.slices[w.slice].value);
        const double m = rad(w.midDeg());
        const QPointF dir(std::cos(m), -std::sin(m));
        const bool front = std::sin(m) < 0;
        c.rimHeight = std::sin(m);
        // Front slices are pointed at on their side wall, the others on the rim.
        c.anchor = l.pointAt(w.midDeg(), radius, w.offset, front ? l.depth / 2 : 0);
        c.elbow = c.anchor + dir * (gap * 0.6) + QPointF(0, front ? l.depth / 2 : 0);
        c.elbow.setY(std::clamp(c.elbow.y(), plot.top(), plot.bottom()));
        const QSizeF size(std::ceil(fm.horizontalAdvance(c.mark.text) + 2 * kMarkPadX),
                          std::ceil(fm.height() + 2 * kMarkPadY));
        const bool onRight = dir.x() >= -1e-9;
        const double x = onRight ? c.elbow.x() + 5 : c.elbow.x() - 5 - size.width();
        c.mark.rect = QRectF(QPointF(x, std::round(c.elbow.y() - size.height() / 2)), size);
        (onRight ? right : left) << c;
    }
    left = stackSide(left, plot.top(), plot.bottom());
    right = stackSide(right, plot.top(), plot.bottom());

    bool whole = true;
    auto clear = [&](PieCallout& c, bool onRight) {
        QRectF& r = c.mark.rect;
        for (const QPointF& o : {QPointF(), explodedBy}) {
            const QPointF centre = l.center + o;
            const double half =
                halfWidth(r.top() - 3, r.bottom() + 3, centre, radius + 3, l.ratio, l.depth);
            if (half < 0) continue;
            if (onRight && r.left() < centre.x() + half + 2) r.moveLeft(centre.x() + half + 2);
            if (!onRight && r.right() > centre.x() - half - 2) r.moveRight(centre.x() - half - 2);
        }
        r.moveLeft(std::round(r.left()));
        const double room = onRight ? plot.right() - r.left() : r.right() - plot.left();
        if (room >= r.width()) return true;
        whole = false;
        if (!shorten) return true;
        c.mark.text =
            fittedText(in.slices[c.mark.slice], in.markStyle, total, fm, room - 2 * kMarkPadX - 1);
        if (c.mark.text.isEmpty()) return false;
        const double width = std::ceil(fm.horizontalAdvance(c.mark.text) + 2 * kMarkPadX);
        if (onRight) {
            r.setWidth(width);
        } else {
            r.setLeft(r.right() - width);
        }
        return true;
    };
    for (auto& c : left) {
        if (clear(c, false)) l.callouts << c;
    }
    for (auto& c : right) {
        if (clear(c, true)) l.callouts << c;
    }
    std::sort(l.callouts.begin(), l.callouts.end(),
              [](const PieCallout& a, const PieCallout& b) { return a.mark.slice < b.mark.slice; });
    for (auto& c : l.callouts) {
        const QRectF& r = c.mark.rect;
        c.attach = QPointF(c.elbow.x() >= r.center().x() ? r.right() : r.left(), r.center().y());
    }
    return whole;
}

} // namespace

QPointF PieLayout::pointAt(double deg, double r, QPointF offset, double dy) const {
    const double a = rad(deg);
    return center + offset + QPointF(r * std::cos(a), -r * ratio * std::sin(a) + dy);
}

QRectF PieLayout::ellipseRect(QPointF offset, double dy) const {
    const QPointF c = center + offset + QPointF(0, dy);
    return QRectF(c.x() - radius, c.y() - radius * ratio, 2 * radius, 2 * radius * ratio);
}

QPainterPath PieLayout::wedgePath(const PieWedge& w, double dy) const {
    QPainterPath p;
    const QRectF e = ellipseRect(w.offset, dy);
    if (w.sweepDeg >= 359.999) {
        p.addEllipse(e);
        return p;
    }
    p.moveTo(e.center());
    p.arcTo(e, w.startDeg, w.sweepDeg);
    p.closeSubpath();
    return p;
}

QPainterPath PieLayout::shape() const {
    QPainterPath s;
    s.setFillRule(Qt::WindingFill);
    for (const auto& w : wedges) {
        s.addPath(wedgePath(w));
        if (depth > 0) {
            s.addPath(wedgePath(w, depth));
            const QPointF c = center + w.offset;
            s.addRect(QRectF(c.x() - radius, c.y(), 2 * radius, depth));
        }
    }
    return s;
}

PieLayout PieLayout::compute(const PieLayoutInput& in, const QRectF& area) {
    PieLayout l = compute(in, area, PieLegendPlace::Right);
    if (!in.legend) return l;
    const bool besideFits = !l.legendRows.isEmpty();
    if (besideFits && l.wholeMarks == l.wedges.size()) return l;
    // Marks cut short beside a legend on the right may fit whole over one below.
    // Not at the price of a much smaller pie or a legend that loses rows.
    auto complete = [](const PieLayout& p) {
        return p.legendRows.isEmpty() || p.legendRows.last().slice >= 0;
    };
    PieLayout below = compute(in, area, PieLegendPlace::Bottom);
    if (!besideFits) return below.legendRows.isEmpty() ? l : below; // a narrow chart
    const bool better = below.wholeMarks > l.wholeMarks ||
                        (below.wholeMarks == l.wholeMarks && below.radius > l.radius);
    if (better && below.radius >= 0.75 * l.radius && (complete(below) || !complete(l)))
        return below;
    return l;
}

PieLayout PieLayout::compute(const PieLayoutInput& in, const QRectF& area, PieLegendPlace legend) {
    PieLayout l;
    QRectF r = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (r.width() <= 0 || r.height() <= 0) return l;
    if (!in.title.isEmpty()) {
        const QFontMetricsF fm(in.titleFont);
        l.titleText = fm.elidedText(in.title, Qt::ElideRight, r.width());
        l.titleRect = QRectF(r.left(), r.top(), r.width(), std::ceil(fm.height()));
        r.setTop(l.titleRect.bottom() + kTextGap);
    }
    if (!in.subFooter.isEmpty()) {
        const QFontMetricsF fm(in.textFont);
        l.subFooterText = fm.elidedText(in.subFooter, Qt::ElideRight, r.width());
        l.subFooterRect = QRectF(r.left(), r.bottom() - std::ceil(fm.height()), r.width(),
                                 std::ceil(fm.height()));
        r.setBottom(l.subFooterRect.top() - kTextGap);
    }
    if (in.legend) layoutPieLegend(in, legend, r, l);
    l.plotRect = r;
    if (r.width() < 4 || r.height() < 4) return l;

    double total = 0;
    int biggest = -1;
    int drawn = 0;
    for (int i = 0; i < in.slices.size(); ++i) {
        const double v = positive(in.slices[i].value);
        total += v;
        if (v <= 0) continue;
        ++drawn;
        if (biggest < 0 || v > positive(in.slices[biggest].value)) biggest = i;
    }
    if (!std::isfinite(total)) total = 0; // values so large that they overflow

    // Elevation 360 looks straight at the pie; lower values tilt it back.
    const int elevation = std::clamp(in.elevation, 270, 360);
    l.ratio = in.threeD ? std::max(0.3, std::abs(std::cos(rad(elevation)))) : 1.0;
    const double depthFactor = in.threeD ? 0.25 * std::sqrt(1 - l.ratio * l.ratio) : 0;
    // Moving the only slice out of the pie would separate it from nothing.
    const double explode = drawn > 1 ? std::clamp(in.explodePercent, 0, 100) / 100.0 : 0;

    // A little air above and below keeps the pie off the title and sub-footer.
    const double rV = 0.94 * r.height() / (2 * l.ratio * (1 + explode) + depthFactor);
    const double rW = r.width() / (2 * (1 + explode));
    double radius = std::min(rV, rW);
    if (radius < 2) return l;
    // Shrink the pie until the marks fit beside it, but not below a share of
    // what the height allows: past that, long labels get shortened.
    const double rMin = std::min(radius, std::max(8.0, rV * 0.35));
    for (;; radius *= 0.94) {
        const bool last = drawn == 0 || radius * 0.94 < rMin;
        if (placePie(in, total, biggest, explode, radius, depthFactor, last, l) || last) break;
    }
    // Whatever a cramped chart could not place cleanly is left out.
    const QPainterPath pie = l.shape();
    QList<PieCallout> kept;
    for (const auto& c : l.callouts) {
        if (!placeable(l, pie, c.mark.rect)) continue;
        kept << c;
        if (c.mark.text == markText(in.slices[c.mark.slice], in.markStyle, total)) ++l.wholeMarks;
    }
    l.callouts = kept;
    return l;
}

QString PieLayout::percentText(double value, double total) {
    if (!(total > 0) || !(value > 0)) return QStringLiteral("0%");
    if (value >= total) return QStringLiteral("100%");
    const long long p = std::clamp(std::llround(value / total * 100), 1LL, 99LL);
    return QString::number(p) + QLatin1Char('%');
}

QString PieLayout::valueText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    return QString::number(std::round(value) + 0.0, 'f', 0); // + 0.0 turns -0 into 0
}

} // namespace qb::app
