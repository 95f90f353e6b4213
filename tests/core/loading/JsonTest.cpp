/*
 * Tests the JSON layer the loaders rely on. Numbers are parsed as the single element of an array
 * and must come back both as text and as the nearest double, while malformed or overflowing
 * numbers reject the whole document. Escaped lone surrogates must pass through unchanged, while a
 * valid pair becomes one character. The streaming lookup of a root integer member, InteiroNaRaiz,
 * must give the same answer as a full parse followed by a member lookup. That lookup is checked on
 * the JSON test suite folder, the fuzz fixtures and thousands of seeded random edits.
 */
#include "loading/Json.h"
#include "Harness.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <cfloat>
#include <optional>
#include <random>

namespace qb::core {
namespace {

// One number's JSON spelling and its expected text, where nullopt means the document must fail to
// parse; numero is left at 0 for rejected cases and never read.
struct CasoNumero {
    QString json;
    std::optional<QString> texto; // nullopt: the document does not parse
    double numero = 0;
};

TEST(Json, NumbersAreReadExactlyAndRenderedShortest) {
    // With 400 zeros the digit 1 sits near 1e-401, below the smallest double 5e-324, so it reads
    // as 0; the e2 variant still underflows but keeps its sign, and e401 brings it back to exactly
    // 1.
    const QString zeros(400, u'0');
    const CasoNumero casos[] = {
        {QStringLiteral("45000.1"), QStringLiteral("45000.1"), 45000.1},
        {QStringLiteral("45000.10000000001"), QStringLiteral("45000.10000000001"),
         45000.10000000001},
        {QStringLiteral("0.30000000000000004"), QStringLiteral("0.30000000000000004"),
         0.30000000000000004},
        {QStringLiteral("1E3"), QStringLiteral("1000"), 1000},
        {QStringLiteral("-0"), QStringLiteral("0"), 0},
        {QStringLiteral("-0.0"), QStringLiteral("-0"), -0.0},
        {QStringLiteral("4294967295"), QStringLiteral("4294967295"), 4294967295.0},
        {QStringLiteral("-2147483649"), QStringLiteral("-2147483649"), -2147483649.0},
        {QStringLiteral("-9223372036854775808"), QStringLiteral("-9223372036854775808"),
         -9223372036854775808.0},
        {QStringLiteral("18446744073709551615"), QStringLiteral("18446744073709551615"),
         18446744073709551615.0},
        {QStringLiteral("9007199254740993"), QStringLiteral("9007199254740993"),
         9007199254740992.0},
        {QStringLiteral("2.2250738585072011e-308"), QStringLiteral("2.225073858507201e-308"),
         2.2250738585072011e-308},
        {QStringLiteral("1.7976931348623157e308"), QStringLiteral("1.7976931348623157e+308"),
         DBL_MAX},
        // Hundreds of zeros before the first digit: far below the smallest double.
        {QStringLiteral("0.") + zeros + u'1', QStringLiteral("0"), 0},
        {QStringLiteral("-0.") + zeros + QStringLiteral("1e2"), QStringLiteral("-0"), -0.0},
        {QStringLiteral("0.") + zeros + QStringLiteral("1e401"), QStringLiteral("1"), 1},
        {QStringLiteral("0.") + zeros + zeros + u'1', QStringLiteral("0"), 0},
        {QStringLiteral("1e-700"), QStringLiteral("0"), 0},
        {QStringLiteral("5e-324"), QStringLiteral("5e-324"), 5e-324},
        {QStringLiteral("1.8e308"), std::nullopt},
        {QStringLiteral("1e400"), std::nullopt},
        {QStringLiteral("01"), std::nullopt},
        {QStringLiteral("1."), std::nullopt},
        {QStringLiteral("-"), std::nullopt},
    };
    for (const CasoNumero& c : casos) {
        SCOPED_TRACE(c.json.left(60).toStdString());
        json::Document doc;
        // The brackets put the number where a value is read; a case whose text is nullopt must
        // make this whole parse fail.
        const bool ok = json::Parse(u'[' + c.json + u']', doc);
        ASSERT_EQ(ok, c.texto.has_value());
        if (!ok) continue;
        ASSERT_TRUE(doc.IsArray());
        ASSERT_EQ(doc.Size(), 1u);
        // Integers keep their exact digits in the text, as 9007199254740993 shows, while Numero
        // gives the nearest double; since -0.0 == 0 holds for doubles, only the text checks the
        // sign of zero.
        EXPECT_EQ(json::Texto(doc[0]), c.texto);
        EXPECT_EQ(json::Numero(doc[0]), c.numero);
    }
}

// The lone low surrogate escape stays a single unit between a and b, while the escaped pair
// becomes one character, compared here through its UTF-8 bytes.
TEST(Json, LoneSurrogateEscapesPassThrough) {
    json::Document doc;
    ASSERT_TRUE(json::Parse(QStringLiteral("[\"a\\uDC00b\", \"\\uD834\\uDD1E\"]"), doc));
    EXPECT_EQ(json::Texto(doc[0]), QString(u'a') + QChar(0xDC00) + u'b');
    EXPECT_EQ(json::Texto(doc[1]), QString::fromUtf8("\xF0\x9D\x84\x9E"));
}

// A root member read as the text goes by answers as the whole document does:
// on the JSON test suite and the fuzz inputs, each also as the member's value
// and beside it, and on random edits of documents with the member in every
// place it can be (first, repeated, null, nested, in a root list).
TEST(Json, InteiroNaRaizAnswersAsTheDocument) {
    // Reference answer: nullopt when the text does not parse, the root is not an object or P is
    // absent; otherwise whatever Inteiro gives for that value.
    auto peloDocumento = [](const QString& t) -> std::optional<qint64> {
        json::Document doc;
        if (!json::Parse(t, doc) || !doc.IsObject()) return std::nullopt;
        const json::Value* v = json::Membro(doc, u"P");
        if (!v) return std::nullopt;
        return json::Inteiro(*v);
    };
    int casos = 0;
    auto confere = [&](const QString& t) {
        ASSERT_EQ(json::InteiroNaRaiz(t, u"P"), peloDocumento(t)) << t.toStdString();
        ++casos;
    };
    // Each file is tried alone, as P's whole value, and before a valid P:7, so an unparseable file
    // must make the streaming lookup fail too rather than answer 7.
    for (const char* pasta : {QB_JSON_SUITE "/test_parsing", QB_FIXTURES "/fuzz"}) {
        QDirIterator it(QString::fromUtf8(pasta), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString t = QString::fromUtf8(f.readAll());
            confere(t);
            confere(QStringLiteral("{\"P\":") + t + u'}');
            confere(QStringLiteral("{\"x\":") + t + QStringLiteral(",\"P\":7}"));
        }
    }
    // Three checks per file, so this needs roughly 300 files and fails if a folder is empty or
    // missing.
    EXPECT_GT(casos, 900);

    // Bases cover a repeated P, null followed by a value, P nested deeper, a string value, a root
    // array, escaped keys, comments, trailing commas and numbers past the 64-bit and double
    // ranges.
    const std::string bases[] = {
        R"({"P":30,"P":9})",
        R"({"P":null,"P":9})",
        R"({"a":{"P":1},"b":[{"P":2}],"P":" 12 "})",
        R"([{"P":30}])",
        R"({"P":-12.5e1,"c":"\u0050","\u0050":4,"P\u0000":3})",
        R"( /* c */ {"P":[1,{"P":2}],"q":18446744073709551615,} // x)",
        R"({"P":9223372036854775808})",
        R"({"P":-9223372036854775808,"r":1e400})",
    };
    // Structural characters, escapes, digits, literal letters, P and whitespace, so edits stay
    // close to JSON; sizeof minus one drops the terminating NUL.
    const char alfabeto[] = "{}[]:,\"\\/*uP0123456789.eE+-ntrfl \n";
    // A fixed seed makes every edit reproducible.
    std::mt19937 rng(11);
    for (const std::string& base : bases) {
        confere(QString::fromStdString(base));
        for (int k = 0; k < 2000; ++k) {
            const std::string t =
                test::EditaAoAcaso(base, rng, std::string_view(alfabeto, sizeof alfabeto - 1));
            confere(QString::fromStdString(t));
        }
    }
}

} // namespace
} // namespace qb::core
