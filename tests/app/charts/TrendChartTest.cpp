// The trend chart widget: zoom and drag on the time axis, the legend's
// toggles, copying and exporting.
#include "charts/TrendChart.h"
#include "charts/TrendCsv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qb::app {
namespace {

// Eleven points ten days apart, days 45000 to 45100. The first value rises from escala to
// 2*escala, and the next two stay at 2 and 3 times escala.
TrendLine banda(const QString& nome, float escala) {
    TrendLine l;
    l.label = nome;
    l.path = QStringLiteral("M\\P\\T\\") + nome;
    l.color = Qt::darkGreen;
    for (int i = 0; i <= 10; ++i)
        l.points << core::PontoSerie{45000.0 + 10 * i, escala * (1 + 0.1f * i), escala * 2,
                                     escala * 3, core::Normal};
    return l;
}

class TrendChartTest : public ::testing::Test {
protected:
    // A fixed size and the Brazilian Portuguese locale keep the layout and CSV number formats the
    // same on every machine.
    void SetUp() override {
        chart.resize(640, 320);
        chart.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // A vertical wheel event at (x, 150); 120 is one wheel notch, positive to zoom in.
    void wheel(double x, int delta) {
        const QPointF p(x, 150);
        QWheelEvent e(p, chart.mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&chart, &e);
    }
    TrendChart chart;
};

TEST_F(TrendChartTest, WheelZoomsAroundThePointerDragMovesDoubleClickFitsAgain) {
    chart.setLines({banda(QStringLiteral("RMS"), 1)});
    const TrendLayout antes = chart.currentLayout();
    // The pixel of day 45050, the middle of the fitted data.
    const double x = antes.toPixel(45050, 0).x();

    wheel(x, 120);
    ASSERT_TRUE(chart.window());
    TrendLayout l = chart.currentLayout();
    // One notch in shrinks the span to 0.8 of what it was; one notch out then restores it.
    EXPECT_NEAR(l.xMax - l.xMin, 0.8 * (antes.xMax - antes.xMin), 1e-6);
    EXPECT_NEAR(l.dayAt(x), 45050, 1e-6); // the day under the pointer stays put
    wheel(x, -120);
    l = chart.currentLayout();
    EXPECT_NEAR(l.xMax - l.xMin, antes.xMax - antes.xMin, 1e-6);

    // Sixty notches would give 100 × 0.8^60 days, far below the floor, so the span stops at
    // kMinSpan.
    for (int i = 0; i < 60; ++i)
        wheel(x, 120);
    l = chart.currentLayout();
    EXPECT_NEAR(l.xMax - l.xMin, TrendLayout::kMinSpan, 1e-9); // zoom in stops at a day

    // Dragging right shows earlier dates, by as many days as the pixels span.
    chart.resetZoom();
    wheel(x, 120);
    const TrendLayout z = chart.currentLayout();
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(int(x), 150));
    QTest::mouseMove(&chart, QPoint(int(x) + 100, 150));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(int(x) + 100, 150));
    l = chart.currentLayout();
    // Worked example: with a 500-pixel plot and an 80-day span, a 100-pixel drag moves xMin 16
    // days earlier.
    EXPECT_NEAR(l.xMin, z.xMin - 100 / z.plotRect.width() * (z.xMax - z.xMin), 1e-6);

    QTest::mouseDClick(&chart, Qt::LeftButton, {}, QPoint(int(x), 150));
    EXPECT_FALSE(chart.window());
    // After a double click window() is false again and the fitted range is back.
    EXPECT_EQ(chart.currentLayout().xMin, antes.xMin);

    // New lines fit their own data.
    wheel(x, 120);
    // setLines drops a zoom that was in force.
    chart.setLines({banda(QStringLiteral("Pico"), 2)});
    EXPECT_FALSE(chart.window());
}

// In Percent mode the band with Alarme_2 at 0 keeps its legend entry but gets no curve, so three
// lines give two curves. Clicking an entry flips the line's visible flag and emits
// lineVisibilityChanged(index, visible).
TEST_F(TrendChartTest, LegendClicksHideAndShowABand) {
    chart.setMode(TrendMode::Percent);
    TrendLine semLimite = banda(QStringLiteral("Envelope"), 1);
    for (auto& p : semLimite.points)
        p.Alarme_2 = 0;
    chart.setLines({banda(QStringLiteral("RMS"), 1), banda(QStringLiteral("Pico"), 5), semLimite});
    QSignalSpy spy(&chart, &TrendChart::lineVisibilityChanged);
    const TrendLayout l = chart.currentLayout();
    ASSERT_EQ(l.legend.size(), 3);
    ASSERT_EQ(l.curves.size(), 2);

    // Later clicks reuse the legend rects from this first layout, so hiding a line must not move
    // the legend.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, l.legend[0].rect.center().toPoint());
    EXPECT_FALSE(chart.lines()[0].visible);
    ASSERT_EQ(chart.currentLayout().curves.size(), 1);
    EXPECT_EQ(chart.currentLayout().curves[0].line, 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 0);
    EXPECT_FALSE(spy[0][1].toBool());

    QTest::mouseClick(&chart, Qt::LeftButton, {}, l.legend[0].rect.center().toPoint());
    EXPECT_TRUE(chart.lines()[0].visible);
    EXPECT_EQ(chart.currentLayout().curves.size(), 2);

    // A band that cannot be drawn as a percentage has nothing to toggle.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, l.legend[2].rect.center().toPoint());
    // The click on the entry with no curve changes nothing and emits nothing, so the count stays
    // at two.
    EXPECT_TRUE(chart.lines()[2].visible);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(TrendChartTest, CopiesItsPictureAndExportsTheSeries) {
    chart.setLines({banda(QStringLiteral("RMS"), 1)});
    QApplication::clipboard()->clear();
    chart.copyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), chart.size());
    EXPECT_EQ(chart.copyAction()->text(), QStringLiteral("Copiar Como Figura"));
    EXPECT_EQ(chart.csvAction()->text(), QStringLiteral("Exportar CSV"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("serie.csv"));
    // exportCsv returns an empty string on success and an error text otherwise. The file must hold
    // exactly what trendCsv produces for the chart's lines and locale.
    ASSERT_EQ(chart.exportCsv(file), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), trendCsv(chart.lines(), chart.locale()));
    // The subfolder does not exist in the fresh temporary directory, so writing there fails with a
    // message.
    EXPECT_FALSE(chart.exportCsv(dir.filePath(QStringLiteral("falta/serie.csv"))).isEmpty());
}

} // namespace
} // namespace qb::app
