/*
 * Checks that ComparaChaves orders column sort keys. Numbers compare by value whatever their type.
 * Texts compare through the given collator. Any number comes before any text, and an empty key
 * comes before everything. Each case is also run with its arguments swapped, to confirm the order
 * is antisymmetric.
 */
#include "summary/OrdemColuna.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

// Reduces a comparison result to -1, 0 or 1, since only its sign matters.
int sinal(int x) {
    return (x > 0) - (x < 0);
}

TEST(ComparaChaves, NumbersAsNumbersTextsInTheLocaleBlanksFirst) {
    const QCollator pt(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const struct {
        const char* nome;
        QVariant a, b;
        int esperado;
    } casos[] = {
        {"counts by value, not by text", qlonglong(9), qlonglong(10), -1},
        {"day numbers with time of day", 45000.25, 45000.5, -1},
        {"int against double", 3, 2.5, 1},
        {"equal numbers", 7, 7.0, 0},
        {"icon codes, none lowest", -1, 0, -1},
        {"accented letters collate beside their base", QString("ábaco"), QString("BOMBA"), -1},
        {"case does not put capitals first", QString("bomba"), QString("CALDEIRA"), -1},
        {"texts equal", QString("X"), QString("X"), 0},
        {"a number before a text", 99, QString("A"), -1},
        {"no key before a number", QVariant(), -5, -1},
        {"no key before a text", QVariant(), QString(), -1},
        {"no keys equal", QVariant(), QVariant(), 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(sinal(ComparaChaves(c.a, c.b, pt)), c.esperado) << c.nome;
        // Swapping the arguments must flip the sign, or sorting by this comparison would be
        // inconsistent.
        EXPECT_EQ(sinal(ComparaChaves(c.b, c.a, pt)), -c.esperado) << c.nome << " (swapped)";
    }
}

} // namespace
} // namespace qb::core
