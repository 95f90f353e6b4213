#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qb::core {

// One list as texts, the way it is exported: a title, a header row (empty for
// a grid without one, such as the statistics grid) and the data rows. Rows
// may be shorter than the header; missing cells are empty.
struct Tabela {
    QString Titulo;  // shown above the table in the printed report
    QString Arquivo; // file name without extension: plain ASCII, the same on every system
    QStringList Cabecalho;
    QList<QStringList> Linhas;
    // Per column: its data cells are numbers written in the locale (a count,
    // a value, a percentage). Every other column, and one past the list's end,
    // holds text, which may be anything a folder or file was named.
    QList<bool> Numerica = {};

    int Colunas() const;
    friend bool operator==(const Tabela&, const Tabela&) = default;
};

// The table without the columns that have neither a header text nor any
// content (the untitled gap column of the machine grids); Numerica follows
// its columns and ends at the last column of numbers.
Tabela SemColunasVazias(Tabela t);

// A leaf of a tree and its state code (-1: none), its path from the top level down.
struct Folha {
    QStringList Caminho;
    int Estado = -1;
};

// One row per leaf: its path split into columns "Nível 1" .. "Nível n" (n the
// deepest path; shorter paths leave the last columns empty) and the leaf's
// state as a word in column "Estado".
Tabela TabelaFolhas(const QList<Folha>& folhas);

} // namespace qb::core
