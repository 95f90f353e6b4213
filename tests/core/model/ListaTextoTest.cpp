#include "model/ListaTexto.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

TEST(ListaTexto, FindIgnoresLetterCaseButNotAccents) {
    ListaTexto l(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(l.IndexOf(QStringLiteral("x")), -1);
    l.Add(QStringLiteral("RMS"));
    l.Add(QStringLiteral("Ação"));
    l.Add(QStringLiteral("rms")); // duplicates are allowed
    const std::pair<const char*, int> casos[] = {
        {"rms", 0},   {"RmS", 0},   {"AÇÃO", 1}, {"ação", 1},  {"Acao", -1},
        {"ACAO", -1}, {"RMS ", -1}, {"", -1},    {"Açao", -1},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(l.IndexOf(QString::fromUtf8(texto)), esperado);
    }
    // The first spelling stays in the list.
    EXPECT_EQ(l[0], "RMS");
}

TEST(ListaTexto, FindFollowsAddInsertSetAndClear) {
    ListaTexto l(QLocale::c());
    l.Add(QStringLiteral("b"));
    EXPECT_EQ(l.IndexOf(QStringLiteral("B")), 0); // builds the index
    EXPECT_EQ(l.Add(QStringLiteral("C")), 1);
    EXPECT_EQ(l.IndexOf(QStringLiteral("c")), 1);
    l.Insert(0, QStringLiteral("a"));
    EXPECT_EQ(l.Itens(), (QStringList{"a", "b", "C"}));
    EXPECT_EQ(l.IndexOf(QStringLiteral("B")), 1);
    EXPECT_EQ(l.IndexOf(QStringLiteral("c")), 2);
    l.Add(QStringLiteral("A"));
    EXPECT_EQ(l.IndexOf(QStringLiteral("a")), 0); // still the first of two
    l.Set(0, QStringLiteral("z"));
    EXPECT_EQ(l.IndexOf(QStringLiteral("a")), 3);
    EXPECT_EQ(l.IndexOf(QStringLiteral("Z")), 0);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.IndexOf(QStringLiteral("z")), -1);
    EXPECT_EQ(l.Add(QStringLiteral("z")), 0);
    EXPECT_EQ(l.IndexOf(QStringLiteral("Z")), 0);
}

} // namespace
} // namespace qb::core
