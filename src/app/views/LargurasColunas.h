#pragma once

#include <QList>

namespace qb::app {

// Column widths for a grid whose columns fill its width: when the natural
// widths (each column's content plus padding) sum to less than disponivel,
// each column grows in proportion to its natural width and the last one takes
// what rounding leaves, so the columns end exactly at the right edge. Wider
// contents keep their natural widths (the grid scrolls). Every grid of the
// program fits its columns through this one rule.
QList<int> EsticaLarguras(QList<int> naturais, int disponivel);

} // namespace qb::app
