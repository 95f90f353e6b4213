#pragma once

#include "model/ListaTexto.h"
#include "summary/Estatistica.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace qb::core {

// Pieces of the report's text form (quelbrim-report without --json), one line
// per machine whatever its name holds.

// A text from outside (a folder or band name, the root) made safe for one line:
// a line feed, carriage return and tab are written \n, \r and \t, every other
// control character (U+0000 to U+001F) and DEL as \x followed by two lower-case
// hexadecimal digits (\x1b). A backslash is written doubled only where what
// follows would otherwise read as one of these escapes: before another
// backslash, before n, r, t or x, and before a control character; every other
// backslash stands as it is, so machine paths read as they are (GRUPO\MAQ1).
// Reading back: \\ is one backslash, \n \r \t \xHH the characters above, and a
// backslash before anything else is itself.
QString EscapaControles(const QString& texto);

// The four groups of the statistics grid (machines, points, techniques,
// bands), one line each: Total, then Crítico, Alerta, Normal and Sem Alarme
// with the percentage the grid shows beside each count (none when the group
// is empty).
QString TextoTotais(const Estatistica& e);

// The overdue collections in the order of the window's overdue grid (most
// days first; equal days by machine name descending, case-blind in the
// locale), one line each: the machine name ("(raiz)" for the root folder's
// own), a dash and the days ("GRUPO\MAQ1 — 100 dias", "MAQ2 — 1 dia").
QString TextoAtraso(const ListaTexto& listaAtraso, const QLocale& locale);

// A day number given on the command line: a number (days since 30 December
// 1899, the fraction the time of day) or a date read as local wall-clock time,
// written 2026-12-13, 2026-12-13T08:00 or 2026-12-13T08:00:30. nullopt for
// anything else, an impossible date or time included.
std::optional<double> DiaDoArgumento(const QString& texto);

} // namespace qb::core
