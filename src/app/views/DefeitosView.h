#pragma once

#include <QWidget>

class QSplitter;

namespace qb::core {
class ArvoreCaminhos;
}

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
};

} // namespace qb::app
