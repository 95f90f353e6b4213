#pragma once

#include "summary/GradeEsta.h"
#include "views/TabelaCsv.h"

#include <QIcon>
#include <QWidget>

class QSplitter;
class QTableWidget;
class QToolButton;

namespace qb::core {
struct Vistas;
}

namespace qb::app {

class PieChart;

// Tab "Resumo": the statistics grid above, the chart toolbar and the four
// summary pies below, on splitters whose positions are kept as percents.
class ResumoView : public QWidget {
    Q_OBJECT
public:
    explicit ResumoView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    void mostraGradeEsta(const core::GradeEsta& g);
    // A reading's tab: the tally grid, then the four pies. The window shows the
    // two parts in separate phases of its cycle.
    void mostra(const core::Vistas& v);
    void mostraEstatistica(const core::Vistas& v);
    void mostraGraficos(const core::Vistas& v);
    // Columns to content plus 4 pixels, stretched to the grid's width.
    void TabResumoResize();

    static int percent(const QSplitter* s);
    static void setPercent(QSplitter* s, int percent);

    // Where the four splitters divide the tab, each as the percent its first side takes.
    struct Divisoes {
        int Base = 50;
        int Chart = 50;
        int CharDir = 50;
        int CharEsq = 50;
    };
    Divisoes divisoes() const;
    void setDivisoes(const Divisoes& d);

    // The "3D" button, pressed or not; setting it tells nothing.
    bool botao3d() const;
    void setBotao3d(bool on);
    void setGraficos3d(bool on); // the four pies drawn in 3D or flat

    QList<TabelaCsv> tabelasCsv() const;

Q_SIGNALS:
    void botao3dClicado(); // the user pressed or released "3D"

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QTableWidget* GridEsta;
    QToolButton* BtnChar3d;
    QToolButton* BtnChartAng;
    QSplitter* SplitterBase;
    QSplitter* SplitterChart;
    QSplitter* SplitterCharEsq;
    QSplitter* SplitterCharDir;
    PieChart* ChartMaq;
    PieChart* ChartPonto;
    PieChart* ChartNorma;
    PieChart* ChartBandas;
    QList<QIcon> m_flags;
};

} // namespace qb::app
