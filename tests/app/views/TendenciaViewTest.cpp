// The "Tendência" tab: which chart a path gets, the forecast grid's rows and
// clicks, the horizon spin box. With QB_SCREENSHOTS naming a folder it also
// writes the tab's pictures for the documentation, e.g.
//   QB_SCREENSHOTS=docs/screenshots quelbrim-app-tests --gtest_filter='TendenciaView.*'
#include "views/TendenciaView.h"
#include "app/Filho.h"
#include "charts/TrendChart.h"
#include "resources/Icones.h"
#include "views/Grade.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace qb::app {
namespace {

using teste::filho;

using core::PontoSerie;

core::EstadoAlarme estado(float v, float a1, float a2) {
    if (v >= a2) return core::Critico;
    if (v >= a1) return core::Alerta;
    return core::Normal;
}

// A band measured every 30 days from 45000 on, drifting up by `subida` a
// month from `inicio`, with a little noise; its limits raised once.
core::SerieBanda serie(const QString& ponto, const QString& norma, const QString& banda,
                       float inicio, float subida, float a1, float a2, int n = 16) {
    core::SerieBanda s{QStringLiteral("AREA1\\BOMBA 02"), ponto, norma, banda, {}, {}};
    for (int i = 0; i < n; ++i) {
        const float ruido = 0.06f * inicio * float(std::sin(i * 1.7));
        const float v = inicio + subida * i + ruido;
        const float f = i >= n / 2 ? 1.1f : 1.0f; // limits revised halfway
        s.Pontos << PontoSerie{45000.0 + 30 * i + (i % 3) * 0.3, v, a1 * f, a2 * f,
                               estado(v, a1 * f, a2 * f)};
    }
    return s;
}

// "Now" of the pictures: a month after the newest reading of serie().
constexpr double kAgora = 45000 + 30 * 16;

core::PrevisaoBanda previsao(const core::SerieBanda& s) {
    const auto p = core::CalculaPrevisao(s.Pontos, kAgora);
    EXPECT_TRUE(p.has_value()) << s.Caminho().toStdString();
    return p.value_or(core::PrevisaoBanda{});
}

core::ItemPrevisao item(const core::SerieBanda& s) {
    const auto f = previsao(s);
    return {s.Maquina,         s.Ponto,          s.Norma,         s.Banda,
            f.DiasParaCritico, f.DataCruzamento, s.Pontos.last(), f.R2};
}

class TendenciaViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        view.resize(1100, 700);
    }
    TendenciaView view{Icones::flags()};
};

TEST_F(TendenciaViewTest, ABandPathDrawsTheBandAnythingAboveItDrawsPercentages) {
    auto rms = serie(QStringLiteral("1H"), QStringLiteral("Velocidade"), QStringLiteral("RMS"), 2,
                     0.1f, 3, 6, 10);
    rms.Previsao = previsao(rms);
    const auto pico = serie(QStringLiteral("1H"), QStringLiteral("Aceleração"),
                            QStringLiteral("Pico"), 10, 0.5f, 20, 40, 6);
    TrendChart* c = filho<TrendChart>(&view, "ChartTendencia");

    view.mostraSeries(QStringLiteral("area1\\bomba 02\\1h\\velocidade\\rms"), {rms});
    EXPECT_EQ(c->mode(), TrendMode::Band);
    EXPECT_EQ(c->title(), QStringLiteral("AREA1\\BOMBA 02\\1H\\Velocidade\\RMS"));
    ASSERT_EQ(c->lines().size(), 1);
    EXPECT_EQ(c->lines()[0].points, rms.Pontos);
    EXPECT_TRUE(c->lines()[0].forecast.has_value());
    EXPECT_TRUE(c->currentLayout().forecast.has_value());

    view.mostraSeries(QStringLiteral("AREA1\\BOMBA 02\\1H"), {rms, pico});
    EXPECT_EQ(c->mode(), TrendMode::Percent);
    ASSERT_EQ(c->lines().size(), 2);
    EXPECT_EQ(c->lines()[0].label, QStringLiteral("Velocidade\\RMS"));
    EXPECT_EQ(c->lines()[1].label, QStringLiteral("Aceleração\\Pico"));
    EXPECT_NE(c->lines()[0].color, c->lines()[1].color);

    // A technique with a single band is still a technique: percentages.
    view.mostraSeries(QStringLiteral("AREA1\\BOMBA 02\\1H\\Velocidade"), {rms});
    EXPECT_EQ(c->mode(), TrendMode::Percent);
    EXPECT_EQ(c->lines()[0].label, QStringLiteral("RMS"));

    view.mostraSeries(QStringLiteral("AREA1\\BOMBA 02"), {});
    EXPECT_TRUE(c->currentLayout().empty());
}

