#pragma once

#include "events/Evento.h"

#include <QList>
#include <QString>

namespace qb::core {

// The events as quelbrim-report --eventos prints them with --json:
// {"Eventos": [{"Quando", "Maquina", "De", "Para", "Data", "Banda", "Valor",
// "Alarme_1", "Alarme_2", "Reconhecido"}]}, oldest first. Quando and Data are
// day numbers (Data 0: no dated reading); De is null for a machine that
// appeared, Para for one that vanished; Banda is the worst band's path ("" when
// none); Reconhecido is null, or {"Por": user name, "Em": day number}.
QString EventosJson(const QList<Evento>& eventos);

// The same as text, one line per event, names made safe for one line
// (EscapaControles), dates as local "yyyy-MM-dd HH:mm":
//   2026-12-13 08:00  MAQ 2: Normal -> Crítico  (medição 2026-12-10, MAQ 2\P\T\B = 6.5; 2 / 5)
// then " reconhecido por ana em 2026-12-13 09:00" when acknowledged. Nothing
// when there is no event.
QString EventosTexto(const QList<Evento>& eventos);

} // namespace qb::core
