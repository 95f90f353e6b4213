#pragma once

#include "loading/JsonEscrita.h"
#include "model/Modelo.h"

#include <QLocale>

namespace qb::core {

// Writes the model and its lists as the members of the report's JSON object
// (Maquinas, ListaDetalhe, ListaDefeitos, ListaAtraso, DefeitosAlerta, DefeitosCritico,
// Ilegiveis).
void EscreveModeloJson(const Modelo& m, JsonEscrita& w);

// Short human-readable summary, one line per machine (names escaped by
// EscapaControles); the overdue collections in the window's order, names
// compared in the locale (the user's in the first form); the unreadable files
// last ("Ilegíveis = N", then a line per file: its path below the root and the
// reason).
QString ResumoTexto(const Modelo& m);
QString ResumoTexto(const Modelo& m, const QLocale& locale);

} // namespace qb::core
