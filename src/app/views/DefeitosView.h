#pragma once

#include <QWidget>

class QSplitter;

namespace qb::core {
struct Vistas;
class ArvoreCaminhos;
} // namespace qb::core

namespace qb::app {

class ArvoreView;
class CaixaFiltro;
class PieChart;

// Tab "Lista de Defeitos": the defect tree beside the two defect pies.
class DefeitosView : public QWidget {
    Q_OBJECT
public:
    DefeitosView(const QList<QIcon>& flags, QWidget* parent = nullptr);
    ArvoreView* TreeListDefeitos;
    CaixaFiltro* EditFiltroDefeitos; // narrows the tree; the pies stay whole
    QSplitter* Splitter_Def_Base;
    QSplitter* Splitter_Def_Graf;
    PieChart* ChartDefAla1;
    PieChart* ChartDefAla2;

    // A reading's tab: the two pies, then the tree. The window shows the two
    // parts in separate phases of its cycle.
    void mostra(const core::Vistas& v);
    void mostraGraficos(const core::Vistas& v);
    void mostraLista(const core::Vistas& v);
};

} // namespace qb::app
