#pragma once

#include "RelatorioPdf.h"

class QPrinter;

namespace qb::pdf {

// Prints the plant report of one reading, the same pages EscreveRelatorioPdf
// writes, on printer as the user set it up (its name, copies, range; the page
// size it has, portrait, the report's margins), the job named after the root
// folder ("Relatório da Planta - NAME"). Returns an empty text on
// success, otherwise the error in Portuguese naming the printer.
QString ImprimeRelatorio(QPrinter& printer, const core::Vistas& vistas, const CapaRelatorio& capa,
                         const QLocale& locale);

} // namespace qb::pdf
