#pragma once

#include "trees/FiltroPalavras.h"

#include <QList>
#include <QSet>

namespace qb::core {

class ArvoreCaminhos;
class NoArvore;

// Which nodes of a path tree stay in view under a filter. A node matches when
// its path (its own text and its ancestors' texts) holds every word, each
// word in any level: "area1 bomba" matches BOMBA 02 under AREA1. Everything
// below a matching node therefore matches too. In view are the matching nodes
// and the ancestors of matching nodes; to show them, the ancestors of the
// topmost matches are the nodes to expand.
//
// Built in one walk of the tree that folds each text at most once; it holds
// plain pointers into the tree, valid as long as the tree is.
class FiltroArvore {
public:
    // The empty filter: everything in view, nothing to expand.
    FiltroArvore() = default;
    FiltroArvore(const ArvoreCaminhos& arvore, const FiltroPalavras& filtro);

    bool Ativo() const { return m_ativo; }
    bool Visivel(const NoArvore* no) const;
    // The topmost matching nodes: the number of hits the user sees.
    qsizetype Encontrados() const { return m_topo.size(); }
    // The ancestors of the matching nodes (the nodes to expand), parents
    // before their children.
    const QList<const NoArvore*>& Abrir() const { return m_abrir; }

private:
    bool m_ativo = false;
    QSet<const NoArvore*> m_topo;       // matching nodes whose parent does not match
    QSet<const NoArvore*> m_ancestrais; // nodes holding a match below them
    QList<const NoArvore*> m_abrir;
};

} // namespace qb::core
