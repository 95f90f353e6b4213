// The trend chart's geometry, its tooltip and its CSV, without painting.
#include "charts/TrendLayout.h"
#include "charts/TrendCsv.h"

#include <QFont>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// Lets googletest print a QString in failure messages as quoted text instead of its raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace qb::app {
namespace {

using core::PontoSerie;

// Every layout in this file is computed into this 640 by 320 area, so plot, legend and label
// rectangles must fit inside it.
const QRectF kArea(0, 0, 640, 320);
// Brazilian Portuguese fixes the expected texts: day/month/year dates, decimal comma, and ';' as
// the CSV separator.
const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds one reading with Alarme_1 = 4 and Alarme_2 = 8 unless given, so a value of 2 is below
// both limits and 9 is above them.
PontoSerie ponto(double data, float valor, float a1 = 4, float a2 = 8,
                 core::EstadoAlarme e = core::Normal) {
    return {data, valor, a1, a2, e};
}

// The path gets a fixed prefix ending in a backslash; the CSV test expects that prefix before the
// label.
TrendLine linha(QList<PontoSerie> pontos, const QString& nome = QStringLiteral("RMS")) {
    TrendLine l;
    l.path = QStringLiteral("BOMBA 02\\1H\\Velocidade\\") + nome;
    l.label = nome;
    l.points = std::move(pontos);
    l.color = Qt::blue;
    return l;
}

TrendLayoutInput entrada(TrendMode mode, QList<TrendLine> lines) {
    TrendLayoutInput in;
    in.mode = mode;
    in.lines = std::move(lines);
    in.title = QStringLiteral("Título");
    in.font.setPixelSize(12);
    in.locale = kBr;
    return in;
}

// Counts the markers over all curves, which is the number of points that reached the chart after
// filtering.
qsizetype marcadores(const TrendLayout& l) {
    qsizetype n = 0;
    for (const auto& c : l.curves)
        n += c.markers.size();
    return n;
}

// ---- degenerate data: whatever comes in, the layout stays drawable ----------

struct Degenerado {
    const char* name;
    TrendMode mode;
    QList<TrendLine> lines;
    qsizetype markers; // points that have a place on the chart
    bool message;      // nothing to draw: a message instead
    const char* note;  // part of the note under the plot, or ""
};

// Prints only the case name, so a failing parameter shows as e.g. "OnePoint" instead of a byte
// dump of the struct.
void PrintTo(const Degenerado& c, std::ostream* os) {
    *os << c.name;
}

class TrendDegenerate : public ::testing::TestWithParam<Degenerado> {};

TEST_P(TrendDegenerate, StaysFiniteInsideThePlotAndSaysWhatIsMissing) {
    const Degenerado& c = GetParam();
    // Each case runs through the same checks, whether the layout ends up empty or drawable.
    const TrendLayout l = TrendLayout::compute(entrada(c.mode, c.lines), kArea);
    EXPECT_EQ(l.empty(), c.message) << l.message.toStdString();
    EXPECT_EQ(marcadores(l), c.markers);
    EXPECT_TRUE(l.note.contains(QString::fromUtf8(c.note))) << l.note.toStdString();
    // An empty layout has only a message and a note, so the geometry checks below do not apply to
    // it.
    if (l.empty()) return;
    ASSERT_TRUE(std::isfinite(l.xMin) && std::isfinite(l.xMax));
    ASSERT_TRUE(std::isfinite(l.yMin) && std::isfinite(l.yMax));
    // Strict inequalities, so even one point or equal dates and values must give a span wider than
    // zero on both axes.
    EXPECT_GT(l.xMax, l.xMin);
    EXPECT_GT(l.yMax, l.yMin);
    EXPECT_TRUE(kArea.contains(l.plotRect));
    // Half a pixel of slack, so a marker on the plot's edge still counts as inside after
    // floating-point rounding.
    const QRectF folga = l.plotRect.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const auto& curve : l.curves)
        for (const auto& m : curve.markers)
            EXPECT_TRUE(folga.contains(m.pos)) << m.pos.x() << "," << m.pos.y();
    EXPECT_GE(l.yTicks.size(), 2);
    EXPECT_FALSE(l.xTicks.isEmpty());
    for (const auto& t : l.xTicks) {
        EXPECT_FALSE(t.text.isEmpty());
        EXPECT_GE(t.pos, l.plotRect.left() - 0.5);
        EXPECT_LE(t.pos, l.plotRect.right() + 0.5);
    }
    // Ticks must come strictly left to right, so two ticks never share one position.
    for (int i = 1; i < l.xTicks.size(); ++i)
        EXPECT_GT(l.xTicks[i].pos, l.xTicks[i - 1].pos);
    // Limit steps are checked too, because a huge or missing limit could otherwise become an
    // infinite vertex.
    for (const auto& steps : {l.alarme1, l.alarme2})
        for (const auto& s : steps)
            for (const QPointF& p : s)
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
}

