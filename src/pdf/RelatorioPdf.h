#pragma once

#include "summary/Vistas.h"
#include "trend/Tendencia.h"

#include <QLocale>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace qb::pdf {

// What the title block tells besides the reading's own figures.
struct CapaRelatorio {
    QString raiz;                              // the root folder as the user gave it
    double leitura = 0;                        // day number of the reading ("now" of the rebuild)
    double horizonte = core::kHorizontePadrao; // days ahead the forecast lists
    double r2Minimo = core::kR2MinimoPadrao;   // the least R² of a forecast listed
};

// Writes the plant report of one reading to a PDF file (A4 portrait): a title
// block with the root folder, the date and time of the reading and the totals;
// the statistics grid; the four summary pies and the two defect pies; the
// tables of core::TabelasRelatorio (the critical and the alert machines with
// their earlier states, the overdue collections, the two defect tallies, the
// forecast within the horizon when it lists any band).
// Texts are real text. Tables that run past a page go on with their header
// repeated; every page has its number. Needs a QGuiApplication (fonts).
// Returns an empty text on success, otherwise the error in Portuguese naming
// the file; a failed write leaves no partial file behind.
QString EscreveRelatorioPdf(const QString& arquivo, const core::Vistas& vistas,
                            const CapaRelatorio& capa, const QLocale& locale);

// The report's pages (A4 portrait, its margins) and the resolution its
// drawing is laid out in (device units per inch, as on screen).
QPageLayout LayoutRelatorio();
inline constexpr int kResolucaoRelatorio = 96;

// The same report drawn on any paged device set to LayoutRelatorio at
// kResolucaoRelatorio (a printer), painter already begun on it.
void DesenhaRelatorio(QPagedPaintDevice& dispositivo, QPainter& painter,
                      const core::Vistas& vistas, const CapaRelatorio& capa,
                      const QLocale& locale);

} // namespace qb::pdf
