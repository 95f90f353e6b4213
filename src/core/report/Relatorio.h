#pragma once

#include "model/Modelo.h"
#include "report/JsonEscrita.h"

namespace qb::core {

// Writes the model and its lists as the members of the report's JSON object
// (Maquinas, ListaDetalhe, ListaDefeitos, ListaAtraso, DefeitosAlerta, DefeitosCritico).
void EscreveModeloJson(const Modelo& m, JsonEscrita& w);

// Short human-readable summary.
QString ResumoTexto(const Modelo& m);

} // namespace qb::core
