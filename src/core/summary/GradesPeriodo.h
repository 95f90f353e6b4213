#pragma once

#include "model/DiaNumero.h"
#include "model/Modelo.h"

#include <QList>
#include <QLocale>
#include <QStringList>

namespace qb::core {

// One grid of the "Máquinas por Período" tab: header and rows of cell texts.
struct GradePeriodo {
    QStringList Cabecalho;
    int ColunaNome = 1; // where a click finds the machine's Nome
    QList<QStringList> Linhas;
    QList<double> DiaMedida; // per row: the day number its "Data" shows (how it sorts)

    int LinhasGrade() const { return int(Linhas.size()) + 1; } // header alone when empty
};

struct GradesPeriodo {
    GradePeriodo GridAntesData;  // Data, Dias, Nome Máquina
    GradePeriodo GridAposData;   // Data, Nome Máquina
    GradePeriodo GridDentroData; // Data, Nome Máquina
};

// The pickers' values inicio and fim are day numbers (a date at 17:13:12.784).
// Every readable measurement date falls before inicio, after fim, or within
// (both ends included); each machine stands once per group, with the first of
// its measurements in model order that falls there. Rows are sorted by the
// entry text (date text as read, a tab, the name), case-insensitively in the
// locale; dates are shown in its short date format. "Dias" is the whole days
// between inicio and the measurement. Comparisons are made at millisecond
// resolution, the pickers' own precision. agora only settles two-digit years
// in date texts.
GradesPeriodo MontaGradesPeriodo(const Modelo& modelo, double inicio, double fim,
                                 const QLocale& locale = QLocale::system(), double agora = Agora());

} // namespace qb::core
