#pragma once

#include <QList>
#include <QRect>

namespace qb::core {

// Where a window saved on another set of monitors opens now. telas: the
// available area of each screen, the primary first. The window goes to the
// screen it overlaps most (the primary when it overlaps none), is made no
// larger than that screen's area and is moved wholly inside it. Without any
// screen the rectangle is returned as it is.
QRect PosicionaNaTela(const QRect& salvo, const QList<QRect>& telas);

// Beside the window ao (right, else left) when the screen around it has room
// for the whole tamanho; otherwise centred over ao. Either way inside tela
// when tela is valid.
QRect PosicionaAoLado(const QRect& ao, const QSize& tamanho, const QRect& tela);

// A splitter's saved percent kept where both sides stay usable.
int LimitaPercentual(int percent);

} // namespace qb::core
