#pragma once

#include "export/Tabela.h"
#include "summary/Vistas.h"
#include "trend/Tendencia.h"

#include <QLocale>

namespace qb::core {

// The lists the window shows after a reading, as tables of the same texts the
// window's grids and trees show: the window's own export of a grid or tree and
// these agree cell for cell (icons become state words, the untitled empty
// column of the machine grids is left out, trees give one row per leaf). Their
// columns of counts, days, values and percentages are marked Numerica; names,
// paths, dates and state words are text.

// The word of a state code: "Sem Alarme", "Normal", "Alerta", "Crítico"; empty
// for -1 (no icon) and for any other code.
QString EstadoPorExtenso(int estado);

Tabela TabelaEstatistica(const GradeEsta& g);
// Name, then the four state columns as words; the grid of machines without
// alarm limits has the name only.
Tabela TabelaMaquinas(const ListaMaquinas& l, const QString& titulo, const QString& arquivo);
Tabela TabelaAtraso(const GradeAtraso& g);
Tabela TabelaPeriodo(const GradePeriodo& g, const QString& titulo, const QString& arquivo);
// The tally of one defect pie: "Defeito" and "Quantidade", in list order.
Tabela TabelaDefeitos(const Pizza& p, const QString& titulo, const QString& arquivo,
                      const QLocale& locale);

// The leaves of a tree in the order the window shows them: siblings ascending
// by text in the locale's case-sensitive collation. Works without recursion,
// whatever the depth.
QList<Folha> FolhasArvore(const ArvoreCaminhos& arvore, const QLocale& locale);
Tabela TabelaArvore(const ArvoreCaminhos* arvore, const QString& titulo, const QString& arquivo,
                    const QLocale& locale);

// A machine list's table with the columns of each machine's worst band in
// alarm (CabecalhoPiorBanda) after its own: the machine is the row's first
// cell. What the CSV of a machine list holds.
Tabela ComPiorBanda(Tabela t, const Vistas& v, const QLocale& locale);

// The detail tree's leaves (bands) as rows a spreadsheet can pivot: the fixed
// columns Máquina, Ponto, Técnica, Banda, Valor, Alarme_1, Alarme_2, Data and
// Estado, whatever the depth of the machine's folder, then the path split
// into "Nível 1" .. "Nível n" as TabelaFolhas splits it. Value, limits and
// date are the band's newest dated reading (empty when it has none); Estado
// is the leaf's state.
Tabela TabelaBandas(const QList<Folha>& folhas, const Modelo& modelo, const QLocale& locale);
// The "Detalhes" list of the views: TabelaBandas over the detail tree.
Tabela TabelaDetalhes(const Vistas& v, const QLocale& locale);

// The tables the printed report and the command line take by name.
Tabela TabelaMaquinasCriticas(const Vistas& v);
Tabela TabelaMaquinasAlerta(const Vistas& v);
Tabela TabelaDefeitosAlerta(const Vistas& v, const QLocale& locale);
Tabela TabelaDefeitosCritico(const Vistas& v, const QLocale& locale);

// The plant's forecast as the "Previsão" grid shows it: whole days to go
// (rounded away from zero, so "1" reads "within a day" and "-1" "within the
// last day"), the crossing date ("Provável desde" that date when the line
// crossed before now), machine, point, technique, band, the newest value and
// its percentage of its Alarme_2.
Tabela TabelaPrevisao(const QList<ItemPrevisao>& itens, const QLocale& locale);

// The tables of the printed plant report, in print order: the critical and
// the alert machines, the overdue collections, the two defect tallies, and the
// forecast cut to the horizon (in days) and the least R² when it lists any band.
QList<Tabela> TabelasRelatorio(const Vistas& v, const QLocale& locale,
                               double horizonte = kHorizontePadrao,
                               double r2Minimo = kR2MinimoPadrao);

// Every list of every tab, in tab order, each with its title and file name
// (all distinct): the statistics, the detail tree, the four machine grids, the
// three point trees, the defect tree with the two tallies, the overdue grid
// and the three period grids, then the forecast cut to the horizon and the
// least R².
QList<Tabela> TabelasVistas(const Vistas& v, const QLocale& locale,
                            double horizonte = kHorizontePadrao, double r2Minimo = kR2MinimoPadrao);

} // namespace qb::core
