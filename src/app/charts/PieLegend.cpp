/*
 * Places a pie chart's legend inside a given area and then shrinks that area by the legend's room,
 * so the pie is laid out in what remains. On the right it is one column; at the bottom it is a
 * centred grid. The function measures every label and value with the text font and caps the label
 * width to what the place allows. It then works out how many rows and columns fit and builds one
 * PieLegendRow per shown slice, plus a final "…" row when slices overflow. It returns false before
 * writing to `area` or `out`.
 */
#include "charts/PieLegend.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace qb::app {

namespace {

constexpr double kPad = 6;
constexpr double kSwatchGap = 6;
constexpr double kValueGap = 12;
constexpr double kColumnGap = 16;

} // namespace

bool layoutPieLegend(const PieLayoutInput& in, PieLegendPlace place, QRectF& area, PieLayout& out) {
    const qsizetype n = in.slices.size();
    if (n == 0) return false;
    const QFontMetricsF fm(in.textFont);
    const double rowH = std::ceil(fm.height()) + 4;
    const double swatch = std::round(fm.height() * 0.8);
    double labelW = 0;
    double valueW = 0;
    QStringList values;
    for (const auto& s : in.slices) {
        labelW = std::max(labelW, fm.horizontalAdvance(s.label));
        // A non-finite or non-positive value is listed as 0 rather than with its own text.
        values << PieLayout::valueText(std::isfinite(s.value) && s.value > 0 ? s.value : 0);
        valueW = std::max(valueW, fm.horizontalAdvance(values.last()));
    }
    valueW = std::ceil(valueW);
    const double fixed = swatch + kSwatchGap + kValueGap + valueW;
    const bool right = place == PieLegendPlace::Right;
    // Beside the pie the legend may take a third of the width, below it all of it.
    labelW = std::ceil(std::min(labelW, area.width() * (right ? 0.35 : 1.0) - fixed - 2 * kPad));
    // Labels narrower than four average characters would elide to almost nothing, so no legend is
    // laid out.
    if (labelW < fm.averageCharWidth() * 4) return false;
    const double cell = fixed + labelW;

    qsizetype columns = 1;
    qsizetype rows = 0;
    if (right) {
        rows = std::min<qsizetype>(n, static_cast<qsizetype>((area.height() - 2 * kPad) / rowH));
    } else {
        // Example: a 500-pixel width with a 150-pixel cell gives (500 - 12 + 16) / 166 = 3
        // columns. The result is kept between 1 and n.
        columns = std::clamp<qsizetype>(
            static_cast<qsizetype>((area.width() - 2 * kPad + kColumnGap) / (cell + kColumnGap)), 1,
            n);
        // The bottom legend may use at most 40% of the area's height.
        const auto maxRows = static_cast<qsizetype>((area.height() * 0.4 - 2 * kPad) / rowH);
        rows = std::min((n + columns - 1) / columns, maxRows);
        // Once rows are known, columns shrink to what those rows need. Example: 4 slices with 3
        // columns give 2 rows, and then only 2 columns, a 2x2 block instead of 3 + 1. The max
        // guards against dividing by zero rows.
        columns = std::min(columns, (n + rows - 1) / std::max<qsizetype>(rows, 1));
    }
    if (rows < 1) return false;
    const qsizetype capacity = rows * columns;
    const bool more = n > capacity;
    // On overflow the last cell goes to the "…" row, so one slice fewer is shown than there are
    // cells.
    const qsizetype shown = more ? capacity - 1 : n;

    const double w = 2 * kPad + columns * cell + (columns - 1) * kColumnGap;
    const double h = 2 * kPad + rows * rowH;
    out.legendRect = right ? QRectF(area.right() - w, std::round(area.center().y() - h / 2), w, h)
                           : QRectF(std::round(area.center().x() - w / 2), area.bottom() - h, w, h);
    out.legendRows.clear();
    // Cells fill across first, then down: index i lands in column i % columns and row i / columns.
    for (qsizetype i = 0; i < shown + (more ? 1 : 0); ++i) {
        const double x = out.legendRect.left() + kPad + (i % columns) * (cell + kColumnGap);
        const double y = out.legendRect.top() + kPad + static_cast<double>(i / columns) * rowH;
        PieLegendRow row;
        row.labelRect = QRectF(x + swatch + kSwatchGap, y, labelW, rowH);
        if (i < shown) {
            row.slice = static_cast<int>(i);
            row.label = fm.elidedText(in.slices[i].label, Qt::ElideRight, labelW);
            row.value = values[i];
            row.swatch = QRectF(x, y + std::round((rowH - swatch) / 2), swatch, swatch);
            row.valueRect = QRectF(x + cell - valueW, y, valueW, rowH);
        } else {
            // The overflow row keeps slice -1 and has no swatch or value.
            row.label = QStringLiteral("…");
        }
        out.legendRows << row;
    }
    if (right) {
        // The legend is kept 10 pixels (right) or 6 pixels (bottom) away from the area left for
        // the pie.
        area.setRight(out.legendRect.left() - 10);
    } else {
        area.setBottom(out.legendRect.top() - 6);
    }
    return true;
}

} // namespace qb::app
