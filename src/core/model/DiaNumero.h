#pragma once

#include <QDateTime>

namespace qb::core {

// Day numbers: days since 30 December 1899 00:00, the time of day as the fraction.
double DiaDeDataHora(const QDateTime& dt);
QDateTime DataHoraDeDia(double dia); // local time; invalid for non-finite input
double Agora(); // the local clock as a day number

} // namespace qb::core
