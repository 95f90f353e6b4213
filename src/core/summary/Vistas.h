#pragma once

#include "model/Modelo.h"
#include "summary/Estatistica.h"
#include "summary/GradeAtraso.h"
#include "summary/GradesPeriodo.h"
#include "summary/Graficos.h"
#include "summary/PiorBanda.h"
#include "trees/ArvoreCaminhos.h"
#include "trend/PrevisaoPlanta.h"
#include "trend/Tendencia.h"

#include <QLocale>
#include <limits>
#include <memory>

namespace qb::core {

// Everything the window shows after one rebuild, computed together off the
// user-interface thread: the model and lists, the statistics with the machine
// lists and point-tree entries, the overdue grid, the six pies and the period
// grids (for the pickers' values at the start of the rebuild), and the plant's
// forecast.
struct Vistas {
    std::shared_ptr<const Modelo> modelo;
    double agora = 0; // the reading's clock: overdue days and the forecast's days count from it
    Estatistica estatistica;
    GradeAtraso atraso;
    Graficos graficos;
    GradesPeriodo periodo;
    // Every band with a forecast from agora, whatever its R², by days to
    // critical, then by path (CalculaPrevisaoPlanta), up to previsaoAte days;
    // cut to a horizon and a least R² with CortaHorizonte.
    QList<ItemPrevisao> Previsao;
    // Each machine's bands in alarm, worst first: why a machine row or a tree
    // node is in alarm (its tip, the CSV's worst-band columns).
    std::shared_ptr<const BandasEmAlarme> bandasEmAlarme;
    // The five trees, built whole off the window's thread; the window swaps
    // them in and restores what was expanded by the nodes' paths.
    std::shared_ptr<const ArvoreCaminhos> TreeListDetalhe;
    std::shared_ptr<const ArvoreCaminhos> TreePontoAla2;
    std::shared_ptr<const ArvoreCaminhos> TreePontoAla1;
    std::shared_ptr<const ArvoreCaminhos> TreePontoSemAla;
    std::shared_ptr<const ArvoreCaminhos> TreeListDefeitos;

    // What was worked out machine by machine, for the next rebuild to take up
    // for the machines that did not change.
    struct Memoria {
        MemoriaPeriodo periodo;
        MemoriaPrevisao previsao;
    };
    std::shared_ptr<const Memoria> memoria;
};

// Everything but the trees. With anterior, what it worked out for a machine
// whose record and readings are the same objects in both models is taken up
// instead of worked out again; the result is the same either way. The
// forecast keeps the rows up to previsaoAte days from critical (all by default;
// the window, whose horizon goes up to kHorizonteMaximo, keeps no more).
Vistas CalculaVistas(std::shared_ptr<const Modelo> modelo, double inicio, double fim, double agora,
                     const QLocale& locale, const Vistas* anterior = nullptr,
                     double previsaoAte = std::numeric_limits<double>::infinity());

// For each machine of novo, the index in anterior of the same machine when its
// record and readings are shared with it (what a rebuild keeps of a machine
// whose files did not change), else -1.
std::vector<int> MaquinasIguais(const Modelo& novo, const Modelo& anterior);

// The trees of v from its model and statistics. The point trees always start
// empty. With anterior (a rebuild that keeps the trees) the detail tree goes
// on from a copy of the one shown, its icons reset and raised again by the
// new entries, and the defect tree from a copy of its own, losing the nodes
// no entry reached and settling the icons of the rest; without anterior both
// start empty too. An entry whose state is no integer leaves its tree as it was.
void MontaArvores(Vistas& v, const Vistas* anterior);

// Everything the views show after one reading, trees included: the one place
// where the window's views and the report's are assembled. The trees are built
// on a thread of their own while the rest is worked out.
Vistas MontaVistas(std::shared_ptr<const Modelo> modelo, double inicio, double fim, double agora,
                   const QLocale& locale, const Vistas* anterior = nullptr,
                   double previsaoAte = std::numeric_limits<double>::infinity());

} // namespace qb::core
