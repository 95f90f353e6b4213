#include "trees/ArvoreOrdenada.h"

namespace qb::app {

ArvoreOrdenada::ArvoreOrdenada(QObject* parent, const QLocale& locale)
    : QSortFilterProxyModel(parent), m_collator(locale) {
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

bool ArvoreOrdenada::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const {
    return m_collator.compare(esquerda.data(Qt::DisplayRole).toString(),
                              direita.data(Qt::DisplayRole).toString()) < 0;
}

} // namespace qb::app
