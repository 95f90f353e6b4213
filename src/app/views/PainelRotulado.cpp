/*
 * Lays out the vertical caption in the given colour at the left and the content widget beside it,
 * with no margins or spacing; the content takes all the spare width.
 */
#include "views/PainelRotulado.h"

#include "views/VerticalLabel.h"

#include <QHBoxLayout>

namespace qb::app {

PainelRotulado::PainelRotulado(const QString& caption, const QColor& color, QWidget* content,
                               QWidget* parent)
    : QWidget(parent), m_rotulo(new VerticalLabel(caption, color, this)), m_conteudo(content) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_rotulo);
    l->addWidget(m_conteudo, 1);
}

} // namespace qb::app
