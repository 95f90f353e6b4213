// quelbrim-bench-window PLANT [--runs N]: the whole cycle in the window
// (offscreen): reading plus filling every view, and the longest time the UI
// thread went without processing events, seen by a 5 ms probe timer.
#include "CommandLine.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The whole cycle in the window (offscreen): reading plus filling\n"
                       "every view, and the longest time the UI thread went without\n"
                       "processing events."));
    qb::cli::addStandardOptions(parser);
    const QCommandLineOption optRuns(QStringLiteral("runs"),
                                     QStringLiteral("Runs after the first (default 3)."),
                                     QStringLiteral("N"), QStringLiteral("3"));
    parser.addOption(optRuns);
    parser.addPositionalArgument(QStringLiteral("PLANT"), QStringLiteral("The root folder."));
    if (const QString erro = qb::cli::parse(parser, app.arguments()); !erro.isEmpty())
        return qb::cli::usageError(erro);
    if (parser.positionalArguments().size() != 1)
        return qb::cli::usageError(QStringLiteral("needs one PLANT (see --help)"));
    const QString planta = parser.positionalArguments().first();
    const int runs = std::max(1, parser.value(optRuns).toInt());
    // The main window's settings folder and file are named after it.
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    QTemporaryDir config; // keep the user's settings out of it
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    qb::app::MainWindow w;
    w.resize(1200, 800);
    w.show();

    QElapsedTimer relogio;
    qint64 ultimo = 0, maiorPausa = 0;
    QTimer sonda;
    sonda.setInterval(5);
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        const qint64 agora = relogio.elapsed();
        maiorPausa = std::max(maiorPausa, agora - ultimo);
        ultimo = agora;
    });

    std::vector<double> ciclos, pausas;
    for (int r = 0; r <= runs; ++r) { // run 0 opens the folder (cold); the rest press "Atualiza"
        QEventLoop loop;
        auto c =
            QObject::connect(&w, &qb::app::MainWindow::rebuildFinished, &loop, &QEventLoop::quit);
        QElapsedTimer t;
        relogio.start();
        ultimo = 0;
        maiorPausa = 0;
        sonda.start();
        if (r == 0)
            w.DirectoryEdit->setText(planta);
        else
            w.BtnRefresh->click(); // what the user does: read everything again
        t.start();
        loop.exec();
        sonda.stop();
        QObject::disconnect(c);
        if (r > 0) {
            ciclos.push_back(t.elapsed() - 1000.0);
            pausas.push_back(double(maiorPausa));
        }
    }
    std::sort(ciclos.begin(), ciclos.end());
    std::sort(pausas.begin(), pausas.end());
    std::printf("| whole cycle in the window (reading + every view) | %.0f ms |\n",
                ciclos[ciclos.size() / 2]);
    std::printf(
        "| longest UI stall during a cycle (5 ms probe) | %.0f ms (worst of %d: %.0f ms) |\n",
        pausas[pausas.size() / 2], runs, pausas.back());
    return 0;
}
