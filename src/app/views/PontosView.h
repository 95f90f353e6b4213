#pragma once

#include "views/AbaArvores.h"
#include "views/TabelaCsv.h"

#include <QStringList>
#include <QWidget>

namespace qb::core {
struct Vistas;
class ArvoreCaminhos;
} // namespace qb::core

namespace qb::app {

class ArvoreView;
class CaixaFiltro;
class PilhaPaineis;

// Tab "Lista de Pontos": the points at Crítico, Alerta and without limits,
// each as a tree beside its vertical label.
class PontosView : public AbaArvores {
    Q_OBJECT
public:
    PontosView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    // Panel heights: a third of the tab each for the first two, recomputed only
    // when the critical tree changes size.
    void TreePontoAla2Resize();
    void mostra(const core::Vistas& v); // the three trees of a reading
    void limpa();                       // the three trees emptied
    QList<TabelaCsv> tabelasCsv() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ArvoreView* TreePontoAla2;
    ArvoreView* TreePontoAla1;
    ArvoreView* TreePontoSemAla;
    QWidget* PanelPontosAlarm2;
    QWidget* PanelAlarm1;
    QWidget* PanelSemAlarm;
    CaixaFiltro* EditFiltroPontos; // narrows the three trees
    PilhaPaineis* m_pilha;
    int m_altura = -1;
};

} // namespace qb::app
