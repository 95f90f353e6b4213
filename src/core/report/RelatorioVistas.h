#pragma once

#include "loading/JsonEscrita.h"
#include "summary/Vistas.h"

namespace qb::core {

// Writes what the views show (MontaVistas: the same the window shows), as
// members of the report's JSON object: Totais, GridEsta, the machine lists,
// the five trees, GridAtraso and Periodo (between the day numbers inicio and
// fim the views were made for).
void EscreveVistasJson(const Vistas& v, double inicio, double fim, JsonEscrita& w);

} // namespace qb::core
