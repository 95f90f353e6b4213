#include "views/ArvoreView.h"

#include "trees/ArvoreCaminhos.h"
#include "trees/ArvoreModel.h"
#include "trees/ArvoreOrdenada.h"
#include "trees/FiltroArvore.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace qb::app {

ArvoreView::ArvoreView(const QList<QIcon>& flags, QWidget* parent)
    : QTreeView(parent), m_modelo(new ArvoreModel(flags, this)),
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
    // The tree shows its own menu: "Ver Tendência" first, then the actions
    // others add to the view (the CSV export).
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ArvoreView::abreMenu);
    m_verTendencia = new QAction(QStringLiteral("Ver Tendência"), this);
    connect(m_verTendencia, &QAction::triggered, this, [this] {
        const QString c = caminhoDoFocado();
        if (!c.isEmpty()) Q_EMIT verTendencia(c);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const QString c = caminhoDoFocado();
        if (!c.isEmpty()) Q_EMIT noSelecionado(c);
    });
}

namespace {

// The texts from the top level down to n.
QStringList caminhoDe(const core::NoArvore* n) {
    QStringList t;
    for (; n && !n->Raiz(); n = n->Pai())
        t.prepend(n->Texto());
    return t;
}

const core::NoArvore* procuraCaminho(const core::ArvoreCaminhos& a, const QStringList& caminho) {
    const core::NoArvore* n = &a.Raiz();
    for (const QString& t : caminho)
        if (!(n = a.Procura(n, t))) return nullptr;
    return n == &a.Raiz() ? nullptr : n;
}

} // namespace

const core::ArvoreCaminhos& ArvoreView::arvore() const {
    return m_modelo->arvore();
}

QList<QStringList> ArvoreView::caminhosAbertos() const {
    // Only expanded nodes are walked.
    QList<QStringList> abertos;
    QList<QModelIndex> pilha;
    const auto filhos = [&](const QModelIndex& pai) {
        for (int r = 0, n = m_ordenada->rowCount(pai); r < n; ++r) {
            const QModelIndex i = m_ordenada->index(r, 0, pai);
            if (isExpanded(i)) pilha.append(i);
        }
    };
    filhos({});
    while (!pilha.isEmpty()) {
        const QModelIndex i = pilha.takeLast();
        abertos.append(caminhoDe(m_modelo->no(m_ordenada->mapToSource(i))));
        filhos(i);
    }
    return abertos;
}

void ArvoreView::abre(const QList<QStringList>& caminhos) {
    const core::ArvoreCaminhos& a = m_modelo->arvore();
    for (const QStringList& c : caminhos)
        if (const core::NoArvore* n = procuraCaminho(a, c))
            expand(m_ordenada->mapFromSource(m_modelo->indice(n)));
}

void ArvoreView::mostra(std::shared_ptr<const core::ArvoreCaminhos> arvore) {
    if (arvore && arvore.get() == &m_modelo->arvore()) return; // the tree shown, as it is
    const QList<QStringList> abertos = caminhosAbertos();
    const QStringList atual = caminhoDe(noFocado());
    const int rolagem = verticalScrollBar()->value();

    m_modelo->setArvore(std::move(arvore));

    abre(abertos);
    if (const core::NoArvore* n = procuraCaminho(m_modelo->arvore(), atual))
        selectionModel()->setCurrentIndex(m_ordenada->mapFromSource(m_modelo->indice(n)),
                                          QItemSelectionModel::ClearAndSelect);
    verticalScrollBar()->setValue(rolagem);
}

void ArvoreView::setFiltro(const core::FiltroPalavras& filtro) {
    if (filtro == m_ordenada->filtro()) return;
    if (m_ordenada->filtro().Vazio()) m_abertosSemFiltro = caminhosAbertos();
    const core::NoArvore* atual = noFocado(); // the same tree: the node stays
    m_ordenada->setFiltro(filtro);            // a reset: nothing is expanded now
    // Expanding while a layout is pending only records the node: the view
    // lays itself out once for all of them instead of once per node.
    scheduleDelayedItemsLayout();
    if (filtro.Vazio()) {
        abre(std::exchange(m_abertosSemFiltro, {}));
    } else {
        // A word found under every machine (a band name) would open the whole
        // tree, which takes long and shows nothing a collapsed tree does not:
        // past kMaxAbertos, the nodes first in the tree are opened.
        const auto& abrir = m_ordenada->resultado().Abrir();
        for (qsizetype i = 0; i < std::min(abrir.size(), kMaxAbertos); ++i)
            expand(m_ordenada->mapFromSource(m_modelo->indice(abrir[i])));
    }
    if (atual && m_ordenada->resultado().Visivel(atual)) {
        const QModelIndex i = m_ordenada->mapFromSource(m_modelo->indice(atual));
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        scrollTo(i);
    }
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

QString ArvoreView::caminhoDoFocado() const {
    return caminhoDe(noFocado()).join(u'\\');
}

void ArvoreView::abreMenu(const QPoint& pos) {
    const QModelIndex i = indexAt(pos); // viewport coordinates
    if (i.isValid()) selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    m_verTendencia->setEnabled(currentIndex().isValid());
    QMenu menu(this);
    menu.addAction(m_verTendencia);
    if (!actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(actions());
    }
    menu.exec(viewport()->mapToGlobal(pos));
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
