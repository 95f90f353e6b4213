#pragma once

#include "views/Grade.h"

#include <QDateTime>

class QDateEdit;

namespace qb::core {
struct GradesPeriodo;
}

namespace qb::app {

class CaixaFiltro;
class PilhaPaineis;

// Tab "Máquinas por Período": two date pickers and the machines measured
// after, within and before the period.
class PeriodoView : public QWidget {
    Q_OBJECT
public:
    explicit PeriodoView(QWidget* parent = nullptr);

    // The pickers keep the time of day of their initial value.
    static QTime horaPicker() { return QTime(17, 13, 12, 784); }

    QDateEdit* DateTimeMaqPerIni;
    QDateEdit* DateTimeMaqPerFim;
    QWidget* PanelMaqPeriodoTop;
    QWidget* PanelAposData;
    QWidget* PanelDentroData;
    QWidget* PanelAntesData;
    Grade* GridAntesData;
    Grade* GridAposData;
    Grade* GridDentroData;
    CaixaFiltro* EditFiltroPeriodo; // narrows the three grids

    QDateTime inicio() const;
    QDateTime fim() const;
    void setPickersEnabled(bool on);

    // Panel heights: the bands above and below take a third each of the tab
    // below the pickers, the middle one the rest.
    void FormResize();
    void mostra(const core::GradesPeriodo& g); // the three grids, columns refitted

Q_SIGNALS:
    void periodoMudou(); // either picker changed

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    PilhaPaineis* m_pilha;
};

} // namespace qb::app
