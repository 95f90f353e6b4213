#pragma once

#include "model/Modelo.h"
#include "trend/Tendencia.h"

#include <QList>
#include <QLocale>

namespace qb::core {

// The plant's forecast: every band of every machine of the model that has a
// forecast and whose newest point is not Critico, sorted by days to critical,
// then by path (Caminho). All of them, whatever the horizon: the window cuts
// the list to its horizon without a rebuild. Machines are worked on several
// threads (threads 0: one per core).
QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale,
                                          int threads = 0);

// The rows of a forecast list sorted as above whose days to critical are at
// most horizonte (in days).
QList<ItemPrevisao> CortaHorizonte(const QList<ItemPrevisao>& previsao, double horizonte);

} // namespace qb::core
