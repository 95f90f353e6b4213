#include "model/DiaNumero.h"

#include <cmath>

namespace qb::core {

namespace {
// A function, not a namespace-level object, so day numbers computed during
// static initialisation elsewhere see a constructed epoch.
QDate epoca() { return QDate(1899, 12, 30); }
constexpr double kMsPorDia = 86400000.0;
} // namespace

double DiaDeDataHora(const QDateTime& dt) {
    const double dias = double(epoca().daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / kMsPorDia;
    // Before the epoch the fraction still counts forward from midnight, but the
    // day number is negative: -1.25 is 29 Dec 1899 06:00.
    return dias < 0 ? dias - frac : dias + frac;
}

QDateTime DataHoraDeDia(double dia) {
    if (!std::isfinite(dia) || std::fabs(dia) > 3.0e6) return {};
    const double inteiro = std::trunc(dia);
    const double frac = std::fabs(dia - inteiro);
    qint64 ms = qint64(std::llround(frac * kMsPorDia));
    qint64 dias = qint64(inteiro);
    if (ms >= qint64(kMsPorDia)) {
        ms -= qint64(kMsPorDia);
        dias += dia < 0 ? -1 : 1;
    }
    return QDateTime(epoca().addDays(dias), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double Agora() { return DiaDeDataHora(QDateTime::currentDateTime()); }

} // namespace qb::core
