#include "loading/TextoParaNumero.h"
#include "loading/ArquivoLido.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace qb::core {
namespace {

struct CasoNumero {
    const char* texto;
    std::optional<float> esperado; // the same under both decimal separators
};

// Either notation converts in either locale; a value is never read as two
// numbers glued together.
const CasoNumero kCasosNumero[] = {
    {"12,5", 12.5f},
    {"12.5", 12.5f},
    {"1.234,5", std::nullopt}, // thousands point: not a number
    {"1,234.5", std::nullopt},
    {" 3 ", 3.0f},
    {"  -0,25  ", -0.25f},
    {"+7", 7.0f},
    {"1e3", 1000.0f},
    {"2,5E-1", 0.25f},
    {"1.5e+2", 150.0f},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"+-1", std::nullopt},
    {"--1", std::nullopt},
    {".5", 0.5f},
    {",5", 0.5f},
    {"5.", 5.0f},
    {"5,", 5.0f},
    {".", std::nullopt},
    {"1e", std::nullopt},
    {"e3", std::nullopt},
    {"1 000", std::nullopt},
    {"1,2,3", std::nullopt},
    {"12,5x", std::nullopt},
    {"0x10", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1e39", std::nullopt}, // beyond a 32-bit float
    {"-1e39", std::nullopt},
    {"1e-50", 0.0f},  // below the smallest float: zero
    {"1e-400", 0.0f}, // below the smallest double too
    {"3.4e38", 3.4e38f},
};

TEST(TextoParaNumero, AcceptsCommaOrPointInEitherLocale) {
    for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        for (const CasoNumero& c : kCasosNumero) {
            SCOPED_TRACE(testing::Message()
                         << "'" << c.texto << "' with separator '" << char(sep.unicode()) << "'");
            const auto r = TextoParaNumero(QString::fromUtf8(c.texto), sep);
            ASSERT_EQ(r.has_value(), c.esperado.has_value());
            if (r) {
                EXPECT_EQ(*r, *c.esperado);
            }
        }
    }
}

TEST(TextoParaNumero, LongMantissasBeyondTheDoubleRange) {
    // What decides between "too small" (zero) and "too large" (no number) is the
    // value, not the sign of the exponent.
    const QString zeros(400, u'0');
    const std::pair<QString, std::optional<float>> casos[] = {
        {QStringLiteral("0,") + zeros + u'1', 0.0f},
        {QStringLiteral("-0.") + zeros + u'1', -0.0f},
        {u'1' + zeros + QStringLiteral("e-10"), std::nullopt},
        {u'1' + zeros, std::nullopt},
        {u'1' + zeros + QStringLiteral("e-395"), 1e5f},
        {QStringLiteral("0.") + zeros + QStringLiteral("1e400"), 0.1f},
        {QStringLiteral("1e99999999999999999999"), std::nullopt},
        {QStringLiteral("1e-99999999999999999999"), 0.0f},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(TextoParaNumero(texto, u'.'), esperado);
    }
}

TEST(TextoParaNumero, RoundsToThe32BitFloat) {
    // 0.1 is not exact in binary; the result is the float nearest to it, not the double.
    EXPECT_EQ(TextoParaNumero(QStringLiteral("0,1"), u'.'), 0.1f);
    const auto r = TextoParaNumero(QStringLiteral("16777217"), u','); // 2^24 + 1
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 16777216.0f);
}

struct CasoClassifica {
    float valor, alarme1, alarme2;
    EstadoAlarme esperado;
};

TEST(Classifica, ComparesStrictlyAgainstBothLimits) {
    const CasoClassifica casos[] = {
        {0.5f, 1, 2, Normal},
        {1, 1, 2, Normal}, // equal to limit 1 is not above it
        {1.5f, 1, 2, Alerta},
        {2, 1, 2, Alerta}, // equal to limit 2 is not above it
        {2.0001f, 1, 2, Critico},
        {-5, 1, 2, Normal},
        {5, 0, 2, SemAlarme},
        {5, 1, 0, SemAlarme},
        {5, -1, 2, SemAlarme},
        {5, 1, -2, SemAlarme},
        {-3, -1, -2, SemAlarme},
        {5, -0.0f, 2, SemAlarme},
        {3, 2, 1, Critico}, // limits swapped: between them is already critical
        {1.5f, 2, 1, Critico},
        {0.5f, 2, 1, Normal},
        {std::numeric_limits<float>::max(), 1, 2, Critico},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min(), 1,
         Normal},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.valor << " vs " << c.alarme1 << ", " << c.alarme2);
        EXPECT_EQ(Classifica(c.valor, c.alarme1, c.alarme2), c.esperado);
    }
}

TEST(Classifica, TextsThatDifferOnlyBeyondFloatPrecisionAreEqual) {
    // Converted to 32 bits, 0.10000000001 and 0.1 are the same value: not above it.
    const auto valor = TextoParaNumero(QStringLiteral("0.10000000001"), u'.');
    const auto limite = TextoParaNumero(QStringLiteral("0.1"), u'.');
    ASSERT_TRUE(valor && limite);
    EXPECT_EQ(Classifica(*valor, *limite, 1.0f), Normal);
    // A limit that is positive as a double but rounds to float zero disables the band.
    const auto minusculo = TextoParaNumero(QStringLiteral("1e-50"), u'.');
    ASSERT_TRUE(minusculo);
    EXPECT_EQ(Classifica(5, *minusculo, 1.0f), SemAlarme);
}

} // namespace
} // namespace qb::core
