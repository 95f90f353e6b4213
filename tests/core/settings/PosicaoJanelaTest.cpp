/*
 * Tests the window placement helpers against fixed screen rectangles. PosicionaNaTela brings a
 * saved rectangle onto a visible screen and shrinks it to fit. PosicionaAoLado places a second
 * window beside the main one. LimitaPercentual clamps a split percentage.
 */
#include "settings/PosicaoJanela.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

const QRect kPrincipal(0, 0, 1920, 1050);  // available area, task bar off
const QRect kSegunda(1920, 0, 1280, 1024); // a second monitor to the right

struct CasoTela {
    const char* nome;
    QRect salvo;
    QList<QRect> telas;
    QRect esperado;
};

TEST(PosicionaNaTela, OpensOnAVisibleScreenAndNoLargerThanIt) {
    // A rectangle keeps its size when it fits and is moved just enough. An 800-wide window at x
    // 2500 on a 1920-wide screen ends at 1920 - 800 = 1120. One 700 tall at y 900 ends at 1050 -
    // 700 = 350. One lying 120 px on the primary and 1080 px on the second goes to the second's
    // left edge, 1920. With no screens the rectangle is returned unchanged.
    const CasoTela casos[] = {
        {"fits: unchanged", {100, 80, 700, 700}, {kPrincipal}, {100, 80, 700, 700}},
        {"monitor unplugged: moved to the primary",
         {2500, 100, 800, 600},
         {kPrincipal},
         {1120, 100, 800, 600}},
        {"left of every screen", {-3000, -200, 640, 480}, {kPrincipal}, {0, 0, 640, 480}},
        {"larger than the screen (other scale factor)",
         {0, 0, 4000, 3000},
         {kPrincipal},
         {0, 0, 1920, 1050}},
        {"on the second monitor",
         {2000, 50, 900, 700},
         {kPrincipal, kSegunda},
         {2000, 50, 900, 700}},
        {"mostly on the second: kept there",
         {1800, 0, 1200, 800},
         {kPrincipal, kSegunda},
         {1920, 0, 1200, 800}},
        {"sticking out below", {100, 900, 700, 700}, {kPrincipal}, {100, 350, 700, 700}},
        {"no screen at all", {5, 6, 7, 8}, {}, {5, 6, 7, 8}},
    };
    for (const CasoTela& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PosicionaNaTela(c.salvo, c.telas), c.esperado);
    }
}

TEST(PosicionaAoLado, BesideWhenThereIsRoomElseCentred) {
    // The gap is 8 pixels: on the right the window starts at 700 + 8 = 708, on the left at 1200 -
    // 8 - 629 = 563.
    const QSize tam(629, 498);
    // Room on the right.
    EXPECT_EQ(PosicionaAoLado({0, 0, 700, 700}, tam, kPrincipal).topLeft(), QPoint(708, 0));
    // No room on the right, room on the left.
    EXPECT_EQ(PosicionaAoLado({1200, 100, 700, 700}, tam, kPrincipal).topLeft(),
              QPoint(1200 - 8 - 629, 100));
    // A maximised main window: centred over it, inside the screen.
    const QRect r = PosicionaAoLado(kPrincipal, tam, kPrincipal);
    EXPECT_EQ(r.center(), kPrincipal.center());
    EXPECT_TRUE(kPrincipal.contains(r));
}

TEST(LimitaPercentual, KeepsBothSidesUsable) {
    // The value is clamped to 5..95, so neither side of the split can vanish.
    EXPECT_EQ(LimitaPercentual(50), 50);
    EXPECT_EQ(LimitaPercentual(0), 5);
    EXPECT_EQ(LimitaPercentual(-40), 5);
    EXPECT_EQ(LimitaPercentual(100), 95);
    EXPECT_EQ(LimitaPercentual(250), 95);
}

} // namespace
} // namespace qb::core
