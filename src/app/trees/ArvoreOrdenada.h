#pragma once

#include <QCollator>
#include <QLocale>
#include <QSortFilterProxyModel>

namespace qb::app {

// Display order of a path tree: the top-level nodes and the children of every
// node ascending by text, compared with the locale's case-sensitive collation.
// Display only: the tree itself keeps insertion order.
class ArvoreOrdenada : public QSortFilterProxyModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArvoreOrdenada)
public:
    explicit ArvoreOrdenada(QObject* parent = nullptr, const QLocale& locale = QLocale());

protected:
    bool lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const override;

private:
    QCollator m_collator;
};

} // namespace qb::app
