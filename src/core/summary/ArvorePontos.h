#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace qb::core {

// Feed of one point tree of the "Lista de Pontos" tab: path entries
// machine\point\digit in model order, for the tree builder to turn into nodes.
struct ArvorePontos {
    QString Rotulo;                         // vertical label at the panel's left edge
    std::optional<std::uint32_t> CorRotulo; // none: the panel's own colour
    QStringList Entradas;
};

} // namespace qb::core
