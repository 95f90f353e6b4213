#pragma once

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
    ArvoreView* TreeListDetalhe;
    QToolButton* BtnEXpand;
    QToolButton* BtnContrac;
    CaixaFiltro* EditFiltroDetalhe;

    void mostra(const core::Vistas& v); // the detail tree of a reading
};

} // namespace qb::app
