#pragma once

#include "trees/FiltroArvore.h"
#include "trees/FiltroPalavras.h"

#include <QCollator>
#include <QLocale>
#include <QSortFilterProxyModel>

namespace qb::app {

// Display order of a path tree: the top-level nodes and the children of every
// node ascending by text, compared with the locale's case-sensitive collation.
// Display only: the tree itself keeps insertion order.
//
// Over an ArvoreModel it also filters: under a filter only the nodes that
// core::FiltroArvore keeps in view are shown. The filter's walk of the tree
// runs once per filter and tree, when the view first asks after either
// changed (a new reading swaps the tree in a reset).
class ArvoreOrdenada : public QSortFilterProxyModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArvoreOrdenada)
public:
    explicit ArvoreOrdenada(QObject* parent = nullptr, const QLocale& locale = QLocale());

    void setSourceModel(QAbstractItemModel* modelo) override;

    // Applies the filter in one reset of this model.
    void setFiltro(const core::FiltroPalavras& filtro);
    const core::FiltroPalavras& filtro() const { return m_filtro; }
    // What the filter keeps of the tree shown now (inactive without a filter
    // or over another model).
    const core::FiltroArvore& resultado() const;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;
    bool lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const override;

private:
    QCollator m_collator;
    core::FiltroPalavras m_filtro;
    mutable core::FiltroArvore m_resultado;
    mutable bool m_resultadoValido = true;
    QMetaObject::Connection m_trocaArvore;
};

} // namespace qb::app
