// quelbrim: the monitor's main window.
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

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
            QMessageBox::critical(activeWindow(), applicationName(), QString::fromLocal8Bit(ex.what()));
        } catch (...) {
            QMessageBox::critical(activeWindow(), applicationName(), QStringLiteral("Erro desconhecido"));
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
    const QStringList args = app.arguments();
    qb::app::MainWindow w(args.size() > 1 ? args[1] : QString());
    w.show();
    return app.exec();
}
