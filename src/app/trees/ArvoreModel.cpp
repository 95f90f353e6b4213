#include "trees/ArvoreModel.h"

namespace qb::app {

using core::NoArvore;

ArvoreModel::ArvoreModel(core::ArvoreCaminhos& arvore, QList<QIcon> bandeiras, QObject* parent)
    : QAbstractItemModel(parent), m_arvore(arvore), m_bandeiras(std::move(bandeiras)) {
    m_arvore.AdicionaObservador(this);
}

ArvoreModel::~ArvoreModel() {
    m_arvore.RemoveObservador(this);
}

const NoArvore* ArvoreModel::no(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return nullptr;
    return static_cast<const NoArvore*>(index.constInternalPointer());
}

const NoArvore* ArvoreModel::noOuRaiz(const QModelIndex& index) const {
    const NoArvore* n = no(index);
    return n ? n : &m_arvore.Raiz();
}

QModelIndex ArvoreModel::indice(const NoArvore* n) const {
    if (!n || n->Raiz()) return {};
    return createIndex(n->Linha(), 0, n);
}

QModelIndex ArvoreModel::index(int row, int column, const QModelIndex& parent) const {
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
    if (parent.column() > 0 || m_desanexado) return 0;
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
    default:
        return {};
    }
}

Qt::ItemFlags ArvoreModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ArvoreModel::desanexa() {
    if (m_desanexado) return;
    beginResetModel();
    m_desanexado = true;
    endResetModel();
}

void ArvoreModel::anexa() {
    if (!m_desanexado) return;
    beginResetModel();
    m_desanexado = false;
    m_iconesPendentes = false;
    endResetModel();
}

void ArvoreModel::adiaIcones(bool adiar) {
    m_adiaIcones = adiar;
    if (!adiar) liberaIcones();
}

void ArvoreModel::liberaIcones() {
    if (!m_iconesPendentes) return;
    m_iconesPendentes = false;
    const int n = rowCount();
    if (n > 0) Q_EMIT dataChanged(index(0, 0), index(n - 1, 0), {Qt::DecorationRole, PapelIcone});
    Q_EMIT iconesMudaram();
}

void ArvoreModel::aboutToAppend(const NoArvore* pai, int linha) {
    if (m_desanexado) return;
    beginInsertRows(indice(pai), linha, linha);
}

void ArvoreModel::appended() {
    if (m_desanexado) return;
    endInsertRows();
}

void ArvoreModel::iconChanged(const NoArvore* n) {
    if (m_desanexado) return;
    if (m_adiaIcones) {
        m_iconesPendentes = true;
        return;
    }
    const QModelIndex i = indice(n);
    Q_EMIT dataChanged(i, i, {Qt::DecorationRole, PapelIcone});
}

void ArvoreModel::textChanged(const NoArvore* n) {
    if (m_desanexado) return;
    const QModelIndex i = indice(n);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

void ArvoreModel::aboutToClear() {
    if (m_desanexado) return;
    beginResetModel();
}

void ArvoreModel::cleared() {
    if (m_desanexado) return;
    endResetModel();
}

void ArvoreModel::aboutToRemove(const NoArvore* pai, int primeira, int ultima) {
    if (m_desanexado) return;
    beginRemoveRows(indice(pai), primeira, ultima);
}

void ArvoreModel::removed() {
    if (m_desanexado) return;
    endRemoveRows();
}

} // namespace qb::app