const float kFloatMax = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, TrendDegenerate,
    ::testing::Values(
        Degenerado{"OnePoint", TrendMode::Band, {linha({ponto(45000, 3)})}, 1, false, ""},
        Degenerado{"EqualDates",
                   TrendMode::Band,
                   {linha({ponto(45000, 3), ponto(45000, 5), ponto(45000, 4)})},
                   3,
                   false,
                   ""},
        Degenerado{"ZeroLimits",
                   TrendMode::Band,
                   {linha({ponto(45000, 0, 0, 0), ponto(45010, 0, 0, 0)})},
                   2,
                   false,
                   ""},
        Degenerado{"NegativeValuesAndLimits",
                   TrendMode::Band,
                   {linha({ponto(45000, -3, -1, -2), ponto(45030, -7, -1, -2)})},
                   2,
                   false,
                   ""},
        Degenerado{"HugeValuesAndDates",
                   TrendMode::Band,
                   {linha({ponto(1, -kFloatMax, kFloatMax, kFloatMax),
                           ponto(2958465, kFloatMax, kFloatMax, kFloatMax)})},
                   2,
                   false,
                   ""},
        Degenerado{"NonFinitePointsAreLeftOut",
                   TrendMode::Band,
                   {linha({ponto(kNaN, 3), ponto(45000, std::numeric_limits<float>::infinity()),
                           ponto(45001, 2)})},
                   1,
                   false,
                   ""},
        Degenerado{"NoLines", TrendMode::Band, {}, 0, true, ""},
        Degenerado{"EmptySeries", TrendMode::Band, {linha({})}, 0, true, ""},
        Degenerado{"PercentWithOneBandWithoutCriticalLimit",
                   TrendMode::Percent,
                   {linha({ponto(45000, 3), ponto(45020, 5)}, QStringLiteral("RMS")),
                    linha({ponto(45000, 3, 0, 0), ponto(45020, 5, 1, -2)}, QStringLiteral("Pico"))},
                   2,
                   false,
                   "Pico"},
        Degenerado{"PercentWhereNoBandHasACriticalLimit",
                   TrendMode::Percent,
                   {linha({ponto(45000, 3, 0, 0)}, QStringLiteral("Pico"))},
                   0,
                   true,
                   "Pico"},
        Degenerado{"PercentOnePointEqualToItsLimit",
                   TrendMode::Percent,
                   {linha({ponto(45000, 8)})},
                   1,
                   false,
                   ""}));

// ---- band mode -------------------------------------------------------------

