/*
 * Tests the pie chart widget and the layout it draws from. The parameterised cases render charts
 * of many shapes and sizes, including empty, all-zero, crowded, tiny and invalid data, and
 * expectSaneMarks checks that every mark is in bounds, belongs to a slice with value and overlaps
 * no other mark. Other tests call PieLayout::compute directly to check wedge angles, explosion,
 * roundness, the 3D tilt and legend rows. percentText and valueText are tested for rounding, and
 * the last test covers copying to the clipboard. Every widget test renders before it reads
 * marks().
 */
#include "charts/PieChart.h"
#include "charts/PieLayout.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace qb::app {
namespace {

// The four alarm-state slices in a fixed order; zero values keep their place, so mark slice
// indexes are always 0 to 3.
QList<PieSlice> estados(double normal, double alerta, double critico, double semAlarme) {
    return {{QStringLiteral("Normal"), normal, QColor(0, 128, 0)},
            {QStringLiteral("Alerta"), alerta, QColor(255, 255, 0)},
            {QStringLiteral("Crítico"), critico, QColor(255, 0, 0)},
            {QStringLiteral("Sem Alarme "), semAlarme, QColor(255, 255, 255)}};
}

// Values 1 + (i*7)%11 stay in 1..11 and vary between neighbours: i = 0..3 gives 1, 8, 4, 11.
QList<PieSlice> defeitos(int n) {
    QList<PieSlice> list;
    for (int i = 0; i < n; ++i)
        list << PieSlice{QStringLiteral("Defeito número %1").arg(i + 1), double(1 + (i * 7) % 11),
                         PieChart::automaticColor(i), PieChart::automaticPattern(i)};
    return list;
}

// Properties every render must have, whatever the data and size.
void expectSaneMarks(const PieChart& chart, const QSize& size) {
    // These are the marks of the chart's last render, so the caller renders first.
    const QList<PieMark> marks = chart.marks();
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    for (int i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(marks[i].text.toStdString());
        ASSERT_GE(marks[i].slice, 0);
        ASSERT_LT(marks[i].slice, chart.slices().size());
        // EXPECT_GT fails for NaN too, so slices with a zero, negative or NaN value, as in
        // badValues, must get no mark at all.
        EXPECT_GT(chart.slices()[marks[i].slice].value, 0) << "a slice without value has a mark";
        // QRectF::contains with a rectangle requires the whole mark to lie inside 0..size.
        EXPECT_TRUE(bounds.contains(marks[i].rect)) << "mark leaves the chart";
        // Starting j at i+1 checks each pair of marks once.
        for (int j = i + 1; j < marks.size(); ++j)
            EXPECT_FALSE(marks[i].rect.intersects(marks[j].rect)) << "overlaps " << j;
    }
}

struct RenderCase {
    const char* name;
    QList<PieSlice> slices;
    bool threeD;
    bool legend;
    QSize size;
};

// gtest prints a failing parameter through this, using only its name.
void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name;
}

class PieChartRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(PieChartRender, DrawsWithinBoundsWithoutOverlappingMarks) {
    const RenderCase& c = GetParam();
    PieChart chart;
    chart.setTitle(QStringLiteral("Maquinas Monitoradas: 12"));
    chart.setSubFooter(QStringLiteral("Maquinas em Alarme: Alerta = 3 / Crítico = 1"));
    chart.setSlices(c.slices);
    chart.setThreeD(c.threeD);
    chart.setLegendVisible(c.legend);
    // Exploding by 15 makes the pulled-out wedge's offset part of what must still fit.
    chart.setExplodeBiggest(15);
    const QImage image = chart.renderToImage(c.size);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size);
    expectSaneMarks(chart, c.size);
}

