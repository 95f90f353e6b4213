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

#include "RelatorioPdf.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableWidget>

namespace qb::app {

void MainWindow::instalaExportacao() {
    // Titles and file names as the command line's --csv writes them.
    QHash<QString, std::pair<QString, QString>> nomes;
    const core::Vistas vazia;
    for (const core::Tabela& t : core::TabelasVistas(vazia, QLocale()))
        nomes.insert(t.Arquivo, {t.Titulo, t.Arquivo});
    const auto erroCsv = [this](const QString& texto) { erro(texto); };
    const auto exporta = [&](QAbstractItemView* v, const QString& arquivo) {
        const auto [titulo, nome] = nomes.value(arquivo, {arquivo, arquivo});
        adicionaExportarCsv(v, titulo, nome, erroCsv);
    };
    // Each tab names its grids and trees with their tables.
    for (const QList<TabelaCsv>& aba :
         {m_resumo->tabelasCsv(), m_detalhes->tabelasCsv(), m_maquinas->tabelasCsv(),
          m_pontos->tabelasCsv(), m_defeitos->tabelasCsv(), m_atraso->tabelasCsv(),
          m_periodo->tabelasCsv(), m_tendencia->tabelasCsv()})
        for (const TabelaCsv& t : aba)
            exporta(t.vista, t.arquivo);
}

void MainWindow::BtnRelatorioClick() {
    if (!m_vistas) {
        erro(QStringLiteral("Ainda não há leitura da pasta para o relatório."));
        return;
    }
    const QString destino = QFileDialog::getSaveFileName(
        this, QStringLiteral("Relatório PDF"),
        QDir::home().filePath(QStringLiteral("Relatorio da Planta.pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (destino.isEmpty()) return;
    const pdf::CapaRelatorio capa{DirectoryEdit->text(), m_controle->ultimaLeitura(),
                                  double(m_tendencia->horizonte()), m_tendencia->r2Minimo()};
    if (const QString e = pdf::EscreveRelatorioPdf(destino, *m_vistas, capa, QLocale());
        !e.isEmpty())
        erro(e);
}

} // namespace qb::app
