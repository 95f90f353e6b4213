#pragma once

#include <QCollator>
#include <QVariant>

namespace qb::core {

// The order of two cells when the user sorts a grid by a column: each cell
// gives a sort key, a number (counts, day numbers of dates, state codes) or a
// text. Numbers compare as numbers, texts in the collation given (the
// locale's), a number sorts before a text and a cell without a key before
// both, so blanks gather at one end. Returns <0, 0 or >0; equal keys leave
// the rows in the order they had.
int ComparaChaves(const QVariant& a, const QVariant& b, const QCollator& collator);

} // namespace qb::core
