/*
 * Turns day numbers into dates and picks tick positions and labels for a trend chart's two axes.
 * niceTicks rounds a value range outward to a step of 1, 2, 2.5, 5 or 10 times a power of ten.
 * timeTicks estimates how many date labels fit in the width and uses that count to choose day or
 * week steps, or steps of whole months. It then writes each tick's text in the locale through
 * dateOfDay.
 */
#include "charts/TrendAxis.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace qb::app {

namespace {

const QDate kEpoch(1899, 12, 30);

double dayOf(const QDate& d) {
    return double(kEpoch.daysTo(d));
}

} // namespace

QDate dateOfDay(double day) {
    if (!std::isfinite(day)) return {};
    // Flooring assigns a fractional day to the day it starts in: 45000.7 gives day 45000 and -0.5
    // gives day -1.
    return kEpoch.addDays(qint64(std::floor(day)));
}

QList<double> niceTicks(double& lo, double& hi, int n) {
    const double span = hi - lo;
    const double raw = span / std::max(1, n);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double r = raw / mag;
    // Example: lo 0, hi 87, n 5 gives raw 17.4, mag 10 and r 1.74, so the step is 20. The range
    // widens to 0–100 with six ticks.
    const double step = (r <= 1 ? 1 : r <= 2 ? 2 : r <= 2.5 ? 2.5 : r <= 5 ? 5 : 10) * mag;
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
    QList<double> ticks;
    const int count = int(std::llround((hi - lo) / step));
    // The loop stops at 101 ticks whatever the range.
    for (int i = 0; i <= count && i <= 100; ++i) {
        double v = lo + i * step;
        // Floating-point residue near zero is snapped to an exact 0, so the label does not read as
        // a tiny or negative number.
        if (std::abs(v) < step * 1e-9) v = 0;
        ticks << v;
    }
    return ticks;
}

QList<TrendTick> timeTicks(double lo, double hi, double width, const QFontMetricsF& fm,
                           const QLocale& locale) {
    const double labelWidth =
        fm.horizontalAdvance(locale.toString(QDate(2000, 12, 28), QLocale::ShortFormat)) + 24;
    const int n = std::max(2, int(width / labelWidth));
    const double raw = (hi - lo) / n;
    QList<TrendTick> ticks;
    // Up to 14 days per label, the step is the smallest of 1, 2, 7 or 14 days that is at least
    // raw.
    if (raw <= 14) {
        double step = 14;
        for (double s : {1.0, 2.0, 7.0, 14.0})
            if (s >= raw) {
                step = s;
                break;
            }
        // Ticks start at the first multiple of the step at or after lo, with at most 200 of them.
        for (double d = std::ceil(lo / step) * step; d <= hi && ticks.size() < 200; d += step)
            ticks << TrendTick{d, 0, locale.toString(dateOfDay(d), QLocale::ShortFormat)};
        return ticks;
    }
    // 30.44 days make an average month. Example: raw 100 days is 3.28 months, so k becomes 6, the
    // first listed step not below it.
    const double months = raw / 30.44;
    qint64 k = 1;
    for (qint64 s : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200, 2400, 6000, 12000, 24000, 60000,
                     120000, 240000, 600000}) {
        k = s;
        if (double(s) >= months) break;
    }
    const QDate first = dateOfDay(lo);
    // idx counts months from year 0. A start after the 1st moves on to the next month's first day.
    qint64 idx = qint64(first.year()) * 12 + (first.month() - 1);
    if (first.day() > 1) ++idx;
    // Rounding up to a multiple of k aligns ticks on the calendar. Example: with k = 6, ticks fall
    // on January and July.
    idx = ((idx + k - 1) / k) * k; // a ceiling for the positive years the chart reaches
    for (; ticks.size() < 200; idx += k) {
        const qint64 y = idx / 12;
        const int m = int(idx % 12) + 1;
        const QDate d(int(y), m, 1);
        // The loop stops at a year QDate cannot represent.
        if (!d.isValid()) break;
        const double day = dayOf(d);
        if (day > hi) break;
        if (day < lo) continue;
        ticks << TrendTick{day, 0,
                           k < 12 ? locale.toString(d, QStringLiteral("MMM yyyy"))
                                  : locale.toString(d, QStringLiteral("yyyy"))};
    }
    return ticks;
}

} // namespace qb::app
