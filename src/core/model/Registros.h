#pragma once

#include "model/EstadoAlarme.h"
#include "model/TextoCurto.h"
#include "model/TextoRaro.h"

#include <QList>
#include <QString>

namespace qb::core {

// The five levels of the measurement model. Plain values; each owns its children.
// A newly appended element has empty texts, Estado SemAlarme and no children.

struct TBanda {
    QString Nome;
    EstadoAlarme Estado = SemAlarme;
    friend bool operator==(const TBanda&, const TBanda&) = default;
};

struct TData_Medida {
    TextoRaro Nome;  // never filled; kept for the record's shape
    TextoCurto Data; // date as the file's text; empty for an undated measurement
    EstadoAlarme Estado = SemAlarme;
    QList<TBanda> Banda;
    friend bool operator==(const TData_Medida&, const TData_Medida&) = default;
};

// A million of these on a large plant: see TextoCurto.
static_assert(sizeof(void*) != 8 || sizeof(TData_Medida) == 56);

struct TNorma {
    QString Nome;
    EstadoAlarme Estado = SemAlarme;
    QList<TData_Medida> Data_Medida;
    friend bool operator==(const TNorma&, const TNorma&) = default;
};

struct TPonto {
    QString Nome;
    EstadoAlarme Estado = SemAlarme;
    QList<TNorma> Norma;
    friend bool operator==(const TPonto&, const TPonto&) = default;
};

struct TMaquina {
    QString Nome; // folder path below the root, upper case (MaiusculaNome), '\' between levels
    EstadoAlarme Estado = SemAlarme;
    QList<TPonto> Ponto;
    friend bool operator==(const TMaquina&, const TMaquina&) = default;
};

} // namespace qb::core
