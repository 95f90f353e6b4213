#include "views/ArvoreView.h"

#include "trees/ArvoreCaminhos.h"
#include "trees/ArvoreModel.h"
#include "trees/ArvoreOrdenada.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace qb::app {

ArvoreView::ArvoreView(core::ArvoreCaminhos& arvore, const QList<QIcon>& flags, QWidget* parent)
    : QTreeView(parent), m_modelo(new ArvoreModel(arvore, flags, this)),
      m_ordenada(new ArvoreOrdenada(this)) {
    m_ordenada->setSourceModel(m_modelo);
    setModel(m_ordenada);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    header()->setStretchLastSection(true);
    connect(m_modelo, &ArvoreModel::iconesMudaram, viewport(), qOverload<>(&QWidget::update));
}

const core::NoArvore* ArvoreView::noFocado() const {
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return nullptr;
    return m_modelo->no(m_ordenada->mapToSource(i));
}

QStringList ArvoreView::textosDoFocado() const {
    QStringList t;
    for (const core::NoArvore* n = noFocado(); n && !n->Raiz(); n = n->Pai())
        t.append(n->Texto());
    return t;
}

void ArvoreView::mouseReleaseEvent(QMouseEvent* e) {
    QTreeView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) Q_EMIT clicada();
}

void ArvoreView::expandeFocado(bool expandir) {
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return;
    if (expandir) {
        expandRecursively(i);
    } else {
        // collapse the node and every descendant
        QList<QModelIndex> pilha{i};
        while (!pilha.isEmpty()) {
            const QModelIndex x = pilha.takeLast();
            collapse(x);
            for (int r = 0; r < model()->rowCount(x); ++r)
                pilha.append(model()->index(r, 0, x));
        }
    }
}

} // namespace qb::app
