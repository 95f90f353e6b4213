#include "resources/Icones.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace qb::app {
namespace {

// Counts pixels that are drawn at all and pixels dark enough to stand out on white.
std::pair<int, int> inkAndDark(const QIcon& icon, int size) {
    const QImage img = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    int ink = 0;
    int dark = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > 128) ++ink;
            if (c.alpha() > 128 && c.lightness() < 128) ++dark;
        }
    }
    return {ink, dark};
}

TEST(Icones, FourFlagsInStateOrderLoadAtGridAndToolbarSizes) {
    const QList<QIcon> flags = Icones::flags();
    ASSERT_EQ(flags.size(), 4);
    for (int estado = 0; estado < 4; ++estado) {
        SCOPED_TRACE(estado);
        ASSERT_FALSE(flags[estado].isNull());
        for (int size : {16, 24}) {
            EXPECT_EQ(flags[estado].pixmap(size, size).size(), QSize(size, size));
            EXPECT_GT(inkAndDark(flags[estado], size).first, size * size / 5);
        }
    }
    // The flags are told apart by colour: the cloth's middle differs between them.
    QList<QRgb> cloth;
    for (const QIcon& f : flags)
        cloth << f.pixmap(24, 24).toImage().pixel(13, 9);
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(cloth[i], cloth[j]) << i << " " << j;
    // The white flag needs its dark outline to show on a white grid.
    EXPECT_GT(inkAndDark(flags[0], 16).second, 10);
    EXPECT_TRUE(Icones::flag(4).isNull());
    EXPECT_TRUE(Icones::flag(-1).isNull());
}

TEST(Icones, ToolbarIconsLoad) {
    const QList<QIcon> menu = Icones::menu();
    ASSERT_EQ(menu.size(), 6);
    QList<QIcon> all = menu;
    all << Icones::cube3d() << Icones::angle() << Icones::folder();
    for (int i = 0; i < all.size(); ++i) {
        ASSERT_FALSE(all[i].isNull()) << i;
        EXPECT_GT(inkAndDark(all[i], 24).first, 40) << i;
    }
}

// On a 200 % screen an icon of s logical pixels is painted from 2s device
// pixels: each must be the SVG drawn at that size, not a smaller picture
// blown up (blurred edges).
TEST(Icones, SharpAtTwiceTheSize) {
    const auto desenho = [](const QString& nome, int px) {
        QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(Icones::path(nome)).render(&p, QRectF(0, 0, px, px));
        return img;
    };
    struct Caso {
        const char* nome;
        QIcon icon;
        QList<int> tamanhos; // logical sizes the program shows it at
    };
    const Caso casos[] = {
        {"flagred", Icones::flag(3), {16, 24, 32, 48}},
        {"bandeira_branca", Icones::flag(0), {16, 24, 32, 48}},
        {"refresh", Icones::refresh(), {16, 24, 32, 48}},
        {"seta_baixo", Icones::arrowDown(), {16, 24, 32, 48}},
        {"folder", Icones::folder(), {16, 24, 32, 48}},
        {"quelbrim", Icones::application(), {16, 24, 32, 48, 64, 128}},
    };
    for (const Caso& c : casos) {
        for (int s : c.tamanhos) {
            SCOPED_TRACE(
                QStringLiteral("%1 at %2 px").arg(QLatin1String(c.nome)).arg(s).toStdString());
            const QPixmap pm = c.icon.pixmap(QSize(s, s), 2.0);
            EXPECT_EQ(pm.size(), QSize(2 * s, 2 * s));
            EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), 2.0);
            EXPECT_EQ(pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      desenho(QLatin1String(c.nome), 2 * s));
        }
    }
}

} // namespace
} // namespace qb::app
