/*
 * Tests the linear trend forecast, the reading of the least R² setting and the joining of a band's
 * path, mostly from tables of cases. Each series is built by serie, which gives every point alert
 * limit 1, its own critical limit (5 unless set) and the class Classifica gives for those limits.
 * Every forecast case checks the slope, the days to the limit and R². It also checks that the
 * forecast agrees with itself: the line meets the newest critical limit on DataCruzamento, after
 * the newest point, and the days are that date minus now.
 */
#include "trend/Tendencia.h"

#include "loading/ArquivoLido.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace qb::core;

namespace {

// alarme2 is the critical limit the forecast aims at; cases that test limits set it per point.
struct Ponto {
    double data;
    float valor;
    float alarme2 = 5;
};

// Builds a series that looks as read: the class comes from Classifica with the same limits the
// point carries, so a point at or past alarme2 arrives already classified.
QList<PontoSerie> serie(const std::vector<Ponto>& pontos) {
    QList<PontoSerie> s;
    for (const Ponto& p : pontos)
        s.append({p.data, p.valor, 1, p.alarme2, Classifica(p.valor, 1, p.alarme2)});
    return s;
}

// dias and r2 are checked only when inclinacao holds a value; r2 defaults to 1, as for points
// lying exactly on a line.
struct CasoPrevisao {
    const char* nome;
    std::vector<Ponto> pontos;
    double agora;
    std::optional<double> inclinacao; // none: no forecast
    double dias = 0;
    double r2 = 1;
    double r2Minimo = kR2MinimoPadrao;
};

// The line over the last year of points, where it meets the newest critical
// limit, its days counted from now, and every reason for no forecast.
TEST(CalculaPrevisao, LineOverTheLastYearToTheNewestLimitCountedFromNow) {
    // The noisy riser: up and down by 2 around a slow rise (R² 0.22).
    const std::vector<Ponto> ruidosa = {{100, 1},    {110, 3},    {120, 1.2f},
                                        {130, 3.2f}, {140, 1.6f}, {150, 3.3f}};
    // Worked example for the uneven rise (0,1),(10,1),(20,4): the means are 10 and 2, so the slope
    // is 30/200 = 0.15 and the intercept 0.5. The line reads 3.5 at day 20 and reaches 5 after
    // 1.5/0.15 = 10 days. The residuals 0.5, -1 and 0.5 give R² = 1 - 1.5/6 = 0.75. For the first
    // case the line reads 3 at day 120 and needs (5-3)/0.1 = 20 days.
    const CasoPrevisao casos[] = {
        {"rising by 0.1 a day meets 5 twenty days on",
         {{100, 1}, {110, 2}, {120, 3}},
         120,
         0.1,
         20},
        {"days count from now, not from the newest point",
         {{100, 1}, {110, 2}, {120, 3}},
         130,
         0.1,
         10},
        {"crossed before now with no newer reading: negative days",
         {{100, 1}, {110, 2}, {120, 3}},
         150.5,
         0.1,
         -10.5},
        {"an uneven rise fitted by least squares", {{0, 1}, {10, 1}, {20, 4}}, 20, 0.15, 10, 0.75},
        {"falling", {{100, 3}, {110, 2}, {120, 1}}, 120, std::nullopt},
        {"flat", {{100, 2}, {110, 2}, {120, 2}}, 120, std::nullopt},
        {"two points are too few", {{110, 2}, {120, 3}}, 120, std::nullopt},
        {"one point", {{120, 3}}, 120, std::nullopt},
        {"no points", {}, 120, std::nullopt},
        {"a point older than 365 days is left out",
         {{100, 50}, {500, 1}, {510, 2}, {520, 3}},
         520,
         0.1,
         20},
        {"leaving out the old ones leaves too few",
         {{100, 1}, {110, 2}, {600, 3}, {610, 4}},
         610,
         std::nullopt},
        {"a point exactly 365 days before the newest counts",
         {{100, 1}, {282.5, 2}, {465, 3}},
         465,
         1 / 182.5,
         365},
        // The line through a jump lies at 5.61 at the newest date, above the
        // limit, while the band reads 4.8: it describes no trend.
        {"a jump whose line lies above the limit at the newest date",
         {{100, 1}, {110, 4.9f}, {120, 4.9f}, {130, 4.8f}},
         130,
         std::nullopt},
        {"the newest point already critical", {{100, 1}, {110, 1}, {120, 5.5f}}, 120, std::nullopt},
        {"a noisy riser: the line explains too little", ruidosa, 150, std::nullopt},
        {"the same riser with a lower least R²", ruidosa, 150, 0.186 / 7,
         (5 + 1.16 / 1.05) / (0.186 / 7) - 150, 0.21874973654259577, 0.2},
        {"the newest limit is what counts",
         {{100, 1, 100}, {110, 2, 100}, {120, 3, 5}},
         120,
         0.1,
         20},
        {"no critical limit", {{100, 1, 0}, {110, 2, 0}, {120, 3, 0}}, 120, std::nullopt},
        {"a negative critical limit",
         {{100, 1, -1}, {110, 2, -1}, {120, 3, -1}},
         120,
         std::nullopt},
    };
    for (const CasoPrevisao& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto p = CalculaPrevisao(serie(c.pontos), c.agora, c.r2Minimo);
        // Asserted before dereferencing, so a forecast that is present when it should be absent,
        // or the reverse, ends the case here.
        ASSERT_EQ(p.has_value(), c.inclinacao.has_value());
        if (!p) continue;
        EXPECT_NEAR(p->Inclinacao, *c.inclinacao, 1e-6);
        // Values are 32-bit floats as read: 1.2f is not quite 1.2.
        EXPECT_NEAR(p->DiasParaCritico, c.dias, 1e-4);
        EXPECT_NEAR(p->R2, c.r2, 1e-6);
        // The series is built again only to get the newest point's critical limit as PontoSerie
        // holds it, which is the limit the line must meet.
        const PontoSerie ultimo = serie(c.pontos).back();
        // The line through Intercepto meets the limit on DataCruzamento, after the newest point.
        EXPECT_NEAR(p->Intercepto + p->Inclinacao * p->DataCruzamento, ultimo.Alarme_2, 1e-6);
        EXPECT_GT(p->DataCruzamento, ultimo.Data);
        // Tighter tolerance, as both sides are doubles computed from the same line with no float
        // input in between.
        EXPECT_NEAR(p->DiasParaCritico, p->DataCruzamento - c.agora, 1e-9);
    }
}

// Day numbers of real dates (tens of thousands) keep a forecast precise.
TEST(CalculaPrevisao, RealDayNumbersKeepTheirPrecision) {
    // Trace: the level rises by 0.5 every 10 days, a slope of 0.05, and reads 2.5 on the newest
    // day. It reaches 5 after 2.5/0.05 = 50 days, at 45080.25, which is 39.5 days after now
    // (45040.75). The least R² is left to its default.
    const auto p = CalculaPrevisao(
        serie({{45000.25, 1}, {45010.25, 1.5f}, {45020.25, 2}, {45030.25, 2.5f}}), 45040.75);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->Inclinacao, 0.05, 1e-9);
    EXPECT_NEAR(p->DiasParaCritico, 39.5, 1e-6);
    EXPECT_NEAR(p->DataCruzamento, 45080.25, 1e-6);
    EXPECT_NEAR(p->R2, 1, 1e-9);
}

