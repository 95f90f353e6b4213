// quelbrim-screenshots PLANT OUTDIR: opens the main window on a plant
// (offscreen), waits for the rebuild and saves a picture of every tab.
#include "CommandLine.h"
#include "mainwindow/MainWindow.h"
#include "registry/FrmCadMaquina.h"
#include "views/ArvoreView.h"
#include "views/Grade.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

int main(int argc, char** argv) {
    // Keeps a caller's platform choice, and otherwise renders without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Opens the main window on PLANT (offscreen), waits for the reading\n"
                       "and saves a picture of every tab and of the registry window into\n"
                       "OUTDIR."));
    qb::cli::addStandardOptions(parser);
    parser.addPositionalArgument(QStringLiteral("PLANT"), QStringLiteral("The root folder."));
    parser.addPositionalArgument(QStringLiteral("OUTDIR"),
                                 QStringLiteral("Where the pictures go (created)."));
    // Parse errors and a wrong number of positional arguments both go through usageError.
    if (const QString erro = qb::cli::parse(parser, app.arguments()); !erro.isEmpty())
        return qb::cli::usageError(erro);
    if (parser.positionalArguments().size() != 2)
        return qb::cli::usageError(QStringLiteral("needs PLANT and OUTDIR (see --help)"));
    // The main window's settings folder and file are named after it.
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    const QString planta = parser.positionalArguments()[0];
    const QDir saida(parser.positionalArguments()[1]);
    QDir().mkpath(saida.path());
    qb::app::MainWindow w(planta);
    w.resize(1100, 760);
    w.show();
    QEventLoop loop;
    // Waits for rebuildFinished or 60 seconds, whichever comes first. A timeout is not treated as
    // an error, and the pictures are still taken.
    QObject::connect(&w, &qb::app::MainWindow::rebuildFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();

    // Runs a nested event loop for ms milliseconds, so that pending layout and paint events are
    // processed before a grab.
    auto espera = [](int ms) {
        QEventLoop l;
        QTimer::singleShot(ms, &l, &QEventLoop::quit);
        l.exec();
    };
    // Finds a tree view by its object name among the window's children.
    const auto arvore = [&w](const char* nome) {
        return w.findChild<qb::app::ArvoreView*>(QString::fromLatin1(nome));
    };
    // The trees are expanded before any grab, so the pictures show nested rows.
    arvore("TreeListDetalhe")->expandToDepth(2);
    arvore("TreeListDefeitos")->expandToDepth(3);
    for (const char* nome : {"TreePontoAla2", "TreePontoAla1", "TreePontoSemAla"})
        arvore(nome)->expandAll();
    const QStringList nomes = {"1-resumo",   "2-detalhes", "3-maquinas", "4-pontos",
                               "5-defeitos", "6-atraso",   "7-periodo"};
    // Only the tabs named here: the trend tab's pictures are drawn from sample
    // series by its test.
    for (int i = 0; i < std::min(int(nomes.size()), w.PageControl->count()); ++i) {
        w.PageControl->setCurrentIndex(i);
        espera(150);
        // Grabs the whole window, not just the current page.
        w.grab().save(saida.filePath(nomes[i] + QStringLiteral(".png")));
    }
    // The registry window of the first critical machine.
    auto* g = w.findChild<qb::app::Grade*>(QStringLiteral("GridMaquAlarme2"));
    // At least two rows are needed, because row 1 is the one clicked.
    if (g->linhasGrade() > 1) {
        // Index 2 is the tab saved as 3-maquinas.
        w.PageControl->setCurrentIndex(2);
        // Emits the grid's click signal directly to select the machine in row 1, column 0, before
        // the registry button is pressed.
        Q_EMIT g->celulaClicada(1, 0);
        w.BtnCadastro->click();
        espera(300);
        w.cadastro()->grab().save(saida.filePath(QStringLiteral("8-cadastro.png")));
    }
    w.close();
    // Returns 0 even when the wait above ended by timeout.
    return 0;
}
