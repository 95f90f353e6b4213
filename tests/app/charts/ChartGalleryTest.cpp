// Renders the main window's six pies, flat and in 3D, and the icon set to PNG
// files for a look by eye. Disabled by default; run with
//   quelbrim-app-tests --gtest_also_run_disabled_tests --gtest_filter='ChartGallery.*'
// The files go to $QB_CHART_GALLERY, or /tmp/charts.
#include "charts/PieChart.h"
#include "resources/Icones.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace qb::app {
namespace {

// Alarm-state counts for one summary pie; total() adds all four, so {28, 8, 4, 2} gives 42, which
// summary() appends to the title.
struct Totais {
    int normal, alerta, critico, semAlarme;
    int total() const { return normal + alerta + critico + semAlarme; }
};

// Sets a pie up the way the main window's summary pies look. It appends the total to the title and
// names the Alerta and Crítico counts in the sub-footer. It always adds the same four slices in
// the same order and colours, even when a count is zero.
void summary(PieChart& c, const QString& series, const QString& titulo, const QString& rodape,
             int explode, const Totais& t) {
    c.setSeriesTitle(series);
    c.setTitle(titulo + QString::number(t.total()));
    c.setTitleAlignment(Qt::AlignLeft);
    // Example: rodape "Maquinas" with {28, 8, 4, 2} reads "Maquinas em Alarme: Alerta = 8 /
    // Crítico = 4".
    c.setSubFooter(rodape + QStringLiteral(" em Alarme: Alerta = ") + QString::number(t.alerta) +
                   QStringLiteral(" / Crítico = ") + QString::number(t.critico));
    c.setExplodeBiggest(explode);
    c.setCopyEnabled(true);
    c.setSlices({{QStringLiteral("Normal"), double(t.normal), QColor(0, 128, 0)},
                 {QStringLiteral("Alerta"), double(t.alerta), QColor(255, 255, 0)},
                 {QStringLiteral("Crítico"), double(t.critico), QColor(255, 0, 0)},
                 {QStringLiteral("Sem Alarme "), double(t.semAlarme), QColor(255, 255, 255)}});
}

// Sets a pie up as a defect pie. The text is both series title and sub-footer, the legend is
// shown, marks give label and value, and the biggest slice is pulled out by 10. Each slice gets an
// empty colour and the automatic pattern for its index; addSlice then fills in the automatic
// colour, as the PieChart tests check.
void defects(PieChart& c, const QString& text, const QList<std::pair<QString, int>>& list) {
    c.setSeriesTitle(text);
    c.setSubFooter(text);
    c.setLegendVisible(true);
    c.setMarkStyle(PieMarkStyle::LabelValue);
    c.setExplodeBiggest(10);
    for (int i = 0; i < list.size(); ++i)
        c.addSlice({list[i].first, double(list[i].second), {}, PieChart::automaticPattern(i)});
}

void save(const QImage& image, const QString& file) {
    // An ASSERT in a void helper only leaves the helper, so a failed save marks the test failed
    // while the remaining files are still written.
    ASSERT_TRUE(image.save(file)) << file.toStdString();
}

TEST(ChartGallery, DISABLED_WritesPngFiles) {
    // qEnvironmentVariableIsEmpty is true for an unset variable and for an empty one, so both fall
    // back to /tmp/charts.
    const QString dir = qEnvironmentVariableIsEmpty("QB_CHART_GALLERY")
                            ? QStringLiteral("/tmp/charts")
                            : qEnvironmentVariable("QB_CHART_GALLERY");
    // mkpath creates missing parent directories and also succeeds when the directory is already
    // there.
    ASSERT_TRUE(QDir().mkpath(dir));

    // Besides the six window pies, poucas (two zero slices), vazio (all zero) and muitos (24
    // defects) cover the edge cases.
    PieChart maq, ponto, norma, banda, ala1, ala2, poucas, vazio, muitos;
    summary(maq, QStringLiteral("Maquinas Monitoradas"), QStringLiteral("Maquinas Monitoradas: "),
            QStringLiteral("Maquinas"), 10, {28, 8, 4, 2});
    summary(ponto, QStringLiteral("Pontos Monitorados"), QStringLiteral("Pontos Monitorados: "),
            QStringLiteral("Pontos"), 10, {250, 41, 12, 15});
    summary(norma, QStringLiteral("Técnicas Monitoradas"), QStringLiteral("Técnicas Monitoradas: "),
            QStringLiteral("Técnicas"), 15, {820, 85, 23, 26});
    summary(banda, QStringLiteral("Bandas Monitoradas"), QStringLiteral("Bandas Monitoradas: "),
            QStringLiteral("Bandas"), 10, {7301, 201, 38, 92});
    summary(poucas, QStringLiteral("Maquinas Monitoradas"),
            QStringLiteral("Maquinas Monitoradas: "), QStringLiteral("Maquinas"), 10, {2, 1, 0, 0});
    summary(vazio, QStringLiteral("Maquinas Monitoradas"), QStringLiteral("Maquinas Monitoradas: "),
            QStringLiteral("Maquinas"), 10, {0, 0, 0, 0});
    defects(ala1, QStringLiteral("Defeitos em Alerta"),
            {{QStringLiteral("Desbalanceamento"), 12},
             {QStringLiteral("Desalinhamento"), 8},
             {QStringLiteral("Folga Mecânica"), 5},
             {QStringLiteral("Rolamento - Pista Externa"), 4},
             {QStringLiteral("Engrenamento"), 3},
             {QStringLiteral("Lubrificação"), 2},
             {QStringLiteral("Cavitação"), 1}});
    defects(ala2, QStringLiteral("Defeitos em Crítico"),
            {{QStringLiteral("Desbalanceamento"), 3},
             {QStringLiteral("Rolamento - Pista Externa"), 2},
             {QStringLiteral("Folga Mecânica"), 1}});
    QList<std::pair<QString, int>> many;
    for (int i = 0; i < 24; ++i)
        many << std::pair{QStringLiteral("Defeito %1").arg(i + 1), 1 + (i * 7) % 9};
    defects(muitos, QStringLiteral("Defeitos em Alerta"), many);

    // The second member is the file-name prefix; names starting with ChartDef also select the
    // larger defect sizes below.
    const QList<std::pair<PieChart*, QString>> charts = {
        {&maq, QStringLiteral("ChartMaq")},        {&ponto, QStringLiteral("ChartPonto")},
        {&norma, QStringLiteral("ChartNorma")},    {&banda, QStringLiteral("ChartBandas")},
        {&ala1, QStringLiteral("ChartDefAla1")},   {&ala2, QStringLiteral("ChartDefAla2")},
        {&poucas, QStringLiteral("ChartMaq-2-1")}, {&vazio, QStringLiteral("ChartMaq-vazio")},
        {&muitos, QStringLiteral("ChartDef-24")}};
    for (bool threeD : {false, true}) {
        const QString suffix = threeD ? QStringLiteral("-3d.png") : QStringLiteral("-flat.png");
        for (const auto& [chart, name] : charts) {
            // setThreeD stays set on the chart, so the odd-proportion and tab renders later in the
            // same pass use the same mode.
            chart->setThreeD(threeD);
            // Defect pies carry a legend and so get wider images: 560x360 and 380x260, against
            // 360x260 and 260x170 for the summaries.
            const bool defect = name.startsWith(QStringLiteral("ChartDef"));
            save(chart->renderToImage(defect ? QSize(560, 360) : QSize(360, 260)),
                 dir + QLatin1Char('/') + name + suffix);
            save(chart->renderToImage(defect ? QSize(380, 260) : QSize(260, 170)),
                 dir + QLatin1Char('/') + name + QStringLiteral("-small") + suffix);
        }
        // Odd proportions.
        save(maq.renderToImage({720, 150}), dir + QStringLiteral("/ChartMaq-wide") + suffix);
        save(ala1.renderToImage({240, 520}), dir + QStringLiteral("/ChartDefAla1-tall") + suffix);
        // The four summary pies as the tab lays them out.
        QImage tab(QSize(760, 540), QImage::Format_ARGB32);
        tab.fill(Qt::white);
        QPainter p(&tab);
        p.drawImage(0, 0, maq.renderToImage({380, 270}));
        p.drawImage(380, 0, ponto.renderToImage({380, 270}));
        p.drawImage(0, 270, norma.renderToImage({380, 270}));
        p.drawImage(380, 270, banda.renderToImage({380, 270}));
        // Painting on tab is finished before the image is saved.
        p.end();
        save(tab, dir + QStringLiteral("/Resumo") + suffix);
    }

    // Icon sheet: every icon at 16, 24 and 48 pixels on white and on grey.
    QList<QIcon> icons = Icones::flags();
    icons << Icones::menu() << Icones::cube3d() << Icones::angle() << Icones::folder();
    // Each icon gets a 56-pixel column after an 8-pixel margin. The image has two 100-pixel rows,
    // the lower one grey. In each cell the 16 and 24 pixel icons sit side by side, and the 48
    // pixel one starts at y+34, so it ends at y+82, inside the row.
    QImage sheet(QSize(icons.size() * 56 + 8, 2 * 100), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.fillRect(QRect(0, 100, sheet.width(), 100), QColor(200, 204, 210));
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < icons.size(); ++i) {
            const int x = 8 + i * 56;
            const int y = row * 100 + 8;
            p.drawPixmap(x, y, icons[i].pixmap(16, 16));
            p.drawPixmap(x + 20, y, icons[i].pixmap(24, 24));
            p.drawPixmap(x, y + 34, icons[i].pixmap(48, 48));
        }
    }
    p.end();
    save(sheet, dir + QStringLiteral("/icons.png"));
    // The grid and toolbar sizes blown up pixel for pixel, to judge sharpness.
    QImage strip(QSize(5 * 46 + 6, 3 * 30), QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter q(&strip);
    for (int i = 0; i < icons.size(); ++i) {
        const int x = 4 + (i % 5) * 46;
        const int y = (i / 5) * 30;
        // Offsets 7 and 3 centre both sizes on the 30-pixel row: 7+8 and 3+12 both give 15.
        q.drawPixmap(x, y + 7, icons[i].pixmap(16, 16));
        q.drawPixmap(x + 19, y + 3, icons[i].pixmap(24, 24));
    }
    q.end();
    // FastTransformation scales by nearest neighbour, so each source pixel becomes a 5x5 block
    // rather than being smoothed.
    save(strip.scaled(strip.size() * 5, Qt::IgnoreAspectRatio, Qt::FastTransformation),
         dir + QStringLiteral("/icons-zoom.png"));
}

} // namespace
} // namespace qb::app
