#pragma once

#include "model/ListaTexto.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace qb::core {

struct LinhaAtraso {
    QString Dias;    // plain decimal, no leading zeros
    QString Maquina; // the machine's Nome, blanks and backslashes kept
    friend bool operator==(const LinhaAtraso&, const LinhaAtraso&) = default;
};

// The overdue grid of the "Coletas em Atraso" tab. Column 0 is a fixed column
// whose data cells are centred.
struct GradeAtraso {
    QStringList Cabecalho{QStringLiteral("Dias de Atraso"), QStringLiteral("Máquinas")};
    QList<LinhaAtraso> Linhas; // most overdue first

    int LinhasGrade() const { return int(Linhas.size()) + 1; } // header alone when empty
};

// Rows from the overdue entries ("0045,GRUPO\PRENSA 3"): ordered by the day count
// as a number, largest first, so 10000 days and more sit above 9999; equal counts
// by machine name descending, compared case-insensitively in the locale. The
// name is everything after the first comma. An entry without a comma or without
// a number before it is left out.
GradeAtraso MontaGradeAtraso(const ListaTexto& listaAtraso, const QLocale& locale);

} // namespace qb::core
