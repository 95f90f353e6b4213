#pragma once

#include "model/Modelo.h"
#include "trend/Tendencia.h"

#include <QList>
#include <QLocale>
#include <limits>
#include <vector>

namespace qb::core {

// The plant's forecast: every band of every machine of the model that has a
// forecast and whose newest point is not Critico, sorted by days to critical,
// then by path (Caminho). All of them, whatever the horizon: the window cuts
// the list to its horizon without a rebuild. Machines are worked on several
// threads (threads 0: one per core).
QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale,
                                          int threads = 0);

// Where each machine's rows went in a forecast list, kept between rebuilds so
// that only changed machines are worked out again.
struct MemoriaPrevisao {
    QString locale;
    double ateDias = std::numeric_limits<double>::infinity();
    // Machine i's rows, in the order they were worked out, are at
    // posicoes[inicio[i]] .. posicoes[inicio[i + 1] - 1] of the list.
    std::vector<qsizetype> inicio, posicoes;
};

// As above, taking the rows of unchanged machines from lista, the list worked
// out with anterior: iguais[i] names the machine of that list's model that
// machine i is unchanged from (-1: changed or new). memoria receives what the
// next rebuild can take up. Rows more than ateDias days from critical are
// left out (the list cut to that horizon, as CortaHorizonte cuts it): a list
// for the window, whose horizon goes no further, need not keep them all.
QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale,
                                          const QList<ItemPrevisao>* lista,
                                          const MemoriaPrevisao* anterior,
                                          const std::vector<int>& iguais, MemoriaPrevisao& memoria,
                                          int threads = 0,
                                          double ateDias = std::numeric_limits<double>::infinity());

// The rows of a forecast list sorted as above whose days to critical are at
// most horizonte (in days).
QList<ItemPrevisao> CortaHorizonte(const QList<ItemPrevisao>& previsao, double horizonte);

} // namespace qb::core
