#include "views/LargurasColunas.h"

#include <gtest/gtest.h>

namespace qb::app {
namespace {

TEST(EsticaLarguras, FillsTheWidthInProportionOrKeepsTheNaturalWidths) {
    struct Caso {
        QList<int> naturais;
        int disponivel;
        QList<int> esperado;
    };
    const QList<Caso> casos = {
        {{100, 100}, 400, {200, 200}},
        {{100, 200, 100}, 403, {100, 201, 102}}, // the last takes what rounding leaves
        {{300, 200}, 500, {300, 200}},           // exactly wide enough: unchanged
        {{300, 300}, 500, {300, 300}},           // too wide: the grid scrolls
        {{0, 0}, 500, {0, 0}},                   // nothing measured yet
        {{}, 500, {}},
        {{50}, 0, {50}}, // a grid not laid out yet
    };
    for (const Caso& c : casos) {
        const QList<int> r = EsticaLarguras(c.naturais, c.disponivel);
        EXPECT_EQ(r, c.esperado);
        if (r != c.naturais) {
            int soma = 0;
            for (int w : r)
                soma += w;
            EXPECT_EQ(soma, c.disponivel);
        }
    }
}

} // namespace
} // namespace qb::app
