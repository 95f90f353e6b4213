// The rebuild cycle of the main window: reading on the worker, then the views
// in their fixed order, each phase named in the status bar.
#include "mainwindow/MainWindow.h"

#include "charts/PieChart.h"
#include "charts/PieColors.h"
#include "loading/Reconstrucao.h"
#include "model/DiaNumero.h"
#include "model/Modelo.h"
#include "platform/BaixaPrioridadeDestaThread.h"
#include "platform/FolderWatcher.h"
#include "platform/RebuildScheduler.h"
#include "rebuild/RebuildController.h"
#include "registry/TextoData.h"
#include "summary/GradeAtraso.h"
#include "summary/GradesPeriodo.h"
#include "summary/Graficos.h"
#include "summary/Vistas.h"
#include "trees/ArvoreModel.h"
#include "views/ArvoreView.h"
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
#include <QProgressBar>
#include <QThreadPool>
#include <QToolButton>

namespace qb::app {

namespace {

void mostraPizza(PieChart* c, const core::Pizza& p, bool padroes) {
    c->setSeriesTitle(p.TituloSerie);
    c->setTitle(p.Titulo);
    c->setSubFooter(p.Rodape);
    c->setExplodeBiggest(p.Explosao);
    c->setSlices(pieSlices(p, padroes));
}

QList<LinhaGrade> linhasMaquinas(const core::ListaMaquinas& l) {
    QList<LinhaGrade> r;
    r.reserve(l.Linhas.size());
    for (const core::LinhaMaquina& m : l.Linhas) {
        LinhaGrade g;
        g.append(CelulaGrade{m.Nome});
        if (l.Colunas == 6) {
            g.append(CelulaGrade{});
            for (int ic : m.Icones)
                g.append(CelulaGrade{QString(), ic, Qt::AlignCenter});
        }
        r.append(std::move(g));
    }
    return r;
}

QList<LinhaGrade> linhasPeriodo(const core::GradePeriodo& g) {
    QList<LinhaGrade> r;
    r.reserve(g.Linhas.size());
    for (qsizetype i = 0; i < g.Linhas.size(); ++i) {
        LinhaGrade x;
        for (const QString& s : g.Linhas[i]) {
            // Dates sort by their day, day counts as numbers, names as texts.
            QVariant chave;
            bool numero = false;
            if (x.isEmpty() && i < g.DiaMedida.size()) {
                chave = g.DiaMedida[i];
            } else if (x.size() != g.ColunaNome) {
                const qlonglong n = s.toLongLong(&numero);
                if (numero) chave = n;
            }
            x.append(CelulaGrade{s, -1, Qt::AlignLeft | Qt::AlignVCenter, chave});
        }
        r.append(std::move(x));
    }
    return r;
}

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

// One reading, shown whole: every list, grid, pie and tree was computed on the
// worker, so this is a swap of models in the cycle's order.
void MainWindow::mostraVistas(std::shared_ptr<const core::Vistas> vistas) {
    // The previous reading is released on a pool thread once the new one is
    // shown: freeing a large plant's model would otherwise stall the window.
    m_anterior = std::move(m_vistas);
    m_modelo.reset();
    m_vistas = std::move(vistas);
    m_modelo = m_vistas->modelo;
    const core::Vistas& v = *m_vistas;
    const core::Modelo& m = *m_modelo;
    StatusPaneLidas->setText(QStringLiteral("Lidas = %1").arg(m.Maquinas.size()));
    StatusPaneIlegiveis->setText(QStringLiteral("Ilegíveis = %1").arg(m.Ilegiveis.size()));
    StatusPaneIlegiveis->setVisible(!m.Ilegiveis.isEmpty());
    if (m_ilegiveis && m_ilegiveis->isVisible())
        m_ilegiveis->mostra(m.Ilegiveis, DirectoryEdit->text());

    fase(QStringLiteral("Criando Lista Atrazo"));
    QList<QPair<QString, QString>> linhas;
    linhas.reserve(v.atraso.Linhas.size());
    for (const auto& l : v.atraso.Linhas)
        linhas.append({l.Dias, l.Maquina});
    m_atraso->mostra(linhas);

    fase(QStringLiteral("Criando Estatística"));
    m_estat = v.estatistica;
    m_maquinas->GridMaquAlarme2->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquAlarme2));
    m_maquinas->GridMaquAlarme1->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquAlarme1));
    m_maquinas->GridMaquOk->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquOk));
    m_maquinas->GridMaquSemAlarme->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquSemAlarme));
    m_maquinas->TabMaqResize();
    m_resumo->mostraGradeEsta(m_estat.GridEsta);
    m_pontos->TreePontoAla2->mostra(v.TreePontoAla2);
    m_pontos->TreePontoAla1->mostra(v.TreePontoAla1);
    m_pontos->TreePontoSemAla->mostra(v.TreePontoSemAla);

    fase(QStringLiteral("Criando Gráficos Estatística"));
    const core::Graficos& g = v.graficos;
    mostraPizza(m_resumo->ChartMaq, g.ChartMaq, false);
    mostraPizza(m_resumo->ChartPonto, g.ChartPonto, false);
    mostraPizza(m_resumo->ChartNorma, g.ChartNorma, false);
    mostraPizza(m_resumo->ChartBandas, g.ChartBandas, false);
    mostraPizza(m_defeitos->ChartDefAla1, g.ChartDefAla1, true);
    mostraPizza(m_defeitos->ChartDefAla2, g.ChartDefAla2, true);

    fase(QStringLiteral("Criando Lista de Pontos"));
    m_detalhes->TreeListDetalhe->mostra(v.TreeListDetalhe);
    fase(QStringLiteral("Criando Lista Defeitos"));
    m_defeitos->TreeListDefeitos->mostra(v.TreeListDefeitos);
    mostraPrevisao();
    terminaCiclo();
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
    m_periodo->GridAntesData->modelo()->setLinhas(linhasPeriodo(g.GridAntesData));
    m_periodo->GridAposData->modelo()->setLinhas(linhasPeriodo(g.GridAposData));
    m_periodo->GridDentroData->modelo()->setLinhas(linhasPeriodo(g.GridDentroData));
    for (Grade* gr : {m_periodo->GridAntesData, m_periodo->GridAposData, m_periodo->GridDentroData})
        gr->ajustaColunas(4, false);
}

void MainWindow::DateTimeMaqPerFimChange() {
    if (!m_modelo || m_controle->rodando()) return;
    mostraPeriodo(core::MontaGradesPeriodo(*m_modelo, core::DiaDeDataHora(m_periodo->inicio()),
                                           core::DiaDeDataHora(m_periodo->fim()), QLocale(),
                                           m_agora()));
}

} // namespace qb::app
