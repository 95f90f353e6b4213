#pragma once

#include "trees/ArvoreCaminhos.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>

#include <functional>
#include <memory>

namespace qb::app {

// Item model over a path tree: one column, the node's text with its state flag,
// read-only, children in insertion order (ArvoreOrdenada sorts for display).
// The tree is immutable and shared: a rebuild builds a whole new one off the
// window's thread and setArvore swaps it in with one reset; view state that
// must survive (expanded and current nodes) is restored by the nodes' paths
// (ArvoreView). The old tree is freed on a pool thread.
class ArvoreModel : public QAbstractItemModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArvoreModel)
public:
    // The node's icon index, also for indices with no image.
    static constexpr int PapelIcone = Qt::UserRole + 1;

    // `bandeiras`: the state flags, indexed by icon (0 white .. 3 red). Starts
    // with an empty tree.
    explicit ArvoreModel(QList<QIcon> bandeiras, QObject* parent = nullptr);
    ~ArvoreModel() override;

    // Shows arvore (null: an empty tree) in one reset.
    void setArvore(std::shared_ptr<const core::ArvoreCaminhos> arvore);
    const core::ArvoreCaminhos& arvore() const { return *m_arvore; }
    const std::shared_ptr<const core::ArvoreCaminhos>& arvorePartilhada() const { return m_arvore; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The tip of a node in alarm (Alerta or Critico), from the levels of its
    // path; an empty text gives none.
    using Dica = std::function<QString(const QStringList& partes)>;
    void setDica(Dica dica) { m_dica = std::move(dica); }

    // nullptr for an invalid index.
    const core::NoArvore* no(const QModelIndex& index) const;
    // Invalid for the root node.
    QModelIndex indice(const core::NoArvore* no) const;

private:
    const core::NoArvore* noOuRaiz(const QModelIndex& index) const;

    std::shared_ptr<const core::ArvoreCaminhos> m_arvore;
    QList<QIcon> m_bandeiras;
    Dica m_dica;
};

} // namespace qb::app
