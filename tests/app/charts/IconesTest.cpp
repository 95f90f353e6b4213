#include "resources/Icones.h"

#include <QImage>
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

} // namespace
} // namespace qb::app
