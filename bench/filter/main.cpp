// quelbrim-bench-filter PLANT [WORD...] [--shots DIR]: what the user waits for
// when a filter box of the window (offscreen) is applied and cleared on a
// plant, per tab: applying the words, laying out and painting the tab once,
// and the same for clearing. With --shots, a picture of each tab under the
// first filter (the critical machines sorted by name, descending).
#include "CommandLine.h"
#include "mainwindow/MainWindow.h"
#include "views/AtrasoView.h"
#include "views/CaixaFiltro.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/MaquinasView.h"
#include "views/PeriodoView.h"
#include "views/PontosView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// The window's widget named nome below pai; without it there is nothing to measure.
template <class T> T* widget(const QWidget* pai, const char* nome) {
    T* w = pai->findChild<T*>(QString::fromLatin1(nome));
    // The name goes to stderr so a renamed widget shows which lookup failed; every lookup runs
    // before the table header is printed, so a failed one leaves no partial table.
    if (!w) {
        std::fprintf(stderr, "no widget %s\n", nome);
        std::exit(1);
    }
    return w;
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen is set only when the variable is unset, so a platform given by the caller still
    // wins; it must come before QApplication, which picks the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Time to apply and to clear a filter on each tab of the window\n"
                       "(offscreen), layout and one paint included."));
    qb::cli::addStandardOptions(parser);
    const QCommandLineOption optShots(QStringLiteral("shots"),
                                      QStringLiteral("Save each tab under the first filter here."),
                                      QStringLiteral("DIR"));
    parser.addOption(optShots);
    parser.addPositionalArgument(QStringLiteral("PLANT"), QStringLiteral("The root folder."));
    parser.addPositionalArgument(QStringLiteral("WORD"),
                                 QStringLiteral("Filters to try, one per argument."));
    if (const QString erro = qb::cli::parse(parser, app.arguments()); !erro.isEmpty())
        return qb::cli::usageError(erro);
    QStringList args = parser.positionalArguments();
    if (args.isEmpty()) return qb::cli::usageError(QStringLiteral("needs a PLANT (see --help)"));
    const QString planta = args.takeFirst();
    // With no WORD given, three default filters are tried; args now holds only the words, the
    // plant having been taken out.
    if (args.isEmpty()) args = {QStringLiteral("a"), QStringLiteral("bomba"), QStringLiteral("P1")};
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    // Pointing XDG_CONFIG_HOME at an empty temporary folder keeps the window's settings out of the
    // user's own; the folder is removed when config leaves scope at the end of main.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    qb::app::MainWindow w;
    w.resize(1400, 1000);
    w.show();
    {
        QEventLoop loop;
        // The connection is made before the folder is set, so the rebuildFinished that follows
        // cannot be missed; exec blocks until then, so every tab holds the plant's data before any
        // timing.
        QObject::connect(&w, &qb::app::MainWindow::rebuildFinished, &loop, &QEventLoop::quit);
        w.DirectoryEdit->setText(planta);
        loop.exec();
    }
    // Pairs each tab with the object name of its filter box; the table's rows follow this order.
    const std::pair<QWidget*, const char*> nomes[] = {
        {w.detalhes(), "EditFiltroDetalhe"}, {w.maquinas(), "EditFiltroMaquinas"},
        {w.pontos(), "EditFiltroPontos"},    {w.defeitos(), "EditFiltroDefeitos"},
        {w.atraso(), "EditFiltroAtraso"},    {w.periodo(), "EditFiltroPeriodo"}};
    QList<std::pair<QWidget*, qb::app::CaixaFiltro*>> abas;
    for (const auto& [aba, nome] : nomes)
        abas.append({aba, widget<qb::app::CaixaFiltro>(aba, nome)});
    auto* criticas = widget<qb::app::Grade>(w.maquinas(), "GridMaquAlarme2");
    std::printf("detail tree: %lld nodes\n\n", qlonglong(w.arvoreDetalhe().NumNos()));
    std::printf("| tab | filter | apply ms | clear ms |\n|---|---|---|---|\n");
    for (const auto& [aba, caixa] : abas) {
        // The tab is made current and its events processed, then grabbed once off the clock, so
        // the first timed apply does not pay the tab's first layout and paint.
        w.PageControl->setCurrentWidget(aba);
        QApplication::processEvents();
        aba->grab();
        for (const QString& palavras : args) {
            // Each measurement covers setting the text, applying it and one grab of the tab, in
            // milliseconds.
            const auto mede = [&](const QString& texto) {
                QElapsedTimer t;
                t.start();
                caixa->setText(texto);
                caixa->aplica();
                aba->grab(); // layout and paint what the user would see
                return t.elapsed();
            };
            const qint64 aplica = mede(palavras);
            // Only the first word gets a picture, taken after its apply and before the clear, so
            // it shows the filtered tab.
            if (parser.isSet(optShots) && palavras == args.first()) {
                QDir().mkpath(parser.value(optShots));
                // Column 0 of the critical-machines grid is sorted descending, then the whole
                // window is grabbed, not just the tab.
                criticas->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
                w.grab().save(QDir(parser.value(optShots))
                                  .filePath(QStringLiteral("filtro-%1.png")
                                                .arg(caixa->objectName().mid(10).toLower())));
            }
            // Clearing is timed as applying an empty text right after each word, so every row's
            // clear undoes that row's filter.
            const qint64 limpa = mede(QString());
            std::printf("| %s | %s | %lld | %lld |\n",
                        qPrintable(w.PageControl->tabText(w.PageControl->indexOf(aba))),
                        qPrintable(palavras), aplica, limpa);
        }
    }
    return 0;
}
