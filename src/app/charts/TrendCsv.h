#pragma once

#include "charts/TrendLayout.h"

#include <QByteArray>

namespace qb::app {

// The series as the program's other CSV files (core::TextoCsv): one row per
// point (path, date and time, value, both limits, state word); numbers use the
// locale's decimal point and no group separators, dates its short format.
QByteArray trendCsv(const QList<TrendLine>& lines, const QLocale& locale);

} // namespace qb::app
