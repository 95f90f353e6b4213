/*
 * Prints the plant report on a printer the user has already set up. It takes the report's margins
 * and portrait orientation but keeps the printer's own page size, and sets the report's
 * resolution. It names the job after the root folder, then begins a painter and lets
 * DesenhaRelatorio draw both of its passes on it. It returns an empty text on success, or an error
 * naming the printer when the painter cannot begin or end.
 */
#include "RelatorioImpresso.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace qb::pdf {

QString ImprimeRelatorio(QPrinter& printer, const core::Vistas& vistas, const CapaRelatorio& capa,
                         const QLocale& locale) {
    QPageLayout layout = LayoutRelatorio();
    // Only the page size comes from the printer, so a Letter printer keeps Letter while the
    // margins and orientation stay the report's.
    layout.setPageSize(printer.pageLayout().pageSize());
    printer.setPageLayout(layout);
    // DesenhaRelatorio expects a device at kResolucaoRelatorio; at the printer's native resolution
    // every length in device units would come out at a different size.
    printer.setResolution(kResolucaoRelatorio);
    // The job names the plant: what the queue lists and a PDF printer's
    // file is titled.
    const QString pasta = QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(capa.raiz))).fileName();
    // The last folder of the cleaned path names the job. For example, "C:\Plantas\Norte\" becomes
    // "C:/Plantas/Norte", so the name is "Norte"; without cleanPath the trailing slash would leave
    // an empty name. An empty raiz gives the plain title.
    printer.setDocName(pasta.isEmpty() ? QStringLiteral("Relatório da Planta")
                                       : QStringLiteral("Relatório da Planta - %1").arg(pasta));
    printer.setCreator(QStringLiteral("Quelbrim"));
    QPainter p;
    if (!p.begin(&printer))
        return QStringLiteral("Não foi possível imprimir em %1").arg(printer.printerName());
    DesenhaRelatorio(printer, p, vistas, capa, locale);
    // The pages are already drawn here, but a failing end still reports the whole job as failed.
    if (!p.end())
        return QStringLiteral("Não foi possível imprimir em %1").arg(printer.printerName());
    return {};
}

} // namespace qb::pdf
