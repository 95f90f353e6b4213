#pragma once

#include "events/Evento.h"
#include "model/AmostrasArquivo.h"
#include "model/DobraCaixa.h"

namespace qb::core {

// The state, newest measurement date and worst band of one machine, from its
// record and its files' dated readings (Modelo::Amostras, same index). The
// state is the record's (the one every view shows); the date is the newest of
// its dated band readings; the worst band is read from each band's newest
// reading, bands told apart as the trends tell them (SeriesMaquina).
EstadoMaquina EstadoDaMaquina(const QString& maquina, EstadoAlarme estado,
                              const AmostrasMaquina& amostras, const DobraCaixa& dobra);

} // namespace qb::core
