#pragma once

#include "model/Modelo.h"
#include "trend/Tendencia.h"

#include <QList>
#include <QLocale>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace qb::core {

// A band whose newest reading is in alarm (Alerta or Critico): its names, the
// levels of its path as the trees split it, and that reading.
struct BandaEmAlarme {
    QString Maquina, Ponto, Norma, Banda;
    QStringList Partes; // the band's path split as the detail tree splits it
    PontoSerie Ultimo;
    QString Caminho() const { return CaminhoBanda(Maquina, Ponto, Norma, Banda); }
    friend bool operator==(const BandaEmAlarme&, const BandaEmAlarme&) = default;
};

// True when a is worse than b: a higher state, then a larger share of its
// Alarme_2 (a band without one counts as 0), then the earlier path.
bool PiorQue(const BandaEmAlarme& a, const BandaEmAlarme& b);

// Every machine's bands in alarm, worst first (index as Modelo::Maquinas): what
// a machine row or a tree node in alarm tells about why.
struct BandasEmAlarme {
    std::vector<QList<BandaEmAlarme>> porMaquina;

    // The worst band of machine i; none when it has no band in alarm.
    std::optional<BandaEmAlarme> DaMaquina(int i) const;
    // The worst band whose path begins with the levels partes (a folder, a
    // machine, a point, a technique, a band of the detail or point trees);
    // levels compare ignoring letter case.
    std::optional<BandaEmAlarme> Sob(const QStringList& partes) const;
};

// Works out the bands in alarm of every machine of the model; those of the
// machines anterior already did (iguais[i] >= 0, as MaquinasIguais) are taken
// from it.
std::shared_ptr<const BandasEmAlarme>
CalculaBandasEmAlarme(const Modelo& modelo, const QLocale& locale,
                      const BandasEmAlarme* anterior = nullptr, const std::vector<int>& iguais = {});

// The tip of a machine row or tree node in alarm, one fact a line: the band's
// path, its value, both limits and the date of the reading.
QString DicaPiorBanda(const BandaEmAlarme& b, const QLocale& locale);

// The columns a machine list gains in its CSV, and their texts for a machine
// (all empty without a band in alarm).
QStringList CabecalhoPiorBanda();
// Which of those columns hold numbers (the value and the limits).
QList<bool> NumericaPiorBanda();
QStringList TextosPiorBanda(const std::optional<BandaEmAlarme>& b, const QLocale& locale);

// A number as the exported tables write it: the locale's decimal sign, no
// group separator, up to six significant digits.
QString NumeroTabela(double v, const QLocale& locale);
// A day number as a short date of the locale; empty when it is no date.
QString DataTabela(double dia, const QLocale& locale);

} // namespace qb::core
