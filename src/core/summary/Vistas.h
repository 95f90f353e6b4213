#pragma once

#include "model/Modelo.h"
#include "summary/Estatistica.h"
#include "summary/GradeAtraso.h"
#include "summary/GradesPeriodo.h"
#include "summary/Graficos.h"

#include <QLocale>
#include <memory>

namespace qb::core {

// Everything the window shows after one rebuild, computed together off the
// user-interface thread: the model and lists, the statistics with the machine
// lists and point-tree entries, the overdue grid, the six pies and the period
// grids (for the pickers' values at the start of the rebuild).
struct Vistas {
    std::shared_ptr<const Modelo> modelo;
    Estatistica estatistica;
    GradeAtraso atraso;
    Graficos graficos;
    GradesPeriodo periodo;
};

Vistas CalculaVistas(std::shared_ptr<const Modelo> modelo, double inicio, double fim, double agora,
                     const QLocale& locale);

} // namespace qb::core
