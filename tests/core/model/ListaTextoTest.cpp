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

// A run of a list whose entries are all different replaced in place: the
// index, made before, follows (entries gone are not found, those after the
// run are found where they moved), and a copy made before stays as it was.
TEST(ListaTexto, ReplacingARunOfDistinctEntriesKeepsFindTrue) {
    struct Caso {
        int inicio, fim;
        QStringList novos;
        QStringList esperado;
    };
    const Caso casos[] = {
        {1, 3, {"X"}, {"a", "X", "d", "e"}},
        {1, 2, {"X", "Y", "Z"}, {"a", "X", "Y", "Z", "c", "d", "e"}},
        {2, 4, {"Y", "d"}, {"a", "b", "Y", "d", "e"}},
        {0, 1, {}, {"b", "c", "d", "e"}},
        {5, 5, {"Z"}, {"a", "b", "c", "d", "e", "Z"}},
        {0, 5, {"E", "a"}, {"E", "a"}},
    };
    for (const Caso& c : casos) {
        ListaTexto l(QLocale::c());
        for (const char* s : {"a", "b", "c", "d", "e"})
            l.Add(QString::fromLatin1(s));
        EXPECT_EQ(l.IndexOf(QStringLiteral("A")), 0); // builds the index
        const ListaTexto antes = l;
        QStringList chaves;
        for (const QString& s : c.novos)
            chaves << l.Dobra(s);
        l.SubstituiDistintos(c.inicio, c.fim, c.novos, chaves);
        SCOPED_TRACE(c.esperado.join(u' ').toStdString());
        EXPECT_EQ(l.Itens(), c.esperado);
        for (const char* s : {"a", "b", "c", "d", "e", "x", "y", "z"}) {
            const QString t = QString::fromLatin1(s);
            EXPECT_EQ(l.IndexOf(t), int(c.esperado.indexOf(t.toUpper()) >= 0
                                            ? c.esperado.indexOf(t.toUpper())
                                            : c.esperado.indexOf(t)))
                << s;
        }
        EXPECT_EQ(antes.Itens(), (QStringList{"a", "b", "c", "d", "e"}));
        EXPECT_EQ(antes.IndexOf(QStringLiteral("e")), 4);
    }
}

} // namespace
} // namespace qb::core