TEST_F(TendenciaViewTest, ForecastRowsShowTheirFiguresAndAClickAsksForTheBand) {
    core::ItemPrevisao a{QStringLiteral("AREA1\\BOMBA 02"),
                         QStringLiteral("1H"),
                         QStringLiteral("Velocidade"),
                         QStringLiteral("RMS"),
                         12.2,
                         45072.2,
                         PontoSerie{45060, 4.5f, 3, 6, core::Alerta}};
    core::ItemPrevisao b{QStringLiteral("MOTOR"),
                         QStringLiteral("2V"),
                         QStringLiteral("Envelope"),
                         QStringLiteral("gE"),
                         0,
                         45060,
                         PontoSerie{45060, 0.75f, 1, 1.5f, core::Normal}};
    // Crossed a day and a half before now, with no newer reading.
    core::ItemPrevisao c{QStringLiteral("MOTOR"),
                         QStringLiteral("2V"),
                         QStringLiteral("Velocidade"),
                         QStringLiteral("RMS"),
                         -1.5,
                         45058.5,
                         PontoSerie{45030, 5.5f, 4, 7, core::Alerta}};
    view.mostraPrevisao({c, b, a});
    Grade* g = filho<Grade>(&view, "GridPrevisao");
    ASSERT_EQ(g->linhasGrade(), 4);
    EXPECT_EQ(g->texto(1, 0), QStringLiteral("-2"));
    EXPECT_EQ(g->texto(1, 1), QStringLiteral("Provável desde 12/05/2023"));
    view.mostraPrevisao({b, a});
    ASSERT_EQ(g->linhasGrade(), 3);
    const QStringList cabecalho = {"Dias",    "Cruzamento", "Máquina", "Ponto",
                                   "Técnica", "Banda",      "Valor",   "% do Alarme_2"};
    for (int c = 0; c < cabecalho.size(); ++c)
        EXPECT_EQ(g->texto(0, c), cabecalho[c]);
    const QStringList linha2 = {"13",  "26/05/2023", "AREA1\\BOMBA 02", "1H", "Velocidade", "RMS",
                                "4,5", "75 %"};
    for (int c = 0; c < linha2.size(); ++c)
        EXPECT_EQ(g->texto(2, c), linha2[c]) << c;
    EXPECT_EQ(g->texto(1, 0), QStringLiteral("0"));
    EXPECT_EQ(g->texto(1, 7), QStringLiteral("50 %"));
    EXPECT_EQ(g->modelo()->linhas()[1][0].icone, int(core::Alerta));

    QSignalSpy pedidos(&view, &TendenciaView::serieSolicitada);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QRect r = g->visualRect(g->model()->index(1, 4));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(pedidos.count(), 1);
    EXPECT_EQ(pedidos[0][0].toString(), QStringLiteral("AREA1\\BOMBA 02\\1H\\Velocidade\\RMS"));
}

TEST_F(TendenciaViewTest, TheHorizonStartsAtItsDefaultAndTellsChangesByTheUserOnly) {
    QSpinBox* spin = filho<QSpinBox>(&view, "SpinHorizonte");
    EXPECT_EQ(view.horizonte(), core::kHorizontePadrao);
    QSignalSpy spy(&view, &TendenciaView::horizonteMudou);
    view.setHorizonte(30);
    EXPECT_EQ(view.horizonte(), 30);
    EXPECT_EQ(spy.count(), 0);
    spin->setValue(45);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 45);
    view.setHorizonte(-5);
    EXPECT_EQ(view.horizonte(), spin->minimum());

    // The least R² beside it, likewise.
    QDoubleSpinBox* r2 = filho<QDoubleSpinBox>(&view, "SpinR2Minimo");
    EXPECT_EQ(view.r2Minimo(), core::kR2MinimoPadrao);
    QSignalSpy spyR2(&view, &TendenciaView::r2MinimoMudou);
    view.setR2Minimo(0.3);
    EXPECT_DOUBLE_EQ(view.r2Minimo(), 0.3);
    EXPECT_EQ(spyR2.count(), 0);
    r2->setValue(0.8);
    ASSERT_EQ(spyR2.count(), 1);
    EXPECT_DOUBLE_EQ(spyR2[0][0].toDouble(), 0.8);
}

