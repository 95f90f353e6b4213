/*
 * Places the panels by hand, one under another at full width, with heights taken from the rule.
 * The constructor reparents every panel to the stack, and reaplica runs on each resize of the
 * stack.
 */
#include "views/PilhaPaineis.h"

namespace qb::app {

PilhaPaineis::PilhaPaineis(QList<QWidget*> paineis, Regra regra, QWidget* parent)
    : QWidget(parent), m_paineis(std::move(paineis)), m_regra(std::move(regra)) {
    for (QWidget* p : m_paineis)
        p->setParent(this);
}

void PilhaPaineis::reaplica() {
    const int h = height();
    QList<int> alturas = m_regra(h);
    // The rule's list is cut or padded with -1 to the panel count.
    alturas.resize(m_paineis.size(), -1);
    int fixas = 0, resto = -1;
    // Only the first negative entry takes the remainder, and later ones collapse to 0. With h =
    // 500 and {100, -1, -1}, the panels get 100, 400 and 0.
    for (int i = 0; i < alturas.size(); ++i) {
        if (alturas[i] < 0 && resto < 0)
            resto = i;
        else if (alturas[i] < 0)
            alturas[i] = 0;
        else
            fixas += alturas[i];
    }
    if (resto >= 0) alturas[resto] = std::max(0, h - fixas);
    int y = 0;
    for (int i = 0; i < m_paineis.size(); ++i) {
        m_paineis[i]->setGeometry(0, y, width(), alturas[i]);
        y += alturas[i];
    }
}

void PilhaPaineis::resizeEvent(QResizeEvent*) {
    reaplica();
}

} // namespace qb::app
