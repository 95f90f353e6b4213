#pragma once

#include <QLocale>
#include <QString>

namespace qb::core {

// Date texts of day numbers in the user's locale, as the registry window shows
// them. Computed from the day number alone, without a time zone, so a date in a
// daylight-saving gap still shows its own midnight.

// Short date (date only); empty when the day number is not a date of the years
// 1 to 9999.
QString TextoData(double dia, const QLocale& locale);

// Short date, then, when the time of day is not zero, a blank and the long
// time; empty when the day number is not a date of the years 1 to 9999.
QString TextoDataHora(double dia, const QLocale& locale);

// The locale's long time format without the time zone (the zone would make the
// text depend on where it is shown, not on the day number).
QString FormatoHoraLonga(const QLocale& locale);

} // namespace qb::core
