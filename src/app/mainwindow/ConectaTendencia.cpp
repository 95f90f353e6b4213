#include "mainwindow/MainWindow.h"

#include "views/ArvoreView.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/PontosView.h"
#include "views/TendenciaView.h"

#include <QTabWidget>

namespace qb::app {

// The trend follows the node last selected in the trees; "Ver Tendência" also
// brings its tab forward, as does a click on a forecast row.
void MainWindow::conectaTendencia() {
    auto arvore = [this](ArvoreView* t, void (MainWindow::*pede)(const QString&)) {
        connect(t, &ArvoreView::noSelecionado, this, pede);
        connect(t, &ArvoreView::verTendencia, this, [this, pede](const QString& caminho) {
            (this->*pede)(caminho);
            PageControl->setCurrentWidget(m_tendencia);
        });
    };
    arvore(m_detalhes->TreeListDetalhe, &MainWindow::pedeTendencia);
    arvore(m_pontos->TreePontoAla2, &MainWindow::pedeTendencia);
    arvore(m_pontos->TreePontoAla1, &MainWindow::pedeTendencia);
    arvore(m_pontos->TreePontoSemAla, &MainWindow::pedeTendencia);
    arvore(m_defeitos->TreeListDefeitos, &MainWindow::pedeTendenciaDefeito);
    connect(m_tendencia, &TendenciaView::serieSolicitada, this, &MainWindow::pedeTendencia);
}

void MainWindow::pedeTendencia(const QString& caminho) {
    m_caminhoTendencia = caminho;
}

void MainWindow::pedeTendenciaDefeito(const QString& caminho) {
    m_caminhoTendencia = caminho;
}

} // namespace qb::app
