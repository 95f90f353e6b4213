// The model's compact texts: a short text in place or a long one in a QString,
// the same text either way; a text almost always empty, the size of a pointer.
#include "model/TextoCurto.h"
#include "model/TextoRaro.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using qb::core::TextoCurto;

namespace {

QString viaVisita(const TextoCurto& t) {
    return t.Visita([](QStringView v) { return v.toString(); });
}

// Every form a text can take, at and across the edges of keeping it in place.
TEST(TextoCurto, EveryTextReadsBackAsItWasWritten) {
    const QString casos[] = {
        QString(),
        QStringLiteral("45000.25"),
        QStringLiteral("12/05/2024 10:00"),
        QString(TextoCurto::kMax, u'9'),     // the longest kept in place
        QString(TextoCurto::kMax + 1, u'9'), // one more: in a QString
        QStringLiteral("46333.528472222224"), // a day number as a double prints it
        QStringLiteral("Março às 10h"),      // Latin-1 beyond ASCII
        QStringLiteral("2024-05-12 \u2013"), // wider than Latin-1, short
        QString(300, u'x'),
        QStringLiteral("a\u0000b"), // an embedded NUL
    };
    for (const QString& s : casos) {
        const TextoCurto t(s);
        EXPECT_EQ(t.toString(), s) << s.toStdString();
        EXPECT_EQ(QString(t), s);
        EXPECT_EQ(viaVisita(t), s);
        EXPECT_EQ(t.size(), s.size());
        EXPECT_EQ(t.isEmpty(), s.isEmpty());
        EXPECT_TRUE(t == s);
        EXPECT_TRUE(t == TextoCurto(s));
        EXPECT_FALSE(t == s + u'!');
        EXPECT_FALSE(t == TextoCurto(s + u'!'));
        EXPECT_FALSE(t == TextoCurto(u'!' + s));
    }
    EXPECT_TRUE(TextoCurto("Março") == "Março"); // UTF-8, as a QString compares
    EXPECT_TRUE(TextoCurto() == "");
}

// Copies and moves between the two forms leave each value its own text, and
// nothing freed twice or lost (the sanitizer build tells).
TEST(TextoCurto, CopiesAndMovesKeepEachValueItsOwn) {
    const QString curto = QStringLiteral("45000.25"), longo(40, u'L');
    std::vector<TextoCurto> v;
    for (int i = 0; i < 64; ++i) // grows, so the values are moved
        v.emplace_back(i % 2 ? curto : longo);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(v[size_t(i)].toString(), i % 2 ? curto : longo);

    TextoCurto a(curto), b(longo);
    TextoCurto c(b); // a long one copied
    a = b;           // short over long
    EXPECT_EQ(a.toString(), longo);
    b = TextoCurto(curto); // moved over a long one
    EXPECT_EQ(b.toString(), curto);
    EXPECT_EQ(c.toString(), longo);
    TextoCurto d(std::move(c));
    EXPECT_EQ(d.toString(), longo);
    EXPECT_TRUE(c.isEmpty()); // NOLINT(bugprone-use-after-move): a moved-from value is empty
    d = d;                    // NOLINT: assigned to itself, it stays
    EXPECT_EQ(d.toString(), longo);
    d = std::move(a);
    EXPECT_EQ(d.toString(), longo);
    a = curto;
    EXPECT_EQ(a.toString(), curto);
}

} // namespace

namespace {

using qb::core::TextoRaro;

// The text a record keeps for its shape: empty unless set, and then a text
// like any other, copied apart.
TEST(TextoRaro, EmptyUnlessSetAndThenItsOwnText) {
    const TextoRaro vazio;
    EXPECT_TRUE(vazio.isEmpty());
    EXPECT_TRUE(vazio == QString());
    EXPECT_TRUE(vazio == "");
    EXPECT_TRUE(TextoRaro(QString()) == vazio);
    EXPECT_TRUE(TextoRaro(QStringLiteral("")) == vazio); // an empty text sets nothing

    TextoRaro a(QStringLiteral("Medição"));
    EXPECT_EQ(a.toString(), QStringLiteral("Medição"));
    EXPECT_TRUE(a == "Medição");
    EXPECT_FALSE(a == vazio);
    TextoRaro b(a);
    a = QStringLiteral("outra");
    EXPECT_EQ(b.toString(), QStringLiteral("Medição"));
    EXPECT_EQ(QString(a), QStringLiteral("outra"));
    b = vazio;
    EXPECT_TRUE(b.isEmpty());
    TextoRaro c(std::move(a));
    EXPECT_EQ(c.size(), 5);
}

} // namespace
