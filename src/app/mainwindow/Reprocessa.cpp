// The rebuild cycle of the main window: reading on the worker, then the views
// in their fixed order, each phase named in the status bar.
#include "mainwindow/MainWindow.h"

#include "charts/PieChart.h"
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

QList<PieSlice> fatias(const core::Pizza& p, bool padroes) {
    QList<PieSlice> r;
    r.reserve(p.Fatias.size());
    for (int i = 0; i < p.Fatias.size(); ++i) {
        const core::FatiaPizza& f = p.Fatias[i];
        PieSlice s;
        s.label = f.Rotulo;
        s.value = f.Valor;
        s.color = f.Cor ? QColor::fromRgb(QRgb(*f.Cor)) : PieChart::automaticColor(i);
        s.pattern = padroes ? PieChart::automaticPattern(i) : Qt::SolidPattern;
        s.share = f.Percentual; // the statistics grid's figure
        r.append(s);
    }
    return r;
}

void mostraPizza(PieChart* c, const core::Pizza& p, bool padroes) {
    c->setSeriesTitle(p.TituloSerie);
    c->setTitle(p.Titulo);
    c->setSubFooter(p.Rodape);
    c->setExplodeBiggest(p.Explosao);
    c->setSlices(fatias(p, padroes));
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
    for (const QStringList& l : g.Linhas) {
        LinhaGrade x;
        for (const QString& s : l)
            x.append(CelulaGrade{s});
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

void MainWindow::ZeraEstadosDetalhe() {
    if (!m_arvDetalhe.Vazia()) m_arvDetalhe.ZeraEstadosDetalhe();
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

// Showing a reading failed halfway: the views are left usable and the cycle
// ends with the error, so the next request rebuilds normally.
void MainWindow::falhaCiclo(const QString& texto) {
    m_fatia.stop();
    for (ArvoreView* v :
         {m_pontos->TreePontoAla2, m_pontos->TreePontoAla1, m_pontos->TreePontoSemAla,
          m_detalhes->TreeListDetalhe, m_defeitos->TreeListDefeitos}) {
        if (v->modelo()->desanexado()) v->modelo()->anexa();
        v->modelo()->adiaIcones(false);
    }
    m_textoFase.clear();
    m_controle->vistasFalharam(texto);
}

void MainWindow::mostraVistas(std::shared_ptr<const core::Vistas> vistas) {
    // Icons of the detail tree go white now and are raised again by the new
    // entries; the view hears of it in one go when the detail phase ends.
    m_detalhes->TreeListDetalhe->modelo()->adiaIcones(true);
    ZeraEstadosDetalhe();
    // The previous rebuild's model is released on a pool thread once the views
    // are filled: freeing a large plant's model would otherwise stall the window.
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
    ProgressStatus->setVisible(true);

    fase(QStringLiteral("Criando Lista Atrazo"));
    QList<QPair<QString, QString>> linhas;
    linhas.reserve(m_vistas->atraso.Linhas.size());
    for (const auto& l : m_vistas->atraso.Linhas)
        linhas.append({l.Dias, l.Maquina});
    progresso(int(linhas.size()), int(linhas.size()));
    m_atraso->mostra(linhas);

    fase(QStringLiteral("Criando Estatística"));
    m_estat = m_vistas->estatistica;
    m_maquinas->GridMaquAlarme2->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquAlarme2));
    m_maquinas->GridMaquAlarme1->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquAlarme1));
    m_maquinas->GridMaquOk->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquOk));
    m_maquinas->GridMaquSemAlarme->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquSemAlarme));
    m_maquinas->TabMaqResize();
    m_resumo->mostraGradeEsta(m_estat.GridEsta);
    m_arvAla2.Clear();
    m_arvAla1.Clear();
    m_arvSemAla.Clear();

    m_etapa = 0;
    m_indiceArvore = 0;
    m_arvDefeitos.IniciaMarcacao();
    iniciaEtapa();
    m_fatia.start();
}

