// quelbrim: the monitor's main window.
#include "mainwindow/MainWindow.h"
#include "rebuild/RebuildDriver.h"

#include <QApplication>
#include <QMessageBox>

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
    Aplicacao app(argc, argv);
    // The title names the settings folder and file and captions the error boxes.
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    QApplication::setApplicationVersion(QStringLiteral(QB_VERSION));
    // quelbrim [ROOT] [--fallback-root DIR]: ROOT opens that folder as if chosen
    // in the folder box; DIR is opened only when no root folder was ever saved.
    QStringList args = app.arguments();
    args.removeFirst();
    QString raiz, reserva;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--fallback-root") && i + 1 < args.size())
            reserva = args[++i];
        else if (raiz.isEmpty())
            raiz = args[i];
    }
    if (raiz.isEmpty() && !reserva.isEmpty() && !qb::app::MainWindow::temPastaSalva())
        raiz = reserva;
    int rc;
    {
        qb::app::MainWindow w(raiz);
        w.show();
        rc = app.exec();
    }
    // Closing never waits on a reading stuck in the system (a dead network
    // share): the settings are saved, so a reading left running just ends here.
    if (qb::core::RebuildDriver::trabalhadoresVivos() > 0) std::_Exit(rc);
    return rc;
}
