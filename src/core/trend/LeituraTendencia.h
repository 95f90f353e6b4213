#pragma once

#include "trend/Tendencia.h"

#include <QLocale>
#include <QStringList>

namespace qb::core {

// What lies below one node of the detail tree.
struct TendenciaNo {
    bool encontrado = false; // the path names a machine, point, technique or band below the root
    bool banda = false;      // ... and it is a band
    // Every band below the node with at least one dated point, in order of
    // first appearance, with its forecast (SeriesDaMaquina).
    QList<SerieBanda> series;
    // When the node is a band with points: its series' index in series, else -1.
    qsizetype indiceBanda = -1;
};

// Reads on demand the trends below a node: a machine's Nome, or
// machine\point, machine\point\technique or machine\point\technique\band, as
// the detail tree splits its entries (a nested machine's Nome holds
// backslashes; where a path could be read with more than one machine, every
// reading counts). Only the machine's own measurement files are read (those
// directly in its folder, not its sub-folders'), guarded as the rebuild reads
// them, so one machine of a large plant takes milliseconds. Names match
// ignoring letter case in the locale. Never throws on bad files: a file that
// cannot be read adds nothing. Forecasts count their days from agora (the
// reading's clock) and need an R² of r2Minimo.
TendenciaNo LeTendencia(const QString& raiz, const QString& caminho, const QLocale& locale,
                        double agora, double r2Minimo = kR2MinimoPadrao);
// The same with the node's path already split into its levels, as the tree shows them.
TendenciaNo LeTendencia(const QString& raiz, const QStringList& partes, const QLocale& locale,
                        double agora, double r2Minimo = kR2MinimoPadrao);

} // namespace qb::core
