#pragma once

#include "trees/FiltroPalavras.h"

#include <QCollator>
#include <QLocale>
#include <QSortFilterProxyModel>

namespace qb::app {

// What a list grid shows of its rows: the rows whose cells hold every word of
// the filter (each word in any cell), in the order of the column the user
// sorted by, or in the grid's own order while none is. A column sorts by the
// cells' sort keys (GradeModel::PapelOrdem) as core::ComparaChaves orders
// them; equal keys keep the grid's own order, in both directions.
class GradeOrdenada : public QSortFilterProxyModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradeOrdenada)
public:
    explicit GradeOrdenada(QObject* parent = nullptr, const QLocale& locale = QLocale());

    void setFiltro(const core::FiltroPalavras& filtro);
    const core::FiltroPalavras& filtro() const { return m_filtro; }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;
    bool lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const override;

private:
    core::FiltroPalavras m_filtro;
    QCollator m_collator;
    mutable QStringList m_textos; // scratch of filterAcceptsRow
};

} // namespace qb::app