// Per the table, a comma is accepted as the decimal separator, surrounding spaces are trimmed, and
// 0 and 1 are both accepted. Values outside that range, empty text, words and nan all give 0.5.
TEST(LeR2Minimo, ANumberFromZeroToOneElseTheDefault) {
    const struct {
        const char* texto;
        double r2;
    } casos[] = {{"0.5", 0.5},  {"0,75", 0.75}, {" 0.3 ", 0.3}, {"0", 0},      {"1", 1},
                 {"1.01", 0.5}, {"-0.1", 0.5},  {"", 0.5},      {"meio", 0.5}, {"nan", 0.5}};
    for (const auto& c : casos)
        EXPECT_EQ(LeR2Minimo(QString::fromLatin1(c.texto)), c.r2) << c.texto;
}

// Per the cases, levels are joined with a backslash and an empty machine leaves a leading one. A
// level that already ends in a backslash gets no second one, while a trailing backslash on the
// band is kept.
TEST(CaminhoBanda, LevelsJoinedAsTheDetailTreeSpellsThem) {
    const struct {
        const char *maquina, *ponto, *norma, *banda, *caminho;
    } casos[] = {
        {"GRUPO\\BOMBA 1", "Mancal LA", "Velocidade", "RMS",
         "GRUPO\\BOMBA 1\\Mancal LA\\Velocidade\\RMS"},
        {"", "P", "T", "B", "\\P\\T\\B"},
        {"M", "P\\", "T", "B", "M\\P\\T\\B"},
        {"M", "P", "T", "B\\", "M\\P\\T\\B\\"},
    };
    for (const auto& c : casos) {
        SerieBanda s{QString::fromUtf8(c.maquina),
                     QString::fromUtf8(c.ponto),
                     QString::fromUtf8(c.norma),
                     QString::fromUtf8(c.banda),
                     {},
                     {}};
        EXPECT_EQ(s.Caminho(), QString::fromUtf8(c.caminho));
        ItemPrevisao i;
        i.Maquina = s.Maquina;
        i.Ponto = s.Ponto;
        i.Norma = s.Norma;
        i.Banda = s.Banda;
        // ItemPrevisao built from the same four levels must spell the same path, so a forecast
        // item and its series can be matched by path.
        EXPECT_EQ(i.Caminho(), s.Caminho());
    }
}

} // namespace
