#pragma once

#include "model/Modelo.h"
#include "trend/Tendencia.h"

#include <QList>
#include <QLocale>
#include <limits>
#include <vector>

namespace qb::core {

// The plant's forecast: every band of every machine of the model that has a
// forecast (CalculaPrevisao, its days counted from agora, the reading's
// clock), whatever its R², sorted by days to critical, then by path
// (Caminho). Bands whose line crossed before agora come first, with negative
// days. All of them, whatever the horizon and the least R²: the window cuts
// the list to both without a rebuild (CortaHorizonte). Machines are worked on
// several threads (threads 0: one per core).
QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale, double agora,
                                          int threads = 0);

// Where each machine's rows went in a forecast list, kept between rebuilds so
// that only changed machines are worked out again.
struct MemoriaPrevisao {
    QString locale;
    double limite = std::numeric_limits<double>::infinity(); // latest crossing kept
    // Machine i's rows, in the order they were worked out, are at
    // posicoes[inicio[i]] .. posicoes[inicio[i + 1] - 1] of the list.
    std::vector<qsizetype> inicio, posicoes;
};

// As above, taking the rows of unchanged machines from lista, the list worked
// out with anterior: iguais[i] names the machine of that list's model that
// machine i is unchanged from (-1: changed or new). Their rows' days are
// counted again from agora (the order, by crossing date, stays). memoria
// receives what the next rebuild can take up. Only rows crossing by the end
// of the day ateDias days after agora are kept (at least every row
// CortaHorizonte(ateDias) keeps): a list for the window, whose horizon goes
// no further, need not keep them all; the cut falls on a day's end so that
// the list at hand can be taken up all day.
QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale, double agora,
                                          const QList<ItemPrevisao>* lista,
                                          const MemoriaPrevisao* anterior,
                                          const std::vector<int>& iguais, MemoriaPrevisao& memoria,
                                          int threads = 0,
                                          double ateDias = std::numeric_limits<double>::infinity());

// The rows of a forecast list sorted as above whose days to critical are at
// most horizonte (in days; negative days included) and whose R² is at least
// r2Minimo, in their order.
QList<ItemPrevisao> CortaHorizonte(const QList<ItemPrevisao>& previsao, double horizonte,
                                   double r2Minimo = kR2MinimoPadrao);

} // namespace qb::core
