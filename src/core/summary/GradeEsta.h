#pragma once

#include "summary/TTotais.h"

#include <QString>
#include <array>

namespace qb::core {

// The 11 x 7 statistics grid: captions with their flag icons in columns 0 and 4,
// counts in columns 1 and 5, percentages in columns 2 and 6. Column 3 and row 5
// stay empty. Icon -1 means no icon; an icon sits before the caption, at the top.
struct GradeEsta {
    static constexpr int Linhas = 11;
    static constexpr int Colunas = 7;

    std::array<std::array<QString, Colunas>, Linhas> Texto;
    std::array<std::array<int, Colunas>, Linhas> Icone;

    // Counts and percentages are centred; captions keep the default alignment.
    static bool Centrada(int coluna) {
        return coluna == 1 || coluna == 2 || coluna == 5 || coluna == 6;
    }
};

// Captions and icons only (what the window writes once at creation).
GradeEsta GradeEstaVazia();

// Captions, icons, counts and percentages of the four groups. A group whose
// Total is 0 shows "0" in its five count cells and leaves its percentages empty.
GradeEsta MontaGradeEsta(const TTotais& maquinas, const TTotais& pontos, const TTotais& normas,
                         const TTotais& bandas);

// count x 100 / total, truncated, followed by "%" ("33%"); total must be at least 1.
QString Percentual(int contagem, int total);

} // namespace qb::core
