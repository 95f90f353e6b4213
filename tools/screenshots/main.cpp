// quelbrim-screenshots PLANT OUTDIR: opens the main window on a plant
// (offscreen), waits for the rebuild and saves a picture of every tab.
#include "mainwindow/MainWindow.h"
#include "registry/FrmCadMaquina.h"
#include "views/ArvoreView.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/Grade.h"
#include "views/MaquinasView.h"
#include "views/PontosView.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: quelbrim-screenshots PLANT OUTDIR\n");
        return 2;
    }
    QDir().mkpath(args[2]);
    qb::app::MainWindow w(args[1]);
    w.resize(1100, 760);
    w.show();
    QEventLoop loop;
    QObject::connect(&w, &qb::app::MainWindow::rebuildFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();

    auto espera = [](int ms) {
        QEventLoop l;
        QTimer::singleShot(ms, &l, &QEventLoop::quit);
        l.exec();
    };
    w.detalhes()->TreeListDetalhe->expandToDepth(2);
    w.defeitos()->TreeListDefeitos->expandToDepth(3);
    w.pontos()->TreePontoAla2->expandAll();
    w.pontos()->TreePontoAla1->expandAll();
    w.pontos()->TreePontoSemAla->expandAll();
    const QStringList nomes = {"1-resumo",   "2-detalhes", "3-maquinas", "4-pontos",
                               "5-defeitos", "6-atraso",   "7-periodo"};
    for (int i = 0; i < w.PageControl->count(); ++i) {
        w.PageControl->setCurrentIndex(i);
        espera(150);
        w.grab().save(QDir(args[2]).filePath(nomes[i] + QStringLiteral(".png")));
    }
    // The registry window of the first critical machine.
    qb::app::Grade* g = w.maquinas()->GridMaquAlarme2;
    if (g->linhasGrade() > 1) {
        w.PageControl->setCurrentIndex(2);
        Q_EMIT g->celulaClicada(1, 0);
        w.BtnCadastro->click();
        espera(300);
        w.cadastro()->grab().save(QDir(args[2]).filePath(QStringLiteral("8-cadastro.png")));
    }
    w.close();
    return 0;
}
