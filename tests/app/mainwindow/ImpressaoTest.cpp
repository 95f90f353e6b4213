// Printing the plant report through a real CUPS queue: test.sh sets up the
// cups-pdf printer QuelbrimPDF, whose jobs land as PDF files in cups-pdf's
// output folder. Without that printer the test is skipped.
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qb::app {
namespace {

const QString kImpressora = QStringLiteral("QuelbrimPDF");

QString executa(const QString& programa, const QStringList& args, int* rc = nullptr) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000)) {
        if (rc) *rc = -1;
        return {};
    }
    if (rc) *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Where cups-pdf writes a job of this user: its setting "Out" (${HOME}
// expanded), by default ~/PDF.
QString pastaCupsPdf() {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        const QRegularExpression linha(QStringLiteral("^Out\\s+(\\S+)"),
                                       QRegularExpression::MultilineOption);
        if (const auto m = linha.match(QString::fromUtf8(conf.readAll())); m.hasMatch())
            out = m.captured(1);
    }
    return out.replace(QStringLiteral("${HOME}"), QDir::homePath());
}

QSet<QString> pdfs(const QString& pasta) {
    const QStringList l = QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return QSet<QString>(l.begin(), l.end());
}

TEST(Impressao, CtrlPPrintsAndCtrlShiftPWritesThePdf) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    MainWindow w;
    EXPECT_EQ(w.BtnImprimir->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(w.BtnRelatorio->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}

TEST(Impressao, TheDemoPlantsReportComesOutOfTheCupsPdfPrinter) {
    int rc = 0;
    executa(QStringLiteral("lpstat"), {QStringLiteral("-p"), kImpressora}, &rc);
    if (rc != 0) GTEST_SKIP() << "no CUPS printer " << kImpressora.toStdString();

    QTemporaryDir config, planta;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication::setApplicationName(QStringLiteral("Quelbrim"));
    const QString raiz = planta.filePath(QStringLiteral("Planta Demo Impressa"));
    executa(QStringLiteral(QB_DEMO_PLANT),
            {raiz, QStringLiteral("--machines"), QStringLiteral("8"), QStringLiteral("--seed"),
             QStringLiteral("1")},
            &rc);
    ASSERT_EQ(rc, 0);

    MainWindow w(raiz);
    QStringList erros;
    w.setErrorReporter([&](const QString& t) { erros.append(t); });
    QSignalSpy fim(&w, &MainWindow::rebuildFinished);
    ASSERT_TRUE(fim.wait(30000));

    const QString saida = pastaCupsPdf();
    const QSet<QString> antes = pdfs(saida);
    QPrinter printer;
    printer.setPrinterName(kImpressora);
    ASSERT_TRUE(printer.isValid());
    EXPECT_EQ(w.imprimeRelatorio(printer), QString());

    // The job's PDF, read back once cups-pdf has written it whole. Its text
    // names the root folder; where the queue's filters (Ghostscript through
    // PostScript) turn the glyphs into outlines, its title, the job's name,
    // does.
    QString texto, info;
    const bool saiu = QTest::qWaitFor(
        [&] {
            for (const QString& n : pdfs(saida) - antes) {
                const QString arquivo = QDir(saida).filePath(n);
                texto = executa(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
                info = executa(QStringLiteral("pdfinfo"), {arquivo});
                if (texto.contains(QStringLiteral("Planta Demo Impressa")) ||
                    (texto.trimmed().isEmpty() && info.contains(QStringLiteral("Pages:")) &&
                     info.contains(QStringLiteral("Planta Demo Impressa"))))
                    return true;
            }
            return false;
        },
        60000);
    EXPECT_TRUE(saiu) << "no report in " << saida.toStdString() << ": " << texto.toStdString()
                      << info.toStdString();
    EXPECT_TRUE(erros.isEmpty());
}

} // namespace
} // namespace qb::app
