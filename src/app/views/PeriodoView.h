#pragma once

#include "summary/GradesPeriodo.h"
#include "views/Grade.h"
#include "views/TabelaCsv.h"

#include <QDateTime>

#include <array>
#include <optional>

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

    QDateTime inicio() const;
    QDateTime fim() const;
    // Sets the pickers, the end first; each change tells periodoMudou.
    void setDatas(const QDate& inicio, const QDate& fim);
    void setPickersEnabled(bool on);

    // Panel heights: the bands above and below take a third each of the tab
    // below the pickers, the middle one the rest.
    void FormResize();
    void mostra(const core::GradesPeriodo& g); // the three grids, columns refitted
    QList<TabelaCsv> tabelasCsv() const;

Q_SIGNALS:
    void periodoMudou(); // either picker changed
    // A cell of a grid was clicked or moved to: the machine's name in its row
    // (the header's text on the header row).
    void maquinaEscolhida(const QString& texto);
    void filtroAtivoMudou(bool ativo); // the filter box went on or off

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QDateEdit* DateTimeMaqPerIni;
    QDateEdit* DateTimeMaqPerFim;
    QWidget* PanelMaqPeriodoTop;
    QWidget* PanelAposData;
    QWidget* PanelDentroData; // the grid itself: the middle band has no caption
    QWidget* PanelAntesData;
    Grade* GridAntesData;
    Grade* GridAposData;
    Grade* GridDentroData;
    CaixaFiltro* EditFiltroPeriodo; // narrows the three grids
    PilhaPaineis* m_pilha;
    // What each grid shows: a reading that changed none of it leaves it be.
    std::array<std::optional<core::GradePeriodo>, 3> m_mostradas;
};

} // namespace qb::app
