#pragma once

#include "model/DiaNumero.h"
#include "model/Modelo.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <optional>
#include <vector>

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

// What each machine gives the three groups, kept between rebuilds so that only
// changed machines are worked out again (MontaGradesPeriodo over a model whose
// other machines are as before).
struct EntradaPeriodo {
    QString texto; // date text, tab, Nome: what the rows are sorted by
    QCollatorSortKey chave;
    double dia = 0;
    QString data; // the "Data" cell: dia in the locale's short date format
};
struct PeriodoMaquina {
    std::optional<EntradaPeriodo> antes, apos, dentro;
    QString chaveNome; // the machine's Nome folded as a case-blind list finds it
};
struct MemoriaPeriodo {
    double inicio = 0, fim = 0;
    int pivo = 0; // LeitorDataMedida::Pivo
    QString locale;
    std::vector<PeriodoMaquina> maquinas; // same index as the model's machines
};

// As above; iguais[i] names the machine of anterior's model that machine i is
// unchanged from (-1: changed or new), and memoria receives what the next
// rebuild can take up. anterior is used only when it was worked out for the
// same pickers' values, two-digit-year window and locale.
GradesPeriodo MontaGradesPeriodo(const Modelo& modelo, double inicio, double fim,
                                 const QLocale& locale, double agora,
                                 const MemoriaPeriodo* anterior, const std::vector<int>& iguais,
                                 MemoriaPeriodo& memoria);

} // namespace qb::core
