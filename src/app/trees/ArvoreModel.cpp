/*
 * Presents a shared, immutable ArvoreCaminhos as a read-only, one-column Qt item model. Each index
 * carries its NoArvore as the internal pointer, so index, parent, rowCount and data read the node
 * directly, and an invalid parent stands for the tree's root. setArvore replaces the whole tree in
 * one reset.
 */
#include "trees/ArvoreModel.h"

#include "platform/BaixaPrioridadeDestaThread.h"

#include "model/EstadoAlarme.h"

#include <QTextDocument>
#include <QThreadPool>
#include <utility>

namespace qb::app {

using core::NoArvore;

namespace {
// One shared empty tree keeps m_arvore from ever being null, because arvore() and noOuRaiz
// dereference it unchecked.
const std::shared_ptr<const core::ArvoreCaminhos>& arvoreVazia() {
    static const auto vazia = std::make_shared<const core::ArvoreCaminhos>();
    return vazia;
}
} // namespace

ArvoreModel::ArvoreModel(QList<QIcon> bandeiras, QObject* parent)
    : QAbstractItemModel(parent), m_arvore(arvoreVazia()), m_bandeiras(std::move(bandeiras)) {}

ArvoreModel::~ArvoreModel() = default;

void ArvoreModel::setArvore(std::shared_ptr<const core::ArvoreCaminhos> arvore) {
    if (!arvore) arvore = arvoreVazia();
    // Giving the same pointer again sends no reset, so the views keep their expansion and
    // selection.
    if (arvore == m_arvore) return;
    beginResetModel();
    // The swap sits between the begin and the end of the reset, so no view keeps an index into the
    // old tree's nodes.
    std::shared_ptr<const core::ArvoreCaminhos> velha = std::exchange(m_arvore, std::move(arvore));
    endResetModel();
    // Freeing a large tree takes a while: not on the window's thread.
    if (velha.use_count() == 1 && velha->NumNos() > 20000)
        QThreadPool::globalInstance()->start([velha = std::move(velha)]() mutable {
            // This lambda holds the last reference only when the model held the sole reference and
            // the tree has more than 20000 nodes. Smaller or still-shared trees are released right
            // here.
            core::BaixaPrioridadeDestaThread();
            velha.reset();
        });
}

const NoArvore* ArvoreModel::no(const QModelIndex& index) const {
    // The index must belong to this model: an index of the sorting proxy carries no NoArvore
    // pointer.
    if (!index.isValid() || index.model() != this) return nullptr;
    return static_cast<const NoArvore*>(index.constInternalPointer());
}

const NoArvore* ArvoreModel::noOuRaiz(const QModelIndex& index) const {
    const NoArvore* n = no(index);
    return n ? n : &m_arvore->Raiz();
}

QModelIndex ArvoreModel::indice(const NoArvore* n) const {
    // The root has no index, so a top-level node's parent comes back invalid, as Qt expects.
    if (!n || n->Raiz()) return {};
    return createIndex(n->Linha(), 0, n);
}

QModelIndex ArvoreModel::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 exists, and a cell outside it has no children.
    if (column != 0 || parent.column() > 0) return {};
    const NoArvore* pai = noOuRaiz(parent);
    if (row < 0 || row >= pai->NumFilhos()) return {};
    return createIndex(row, 0, pai->Filho(row));
}

QModelIndex ArvoreModel::parent(const QModelIndex& child) const {
    const NoArvore* n = no(child);
    return n ? indice(n->Pai()) : QModelIndex();
}

int ArvoreModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return noOuRaiz(parent)->NumFilhos();
}

int ArvoreModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool ArvoreModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant ArvoreModel::data(const QModelIndex& index, int role) const {
    const NoArvore* n = no(index);
    if (!n) return {};
    switch (role) {
    case Qt::DisplayRole:
        return n->Texto();
    case Qt::DecorationRole:
        // A state outside the image list shows no flag, as the image list would.
        if (n->Icone() >= 0 && n->Icone() < m_bandeiras.size()) return m_bandeiras[n->Icone()];
        return {};
    case PapelIcone:
        return n->Icone();
    case Qt::ToolTipRole: {
        // A tip is given only when a Dica is set and the state is Alerta or above.
        if (!m_dica || n->Icone() < core::Alerta) return {};
        QStringList partes;
        for (const NoArvore* p = n; p && p != &m_arvore->Raiz(); p = p->Pai())
            partes.prepend(p->Texto());
        // partes goes from the top level down to this node, e.g. {machine, point} for a node two
        // levels deep.
        const QString dica = m_dica(partes);
        // Names from the plant folder: shown as written, never as markup.
        return dica.isEmpty() ? QVariant() : QVariant(Qt::convertFromPlainText(dica));
    }
    default:
        return {};
    }
}

Qt::ItemFlags ArvoreModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Items are not editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace qb::app
