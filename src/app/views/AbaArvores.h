#pragma once

#include <QStringList>
#include <QWidget>

namespace qb::app {

class ArvoreView;

// A tab of path trees (Detalhes, Lista de Pontos, Lista de Defeitos): what a
// click, a selection and "Ver Tendência" on any of its trees say, and whether
// its filter box is on.
class AbaArvores : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

Q_SIGNALS:
    // A click in a tree with a node focused: its texts from it up to the top level.
    void noClicado(const QStringList& textos);
    // The focused node changed to the node at caminho.
    void noSelecionado(const QString& caminho);
    // "Ver Tendência" was chosen on the node at caminho.
    void verTendencia(const QString& caminho);
    void filtroAtivoMudou(bool ativo); // the filter box went on or off

protected:
    // Passes on what the tree t reports.
    void encaminha(ArvoreView* t);
};

} // namespace qb::app
