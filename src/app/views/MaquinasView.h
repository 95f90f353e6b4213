#pragma once

#include "summary/ListaMaquinas.h"
#include "views/Grade.h"
#include "views/TabelaCsv.h"

#include <QWidget>

#include <array>
#include <optional>

namespace qb::core {
struct Vistas;
}

namespace qb::app {

class CaixaFiltro;
class PilhaPaineis;

// Tab "Lista de Máquinas": one grid per alarm state, each beside a vertical
// label in the state's colour.
class MaquinasView : public QWidget {
    Q_OBJECT
public:
    explicit MaquinasView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    // Panel heights and column fitting; runs on every resize of the tab.
    void TabMaqResize();
    void mostra(const core::Vistas& v); // the four grids of a reading
    QList<TabelaCsv> tabelasCsv() const;

Q_SIGNALS:
    // A cell of a grid was clicked: the machine's name in its row (the
    // header's text on the header row).
    void maquinaEscolhida(const QString& texto);
    void filtroAtivoMudou(bool ativo); // the filter box went on or off

private:
    Grade* GridMaquAlarme2;
    Grade* GridMaquAlarme1;
    Grade* GridMaquOk;
    Grade* GridMaquSemAlarme;
    QWidget* PanelMaqAlarm2;
    QWidget* PanelMaqAlarm1;
    QWidget* PanelMaqOk;
    QWidget* PanelMaqSemAlarm;
    CaixaFiltro* EditFiltroMaquinas; // narrows the four grids
    PilhaPaineis* m_pilha;
    // What each grid shows: a reading that changed none of it leaves it be.
    std::array<std::optional<core::ListaMaquinas>, 4> m_mostradas;
};

} // namespace qb::app
