/*
 * Turns day numbers counted from 30 December 1899 into locale date and time texts; both text
 * functions split the number with partes first and give empty text when partes rejects it.
 */
#include "registry/TextoData.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace qb::core {

namespace {

constexpr qint64 kMsPorDia = 86400000;

// Date and time of day of a day number; false outside the years 1 to 9999.
// Before the epoch the fraction still counts forward from midnight.
bool partes(double dia, QDate& data, QTime& hora) {
    // Past 3e6 days (about 8200 years) every date lies outside years 1 to 9999, and the bound
    // keeps the conversion to qint64 in range.
    if (!std::isfinite(dia) || std::fabs(dia) > 3.0e6) return false;
    const double inteiro = std::trunc(dia);
    qint64 ms = std::llround(std::fabs(dia - inteiro) * double(kMsPorDia));
    qint64 dias = qint64(inteiro);
    // Rounding can reach a whole day: 0.9999999999 gives 86400000 ms, so the time becomes 0 and
    // the date moves on to 31 December 1899.
    if (ms >= kMsPorDia) {
        ms -= kMsPorDia;
        dias += dia < 0 ? -1 : 1;
    }
    data = QDate(1899, 12, 30).addDays(dias);
    hora = QTime::fromMSecsSinceStartOfDay(int(ms));
    return data.isValid() && data.year() >= 1 && data.year() <= 9999;
}

} // namespace

QString FormatoHoraLonga(const QLocale& locale) {
    const QString f = locale.timeFormat(QLocale::LongFormat);
    QString r;
    bool aspas = false;
    for (const QChar c : f) {
        if (c == u'\'') aspas = !aspas;
        // A t outside quotes is the zone; blanks before it go too, so "HH:mm:ss t" gives
        // "HH:mm:ss".
        if (!aspas && c == u't') {
            while (!r.isEmpty() && r.back().isSpace())
                r.chop(1);
            continue;
        }
        r += c;
    }
    return r.trimmed();
}

QString TextoData(double dia, const QLocale& locale) {
    QDate d;
    QTime t;
    if (!partes(dia, d, t)) return {};
    return locale.toString(d, QLocale::ShortFormat);
}

QString TextoDataHora(double dia, const QLocale& locale) {
    QDate d;
    QTime t;
    if (!partes(dia, d, t)) return {};
    QString s = locale.toString(d, QLocale::ShortFormat);
    if (t.msecsSinceStartOfDay() != 0) s += u' ' + locale.toString(t, FormatoHoraLonga(locale));
    return s;
}

} // namespace qb::core
