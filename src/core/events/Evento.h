#pragma once

#include "model/EstadoAlarme.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace qb::core {

// A machine's worst band: the band whose newest reading has the highest state,
// among equals the one nearest to (or furthest past) its critical limit, then
// the first by path. Caminho as the detail tree spells it (CaminhoBanda); empty
// when the machine has no dated band reading.
struct BandaPior {
    QString Caminho;
    double Valor = 0;
    double Alarme_1 = 0;
    double Alarme_2 = 0;
    friend bool operator==(const BandaPior&, const BandaPior&) = default;
};

// What is known of one machine after a reading: its state, its newest
// measurement date (a day number, 0 when it has none) and its worst band.
struct EstadoMaquina {
    EstadoAlarme Estado = SemAlarme;
    double Data = 0;
    BandaPior Banda;
    friend bool operator==(const EstadoMaquina&, const EstadoMaquina&) = default;
};

// The last known state of every machine of a root, by machine name (TMaquina::Nome).
using EstadosMaquinas = QHash<QString, EstadoMaquina>;

// One change of a machine between two readings of a root.
//  - appeared: De empty, Para its state;
//  - vanished: De its last known state, Para empty; Data and Banda as last known;
//  - worsened / improved: both set, Para above / below De.
// Data and Banda describe the machine after the change (before it, when it vanished).
struct Evento {
    double Quando = 0; // when the change was detected, a day number
    QString Maquina;
    std::optional<EstadoAlarme> De;
    std::optional<EstadoAlarme> Para;
    double Data = 0;
    BandaPior Banda;
    // Acknowledgement: who (the user name) and when (a day number); empty/0 until then.
    QString ReconhecidoPor;
    double ReconhecidoEm = 0;
    qint64 Id = 0; // the journal's key (EventJournal::events); 0 before it is recorded

    bool Reconhecido() const { return !ReconhecidoPor.isEmpty(); }
    // The change made the machine worse: it appeared or its state rose.
    bool Piorou() const { return Para && (!De || *Para > *De); }
    friend bool operator==(const Evento&, const Evento&) = default;
};

} // namespace qb::core
