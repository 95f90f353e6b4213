// A file's trend entries kept in two arrays: every entry reads back as it was
// added, before and after the variants outgrow 16 bits.
#include "model/AmostrasArquivo.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using qb::core::AmostraBanda;
using qb::core::ListaAmostras;

namespace {

ListaAmostras lista(const std::vector<AmostraBanda>& v) {
    ListaAmostras l;
    for (const AmostraBanda& a : v)
        l.push_back(a);
    return l;
}

TEST(ListaAmostras, EveryEntryReadsBackAsItWasAdded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<AmostraBanda> casos[] = {
        {},
        {{1.5f, 0}, {2.5f, 1}, {-3, 2}},
        {{1, 0xFFFF}},                  // the largest kept in 16 bits
        {{1, 0}, {2, 0x10000}, {3, 7}}, // one past it, midway: all in 32 bits
        {{1, 0xFFFFFFFF}, {2, 0}},      // past it from the first
        {{0.25f, 3}, {1e30f, 0xFFFF}, {-0.0f, 0x12345678}},
    };
    for (const auto& v : casos) {
        SCOPED_TRACE(v.size());
        ListaAmostras l = lista(v);
        l.shrink_to_fit();
        ASSERT_EQ(l.size(), v.size());
        EXPECT_EQ(l.empty(), v.empty());
        std::vector<AmostraBanda> lidas;
        for (const AmostraBanda a : l)
            lidas.push_back(a);
        EXPECT_EQ(lidas, v);
        for (size_t k = 0; k < v.size(); ++k)
            EXPECT_EQ(l[k], v[k]);
        EXPECT_EQ(l, lista(v));
        if (!v.empty()) {
            auto outra = v;
            outra.back().variante ^= 1;
            EXPECT_FALSE(l == lista(outra));
            outra = v;
            outra.back().Valor += 1;
            EXPECT_FALSE(l == lista(outra));
        }
    }
    // A value that is not a number equals nothing, as it did as a plain list.
    EXPECT_FALSE(lista({{nan, 0}}) == lista({{nan, 0}}));
}

} // namespace