// Pictures of both chart modes and of the forecast grid, on series shaped
// like a real plant's.
TEST_F(TendenciaViewTest, Screenshots) {
    const QString pasta = qEnvironmentVariable("QB_SCREENSHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "QB_SCREENSHOTS not set";
    ASSERT_TRUE(QDir().mkpath(pasta));

    auto rms = serie(QStringLiteral("1H"), QStringLiteral("Velocidade"), QStringLiteral("RMS"), 2,
                     0.35f, 4.5f, 7.1f);
    rms.Previsao = previsao(rms);
    auto pico = serie(QStringLiteral("1H"), QStringLiteral("Aceleração"), QStringLiteral("Pico"), 6,
                      0.9f, 12, 20);
    auto env = serie(QStringLiteral("1H"), QStringLiteral("Envelope"), QStringLiteral("gE"), 0.4f,
                     0.01f, 1, 2);
    auto axial = serie(QStringLiteral("1H"), QStringLiteral("Velocidade"), QStringLiteral("Axial"),
                       2.5f, -0.05f, 4.5f, 7.1f);
    auto semLimite = serie(QStringLiteral("1H"), QStringLiteral("Temperatura"),
                           QStringLiteral("Mancal"), 45, 0.2f, 0, 0);

    // A machine overdue since its last reading, 120 days before now, whose
    // band was heading for its limit: the line crossed it in the meantime.
    auto atrasada = serie(QStringLiteral("2V"), QStringLiteral("Velocidade"), QStringLiteral("RMS"),
                          2, 0.45f, 4.5f, 7.1f, 13);
    atrasada.Maquina = QStringLiteral("AREA3\\VENTILADOR 04");

    QList<core::ItemPrevisao> itens;
    for (const auto* s : {&rms, &pico, &atrasada})
        itens << item(*s);
    itens << core::ItemPrevisao{QStringLiteral("AREA2\\COMPRESSOR 01"),
                                QStringLiteral("3A"),
                                QStringLiteral("Velocidade"),
                                QStringLiteral("RMS"),
                                45491.6 - kAgora,
                                45491.6,
                                PontoSerie{45450, 5.9f, 4.5f, 7.1f, core::Alerta}};
    itens << core::ItemPrevisao{QStringLiteral("AREA1\\MOTOR 02"),
                                QStringLiteral("LA"),
                                QStringLiteral("Envelope"),
                                QStringLiteral("gE"),
                                45527.1 - kAgora,
                                45527.1,
                                PontoSerie{45450, 1.4f, 1, 2, core::Alerta}};
    std::sort(itens.begin(), itens.end(),
              [](const auto& x, const auto& y) { return x.DiasParaCritico < y.DiasParaCritico; });
    view.mostraPrevisao(itens);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(filho<Grade>(&view, "GridPrevisao")
                    ->texto(1, 1)
                    .startsWith(QStringLiteral("Provável desde")));

    view.mostraSeries(QStringLiteral("AREA1\\BOMBA 02\\1H\\Velocidade\\RMS"), {rms});
    EXPECT_TRUE(view.grab().save(pasta + QStringLiteral("/9-tendencia-banda.png")));
    view.mostraSeries(QStringLiteral("AREA1\\BOMBA 02\\1H"), {rms, pico, env, axial, semLimite});
    filho<TrendChart>(&view, "ChartTendencia")->setLineVisible(3, false);
    EXPECT_TRUE(view.grab().save(pasta + QStringLiteral("/9-tendencia-pontos.png")));
}

} // namespace
} // namespace qb::app
