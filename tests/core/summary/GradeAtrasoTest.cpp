/*
 * Checks that MontaGradeAtraso turns "count,name" entries into overdue rows. Rows are ordered by
 * count as a number, highest first, and equal counts are ordered by name descending, ignoring
 * case. Leading zeros are dropped from the count, and the name is everything after the first
 * comma. Entries without a readable count are left out. Each case runs under both pt_BR and C
 * locales, so the result must not depend on the locale.
 */
#include "summary/GradeAtraso.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

using namespace qb::core;

// Builds a ListaTexto holding the entries in the given order, so each case controls the input
// order.
ListaTexto lista(const QStringList& entradas) {
    ListaTexto l;
    for (const QString& e : entradas)
        l.Add(e);
    return l;
}

struct CasoAtraso {
    const char* nome;
    QStringList entradas;
    QList<LinhaAtraso> linhas;
};

class MontaGradeAtrasoTest : public ::testing::TestWithParam<CasoAtraso> {};

TEST_P(MontaGradeAtrasoTest, MostOverdueFirst) {
    const CasoAtraso& c = GetParam();
    // Running every case under both locales shows that neither the number parsing nor the name
    // ordering may follow locale rules.
    for (const QLocale& locale : {QLocale(QStringLiteral("pt_BR")), QLocale::c()}) {
        const GradeAtraso g = MontaGradeAtraso(lista(c.entradas), locale);
        EXPECT_EQ(g.Linhas, c.linhas) << locale.name().toStdString();
        // LinhasGrade counts the header row, so the Empty case expects 1.
        EXPECT_EQ(g.LinhasGrade(), c.linhas.size() + 1);
    }
}

// The test name comes from each case's nome field.
INSTANTIATE_TEST_SUITE_P(
    Casos, MontaGradeAtrasoTest,
    ::testing::Values(
        CasoAtraso{"Empty", {}, {}},
        // Text order would put 10000 and 46000 below 9999.
        CasoAtraso{"FiveDigitCountsByNumber",
                   {"9999,A", "10000,B", "0031,C", "46000,D"},
                   {{"46000", "D"}, {"10000", "B"}, {"9999", "A"}, {"31", "C"}}},
        CasoAtraso{"EqualCountsByNameDescending",
                   {"0012,B", "0040,A", "0012,C"},
                   {{"40", "A"}, {"12", "C"}, {"12", "B"}}},
        // Case-blind: ordinal order would put the small "a" above "B".
        CasoAtraso{"NamesComparedIgnoringCase",
                   {"0012,a", "0012,B", "0012,c"},
                   {{"12", "c"}, {"12", "B"}, {"12", "a"}}},
        CasoAtraso{"NameKeptWhole",
                   {"0007,LINHA 2\\BOMBA 3", "0005,A, B"},
                   {{"7", "LINHA 2\\BOMBA 3"}, {"5", "A, B"}}},
        CasoAtraso{"MalformedEntriesLeftOut", {"sem virgula", "xx,A", "0003,B"}, {{"3", "B"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(GradeAtraso, Headers) {
    EXPECT_EQ(GradeAtraso{}.Cabecalho, (QStringList{"Dias de Atraso", "Máquinas"}));
}

} // namespace
} // namespace qb::test
