// What leaves the window: every grid and tree as CSV, the plant report as PDF.
#include "mainwindow/MainWindow.h"

#include "export/ExportaCsv.h"
#include "export/TabelasVistas.h"
#include "rebuild/RebuildController.h"
#include "views/AtrasoView.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/MaquinasView.h"
#include "views/PeriodoView.h"
#include "views/PontosView.h"
#include "views/ResumoView.h"
#include "views/TendenciaView.h"

#include "RelatorioImpresso.h"
#include "RelatorioPdf.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QLineEdit>
#include <QTableWidget>

namespace qb::app {

// Asks TabelasVistas for the tables of an empty Vistas only to learn their titles and file names,
// keyed by file name. A view whose file name is not among them exports under its own name as both
// title and file.
void MainWindow::instalaExportacao() {
    // Titles and file names as the command line's --csv writes them.
    QHash<QString, std::pair<QString, QString>> nomes;
    const core::Vistas vazia;
    for (const core::Tabela& t : core::TabelasVistas(vazia, QLocale()))
        nomes.insert(t.Arquivo, {t.Titulo, t.Arquivo});
    const auto erroCsv = [this](const QString& texto) { erro(texto); };
    const auto salvo = [this](const QString& arquivo) { avisaSalvo(arquivo); };
    // Captures by reference, which holds only while this function runs. The callbacks it hands on
    // are copies that hold this instead.
    const auto exporta = [&](const TabelaCsv& t) {
        const auto [titulo, nome] = nomes.value(t.arquivo, {t.arquivo, t.arquivo});
        adicionaExportarCsv(t.vista, titulo, nome, erroCsv, salvo, t.tabela);
    };
    // Each tab names its grids and trees with their tables.
    for (const QList<TabelaCsv>& aba :
         {m_resumo->tabelasCsv(), m_detalhes->tabelasCsv(), m_maquinas->tabelasCsv(),
          m_pontos->tabelasCsv(), m_defeitos->tabelasCsv(), m_atraso->tabelasCsv(),
          m_periodo->tabelasCsv(), m_tendencia->tabelasCsv()})
        for (const TabelaCsv& t : aba)
            exporta(t);
}

void MainWindow::BtnRelatorioClick() {
    // A report needs a finished reading; before the first one only the error box appears.
    if (!m_vistas) {
        erro(QStringLiteral("Ainda não há leitura da pasta para o relatório."));
        return;
    }
    const QString destino = QFileDialog::getSaveFileName(
        this, QStringLiteral("Relatório PDF"),
        QDir::home().filePath(QStringLiteral("Relatorio da Planta.pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (destino.isEmpty()) return;
    // The cover carries the root folder, the time of the last reading, the trend horizon and the
    // least R². A cancelled dialog stops earlier with nothing written.
    const pdf::CapaRelatorio capa{DirectoryEdit->text(), m_controle->ultimaLeitura(),
                                  double(m_tendencia->horizonte()), m_tendencia->r2Minimo()};
    if (const QString e = pdf::EscreveRelatorioPdf(destino, *m_vistas, capa, QLocale());
        !e.isEmpty())
        erro(e);
    else
        avisaSalvo(destino);
}

void MainWindow::BtnImprimirClick() {
    if (!m_vistas) {
        erro(QStringLiteral("Ainda não há leitura da pasta para o relatório."));
        return;
    }
    QPrinter printer;
    // The dialog offers printing to a file and choosing the page size. Printing itself runs in
    // imprimeRelatorio only when the dialog is accepted.
    QPrintDialog dialogo(&printer, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir o relatório da planta"));
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialogo.exec() != QDialog::Accepted) return;
    imprimeRelatorio(printer);
}

// Returns the error text (empty on success) as well as showing it, so a caller can check the
// result. The cover here holds three fields.
QString MainWindow::imprimeRelatorio(QPrinter& printer) {
    if (!m_vistas) {
        const QString e = QStringLiteral("Ainda não há leitura da pasta para o relatório.");
        erro(e);
        return e;
    }
    const pdf::CapaRelatorio capa{DirectoryEdit->text(), m_controle->ultimaLeitura(),
                                  double(m_tendencia->horizonte())};
    const QString e = pdf::ImprimeRelatorio(printer, *m_vistas, capa, QLocale());
    if (!e.isEmpty()) erro(e);
    return e;
}

void MainWindow::avisaSalvo(const QString& arquivo) {
    // The button shows "Salvo em" with the native path. A '&' is doubled so the tool button does
    // not take it as a mnemonic.
    const QString nativo = QDir::toNativeSeparators(arquivo);
    // A '&' of the path is no shortcut mark; the tip is plain text.
    StatusPaneSalvo->setText(
        QStringLiteral("Salvo em %1").arg(QString(nativo).replace(u'&', QStringLiteral("&&"))));
    StatusPaneSalvo->setToolTip(
        Qt::convertFromPlainText(QStringLiteral("Abre %1 com o programa padrão").arg(nativo)));
    // Drops the clicked handler of the previous file first, so a click opens only the latest file
    // written.
    StatusPaneSalvo->disconnect(this);
    connect(StatusPaneSalvo, &QToolButton::clicked, this,
            [arquivo] { QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); });
    StatusPaneSalvo->setVisible(true);
}

} // namespace qb::app
