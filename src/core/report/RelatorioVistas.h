#pragma once

#include "loading/JsonEscrita.h"
#include "model/Modelo.h"

#include <QLocale>

namespace qb::core {

// Writes what the views show after one rebuild from empty trees, as members of
// the report's JSON object: Totais, GridEsta, the machine lists, the five
// trees, GridAtraso and Periodo (between the day numbers inicio and fim).
void EscreveVistasJson(const Modelo& m, double inicio, double fim, double agora,
                       const QLocale& locale, JsonEscrita& w);

} // namespace qb::core