// The tree phases, in the cycle's order: the three point trees (statistics),
// then the charts, the detail tree and the defect tree.
void MainWindow::iniciaEtapa() {
    ArvoreView* vistas[] = {m_pontos->TreePontoAla2, m_pontos->TreePontoAla1,
                            m_pontos->TreePontoSemAla, m_detalhes->TreeListDetalhe,
                            m_defeitos->TreeListDefeitos};
    core::ArvoreCaminhos* arvores[] = {&m_arvAla2, &m_arvAla1, &m_arvSemAla, &m_arvDetalhe,
                                       &m_arvDefeitos};
    if (m_etapa == 3) {
        fase(QStringLiteral("Criando Gráficos Estatística"));
        const core::Graficos& g = m_vistas->graficos;
        mostraPizza(m_resumo->ChartMaq, g.ChartMaq, false);
        mostraPizza(m_resumo->ChartPonto, g.ChartPonto, false);
        mostraPizza(m_resumo->ChartNorma, g.ChartNorma, false);
        mostraPizza(m_resumo->ChartBandas, g.ChartBandas, false);
        mostraPizza(m_defeitos->ChartDefAla1, g.ChartDefAla1, true);
        mostraPizza(m_defeitos->ChartDefAla2, g.ChartDefAla2, true);
        fase(QStringLiteral("Criando Lista de Pontos"));
    } else if (m_etapa == 4) {
        fase(QStringLiteral("Criando Lista Defeitos"));
    }
    if (m_etapa > 4) return;
    // An empty tree is filled detached from its view: one reset at the end
    // instead of a row insert per node.
    ArvoreModel* modelo = vistas[m_etapa]->modelo();
    arvores[m_etapa]->Reserva(arvores[m_etapa]->NumNos() + totalEtapa() + totalEtapa() / 4);
    if (arvores[m_etapa]->Vazia())
        modelo->desanexa();
    else
        modelo->adiaIcones(true);
    progresso(0, int(totalEtapa()));
}

qsizetype MainWindow::totalEtapa() const {
    switch (m_etapa) {
    case 0:
        return m_estat.TreePontoAla2.Entradas.size();
    case 1:
        return m_estat.TreePontoAla1.Entradas.size();
    case 2:
        return m_estat.TreePontoSemAla.Entradas.size();
    case 3:
        return m_modelo->ListaDetalhe.Count();
    case 4:
        return m_modelo->ListaDefeitos.Count();
    }
    return 0;
}

// Feeds the trees a slice at a time, so the window keeps answering while a
// large plant's entries go in.
void MainWindow::faseArvores() {
    try {
        fatiaArvores();
    } catch (const std::exception& e) {
        falhaCiclo(QString::fromLocal8Bit(e.what()));
    }
}

void MainWindow::fatiaArvores() {
    QElapsedTimer t;
    t.start();
    ArvoreView* vistas[] = {m_pontos->TreePontoAla2, m_pontos->TreePontoAla1,
                            m_pontos->TreePontoSemAla, m_detalhes->TreeListDetalhe,
                            m_defeitos->TreeListDefeitos};
    core::ArvoreCaminhos* arvores[] = {&m_arvAla2, &m_arvAla1, &m_arvSemAla, &m_arvDetalhe,
                                       &m_arvDefeitos};
    const QStringList* pontos[] = {&m_estat.TreePontoAla2.Entradas, &m_estat.TreePontoAla1.Entradas,
                                   &m_estat.TreePontoSemAla.Entradas};
    while (t.elapsed() < 12) {
        if (m_etapa > 4) {
            m_fatia.stop();
            terminaCiclo();
            return;
        }
        const qsizetype total = totalEtapa();
        if (m_indiceArvore >= total) {
            ArvoreModel* modelo = vistas[m_etapa]->modelo();
            if (modelo->desanexado()) modelo->anexa();
            modelo->adiaIcones(false);
            ++m_etapa;
            m_indiceArvore = 0;
            iniciaEtapa();
            continue;
        }
        const qsizetype fim = std::min<qsizetype>(total, m_indiceArvore + 128);
        core::ArvoreCaminhos& arvore = *arvores[m_etapa];
        for (; m_indiceArvore < fim; ++m_indiceArvore) {
            const QString& e = m_etapa < 3    ? (*pontos[m_etapa])[m_indiceArvore]
                               : m_etapa == 3 ? m_modelo->ListaDetalhe[int(m_indiceArvore)]
                                              : m_modelo->ListaDefeitos[int(m_indiceArvore)];
            arvore.MontaArvore(e); // an entry whose state is no integer leaves the tree as it was
        }
        progresso(int(m_indiceArvore) - 1, int(total));
    }
    vistas[std::min(m_etapa, 4)]->modelo()->liberaIcones();
}

void MainWindow::terminaCiclo() {
    m_arvDefeitos.RemoveNaoAlcancados();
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
