// The rebuild cycle of the main window: reading on the worker, then the views
// in their fixed order, each phase named in the status bar.
#include "mainwindow/MainWindow.h"

#include "charts/PieChart.h"
#include "mainwindow/RebuildDriver.h"
#include "model/DiaNumero.h"
#include "model/Modelo.h"
#include "platform/FolderWatcher.h"
#include "platform/RebuildScheduler.h"
#include "registry/TextoData.h"
#include "summary/GradeAtraso.h"
#include "summary/GradesPeriodo.h"
#include "summary/Graficos.h"
#include "views/AtrasoView.h"
#include "views/DefeitosView.h"
#include "views/MaquinasView.h"
#include "views/PeriodoView.h"
#include "views/ResumoView.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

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
            for (int ic : m.Icones) g.append(CelulaGrade{QString(), ic, Qt::AlignCenter});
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
        for (const QString& s : l) x.append(CelulaGrade{s});
        r.append(std::move(x));
    }
    return r;
}

} // namespace

void MainWindow::fase(const QString& texto) {
    StatusPaneDir->setText(texto);
    StatusPaneDir->repaint();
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

void MainWindow::Reprocessa() {
    if (m_rebuilding) return; // never entered twice
    m_rebuilding = true;
    m_periodo->setPickersEnabled(false);
    ZeraEstadosDetalhe();
    m_atraso->mostra({});
    const bool lerTudo = m_lerTudo;
    m_lerTudo = false;
    m_driver->start(DirectoryEdit->text(), m_agora(), lerTudo);
}

void MainWindow::aoLer(std::shared_ptr<const core::Modelo> modelo) {
    m_modelo = std::move(modelo);
    const core::Modelo& m = *m_modelo;
    StatusPaneLidas->setText(QStringLiteral("Lidas = %1").arg(m.Maquinas.size()));
    ProgressStatus->setVisible(true);

    fase(QStringLiteral("Criando Lista Atrazo"));
    const core::GradeAtraso atraso = core::MontaGradeAtraso(m.ListaAtraso, QLocale());
    QList<QPair<QString, QString>> linhas;
    for (const auto& l : atraso.Linhas) linhas.append({l.Dias, l.Maquina});
    progresso(int(linhas.size()), int(linhas.size()));
    m_atraso->mostra(linhas);

    fase(QStringLiteral("Criando Estatística"));
    m_estat = core::CriaEstatistica(m);
    m_arvAla2.Clear();
    m_arvAla1.Clear();
    m_arvSemAla.Clear();
    for (const QString& e : m_estat.TreePontoAla2.Entradas) m_arvAla2.MontaArvore(e);
    for (const QString& e : m_estat.TreePontoAla1.Entradas) m_arvAla1.MontaArvore(e);
    for (const QString& e : m_estat.TreePontoSemAla.Entradas) m_arvSemAla.MontaArvore(e);
    m_maquinas->GridMaquAlarme2->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquAlarme2));
    m_maquinas->GridMaquAlarme1->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquAlarme1));
    m_maquinas->GridMaquOk->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquOk));
    m_maquinas->GridMaquSemAlarme->modelo()->setLinhas(linhasMaquinas(m_estat.GridMaquSemAlarme));
    m_maquinas->TabMaqResize();
    m_resumo->mostraGradeEsta(m_estat.GridEsta);

    fase(QStringLiteral("Criando Gráficos Estatística"));
    const core::Graficos g = core::CriaGraficos(m_estat, m);
    mostraPizza(m_resumo->ChartMaq, g.ChartMaq, false);
    mostraPizza(m_resumo->ChartPonto, g.ChartPonto, false);
    mostraPizza(m_resumo->ChartNorma, g.ChartNorma, false);
    mostraPizza(m_resumo->ChartBandas, g.ChartBandas, false);
    mostraPizza(m_defeitos->ChartDefAla1, g.ChartDefAla1, true);
    mostraPizza(m_defeitos->ChartDefAla2, g.ChartDefAla2, true);

    fase(QStringLiteral("Criando Lista de Pontos"));
    m_faseArvore = 0;
    m_indiceArvore = 0;
    progresso(0, int(m.ListaDetalhe.Count()));
    m_arvDefeitos.IniciaMarcacao();
    m_fatia.start();
}

// Feeds the detail tree, then the defect tree, a slice at a time so the window
// keeps answering while a large plant's entries go in.
void MainWindow::faseArvores() {
    QElapsedTimer t;
    t.start();
    const core::Modelo& m = *m_modelo;
    while (t.elapsed() < 15) {
        const core::ListaTexto& lista = m_faseArvore == 0 ? m.ListaDetalhe : m.ListaDefeitos;
        core::ArvoreCaminhos& arvore = m_faseArvore == 0 ? m_arvDetalhe : m_arvDefeitos;
        if (m_indiceArvore >= lista.Count()) {
            if (m_faseArvore == 0) {
                m_faseArvore = 1;
                m_indiceArvore = 0;
                fase(QStringLiteral("Criando Lista Defeitos"));
                progresso(0, int(m.ListaDefeitos.Count()));
                continue;
            }
            m_fatia.stop();
            terminaCiclo();
            return;
        }
        const qsizetype fim = std::min<qsizetype>(lista.Count(), m_indiceArvore + 256);
        for (; m_indiceArvore < fim; ++m_indiceArvore) arvore.MontaArvore(lista[int(m_indiceArvore)]);
        progresso(int(m_indiceArvore) - 1, int(lista.Count()));
    }
}

void MainWindow::terminaCiclo() {
    m_arvDefeitos.RemoveNaoAlcancados();
    ProgressStatus->setVisible(false);
    fase(QStringLiteral("Atualizado em ") + core::TextoDataHora(core::Agora(), QLocale()));
    DateTimeMaqPerFimChange();
    // The watcher stays on during a rebuild; it moves to a newly chosen folder here.
    if (!m_watcher->isEnabled() || m_raizVigiada != m_watcher->root()) {
        m_watcher->setEnabled(false);
        m_raizVigiada = m_watcher->root();
        if (!m_watcher->setEnabled(true)) erro(m_watcher->errorString());
    }
    m_periodo->setPickersEnabled(true);
    m_rebuilding = false;
    ++m_rebuilds;
    Timer->rebuildFinished(); // requests held during the rebuild give exactly one more
    Q_EMIT rebuildFinished();
}

void MainWindow::DateTimeMaqPerFimChange() {
    if (!m_modelo) return;
    const core::GradesPeriodo g = core::MontaGradesPeriodo(
        *m_modelo, core::DiaDeDataHora(m_periodo->inicio()), core::DiaDeDataHora(m_periodo->fim()),
        QLocale(), m_agora());
    m_periodo->GridAntesData->modelo()->setLinhas(linhasPeriodo(g.GridAntesData));
    m_periodo->GridAposData->modelo()->setLinhas(linhasPeriodo(g.GridAposData));
    m_periodo->GridDentroData->modelo()->setLinhas(linhasPeriodo(g.GridDentroData));
    for (Grade* gr : {m_periodo->GridAntesData, m_periodo->GridAposData, m_periodo->GridDentroData})
        gr->ajustaColunas(4, false);
}

} // namespace qb::app
