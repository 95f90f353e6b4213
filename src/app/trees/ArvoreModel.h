#pragma once

#include "trees/ArvoreCaminhos.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>

namespace qb::app {

// Item model over a path tree: one column, the node's text with its state flag,
// read-only, children in insertion order (ArvoreOrdenada sorts for display).
// It follows the tree's notifications row by row instead of resetting, so a
// view keeps its expanded nodes and its current node while entries arrive.
// The tree must outlive the model.
class ArvoreModel : public QAbstractItemModel, private core::ObservadorArvore {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArvoreModel)
public:
    // The node's icon index, also for indices with no image.
    static constexpr int PapelIcone = Qt::UserRole + 1;

    // `bandeiras`: the state flags, indexed by icon (0 white .. 3 red).
    ArvoreModel(core::ArvoreCaminhos& arvore, QList<QIcon> bandeiras, QObject* parent = nullptr);
    ~ArvoreModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Bulk filling. While detached the model shows an empty tree and ignores the
    // tree's notifications; attaching shows the whole tree again in one reset.
    // Meant for filling an empty tree with many entries, where row-by-row
    // inserts would cost far more than the one reset.
    void desanexa();
    void anexa();
    bool desanexado() const { return m_desanexado; }

    // While icon changes are deferred they are only noted; liberaIcones()
    // announces them at once (one change of the top level plus iconesMudaram,
    // on which views repaint). Resetting or raising every icon of a large tree
    // then costs one signal instead of one per node.
    void adiaIcones(bool adiar);
    void liberaIcones();

    // nullptr for an invalid index.
    const core::NoArvore* no(const QModelIndex& index) const;
    // Invalid for the root node.
    QModelIndex indice(const core::NoArvore* no) const;

Q_SIGNALS:
    void iconesMudaram();

private:
    void aboutToAppend(const core::NoArvore* pai, int linha) override;
    void appended() override;
    void iconChanged(const core::NoArvore* no) override;
    void textChanged(const core::NoArvore* no) override;
    void aboutToClear() override;
    void cleared() override;
    void aboutToRemove(const core::NoArvore* pai, int primeira, int ultima) override;
    void removed() override;

    const core::NoArvore* noOuRaiz(const QModelIndex& index) const;

    core::ArvoreCaminhos& m_arvore;
    QList<QIcon> m_bandeiras;
    bool m_desanexado = false;
    bool m_adiaIcones = false;
    bool m_iconesPendentes = false;
};

} // namespace qb::app
