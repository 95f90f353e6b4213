#pragma once

#include "loading/JsonEscrita.h"
#include "trend/Tendencia.h"

namespace qb::core {

// The plant's forecast rows as a JSON list, in their order:
// [{"Caminho", "DiasParaCritico" (crossing - now, negative when it crossed
// before now), "Estado" (of the newest point), "Cruzamento" (the crossing's
// day number), "R2"}].
void EscrevePrevisaoJson(const QList<ItemPrevisao>& previsao, JsonEscrita& w);

// One band's trend as a JSON object: {"Caminho": caminho, "Serie": [{"Data",
// "Valor", "Alarme_1", "Alarme_2", "Estado"}], "Previsao": {"Inclinacao",
// "Cruzamento" (day number), "DiasParaCritico" (Cruzamento - now), "R2"} or
// null}. Values and limits in their shortest form that
// reads back as the same 32-bit float. Without a series: an empty "Serie".
QString TendenciaJson(const QString& caminho, const SerieBanda* serie);

} // namespace qb::core
