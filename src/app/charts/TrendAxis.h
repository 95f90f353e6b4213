#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

class QFontMetricsF;

namespace qb::app {

struct TrendTick {
    double value = 0; // day number or value
    double pos = 0;   // pixel x (time axis) or y (value axis)
    QString text;
};

// The calendar date of a day number (days since 30 December 1899); invalid
// for a non-finite one.
QDate dateOfDay(double day);

// Ticks of a value axis at round steps (1, 2, 2.5, 5 times a power of ten),
// about n of them; lo and hi are widened to the first and last tick.
QList<double> niceTicks(double& lo, double& hi, int n);

// Ticks of a time axis from day lo to hi, as many as fit in width pixels:
// whole days or weeks for short windows, then month starts every 1, 2, 3 or
// 6 months, then year starts. Texts in the locale (short dates, month and
// year, or year); positions are left 0 for the caller.
QList<TrendTick> timeTicks(double lo, double hi, double width, const QFontMetricsF& fm,
                           const QLocale& locale);

} // namespace qb::app
