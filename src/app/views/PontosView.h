#pragma once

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
class PontosView : public QWidget {
    Q_OBJECT
public:
    PontosView(const QList<QIcon>& flags, QWidget* parent = nullptr);
    ArvoreView* TreePontoAla2;
    ArvoreView* TreePontoAla1;
    ArvoreView* TreePontoSemAla;
    QWidget* PanelPontosAlarm2;
    QWidget* PanelAlarm1;
    QWidget* PanelSemAlarm;
    CaixaFiltro* EditFiltroPontos; // narrows the three trees

    // Panel heights: a third of the tab each for the first two, recomputed only
    // when the critical tree changes size.
    void TreePontoAla2Resize();
    void mostra(const core::Vistas& v); // the three trees of a reading

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    PilhaPaineis* m_pilha;
    int m_altura = -1;
};

} // namespace qb::app
