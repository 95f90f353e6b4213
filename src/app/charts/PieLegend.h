#pragma once

#include "charts/PieLayout.h"

namespace qb::app {

// Where a pie chart's legend goes: a column right of the pie, or a block of
// rows and columns under it.
enum class PieLegendPlace { Right, Bottom };

// Lays the legend out inside `area` and takes its room from `area`. Rows list
// every slice with its value right-aligned; when they do not all fit, the last
// row holds "…". Leaves `out` untouched and returns false when there is no
// room for a legend at all.
bool layoutPieLegend(const PieLayoutInput& in, PieLegendPlace place, QRectF& area, PieLayout& out);

} // namespace qb::app
