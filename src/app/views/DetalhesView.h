#pragma once

#include "views/TabelaCsv.h"

#include <QStringList>
#include <QWidget>

class QToolButton;

namespace qb::core {
struct Vistas;
class ArvoreCaminhos;
} // namespace qb::core

namespace qb::app {

class ArvoreView;
class CaixaFiltro;

// Tab "Detalhes": the detail tree under a toolbar that expands or collapses
// the focused node with everything below it.
class DetalhesView : public QWidget {
    Q_OBJECT
public:
    DetalhesView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    void mostra(const core::Vistas& v); // the detail tree of a reading
    void limpa();                       // the tree emptied
    const core::ArvoreCaminhos& arvore() const;
    QList<TabelaCsv> tabelasCsv() const;

Q_SIGNALS:
    // A click in the tree with a node focused: its texts from it up to the top level.
    void noClicado(const QStringList& textos);
    // The focused node changed to the node at caminho.
    void noSelecionado(const QString& caminho);
    // "Ver Tendência" was chosen on the node at caminho.
    void verTendencia(const QString& caminho);
    void filtroAtivoMudou(bool ativo); // the filter box went on or off

private:
    ArvoreView* TreeListDetalhe;
    QToolButton* BtnEXpand;
    QToolButton* BtnContrac;
    CaixaFiltro* EditFiltroDetalhe;
};

} // namespace qb::app
