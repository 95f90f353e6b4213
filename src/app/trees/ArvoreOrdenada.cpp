#include "trees/ArvoreOrdenada.h"

#include "trees/ArvoreModel.h"

namespace qb::app {

ArvoreOrdenada::ArvoreOrdenada(QObject* parent, const QLocale& locale)
    : QSortFilterProxyModel(parent), m_collator(locale) {
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void ArvoreOrdenada::setSourceModel(QAbstractItemModel* modelo) {
    disconnect(m_trocaArvore);
    m_resultadoValido = false;
    QSortFilterProxyModel::setSourceModel(modelo);
    // Before the tree is swapped: the result points into the old one.
    if (modelo)
        m_trocaArvore = connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this,
                                [this] { m_resultadoValido = false; });
}

void ArvoreOrdenada::setFiltro(const core::FiltroPalavras& filtro) {
    if (filtro == m_filtro) return;
    // A reset, not invalidateFilter(): on a large tree opened down to many
    // matches, refiltering every mapped parent in place moves the view's
    // persistent indices once per row inserted or removed, which grows with
    // the square of the tree. The view restores what it needs by itself.
    beginResetModel();
    m_filtro = filtro;
    m_resultadoValido = false;
    endResetModel();
}

const core::FiltroArvore& ArvoreOrdenada::resultado() const {
    if (!m_resultadoValido) {
        const auto* m = qobject_cast<const ArvoreModel*>(sourceModel());
        m_resultado = m && !m_filtro.Vazio() ? core::FiltroArvore(m->arvore(), m_filtro)
                                             : core::FiltroArvore();
        m_resultadoValido = true;
    }
    return m_resultado;
}

bool ArvoreOrdenada::filterAcceptsRow(int linha, const QModelIndex& pai) const {
    if (m_filtro.Vazio()) return true;
    const auto* m = qobject_cast<const ArvoreModel*>(sourceModel());
    if (!m) return true;
    return resultado().Visivel(m->no(m->index(linha, 0, pai)));
}

bool ArvoreOrdenada::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const {
    return m_collator.compare(esquerda.data(Qt::DisplayRole).toString(),
                              direita.data(Qt::DisplayRole).toString()) < 0;
}

} // namespace qb::app
