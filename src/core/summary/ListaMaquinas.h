#pragma once

#include "model/EstadoAlarme.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace qb::core {

// One data row of a machine grid: the name in column 0; in the six-column grids
// column 1 stays empty and columns 2 to 5 hold one icon each (no text), -1 for none.
struct LinhaMaquina {
    QString Nome;
    std::array<int, 4> Icones{-1, -1, -1, -1}; // Estado Atual, Anterior, Anterior -1, Anterior -2
    friend bool operator==(const LinhaMaquina&, const LinhaMaquina&) = default;
};

// One of the four machine grids of the "Lista de Máquinas" tab with its panel label.
struct ListaMaquinas {
    int Colunas = 6;                        // 1 for the machines without alarm limits
    QStringList Cabecalho;                  // header row, one text per column
    std::optional<std::uint32_t> CorTitulo; // background of the header cell of column 0
    QString Rotulo;                         // vertical label at the panel's left edge
    std::optional<std::uint32_t> CorRotulo; // none: the panel's own colour
    QList<LinhaMaquina> Linhas;             // model order

    // Header plus rows; an empty grid keeps one empty data row under its header.
    int LinhasGrade() const { return int(Linhas.size()) + 1 < 2 ? 2 : int(Linhas.size()) + 1; }

    // The empty grid for machines of one state (its caption, headers and colours).
    static ListaMaquinas Para(EstadoAlarme e);
};

} // namespace qb::core
