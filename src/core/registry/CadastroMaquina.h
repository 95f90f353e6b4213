#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qb::core {

// One row of the history grid below its header row.
struct LinhaHistorico {
    double Dia = 0;     // the day number read; orders the rows
    QString Data;       // the date cell as shown (empty only in the blank row of a
                        // history without dates)
    QString Titulo;     // as read, TAB characters included
    QString Descritivo; // as read, TAB characters included
};

// What the registry window shows for one machine, computed without widgets.
// A default-constructed value is the cleared window: caption "Cadastro Máquina",
// a 2 x 2 registration grid of empty regular cells, one empty history row,
// period 0, no texts, no photo.
struct CadastroMaquina {
    // The window caption: the machine folder below the root folder, '\' between
    // levels, spelt as requested (empty for the root folder's own registry file).
    QString Legenda = QStringLiteral("Cadastro Máquina");
    // The registration grid row by row; every row has the same number of cells,
    // at least 2 rows of 2 cells (line 0 of the table is row 0).
    QList<QStringList> Cadastro{QStringList{QString(), QString()},
                                QStringList{QString(), QString()}};
    // Bold flags, the same shape as Cadastro.
    QList<QList<bool>> Negrito{QList<bool>{false, false}, QList<bool>{false, false}};
    int PeriodoColeta = 0; // what the spinner shows, 0 to 500
    QString Diagnostico;
    QString DataDiagnostico; // short date in the locale, or empty
    QString Providencias;
    QString DataProvidencias; // short date in the locale, or empty
    // History rows in the window's order (the header row not included); at
    // least one row, the grid's minimum.
    QList<LinhaHistorico> Historico{LinhaHistorico{}};
    // Native path of the machine's photo when a non-empty, readable file is
    // there (whether it decodes as JPEG is for the program to find out: the
    // core reads no images); else empty.
    QString Foto;
    // A machine was asked for but has no registry file: the path the file is
    // expected at, relative to the root folder, '\\' between levels. Empty
    // otherwise (the file was read, or nothing was asked for).
    QString SemCadastro;
};

} // namespace qb::core
