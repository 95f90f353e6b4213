#pragma once

#include "charts/TrendLayout.h"

#include <QByteArray>

namespace qb::app {

// The series as a spreadsheet reads them: UTF-8 with a byte order mark, one
// row per point (path, date and time, value, both limits, state word), CRLF
// line ends, fields quoted as RFC 4180 asks. Where the locale writes decimals
// with a comma the separator is ';', else ','; numbers use the locale's
// decimal point and no group separators, dates its short format.
QByteArray trendCsv(const QList<TrendLine>& lines, const QLocale& locale);

} // namespace qb::app