// NaN and infinity feed the badValues case.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The last argument names each instance after RenderCase::name, so names must be unique and valid
// in test names. The 1x1 and 40x30 cases check that marks which do not fit are dropped rather than
// left hanging outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, PieChartRender,
    ::testing::Values(RenderCase{"empty", {}, false, true, {300, 200}},
                      RenderCase{"empty3d", {}, true, false, {300, 200}},
                      RenderCase{"allZero", estados(0, 0, 0, 0), false, false, {300, 200}},
                      RenderCase{"allZero3d", estados(0, 0, 0, 0), true, true, {300, 200}},
                      RenderCase{"oneSlice", estados(5, 0, 0, 0), false, false, {300, 200}},
                      RenderCase{"oneSlice3d", estados(0, 0, 0, 7), true, false, {300, 200}},
                      RenderCase{"typical", estados(40, 7, 3, 2), false, false, {360, 260}},
                      RenderCase{"typical3d", estados(40, 7, 3, 2), true, false, {360, 260}},
                      RenderCase{"many", defeitos(40), false, true, {500, 300}},
                      RenderCase{"many3d", defeitos(40), true, true, {500, 300}},
                      RenderCase{"wide", estados(1, 1, 1, 1), true, false, {900, 120}},
                      RenderCase{"tall", estados(1, 1, 1, 1), false, false, {120, 700}},
                      RenderCase{"tiny", estados(3, 2, 1, 1), true, true, {40, 30}},
                      RenderCase{"onePixel", estados(3, 2, 1, 1), false, true, {1, 1}},
                      RenderCase{"badValues", estados(kNaN, -4, kInf, 2), true, false, {300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero or negative size gives a null image, not an error.
TEST(PieChart, EmptySizeGivesNullImage) {
    PieChart chart;
    chart.setSlices(estados(1, 2, 3, 4));
    EXPECT_TRUE(chart.renderToImage(QSize(0, 100)).isNull());
    EXPECT_TRUE(chart.renderToImage(QSize(-5, -5)).isNull());
}

// Total 3: 2/3 is 66.7, shown as 67%, and 1/3 as 33%. The two zero slices get no mark, so the
// marks are slices 0 and 1 only.
TEST(PieChart, ZeroSlicesGetNoMarksAndSharesArePrinted) {
    PieChart chart;
    chart.setSlices(estados(2, 1, 0, 0));
    chart.renderToImage({360, 260});
    const QList<PieMark> marks = chart.marks();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].slice, 0);
    EXPECT_EQ(marks[0].text, QStringLiteral("Normal 67%"));
    EXPECT_EQ(marks[1].slice, 1);
    EXPECT_EQ(marks[1].text, QStringLiteral("Alerta 33%"));
}

TEST(PieChart, MarksShowTheSharesTheSlicesBring) {
    // 1 of 13 and 12 of 13: rounding would say 8% and 92%, the supplier says 7% and 92%.
    PieChart chart;
    QList<PieSlice> slices = estados(1, 0, 0, 12);
    // A share set on the slice replaces the computed percent.
    slices[0].share = QStringLiteral("7%");
    slices[3].share = QStringLiteral("92%");
    chart.setSlices(slices);
    chart.renderToImage({360, 260});
    ASSERT_EQ(chart.marks().size(), 2);
    EXPECT_EQ(chart.marks()[0].text, QStringLiteral("Normal 7%"));
    // Two spaces, because the label "Sem Alarme " ends in a space.
    EXPECT_EQ(chart.marks()[1].text, QStringLiteral("Sem Alarme  92%"));
}

// LabelValue shows the value in place of a percent.
TEST(PieChart, ValueMarksShowWholeValues) {
    PieChart chart;
    chart.setMarkStyle(PieMarkStyle::LabelValue);
    chart.setSlices(
        {{QStringLiteral("Desbalanceamento"), 3, {}}, {QStringLiteral("Folga"), 1, {}}});
    chart.renderToImage({460, 330});
    ASSERT_EQ(chart.marks().size(), 2);
    EXPECT_EQ(chart.marks()[0].text, QStringLiteral("Desbalanceamento 3"));
    EXPECT_EQ(chart.marks()[1].text, QStringLiteral("Folga 1"));
}

// percentText rounds half away from zero but keeps any non-zero part at least 1% and any part
// short of the whole at most 99%. 0 of 0 gives 0% rather than a division by zero. valueText prints
// a whole number.
TEST(PieChart, PercentTexts) {
    struct Case {
        double value, total;
        const char* text;
    };
    const Case cases[] = {
        {1, 3, "33%"},      {2, 3, "67%"},     {1, 8, "13%"}, // 12.5: half away from zero
        {1, 200, "1%"},     {1, 100000, "1%"},                // a slice with a value never reads 0%
        {999, 1000, "99%"},                                   // nor 100% when it is not the whole
        {5, 5, "100%"},     {0, 5, "0%"},      {0, 0, "0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PieLayout::percentText(c.value, c.total), QString::fromUtf8(c.text))
            << c.value << " of " << c.total;
    }
    EXPECT_EQ(PieLayout::valueText(2.5), QStringLiteral("3"));
    EXPECT_EQ(PieLayout::valueText(-0.2), QStringLiteral("0"));
}

// With a 10% explosion, in both modes, no callout mark may touch the pie's outline, and each must
// stay in the plot area.
TEST(PieChart, TypicalMarksStayOffThePie) {
    PieLayoutInput in;
    in.slices = estados(31, 6, 2, 1);
    in.explodePercent = 10;
    for (bool threeD : {false, true}) {
        in.threeD = threeD;
        const PieLayout l = PieLayout::compute(in, QRectF(0, 0, 420, 280));
        ASSERT_EQ(l.callouts.size(), 4) << threeD;
        const QPainterPath pie = l.shape();
        for (const auto& c : l.callouts) {
            EXPECT_FALSE(pie.intersects(c.mark.rect)) << c.mark.text.toStdString() << threeD;
            EXPECT_TRUE(l.plotRect.contains(c.mark.rect));
        }
    }
}

// Angles grow counter-clockwise from three o'clock, and each wedge ends where the previous one
// began. With a total of 4, slice 0 takes 90° ending at the top (90) and slice 2 takes 180° ending
// at 0. The zero slice 1 gets no wedge.
TEST(PieChart, SlicesFollowTheGivenOrderClockwiseFromTheTop) {
    PieLayoutInput in;
    in.slices = estados(1, 0, 2, 1);
    const PieLayout l = PieLayout::compute(in, QRectF(0, 0, 300, 300));
    ASSERT_EQ(l.wedges.size(), 3);
    EXPECT_EQ(l.wedges[0].slice, 0);
    EXPECT_EQ(l.wedges[1].slice, 2);
    EXPECT_EQ(l.wedges[2].slice, 3);
    EXPECT_DOUBLE_EQ(l.wedges[0].startDeg + l.wedges[0].sweepDeg, 90);
    EXPECT_DOUBLE_EQ(l.wedges[0].sweepDeg, 90);
    EXPECT_DOUBLE_EQ(l.wedges[1].startDeg + l.wedges[1].sweepDeg, l.wedges[0].startDeg);
    EXPECT_DOUBLE_EQ(l.wedges[1].sweepDeg, 180);
}

// Slices 1 and 2 tie at 5; only the first of them moves out, by 15% of the radius along its
// direction.
TEST(PieChart, ExplodesOnlyTheFirstBiggestSlice) {
    PieLayoutInput in;
    in.slices = estados(2, 5, 5, 1);
    in.explodePercent = 15;
    const PieLayout l = PieLayout::compute(in, QRectF(0, 0, 400, 300));
    ASSERT_EQ(l.wedges.size(), 4);
    for (const auto& w : l.wedges) {
        EXPECT_EQ(w.exploded, w.slice == 1) << w.slice;
        if (w.exploded) {
            EXPECT_NEAR(std::hypot(w.offset.x(), w.offset.y()), 0.15 * l.radius, 1e-9);
        } else {
            EXPECT_EQ(w.offset, QPointF());
        }
    }

    // A single wedge is not pulled out.
    in.slices = estados(0, 9, 0, 0); // alone, it has nothing to move away from
    const PieLayout alone = PieLayout::compute(in, QRectF(0, 0, 400, 300));
    ASSERT_EQ(alone.wedges.size(), 1);
    EXPECT_FALSE(alone.wedges[0].exploded);
}

// A ratio of 1.0 keeps the pie round, and the whole ellipse must fit in the plot area whether it
// is wide, tall or square.
TEST(PieChart, PieIsCircularAndFitsAnyProportions) {
    PieLayoutInput in;
    in.slices = estados(3, 2, 1, 1);
    in.explodePercent = 10;
    for (const QSizeF size : {QSizeF(800, 150), QSizeF(150, 800), QSizeF(300, 300)}) {
        const PieLayout l = PieLayout::compute(in, QRectF(QPointF(), size));
        EXPECT_EQ(l.ratio, 1.0);
        EXPECT_GT(l.radius, 10);
        EXPECT_TRUE(l.plotRect.contains(l.ellipseRect())) << size.width() << "x" << size.height();
    }
}

TEST(PieChart, ThreeDTiltsThePieAndShowsItsWall) {
    PieLayoutInput in;
    in.slices = estados(3, 2, 1, 1);
    in.threeD = true;
    const PieLayout tilted = PieLayout::compute(in, QRectF(0, 0, 400, 300));
    EXPECT_NEAR(tilted.ratio, std::sqrt(0.5), 1e-9); // elevation 315
    EXPECT_GT(tilted.depth, 0);
    // ellipseRect moved down by depth is the bottom face under the wall; it too must fit in the
    // plot area.
    const QRectF bottom = tilted.ellipseRect({}, tilted.depth);
    EXPECT_TRUE(tilted.plotRect.contains(bottom));

    in.threeD = false;
    const PieLayout flat = PieLayout::compute(in, QRectF(0, 0, 400, 300));
    EXPECT_EQ(flat.ratio, 1.0);
    EXPECT_EQ(flat.depth, 0.0);

    // The widget must actually draw the 3D mode, not only lay it out.
    PieChart chart;
    chart.setSlices(in.slices);
    const QImage flatImage = chart.renderToImage({300, 220});
    chart.setThreeD(true);
    EXPECT_NE(chart.renderToImage({300, 220}), flatImage);
}

// A zero slice gets a legend row showing "0" even though it gets no mark. The value column is to
// the right of the label, and the legend is to the right of the plot.
TEST(PieChart, LegendListsEverySliceWithItsValueBesideThePie) {
    PieLayoutInput in;
    in.legend = true;
    in.slices = {{QStringLiteral("Folga"), 3, Qt::red},
                 {QStringLiteral("Desalinhamento"), 0, Qt::blue}};
    const PieLayout l = PieLayout::compute(in, QRectF(0, 0, 500, 300));
    ASSERT_EQ(l.legendRows.size(), 2);
    EXPECT_EQ(l.legendRows[0].label, QStringLiteral("Folga"));
    EXPECT_EQ(l.legendRows[0].value, QStringLiteral("3"));
    EXPECT_EQ(l.legendRows[1].value, QStringLiteral("0"));
    EXPECT_GT(l.legendRows[0].valueRect.left(), l.legendRows[0].labelRect.left());
    EXPECT_LE(l.plotRect.right(), l.legendRect.left());

    // Sixty rows cannot fit in 300 pixels, so rows are cut, the last row has slice -1 as the
    // overflow marker, and the legend stays within the height.
    in.slices = defeitos(60); // more rows than fit: the last row says so
    const PieLayout crowded = PieLayout::compute(in, QRectF(0, 0, 500, 300));
    ASSERT_FALSE(crowded.legendRows.isEmpty());
    EXPECT_LT(crowded.legendRows.size(), 60);
    EXPECT_EQ(crowded.legendRows.last().slice, -1);
    EXPECT_LE(crowded.legendRect.bottom(), 300);
}

// addSlice replaces an empty colour with automaticColor of the slice's index; index 0 already gets
// a non-solid pattern.
TEST(PieChart, AutomaticColoursAndPatternsDifferBetweenNeighbours) {
    PieChart chart;
    chart.addSlice({QStringLiteral("a"), 1, {}});
    chart.addSlice({QStringLiteral("b"), 1, {}});
    EXPECT_EQ(chart.slices()[0].color, PieChart::automaticColor(0));
    EXPECT_EQ(chart.slices()[1].color, PieChart::automaticColor(1));
    EXPECT_NE(PieChart::automaticColor(0), PieChart::automaticColor(1));
    EXPECT_NE(PieChart::automaticPattern(0), PieChart::automaticPattern(1));
    EXPECT_NE(PieChart::automaticPattern(0), Qt::SolidPattern);
}

// Needs a running QGuiApplication for the clipboard. Copying is off by default, so the first
// trigger puts no image on it. Once enabled, the copied picture has the widget's size and matches
// renderToImage at that size pixel for pixel. Both sides are compared in ARGB32 so a format change
// does not count.
TEST(PieChart, CopyAsFigurePutsTheChartOnTheClipboardOnlyWhenEnabled) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    PieChart chart;
    chart.resize(320, 240);
    chart.setSlices(estados(4, 2, 1, 0));
    EXPECT_EQ(chart.copyAction()->text(), QStringLiteral("Copiar Como Figura"));

    clipboard->clear();
    chart.copyAction()->trigger();
    const QMimeData* before = clipboard->mimeData();
    // After clear the clipboard may hand back no mime data at all.
    EXPECT_TRUE(before == nullptr || !before->hasImage());

    chart.setCopyEnabled(true);
    chart.copyAction()->trigger();
    const QImage copied = clipboard->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), QSize(320, 240));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_ARGB32),
              chart.renderToImage({320, 240}).convertToFormat(QImage::Format_ARGB32));
}

} // namespace
} // namespace qb::app
