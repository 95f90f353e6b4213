// quelbrim-bench-window PLANT [--runs N]: the whole cycle in the window
// (offscreen): reading plus filling every view, and the longest time the UI
// thread went without processing events, seen by a 5 ms probe timer.
#include "mainwindow/MainWindow.h"

#include <QApplication>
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
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: quelbrim-bench-window PLANT [--runs N]\n");
        return 2;
    }
    int runs = 3;
    if (const qsizetype i = args.indexOf(QStringLiteral("--runs")); i > 0 && i + 1 < args.size())
        runs = std::max(1, args[i + 1].toInt());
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
            w.DirectoryEdit->setText(args[1]);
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
