#pragma once

#include "charts/PieSlice.h"

#include <QList>

namespace qb::core {
struct Pizza;
}

namespace qb::app {

// The colour a slice without one of its own gets from its index, and the
// hatching of the defect pies' slices: the same on screen and on paper.
QColor pieAutomaticColor(int index);
Qt::BrushStyle pieAutomaticPattern(int index);

// The slices of a pie the core computed, colours resolved; with patterns the
// slices are hatched (the defect pies).
QList<PieSlice> pieSlices(const core::Pizza& pizza, bool patterns);

} // namespace qb::app
