#pragma once

#include "model/Modelo.h"
#include "report/JsonEscrita.h"

namespace qb::core {

// Writes the model and its lists as the members of the report's JSON object
// (Maquinas, ListaDetalhe, ListaDefeitos, ListaAtraso, DefeitosAlerta, DefeitosCritico,
// Ilegiveis).
void EscreveModeloJson(const Modelo& m, JsonEscrita& w);

// Short human-readable summary, the unreadable files last ("Ilegíveis = N",
// then a line per file: its path below the root and the reason).
QString ResumoTexto(const Modelo& m);

} // namespace qb::core
