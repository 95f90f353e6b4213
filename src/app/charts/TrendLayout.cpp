/*
 * Turns a TrendLayoutInput and a pixel area into the geometry of one render. compute carves the
 * title row, the band key, the percent legend and the note off the area. It then finds the time
 * window and the value axis, places the ticks and the curves, and in band mode adds the limit
 * steps and the forecast. The helpers usable, plotted and drawable decide which points count, so
 * that the range, the axis and the curves agree on the same points. The static text helpers are
 * shared with the tooltip and the CSV export.
 */
#include "charts/TrendLayout.h"

#include "charts/TrendAxis.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>
#include <cmath>

namespace qb::app {

namespace {

// The gap, in pixels, kept on all four sides between the given area and anything drawn.
constexpr double kMargin = 8;

bool finite(double v) {
    return std::isfinite(v);
}

// A point that has a place on the chart at all.
bool usable(const core::PontoSerie& p) {
    // A point with a non-finite date or value is skipped everywhere, while non-finite limits alone
    // do not rule it out.
    return finite(p.Data) && finite(p.Valor);
}

// The value a point is drawn at in the given mode; none when it cannot be drawn.
std::optional<double> plotted(const core::PontoSerie& p, TrendMode mode) {
    if (!usable(p)) return std::nullopt;
    // In percent mode a point also needs a positive, finite Alarme_2 (see percentOf).
    if (mode == TrendMode::Percent) return TrendLayout::percentOf(p);
    return double(p.Valor);
}

// True when at least one point can be drawn in the mode; in percent mode the bands for which this
// is false are listed in the note.
bool drawable(const TrendLine& l, TrendMode mode) {
    return std::any_of(l.points.begin(), l.points.end(),
                       [mode](const core::PontoSerie& p) { return plotted(p, mode).has_value(); });
}

// Stays -infinity when no point is usable; it serves as the forecast's start and as the limit
// steps' last date.
double newestDate(const TrendLine& l) {
    double newest = -qInf();
    for (const auto& p : l.points)
        if (usable(p)) newest = std::max(newest, p.Data);
    return newest;
}

// Whether the band's forecast line is drawn at all, and its crossing date.
std::optional<double> forecastCrossing(const TrendLayoutInput& in) {
    // A forecast is drawn only with exactly one visible, drawable band in band mode and finite
    // coefficients.
    if (in.mode != TrendMode::Band || in.lines.size() != 1) return std::nullopt;
    const TrendLine& l = in.lines.first();
    if (!l.visible || !l.forecast || !drawable(l, in.mode)) return std::nullopt;
    const auto& f = *l.forecast;
    if (!finite(f.Inclinacao) || !finite(f.Intercepto) || !finite(f.DataCruzamento))
        return std::nullopt;
    return f.DataCruzamento;
}

// A copy of the locale without thousands separators, so that numbers stay readable as plain
// numbers in labels and CSV.
QLocale plain(QLocale l) {
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

} // namespace

QDate TrendLayout::dateOf(double day) {
    return dateOfDay(day);
}

QString TrendLayout::dateTimeText(double day, const QLocale& locale) {
    if (!finite(day)) return {};
    // The day's fraction in milliseconds: for example day 45000.25 gives 21600000 ms, that is
    // 06:00. The modulo keeps the time inside one day.
    const double ms = std::round((day - std::floor(day)) * 86400000.0);
    const QDateTime dt(dateOf(day), QTime(0, 0).addMSecs(int(ms) % 86400000));
    return locale.toString(dt, QLocale::ShortFormat);
}

std::optional<double> TrendLayout::percentOf(const core::PontoSerie& p) {
    // The negated comparison also rejects a NaN limit. For example, Valor 30 with Alarme_2 120
    // gives 25.
    if (!(p.Alarme_2 > 0) || !finite(p.Alarme_2) || !finite(p.Valor)) return std::nullopt;
    const double v = double(p.Valor) / double(p.Alarme_2) * 100.0;
    // A huge value over a tiny limit can overflow to infinity, which is refused here.
    if (!finite(v)) return std::nullopt;
    return v;
}

QString TrendLayout::numberText(double v, const QLocale& locale) {
    // Six significant digits in 'g' form: 0.5 stays "0.5", while 1234567 turns into exponent
    // notation.
    return plain(locale).toString(v, 'g', 6);
}

QString TrendLayout::tooltip(const TrendLine& line, int point, TrendMode mode,
                             const QLocale& locale) {
    // An out-of-range point index gives an empty tooltip.
    if (point < 0 || point >= line.points.size()) return {};
    const auto& p = line.points[point];
    QStringList t;
    if (mode == TrendMode::Percent) t << line.label;
    t << dateTimeText(p.Data, locale);
    t << QStringLiteral("Valor: %1").arg(numberText(p.Valor, locale));
    if (mode == TrendMode::Percent)
        if (const auto pc = percentOf(p))
            t << QStringLiteral("%1 % do Alarme_2").arg(plain(locale).toString(*pc, 'f', 0));
    t << QStringLiteral("Alarme_1: %1").arg(numberText(p.Alarme_1, locale));
    t << QStringLiteral("Alarme_2: %1").arg(numberText(p.Alarme_2, locale));
    t << QStringLiteral("Estado: %1").arg(core::PalavraEstado(p.Estado).trimmed());
    return t.join(u'\n');
}

std::optional<std::pair<double, double>> TrendLayout::dataRange(const TrendLayoutInput& in) {
    double lo = qInf(), hi = -qInf(), span = 0;
    for (const auto& l : in.lines) {
        // Hidden lines do not widen the time range.
        if (!l.visible) continue;
        for (const auto& p : l.points)
            if (plotted(p, in.mode)) {
                lo = std::min(lo, p.Data);
                hi = std::max(hi, p.Data);
            }
    }
    // With no plotted point, lo is still +infinity and hi -infinity, so nothing can be shown.
    if (lo > hi) return std::nullopt;
    span = hi - lo;
    // A crossing far beyond the data would squeeze the data into a sliver.
    if (const auto t = forecastCrossing(in); t && *t > hi && *t <= hi + std::max(365.0, span))
        hi = *t;
    return std::pair{lo, hi};
}

QPointF TrendLayout::toPixel(double day, double value) const {
    // A linear map from data to pixels, with y inverted because pixel y grows downward. compute
    // makes sure that xMax > xMin and yMax > yMin before calling it.
    const double x = plotRect.left() + (day - xMin) / (xMax - xMin) * plotRect.width();
    const double y = plotRect.bottom() - (value - yMin) / (yMax - yMin) * plotRect.height();
    return {x, y};
}

double TrendLayout::dayAt(double x) const {
    // The inverse of toPixel's x mapping, used to turn a pointer position into a day.
    return xMin + (x - plotRect.left()) / plotRect.width() * (xMax - xMin);
}

std::optional<TrendMarker> TrendLayout::markerAt(QPointF pos, double radius) const {
    std::optional<TrendMarker> best;
    // Starting from radius squared means only markers within radius can win; with <=, a later
    // line's marker wins a tie.
    double bestD = radius * radius;
    for (const auto& c : curves)
        for (const auto& m : c.markers) {
            // Markers outside the plot, grown by the radius, are ignored, such as points panned
            // out of the window.
            if (!plotRect.adjusted(-radius, -radius, radius, radius).contains(m.pos)) continue;
            const QPointF d = m.pos - pos;
            const double dd = d.x() * d.x() + d.y() * d.y();
            if (dd <= bestD) {
                bestD = dd;
                best = m;
            }
        }
    return best;
}

int TrendLayout::legendAt(QPointF pos) const {
    for (const auto& r : legend)
        if (r.rect.contains(pos)) return r.line;
    return -1;
}

TrendLayout TrendLayout::compute(const TrendLayoutInput& in, const QRectF& area) {
    TrendLayout L;
    const QFontMetricsF fm(in.font);
    const double lineH = fm.height();
    QRectF r = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    // Band mode keeps a title row even with an empty title, so that the key has a row to sit in.
    if (!in.title.isEmpty() || in.mode == TrendMode::Band) {
        L.titleText = in.title;
        L.titleRect = QRectF(r.left(), r.top(), r.width(), lineH);
        r.setTop(L.titleRect.bottom() + 6);
    }
    // Band mode: the key, right-aligned in the title's row, while the title
    // keeps at least half of it.
    if (in.mode == TrendMode::Band && in.lines.size() == 1 && drawable(in.lines[0], in.mode)) {
        QList<std::pair<TrendKeyKind, QString>> kinds = {
            {TrendKeyKind::Value, QStringLiteral("Valor")},
            {TrendKeyKind::Alarme1, QStringLiteral("Alarme_1")},
            {TrendKeyKind::Alarme2, QStringLiteral("Alarme_2")}};
        if (forecastCrossing(in))
            kinds.append({TrendKeyKind::Forecast, QStringLiteral("Previsão")});
        double w = 0;
        for (const auto& k : kinds)
            w += 22 + fm.horizontalAdvance(k.second) + 12;
        if (w <= L.titleRect.width() / 2) {
            double x = L.titleRect.right() - w;
            for (const auto& [kind, text] : kinds) {
                TrendKey k{kind, text, QRectF(x, L.titleRect.center().y() - 4, 18, 8), {}};
                const double tw = fm.horizontalAdvance(text);
                k.textRect = QRectF(x + 22, L.titleRect.top(), tw, lineH);
                L.keys << k;
                x += 22 + tw + 12;
            }
            // The title is narrowed to end 8 px before the key, so its text does not run under it.
            L.titleRect.setRight(L.titleRect.right() - w - 8);
        }
    }

    // Percent mode: the legend on the right, and a note for bands that have
    // no positive critical limit to be a percentage of.
    if (in.mode == TrendMode::Percent && !in.lines.isEmpty()) {
        double w = 0;
        for (const auto& l : in.lines)
            w = std::max(w, fm.horizontalAdvance(l.label));
        // The widest label plus 28 px for swatch and spacing, but never more than 35 % of the
        // area.
        w = std::min(w + 28, r.width() * 0.35);
        L.legendRect = QRectF(r.right() - w, r.top(), w, r.height());
        r.setRight(L.legendRect.left() - 8);
        QStringList semLimite;
        double y = L.legendRect.top();
        for (int i = 0; i < in.lines.size(); ++i) {
            const auto& l = in.lines[i];
            const bool pode = drawable(l, in.mode);
            if (!pode) semLimite << l.label;
            // Rows that no longer fit are dropped, but their bands have already been counted for
            // the note.
            if (y + lineH + 4 > L.legendRect.bottom()) continue;
            TrendLegendRow row;
            row.line = i;
            row.label = l.label;
            row.color = l.color;
            row.visible = l.visible;
            row.drawable = pode;
            row.rect = QRectF(L.legendRect.left(), y, w, lineH + 4);
            row.swatch = QRectF(row.rect.left() + 2, y + (lineH + 4) / 2 - 5, 16, 10);
            L.legend << row;
            y += lineH + 4;
        }
        if (!semLimite.isEmpty()) {
            L.note = QStringLiteral("Sem Alarme_2 > 0, fora do gráfico em %: ") +
                     semLimite.join(QStringLiteral(", "));
            // The note takes the bottom line of what is left of the area.
            L.noteRect = QRectF(r.left(), r.bottom() - lineH, r.width(), lineH);
            r.setBottom(L.noteRect.top() - 4);
        }
    }
    L.plotRect = r;

    const auto range = dataRange(in);
    // Nothing to plot: the message tells apart hidden bands, bands with data but no positive
    // Alarme_2 in percent mode, and no data at all.
    if (!range) {
        bool algum = false, visivel = false;
        for (const auto& l : in.lines) {
            algum = algum || drawable(l, in.mode);
            visivel = visivel || (l.visible && drawable(l, in.mode));
        }
        if (algum && !visivel)
            L.message = QStringLiteral("Todas as bandas estão ocultas");
        else if (in.mode == TrendMode::Percent && !in.lines.isEmpty() &&
                 std::any_of(in.lines.begin(), in.lines.end(),
                             [](const TrendLine& l) { return drawable(l, TrendMode::Band); }))
            L.message = QStringLiteral("Nenhuma banda com Alarme_2 > 0: não há como mostrar em %");
        else
            L.message = QStringLiteral("Sem medições para mostrar");
        // plotRect is set, but there are no ticks or curves; empty() is true.
        return L;
    }

    // Time window: the one asked for, or the data's with a little room.
    double x0 = range->first, x1 = range->second;
    // A requested window is used as it is, without padding, but only when it is finite and
    // increasing; otherwise the window fits the data.
    if (in.xRange && finite(in.xRange->first) && finite(in.xRange->second) &&
        in.xRange->second > in.xRange->first) {
        x0 = in.xRange->first;
        x1 = in.xRange->second;
    } else {
        // For example, a single point on day 45000 gives 44999 to 45001, and the 3 % pad (0.06)
        // then makes it 44998.94 to 45001.06.
        if (x1 - x0 < kMinSpan) {
            const double mid = (x0 + x1) / 2;
            x0 = mid - kMinSpan;
            x1 = mid + kMinSpan;
        }
        const double pad = (x1 - x0) * 0.03;
        x0 -= pad;
        x1 += pad;
    }
    L.xMin = x0;
    L.xMax = x1;

    // Value axis: every value, the positive limits (band mode) or 100 %
    // (percent mode), and zero.
    double lo = 0, hi = in.mode == TrendMode::Percent ? 100 : 0;
    const auto crossing = forecastCrossing(in);
    for (const auto& l : in.lines) {
        if (!l.visible) continue;
        for (const auto& p : l.points) {
            const auto v = plotted(p, in.mode);
            if (!v) continue;
            lo = std::min(lo, *v);
            hi = std::max(hi, *v);
            // Positive limits raise the top so that the step lines fit; non-positive limits are
            // neither drawn nor counted.
            if (in.mode == TrendMode::Band)
                for (float a : {p.Alarme_1, p.Alarme_2})
                    if (a > 0 && finite(a)) hi = std::max(hi, double(a));
        }
    }
    // A flat range, for example all values 0 in band mode, becomes 0 to 1; the 5 % headroom is
    // then added at the top only.
    if (hi - lo <= 0) hi = lo + 1;
    hi += (hi - lo) * 0.05;
    // About one tick per 2.5 line heights, and never fewer than 2.
    const int nY = std::max(2, int(r.height() / (lineH * 2.5)));
    const QList<double> yValues = niceTicks(lo, hi, nY);
    L.yMin = lo;
    L.yMax = hi;

    double labelW = 0;
    QStringList yTexts;
    for (double v : yValues) {
        // Label widths are measured before " %" is added; the suffix's width is then added once.
        yTexts << numberText(v, in.locale);
        labelW = std::max(labelW, fm.horizontalAdvance(yTexts.last()));
    }
    if (in.mode == TrendMode::Percent)
        for (QString& t : yTexts)
            t += QStringLiteral(" %");
    if (in.mode == TrendMode::Percent) labelW += fm.horizontalAdvance(QStringLiteral(" %"));
    // The plot moves right to make room for the value labels and up for the time-axis row.
    r.setLeft(r.left() + labelW + 8);
    r.setBottom(r.bottom() - lineH - 6);
    if (r.width() < 10 || r.height() < 10) {
        L.plotRect = r;
        L.message = QStringLiteral("Sem espaço para o gráfico");
        return L;
    }
    L.plotRect = r;
    for (int i = 0; i < yValues.size(); ++i)
        L.yTicks << TrendTick{yValues[i], L.toPixel(L.xMin, yValues[i]).y(), yTexts[i]};
    L.xTicks = timeTicks(L.xMin, L.xMax, r.width(), fm, in.locale);
    for (auto& t : L.xTicks)
        t.pos = L.toPixel(t.value, L.yMin).x();

    // The lines and their markers.
    for (int i = 0; i < in.lines.size(); ++i) {
        const auto& l = in.lines[i];
        if (!l.visible) continue;
        TrendCurve c;
        c.line = i;
        c.color = l.color;
        // Points that cannot be plotted are left out, so the polyline joins their neighbours
        // directly. Each marker keeps the index into the full list of points, which tooltip needs.
        for (int k = 0; k < l.points.size(); ++k) {
            const auto v = plotted(l.points[k], in.mode);
            if (!v) continue;
            const QPointF px = L.toPixel(l.points[k].Data, *v);
            c.path << px;
            c.markers << TrendMarker{px, l.points[k].Estado, i, k};
        }
        // A visible line with nothing plotted gives no curve at all.
        if (!c.markers.isEmpty()) L.curves << c;
    }

    if (in.mode == TrendMode::Percent) {
        // Percent mode ends here: it has no limit steps and no forecast.
        L.limitY = L.toPixel(L.xMin, 100).y();
        return L;
    }

    // Band mode: the limits as steps, held on to the window's right edge.
    const TrendLine& l = in.lines.first();
    if (!l.visible) return L;
    // Each limit is held flat until the next point and then jumps. For example, 10 on day 1 and 20
    // on day 3 give (1,10), (3,10), (3,20). A non-positive or non-finite limit ends the run with a
    // flat stretch up to that point's date.
    auto steps = [&](auto limit) {
        QList<QPolygonF> runs;
        QPolygonF run;
        double prev = 0;
        for (const auto& p : l.points) {
            if (!usable(p)) continue;
            const double a = limit(p);
            if (!(a > 0) || !finite(a)) {
                if (!run.isEmpty()) {
                    run << L.toPixel(p.Data, prev);
                    runs << run;
                    run.clear();
                }
                continue;
            }
            if (!run.isEmpty()) run << L.toPixel(p.Data, prev);
            run << L.toPixel(p.Data, a);
            prev = a;
        }
        if (!run.isEmpty()) {
            // The last run is carried out to the window's right edge, or to the newest date when
            // the data reaches beyond it.
            run << L.toPixel(std::max(L.xMax, newestDate(l)), prev);
            runs << run;
        }
        return runs;
    };
    L.alarme1 = steps([](const core::PontoSerie& p) { return double(p.Alarme_1); });
    L.alarme2 = steps([](const core::PontoSerie& p) { return double(p.Alarme_2); });

    // The forecast: dashed from the newest point, where it starts to tell
    // anything, up to the crossing, cut to the window.
    if (crossing) {
        const auto& f = *l.forecast;
        double a = newestDate(l), b = *crossing;
        // The forecast always runs from the earlier to the later of the newest point and the
        // crossing.
        if (b < a) std::swap(a, b);
        // The line is clipped to the window and left out when nothing of it falls inside.
        const double s = std::max(a, L.xMin), e = std::min(b, L.xMax);
        if (s < e)
            L.forecast = QLineF(L.toPixel(s, f.Intercepto + f.Inclinacao * s),
                                L.toPixel(e, f.Intercepto + f.Inclinacao * e));
        L.crossingText = in.locale.toString(dateOf(*crossing), QLocale::ShortFormat);
        // The crossing point is marked only when it lies inside the time window.
        L.crossingShown = *crossing >= L.xMin && *crossing <= L.xMax;
        if (L.crossingShown) {
            L.crossing = L.toPixel(*crossing, f.Intercepto + f.Inclinacao * *crossing);
            const double w = fm.horizontalAdvance(L.crossingText) + 8;
            QRectF box(L.crossing.x() - w / 2, L.crossing.y() - lineH - 10, w, lineH + 2);
            // Kept inside the plot so that a crossing at an edge stays readable.
            box.moveLeft(std::clamp(box.left(), r.left(), std::max(r.left(), r.right() - w)));
            box.moveTop(
                std::clamp(box.top(), r.top(), std::max(r.top(), r.bottom() - box.height())));
            L.crossingLabelRect = box;
        } else if (L.forecast) {
            // When the crossing lies beyond the window but the line shows, its date is put at the
            // right edge with an arrow, level with the line's end.
            const QString t = L.crossingText + QStringLiteral(" →");
            const double w = fm.horizontalAdvance(t) + 8;
            L.crossingText = t;
            L.crossingLabelRect = QRectF(r.right() - w,
                                         std::clamp(L.forecast->p2().y() - lineH - 6, r.top(),
                                                    std::max(r.top(), r.bottom() - lineH - 2)),
                                         w, lineH + 2);
        }
    }
    return L;
}

} // namespace qb::app