TEST(TrendLayout, BandPointsAndLimitStepsFollowTheData) {
    // The middle reading is in Alerta, and the third raises both limits, to 5 and 10.
    TrendLine l =
        linha({ponto(45000, 2, 4, 8), ponto(45010, 5, 4, 8, core::Alerta), ponto(45020, 3, 5, 10)});
    const TrendLayout t = TrendLayout::compute(entrada(TrendMode::Band, {l}), kArea);
    ASSERT_EQ(t.curves.size(), 1);
    const auto& m = t.curves[0].markers;
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[1].estado, core::Alerta);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m[i].pos, t.toPixel(l.points[i].Data, l.points[i].Valor));
    EXPECT_LT(m[0].pos.x(), m[1].pos.x());
    // Pixel y grows downward, so the larger value 5 has the smaller y than 2.
    EXPECT_GT(m[0].pos.y(), m[1].pos.y()); // higher values higher up
    EXPECT_LE(t.yMin, 0);
    EXPECT_GE(t.yMax, 10); // the limits fit

    // Alarme_2 holds at 8 until the third reading raises it to 10, then runs
    // on to the window's right edge.
    ASSERT_EQ(t.alarme2.size(), 1);
    // Each change of the limit is drawn as a horizontal run to the next reading's date, then a
    // vertical move. 8 stays 8 at 45010, so that vertex repeats. At 45020 it steps up to 10.
    const QPolygonF expected{t.toPixel(45000, 8), t.toPixel(45010, 8),  t.toPixel(45010, 8),
                             t.toPixel(45020, 8), t.toPixel(45020, 10), t.toPixel(t.xMax, 10)};
    EXPECT_EQ(t.alarme2[0], expected);
}

TEST(TrendLayout, LimitStepsBreakWhereALimitIsMissing) {
    // The middle reading's Alarme_1 of 0 breaks the Alarme_1 step into two pieces. Alarme_2 stays
    // at 8 throughout and stays one piece.
    TrendLine l = linha({ponto(45000, 2, 4, 8), ponto(45010, 2, 0, 8), ponto(45020, 2, 4, 8)});
    const TrendLayout t = TrendLayout::compute(entrada(TrendMode::Band, {l}), kArea);
    EXPECT_EQ(t.alarme1.size(), 2);
    EXPECT_EQ(t.alarme2.size(), 1);
}

TEST(TrendLayout, ForecastRunsDashedFromTheNewestPointToItsCrossingWhichIsLabelledWithItsDate) {
    // value = 1 + 0.1 * (date - 45000): crosses Alarme_2 = 8 at 45070.
    TrendLine l = linha({ponto(45000, 1), ponto(45020, 3), ponto(45040, 5)});
    // With the first two fields 0.1 and -4499, the line gives 0.1*45040 - 4499 = 5 at the newest
    // point. It gives 0.1*45070 - 4499 = 8 at the crossing, which is where the line starts and
    // where it ends.
    l.forecast = core::PrevisaoBanda{0.1, 1 - 4500, 45070, 30, 1};
    const TrendLayout t = TrendLayout::compute(entrada(TrendMode::Band, {l}), kArea);
    ASSERT_TRUE(t.forecast);
    EXPECT_TRUE(t.crossingShown);
    EXPECT_GE(t.xMax, 45070);
    EXPECT_NEAR(t.forecast->p1().x(), t.toPixel(45040, 0).x(), 1e-6);
    EXPECT_NEAR(t.forecast->p1().y(), t.toPixel(45040, 5).y(), 1e-6);
    EXPECT_NEAR(t.forecast->p2().x(), t.crossing.x(), 1e-6);
    EXPECT_NEAR(t.crossing.y(), t.toPixel(45070, 8).y(), 1e-6);
    // 45070 is 70 days after 15/03/2023, which is 24/05/2023.
    EXPECT_EQ(t.crossingText, kBr.toString(QDate(2023, 5, 24), QLocale::ShortFormat));
    EXPECT_TRUE(t.plotRect.contains(t.crossingLabelRect));

    // A crossing decades away does not squeeze the data: the line runs to
    // the edge and the label points on.
    l.forecast = core::PrevisaoBanda{0.0001, 5 - 4.504, 45040 + 30000, 30000, 1};
    const TrendLayout longe = TrendLayout::compute(entrada(TrendMode::Band, {l}), kArea);
    EXPECT_LT(longe.xMax, 45100);
    EXPECT_FALSE(longe.crossingShown);
    ASSERT_TRUE(longe.forecast);
    EXPECT_NEAR(longe.forecast->p2().x(), longe.plotRect.right(), 1e-6);
    EXPECT_TRUE(longe.crossingText.endsWith(QStringLiteral("→")));

    // Zoomed onto the points before the newest: no forecast left in the window.
    TrendLayoutInput in = entrada(TrendMode::Band, {l});
    // This window ends at 45030, before the newest reading at 45040, so the forecast line has no
    // start inside it.
    in.xRange = std::pair{44990.0, 45030.0};
    EXPECT_FALSE(TrendLayout::compute(in, kArea).forecast);
}

