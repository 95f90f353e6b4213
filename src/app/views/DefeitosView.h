#pragma once

#include "views/AbaArvores.h"
#include "views/TabelaCsv.h"

#include <QStringList>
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
class DefeitosView : public AbaArvores {
    Q_OBJECT
public:
    DefeitosView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    // A reading's tab: the two pies, then the tree. The window shows the two
    // parts in separate phases of its cycle.
    void mostra(const core::Vistas& v);
    void mostraGraficos(const core::Vistas& v);
    void mostraLista(const core::Vistas& v);
    void limpaLista(); // the tree emptied; the pies stay
    const core::ArvoreCaminhos& arvore() const;
    void setGraficos3d(bool on); // the two pies drawn in 3D or flat
    QList<TabelaCsv> tabelasCsv() const;

private:
    ArvoreView* TreeListDefeitos;
    CaixaFiltro* EditFiltroDefeitos; // narrows the tree; the pies stay whole
    QSplitter* Splitter_Def_Base;
    QSplitter* Splitter_Def_Graf;
    PieChart* ChartDefAla1;
    PieChart* ChartDefAla2;
};

} // namespace qb::app
