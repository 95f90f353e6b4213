// The rebuild cycle of the main window: reading on the worker, then the views
// in their fixed order, each phase named in the status bar.
#include "mainwindow/MainWindow.h"

#include "loading/Reconstrucao.h"
#include "model/DiaNumero.h"
#include "model/Modelo.h"
#include "platform/BaixaPrioridadeDestaThread.h"
#include "platform/FolderWatcher.h"
#include "platform/RebuildScheduler.h"
#include "rebuild/RebuildController.h"
#include "registry/TextoData.h"
#include "summary/GradesPeriodo.h"
#include "summary/Vistas.h"
#include "views/AtrasoView.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/IlegiveisDialog.h"
#include "views/MaquinasView.h"
#include "views/PeriodoView.h"
#include "views/PontosView.h"
#include "views/ResumoView.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

namespace qb::app {

namespace {

void descartaEmSegundoPlano(std::shared_ptr<const core::Vistas> v,
                            std::shared_ptr<const core::Modelo> m) {
    if (!v && !m) return;
    QThreadPool::globalInstance()->start([v = std::move(v), m = std::move(m)]() mutable {
        core::BaixaPrioridadeDestaThread();
        v.reset();
        m.reset();
    });
}

} // namespace

void MainWindow::fase(const QString& texto) {
    m_textoFase = texto;
    StatusPaneDir->setText(texto);
    StatusPaneDir->repaint();
}

// The status panes that tell how far the window can be trusted: an unreachable
// root (the views show the last good reading), changes waiting while paused,
// files that could not be read.
void MainWindow::mostraEstado() {
    if (m_controle->indisponivel()) {
        const QLocale loc;
        QString t = QStringLiteral("Pasta indisponível desde ") +
                    loc.toString(core::DataHoraDeDia(m_controle->indisponivelDesde()).time(),
                                 QLocale::ShortFormat);
        if (m_controle->ultimaLeitura() > 0)
            t += QStringLiteral(" (última leitura ") +
                 core::TextoDataHora(m_controle->ultimaLeitura(), loc) + u')';
        StatusPaneDir->setText(t);
    } else if (!m_controle->rodando()) {
        StatusPaneDir->setText(m_textoFase);
    }
    if (!m_controle->indisponivel() && m_caixaIndisponivel) m_caixaIndisponivel->close();
    StatusPanePausa->setVisible(m_controle->alteracoesEsperando());
}

void MainWindow::progresso(int feito, int total) {
    if (ProgressStatus->maximum() != total) {
        ProgressStatus->setMaximum(std::max(total, 0));
        ProgressStatus->setValue(0);
    }
    ProgressStatus->setValue(feito);
}

// A cycle begins: the reading runs on the controller's worker. What the views
// show is replaced only when a new reading is at hand.
void MainWindow::Reprocessa() {
    m_periodo->setPickersEnabled(false);
}

void MainWindow::aoLer(std::shared_ptr<const core::Vistas> vistas) {
    try {
        mostraVistas(std::move(vistas));
    } catch (const std::exception& e) {
        falhaCiclo(QString::fromLocal8Bit(e.what()));
    }
}

// Showing a reading failed halfway: the cycle ends with the error, so the
// next request rebuilds normally.
void MainWindow::falhaCiclo(const QString& texto) {
    m_textoFase.clear();
    m_controle->vistasFalharam(texto);
}

// One reading, shown phase by phase in the cycle's order: every list, grid,
// pie and tree was computed on the worker, so each phase is a swap of models.
// Each phase runs in a turn of the event loop of its own, with its text on
// screen: on a large plant all of them at once kept the window from
// answering for longer than a user should wait.
void MainWindow::mostraVistas(std::shared_ptr<const core::Vistas> vistas) {
    // The previous reading is released on a pool thread once the new one is
    // shown: freeing a large plant's model would otherwise stall the window.
    m_anterior = std::move(m_vistas);
    m_modelo.reset();
    m_vistas = std::move(vistas);
    m_modelo = m_vistas->modelo;
    const core::Modelo& m = *m_modelo;
    StatusPaneLidas->setText(QStringLiteral("Lidas = %1").arg(m.Maquinas.size()));
    StatusPaneIlegiveis->setText(QStringLiteral("Ilegíveis = %1").arg(m.Ilegiveis.size()));
    StatusPaneIlegiveis->setVisible(!m.Ilegiveis.isEmpty());
    if (m_ilegiveis && m_ilegiveis->isVisible())
        m_ilegiveis->mostra(m.Ilegiveis, DirectoryEdit->text());
    ++m_mostrando;
    mostraFase(0);
}

void MainWindow::mostraFase(int etapa) {
    const core::Vistas& v = *m_vistas;
    switch (etapa) {
    case 0:
        fase(QStringLiteral("Criando Lista Atrazo"));
        m_atraso->mostra(v);
        break;
    case 1:
        fase(QStringLiteral("Criando Estatística"));
        m_estat = v.estatistica;
        m_maquinas->mostra(v);
        m_resumo->mostraEstatistica(v);
        m_pontos->mostra(v);
        break;
    case 2:
        fase(QStringLiteral("Criando Gráficos Estatística"));
        m_resumo->mostraGraficos(v);
        m_defeitos->mostraGraficos(v);
        break;
    case 3:
        fase(QStringLiteral("Criando Lista de Pontos"));
        m_detalhes->mostra(v);
        break;
    case 4:
        fase(QStringLiteral("Criando Lista Defeitos"));
        m_defeitos->mostraLista(v);
        break;
    case 5:
        mostraPrevisao();
        break;
    default:
        terminaCiclo();
        return;
    }
    // Only the reading being shown goes on: a later one starts over. A timer
    // rather than a queued call: the window paints what this phase changed
    // before the next one starts (a paint request waits behind queued calls).
    QTimer::singleShot(1, this, [this, etapa, leitura = m_mostrando] {
        if (leitura != m_mostrando) return;
        try {
            mostraFase(etapa + 1);
        } catch (const std::exception& e) {
            falhaCiclo(QString::fromLocal8Bit(e.what()));
        }
    });
}

void MainWindow::terminaCiclo() {
    ProgressStatus->setVisible(false);
    // The last good reading shown again while the root is away keeps its own time.
    if (!m_controle->indisponivel())
        fase(QStringLiteral("Atualizado em ") + core::TextoDataHora(core::Agora(), QLocale()));
    mostraPeriodo(m_vistas->periodo);
    ++m_rebuilds;
    descartaEmSegundoPlano(std::move(m_anterior), nullptr);
    // The controller sets up watching where needed and lets held requests go.
    m_controle->vistasMostradas();
}

void MainWindow::mostraPeriodo(const core::GradesPeriodo& g) {
    m_periodo->mostra(g);
}

void MainWindow::DateTimeMaqPerFimChange() {
    if (!m_modelo || m_controle->rodando()) return;
    mostraPeriodo(core::MontaGradesPeriodo(*m_modelo, core::DiaDeDataHora(m_periodo->inicio()),
                                           core::DiaDeDataHora(m_periodo->fim()), QLocale(),
                                           m_agora()));
}

} // namespace qb::app
