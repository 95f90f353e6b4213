#include "views/GradeOrdenada.h"

#include "summary/OrdemColuna.h"
#include "views/Grade.h"

namespace qb::app {

GradeOrdenada::GradeOrdenada(QObject* parent, const QLocale& locale)
    : QSortFilterProxyModel(parent), m_collator(locale) {
    setSortRole(GradeModel::PapelOrdem);
    setDynamicSortFilter(true); // a new reading keeps the sort and the filter
}

void GradeOrdenada::setFiltro(const core::FiltroPalavras& filtro) {
    if (filtro == m_filtro) return;
    m_filtro = filtro;
    invalidateFilter();
}

bool GradeOrdenada::filterAcceptsRow(int linha, const QModelIndex& pai) const {
    if (m_filtro.Vazio()) return true;
    const QAbstractItemModel* m = sourceModel();
    m_textos.clear();
    for (int c = 0, n = m->columnCount(pai); c < n; ++c)
        m_textos.append(m->index(linha, c, pai).data(Qt::DisplayRole).toString());
    return m_filtro.AceitaAlguma(m_textos);
}

bool GradeOrdenada::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const {
    return core::ComparaChaves(esquerda.data(sortRole()), direita.data(sortRole()), m_collator) < 0;
}

} // namespace qb::app
