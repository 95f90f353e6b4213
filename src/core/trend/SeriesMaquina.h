#pragma once

#include "model/AmostrasArquivo.h"
#include "model/DobraCaixa.h"
#include "trend/Tendencia.h"

#include <functional>
#include <span>

namespace qb::core {

// Every band's series of one machine, from its files' dated readings in scan
// order. Bands are told apart by their channel, technique and band names
// compared ignoring letter case in the locale (as the text lists find), each
// spelled as first read. A series holds one point per date, the one read last
// where several share a date, oldest first.
//
// f gets each band in order of first appearance, its points in a scratch
// span valid for the call only: no list is made per band.
void ParaCadaSerie(
    const AmostrasMaquina& arquivos, const DobraCaixa& dobra,
    const std::function<void(const ChaveAmostra& nomes, std::span<const PontoSerie> pontos)>& f);

// The same as whole series of the machine named maquina, forecasts computed.
QList<SerieBanda> SeriesDaMaquina(const QString& maquina, const AmostrasMaquina& arquivos,
                                  const DobraCaixa& dobra);

} // namespace qb::core
