// quelbrim: the monitor's main window.
#include "CommandLine.h"
#include "mainwindow/MainWindow.h"
#include "platform/DetachedThread.h"
#include "resources/Icones.h"
#include "resources/QtTranslations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

// Errors that escape an event handler end that handler and are shown in the
// application's error box.
class Aplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::exception& ex) {
            QMessageBox::critical(activeWindow(), applicationName(),
                                  QString::fromLocal8Bit(ex.what()));
        } catch (...) {
            QMessageBox::critical(activeWindow(), applicationName(),
                                  QStringLiteral("Erro desconhecido"));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Help and version are text on stdout: they need no display, and a
    // terminal without one must still get them.
    if (qb::cli::asksForHelpOrVersion(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacao app(argc, argv);
    // The title names the settings folder and file and captions the error boxes.
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    // Matches the installed launcher, whose icon and name the desktop shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.drevanto.Quelbrim"));
    QApplication::setWindowIcon(qb::app::Icones::application());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Quelbrim monitor: machines' vibration measurements below a\n"
                       "root folder, by alarm state."));
    qb::cli::addStandardOptions(parser);
    const QCommandLineOption optReserva(
        QStringLiteral("fallback-root"),
        QStringLiteral("Open DIR when no root folder was ever saved (and no ROOT is given)."),
        QStringLiteral("DIR"));
    parser.addOption(optReserva);
    parser.addPositionalArgument(
        QStringLiteral("ROOT"),
        QStringLiteral("The root folder to open, as if chosen in the folder box."),
        QStringLiteral("[ROOT]"));
    if (const QString erro = qb::cli::parse(parser, app.arguments()); !erro.isEmpty())
        return qb::cli::usageError(erro);
    if (parser.positionalArguments().size() > 1)
        return qb::cli::usageError(
            QStringLiteral("only one ROOT folder may be given (see --help)"));
    // After the command line, whose help is English like its options: Qt's
    // dialogs, buttons and menus in the user's language from here on.
    qb::app::installQtTranslations(QLocale());
    QString raiz = parser.positionalArguments().value(0);
    const QString reserva = parser.value(optReserva);
    if (raiz.isEmpty() && !reserva.isEmpty() && !qb::app::MainWindow::temPastaSalva())
        raiz = reserva;
    int rc;
    {
        qb::app::MainWindow w(raiz);
        w.show();
        rc = app.exec();
    }
    // Closing never waits on a call stuck in the plant's folders (a dead
    // network share): the settings were written as the window closed, so a
    // reading, walk or check left running just ends with the process, and no
    // teardown that might wait for it runs.
    if (qb::core::DetachedThread::running() > 0) {
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return rc;
}
