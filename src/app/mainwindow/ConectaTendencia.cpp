#include "mainwindow/MainWindow.h"

#include "trend/LeitorTendencia.h"
#include "trend/PrevisaoPlanta.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/PontosView.h"
#include "views/TendenciaView.h"

#include <QLineEdit>
#include <QTabWidget>

#include <type_traits>

namespace qb::app {

// The trend follows the node last selected in the trees; "Ver Tendência" also
// brings its tab forward, as does a click on a forecast row. The node's files
// are read on a thread of the reader's own, so a click never waits for them.
void MainWindow::conectaTendencia() {
    m_leitorTendencia = new core::LeitorTendencia(this);
    connect(m_leitorTendencia, &core::LeitorTendencia::lido, this,
            [this](const QString& caminho, const core::TendenciaNo& no) {
                m_tendencia->mostraSeries(caminho, no.series);
            });
    // The tabs with trees tell the node selected and "Ver Tendência" of their trees.
    const auto arvores = [this](auto* aba, void (MainWindow::*pede)(const QString&)) {
        using Aba = std::remove_pointer_t<decltype(aba)>;
        connect(aba, &Aba::noSelecionado, this, pede);
        connect(aba, &Aba::verTendencia, this, [this, pede](const QString& caminho) {
            (this->*pede)(caminho);
            PageControl->setCurrentWidget(m_tendencia);
        });
    };
    arvores(m_detalhes, &MainWindow::pedeTendencia);
    arvores(m_pontos, &MainWindow::pedeTendencia);
    arvores(m_defeitos, &MainWindow::pedeTendenciaDefeito);
    connect(m_tendencia, &TendenciaView::serieSolicitada, this, [this](const QString& caminho) {
        pedeTendencia(caminho);
        PageControl->setCurrentWidget(m_tendencia);
    });
    connect(m_tendencia, &TendenciaView::horizonteMudou, this, &MainWindow::mostraPrevisao);
    connect(m_tendencia, &TendenciaView::erro, this, &MainWindow::erro);
    // The least R² decides both the list and the forecast drawn on the chart.
    connect(m_tendencia, &TendenciaView::r2MinimoMudou, this, [this] {
        mostraPrevisao();
        pedeTendencia(m_caminhoTendencia);
    });
}

void MainWindow::mostraPrevisao() {
    if (m_vistas)
        m_tendencia->mostraPrevisao(core::CortaHorizonte(
            m_vistas->Previsao, m_tendencia->horizonte(), m_tendencia->r2Minimo()));
}

void MainWindow::pedeTendencia(const QString& caminho) {
    // A rebuild restoring the focused node asks again: the files may have changed.
    m_caminhoTendencia = caminho;
    if (caminho.isEmpty() || DirectoryEdit->text().isEmpty()) {
        m_leitorTendencia->esquece();
        m_tendencia->mostraSeries({}, {});
        return;
    }
    // Days to critical count from the reading's clock, as the forecast list's do.
    m_leitorTendencia->pede(DirectoryEdit->text(), caminho, m_vistas ? m_vistas->agora : m_agora(),
                            m_tendencia->r2Minimo());
}

// The defect tree's nodes read DEFECT\LEVEL\MACHINE\POINT: below the level the
// path is the machine's and its point's.
void MainWindow::pedeTendenciaDefeito(const QString& caminho) {
    const QStringList partes = caminho.split(u'\\');
    pedeTendencia(partes.size() > 2 ? partes.mid(2).join(u'\\') : QString());
}

} // namespace qb::app