// ---- percent mode ----------------------------------------------------------

TEST(TrendLayout, PercentModeDrawsEachBandAgainstItsOwnCriticalLimit) {
    // Each point is divided by its own reading's Alarme_2. For RMS, 3/6 = 50 % and 9/6 = 150 %.
    // For Pico, 30/60 = 50 % and 15/20 = 75 %, even though its limit changed between the readings.
    TrendLine a = linha({ponto(45000, 3, 1, 6), ponto(45010, 9, 1, 6)}, QStringLiteral("RMS"));
    TrendLine b = linha({ponto(45000, 30, 1, 60), ponto(45010, 15, 1, 20)}, QStringLiteral("Pico"));
    TrendLine c = linha({ponto(45000, 1, 1, 2)}, QStringLiteral("Envelope"));
    c.visible = false;
    const TrendLayout t = TrendLayout::compute(entrada(TrendMode::Percent, {a, b, c}), kArea);
    ASSERT_EQ(t.curves.size(), 2); // the hidden band is not drawn
    EXPECT_EQ(t.curves[0].markers[0].pos, t.toPixel(45000, 50));
    EXPECT_EQ(t.curves[0].markers[1].pos, t.toPixel(45010, 150));
    EXPECT_EQ(t.curves[1].markers[0].pos, t.toPixel(45000, 50));
    EXPECT_EQ(t.curves[1].markers[1].pos, t.toPixel(45010, 75));
    // In percent mode a single limit line is drawn at 100 %, instead of per-band alarm steps.
    EXPECT_DOUBLE_EQ(t.limitY, t.toPixel(45000, 100).y());
    EXPECT_TRUE(t.alarme1.isEmpty() && t.alarme2.isEmpty());
    EXPECT_TRUE(t.yTicks.last().text.endsWith(QStringLiteral(" %")));

    // Every band has a legend row, hidden ones too, and a row is where a click finds it.
    ASSERT_EQ(t.legend.size(), 3);
    EXPECT_FALSE(t.legend[2].visible);
    EXPECT_TRUE(t.plotRect.right() < t.legendRect.left());
    // legendAt gives the row index under a point, or -1 when the point is off the legend, as in
    // the plot's centre.
    EXPECT_EQ(t.legendAt(t.legend[2].rect.center()), 2);
    EXPECT_EQ(t.legendAt(t.plotRect.center()), -1);

    // All hidden: the legend stays so that they can be shown again.
    a.visible = b.visible = false;
    const TrendLayout nenhuma = TrendLayout::compute(entrada(TrendMode::Percent, {a, b, c}), kArea);
    EXPECT_TRUE(nenhuma.empty());
    EXPECT_EQ(nenhuma.legend.size(), 3);
}

// ---- time axis, hit test, tooltip ------------------------------------------

struct Eixo {
    const char* name;
    double from, to;
    QString first; // the first tick's text in pt_BR
};

void PrintTo(const Eixo& c, std::ostream* os) {
    *os << c.name;
}

class TrendTimeAxis : public ::testing::TestWithParam<Eixo> {};

