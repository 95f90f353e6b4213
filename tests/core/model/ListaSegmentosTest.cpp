#include "model/ListaSegmentos.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

// Entries by position, runs by where they start, across empty runs left out,
// runs replaced, and a copy made before a change that stays as it was.
TEST(ListaSegmentos, EntriesAndRunsFollowAppendReplaceAndCopies) {
    ListaSegmentos l(QLocale::c());
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(l.SegmentoQueComeca(0), 0);
    l.Append({"a", "b"});
    l.Append({});
    l.Add(QStringLiteral("c"));
    l.Append({"d", "e", "f"});
    EXPECT_EQ(l.Count(), 6);
    EXPECT_EQ(l.Segmentos().size(), 3u);
    for (int i = 0; i < l.Count(); ++i)
        EXPECT_EQ(l[i], QString(QChar(u'a' + i))) << i;
    const std::pair<qsizetype, qsizetype> inicios[] = {{0, 0}, {1, -1}, {2, 1}, {3, 2},
                                                       {4, -1}, {6, 3}, {7, -1}};
    for (const auto& [entrada, segmento] : inicios)
        EXPECT_EQ(l.SegmentoQueComeca(entrada), segmento) << entrada;

    const ListaSegmentos antes = l;
    l.SubstituiSegmentos(1, 2, {{"X", "Y"}, {}, {"Z"}});
    EXPECT_EQ(l.Itens(), (QStringList{"a", "b", "X", "Y", "Z", "d", "e", "f"}));
    EXPECT_EQ(l[4], "Z");
    EXPECT_EQ(l[5], "d");
    EXPECT_EQ(l.SegmentoQueComeca(5), 3);
    l.SubstituiSegmentos(0, 4, {});
    EXPECT_TRUE(l.isEmpty());
    l.Add(QStringLiteral("g"));
    const ListaSegmentos so = l;
    l.Append({"h"});
    EXPECT_EQ(l.Itens(), (QStringList{"g", "h"}));
    EXPECT_EQ(so.Itens(), QStringList{"g"});
    EXPECT_EQ(so.Count(), 1);
    EXPECT_EQ(antes.Itens(), (QStringList{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(antes[2], "c");
}

} // namespace
} // namespace qb::core
