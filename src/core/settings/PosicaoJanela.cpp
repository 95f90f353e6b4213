/*
 * Fits saved or new window rectangles to the available screens. PosicionaNaTela picks a screen by
 * overlap, shrinks the rectangle to it and shifts it inside with dentro. PosicionaAoLado tries the
 * right side of ao, then the left, with an 8-pixel gap, and otherwise centres over ao. Both end in
 * dentro, which moves a rectangle but never resizes it.
 */
#include "settings/PosicaoJanela.h"

#include <algorithm>

namespace qb::core {

namespace {

qint64 area(const QRect& r) {
    // An empty intersection is invalid and counts as 0, so screens that do not touch salvo never
    // win.
    return r.isValid() ? qint64(r.width()) * r.height() : 0;
}

// r moved (not resized) so that it lies inside t as far as its size allows.
QRect dentro(QRect r, const QRect& t) {
    // t.right() - r.width() + 1 is the last left edge that keeps r inside; std::max keeps the
    // clamp's upper bound at or above its lower one when r is wider than t, and then the edge pins
    // to t.left().
    r.moveLeft(std::clamp(r.left(), t.left(), std::max(t.left(), t.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), t.top(), std::max(t.top(), t.bottom() - r.height() + 1)));
    return r;
}

} // namespace

QRect PosicionaNaTela(const QRect& salvo, const QList<QRect>& telas) {
    if (telas.isEmpty()) return salvo;
    QRect tela = telas.first();
    // Only an overlap above 0 replaces the first screen, and ties keep the earlier one.
    qint64 melhor = 0;
    for (const QRect& t : telas) {
        const qint64 a = area(t.intersected(salvo));
        if (a > melhor) {
            melhor = a;
            tela = t;
        }
    }
    QRect r = salvo;
    // std::max(1, ...) keeps the clamp range valid for a screen of zero width.
    r.setWidth(std::clamp(salvo.width(), 1, std::max(1, tela.width())));
    r.setHeight(std::clamp(salvo.height(), 1, std::max(1, tela.height())));
    return dentro(r, tela);
}

QRect PosicionaAoLado(const QRect& ao, const QSize& tamanho, const QRect& tela) {
    QRect r(QPoint(), tamanho);
    const int gap = 8;
    r.moveTop(ao.top());
    if (tela.isValid()) {
        if (ao.right() + gap + tamanho.width() <= tela.right() + 1) {
            r.moveLeft(ao.right() + 1 + gap);
            return dentro(r, tela);
        }
        if (ao.left() - gap - tamanho.width() >= tela.left()) {
            r.moveLeft(ao.left() - gap - tamanho.width());
            return dentro(r, tela);
        }
    }
    r.moveCenter(ao.center());
    return tela.isValid() ? dentro(r, tela) : r;
}

int LimitaPercentual(int percent) {
    return std::clamp(percent, 5, 95);
}

} // namespace qb::core