TEST_P(TrendTimeAxis, TicksInTheLocaleAtRoundDates) {
    // The series spans exactly the axis range, so the first tick depends only on how long the
    // range is.
    const Eixo& c = GetParam();
    TrendLayoutInput in = entrada(TrendMode::Band, {linha({ponto(c.from, 1), ponto(c.to, 2)})});
    in.xRange = std::pair{c.from, c.to};
    const TrendLayout t = TrendLayout::compute(in, kArea);
    ASSERT_GE(t.xTicks.size(), 2);
    EXPECT_EQ(t.xTicks.first().text, c.first);
    // Twelve is the most ticks allowed, even for the 1 to 2958465 span.
    EXPECT_LE(t.xTicks.size(), 12);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrendTimeAxis,
                         ::testing::Values(
                             // 45000 is 15/03/2023
                             Eixo{"Days", 45000, 45010, QStringLiteral("15/03/2023")},
                             Eixo{"Months", 45000, 45400,
                                  kBr.toString(QDate(2023, 4, 1), QStringLiteral("MMM yyyy"))},
                             Eixo{"Years", 30000, 45000, QStringLiteral("1990")},
                             Eixo{"Millennia", 1, 2958465, QStringLiteral("2000")}));

TEST(TrendLayout, ATooltipNamesDateValueLimitsAndState) {
    // 45000.5 falls at noon, which gives the 12:00 in the tooltip text.
    TrendLine l = linha({ponto(45000.5, 3.5f, 4, 8.25f, core::Alerta)});
    EXPECT_EQ(TrendLayout::tooltip(l, 0, TrendMode::Band, kBr),
              QStringLiteral("15/03/2023 12:00\nValor: 3,5\nAlarme_1: 4\nAlarme_2: 8,25\n"
                             "Estado: Alerta"));
    l.points[0].Estado = core::SemAlarme;
    // Percent mode puts the band's label first and adds 3.5 / 8.25 = 42.4 %, shown rounded as 42
    // %.
    EXPECT_EQ(TrendLayout::tooltip(l, 0, TrendMode::Percent, kBr),
              QStringLiteral("RMS\n15/03/2023 12:00\nValor: 3,5\n42 % do Alarme_2\nAlarme_1: 4\n"
                             "Alarme_2: 8,25\nEstado: Sem Alarme"));

    const TrendLayout t = TrendLayout::compute(entrada(TrendMode::Band, {l}), kArea);
    const QPointF p = t.curves[0].markers[0].pos;
    // The offset (3,3) is about 4.24 px away, inside the 6 px radius. The offset (8,0) is 8 px
    // away, outside it.
    ASSERT_TRUE(t.markerAt(p + QPointF(3, 3), 6));
    EXPECT_EQ(t.markerAt(p + QPointF(3, 3), 6)->point, 0);
    EXPECT_FALSE(t.markerAt(p + QPointF(8, 0), 6));
}

// ---- CSV -------------------------------------------------------------------

TEST(TrendCsv, SpreadsheetReadableInTheLocaleWithQuotedFields) {
    TrendLine l =
        linha({ponto(45000.25, 3.5f, 4, 8, core::Critico)}, QStringLiteral("Banda; \"A\""));
    // 45000.25 is a quarter of a day past midnight, so the time is 06:00. The pt_BR output uses
    // ';' and a decimal comma.
    const QByteArray br = trendCsv({l}, kBr);
    EXPECT_EQ(br,
              QByteArray("\xEF\xBB\xBF"
                         "Caminho;Data;Valor;Alarme_1;Alarme_2;Estado\r\n"
                         "\"BOMBA 02\\1H\\Velocidade\\Banda; \"\"A\"\"\";15/03/2023 06:00;3,5;4;8;"
                         "Crítico\r\n"));
    // In the US locale the separator becomes ',' and 3,5 becomes 3.5, while the header names stay
    // the same.
    const QByteArray us = trendCsv({l}, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(us.contains("Caminho,Data,Valor,Alarme_1,Alarme_2,Estado\r\n"));
    EXPECT_TRUE(us.contains(",3.5,4,8,Cr\xC3\xADtico\r\n"));
}

} // namespace
} // namespace qb::app
