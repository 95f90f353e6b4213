#pragma once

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
class PontosView : public QWidget {
    Q_OBJECT
public:
    PontosView(const QList<QIcon>& flags, QWidget* parent = nullptr);

    // Panel heights: a third of the tab each for the first two, recomputed only
    // when the critical tree changes size.
    void TreePontoAla2Resize();
    void mostra(const core::Vistas& v); // the three trees of a reading
    void limpa();                       // the three trees emptied
    QList<TabelaCsv> tabelasCsv() const;

Q_SIGNALS:
    // A click in a tree with a node focused: its texts from it up to the top level.
    void noClicado(const QStringList& textos);
    // The focused node of a tree changed to the node at caminho.
    void noSelecionado(const QString& caminho);
    // "Ver Tendência" was chosen on the node at caminho.
    void verTendencia(const QString& caminho);
    void filtroAtivoMudou(bool ativo); // the filter box went on or off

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
