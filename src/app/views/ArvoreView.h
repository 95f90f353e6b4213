#pragma once

#include <QIcon>
#include <QTreeView>

#include <memory>

class QAction;

namespace qb::core {
class ArvoreCaminhos;
class FiltroPalavras;
class NoArvore;
} // namespace qb::core

namespace qb::app {

class ArvoreModel;
class ArvoreOrdenada;

// A tree list: one text column, not editable, flag icons per node, siblings
// shown in the locale's collation order.
class ArvoreView : public QTreeView {
    Q_OBJECT
public:
    explicit ArvoreView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    // Shows arvore (null: empty) in place of the tree shown. The expanded
    // nodes, the current node and the scroll position stay where the new tree
    // has nodes of the same paths (texts compared as the tree finds them).
    void mostra(std::shared_ptr<const core::ArvoreCaminhos> arvore);
    const core::ArvoreCaminhos& arvore() const;

    // Texts of the focused node and of each ancestor up to the top level; empty
    // when no node is focused.
    QStringList textosDoFocado() const;
    // The focused node's texts from the top level down, joined by '\'; empty
    // when no node is focused.
    QString caminhoDoFocado() const;
    const core::NoArvore* noFocado() const;

    void expandeFocado(bool expandir);

    // Shows only what the filter keeps (ArvoreOrdenada), opened down to every
    // match (to the first kMaxAbertos nodes) and to nothing else. Clearing it opens again what the
    // user had open before filtering. The focused node stays focused and in sight while it is
    // shown.
    void setFiltro(const core::FiltroPalavras& filtro);
    static constexpr qsizetype kMaxAbertos = 2000;
    ArvoreModel* modelo() const { return m_modelo; }
    ArvoreOrdenada* ordenada() const { return m_ordenada; }
    // The context menu's "Ver Tendência" (asks for the focused node's trend).
    // A right click focuses the node under it, then the menu lists this item
    // and the view's actions().
    QAction* verTendenciaAction() const { return m_verTendencia; }

Q_SIGNALS:
    // A left click anywhere in the tree, after it focused what it hit; a click
    // on no node leaves the node focused before.
    void clicada();
    // The focused node changed to the node at caminho (never sent for none).
    void noSelecionado(const QString& caminho);
    // "Ver Tendência" was chosen on the node at caminho.
    void verTendencia(const QString& caminho);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void abreMenu(const QPoint& pos);

    // The paths of the expanded nodes shown, and expanding them again.
    QList<QStringList> caminhosAbertos() const;
    void abre(const QList<QStringList>& caminhos);

    QAction* m_verTendencia;
    ArvoreModel* m_modelo;
    ArvoreOrdenada* m_ordenada;
    QList<QStringList> m_abertosSemFiltro;
};

} // namespace qb::app
